#pragma once
// Which automation generation the current article is edited as.

#include "editors/framework/editor_dispatch.h" // queried_module_gen2

// Generation whose fill lists fill_automation_editor runs: 1, 2, or 0 (none).
int automation_fill_generation();
// Second generation by article alone (8151, 8140, 8141, 8149) or 8372 with the flag.
bool is_second_generation_article();
