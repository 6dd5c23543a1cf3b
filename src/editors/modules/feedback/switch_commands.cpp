/*
 * Converts switch commands between the stored LNCV number and the address text and colour a page
 * shows. The last decimal digit of a value is its state and the digits in front are the address;
 * decoding splits the two and encoding joins them. The article code fixes the tracks, and the
 * tracks fix which LNCVs the report walks in search of state digits above 1.
 */
#include "editors/modules/feedback/switch_commands.h"

#include "editors/framework/field_binding.h"
#include "services/working_state.h"
#include "texts/texts.h"

int switch_command_tracks(int article_code)
{
    if (article_code == 7322)
        return 8;
    if (article_code == 7323)
        return 16;
    return 0;
}

std::vector<int> switch_command_lncvs(int article_code)
{
    std::vector<int> out;
    const int tracks = switch_command_tracks(article_code);
    // Columns lie 16 apart whatever the track count, so 7322 gets 61 to 68, 77 to 84, 93 to 100
    // and 109 to 116. For other codes the tracks test ends the loop at once.
    for (int column = 1; column <= 4 && tracks; ++column)
        for (int k = 1; k <= tracks; ++k)
            out.push_back(switch_command_lncv(column, k));
    return out;
}

SwitchCommand decode_switch_command(int value)
{
    SwitchCommand c;
    if (value == kNoValue || value <= 0)
        return c;
    const int digit = value % 10;
    if (digit > 1) {
        c.kind = SwitchCommand::Invalid;
        return c;
    }
    c.kind = digit == 1 ? SwitchCommand::Green : SwitchCommand::Red;
    // 1231 reads as green for address 123, while 1 is green with an empty address text.
    if (value >= 10)
        c.address = QString::number(value / 10);
    return c;
}

QString switch_command_text(int value)
{
    const SwitchCommand c = decode_switch_command(value);
    return c.kind == SwitchCommand::Red || c.kind == SwitchCommand::Green ? c.address : QStringLiteral("-");
}

QStringList switch_command_report(int article_code, const LncvTable &values)
{
    QStringList lines;
    const int first = article_code == 7323 ? 8097 : 8099;
    for (int n : switch_command_lncvs(article_code)) {
        const int v = values[n];
        if (decode_switch_command(v).kind != SwitchCommand::Invalid)
            continue;
        lines << get_text(first) + QString::number(v) + get_text(first + 1) + QString::number(n) +
                     QStringLiteral(".\r\n");
    }
    return lines;
}

int encode_switch_command(const QString &box_text, int colour, QString *cut_text)
{
    if (colour < 0)
        return kNoValue;
    QString text = box_text;
    // The cut comes before the minus test, so a minus from the fifth character on does not count.
    if (text.size() > 4) {
        text = text.left(4);
        if (cut_text)
            *cut_text = text;
    }
    // A box without an address ("-", a minus anywhere, pasted text that begins with no
    // digit) holds no command, whatever colour; an empty box is address 0.
    if (text.contains(u'-') || (!text.isEmpty() && !text[0].isDigit()))
        return 0;
    // Pasted characters behind the address must not become the state digit.
    return fb::leading_number(text) * 10 + colour;
}

bool switch_address_out_of_reach(const QString &box_text)
{
    // 65535 / 10 is 6553 in whole numbers, so 6553 is still within reach and 6554 is not.
    return box_text.contains(u'-') || fb::leading_number(box_text.left(4)) > kLargestLncvValue / 10;
}
