#pragma once
// The few main-window services the automation mode pages use, in one place.
#include <QString>

bool programming_is_on();
void refresh_modified_state_now(); // update_modified_state
void run_programming_on();         // the click of cmdAn
void run_programming_off();        // the click of cmdAus
void show_busy_pointer();
void show_normal_pointer();
void focus_toolbar_address();
// The two-module hint (topic 100), shown even while hints are switched off.
void show_two_module_hint();
// A hint of a topic shown even while hints are switched off; the option stays as it was.
void show_hint_regardless(int topic);
// show_hint_text: nothing while hints are switched off.
void show_hint(const QString &text, int topic);

// What the exit page's import of the entry manager's table does to the main
// window while it talks to the modules and when it ends.
void set_status_panel_text(int panel, const QString &text);
void show_status_bar(bool shown);
void enable_main_window(bool enabled);
void enable_active_page(bool enabled);
// The programming commands as programming off leaves them: only On enabled.
void show_programming_off_commands();
void close_active_page();
