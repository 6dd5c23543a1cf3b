/*
 * Translates between the raw numbers held in the LNCVs of the action memories and the fields an
 * editor works with. A memory number first yields its three LNCV numbers; the value held there
 * then goes through the decoder for its meaning, and the encoders build the number to store.
 * Decoders take 64-bit values and test the range before narrowing them, and they report what they
 * cannot read as a status, an Invalid kind or an empty optional. The functions keep no state of
 * their own between calls.
 */
#include "editors/automation/actions/action_codecs.h"

#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/switch_entry.h"

namespace actions
{
namespace
{
constexpr int64_t kNoValue64 = 66666;
constexpr int kDirections[] = {0, 2, 3};
constexpr int kMoments[] = {0, 4};
constexpr int kUnits[] = {kUnitSteps, kUnitPercent, kUnitKmh};

bool defined_kind(int kind)
{
    return kind == kSwitchOn || kind == kSwitchOff || kind == kSwitchToggle;
}
} // namespace

int filter_lncv(int memory)
{
    // A family of ten memories spans 30 LNCVs, ten each for filter, value and options, so every
    // full ten in the memory number skips 20 more. Memory 23 gives 20 + 23 + 40 = 83, hence value
    // 93 and options 103.
    return 20 + memory + 20 * (memory / 10);
}

int value_lncv(int memory)
{
    return filter_lncv(memory) + 10;
}

int options_lncv(int memory)
{
    return filter_lncv(memory) + 20;
}

TrainFilter decode_train_filter(int64_t value, int loco_max)
{
    TrainFilter f;
    // Locos are tested before the values from 20000 up, so loco_max must stay below 20000 or it
    // would swallow them. With the default limit 20007 is category 7, while 16385 to 19999 and
    // negative values are Invalid.
    if (value == kNoValue64) {
        f.kind = TrainFilter::NoValue;
    } else if (value == 0) {
        f.kind = TrainFilter::Unused;
    } else if (value >= 1 && value <= loco_max) {
        f.kind = TrainFilter::Loco;
        f.number = static_cast<int>(value);
    } else if (value == kAllLocos) {
        f.kind = TrainFilter::All;
    } else if (value > kAllLocos && value <= kAllLocos + 15) {
        f.kind = TrainFilter::Category;
        f.number = static_cast<int>(value - kAllLocos);
    } else {
        f.kind = TrainFilter::Invalid;
    }
    return f;
}

bool fifteen_categories(int article_code, int32_t lncv15, int32_t lncv16)
{
    return uses_second_category_encoding(article_code, lncv15, lncv16);
}

bool second_generation_branch(Family family, int article_code, int32_t lncv16)
{
    if (article_code == 8140 || article_code == 8141 || article_code == 8149)
        return true;
    // 66666 has to be ruled out here, or it would pass the >= tests below as a very high software
    // version.
    if (article_code != 8151 || lncv16 == kNoValue64)
        return false;
    switch (family) {
    case Family::SpecialFunctions:
        return lncv16 >= 205;
    case Family::Speed:
        return lncv16 >= 206;
    case Family::Switching:
        return false;
    }
    return false;
}

std::optional<int> decode_function_mask(int64_t value)
{
    if (value < 0 || value >= (1 << kFunctionCount))
        return std::nullopt;
    return static_cast<int>(value);
}

DecodedOptions decode_special_function_options(int64_t value, OptionsCoding coding)
{
    DecodedOptions d;
    // 66666 does not fit 16 bits and ends as TooLarge too; a caller that reads it as no value must
    // test for it first.
    if (value < 0 || value > 65535) {
        d.status = DecodedOptions::TooLarge;
        return d;
    }
    const int v = static_cast<int>(value);
    int code = 0;
    if (coding == OptionsCoding::SecondBlock) {
        // The number is position * 8192 + seconds * 256 + 32 when timed + code. 9512 = 8192 + 5 *
        // 256 + 32 + 8 gives position 1, 5 seconds and code 8, switch on.
        const int low = v % 256;
        d.options.position = v / 8192;
        // The timed bit without seconds is timed 0 s, as the page stores a timed
        // memory whose duration is still empty.
        d.options.timed = v % 8192 >= 288 || low >= kTimed;
        if (d.options.timed) {
            d.options.seconds = (v % 8192) / 256;
            code = low >= kTimed ? low - kTimed : low;
        } else {
            code = low;
        }
    } else {
        const int c = v % 256;
        // The highest timed code is 32 + 16 + 4 + 3 = 55. Untimed 24 to 31 pass here and are
        // refused as undefined below.
        if (c >= 56) {
            d.status = DecodedOptions::TooLarge;
            return d;
        }
        d.options.timed = c >= kTimed;
        d.options.seconds = d.options.timed ? v / 256 : 0;
        code = d.options.timed ? c - kTimed : c;
    }
    const int kind = code & 24, direction = code & 3, moment = code & 4;
    // Code 24 would set both kind bits and direction 1 does not exist, so neither is accepted;
    // TwoSensor takes just the bare kinds 0, 8 and 16. The timing read so far stays in the result
    // even then, and duration_text relies on it.
    const bool defined =
        coding == OptionsCoding::TwoSensor ? defined_kind(code) : code < 32 && defined_kind(kind) && direction != 1;
    if (!defined) {
        d.status = DecodedOptions::UndefinedCode;
        return d;
    }
    d.options.kind = kind;
    d.options.direction = direction;
    d.options.moment = moment;
    return d;
}

int32_t encode_special_function_options(const SpecialFunctionOptions &o, OptionsCoding coding)
{
    // The parts are added without a range check, so each must fit its own bits. In SecondBlock
    // seconds may reach 31 at most: 32 * 256 = 8192 would read back as position 1.
    int64_t v = o.kind;
    if (coding != OptionsCoding::TwoSensor)
        v += o.direction + o.moment;
    if (o.timed)
        v += int64_t(o.seconds) * 256 + kTimed;
    if (coding == OptionsCoding::SecondBlock)
        v += int64_t(o.position) * 8192;
    return static_cast<int32_t>(v);
}

int speed_limit(int unit)
{
    switch (unit) {
    case kUnitSteps:
        return 127;
    case kUnitPercent:
        return 255;
    case kUnitKmh:
        return 511;
    default:
        return 0;
    }
}

std::optional<SpeedOptions> decode_speed_options(int64_t value, bool with_direction)
{
    // Direction, moment and unit use separate bits, so at most one combination matches: 23 is 3 +
    // 4 + 16, and 1 matches none. Without direction just 0, 8 and 16 are accepted.
    for (int d : kDirections)
        for (int u : kUnits)
            for (int t : kMoments) {
                if (!with_direction && (d != 0 || t != 0))
                    continue;
                if (d + u + t == value)
                    return SpeedOptions{d, t, u};
            }
    return std::nullopt;
}

std::optional<SwitchingOptions> decode_switching_options(int64_t value)
{
    for (int d : kDirections)
        for (int t : kMoments)
            if (d + t == value)
                return SwitchingOptions{d, t};
    return std::nullopt;
}

RowEntry classify_row_entry(int64_t value)
{
    RowEntry r;
    if (value == kNoValue64 || value < 1)
        return r;
    // Must come before the cast below, so that a large 64-bit value cannot wrap into a valid
    // entry.
    if (value > 20483) {
        r.kind = RowEntry::Invalid;
        return r;
    }
    const SwitchEntry e = decode_switch_entry(static_cast<int32_t>(value));
    r.address = e.address;
    switch (e.kind) {
    case SwitchEntry::AccessoryRed:
        r.kind = RowEntry::Red;
        break;
    case SwitchEntry::AccessoryGreen:
        r.kind = RowEntry::Green;
        break;
    case SwitchEntry::FeedbackFree:
        r.kind = RowEntry::Free;
        break;
    case SwitchEntry::FeedbackOccupied:
        r.kind = RowEntry::Occupied;
        break;
    case SwitchEntry::Route:
        r.kind = RowEntry::Route;
        r.group = e.group;
        r.route = e.route;
        break;
    default:
        r.kind = RowEntry::Invalid;
        r.address = 0;
        break;
    }
    return r;
}

std::optional<int32_t> row_route_value(int group, int route)
{
    if (group < 1 || route < 1)
        return std::nullopt;
    return encode_switch_route(group, route).value_or(0);
}

} // namespace actions
