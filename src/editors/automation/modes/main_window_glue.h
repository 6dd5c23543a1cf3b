#pragma once
// The few main-window services the automation mode pages use, in one place.

bool programming_is_on();
void refresh_modified_state_now(); // update_modified_state
void run_programming_on();         // the click of cmdAn
void run_programming_off();        // the click of cmdAus
void show_busy_pointer();
void show_normal_pointer();
void focus_toolbar_address();
// The two-module hint (topic 100), shown even while hints are switched off.
void show_two_module_hint();
