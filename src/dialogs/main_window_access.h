#pragma once
// The few things the dialogs need of the main window, over the main frame
// (platform/main_frame.h) and the programming flags.
#include <QString>

class QWidget;

// nullptr while the main window does not exist.
QWidget *main_window_widget();
void set_main_window_enabled_state(bool enabled);
void set_main_panel(int panel, const QString &text);
bool module_programming_on();
void set_article_open(bool open);
// The main window's pointer back to normal.
void main_window_normal_pointer();
