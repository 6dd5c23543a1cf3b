/*
 * Turns stored numbers into the words of the report, with nearly all wording drawn by number
 * through get_text. The functions keep no state: they split a value by ranges, decimal digits or
 * bits and pick a text number, often as a first number plus an offset, so those runs of texts must
 * stay in order. Speed and function options share one helper for direction and time, then fill the
 * fields of their own kind.
 */
#include "report/report_texts.h"

#include "report/report_engine.h"
#include "services/working_state.h"
#include "texts/texts.h"

QString format_loco_selector(int64_t value)
{
    if (value == 0 || value == kNoValue)
        return QStringLiteral(" --- ");
    if (value >= 1 && value <= 19999)
        return get_text(8497) + signed_text(value);
    if (value == 20000)
        return get_text(8498);
    // Categories 1 to 16 (the newer software knows 5 to 16 as well).
    if (value >= 20001 && value <= 20016)
        return get_text(8499) + plain_text(value - 20000);
    return QString();
}

QString format_trigger_source(int64_t value, int context)
{
    // The last decimal digit tells the kind of entry, the digits before it the number.
    const int64_t d = value % 10;
    const int64_t n = value / 10;
    if (d == 0 || d == 1) {
        if (n < 2001)
            return get_text(8500) + signed_text(n) + get_text(d == 0 ? 8501 : 8502);
        // From 2001 on, each n covers two consecutive numbers, told apart by d and counted in
        // groups of 16: 20091 has n 2009 and d 1, so r is 17 and the text shows 2, then 2.
        const int64_t r = 2 * (n - 2001) + d;
        return get_text(8503) + signed_text(r % 16 + 1) + get_text(8504) + signed_text(r / 16 + 1);
    }
    if (d == 2 || d == 3)
        return get_text(8505) + signed_text(n) + get_text(d == 2 ? 8506 : 8507);
    if (d != 4)
        return QString();
    // Only 100 to 199 is worded here, with the tens and units digits as keys and 0 as key 10: 1304
    // gives keys 3 and 10, 1334 gives key 3 alone.
    if (context == 1 && n / 100 == 1) {
        const auto key = [](int64_t digit) { return digit == 0 ? int64_t{10} : digit; };
        const int64_t a = key((n / 10) % 10);
        const int64_t b = key(n % 10);
        if (a == b)
            return get_text(8508) + signed_text(a);
        return get_text(8509) + signed_text(a) + get_text(8510) + signed_text(b);
    }
    if (context == 2)
        return get_text(8511) + signed_text(n) + get_text(8512);
    return QString();
}

QString format_display_content(int64_t code, int64_t w)
{
    switch (code) {
    case 0:
        return get_text(8464);
    case 1:
    case 2:
    case 3:
    case 4:
        return get_text(static_cast<int>(8464 + code)) + signed_text(w);
    case 5:
        return w == 0 ? get_text(8469) : get_text(8470) + signed_text(w);
    case 6:
        return w == 0 ? get_text(8471) : get_text(8472) + signed_text(w);
    case 7:
        return w == 0 ? get_text(8473) : get_text(8474) + signed_text(w);
    case 8:
        // Channels are letters; anything else is shown as its number.
        if (w >= 1 && w <= 26)
            return get_text(8475) + QChar(static_cast<char16_t>(64 + w));
        return get_text(8475) + signed_text(w);
    case 9:
        return get_text(8476);
    case 10:
        return get_text(8477);
    default:
        return QString();
    }
}

QString format_operating_mode(int64_t code)
{
    if (code >= 0 && code <= 10)
        return get_text(static_cast<int>(8446 + code));
    // The text numbers run on across the gap in the codes: 10 uses 8456 and 20 uses 8457.
    if (code >= 20 && code <= 26)
        return get_text(static_cast<int>(8457 + code - 20));
    return QStringLiteral(" ??? ");
}

QString format_function_list(int64_t bits)
{
    if (bits <= 0)
        return QStringLiteral(" --- ");
    QString out;
    for (int n = 0; n <= 12; ++n)
        if (bits & (int64_t{1} << n))
            out += QLatin1Char('f') + plain_text(n) + QLatin1Char(' ');
    return out;
}

namespace
{
// direction and action-time texts: first number of each pair for special functions.
void direction_and_time(int64_t value, int base, MemoryOptions &o)
{
    // Bit 0 counts only while bit 1 is set: with base 8478, 3 gives 8479, but 1 gives 8480 just as
    // 0 does.
    if ((value & 2) == 2)
        o.direction = get_text(base + ((value & 1) ? 1 : 0));
    else
        o.direction = get_text(base + 2);
    o.action_time = get_text(base + ((value & 4) ? 4 : 3));
}
} // namespace

MemoryOptions format_speed_options(int64_t value)
{
    MemoryOptions o;
    direction_and_time(value, 8478, o);
    // Bits 3 and 4 give 0 to 3: 22 yields unit 2 and text 8485, while 3 leaves the label empty.
    const int64_t unit = (value & 24) / 8;
    if (unit <= 2)
        o.unit_label = get_text(static_cast<int>(8483 + unit));
    return o;
}

MemoryOptions format_function_options(int64_t value)
{
    MemoryOptions o;
    direction_and_time(value, 8486, o);
    if ((value & 16) == 16)
        o.switching = get_text(8493);
    else
        o.switching = get_text((value & 8) == 8 ? 8492 : 8491);
    // The time stands above the low eight bits: 1312 is 5 * 256 + 32, so 5 is shown.
    if ((value & 32) == 0)
        o.timing = get_text(8494);
    else
        o.timing = get_text(8495) + signed_text(value / 256) + get_text(8496);
    return o;
}
