#pragma once
// Key-release checks of the switch-address, route-group and route-number
// boxes of the automation pages. A value that passes is stored at once and
// update_modified_state runs; a bad one is reported and the box corrected.
// Every procedure takes the box's control index, the key code and the shift
// state (unused), like the pages' KeyUp events.

#include <QString>
#include <functional>

inline constexpr int kKeyReturn = 13;

// First pages of the operating modes (Text2(0), Text2(1) and their route boxes).
void validate_switch_output_address(int index, int key_code, int shift = 0);
void validate_group_entry(int index, int key_code, int shift = 0);
void validate_route_entry(int index, int key_code, int shift = 0);
void validate_group2_entry(int index, int key_code, int shift = 0);
void validate_route2_entry(int index, int key_code, int shift = 0);
// Station-track pages (Text2(b), txtGruppe(b + 2), txtStr(b + 2), b = 20 + 10 t).
void validate_manager_switch_address(int index, int key_code, int shift = 0);
void validate_manager_group_entry(int index, int key_code, int shift = 0);
void validate_manager_route_entry(int index, int key_code, int shift = 0);
// Switching rows of the action-memory pages (c = 900 + 10 m).
void validate_block_group_entry(int index, int key_code, int shift = 0);
void validate_block_route_entry(int index, int key_code, int shift = 0);
// Bypass track of the second-generation exit manager (txtUmfahr(c), c = 10 r).
void validate_bypass_address(int index, int key_code, int shift = 0);

// The same steps for pages with stores of their own. An address box: the
// options of a state pair lie option_step apart; store gets the kind (0
// red/green, 1 occupied/free) and the index of the set option. A group or
// route box: a value above limit or below 0 shows message and cuts the box to
// one character.
void check_switch_address(const char *box_name, int index, int key_code, const char *red_green,
                          const char *occupied_free, int first_option, int option_step, int too_large_text,
                          int no_state_text, const std::function<void(int kind, int option)> &store);
void check_switch_route_box(const char *box_name, int index, int key_code, int limit, const QString &message,
                            const std::function<void()> &store);
