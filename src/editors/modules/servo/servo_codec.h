#pragma once
// The servo decoder's LNCV coding, free of Qt: what its boxes show, what an entry
// stores, how a box is tidied on entering and leaving, the position steps, the bit
// groups, the table modes, the position table's ramp and its time step. Shared by the
// editor, the position table and the configuration report.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace servo
{

inline constexpr int kNoValue = 66666;
inline constexpr int kTableFirstLncv = 1024;
inline constexpr int kTableEntries = 256;
inline constexpr int kBars = 128;
inline constexpr int kResetLncv = 105;
inline constexpr int kResetValue = 17;

enum class Kind { Address, Position, Rotation, Feedback, Output, SwitchTime, TimeConst, Delay };

// The kind of the box bound to an LNCV (1..64 except 29, 30, 39, 46..58); nothing else.
std::optional<Kind> kind_of_lncv(int lncv);
// The highest value an entry of the kind stores.
int upper_bound(Kind kind);

// What a fill shows: the number, or nothing for "-".
std::optional<int> shown_value(Kind kind, int value);

// A key release (and for delays every change): the LNCV's new value, none to keep it;
// text: what the box shows afterwards when it changes (the rotation time's "-" and cut).
struct Store {
    std::optional<int> value;
    std::optional<std::string> text;
};
Store store_entry(Kind kind, std::string_view text);

// Entering or leaving a box: the text it then shows (unchanged when none) and whether
// the whole text is selected.
enum class Moment { Focus, Leave };
struct Tidy {
    std::optional<std::string> text;
    bool select = false;
};
Tidy tidy_box(Kind kind, Moment moment, std::string_view text);
// Whether leaving a box of the kind stores its (tidied) entry.
inline constexpr bool leave_stores = true;

// A minus (-1) or plus (+1) step on a position box showing value v: nothing when
// out of reach, else the hint pair to show first (0: none) and the new text value.
struct Step {
    bool acts = false;
    int hint_text = 0, hint_detail = 0;
    std::int64_t value = 0;
};
Step position_step(std::int64_t v, int direction);

// A check-box group's bits, none (all boxes cleared) for no value or above max.
std::optional<int> bit_group_bits(int value, int max);
// LNCV 47..50: table mode 1 or 2, else 0 ("Aus").
int table_mode(int value);
// optTabelle index of mode m of servo s (1..4) and the LNCV of that servo's mode.
int table_option_index(int servo, int mode);
inline int table_mode_lncv(int servo)
{
    return 46 + servo;
}
// The first LNCV of servo s's position table (1024, 1280, 1536, 1792).
inline int table_base(int servo)
{
    return kTableFirstLncv + kTableEntries * (servo - 1);
}

// A bar shows an entry 0..455; anything else (no value included) at 0.
int bar_value(int entry);

// The interpolation help: the bar handled last and the distance of the last ramp.
struct Anchor {
    int index = 0;
    int value = 0;
    int distance = 0;
};
// Bar i of the shown half moved to value g: writes entry i, with help on the ramp from
// the anchor to i (entries of the shown half, bar k = entries[k]); the anchor moves to i.
void store_bar(int *entries, int i, int g, bool help, Anchor &anchor);

// The time step LNCV (units of 0.012 s): a typed number above 0 up to 255, rounded,
// else no value.
int time_step_entry(std::u16string_view text);
double time_step_seconds(int value);
// 0 and no value both mean no time step.
bool time_step_set(int value);

} // namespace servo
