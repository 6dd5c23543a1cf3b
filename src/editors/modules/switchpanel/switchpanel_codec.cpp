/*
 * Translates between the panel's stored numbers and the choices shown in its forms. The row
 * functions write or recognise one address spread over a fixed set of LNCVs, which the RowAid
 * tables describe. For key functions and lamp conditions there is a pair each: an outcome function
 * turns form fields into a number, a message or nothing, and a decode function turns a number back
 * into fields or a refusal. The caption functions list text numbers for the controls. Apart from
 * the two tables, which are built on first use, no state is kept; callers pass in the values.
 */
#include "editors/modules/switchpanel/switchpanel_codec.h"

#include <algorithm>

namespace sp
{

namespace
{

// Each row ties two keys and two lamps to one accessory. With address 5, row 0 holds 50 in LNCVs
// 11, 22 and 111, and 51 in 12, 21 and 122: each lamp goes on with its own colour and off with the
// other.
RowAid make_key_pair_aid()
{
    RowAid aid{5, {}, 8113, 8114, {{8129}}, 8130, false, {}};
    for (int i = 0; i < aid.rows; ++i) {
        const int o = 2 * i + 1, e = 2 * i + 2;
        aid.row_slots.push_back({{lamp_on_lncv(o), Red},
                                 {lamp_on_lncv(e), Green},
                                 {lamp_off_lncv(o), Green},
                                 {lamp_off_lncv(e), Red},
                                 {single_key_lncv(o), Red},
                                 {single_key_lncv(e), Green}});
        aid.captions.push_back({"Label2", i, 451 - i});
        aid.captions.push_back({"Label2", 5 + i, 446 - i});
        aid.captions.push_back({"Label2", 10 + i, 439 - i});
    }
    // Done after the loop, so the single controls precede the row labels in the list.
    aid.captions.insert(
        aid.captions.begin(),
        {{"Frame1", -1, 433}, {"Label1", -1, 452}, {"Label3", -1, 441}, {"Label4", -1, 440}, {"cmdZurueck", -1, 434}});
    return aid;
}

// One key and one lamp share an address. With address 5, row 0 holds 50 in LNCV 11 (on at red), 51
// in 21 (off at green) and 54 in 111 (the key toggles).
RowAid make_single_key_aid()
{
    RowAid aid{10, {}, 8115, 8116, {{8131, 8132}, {8133}}, 0, true, {}};
    for (int i = 0; i < aid.rows; ++i) {
        const int k = i + 1;
        aid.row_slots.push_back({{lamp_on_lncv(k), Red}, {lamp_off_lncv(k), Green}, {single_key_lncv(k), Toggle}});
        aid.captions.push_back({"Label2", i, 486 - i});
        aid.captions.push_back({"Label2", 10 + i, 476 - i});
    }
    aid.captions.insert(
        aid.captions.begin(),
        {{"Frame1", -1, 465}, {"Label1", -1, 489}, {"Label3", -1, 488}, {"Label4", -1, 487}, {"cmdZurueck", -1, 466}});
    return aid;
}

// Number value of a division as the classic integer division: towards zero.
struct Split {
    int number, code;
};
// The remainder takes the sign of the value, so -15 gives number -1 and code -5. Decoders can
// therefore meet negative codes.
Split split(int value)
{
    return {value / 10, value % 10};
}

} // namespace

const RowAid &key_pair_aid()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const RowAid aid = make_key_pair_aid();
    return aid;
}

const RowAid &single_key_aid()
{
    static const RowAid aid = make_single_key_aid();
    return aid;
}

// Takes the address from the first slot, then requires every slot to hold that address with its
// own code. A row of zeros does not fit: the address would be 0, but a green slot would then have
// to hold 1.
std::optional<int> fitting_address(const RowAid &aid, int row, ConstValues values)
{
    const auto &cells = aid.row_slots[static_cast<size_t>(row)];
    const int a = values[static_cast<size_t>(cells.front().lncv)] / 10;
    for (const RowSlot &s : cells)
        if (values[static_cast<size_t>(s.lncv)] != entry(a, s.code))
            return std::nullopt;
    return a;
}

bool row_has_values(const RowAid &aid, int row, ConstValues values)
{
    const auto &cells = aid.row_slots[static_cast<size_t>(row)];
    return std::any_of(cells.begin(), cells.end(),
                       [&](const RowSlot &s) { return !is_empty(values[static_cast<size_t>(s.lncv)]); });
}

RowStore store_row(const RowAid &aid, int row, int address, Values values)
{
    // Checked before the first write, so a refused address leaves the whole row as it was.
    if (address > kMaxAddress)
        return RowStore::Refused;
    const bool clear = address <= 0;
    // Clearing writes a plain 0 into each slot, not entry(0, code), which would leave a 1 in green
    // slots that no longer counts as empty.
    for (const RowSlot &s : aid.row_slots[static_cast<size_t>(row)])
        values[static_cast<size_t>(s.lncv)] = clear ? 0 : entry(address, s.code);
    return clear ? RowStore::Cleared : RowStore::Stored;
}

// Runs over key digits, where 0 is key 10. Pairs with s == t are skipped because they are keys
// pressed alone, which clear_combinations also keeps.
bool combinations_set(ConstValues values)
{
    for (int s = 0; s < 10; ++s)
        for (int t = 0; t < 10; ++t)
            if (s != t && !is_empty(values[static_cast<size_t>(key_lncv(s, t))]))
                return true;
    return false;
}

void clear_combinations(Values values)
{
    for (int s = 0; s < 10; ++s)
        for (int t = 0; t < 10; ++t)
            if (s != t)
                values[static_cast<size_t>(key_lncv(s, t))] = 0;
}

// --- Aid 3 --------------------------------------------------------------------

Outcome key_function_outcome(const KeyFunctionFields &f)
{
    // Stays without value and message while the entry is unfinished, so the caller can tell that
    // apart from a refusal.
    Outcome out;
    // A blank box is still being filled in and gives nothing, while a typed 0 or 2049 gives the
    // refusal.
    auto address_entry = [&](int code, AidMessage refusal) {
        if (f.address >= 1 && f.address <= kMaxAddress)
            out.value = entry(f.address, code);
        else if (!f.address_blank)
            out.message = refusal;
    };
    switch (f.kind) {
    case Kind::Accessory:
        // With no state chosen the entry counts as red.
        address_entry(f.state == Green || f.state == Toggle ? f.state : Red, {8117, 8118});
        break;
    // An address out of range goes through even without a state, so a wrong number is refused at
    // once. A valid address without a state yields nothing.
    case Kind::Feedback:
        // Without free or occupied the entry is not complete yet: it would read back as red.
        if (f.state == Free || f.state == Occupied || f.address < 1 || f.address > kMaxAddress)
            address_entry(f.state, {8119, 8120});
        break;
    case Kind::Route:
        if (f.group_dash || f.route_dash)
            break;
        if (f.group < 1 || f.group > 3)
            out.message = AidMessage{8121, 8122};
        else if (f.route < 1 || f.route > 16)
            out.message = AidMessage{8123, 8124};
        else
            out.value = route_entry(f.group, f.route);
        break;
    case Kind::None:
        break;
    }
    return out;
}

KeyFunction decode_key_function(int lncv, int value)
{
    KeyFunction f;
    if (is_empty(value))
        return f;
    // The LNCV number itself names the keys: 130 has digits 3 and 0, so start key 3 and target key
    // 10.
    const int s = (lncv - 100) / 10, t = (lncv - 100) % 10;
    f.start = key_of_digit(s);
    f.target = key_of_digit(t);
    const auto [a, c] = split(value);
    if (a < 1 || a > kMaxAddress || c > Toggle || c < 0) {
        f.status = KeyFunction::Refused;
        f.address_wrong = a < 1 || a > kMaxAddress;
        return f;
    }
    f.status = KeyFunction::Shown;
    if (is_route(a, c)) {
        // Reverses route_entry: 20100 splits into 2010 and 0, q is 18, and that gives group 2,
        // route 3. An accessory stored at 2001 to 2024 with red or green also reads back as a
        // route, because the numbers are identical.
        const int q = 2 * (a - 2001) + c;
        f.kind = Kind::Route;
        f.group = 1 + q / 16;
        f.route = 1 + q % 16;
    } else {
        f.kind = c == Free || c == Occupied ? Kind::Feedback : Kind::Accessory;
        f.address = a;
        f.state = c;
    }
    return f;
}

// A 7 becomes " 7" and -7 stays "-7", so the message texts need no blank of their own before a
// number.
std::string str_number(int n)
{
    return n < 0 ? std::to_string(n) : ' ' + std::to_string(n);
}

std::string key_refusal_message(int lncv, const KeyFunction &f, const TextLookup &text)
{
    std::string m = text(8138) + str_number(lncv);
    if (f.start == f.target)
        m += text(8134) + str_number(f.start);
    else
        m += text(8135) + str_number(f.start) + ", " + str_number(f.target);
    return m + text(f.address_wrong ? 8136 : 8137);
}

// --- Aid 4 --------------------------------------------------------------------

Outcome lamp_condition_outcome(const LampConditionFields &f)
{
    Outcome out;
    // The order of the tests matters: address 0 or below stores 0 even without a state, too high
    // an address is refused, and only then does a missing state hold the entry back.
    auto address_entry = [&](std::optional<int> code, AidMessage refusal) {
        if (f.address <= 0)
            out.value = 0;
        else if (f.address > kMaxAddress)
            out.message = refusal;
        else if (code)
            out.value = entry(f.address, *code);
    };
    switch (f.kind) {
    case LampKind::Accessory:
        address_entry(f.state == Green ? Green : Red, {8125, 8126});
        break;
    case LampKind::Feedback:
        // Without free or occupied nothing is stored: the entry would read back as red.
        address_entry(f.state == Free || f.state == Occupied ? std::optional<int>(f.state) : std::nullopt,
                      {8127, 8128});
        break;
    case LampKind::Keys: {
        // A blank key list is no key yet (key 10 would be written as 0 as well).
        const int target = f.combination ? f.target : f.start;
        // The number part is the LNCV of the key in the matrix. Start 3 with target 5 gives 135
        // and is stored as 1354; key 3 alone gives 133 and 1334.
        if (f.start >= 1 && target >= 1)
            out.value = entry(key_lncv(f.start, target), Toggle);
        break;
    }
    case LampKind::None:
        break;
    }
    return out;
}

// Reads the last digit as the code, which decides the kind. For keys, address then holds a matrix
// LNCV such as 135, not an accessory address.
LampCondition decode_lamp_condition(bool on_side, int value)
{
    LampCondition c;
    if (is_empty(value))
        return c;
    const auto [a, code] = split(value);
    const int group = on_side ? 8141 : 8153;
    c.status = LampCondition::Shown;
    c.address = a;
    c.state = code;
    if ((code == Red || code == Green) && a <= kMaxAddress) {
        c.kind = LampKind::Accessory;
    } else if ((code == Free || code == Occupied) && a <= kMaxAddress) {
        c.kind = LampKind::Feedback;
    } else if (code == Toggle) {
        c.kind = LampKind::Keys;
        // With code 4 this range means matrix LNCVs 100 to 199. For 1354 the digits after the
        // leading 1 give start key 3 and target key 5.
        if (value >= 1000 && value <= 1999) {
            c.start = key_of_digit((value - 1000) / 100);
            c.target = key_of_digit((value - 1000) / 10 % 10);
            c.combination = c.start != c.target;
        } else {
            c.status = LampCondition::Refused;
            c.refusal_group = group + 6;
        }
    } else {
        c.status = LampCondition::Refused;
        // Each refusal has three consecutive texts: two message parts and the title. The offsets
        // are 0 for accessory, 3 for feedback, 6 for keys and 9 for an unknown code, so the
        // switch-on side takes up 8141 to 8152 and switch-off starts at 8153.
        c.refusal_group = group + (code == Red || code == Green ? 0 : code == Free || code == Occupied ? 3 : 9);
    }
    if (c.status == LampCondition::Refused && c.kind != LampKind::Keys)
        c.kind = LampKind::None;
    return c;
}

std::string lamp_refusal_message(int lncv, int lamp, const LampCondition &c, const TextLookup &text)
{
    return text(c.refusal_group) + str_number(lncv) + text(c.refusal_group + 1) + str_number(lamp);
}

// --- Captions -------------------------------------------------------------------

std::vector<Caption> start_window_captions()
{
    return {{"Frame1", -1, 423},  {"Label2", -1, 429},  {"Command1", 0, 428},    {"Command1", 1, 427},
            {"Command1", 2, 426}, {"Command1", 3, 425}, {"cmdLoeschen", -1, 424}};
}

std::vector<Caption> key_function_captions()
{
    struct Role {
        const char *control;
        int offset;
    };
    // The fourteen captions of a tab in the order of their numbers (tabs 3 to 20).
    static const Role roles[14] = {{"Frame6", 0}, {"opRG1", 2},  {"opSchalt1", 1}, {"opSchalt1", 0}, {"opSchalt1", 2},
                                   {"opRG1", 0},  {"opRG1", 1},  {"opBelfr1", 1},  {"opBelfr1", 0},  {"Label6", 0},
                                   {"Label7", 0}, {"Label8", 0}, {"Label1", 0},    {"Label2", 0}};
    // Tabs 1 and 2 number the same roles in another order.
    static const int tab1[14] = {0, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Both tables must hold each offset from 0 to 13 once, or two controls would share a text.
    // Role 2 gets 519 + 3 = 522 on tab 1, 533 + 8 = 541 on tab 2 and 547 + 2 = 549 on tab 3.
    static const int tab2[14] = {0, 1, 8, 7, 6, 5, 4, 3, 2, 11, 10, 9, 12, 13};
    std::vector<Caption> out{{"Frame1", -1, 497}, {"cmdZurueck", -1, 498}};
    for (int k = 1; k <= 20; ++k) {
        const int p = 10 * k, b = 519 + 14 * (k - 1);
        out.push_back({"chkVerwenden", p, 519 - k});
        for (int r = 0; r < 14; ++r) {
            const int offset = k == 1 ? tab1[r] : k == 2 ? tab2[r] : r;
            out.push_back({roles[r].control, p + roles[r].offset, b + offset});
        }
    }
    return out;
}

std::vector<Caption> lamp_captions()
{
    struct Role {
        const char *control;
        int offset;
        int rule;  // number rule - 11 k for lamps 2 to 10
        int first; // lamp 1
    };
    // Lamp 1 has its own numbers because it does not follow the rule. For the first role lamp 1
    // takes 1029, lamp 2 takes 1042 - 22 = 1020 and lamp 10 takes 1042 - 110 = 932.
    static const Role roles[] = {
        {"Label1", 0, 1042, 1029},      {"lblSTZTein", 0, 1041, 1030},  {"lblEin", 0, 1040, 1031},
        {"opBelfrein", 1, 1039, 1022},  {"opBelfrein", 0, 1038, 1023},  {"opRGein", 1, 1037, 1024},
        {"opRGein", 0, 1036, 1025},     {"opSchaltein", 2, 1035, 1026}, {"opSchaltein", 0, 1034, 1027},
        {"opSchaltein", 1, 1033, 1028}, {"Label1", 1, 932, 919},        {"lblAus", 0, 931, 920},
        {"lblSTZTaus", 0, 930, 921},    {"opSchaltaus", 1, 929, 912},   {"opSchaltaus", 0, 928, 913},
        {"opSchaltaus", 2, 927, 914},   {"opRGaus", 0, 926, 915},       {"opRGaus", 1, 925, 916},
        {"opBelfraus", 0, 924, 917},    {"opBelfraus", 1, 923, 918},
    };
    std::vector<Caption> out{{"Frame1", -1, 801}, {"cmdZurueck", -1, 1032}};
    for (int k = 1; k <= 10; ++k) {
        const int n = 10 * k;
        for (const Role &r : roles)
            out.push_back({r.control, n + r.offset, k == 1 ? r.first : r.rule - 11 * k});
        out.push_back({"clr_ausg", n, k == 1 ? 811 : 812 - k});
    }
    return out;
}

} // namespace sp
