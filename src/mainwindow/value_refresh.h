#pragma once
// Shows lncv_values in the open editor after a module read or a file load.

enum class RefreshCause { ModuleRead, FileLoad };

// The expert grid for the expert table (up to 512 LNCVs) and in the expert
// view; otherwise the fill routine of the article's editor family.
void show_values_in_editor(RefreshCause cause);
