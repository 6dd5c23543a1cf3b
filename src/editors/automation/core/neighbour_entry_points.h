#pragma once
// Procedures of the action-memory, track-table and feedback-properties logic
// that the automation core calls. Their pages and full logic come with those
// subsystems; until then the fills do nothing. The action-memory fills live
// in actions/, the feedback properties fill in modes/.

// Action memories (Tags "3" and "4").
void fill_special_function_filters();
void fill_special_function_bits();
void fill_special_function_options();
void fill_speed_row_filters();
void fill_speed_row_values();
void fill_speed_row_options();
void fill_magnet_row_filters();
void fill_magnet_row_switches();
void fill_magnet_row_options();
void fill_wait_row_filters();
void fill_wait_row_times();

// Station-manager track tables (Tags "51" and "61"); all three are defined
// with the track pages.
void fill_entry_manager();
void fill_exit_manager();
void fill_bypass_track();

// Feedback properties page (Tag "100").
void fill_feedback_properties();

// Switch-entry stores of the other pages (kind 0 accessory, 1 feedback, 2 route).
// Row m of an action-memory page: index 900 + 10 m (route boxes) or the index
// of the set state option; writes LNCV 90 + m.
void store_row_switch_address(int index, int kind);
// Station track t (b = 20 + 10 t): the set option's index b or b + 1, or b + 2
// for the route boxes; writes LNCV b + 1.
void store_manager_switch_entry(int index, int kind);
// Bypass entry r = 121..123: the set option's index 10 r or 10 r + 1, or
// 10 r + 2 for the route boxes; writes LNCV r.
void store_bypass_switch_address(int index, int kind);
