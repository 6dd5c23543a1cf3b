#pragma once
// Pure encodings of the automation single-value fields, shared by the editors
// and the printed report.
#include <QString>
#include <array>
#include <cstdint>

// --- LNCV 12, train-category condition -------------------------------------
// One test for fill and store: the 15-category encoding for 8140, 8141, 8149,
// and for 8151 with software 2.0.5 or later (LNCV 16 >= 205) and LNCV 15 >= 32.
bool uses_second_category_encoding(int article_code, int32_t lncv15, int32_t lncv16);

struct CategoryCondition {
    enum Kind { All, Only, Except, Unshowable };
    Kind kind = Unshowable;
    int category = 0;
};
CategoryCondition decode_category_condition(int32_t value, bool second_encoding);
// Largest category + 1 (5 or 16), and the offset of "only" (10 or 100).
int category_limit(bool second_encoding);
int category_only_offset(bool second_encoding);

// --- LNCV 14, speed measurement ----------------------------------------------
// The articles whose LNCV 14 holds a sensor distance in the chosen gauge
// (81500, 81510 and 8372); the 814x family keeps another value there.
bool measures_in_gauge(int article_code);
// Sensor distance shown for an LNCV 14 value (0 below half a millimetre); 0
// too when the value shows as no measurement (0, 65536 and more, negative, or
// a factor of 0 or less).
int speed_distance_from_lncv(int32_t value, int factor);
// LNCV 14 for a distance in mm: integer part of factor * distance + 0.5.
int32_t speed_lncv_from_distance(int distance, int factor);
// The distance * factor rounded reaches 65535 or more.
bool speed_distance_too_large(int distance, int factor);
// The largest distance that is not too large for the factor (no limit for none).
int speed_largest_distance(int factor);
// Largest sensor distance for a gauge factor ("" for an unknown factor).
QString speed_max_distance_text(int factor);
inline constexpr int kMinSensorDistance = 8;

// --- LNCV 15, general options ------------------------------------------------
inline constexpr std::array<int, 6> kGeneralOptionTags{1, 4, 8, 16, 32, 64};
// Highest box index the article's fill looks at (2 for 8150/8372, 4 for 8151, 5 else).
int general_option_fill_top_box(int article_code);
// Highest box index the store sums (-1: the article stores 0).
int general_option_store_top_box(int article_code);
// The fill of these articles refuses values above 61.
bool general_options_have_limit(int article_code);
// Box i is ticked when its bit is set; boxes above the article's top stay unticked.
std::array<bool, 6> general_option_boxes(int32_t value, int article_code);
