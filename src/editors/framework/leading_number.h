#pragma once
// The number a box's text begins with, free of Qt so that codecs and the report can
// use it: blanks are skipped, an optional sign, digits and a decimal part; the value is
// rounded to the nearest whole number (halves to the even neighbour) and kept within
// 64 bits. No number at the start (an empty text, "-", letters) gives 0.
#include <cstdint>
#include <string_view>

std::int64_t leading_number64(std::string_view text);
std::int64_t leading_number64(std::u16string_view text);
// The same number unrounded (for entries that keep a decimal part).
double leading_value(std::u16string_view text);
// x rounded to the nearest whole number, halves to the even neighbour, within 64 bits.
std::int64_t round_half_even(double x);
