/*
 * Reads the number at the start of a narrow or UTF-16 text with one shared template, then hands it
 * out either as it is or through the rounding step that clamps it to 64 bits.
 */
#include "editors/framework/leading_number.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{

template <class Char> double parse(std::basic_string_view<Char> text)
{
    std::string s;
    // Blanks are dropped wherever they stand, so "1 2" reads as 12; other characters stay and end
    // the number.
    for (Char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            s += static_cast<char>(c < 128 ? c : '?');
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    double v = 0;
    bool any = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, any = true)
        v = v * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10, any = true)
            v += (s[i] - '0') * scale;
    }
    // A run of digits too long for a double has become infinite here and keeps its sign.
    if (!any || !std::isfinite(v))
        return any ? (negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    return negative ? -v : v;
}

} // namespace

std::int64_t round_half_even(double x)
{
    constexpr double kMax = 9.2233720368547748e18; // 2^63
    if (std::isnan(x))
        return 0;
    // The limits are tested first because converting a double outside the 64-bit range is
    // undefined.
    if (x >= kMax)
        return std::numeric_limits<std::int64_t>::max();
    if (x <= -kMax)
        return std::numeric_limits<std::int64_t>::min();
    const double r = std::nearbyint(x); // the default rounding mode rounds halves to even
    return static_cast<std::int64_t>(r);
}

double leading_value(std::u16string_view text)
{
    return parse(text);
}

std::int64_t leading_number64(std::string_view text)
{
    return round_half_even(parse(text));
}

std::int64_t leading_number64(std::u16string_view text)
{
    return round_half_even(parse(text));
}
