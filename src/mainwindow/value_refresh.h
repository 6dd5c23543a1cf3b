#pragma once
// Shows lncv_values in the open editor after a module read or write, a file
// load, or a start that learnt the module's address (LNCV 0).

enum class RefreshCause { ModuleRead, ModuleWrite, FileLoad, AddressLearnt };

struct LncvTable;

// The expert grid for the expert table (up to 512 LNCVs) and in the expert
// view; otherwise the page shown, refilled through refill_current_editor:
// afresh after a read or a file, keeping the entry the keyboard is in after the
// write (before: the values as the write found them), but for a value the
// module refused.
void show_values_in_editor(RefreshCause cause, const LncvTable *before = nullptr);

// 8140, 8141, 8149, 8150, 8151 and 8372: the automation modules.
bool is_automation_article(int code);
