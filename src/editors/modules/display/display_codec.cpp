/*
 * Translates between raw LNCV numbers and what the display editors show, using constant tables and
 * pure functions that hold no state. Choosing a list entry reads a row of kModes, and
 * display_mode_to_list_index goes back from code and parameter to that row. Numbers out of range
 * turn into 0, an empty optional or a message number, depending on the function.
 */
#include "editors/modules/display/display_codec.h"

namespace display
{

namespace
{

// Lies above 65535, so it cannot be mistaken for a number stored_number lets through.
constexpr int kNoValue = 66666;

// The row position is the list index. Codes 5, 6 and 7 each take two rows, first the one with
// parameter zero, then the one reading the box; display_mode_to_list_index computes these
// positions, so rows cannot be moved alone.
constexpr ModeEntry kModes[kModeEntries] = {
    {0, false, false, false, Parameter::Unchanged}, {1, true, false, false, Parameter::FromBox},
    {2, true, false, false, Parameter::FromBox},    {3, true, false, false, Parameter::FromBox},
    {4, true, false, false, Parameter::FromBox},    {5, false, false, false, Parameter::Zero},
    {5, true, false, false, Parameter::FromBox},    {6, false, false, false, Parameter::Zero},
    {6, true, false, false, Parameter::FromBox},    {7, false, false, false, Parameter::Zero},
    {7, true, false, false, Parameter::FromBox},    {8, false, false, true, Parameter::Unchanged},
    {9, true, true, false, Parameter::Unchanged},   {10, true, true, false, Parameter::Unchanged},
};

// hi is inclusive; the lower limit is 0 for every field.
struct Bounds {
    int hi;
    int message;
};
// Sync, divisor, hour, minute, brightness.
constexpr Bounds kClockBounds[5] = {{255, 1268}, {127, 1269}, {23, 1267}, {59, 1266}, {255, 1265}};
// Same order as ClockField, which indexes both tables. LNCV 37 and 40 are absent because a list
// and a check box set them.
constexpr int kClockLncv[5] = {35, 36, 38, 39, 41};

} // namespace

bool shows_address(int value)
{
    return value >= 1 && value <= 65535;
}

std::optional<int> stored_number(std::int64_t typed)
{
    // The comparison is made in 64 bits before narrowing, so a huge number cannot wrap into range.
    if (typed >= 0 && typed <= 65535)
        return static_cast<int>(typed);
    return std::nullopt;
}

std::optional<int> receiver_mode_bits(int value)
{
    if (value >= 0 && value <= 3)
        return value;
    return std::nullopt;
}

const ModeEntry *mode_entry(int index)
{
    return index >= 0 && index < kModeEntries ? &kModes[index] : nullptr;
}

int mode_entry_text(int index)
{
    // Index 1 gives text 1277 and index 13 gives 1289.
    return index >= 1 && index < kModeEntries ? 1276 + index : 0;
}

int channel_index(int parameter)
{
    return parameter >= 1 && parameter <= 4 ? parameter : 0;
}

std::optional<ModeIndex> display_mode_to_list_index(int code, int parameter)
{
    // Codes 5..7 pick the "all" entry for parameter 0 and the "from address" entry for
    // anything above; a negative parameter leaves the index unwritten.
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
        return ModeIndex{code, {}};
    case 5:
    case 6:
    case 7:
        if (parameter < 0)
            return std::nullopt;
        // Code 6 gives 7 for parameter 0 and 8 for parameter 12.
        return ModeIndex{2 * code - 5 + (parameter > 0 ? 1 : 0), {}};
    case 8:
        return ModeIndex{11, channel_index(parameter)};
    case 9:
        return ModeIndex{12, {}};
    case 10:
        return ModeIndex{13, {}};
    default:
        return std::nullopt;
    }
}

int display_address_to_lncv(std::int64_t typed)
{
    return typed >= 1 && typed <= kLargestDisplayAddress ? static_cast<int>(typed) : 0;
}

ClockCheck check_clock_entry(ClockField field, std::int64_t typed)
{
    const Bounds b = kClockBounds[static_cast<int>(field)];
    // Hour 23 passes, while 24 is refused with message 1267.
    if (typed >= 0 && typed <= b.hi)
        return {true, static_cast<int>(typed), 0};
    return {false, 0, b.message};
}

int clock_field_lncv(ClockField field)
{
    return kClockLncv[static_cast<int>(field)];
}

std::optional<int> clock_mode_option(int value)
{
    if (value >= 0 && value <= 4)
        return value;
    return std::nullopt;
}

bool clock_mode_uses_sync(int mode)
{
    return mode == 1 || mode == 4;
}

int weekday_index(int value)
{
    return value >= 0 && value <= 7 ? value : 0;
}

bool shows_minute(int value)
{
    return value >= 0 && value <= 65535;
}

bool saves_start_time(int value)
{
    // An LNCV without a value must not look like a ticked box, although 66666 is not zero.
    return value != 0 && value != kNoValue;
}

} // namespace display
