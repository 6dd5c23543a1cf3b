#pragma once
// The switch panel's own LNCV format (article 74300): ten keys and ten lamp
// outputs; lamp LNCVs 10 to 29 and the key matrix 100 to 199 hold panel entries,
// 10 x number + code. Keys and lamps enter an LNCV number as k mod 10, so key 10
// is 0. Pure logic without Qt, shared by the four programming aids and the tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sp
{

using Values = std::span<int32_t>;
using ConstValues = std::span<const int32_t>;

inline constexpr int kNoValue = 66666;
inline constexpr int kMaxAddress = 2048;
inline constexpr int kClearLncv = 6;   // the module clears its memory ...
inline constexpr int kClearValue = 11; // ... when this is written to it

// Entry codes: the last decimal digit of a panel entry.
enum Code : int { Red = 0, Green = 1, Free = 2, Occupied = 3, Toggle = 4 };

inline constexpr int lamp_on_lncv(int lamp)
{
    return 10 + lamp % 10;
}
inline constexpr int lamp_off_lncv(int lamp)
{
    return 20 + lamp % 10;
}
// Start key s followed by target key t; s == t is the key pressed alone.
inline constexpr int key_lncv(int s, int t)
{
    return 100 + 10 * (s % 10) + t % 10;
}
inline constexpr int single_key_lncv(int k)
{
    return key_lncv(k, k);
}
// The key number (1 to 10) of a key digit (0 stands for key 10).
inline constexpr int key_of_digit(int digit)
{
    return digit == 0 ? 10 : digit;
}
inline constexpr int entry(int number, int code)
{
    return 10 * number + code;
}
inline constexpr bool is_empty(int value)
{
    return value == 0 || value == kNoValue;
}

// Command-station route r (1..16) of group g (1..3): an accessory entry at
// 2001..2024, odd routes red, even routes green (20010 .. 20241).
inline constexpr int route_entry(int group, int route)
{
    return entry(2001 + 8 * (group - 1) + (route - 1) / 2, (route - 1) % 2);
}
// The numbers 2001..2024 with code red or green are read back as routes.
inline constexpr bool is_route(int number, int code)
{
    return number >= 2001 && number <= 2024 && (code == Red || code == Green);
}

// ---------------------------------------------------------------------------
// Aids 1 and 2: one accessory address per row, a fixed pattern of LNCVs.

struct RowSlot {
    int lncv;
    int code; // the slot holds 10 x address + code
};

struct Caption {
    std::string control;
    int index; // -1 for a single control
    int text;
};

struct RowAid {
    int rows;
    std::vector<std::vector<RowSlot>> row_slots; // per row; the first is the lamp that decodes the address
    int refusal_text, refusal_title;             // the "Adressangabe falsch" box
    // The loader's question: lines of texts joined without separator; its title
    // by text number (0: the program's own title) and whether it shows an icon.
    std::vector<std::vector<int>> question;
    int question_title;
    bool question_icon;
    std::vector<Caption> captions;
};
// Aid 1: five key pairs (red key and lamp 2i+1, green 2i+2).
const RowAid &key_pair_aid();
// Aid 2: ten single keys that toggle.
const RowAid &single_key_aid();

// The row's address when its LNCVs hold exactly the pattern; nothing otherwise.
std::optional<int> fitting_address(const RowAid &aid, int row, ConstValues values);
// Any LNCV of the row holds a value (neither 0 nor 66666).
bool row_has_values(const RowAid &aid, int row, ConstValues values);

enum class RowStore { Stored, Cleared, Refused };
// What typing address a into a row does: 1..2048 the pattern, 0 and below 0s,
// 2049 and above nothing (the aid's refusal box).
RowStore store_row(const RowAid &aid, int row, int address, Values values);

// The 90 key-combination LNCVs (start key other than target key).
bool combinations_set(ConstValues values);
void clear_combinations(Values values);

// ---------------------------------------------------------------------------
// Aid 3: key functions in the key matrix.

enum class Kind { None, Accessory, Feedback, Route };

// A message box of an aid: text and title by text number.
struct AidMessage {
    int text = 0;
    int title = 0;
};

// What the fields of an aid-3 tab store: a value, a message, or nothing.
struct Outcome {
    std::optional<int> value;
    std::optional<AidMessage> message;
};

struct KeyFunctionFields {
    Kind kind = Kind::None;
    int state = -1;            // code of the chosen state option, -1 none
    int address = 0;           // number value of the address box
    bool address_blank = true; // the box is empty or "-"
    int group = 0, route = 0;  // number values of the route boxes
    bool group_dash = true, route_dash = true;
};
Outcome key_function_outcome(const KeyFunctionFields &f);

// A key-matrix entry as the aid-3 page shows it.
struct KeyFunction {
    enum Status { Empty, Refused, Shown } status = Empty;
    int start = 0, target = 0; // key numbers 1..10
    Kind kind = Kind::None;
    int address = 0; // accessory or feedback
    int state = -1;  // code
    int group = 0, route = 0;
    bool address_wrong = false; // refusal: address (else action)
};
KeyFunction decode_key_function(int lncv, int value);

using TextLookup = std::function<std::string(int)>;
// A number as the classic Str(): a blank in the place of the sign.
std::string str_number(int n);
// The loader's refusal of a key-matrix value (title: text 8139).
std::string key_refusal_message(int lncv, const KeyFunction &f, const TextLookup &text);
inline constexpr int kKeyRefusalTitle = 8139;

// ---------------------------------------------------------------------------
// Aid 4: switch-on and switch-off conditions of the lamp outputs.

enum class LampKind { None, Accessory, Feedback, Keys };

struct LampConditionFields {
    bool on_side = true;
    LampKind kind = LampKind::None;
    int state = -1; // code of the chosen state option, -1 none
    int address = 0;
    int start = 0, target = 0; // key numbers, 0 for the blank entry
    bool combination = false;  // the check box is ticked
};
Outcome lamp_condition_outcome(const LampConditionFields &f);

struct LampCondition {
    enum Status { Empty, Refused, Shown } status = Empty;
    LampKind kind = LampKind::None;
    int address = 0;
    int state = -1;
    int start = 0, target = 0; // key numbers 1..10
    bool combination = false;
    int refusal_group = 0; // first text number of the refusal
};
LampCondition decode_lamp_condition(bool on_side, int value);
// "first n second k" with the refusal's texts; title: refusal_group + 2.
std::string lamp_refusal_message(int lncv, int lamp, const LampCondition &c, const TextLookup &text);

// ---------------------------------------------------------------------------
// Captions by text number, as the windows set them at load time.

std::vector<Caption> start_window_captions();
std::vector<Caption> key_function_captions();
std::vector<Caption> lamp_captions();

} // namespace sp
