#pragma once
// What the programming and menu commands switch on the main window and the
// programming toolbar. Controls are reached by objectName; a control the window
// does not have is skipped.
#include "editors/framework/editor_registry.h"
#include "platform/main_frame.h"

#include <QString>

class EditorForm;
class QWidget;

// cmdAn, cmdAus, cmdLNCVladen, cmdSpeichern and their toolbar twins btn1..btn4.
void set_command_buttons(bool on, bool off, bool read, bool write);
// The five main menus mnuMain(0), (10), (15), (20), (30).
void set_main_menus_enabled(bool enabled);
// LNCV file menu items mnuDatei(10), (20), (30).
void set_file_menu_items_enabled(bool enabled);
// Both progress bars of the toolbar (progress, RU_ProgressBar); their value
// through set_progress_value of link/toolbar_access.h.
void set_progress_range(int minimum, int maximum);
// Status bar sbProgrammierung: a panel's text, and whether the bar is shown.
void set_panel(int panel, const QString &text);
void set_status_bar_visible(bool visible);
// The toolbar lamp: the 500 ms blink timer, and the dark picture when it stops.
void start_lamp();
void stop_lamp();
// The busy pointer: busy_pointer and normal_pointer (platform/main_frame.h).
// The whole main window enabled or not: set_main_window_enabled (platform/main_frame.h).
// The active child window and its enabling are in editors/framework/editor_registry.h.
// The tag of the active child (an editor page's tag, "" for none).
QString active_child_tag();
// Closes the active child as the user would (its closing steps run).
void close_active_child_window();
// Hides the active child (it stays loaded).
void hide_active_child_window();
// Focus into the toolbar's module-address box: focus_module_address (platform/main_frame.h).
// A widget control of the main window (hidden bar, toolbar, status bar) by objectName.
QWidget *main_control(const QString &name);
// Line break of the message texts.
inline const QString kCrLf = QStringLiteral("\r\n");
