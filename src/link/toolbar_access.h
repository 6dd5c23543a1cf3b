#pragma once
// The few toolbar controls the link updates, found by name on the main window.
// An absent window or control is skipped.
#include <QString>

// The module-address box Text1 of frmMainBar.
void set_module_address_box(const QString &text);
// Value of both progress bars, progress and RU_ProgressBar.
void set_progress_value(int value);
void set_progress_minimum(int value);
