#pragma once
// The switch-entry value shared by every automation page, the track tables and
// the printed report: one LNCV naming an accessory (red/green), a feedback
// (occupied/free) or a command-station route. Pure functions only.
#include <QString>
#include <cstdint>
#include <optional>

// State digits as the option Tags carry them.
inline constexpr int kStateRed = 0;
inline constexpr int kStateGreen = 1;
inline constexpr int kStateFree = 2;
inline constexpr int kStateOccupied = 3;

struct SwitchEntry {
    enum Kind { NoValue, None, AccessoryRed, AccessoryGreen, FeedbackFree, FeedbackOccupied, Route, Invalid };
    Kind kind = None;
    int address = 0; // accessory or feedback address; value without its last digit (route: 2001..2024)
    int group = 0;   // route only: 1..3
    int route = 0;   // route only: 1..16

    bool is_accessory() const { return kind == AccessoryRed || kind == AccessoryGreen; }
    bool is_feedback() const { return kind == FeedbackFree || kind == FeedbackOccupied; }
    bool is_used() const { return is_accessory() || is_feedback() || kind == Route; }
    // The state digit of an accessory or feedback entry (Tag of its option).
    int state_digit() const;
};

// Decodes an LNCV value. 66666 is NoValue; a negative value is invalid.
SwitchEntry decode_switch_entry(int32_t value);

// Route of group 1..3 and number 1..16; nothing for anything else.
std::optional<int32_t> encode_switch_route(int group, int route);

// address * 10 + state digit (0..3); nothing for an address above 2000
// (red, green) or 2048 (free, occupied), or below 0.
std::optional<int32_t> encode_switch_state(int address, int state_digit);

// The texts a page's fill shows for an entry in its address, route-group and
// route-number boxes: an accessory's or feedback's address (nothing below
// address 1), a route's group and number, "-" in the boxes the entry does not
// use and in all three for no entry.
struct SwitchEntryTexts {
    QString address;
    QString group;
    QString route;
};
SwitchEntryTexts switch_entry_texts(int32_t value);
