#pragma once
// The values of the 30 action memories of the automation modules, as the
// editor pages and the printed report read and write them. Pure functions.
//
// Memory m: 0-9 special functions, 10-19 speed changes, 20-29 switching.
// Filter LNCV 20+m / 40+m / 60+m; value 30+m / 50+m / 70+m; options 40+m / 60+m / 80+m.
#include <cstdint>
#include <optional>

namespace actions
{

inline constexpr int kMemories = 30;
inline constexpr int kLocoMax = 16384;

int filter_lncv(int memory);
int value_lncv(int memory);
int options_lncv(int memory);

// --- Train filter -------------------------------------------------------------
struct TrainFilter {
    enum Kind { NoValue, Unused, Loco, All, Category, Invalid };
    Kind kind = Unused;
    int number = 0; // loco address or category 1..15
    bool used() const { return kind == Loco || kind == All || kind == Category; }
};
inline constexpr int kAllLocos = 20000;
// Reads a filter LNCV; loco addresses up to loco_max count as used.
TrainFilter decode_train_filter(int64_t value, int loco_max = kLocoMax);
// The value a category list position (0..14) stands for.
inline int32_t category_filter(int list_position)
{
    return kAllLocos + 1 + list_position;
}

// Whether categories are chosen from the 15-entry lists: articles 8140, 8141,
// 8149 always, 8151 from software 205 with LNCV 15 at 32 or more (66666 never).
// One test for the page layout, the fills and the stores.
bool fifteen_categories(int article_code, int32_t lncv15, int32_t lncv16);

// Which rule set a fill uses for the memories of one family on this article.
enum class Family { SpecialFunctions = 0, Speed = 1, Switching = 2 };
bool second_generation_branch(Family family, int article_code, int32_t lncv16);

// --- Function set (LNCV 30-39) --------------------------------------------------
inline constexpr int kFunctionCount = 13;
// The functions f0..f12 as bits; nothing for a value outside 0..8191.
std::optional<int> decode_function_mask(int64_t value);

// --- Special-function options (LNCV 40-49) --------------------------------------
enum class OptionsCoding {
    FirstBlock,  // first-generation block section: duration 1..255
    SecondBlock, // second-generation block section: duration 1..31, position bits 13-15
    TwoSensor    // two-sensor pages: switching kind and timing only
};
inline constexpr int kSwitchOn = 8, kSwitchOff = 0, kSwitchToggle = 16, kTimed = 32;
struct SpecialFunctionOptions {
    int kind = kSwitchOff; // 8 on, 0 off, 16 toggle
    int direction = 0;     // 0, 2, 3
    int moment = 0;        // 0, 4
    bool timed = false;
    int seconds = 0;
    int position = 0; // second-generation block section only
};
struct DecodedOptions {
    enum Status { Ok, UndefinedCode, TooLarge };
    Status status = Ok;
    SpecialFunctionOptions options; // for UndefinedCode: the timed part only
};
DecodedOptions decode_special_function_options(int64_t value, OptionsCoding coding);
int32_t encode_special_function_options(const SpecialFunctionOptions &o, OptionsCoding coding);

// --- Speed (LNCV 60-69) and speed options (LNCV 70-79) ---------------------------
inline constexpr int kUnitSteps = 0, kUnitPercent = 8, kUnitKmh = 16;
// Largest value of a unit (127, 255, 511); 0 for an unknown unit.
int speed_limit(int unit);
struct SpeedOptions {
    int direction = 0;
    int moment = 0;
    int unit = kUnitSteps;
};
// with_direction: block-section coding (direction + moment + unit); else the unit alone.
std::optional<SpeedOptions> decode_speed_options(int64_t value, bool with_direction);

// --- Switching options (LNCV 100-109): direction + moment ------------------------
struct SwitchingOptions {
    int direction = 0;
    int moment = 0;
};
std::optional<SwitchingOptions> decode_switching_options(int64_t value);

// --- Switch entries of the switching memories (LNCV 90-99) -----------------------
struct RowEntry {
    enum Kind { Empty, Red, Green, Free, Occupied, Route, Invalid };
    Kind kind = Empty;
    int address = 0; // accessory or feedback
    int group = 0;   // route
    int route = 0;
};
// 66666 and every value below 1 give an empty row.
RowEntry classify_row_entry(int64_t value);
// A route of group g and number r; nothing while either is below 1, and 0
// for a group other than 1..3 (the row then reads back empty).
std::optional<int32_t> row_route_value(int group, int route);

} // namespace actions
