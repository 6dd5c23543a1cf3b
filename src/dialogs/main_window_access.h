#pragma once
// The few things the dialogs need of the main window. The main window sits
// above this folder, so it fills these in when it is created; everything else
// goes through the editor framework's helpers.
#include <QString>
#include <functional>

class QWidget;

struct MainWindowAccess {
    std::function<QWidget *()> window;                     // nullptr while there is none
    std::function<void(int panel, const QString &)> panel; // status bar sbProgrammierung
    std::function<bool()> programming_on;                  // a module is in programming mode
    std::function<void(bool)> set_article_open;            // an article's editor is open
};
extern MainWindowAccess main_window_access;

// nullptr while the main window does not exist.
QWidget *main_window_widget();
void set_main_window_enabled_state(bool enabled);
void set_main_panel(int panel, const QString &text);
bool module_programming_on();
void set_article_open(bool open);
// The main window's pointer back to normal.
void main_window_normal_pointer();
