/*
 * Translates between LNCV numbers, the text in the boxes and the stored values of the servo
 * decoder. kind_of_lncv sorts a number into a kind, and the kind then selects the limit, the
 * display rule, the storing rule and the tidying rule. The functions keep no state of their own;
 * the position table's ramp works on the entries and the anchor its caller passes in.
 */
#include "editors/modules/servo/servo_codec.h"

#include "editors/framework/leading_number.h"

#include <algorithm>

namespace servo
{

namespace
{

constexpr bool in(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v >= lo && v <= hi;
}

// v <= 0 shows "-", above the bound the bound; whether the text was replaced.
std::optional<std::string> clamp_text(std::int64_t v, int hi, bool at_bound)
{
    // With at_bound the bound itself also counts as replaced: address 2048 is reported on leaving,
    // while position 455 is left alone.
    if (v <= 0)
        return std::string("-");
    if (at_bound ? v >= hi : v > hi)
        return std::to_string(hi);
    return std::nullopt;
}

} // namespace

std::optional<Kind> kind_of_lncv(int lncv)
{
    // Each group of three is an address followed by two positions: 4 % 3 is 1, an address, while 5
    // and 6 are its positions.
    if (in(lncv, 1, 12))
        return lncv % 3 == 1 ? Kind::Address : Kind::Position;
    if (in(lncv, 13, 24))
        return lncv % 3 == 1 ? Kind::Address : Kind::Position;
    if (in(lncv, 25, 28))
        return Kind::Rotation;
    if (in(lncv, 31, 34))
        return Kind::Feedback;
    if (in(lncv, 35, 38))
        return Kind::Output;
    if (in(lncv, 40, 41))
        return Kind::SwitchTime;
    if (in(lncv, 42, 45))
        return Kind::TimeConst;
    if (in(lncv, 59, 64))
        return Kind::Delay;
    return std::nullopt;
}

int upper_bound(Kind kind)
{
    switch (kind) {
    case Kind::Address:
    case Kind::Output:
        return 2048;
    case Kind::Position:
        return 455;
    case Kind::Feedback:
        return 4096;
    case Kind::Rotation:
    case Kind::SwitchTime:
    case Kind::TimeConst:
    case Kind::Delay:
        return 255;
    }
    return 0;
}

// 0 is shown as a number for every kind. Addresses and positions hide only the no-value mark, the
// times hide it and anything above, and the last group also hides values over its own bound, such
// as 256 for a time constant.
std::optional<int> shown_value(Kind kind, int value)
{
    switch (kind) {
    case Kind::Address:
    case Kind::Position:
        if (value == kNoValue)
            return std::nullopt;
        return value;
    case Kind::Rotation:
    case Kind::SwitchTime:
    case Kind::Delay:
        if (value >= kNoValue)
            return std::nullopt;
        return value;
    case Kind::Feedback:
    case Kind::Output:
    case Kind::TimeConst:
        if (value == kNoValue || value > upper_bound(kind))
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

Store store_entry(Kind kind, std::string_view text)
{
    const int hi = upper_bound(kind);
    if (kind == Kind::Rotation) {
        Store s;
        // Six or more characters are cut to four, while exactly five stay as typed. The cut text
        // goes back to the box only if its number is accepted; otherwise the box gets "-".
        if (text.size() > 5) {
            text = text.substr(0, 4);
            s.text = std::string(text);
        }
        const std::int64_t v = leading_number64(text);
        if (in(v, 0, hi)) {
            s.value = static_cast<int>(v);
            return s;
        }
        return {kNoValue, std::string("-")};
    }
    const std::int64_t v = leading_number64(text);
    if (in(v, 1, hi))
        return {static_cast<int>(v), {}};
    // An unusable address leaves the LNCV as it was; the other kinds below store no value instead.
    if (kind == Kind::Address)
        return {};
    return {kNoValue, {}};
}

Tidy tidy_box(Kind kind, Moment moment, std::string_view text)
{
    const std::int64_t v = leading_number64(text);
    const int hi = upper_bound(kind);
    Tidy t;
    switch (kind) {
    case Kind::Address:
        t.text = clamp_text(v, hi, true);
        t.select = moment == Moment::Focus || t.text.has_value();
        return t;
    case Kind::Rotation:
        if (moment == Moment::Focus) {
            // On entering, only a 0 is replaced, and the "-" is selected so that typing overwrites
            // it; numbers above the bound wait until the box is left.
            if (v == 0)
                t = {std::string("-"), true};
            return t;
        }
        t.text = clamp_text(v, hi, true);
        return t;
    case Kind::Delay:
        // A delay box is untouched on entering and tidied like a position on leaving.
        if (moment == Moment::Focus)
            return t;
        [[fallthrough]];
    case Kind::Position:
    case Kind::Feedback:
    case Kind::Output:
    case Kind::SwitchTime:
        t.text = clamp_text(v, hi, false);
        t.select = t.text.has_value();
        return t;
    case Kind::TimeConst:
        t.text = clamp_text(v, hi, false);
        t.select = moment == Moment::Focus || t.text.has_value();
        return t;
    }
    return t;
}

Step position_step(std::int64_t v, int direction)
{
    Step s;
    if (direction < 0 ? v < 1 : v > 454)
        return s;
    s.acts = true;
    // Near either end a hint is due: stepping down from 50 gives text 1367 with detail 1371,
    // stepping up from 400 gives 1370 with 1374. From 100 to 355 there is none.
    if (v < 100) {
        s.hint_text = direction < 0 ? 1367 : 1369;
    } else if (v > 355) {
        s.hint_text = direction < 0 ? 1368 : 1370;
    }
    if (s.hint_text)
        s.hint_detail = s.hint_text + 4;
    s.value = v + direction;
    return s;
}

std::optional<int> bit_group_bits(int value, int max)
{
    if (value == kNoValue || value < 0 || value > max)
        return std::nullopt;
    return value;
}

int table_mode(int value)
{
    return value == 1 || value == 2 ? value : 0;
}

int table_option_index(int servo, int mode)
{
    // The last digit is the mode, so index % 10 recovers it: servo 1 has 470 to 472, servo 2 has
    // 960 to 962.
    return 10 * servo * table_mode_lncv(servo) + mode;
}

int bar_value(int entry)
{
    return in(entry, 0, 455) ? entry : 0;
}

void store_bar(int *entries, int i, int g, bool help, Anchor &anchor)
{
    // Written before the ramp, because the downward branch below starts from an entry and both
    // branches may overwrite this one.
    entries[i] = g;
    if (!help) {
        anchor.index = i;
        anchor.value = g;
        return;
    }
    const int e = anchor.index, h = anchor.value;
    auto clamp = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 1, 455)); };
    if (e >= 0 && e < i) {
        const int d = i - e;
        // The step keeps its fraction and each result is rounded: from 100 at bar 0 to 110 at bar
        // 3 the entries become 100, 103, 106, 109.
        const double step = static_cast<double>(g - h) / d;
        std::int64_t v = h;
        for (int k = e; k <= i; ++k) {
            v = clamp(v);
            entries[k] = static_cast<int>(v);
            v = round_half_even(static_cast<double>(v) + step);
        }
        anchor.distance = d;
    } else if (e > i) {
        const int d = e - i;
        const std::int64_t step = round_half_even(static_cast<double>(h - g) / d);
        std::int64_t v = entries[e];
        for (int k = e; k >= i; --k) {
            v = clamp(v);
            entries[k] = static_cast<int>(v);
            v -= step;
        }
        anchor.distance = d;
    }
    anchor.index = i;
    // Reads the entry back, since the rounded ramp can end beside g, as with 109 for 110 above.
    // The next ramp then starts from what is stored.
    anchor.value = bar_value(entries[i]);
}

int time_step_entry(std::u16string_view text)
{
    const double x = leading_value(text);
    // The range is tested before rounding: 255.4 gives no value, and 0.3 becomes 0, which
    // time_step_set also takes as no step.
    if (x > 0 && x <= 255)
        return static_cast<int>(round_half_even(x));
    return kNoValue;
}

double time_step_seconds(int value)
{
    return value * 0.012;
}

bool time_step_set(int value)
{
    return value != 0 && value != kNoValue;
}

} // namespace servo
