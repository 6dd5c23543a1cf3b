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
