#pragma once
// What the servo windows need of the main window, in one place.
class QWidget;

// The main window, which owns the position table window; nullptr when there is none.
QWidget *servo_table_owner();
// The main window back to its normal state (neither minimised nor maximised).
void show_main_window_normal();
