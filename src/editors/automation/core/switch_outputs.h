#pragma once
// Switch outputs 1 and 2 (LNCV 7 and 8) of the first pages of every operating
// mode, shown and stored as switch entries.

// Index (0 or 1) of the state option the user last clicked on a page; the
// pages hand it to the stores.
extern int option_pair_state;

// Called by fill_automation_editor, output 1 first. They write lncv_values
// only to replace an invalid value by 0.
void fill_switch_output_1();
void fill_switch_output_2();

// What one output's fill sets in the text boxes of a first page, for the LNCV
// of output 0 or 1 (value) and the other output's LNCV as the fill finds it:
// per output its address, route-group, route-number and entry-signal box;
// nothing where the fill leaves a box as it is. block_point: a page whose
// entry signals follow the addresses.
struct OutputBoxTexts {
    std::optional<QString> address;
    std::optional<QString> group;
    std::optional<QString> route;
    std::optional<QString> entry_signal;
};
using OutputFillTexts = std::array<OutputBoxTexts, 2>;
OutputFillTexts output_fill_texts(int output, int32_t value, int32_t other, bool block_point);
// What the fills of both outputs, output 1 first, show in the boxes of output
// 0 or 1 for LNCV 7 and 8.
OutputBoxTexts first_page_output_texts(int output, int32_t lncv7, int32_t lncv8, bool block_point);

// kind: 0 accessory, 1 feedback, 2 command-station route, anything else none.
// option_index: 0 or 1 within the red/green or occupied/free pair (kind 0, 1).
void store_switch_output_1(int kind, int option_index);
void store_switch_output_2(int kind, int option_index);

// Largest address of an accessory (kind 0: 2000) or a feedback (kind 1: 2048).
int switch_address_limit(int kind);
// A store the user asked for by a click on output 0 or 1: an accessory or
// feedback address outside 1..limit is refused with text 8664 instead of being
// dropped silently. Returns false for a refused address.
bool store_switch_output_checked(int output, int kind, int option_index);
