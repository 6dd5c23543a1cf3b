#pragma once
// The display modules' LNCV coding, free of Qt: the receiver display 74340 and the
// clock display 74350 (16 display memories with a mode and a parameter each, and the
// model clock's settings). Shared by the editors and the configuration report.
#include <cstdint>
#include <optional>

namespace display
{

inline constexpr int kMemories = 16;
inline constexpr int kModeEntries = 14;

// A text box shows a value in 1..65535, else "-".
bool shows_address(int value);

// A typed number as a box without a range stores it: 0..65535; nothing for any other
// number, which no LNCV holds, so the LNCV keeps its value.
std::optional<int> stored_number(std::int64_t typed);

// Receiver display, LNCV 18: the ticks of Check1(0) (speed, weight 1) and Check1(1)
// (category and direction, weight 2); 0..3 only, anything else leaves the boxes.
std::optional<int> receiver_mode_bits(int value);

// What choosing a mode-list entry does to the parameter LNCV 2k + 2.
enum class Parameter { Unchanged, FromBox, Zero };
struct ModeEntry {
    int code;         // the mode code LNCV 2k + 1 gets
    bool value_box;   // value box and its label enabled
    bool value_dash;  // the value box shows "-" on choosing
    bool channel_box; // channel box and its label enabled
    Parameter parameter;
};
// The row of list index 0..13; nullptr outside.
const ModeEntry *mode_entry(int index);
// Text number of the caption of list index 1..13 (index 0 is a blank).
int mode_entry_text(int index);

// The list index for a mode code and its parameter (66666 counts as above 0), with the
// channel box's list index for code 8; nothing for an invalid code.
struct ModeIndex {
    int index = 0;
    std::optional<int> channel;
};
std::optional<ModeIndex> display_mode_to_list_index(int code, int parameter);
// The channel list index for a parameter: 1..4, else 0.
int channel_index(int parameter);

// A typed value-box number as the parameter LNCV keeps it: 1..2048, else 0.
inline constexpr int kLargestDisplayAddress = 2048;
int display_address_to_lncv(std::int64_t typed);

// The clock settings' entry checks: the value accepted into the LNCV, or the text
// number of the message that refuses it.
enum class ClockField { Sync, Divisor, Hour, Minute, Brightness };
struct ClockCheck {
    bool accepted = false;
    int value = 0;
    int message = 0;
};
ClockCheck check_clock_entry(ClockField field, std::int64_t typed);
inline constexpr int kClockFirstLncv = 33;
int clock_field_lncv(ClockField field);

// LNCV 34: the clock-mode option 0..4; nothing for another value.
std::optional<int> clock_mode_option(int value);
// Modes 1 and 4 send cyclically and so use the repeat time in LNCV 35.
bool clock_mode_uses_sync(int mode);
// LNCV 37: the weekday list index (0 blank, 1 Sunday .. 7 Saturday); 0 outside.
int weekday_index(int value);
// LNCV 39: a minute shows 0..65535, so 0 shows "0".
bool shows_minute(int value);
// LNCV 40: the check box is ticked for any value but 0 and no value.
bool saves_start_time(int value);

} // namespace display
