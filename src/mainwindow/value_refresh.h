#pragma once
// Shows lncv_values in the open editor after a module read or write or a file load.

enum class RefreshCause { ModuleRead, ModuleWrite, FileLoad };

// The expert grid for the expert table (up to 512 LNCVs) and in the expert
// view; otherwise the fill routine of the article's editor family.
void show_values_in_editor(RefreshCause cause);

// 8140, 8141, 8149, 8150, 8151 and 8372: the automation modules.
bool is_automation_article(int code);
