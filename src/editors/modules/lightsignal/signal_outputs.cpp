/*
 * Converts between a module's LNCV table and one record per output, and applies an editor entry to
 * both. decode_signal_outputs turns LNCVs into records, and encode_signal_outputs writes records
 * back. For output p, LNCV 20 + p holds the switch-on condition, 40 + p the switch-off condition
 * and 60 + p the time, a condition being ten times an address plus a digit. apply_and_encode runs
 * one edit: old functions are released, new records written, the changed outputs found by
 * comparison, and those alone encoded. Releasing has to come before writing, because it wipes the
 * records it frees.
 */
#include "editors/modules/lightsignal/signal_outputs.h"

#include "editors/framework/input_helpers.h"
#include "services/working_state.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <vector>

// This table lives outside namespace ls. The functions below work on the table passed to them and
// never reach for this one.
OutputTable output_table;

namespace ls
{

namespace
{

// Address part of a condition: 1234 gives address 123.
int A(int x)
{
    return x / 10;
}
// Last digit of a condition or time: 1234 gives 4. Conditions keep the switching state there,
// times the blink function.
int D(int x)
{
    return x % 10;
}
// An LNCV that was never read counts as no time, so a missing time alone does not stop a signal
// from being recognised.
bool time_free(int t)
{
    return t == 0 || t == kNoValue;
}
int on(const LncvTable &l, int p)
{
    return l[20 + p];
}
int off(const LncvTable &l, int p)
{
    return l[40 + p];
}
int tm(const LncvTable &l, int p)
{
    return l[60 + p];
}

// A lone dash counts as an empty field.
bool filled(const QString &t)
{
    return !t.isEmpty() && t != QLatin1String("-");
}

// Whole steps of a quotient that floating point may leave a hair off a half.
double tidy(double q)
{
    // Rounds to nine decimals, so that 3.4999999999996 becomes 3.5 and then goes to 4 in
    // round_even instead of falling to 3.
    return std::round(q * 1e9) / 1e9;
}

// Rates are stored in tenths, so 15 reads as 1.5. A value outside 1..255 leaves the record's rate
// as it was.
void set_rates(const LncvTable &l, int i, OutputRecord &r)
{
    const int g1 = l[generator_lncv(i, 1)];
    const int g2 = l[generator_lncv(i, 2)];
    const auto valid = [](int v) { return v >= 1 && v <= 255; };
    switch (r.Blinkfunktion) {
    case 1:
        if (valid(g1))
            r.Blinkrate1 = g1 / 10.0;
        break;
    case 2:
        if (valid(g2))
            r.Blinkrate2 = g2 / 10.0;
        break;
    case 3:
        // With both generators in use, one bad value keeps both rates out of the record.
        if (valid(g1) && valid(g2)) {
            r.Blinkrate1 = g1 / 10.0;
            r.Blinkrate2 = g2 / 10.0;
        }
        break;
    default:
        break;
    }
}

// One lamp of a group signal: Adresse, Adresse_0, Status, Stat.
struct Lamp {
    // p is the output number, status the lamp's place within the signal (0 to 4), and stat the
    // digit that follows the address in its switch-on condition.
    int p, adr, adr0, status, stat;
};

// Tests whether the four outputs from p1 really hold the pattern of the kind named in the group
// LNCV. For kind 1 with addresses 10 and 11, the switch-on values are 100, 101, 111 and the
// switch-off values 101, 100, 110. A group that fails is left to the later passes of
// decode_signal_outputs, which look at its outputs singly or in pairs.
bool group_matches(const LncvTable &l, int kind, int p1)
{
    // p1 is at most 17, so p4 stays within the twenty outputs.
    const int p2 = p1 + 1, p3 = p1 + 2, p4 = p1 + 3;
    const int G = A(on(l, p1)), R = A(on(l, p2)), H = A(on(l, p3)), K = A(on(l, p4));
    const bool lamps3 = D(on(l, p1)) == 0 && D(on(l, p2)) == 1 && D(on(l, p3)) == 1;
    const bool offs3 = D(off(l, p1)) == 1 && D(off(l, p2)) == 0 && D(off(l, p3)) == 0;
    const bool zero_offs3 = D(off(l, p1)) == 0 && D(off(l, p2)) == 0 && D(off(l, p3)) == 0;
    switch (kind) {
    case 1:
        return lamps3 && offs3 && A(off(l, p1)) == R && R == A(off(l, p2)) && A(off(l, p2)) == G &&
               A(off(l, p3)) == H && time_free(tm(l, p1)) && time_free(tm(l, p2)) && time_free(tm(l, p3));
    case 2:
        // The first two lamps switch each other off: each one's switch-off address must be the
        // other's switch-on address, while the remaining lamps go off at their own.
        return lamps3 && offs3 && D(on(l, p4)) == 1 && D(off(l, p4)) == 0 && A(off(l, p2)) == G && A(off(l, p1)) == R &&
               A(off(l, p3)) == H && A(off(l, p4)) == K;
    case 3:
    case 4:
        // Kinds 3 and 4 look alike in the LNCVs checked here. Only the digit in the group LNCV
        // tells them apart.
        return lamps3 && offs3 && A(off(l, p2)) == G && A(off(l, p1)) == R && A(off(l, p3)) == H;
    case 5:
        return lamps3 && zero_offs3 && R == G;
    case 6:
        return lamps3 && D(on(l, p4)) == 0 && zero_offs3 && D(off(l, p4)) == 0 && R == G && K == H &&
               time_free(tm(l, p1)) && time_free(tm(l, p2)) && time_free(tm(l, p3));
    case 7:
        return lamps3 && zero_offs3 && R == G && A(off(l, p2)) == A(off(l, p1));
    default:
        return false;
    }
}

// Writes the records of a whole signal. Every lamp gets the same output list in Aus, so the
// complete signal can be found and released from whichever lamp is selected.
void decode_group(const LncvTable &l, OutputTable &t, int g, int kind)
{
    // Group 2 covers outputs 5 to 8, with 18 as its possible fifth lamp. For group 5 this sum
    // gives 21, past the table, which is why the caller skips the five-lamp kinds there.
    const int p1 = 4 * g - 3, p2 = p1 + 1, p3 = p1 + 2, p4 = p1 + 3, p5 = 16 + g;
    const int G = A(on(l, p1)), R = A(on(l, p2)), H = A(on(l, p3)), K = A(on(l, p4));
    std::vector<Lamp> lamps;
    std::array<int32_t, 5> adr{};
    std::array<int32_t, 5> aus{};
    // Kinds 5 to 7 do not keep a switch-off address for their first three lamps, so Adresse_0
    // becomes 0.
    const bool scheme_m = kind >= 5;
    lamps.push_back({p1, G, scheme_m ? 0 : A(off(l, p1)), 0, 0});
    lamps.push_back({p2, R, scheme_m ? 0 : A(off(l, p2)), 1, 1});
    lamps.push_back({p3, H, scheme_m ? 0 : A(off(l, p3)), 2, 1});
    adr = {G, R, H, 0, 0};
    aus = {p1, p2, p3, 0, 0};
    switch (kind) {
    case 2:
        lamps.push_back({p4, K, A(off(l, p4)), 3, 1});
        // The LNCVs of the fifth lamp are not consulted. Its record is filled with address 0.
        lamps.push_back({p5, 0, 0, 4, 0});
        adr[3] = K;
        aus = {p1, p2, p3, p4, p5};
        break;
    case 6:
        lamps.push_back({p4, K, 0, 3, 0});
        lamps.push_back({p5, 0, 0, 4, 0});
        adr[3] = K;
        aus = {p1, p2, p3, p4, p5};
        break;
    case 3:
    case 4:
        // The fourth lamp keeps its LNCVs whole, so the encoder leaves them alone.
        lamps.push_back({p4, on(l, p4), off(l, p4), 3, 0});
        adr[3] = on(l, p4);
        aus[3] = p4;
        break;
    case 7:
        lamps.push_back({p4, 0, off(l, p4), 3, 0});
        aus[3] = p4;
        break;
    default:
        break;
    }
    for (const Lamp &m : lamps) {
        OutputRecord &r = t[static_cast<size_t>(m.p)];
        r.Definition = static_cast<int16_t>(kind);
        r.Adresse = m.adr;
        r.Adresse_0 = m.adr0;
        r.Status = static_cast<int16_t>(m.status);
        r.Stat = static_cast<int16_t>(m.stat);
        for (size_t k = 0; k < 5; ++k) {
            // The second lamp of kinds 1 and 4 keeps the addresses beyond its lamps.
            const bool keep = m.p == p2 && ((kind == 1 && k >= 3) || (kind == 4 && k == 4));
            if (!keep)
                r.Adresse_n[k] = adr[k];
            r.Aus[k] = aus[k];
        }
    }
}

// Output numbers outside the valid range are ignored further down, so callers may pass the 0 and
// -1 entries of their lists unchecked.
void release(OutputTable &t, LncvTable &l, int m)
{
    clear_output_record(t, l, m);
}

// Frees the outputs X's record names, each read when it is needed.
void chain_release(OutputTable &t, LncvTable &l, int x)
{
    if (!valid_output(x))
        return;
    // The list is read from the table on every turn. Once x itself has been released, the next
    // turn sees the fresh record and no longer the old list.
    for (size_t k = 0; k < 5; ++k) {
        const int a = t[static_cast<size_t>(x)].Aus[k];
        if (a == 0)
            return;
        release(t, l, a);
    }
}

// Frees every output of the function output x belongs to.
void release_function(OutputTable &t, LncvTable &l, int x)
{
    if (!valid_output(x) || t[static_cast<size_t>(x)].unset())
        return;
    // Works on a copy, because x is usually in its own list and releasing it would wipe the
    // entries still to come.
    const std::array<int32_t, 5> aus = t[static_cast<size_t>(x)].Aus;
    for (int a : aus) {
        if (a == 0)
            break;
        release(t, l, a);
    }
    release(t, l, x);
}

// A function-local static is built on first use, so the branch can be set during start-up whatever
// the order in which other statics are initialised.
SignalApplyBranch &signal_branch()
{
    static SignalApplyBranch branch;
    return branch;
}

} // namespace

// Outputs 1..8, 9..16 and 17..20 form three banks. Generator 1 uses LNCV 2 to 4 and generator 2
// uses 5 to 7, so output 10 with generator 2 gives 6.
int generator_lncv(int n, int generator)
{
    const int bank = n <= 8 ? 0 : n <= 16 ? 1 : 2;
    return (generator == 1 ? 2 : 5) + bank;
}

double number(const QString &text)
{
    return numeric_value(text);
}

// Rounds halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. nearbyint follows the thread's
// rounding mode, so the mode is set for the call and then restored.
int round_even(double x)
{
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(tidy(x));
    std::fesetround(saved);
    // Values that do not fit an int, and NaN, become 0, which the address and partner checks
    // refuse.
    if (r > 2147483647.0 || r < -2147483648.0 || std::isnan(r))
        return 0;
    return static_cast<int>(r);
}

// Fifteen significant digits hide binary remainders, so 0.1 + 0.2 shows as 0.3. A negative zero
// loses its sign.
QString decimal_text(double x)
{
    QString s = QString::number(x, 'g', 15);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString comma_text(double x)
{
    return decimal_text(x).replace(u'.', u',');
}

// Counts 0.05 s steps and leaves the last digit free for the blink function: 1.5 s is 30 steps and
// gives 300.
int time_value(double seconds)
{
    return 10 * round_even(seconds / 0.05);
}

void reset_output_table(OutputTable &table)
{
    for (int n = 1; n <= kOutputs; ++n)
        table[static_cast<size_t>(n)] = OutputRecord{};
}

// Clears the record and the three LNCVs that belong to the output alone. The group and generator
// LNCVs are shared with other outputs, so callers decide about those.
void clear_output_record(OutputTable &table, LncvTable &lncv, int n)
{
    if (!valid_output(n))
        return;
    table[static_cast<size_t>(n)] = OutputRecord{};
    lncv[20 + n] = 0;
    lncv[40 + n] = 0;
    lncv[60 + n] = 0;
}

// Runs from the most specific pattern to the loosest: group signals, crossed turnout pairs,
// 2-aspect signals, looser turnout pairs, single outputs. After the groups, each pass takes only
// records that are still unset, so the table must be reset beforehand and the order decides who
// gets an ambiguous output.
void decode_signal_outputs(const LncvTable &l, OutputTable &t)
{
    const auto rec = [&t](int p) -> OutputRecord & { return t[static_cast<size_t>(p)]; };
    // An output whose switch-on condition was never read has no function.
    const auto readable = [&l](int p) { return on(l, p) != kNoValue; };

    // The group LNCV holds an address and the kind as last digit: 103 means kind 3. Unread or zero
    // means that the group has no signal.
    for (int g = 1; g <= 5; ++g) {
        const int v = l[10 + g];
        if (v == kNoValue || v == 0)
            continue;
        const int kind = D(v);
        // Group 5 has no fifth lamp for a four-aspect signal.
        if (g == 5 && (kind == 2 || kind == 6))
            continue;
        if (kind >= 1 && kind <= 7 && group_matches(l, kind, 4 * g - 3))
            decode_group(l, t, g, kind);
    }

    // Both records carry the same address and output lists with i first. State and time come from
    // each output's own LNCVs, where 300 reads as 1.5 s.
    const auto pair_turnout = [&](int i, int j) {
        for (int p : {i, j}) {
            OutputRecord &r = rec(p);
            r.Definition = 25;
            r.Adresse = r.Adresse_n[0] = A(on(l, i));
            r.Adresse_0 = r.Adresse_n[1] = A(on(l, j));
            r.Aus[0] = i;
            r.Aus[1] = j;
            r.Status = p == i ? 0 : 1;
            r.Stat = static_cast<int16_t>(D(on(l, p)));
            r.Schaltzeit = tm(l, p) / 10.0 * 0.05;
        }
    };
    // Needs at least one whole step and a last digit of 0, since another digit stands for
    // blinking: 300 passes, 303 and 5 do not.
    const auto turnout_time = [&l](int p) { return tm(l, p) != kNoValue && tm(l, p) / 10 >= 1 && D(tm(l, p)) == 0; };

    // Two outputs that hold a whole turnout pair as it is written (each the other's
    // conditions crossed, both with a time) are that pair, whatever else shares
    // their address: a 2-aspect lamp looking for its partner must not take one.
    for (int i = 1; i <= kOutputs; ++i) {
        if (!rec(i).unset() || !readable(i) || !turnout_time(i))
            continue;
        for (int j = 1; j <= kOutputs; ++j) {
            // A match is, for instance, 100 on and 101 off for i with 101 on and 100 off for j.
            if (j == i || !rec(j).unset() || !turnout_time(j) || on(l, j) != off(l, i) || off(l, j) != on(l, i) ||
                A(on(l, i)) != A(on(l, j)) || D(on(l, i)) != 1 - D(on(l, j)))
                continue;
            pair_turnout(i, j);
            break;
        }
    }

    // Looks for an untimed output that switches on and off at one address with opposite digits,
    // such as 100 and 101, and then for its mirror image with 101 and 100.
    for (int i = 1; i <= kOutputs; ++i) {
        if (!readable(i) || D(on(l, i)) != 1 - D(off(l, i)) || A(on(l, i)) != A(off(l, i)) || !time_free(tm(l, i)))
            continue;
        const int b = A(on(l, i)), s = D(on(l, i));
        // Also tests that i itself is still free, so an output taken by an earlier pass or as a
        // partner in this one finds nobody and is passed over.
        const auto partner = [&](int k) {
            return k != i && rec(i).unset() && rec(k).unset() && A(on(l, k)) == b && A(off(l, k)) == b &&
                   D(on(l, k)) == 1 - s && D(off(l, k)) == s;
        };
        // A lamp without a time is the partner first; one with a time only where none is.
        int found = 0;
        for (int k = 1; k <= kOutputs && !found; ++k)
            if (partner(k) && time_free(tm(l, k)))
                found = k;
        for (int k = 1; k <= kOutputs && !found; ++k)
            if (partner(k))
                found = k;
        if (!found)
            continue;
        for (int p : {i, found}) {
            OutputRecord &r = rec(p);
            r.Definition = 0;
            r.Adresse = r.Adresse_0 = r.Adresse_n[0] = r.Adresse_n[1] = b;
            r.Schaltzeit = 0;
            r.Aus[0] = i;
            r.Aus[1] = found;
            r.Status = p == i ? 0 : 1;
            r.Stat = static_cast<int16_t>(p == i ? s : 1 - s);
        }
    }

    // Accepts turnout pairs whose switch-off conditions do not cross. An equal address, opposite
    // digits and a time on i are enough, and the time of j is not checked.
    for (int i = 1; i <= kOutputs; ++i) {
        if (!rec(i).unset() || !readable(i))
            continue;
        const int ti = tm(l, i);
        if (ti / 10 < 1 || D(ti) != 0)
            continue;
        for (int j = 1; j <= kOutputs; ++j) {
            // A partner must be free: a lamp or pair decoded before keeps its function.
            if (j == i || !rec(j).unset() || !readable(j))
                continue;
            if (D(on(l, i)) != 1 - D(on(l, j)) || A(on(l, i)) != A(on(l, j)))
                continue;
            pair_turnout(i, j);
            break;
        }
    }

    // What is left is a single output: kind 22 if it goes on and off at one address, otherwise 21
    // or 29 if it has a time and no switch-off condition.
    for (int i = 1; i <= kOutputs; ++i) {
        OutputRecord &r = rec(i);
        if (!r.unset() || !readable(i))
            continue;
        const int o = on(l, i), f = off(l, i), ti = tm(l, i);
        if (A(o) == A(f) && D(o) != D(f)) {
            r.Definition = 22;
            r.Adresse = r.Adresse_n[0] = A(o);
            r.Adresse_0 = r.Adresse_n[1] = A(f);
            r.Stat = r.Status = static_cast<int16_t>(D(o));
            r.Aus[0] = i;
            // For this kind the time LNCV holds the blink function itself, with no time in front
            // of it.
            r.Blinkfunktion = static_cast<int16_t>(ti % 4);
            set_rates(l, i, r);
        } else if (A(o) >= 1 && f == 0 && ti > 0) {
            // The last digit decides: 300 is 1.5 s without blinking, 302 is 1.5 s with blink
            // function 2.
            r.Definition = D(ti) == 0 ? 21 : 29;
            r.Adresse = r.Adresse_n[0] = A(o);
            r.Adresse_0 = r.Adresse_n[1] = 0;
            r.Stat = r.Status = static_cast<int16_t>(D(o));
            r.Aus[0] = i;
            // The integer division drops the blink digit before the steps become seconds.
            r.Schaltzeit = (ti / 10) * 0.05;
            if (r.Definition == 29) {
                r.Blinkfunktion = static_cast<int16_t>(D(ti));
                set_rates(l, i, r);
            }
        }
    }
}

// Lists the LNCVs that bear directly on output n. For 18 these are 38, 58, 78, the generators 4
// and 7, and the group LNCVs 15 and 12. An invalid output gives an empty list.
std::vector<int> output_lncvs(int n)
{
    if (!valid_output(n))
        return {};
    std::vector<int> own{20 + n, 40 + n, 60 + n, generator_lncv(n, 1), generator_lncv(n, 2)};
    if (n <= 16) {
        own.push_back(10 + group_of(n));
    } else {
        // Outputs 17 to 20 are group 5's lamps, or the fifth lamp of group n - 16.
        own.push_back(15);
        own.push_back(10 + (n - 16));
    }
    return own;
}

// Equal LNCVs alone are not enough: a change at another output can give n a different partner, so
// both tables are decoded and the records compared too. An invalid n counts as changed.
bool output_unchanged(const LncvTable &before, const LncvTable &now, int n)
{
    const std::vector<int> own = output_lncvs(n);
    if (own.empty() || !std::all_of(own.cbegin(), own.cend(), [&](int l) { return before[l] == now[l]; }))
        return false;
    OutputTable was, is;
    reset_output_table(was);
    reset_output_table(is);
    decode_signal_outputs(before, was);
    decode_signal_outputs(now, is);
    return was[static_cast<size_t>(n)] == is[static_cast<size_t>(n)];
}

// Stores the address of the group's first lamp with the kind as last digit. With address 12 on
// output 5 and kind 3, LNCV 12 becomes 123.
void encode_group_kind(const OutputTable &t, int n, LncvTable &l)
{
    if (!valid_output(n))
        return;
    const int d = t[static_cast<size_t>(n)].Definition;
    const auto first_adr = [&t](int p) { return t[static_cast<size_t>(p)].Adresse; };
    if (n <= 16) {
        const int g = group_of(n);
        l[10 + g] = 10 * first_adr(4 * g - 3) + d;
    } else if (d == 2 || d == 6) {
        // Here n is the fifth lamp of an earlier group: 18 belongs to group 2, whose first lamp is
        // output 5.
        const int g = n - 16;
        l[10 + g] = 10 * first_adr(4 * g - 3) + d;
    } else {
        l[15] = 10 * first_adr(17) + d;
    }
}

// Compares LNCVs as well as records, because a release can zero the LNCVs of an output whose
// record was unset before and after.
OutputMask touched_outputs(const OutputTable &table_before, const LncvTable &lncv_before, const OutputTable &table,
                           const LncvTable &lncv)
{
    OutputMask touched{};
    for (int i = 1; i <= kOutputs; ++i) {
        const auto n = static_cast<size_t>(i);
        touched[n] = !(table_before[n] == table[n]) || lncv_before[20 + i] != lncv[20 + i] ||
                     lncv_before[40 + i] != lncv[40 + i] || lncv_before[60 + i] != lncv[60 + i];
    }
    return touched;
}

// Without a mask every output is encoded. With one, the outputs not marked in it keep their LNCVs
// exactly.
void encode_output_entries(const OutputTable &t, int current_output, LncvTable &l, const OutputMask *only)
{
    for (int i = 1; i <= kOutputs; ++i) {
        // An output the apply left alone keeps its LNCVs as the module holds them.
        if (only && !(*only)[static_cast<size_t>(i)])
            continue;
        const OutputRecord &r = t[static_cast<size_t>(i)];
        const int d = r.Definition;
        const int e = 10 * r.Adresse + r.Stat;
        // Compares the LNCV with the bare address. They are equal for a lamp that decode_group
        // stored whole, and writing that one would multiply its value by ten.
        const bool same = l[20 + i] == r.Adresse;
        // The switch-off condition is the same address with the opposite digit. Any other state
        // leaves the LNCV as it is.
        const auto lamp_off = [&] {
            if (r.Stat == 0 || r.Stat == 1)
                l[40 + i] = 10 * r.Adresse + (1 - r.Stat);
        };
        switch (d) {
        case 0:
        case 1:
        case 3:
        case 4:
            if (same)
                break;
            l[20 + i] = e;
            lamp_off();
            l[60 + i] = 0;
            break;
        case 2:
            l[20 + i] = e;
            if (i <= 16) {
                lamp_off();
                l[60 + i] = 0;
            } else {
                // On outputs 17 to 20 this kind has its fifth lamp, which gets the same value in
                // all three LNCVs.
                l[40 + i] = e;
                l[60 + i] = e;
            }
            break;
        case 5:
        case 6:
        case 7:
            // decode_group gives the fourth lamp of kind 7 address 0, so writing it would wipe its
            // real switch-on condition.
            if (same || (d == 7 && i % 4 == 0))
                break;
            l[20 + i] = e;
            l[40 + i] = 0;
            l[60 + i] = 0;
            break;
        case 21:
            l[20 + i] = e;
            l[40 + i] = 0;
            l[60 + i] = time_value(r.Schaltzeit);
            break;
        case 22:
            l[20 + i] = e;
            // Ten times an address is even, so flipping the lowest bit swaps the digits 0 and 1,
            // and likewise 2 and 3: 100 becomes 101.
            l[40 + i] = e ^ 1;
            l[60 + i] = r.Blinkfunktion;
            break;
        case 25:
            l[20 + i] = e;
            l[40 + i] = e ^ 1;
            l[60 + i] = time_value(r.Schaltzeit);
            break;
        case 29:
            l[20 + i] = e;
            l[40 + i] = 0;
            // Puts the blink function into the free last digit: 1.5 s with function 2 gives 302.
            l[60 + i] = time_value(r.Schaltzeit) + r.Blinkfunktion;
            break;
        default:
            break;
        }
        // The generators are shared by a bank: only the output just applied sets
        // them, and only those it uses, so no other output's stale rate wins.
        if (i != current_output || (d != 22 && d != 29) || r.Blinkfunktion < 1 || r.Blinkfunktion > 3)
            continue;
        // The blink function works as a bit mask: 1 is the first generator, 2 the second, 3 both.
        for (int g = 1; g <= 2; ++g) {
            const double rate = g == 1 ? r.Blinkrate1 : r.Blinkrate2;
            // A rate of -1 means that none is set, and the LNCV keeps its value.
            if (!(r.Blinkfunktion & g) || rate == -1.0)
                continue;
            const int v = round_even(rate * 10);
            if (v >= 1 && v <= 255)
                l[generator_lncv(i, g)] = v;
        }
    }
}

// The kind on current_output decides whether anything is written at all. If its record is unset,
// nothing is encoded, not even for outputs marked in the mask.
void encode_signal_outputs(const OutputTable &t, int current_output, LncvTable &l, const OutputMask *only)
{
    if (!valid_output(current_output))
        return;
    const int d = t[static_cast<size_t>(current_output)].Definition;
    if (d >= 1 && d <= 7)
        encode_group_kind(t, current_output, l);
    if ((d >= 0 && d <= 7) || d == 21 || d == 22 || d == 25 || d == 29)
        encode_output_entries(t, current_output, l, only);
}

// Returns a text number, built from a base per kind plus the lamp's place: kind 2 with status 3
// gives 8190. 0 means no text. Only kind 0 supplies a second number.
int description_text(const OutputRecord &r, int n, const LncvTable &lncv, int *second)
{
    if (second)
        *second = 0;
    const int s = r.Status;
    const auto in = [s](int hi) { return s >= 0 && s <= hi; };
    switch (r.Definition) {
    case -1:
        return 8182;
    case 0:
        if (second && (r.Stat == 0 || r.Stat == 1))
            *second = r.Stat == 0 ? 8229 : 8230;
        return 8183;
    case 1:
        return in(2) ? 8184 + s : 0;
    case 2:
        return in(4) ? 8187 + s : 0;
    case 3:
        return in(3) ? 8192 + s : 0;
    case 4:
        return in(3) ? 8196 + s : 0;
    case 5:
        return in(2) ? 8200 + s : 0;
    case 6:
        return in(4) ? 8203 + s : 0;
    case 7:
        return in(3) ? 8208 + s : 0;
    case 21:
        return in(3) ? 8213 + s : 0;
    case 22:
        return in(3) ? 8217 + s : 0;
    case 29:
        return in(3) ? 8225 + s : 0;
    case 25: {
        // A turnout takes its text from the digit in the LNCV and not from the record, so the
        // LNCVs must be encoded first: 101 gives 8222.
        const int digit = valid_output(n) ? lncv[20 + n] % 10 : -1;
        return digit >= 0 && digit <= 3 ? 8221 + digit : 0;
    }
    default:
        return 0;
    }
}

// Gives outputs that work together the same mark, with 0 for none. c counts up over the outputs,
// so the marks depend on visiting them in ascending order.
std::array<int, 21> colour_marks(const OutputTable &t)
{
    std::array<int, 21> mark{};
    int c = 0;
    const auto colour = [](int x) { return std::clamp(x, 0, 20); };
    for (int n = 1; n <= kOutputs; ++n) {
        const OutputRecord &r = t[static_cast<size_t>(n)];
        const int d = r.Definition;
        if (d >= 1 && d <= 7) {
            if (n <= 16 && n % 4 == 1) {
                // A group start raises c twice, and the other lamps of the group use c - 1. With c
                // at 0, outputs 1 to 4 all get mark 1 while c moves on to 2.
                ++c;
                mark[static_cast<size_t>(n)] = colour(c);
                ++c;
            } else if (n <= 16) {
                mark[static_cast<size_t>(n)] = colour(c - 1);
            } else if ((d == 2 || d == 4 || d == 6) && r.Status == 4) {
                // A fifth lamp copies the mark of its group's second lamp: output 18 looks at
                // output 6.
                mark[static_cast<size_t>(n)] = mark[static_cast<size_t>(4 * (n - 17) + 2)];
            } else if (d == 2 || d == 3 || d == 4 || d == 6) {
                if (c == 0)
                    c = 1;
                mark[static_cast<size_t>(n)] = colour(c);
            } else {
                mark[static_cast<size_t>(n)] = colour(c);
            }
        } else if (d == 22) {
            if (r.Adresse_0 == r.Adresse)
                mark[static_cast<size_t>(n)] = colour(++c);
        } else if (d == 21 || d == 29) {
            if (r.Adresse_0 == 0)
                mark[static_cast<size_t>(n)] = colour(++c);
        } else if (d == 0 || d == 25) {
            // The search only looks forward, so the first output of a pair marks both. The second
            // keeps that mark unless a still later output shares the address.
            for (int k = n + 1; k <= kOutputs; ++k) {
                if (t[static_cast<size_t>(k)].Adresse == r.Adresse) {
                    ++c;
                    mark[static_cast<size_t>(n)] = mark[static_cast<size_t>(k)] = colour(c);
                    break;
                }
            }
        }
    }
    return mark;
}

// Lists the outputs that fade together with n, ending at the first entry that is no valid output;
// the rest stay 0. A turnout output stands alone even though its record names a partner.
std::array<int, 5> fade_companions(const OutputTable &t, int n)
{
    std::array<int, 5> out{};
    if (!valid_output(n))
        return out;
    const OutputRecord &r = t[static_cast<size_t>(n)];
    if (r.Definition == 25) {
        out[0] = n;
        return out;
    }
    for (size_t k = 0; k < 5; ++k) {
        if (!valid_output(r.Aus[k]))
            break;
        out[k] = r.Aus[k];
    }
    return out;
}

// The meaning of the text fields depends on the function. A turnout has address, time and partner;
// a switched output has address, two generator rates and time; a signal has addresses, or an
// address and a partner for option 0.
Verdict check_output_input(int function, int n, const OutputEntry &e)
{
    const auto &t = e.text;
    const auto address_ok = [](const QString &s) {
        const int a = round_even(number(s));
        return s != QLatin1String("-") && a >= 1 && a <= 2048;
    };
    const auto partner_ok = [n](const QString &s) {
        const int p = round_even(number(s));
        return p >= 1 && p <= kOutputs && p != n;
    };
    if (function == Signal) {
        if (e.option == 0) {
            if (!address_ok(t[0]) || !partner_ok(t[1]))
                return Verdict::Refuse;
        } else {
            // A hidden third field only has to hold a number other than zero; the address range is
            // not applied to it.
            const bool third_ok = e.hidden_third ? (t[2] != QLatin1String("-") && number(t[2]) != 0) : address_ok(t[2]);
            if (!address_ok(t[0]) || !address_ok(t[1]) || !third_ok)
                return Verdict::Refuse;
        }
    }
    if (function == Turnout) {
        const QString &time = t[1];
        // The upper limit of 12.75 s is 255 steps of 0.05 s.
        const double v = number(time);
        // Below one 0.05 s step a turnout would store no time and read back as a signal.
        if (v > 12.75 || v < 0.05 || time.startsWith(u'.') || time.startsWith(u',') || !filled(time))
            return Verdict::Refuse;
        if (!partner_ok(t[2]) || !address_ok(t[0]))
            return Verdict::Refuse;
    }
    if (function == Switched) {
        const auto field_ok = [](const QString &s) {
            if (!filled(s) || s == QLatin1String(".") || s == QLatin1String(","))
                return false;
            const double v = number(s);
            // The lower limit sits just under 0.1 and still rounds to one tenth; 25.5 is 255
            // tenths, the largest rate the encoder stores.
            return v >= 0.099 && v <= 25.5;
        };
        if (e.blink) {
            if (!e.gen[0] && !e.gen[1])
                return Verdict::Refuse;
            if ((e.gen[0] && !field_ok(t[1])) || (e.gen[1] && !field_ok(t[2])))
                return Verdict::Refuse;
        }
        if (e.timed && !field_ok(t[3]))
            return Verdict::Refuse;
        if (!address_ok(t[0]) || !e.option_chosen)
            return Verdict::Refuse;
    }
    // These kinds have three lamps, so the fourth output of a group cannot carry one. This comes
    // last, so faulty fields are refused first.
    if (function == Signal && (e.option == 1 || e.option == 5) && n % 4 == 0)
        return Verdict::RefuseMessage;
    return Verdict::Pass;
}

// Returns 22 for every switched output, timed or not, because the release only needs to know that
// one output is used. apply_switched_output picks the final kind.
int new_kind(int function, const OutputEntry &e)
{
    switch (function) {
    case Signal:
        return e.option;
    case Turnout:
        return 25;
    case Switched:
        return 22;
    default:
        return -1;
    }
}

// Makes room for a new function on n. fresh collects the outputs it will occupy, old those of the
// function being replaced; both sets are cleared, along with any function that overlaps fresh.
void release_output_assignment(OutputTable &t, LncvTable &l, int n, int kind, double partner)
{
    if (!valid_output(n))
        return;
    std::array<int, 5> fresh{};
    std::array<int, 5> old{-1, -1, -1, -1, -1};
    if (!t[static_cast<size_t>(n)].unset())
        for (size_t k = 0; k < 5; ++k)
            old[k] = t[static_cast<size_t>(n)].Aus[k];
    const int g = group_of(n), f = 4 * g - 3;
    switch (kind) {
    case 0:
    case 25: {
        const int p = round_even(partner);
        fresh = {n, p, 0, 0, 0};
        // The old outputs of n are released at once, because the array is needed next for the
        // outputs of the partner's former function.
        for (int &o : old) {
            if (o != 0)
                release(t, l, o);
            o = -1;
        }
        if (valid_output(p))
            for (size_t k = 0; k < 5; ++k)
                old[k] = t[static_cast<size_t>(p)].Aus[k];
        break;
    }
    case 22:
        fresh = {n, 0, 0, 0, 0};
        break;
    case 1:
    case 3:
    case 5:
        fresh = {f, f + 1, f + 2, f + 3, 0};
        for (int x = f; x <= f + 2; ++x)
            chain_release(t, l, x);
        break;
    case 4:
    case 7:
        fresh = {f, f + 1, f + 2, f + 3, 0};
        for (int x = f; x <= f + 3; ++x)
            chain_release(t, l, x);
        break;
    case 2:
    case 6:
        // Any lamp of a five-lamp signal leads to the same set: 6 and 18 both give 5, 6, 7, 8 and
        // 18.
        if (n <= 16)
            fresh = {f, f + 1, f + 2, f + 3, 16 + g};
        else
            fresh = {4 * (n - 17) + 1, 4 * (n - 17) + 2, 4 * (n - 17) + 3, 4 * (n - 17) + 4, n};
        break;
    default:
        break;
    }
    // Whatever function still holds an output the new one needs goes as a whole.
    for (int e : fresh)
        release_function(t, l, e);
    // release_function skips outputs whose record is unset, so this pass zeroes the LNCVs they may
    // still hold.
    for (int e : fresh)
        release(t, l, e);
    for (int o : old)
        release(t, l, o);
    // Drops the kind of a group whose first lamp no longer has a switch-on condition; otherwise
    // the group LNCV would name a signal that is gone. An unread group LNCV stays unread.
    for (int b = 1; b <= 5; ++b) {
        const int fb = 4 * b - 3;
        if ((l[20 + fb] == kNoValue || l[20 + fb] == 0) && l[10 + b] > 0 && l[10 + b] < kNoValue)
            l[10 + b] = 0;
    }
}

// Writes both halves of the pair. n takes the chosen state and the partner the opposite one, and
// if either number is invalid neither record changes.
void apply_turnout(OutputTable &t, int n, const OutputEntry &e)
{
    const int a = round_even(number(e.text[0]));
    const int m = round_even(number(e.text[2]));
    if (!valid_output(n) || !valid_output(m))
        return;
    const int s = e.option;
    const double time = number(e.text[1]);
    for (int p : {n, m}) {
        OutputRecord &r = t[static_cast<size_t>(p)];
        r.Definition = 25;
        r.Adresse = r.Adresse_0 = a;
        r.Adresse_n = {a, a, 0, 0, 0};
        r.Aus = {n, m, 0, 0, 0};
        r.Stat = static_cast<int16_t>(p == n ? s : (s == 0 ? 1 : 0));
        r.Status = p == n ? 0 : 1;
        r.Schaltzeit = time;
    }
}

void apply_switched_output(OutputTable &t, int n, const OutputEntry &e)
{
    if (!valid_output(n))
        return;
    OutputRecord &r = t[static_cast<size_t>(n)];
    const int a = round_even(number(e.text[0]));
    // A time without blinking is 21, a time with blinking 29, and everything without a time 22.
    const int d = e.timed && !e.blink ? 21 : e.timed && e.blink ? 29 : 22;
    r.Definition = static_cast<int16_t>(d);
    r.Adresse = a;
    r.Adresse_0 = 0;
    r.Stat = r.Status = static_cast<int16_t>(e.option);
    r.Adresse_n = {a, 0, 0, 0, 0};
    r.Aus = {n, 0, 0, 0, 0};
    if (d != 22)
        r.Schaltzeit = number(e.text[3]);
    if (d == 21)
        return;
    r.Blinkfunktion = e.gen[0] && e.gen[1] ? 3 : e.gen[0] ? 1 : e.gen[1] ? 2 : 0;
    if (r.Blinkfunktion == 0 || !e.blink)
        return;
    const QString &t1 = e.text[1], &t2 = e.text[2];
    const QString dash = QStringLiteral("-");
    // Both rates are kept even if one generator is not selected; the encoder writes only those
    // named in the blink function.
    if (filled(t1) && filled(t2)) {
        r.Blinkrate1 = number(t1);
        r.Blinkrate2 = number(t2);
    } else if ((t2 == dash && filled(t1)) || t2.isEmpty()) {
        r.Blinkrate1 = number(t1);
        r.Blinkrate2 = 0;
    } else if ((filled(t2) && t1.isEmpty()) || t1 == dash) {
        r.Blinkrate1 = 0;
        r.Blinkrate2 = number(t2);
    } else if (r.Blinkfunktion == 1) {
        // Reached when the first rate is empty and the second a dash: generator 1 has no rate to
        // run at, so blinking is dropped.
        r.Blinkfunktion = 0;
        r.Blinkrate1 = r.Blinkrate2 = 0;
    }
}

void set_signal_apply_branch(SignalApplyBranch branch)
{
    signal_branch() = std::move(branch);
}

// A request is used up by the first call, even if n is invalid. The entry is not checked here, so
// check_output_input has to pass beforehand.
void apply_output_settings(OutputTable &t, LncvTable &l, bool &pending, int function, int n, const OutputEntry &e)
{
    if (!pending)
        return;
    pending = false;
    if (!valid_output(n))
        return;
    release_output_assignment(t, l, n, new_kind(function, e), number(e.text[2]));
    switch (function) {
    case Turnout:
        apply_turnout(t, n, e);
        break;
    case Switched:
        apply_switched_output(t, n, e);
        break;
    case Signal:
        // With no branch set, a signal entry still releases the old outputs but writes no new
        // records.
        if (e.option >= 0 && e.option <= 7 && signal_branch())
            signal_branch()(t, e.option, n, e);
        break;
    default:
        break;
    }
}

// Both tables are copied first, since the apply changes records and LNCVs alike and the comparison
// needs the earlier state. If nothing is pending no output is touched, yet a signal of kind 1 to 7
// on n still has its group LNCV rewritten.
void apply_and_encode(OutputTable &t, LncvTable &l, bool &pending, int function, int n, const OutputEntry &e)
{
    const OutputTable table_before = t;
    const LncvTable lncv_before = l;
    apply_output_settings(t, l, pending, function, n, e);
    const OutputMask touched = touched_outputs(table_before, lncv_before, t, l);
    encode_signal_outputs(t, n, l, &touched);
}

void delete_output(OutputTable &t, LncvTable &l, int n, int function)
{
    if (!valid_output(n) || t[static_cast<size_t>(n)].unset())
        return;
    // The release below wipes the record, but its kind and first lamp are needed at the end.
    const OutputRecord before = t[static_cast<size_t>(n)];
    OutputEntry placeholders;
    placeholders.text = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // For a signal, 14 matches no case in the release, so no outputs are claimed and only the old
    // ones are freed.
    placeholders.option = 14; // no function, no kind
    release_output_assignment(t, l, n, new_kind(function, placeholders), 0);
    if (function == Switched) {
        // A generator goes only when no output left in the bank blinks with it.
        for (int g = 1; g <= 2; ++g) {
            bool used = false;
            for (int i = 1; i <= kOutputs; ++i) {
                const OutputRecord &r = t[static_cast<size_t>(i)];
                // Two outputs share a generator exactly when they give the same LNCV number. n has
                // been released by now and does not count as a user.
                if (generator_lncv(i, g) == generator_lncv(n, g) && (r.Definition == 22 || r.Definition == 29) &&
                    r.Blinkfunktion >= 1 && r.Blinkfunktion <= 3 && (r.Blinkfunktion & g))
                    used = true;
            }
            if (!used)
                l[generator_lncv(n, g)] = 0;
        }
    }
    clear_output_record(t, l, n);
    // For a fifth lamp such as 18 this is group 5, while its signal starts in group 2, so the kind
    // of group 5 survives. The release has already cleared that of group 2.
    const int g = group_of(n);
    // Only a lamp of the group's own signal takes the group's kind with it.
    if (before.Definition >= 1 && before.Definition <= 7 && group_of(before.Aus[0]) == g && l[10 + g] != 0)
        l[10 + g] = 0;
}

} // namespace ls
