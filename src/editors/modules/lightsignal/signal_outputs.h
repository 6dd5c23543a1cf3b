#pragma once
// The output table of the light and signal decoder (article 74310): one record per
// output, decoded from and encoded into LNCV 2..15 and 21..80. Widget-free: the
// editor windows, the report and the developer dump all read it.
//
// LNCV layout: 1 batch command; 2..4 / 5..7 blink generators 1 / 2 of outputs 1-8,
// 9-16, 17-20 (rate x 10, 1..255); 8, 9 soft-fade bits of outputs 1-16, 17-20;
// 10 fade time; 10 + g kind of the light signal in group g (10 x address + kind);
// 20 + n / 40 + n switch-on / switch-off condition of output n (10 x address +
// state digit); 60 + n time (10 x 0.05 s steps) and blink choice of output n.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct LncvTable;

struct OutputRecord {
    int16_t Definition = -1; // -1 none, 0..7 light-signal kind, 21, 22, 25, 29
    int32_t Adresse = 66666;
    int32_t Adresse_0 = 66666;
    std::array<int32_t, 5> Adresse_n{66666, 66666, 66666, 66666, 66666}; // Adresse_1..Adresse_5
    std::array<int32_t, 5> Aus{66666, 66666, 66666, 66666, 66666};       // Aus_1..Aus_5
    int16_t Status = -1;
    int16_t Stat = -1;
    double Schaltzeit = 0.0;
    int16_t Blinkfunktion = -1;
    double Blinkrate1 = -1.0;
    double Blinkrate2 = -1.0;
    QString Beschreibung = QStringLiteral("-");

    bool unset() const { return Definition == -1; }
    bool operator==(const OutputRecord &) const = default;
};

// Element n is output n (1..20); element 0 is never used.
using OutputTable = std::array<OutputRecord, 21>;
extern OutputTable output_table;

namespace ls
{

inline constexpr int kOutputs = 20;

inline int group_of(int n)
{
    return (n - 1) / 4 + 1;
}
inline bool valid_output(int n)
{
    return n >= 1 && n <= kOutputs;
}
// Generator LNCVs of output n's bank: first generator 1, second generator 2.
int generator_lncv(int n, int generator);

// Number helpers shared by the windows: number(text) with "." as the point, the
// half-to-even rounding, and the decimal text ("." point, at most 15 significant
// digits, so 7 x 0.05 shows "0.35").
double number(const QString &text);
int round_even(double x);
QString decimal_text(double x);
QString comma_text(double x);
// LNCV 60 + n of a time: 10 x the number of whole 0.05 s steps, so the last digit
// stays 0 for every time (0.37 s gives 70, 12.75 s gives 2550).
int time_value(double seconds);

void reset_output_table(OutputTable &table);
// Output n back to no value and its three LNCVs to 0; other n do nothing.
void clear_output_record(OutputTable &table, LncvTable &lncv, int n);

// Fills the unset records from the LNCVs (the table is not reset first).
void decode_signal_outputs(const LncvTable &lncv, OutputTable &table);

// The LNCVs output n stands for: its switch-on and switch-off conditions, its
// time, its bank's blink generators and the kind of the signal it may be a lamp of.
std::vector<int> output_lncvs(int n);
// Whether output n stays as it was from before to now: its own LNCVs and what
// they decode to with the other outputs (a pair's partner, a signal's lamps).
bool output_unchanged(const LncvTable &before, const LncvTable &now, int n);

// Element n says something of output n (1..20).
using OutputMask = std::array<bool, 21>;
// The outputs an apply step changed: a record other than before, or LNCVs it set free.
OutputMask touched_outputs(const OutputTable &table_before, const LncvTable &lncv_before, const OutputTable &table,
                           const LncvTable &lncv);

// Writes the group kind (for a light-signal lamp) and the per-output LNCVs (of the
// outputs in only, where given); the generator LNCVs only from current_output's
// own record.
void encode_signal_outputs(const OutputTable &table, int current_output, LncvTable &lncv,
                           const OutputMask *only = nullptr);
void encode_group_kind(const OutputTable &table, int n, LncvTable &lncv);
void encode_output_entries(const OutputTable &table, int current_output, LncvTable &lncv,
                           const OutputMask *only = nullptr);

// The overview's function text of output n (text numbers 8182..8230); empty keeps
// the record's text.
int description_text(const OutputRecord &r, int n, const LncvTable &lncv, int *second = nullptr);
// The colour-table index of every overview row (index 1..20).
std::array<int, 21> colour_marks(const OutputTable &table);
// The outputs whose soft-fade box follows a change of output n's box.
std::array<int, 5> fade_companions(const OutputTable &table, int n);

// --- Output editor ----------------------------------------------------------------
enum Function { NoFunction = 0, Turnout = 1, Switched = 2, Signal = 3 };

// What the entry fields of the chosen function hold when the check or the apply
// step reads them.
struct OutputEntry {
    std::array<QString, 4> text; // controls 0..3
    int option = -1;             // control 4: state index (turnout, switched) or kind
    bool option_chosen = false;  // control 4 is a chosen option button
    int option5 = -1;            // control 5: kind 0's red/green choice
    bool timed = false;          // chkSchaltzeit
    bool blink = false;          // chkSchaltBlink
    std::array<bool, 2> gen{};   // chkSchaltBlinkgen(0), (1)
    bool hidden_third = false;   // control 2 is kind 6's hidden field
};

enum class Verdict { Pass, Refuse, RefuseMessage };
// The input check: whether the entries form a complete, valid setting.
Verdict check_output_input(int function, int n, const OutputEntry &e);

// Frees the outputs of n's previous function and of the new one (kind: 25 turnout,
// 22 switched, 0..7 light signal, -1 none); partner: control 2's number.
void release_output_assignment(OutputTable &table, LncvTable &lncv, int n, int kind, double partner);
// The new kind the release and the apply step read from the function and entry.
int new_kind(int function, const OutputEntry &e);

void apply_turnout(OutputTable &table, int n, const OutputEntry &e);
void apply_switched_output(OutputTable &table, int n, const OutputEntry &e);
// The light-signal kinds: k is the kind (0..7), n the edited output. Installed by
// the light-signal fields; without it a signal writes nothing.
using SignalApplyBranch = std::function<void(OutputTable &table, int k, int n, const OutputEntry &e)>;
void set_signal_apply_branch(SignalApplyBranch branch);

// Release, then the branch of the function. Does nothing unless pending.
void apply_output_settings(OutputTable &table, LncvTable &lncv, bool &pending, int function, int n,
                           const OutputEntry &e);

// The whole apply command after its question: the above, then the LNCVs of the
// outputs it touched; every other output keeps its LNCVs.
void apply_and_encode(OutputTable &table, LncvTable &lncv, bool &pending, int function, int n, const OutputEntry &e);

// The delete command after its question: frees the whole assignment of output n
// and the LNCVs only it used.
void delete_output(OutputTable &table, LncvTable &lncv, int n, int function);

} // namespace ls
