#pragma once
// Shows lncv_values on the active automation page by the module generation and
// the page's Tag. Called on page activation, after a module read and after an
// LNCV file was loaded.
void fill_automation_editor();
