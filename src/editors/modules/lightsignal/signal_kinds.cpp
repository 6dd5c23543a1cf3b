/*
 * Turns an entry of the output editor into the records of all outputs that form one light signal.
 * For kinds 1 to 7 a constant table says which outputs of the group light up for the signal, which
 * of the typed addresses each takes and with which state; kind 0 joins two freely chosen outputs
 * instead. Every record written carries the complete list of the signal's outputs and addresses,
 * so a signal has to be written as a whole. Two helpers work on typed text alone: one derives
 * neighbouring addresses, the other a number for a start address.
 */
#include "editors/modules/lightsignal/signal_kinds.h"

#include "services/working_state.h"

#include <QRegularExpression>

namespace ls
{

namespace
{

// Where a record field takes its value from: one of the addresses A, B, C read
// from controls 0..2, a fixed 0, or no value.
enum Src : int8_t { Zero, SA, SB, SC, None };

// One lamp of a group signal; slot 0..3 the group's outputs, 4 the fifth lamp.
struct LampRow {
    // In every row status equals slot, and so the lamp's position in the Aus list.
    int slot;
    Src adr, adr0;
    int stat, status;
};

struct KindTable {
    std::array<LampRow, 5> lamps;
    int lamp_count;
    // Shared by all lamps of the signal. For kind 2 with A = 10, B = 11 and C = 12 it becomes 10,
    // 10, 11, 12, 0.
    std::array<Src, 5> addresses; // Adresse_1..5
    bool fifth_lamp;              // the group is named by the fifth lamp from 17..20
};

// Kind 7's fourth lamp is written only when the editor was opened on it.
constexpr LampRow kDistantFourth{3, None, None, 0, 3};

const KindTable &kind_table(int k)
{
    // The empty row 0 lets the kind index the table directly. k isn't checked here;
    // apply_signal_kind has limited it to 0..7.
    static const std::array<KindTable, 8> tables = {{
        {}, // kind 0: a pair of outputs, not a group
        {{{{0, SA, SA, 0, 0}, {1, SA, SA, 1, 1}, {2, SB, SB, 1, 2}}}, 3, {SA, SA, SB, Zero, Zero}, false},
        {{{{0, SA, SA, 0, 0}, {1, SA, SA, 1, 1}, {2, SB, SB, 1, 2}, {3, SC, SC, 1, 3}, {4, Zero, Zero, 0, 4}}},
         5,
         {SA, SA, SB, SC, Zero},
         true},
        {{{{0, SA, SA, 0, 0}, {1, SA, SA, 1, 1}, {2, SB, SB, 1, 2}, {3, Zero, Zero, 0, 3}}},
         4,
         {SA, SA, SB, Zero, Zero},
         false},
        {{{{0, SA, SA, 0, 0}, {1, SA, SA, 1, 1}, {2, SB, SB, 1, 2}, {3, Zero, Zero, 0, 3}}},
         4,
         {SA, SA, SB, Zero, Zero},
         false},
        {{{{0, SA, Zero, 0, 0}, {1, SA, Zero, 1, 1}, {2, SB, Zero, 1, 2}}}, 3, {SA, SA, SB, Zero, Zero}, false},
        {{{{0, SA, Zero, 0, 0}, {1, SA, Zero, 1, 1}, {2, SB, Zero, 1, 2}, {3, SB, Zero, 0, 3}, {4, Zero, Zero, 0, 4}}},
         5,
         {SA, SA, SB, SB, Zero},
         true},
        {{{{0, SA, Zero, 0, 0}, {1, SA, Zero, 1, 1}, {2, SB, Zero, 1, 2}}}, 3, {SA, SA, SB, Zero, Zero}, false},
    }};
    return tables[static_cast<size_t>(k)];
}

int address(const OutputEntry &e, size_t control)
{
    return round_even(number(e.text[control]));
}

void apply_pair(OutputTable &t, int n, const OutputEntry &e)
{
    const int a = address(e, 0);
    const int p = address(e, 1);
    const int s = e.option5 == 1 ? 1 : 0;
    // An unusable partner, or the output itself as partner, leaves the table unchanged.
    if (!valid_output(n) || !valid_output(p) || p == n)
        return;
    // Both outputs share one address and take opposite states. With n = 3, p = 4 and option5 = 1,
    // output 3 gets Stat 1 and Status 0, output 4 gets Stat 0 and Status 1, and both list 3, 4 in
    // Aus.
    for (int x : {n, p}) {
        OutputRecord &r = t[static_cast<size_t>(x)];
        r.Definition = 0;
        r.Adresse = r.Adresse_0 = a;
        r.Stat = static_cast<int16_t>(x == n ? s : 1 - s);
        r.Status = x == n ? 0 : 1;
        r.Adresse_n = {a, a, 0, 0, 0};
        r.Aus = {n, p, 0, 0, 0};
    }
}

} // namespace

void apply_signal_kind(OutputTable &t, int k, int n, const OutputEntry &e)
{
    if (k < 0 || k > 7 || !valid_output(n))
        return;
    if (k == 0) {
        apply_pair(t, n, e);
        return;
    }
    const KindTable &kt = kind_table(k);
    // Outputs 17..20 are the fifth lamps of groups 1..4. For kind 2 and n = 18, g is 2 and f is 5,
    // so the signal covers outputs 5, 6, 7, 8 and 18.
    const int g = kt.fifth_lamp && n > 16 ? n - 16 : group_of(n);
    const int f = 4 * g - 3;
    const bool fourth = k == 7 && n == f + 3;
    std::array<int, 5> outputs{};
    // A copy, because the fourth lamp of kind 7 may be added to it and the shared table must stay
    // as it is.
    std::array<LampRow, 5> lamps = kt.lamps;
    int count = kt.lamp_count;
    if (fourth)
        lamps[static_cast<size_t>(count++)] = kDistantFourth;
    for (int i = 0; i < count; ++i) {
        const int slot = lamps[static_cast<size_t>(i)].slot;
        outputs[static_cast<size_t>(i)] = slot == 4 ? 16 + g : f + slot;
    }
    const std::array<int, 3> abc = {address(e, 0), address(e, 1), address(e, 2)};
    const auto value = [&abc](Src s) -> int32_t {
        switch (s) {
        case SA:
        case SB:
        case SC:
            // Relies on SA, SB and SC standing next to each other in this order in Src.
            return abc[static_cast<size_t>(s - SA)];
        case None:
            return kNoValue;
        default:
            return 0;
        }
    };
    // Built once before the loop, since each lamp's record gets the same lists.
    std::array<int32_t, 5> addresses{};
    for (size_t i = 0; i < 5; ++i)
        addresses[i] = value(kt.addresses[i]);
    for (int i = 0; i < count; ++i) {
        const LampRow &lamp = lamps[static_cast<size_t>(i)];
        const int x = outputs[static_cast<size_t>(i)];
        if (!valid_output(x))
            continue;
        OutputRecord &r = t[static_cast<size_t>(x)];
        r.Definition = static_cast<int16_t>(k);
        r.Adresse = value(lamp.adr);
        r.Adresse_0 = value(lamp.adr0);
        r.Stat = static_cast<int16_t>(lamp.stat);
        r.Status = static_cast<int16_t>(lamp.status);
        r.Adresse_n = addresses;
        r.Aus = outputs;
    }
}

std::array<QString, 3> ascending_addresses(int fields, int index, const QString &text)
{
    // All three strings start out null, and null tells the caller to change nothing.
    std::array<QString, 3> out;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || (fields != 2 && fields != 3) || index < 0 || index >= fields)
        return out;
    for (int i = 0; i < fields; ++i)
        if (i != index)
            out[static_cast<size_t>(i)] = decimal_text(v + (i - index));
    return out;
}

// Empty or non-integer text gives no value. A start address of 1..2028 is put before the code as
// tens: 25 with code 3 gives 253.
std::optional<int> batch_value(int code, const QString &start_address)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = start_address.trimmed();
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong x = t.toLongLong(&ok);
    // Zero, negative and larger numbers, and those too long for qlonglong, fall through to the
    // bare code.
    if (ok && x > 0 && x < 2029)
        return static_cast<int>(10 * x + code);
    return code;
}

} // namespace ls
