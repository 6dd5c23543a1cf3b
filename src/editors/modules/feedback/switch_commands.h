#pragma once
// Switch commands of the 8- and 16-input feedback modules: four per track input,
// address x 10 + 0 (red) or + 1 (green). Shared by the pages and the printed report.
#include <QString>
#include <QStringList>
#include <vector>

struct LncvTable;

// The command LNCVs of a module in ascending order (empty for other article codes).
std::vector<int> switch_command_lncvs(int article_code);
// Tracks of the page (8 or 16), 0 for other codes.
int switch_command_tracks(int article_code);
// LNCV of column c (1..4) of track k.
inline int switch_command_lncv(int column, int track)
{
    return 60 + 16 * (column - 1) + track;
}

struct SwitchCommand {
    enum Kind { None, Red, Green, Invalid } kind = None;
    QString address; // the box text for Red and Green
};
// 66666, 0 and less hold no command.
SwitchCommand decode_switch_command(int value);
// What the address box of a command shows for its value: the address of a red or
// green command, else "-".
QString switch_command_text(int value);

// The report lines of invalid commands in LNCV order, each ending in CR LF.
QStringList switch_command_report(int article_code, const LncvTable &values);

// The most an LNCV holds: a command's address goes up to 6553.
inline constexpr int kLargestLncvValue = 65535;

// The value of a command from its box text and the chosen colour (-1 none, 0 red, 1 green):
// no colour gives 66666; text cut to 4 characters is returned through cut_text.
int encode_switch_command(const QString &box_text, int colour, QString *cut_text = nullptr);
// Whether no further digit makes the box text an address a command can hold:
// the four characters a colour keeps hold more than 6553, or a minus.
bool switch_address_out_of_reach(const QString &box_text);
