/*
 * Picks the report layout for an article and prints the current LNCVs in it, or as a plain table
 * when the article has no layout of its own. Each section reads the working state, turns values
 * into numbered texts and passes them line by line to the ReportRun, which handles pages and
 * wrapping. Most text numbers are computed from a value or bit, so the texts of a group must stay
 * consecutive and in order. A section ends with close, directly or through the shared feedback
 * routine.
 */
#include "report/report_sections.h"

#include "editors/modules/lightsignal/signal_outputs.h"
#include "report/report_engine.h"
#include "report/report_texts.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace
{

// LNCV 0..last with "no value" read as 0.
std::vector<int64_t> values_without_no_value(int last)
{
    // Clamping keeps the reads inside the LNCV table and leaves at least element 0 for a negative
    // last.
    last = std::clamp(last, 0, kLncvMaxIndex);
    std::vector<int64_t> v(static_cast<size_t>(last) + 1);
    for (int i = 0; i <= last; ++i)
        v[static_cast<size_t>(i)] = lncv_values[i] == kNoValue ? 0 : lncv_values[i];
    return v;
}

// 77 characters stay below the 80 of a line, so the rule is never wrapped.
const QString kDashLine(77, QLatin1Char('-'));

} // namespace

// Compares the whole text, so "8372" finds the automation section but "8372 " with a blank gets
// the plain table.
ReportSection report_section_for(const QString &article)
{
    struct Entry {
        const char *articles[6];
        ReportSection section;
    };
    // Rows with fewer than six articles are filled up with null pointers, which the search has to
    // skip.
    static const Entry table[] = {
        {{"72110", "72120", "72130", "72140", "72170", "72180"}, print_booster_section},
        {{"73240", "73220"}, print_feedback8_section},
        {{"73250", "73230"}, print_feedback16_section},
        {{"81500", "81510", "8372"}, print_automation_section},
        {{"74300"}, print_switch_panel_section},
        {{"74310"}, print_signal_decoder_section},
        {{"74340"}, print_display74340_section},
        {{"74350"}, print_display74350_section},
        {{"76710"}, print_loco_accessory_section},
    };
    for (const Entry &e : table)
        for (const char *a : e.articles)
            if (a && article == QLatin1String(a))
                return e.section;
    return print_lncv_table_section;
}

// --- booster -------------------------------------------------------------------

void print_booster_section(ReportRun &run)
{
    // Negative values and anything from kNoValue upwards count as 0.
    const auto w = [](int n) -> int64_t {
        const int64_t v = lncv_values[n];
        return v >= 0 && v < kNoValue ? v : 0;
    };
    const auto value_line = [&](int text, int n) {
        run.print_line(get_text(text) + joined_value(static_cast<double>(w(n))) + QLatin1Char(')'));
    };
    run.print_line(kDashLine);
    value_line(8629, 1);
    run.print_line(kDashLine);
    value_line(8630, 3);
    // Bits by descending subtraction: a value above 127 sets bit 6 and the rest below.
    bool bit[7] = {};
    // This differs from masking bits once the value passes 127: 200 leaves 136 after bit 6, then
    // 104, 88, 80, 76 and 74, so all seven bits are set, where a mask would give only bits 6 and
    // 3.
    int64_t rest = w(3);
    for (int k = 6; k >= 0; --k) {
        if ((int64_t{1} << k) <= rest) {
            bit[k] = true;
            rest -= int64_t{1} << k;
        }
    }
    // Each bit has a pair of texts, clear then set: 8608 and 8609 for bit 0, up to 8620 and 8621
    // for bit 6.
    for (int k = 0; k <= 6; ++k)
        run.print_line(get_text(8608 + 2 * k + (bit[k] ? 1 : 0)));
    run.print_line(kDashLine);
    value_line(8631, 4);
    run.print_line(kDashLine);
    value_line(8632, 5);
    const int64_t m = w(5);
    // The low two bits choose one of three texts, so values where both are set are left out, as is
    // everything above 14. The value 6 prints 8624, 8626 and 8627.
    if (m <= 14 && (m & 3) != 3) {
        run.print_line(get_text(static_cast<int>(8622 + (m & 3))));
        run.print_line(get_text((m & 4) ? 8626 : 8625));
        run.print_line(get_text((m & 8) ? 8628 : 8627));
    }
    run.print_line(kDashLine);
    for (int n = 6; n <= 11; ++n) {
        value_line(8633 + n - 6, n);
        run.print_line(kDashLine);
    }
    run.close();
}

// --- feedback --------------------------------------------------------------------

namespace
{
// The texts of the 8-input module start at 8375, those of the 16-input one at 8388.
void print_feedback_section(ReportRun &run, int inputs, int t)
{
    const auto v = [](int n) { return int64_t{lncv_values[n]}; };
    const int delay_texts[2][2] = {{t + 1, t + 2}, {t + 3, t + 4}};
    const int address_text = t;
    const int heading = t + 5;
    const int options = t + 6;
    const int report = t + 12;
    const bool sixteen = inputs == 16;
    for (int i = 1; i <= inputs; ++i)
        run.print_line(get_text(address_text) + signed_text(int64_t{i}) + QStringLiteral(" : ") + signed_text(v(i)));
    for (int k = 0; k < 2; ++k) {
        run.print_line(QString());
        const int base = k == 0 ? 20 : 40;
        // Delays start one above the base, at LNCV 21 and 41, because LNCV 20 holds the option
        // bits read further down. They are printed times ten, so a stored 5 shows as 50.
        for (int i = 1; i <= inputs; ++i)
            run.print_line(get_text(delay_texts[k][0]) + signed_text(int64_t{i}) + QStringLiteral(" : ") +
                           signed_text(10 * v(base + i)) + get_text(delay_texts[k][1]));
    }
    run.print_line(QString());
    run.print_line(get_text(heading));
    if (sixteen)
        run.next_line();
    // Bits 0 to 2 each select the clear or the set text of their pair; higher bits are ignored.
    const int64_t config = v(20);
    for (int b = 0; b < 3; ++b)
        run.print_line(QStringLiteral("   ") + get_text(options + 2 * b + ((config >> b) & 1 ? 1 : 0)));
    run.print_line(get_text(report) + signed_text(v(17)));
    run.close();
}
} // namespace

void print_feedback8_section(ReportRun &run)
{
    print_feedback_section(run, 8, 8375);
}

void print_feedback16_section(ReportRun &run)
{
    print_feedback_section(run, 16, 8388);
}

void print_loco_accessory_section(ReportRun &run)
{
    const auto v = values_without_no_value(85);
    run.print_line(get_text(8563));
    // Only LNCVs 1 to 80 are listed, and those at zero are skipped.
    for (int i = 1; i <= 80; ++i)
        if (v[static_cast<size_t>(i)] != 0)
            run.print_line(get_text(8564) + plain_text(i) + get_text(8565) + plain_text(v[static_cast<size_t>(i)]));
    run.close();
}

// --- switch panel, displays, signal decoder, table ----------------------------------

void print_switch_panel_section(ReportRun &run)
{
    const auto v = values_without_no_value(200);
    const auto at = [&](int n) { return v[static_cast<size_t>(n)]; };
    run.trigger_text_context = 1;
    // Each row holds a heading, two texts for the line and the LNCV base of its group.
    const int groups[2][4] = {{8513, 8514, 8515, 10}, {8516, 8517, 8518, 20}};
    for (int g = 0; g < 2; ++g) {
        if (g == 1)
            run.print_line(QString());
        run.print_line(get_text(groups[g][0]));
        for (int i = 1; i <= 10; ++i) {
            // Number 10 is stored at the base itself and 1 to 9 follow it, so the first group
            // reads 11 to 19 and then 10.
            const int n = groups[g][3] + i % 10;
            if (at(n) > 0)
                run.print_line(get_text(groups[g][1]) + signed_text(int64_t{i}) + get_text(groups[g][2]) +
                               format_trigger_source(at(n), run.trigger_text_context));
        }
    }
    run.print_line(QString());
    run.print_line(get_text(8519));
    // The context changes before the pairs are formatted, since format_trigger_source receives it
    // with every value.
    run.trigger_text_context = 2;
    for (int a = 1; a <= 10; ++a) {
        for (int b = 1; b <= 10; ++b) {
            // The tens digit comes from a and the units digit from b, with 10 stored as 0. The
            // pair 2 and 10 is LNCV 120, and 10 with 10 is LNCV 100. Both orders of a pair have
            // their own entry, and equal numbers use the text for a single one.
            const int64_t value = at(100 + 10 * (a % 10) + b % 10);
            if (value == 0)
                continue;
            const QString entry = format_trigger_source(value, run.trigger_text_context);
            if (a == b)
                run.print_line(get_text(8520) + signed_text(int64_t{a}) + QStringLiteral(": ") + entry);
            else
                run.print_line(get_text(8521) + signed_text(int64_t{a}) + get_text(8522) + signed_text(int64_t{b}) +
                               QStringLiteral(": ") + entry);
        }
    }
    run.close();
}

// Joins two sources for each output: the address from LNCV 21 to 40 and the remaining settings
// from output_table, whose entries are used from index 1. An address that is unset or not positive
// is replaced by text 8602.
void print_signal_decoder_section(ReportRun &run)
{
    // Zero and negative values are both shown as 0.
    const auto positive = [](double x) { return x > 0 ? joined_value(x) : QStringLiteral("0"); };
    for (int i = 1; i <= 20; ++i) {
        const OutputRecord &r = output_table[static_cast<size_t>(i)];
        const int64_t address = lncv_values[20 + i];
        run.print_line(
            get_text(8600) + plain_text(i) + get_text(8601) +
            (address > 0 && address < kNoValue ? joined_value(static_cast<double>(address)) : get_text(8602)));
        run.print_line(QStringLiteral("  ") + r.Beschreibung);
        run.print_line(get_text(8603));
        QStringList partners;
        // Entries out of range are written as 0, not dropped, so every entry keeps its place in
        // the list.
        for (int32_t a : r.Aus)
            partners << (a >= 1 && a <= 66665 ? joined_value(a) : QStringLiteral("0"));
        run.print_line(QStringLiteral("  ") + partners.join(QStringLiteral(", ")));
        run.print_line(get_text(8604) + positive(r.Schaltzeit));
        run.print_line(get_text(8605) + positive(r.Blinkfunktion));
        run.print_line(get_text(8606) + positive(r.Blinkrate1));
        run.print_line(get_text(8607) + positive(r.Blinkrate2));
        run.print_line(QString());
    }
    run.close();
}

void print_display74340_section(ReportRun &run)
{
    const auto v = values_without_no_value(21);
    const auto at = [&](int n) { return v[static_cast<size_t>(n)]; };
    run.print_line(get_text(8523));
    for (int i = 1; i <= 16; ++i) {
        if (at(i) != 0)
            run.print_line(get_text(8524) + signed_text(int64_t{i}) + get_text(8525) + signed_text(at(i)));
        else
            run.print_line(get_text(8526) + signed_text(int64_t{i}) + get_text(8527));
    }
    run.print_line(QString());
    run.print_line(get_text(8528) + signed_text(at(17)));
    run.print_line(QString());
    run.print_line(get_text(8529));
    // Values 0 to 3 select 8530 to 8533. Others print no line, because 8534 is already the caption
    // of the next setting.
    if (at(18) >= 0 && at(18) <= 3)
        run.print_line(get_text(static_cast<int>(8530 + at(18))));
    run.print_line(get_text(8534) + signed_text(at(19)));
    run.print_line(QString());
    run.print_line(get_text(8535) + signed_text(at(21)));
    run.close();
}

void print_display74350_section(ReportRun &run)
{
    const auto v = values_without_no_value(45);
    const auto at = [&](int n) { return v[static_cast<size_t>(n)]; };
    // The indent is set for one line and taken back at once, so the headings between stay at the
    // margin. print_line reads it while printing, which also narrows the wrap width to 78.
    const auto indented = [&](const QString &text) {
        run.report_indent = 2;
        run.print_line(text);
        run.report_indent = 0;
    };
    run.report_indent = 0;
    run.print_line(get_text(8536));
    // Each display entry uses two neighbouring LNCVs: entry 1 has 1 and 2, entry 16 has 31 and 32.
    for (int k = 1; k <= 16; ++k)
        indented(plain_text(k) + QStringLiteral(": ") + format_display_content(at(2 * k - 1), at(2 * k)));
    run.print_line(QString());
    run.print_line(get_text(8537) + signed_text(at(33)));
    run.print_line(QString());
    run.print_line(get_text(8538) + signed_text(at(41)));
    run.print_line(QString());
    run.print_line(get_text(8546));
    const int64_t day = at(37);
    // Days 1 to 7 map to texts 8539 to 8545; with any other value the caption stands alone.
    indented(get_text(8547) + (day >= 1 && day <= 7 ? get_text(static_cast<int>(8538 + day)) : QString()));
    indented(get_text(8548) + signed_text(at(38)));
    indented(get_text(8549) + signed_text(at(39)));
    indented(get_text(8550) + signed_text(at(36)));
    indented(get_text(at(40) == 1 ? 8551 : 8552));
    run.print_line(QString());
    run.print_line(get_text(8553));
    // LNCV 35 is printed only for cases 1 and 4. An unknown value leaves just the heading above.
    switch (at(34)) {
    case 0:
        indented(get_text(8554));
        break;
    case 1:
        indented(get_text(8555));
        indented(get_text(8556) + signed_text(at(35)) + get_text(8557));
        break;
    case 2:
        indented(get_text(8558));
        break;
    case 3:
        indented(get_text(8559));
        break;
    case 4:
        indented(get_text(8560));
        indented(get_text(8561) + signed_text(at(35)) + get_text(8562));
        break;
    default:
        break;
    }
    run.report_indent = 0;
    run.close();
}

void print_lncv_table_section(ReportRun &run)
{
    const auto v = values_without_no_value(lncv_count);
    run.print_line(get_text(8566));
    // Starts at 1 because LNCV 0 is already in the page header as the module address. The bound is
    // the size of the copy, which may have been clamped below lncv_count.
    for (int i = 1; i < static_cast<int>(v.size()); ++i)
        if (v[static_cast<size_t>(i)] != 0)
            run.print_line(get_text(8567) + plain_text(i) + get_text(8568) + plain_text(v[static_cast<size_t>(i)]));
    run.close();
}
