// The automation modules' section: operating mode, settings, then the action
// memories or the station tracks.
#include "editors/automation/core/field_encodings.h"
#include "report/report_engine.h"
#include "report/report_sections.h"
#include "report/report_texts.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <algorithm>
#include <array>

namespace
{

using Values = std::array<int64_t, 128>;

// The distance text of LNCV 14, in the gauge the settings file names.
QString speed_distance_text(int64_t lncv14)
{
    // The gauge is set first because the division below reads KonstanteA, which has to match the
    // settings file by then.
    use_ini_gauge();
    return signed_text(static_cast<double>(lncv14) / KonstanteA);
}

// Works through three kinds of memory; memory i of a kind sits at base + offset + i. With offset 5
// and count 5, the first kind's filters come from LNCV 25 to 29. The largest index reached is 100
// + 9 = 109, inside the 128 values. The prefix goes only before a block's heading, so two calls
// can tell their halves apart.
void print_action_memories(ReportRun &run, const Values &v, int offset, const QString &prefix, int count)
{
    const int64_t mode = v[2];
    struct Kind {
        int filter, value, options, heading, memory, loco;
        int direction_double, direction, action;
    };
    // In each row the first three numbers are LNCV bases and the other six are text numbers. The
    // row's position matters too: the branches on k below decide from it how value and options are
    // read, so rows can't be reordered on their own.
    static const Kind kinds[] = {
        {20, 30, 40, 8570, 8571, 8572, 8578, 8579, 8580},
        {50, 60, 70, 8581, 8582, 8583, 8586, 8587, 8588},
        {80, 90, 100, 8589, 8590, 8591, 8594, 8595, 8596},
    };
    for (size_t k = 0; k < 3; ++k) {
        const Kind &kind = kinds[k];
        const auto lncv = [&](int base, int i) { return v[static_cast<size_t>(base + offset + i)]; };
        // A zero filter marks an unused memory. A kind whose memories are all unused is left out
        // with its blank line and heading, and unused ones within a printed block are skipped
        // without renumbering the rest.
        bool used = false;
        for (int i = 0; i < count; ++i)
            used = used || lncv(kind.filter, i) != 0;
        if (!used)
            continue;
        run.print_line(QString());
        run.print_line(prefix + get_text(kind.heading));
        for (int i = 0; i < count; ++i) {
            if (lncv(kind.filter, i) == 0)
                continue;
            run.print_line(get_text(kind.memory) + signed_text(int64_t{i + 1}) + QLatin1Char(':'));
            run.print_line(get_text(kind.loco) + format_loco_selector(lncv(kind.filter, i)));
            const int64_t value = lncv(kind.value, i);
            const int64_t options = lncv(kind.options, i);
            // Only the first kind has function options. The other two share the speed format,
            // though the second alone prints its unit label, in front of the value.
            const MemoryOptions o = k == 0 ? format_function_options(options) : format_speed_options(options);
            if (k == 0) {
                run.print_line(get_text(8573) + format_function_list(value));
                run.print_line(get_text(8574) + o.switching);
                run.print_line(get_text(8575) + o.timing);
            } else if (k == 1) {
                run.print_line(o.unit_label + signed_text(value));
            } else {
                run.print_line(QStringLiteral("   ") + format_trigger_source(value, run.trigger_text_context));
            }
            // Modes 0 and 2 get one direction line, modes above 3 a direction and an action line.
            // Modes 1 and 3 get neither.
            if (mode == 0 || mode == 2) {
                run.print_line(get_text(kind.direction_double) + o.direction);
            } else if (mode > 3) {
                run.print_line(get_text(kind.direction) + o.direction);
                run.print_line(get_text(kind.action) + o.action_time);
            }
        }
    }
}

// Each of the ten tables takes ten LNCVs from b = 10 + 10 * t, so table 1 has 20 to 29 and table
// 10 has 110 to 119. A zero at b marks the table as unused; b + 1 holds the trigger source and b +
// 2 to b + 9 up to eight loco selectors.
void print_group_table_section(ReportRun &run, const Values &v)
{
    const int64_t mode = v[2];
    const QString caption = get_text(mode == 8 || mode == 24 ? 8369 : 8370);
    bool used = false;
    for (int t = 1; t <= 10; ++t)
        used = used || v[static_cast<size_t>(10 + 10 * t)] != 0;
    if (!used)
        return;
    run.print_line(QString());
    run.print_line(get_text(8371));
    for (int t = 1; t <= 10; ++t) {
        const size_t b = static_cast<size_t>(10 + 10 * t);
        if (v[b] == 0)
            continue;
        run.print_line(get_text(8372) + signed_text(int64_t{t}) + QStringLiteral(": "));
        run.print_line(get_text(8373) + signed_text(v[b]));
        run.print_line(caption);
        run.print_line(QString(10, QLatin1Char(' ')) + format_trigger_source(v[b + 1], run.trigger_text_context));
        run.print_line(get_text(8374));
        QString buffer;
        // Selectors are gathered into one line. The length test comes after the separator is added
        // and before the next selector, so a line that is broken off ends in a comma and a
        // selector is never cut here.
        for (size_t s = b + 2; s <= b + 9; ++s) {
            if (v[s] == 0)
                continue;
            if (!buffer.isEmpty())
                buffer += QStringLiteral(", ");
            if (buffer.size() >= 60) {
                run.print_line(QStringLiteral("    ") + buffer);
                buffer.clear();
            }
            buffer += format_loco_selector(v[s]);
        }
        // Prints what the loop still holds; a table without selectors prints nothing under its
        // caption.
        if (!buffer.isEmpty())
            run.print_line(QStringLiteral("    ") + buffer);
    }
}

bool is_one_of(int64_t x, std::initializer_list<int64_t> list)
{
    return std::find(list.begin(), list.end(), x) != list.end();
}

// The block-point modes name an accessory below 2001 as a signal address.
void print_switch_output(ReportRun &run, const Values &v, int n, int signal_text, int entry_text)
{
    // The last digit is split from the address. In mode 7 the value 1231 gives address 123 and
    // digit 1, so the signal text with 123 is printed. 20010 gives address 2001, which is past the
    // limit, and goes to the trigger source format, as does a last digit of 2 or more.
    const int64_t value = v[static_cast<size_t>(n)];
    const int64_t digit = value % 10;
    if (is_one_of(v[2], {7, 23}) && (digit == 0 || digit == 1) && value / 10 < 2001) {
        run.print_line(get_text(signal_text) + signed_text(value / 10));
        return;
    }
    run.print_line(get_text(entry_text));
    run.print_line(QStringLiteral("   ") + format_trigger_source(value, run.trigger_text_context));
}

} // namespace

// Works on a copy of the first 128 LNCVs in which "no value" has become 0, so the tests for zero
// below also cover unset entries. The mode in LNCV 2 decides which settings are printed and which
// list follows them.
void print_automation_section(ReportRun &run)
{
    Values v{};
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = lncv_values[static_cast<int>(i)] == kNoValue ? 0 : lncv_values[static_cast<int>(i)];
    run.trigger_text_context = 0;
    const int64_t mode = v[2];
    run.print_line(get_text(8401) + format_operating_mode(mode));
    // A mode above 26 gets its mode line alone. The run still has to be closed, since that stores
    // the page count and ends a printed document.
    if (mode > 26) {
        run.close();
        return;
    }
    // Modes 1 and 3 print LNCV 0 and 1 here in place of the distance in LNCV 14.
    const bool single_sensors = mode == 1 || mode == 3;
    if (single_sensors) {
        run.print_line(get_text(8402) + signed_text(v[0]));
        run.print_line(get_text(8403) + signed_text(v[1]));
        run.print_line(get_text(8407));
    } else if (v[14] == 0) {
        run.print_line(get_text(8404));
    } else {
        run.print_line(get_text(8405) + speed_distance_text(v[14]) + get_text(8406));
    }
    run.print_line(get_text(8408));
    // LNCV 15 is read as bits: the two lowest together, then 8, then 4. The value 12 gives texts
    // 8409, 8412 and 8413.
    run.print_line(get_text((v[15] & 3) == 0 ? 8409 : 8410));
    run.print_line(get_text((v[15] & 8) == 0 ? 8411 : 8412));
    if ((v[15] & 4) == 4)
        run.print_line(get_text(8413));
    if (mode > 3) {
        run.print_line(get_text(8414));
        // The range check keeps the sum within 8415 to 8417; 8418 already belongs to the category
        // condition below.
        if (v[3] >= 0 && v[3] <= 2)
            run.print_line(get_text(static_cast<int>(8415 + v[3])));
        const int code = static_cast<int>(run.article);
        // Five-digit article numbers lose their last digit, so 81500 becomes 8150, while 8372
        // stays as it is. The encoding test gets LNCV 15 and 16 straight from lncv_values, not
        // from the copy with zeros.
        const int article_code = code >= 10000 ? code / 10 : code;
        const bool second = uses_second_category_encoding(article_code, lncv_values[15], lncv_values[16]);
        const CategoryCondition c = decode_category_condition(static_cast<int32_t>(v[12]), second);
        if (c.kind == CategoryCondition::All)
            run.print_line(get_text(8418));
        else if (c.kind == CategoryCondition::Except)
            run.print_line(get_text(8419) + signed_text(int64_t{c.category}));
        else if (c.kind == CategoryCondition::Only)
            run.print_line(get_text(8420) + signed_text(int64_t{c.category}));
        if (v[11] == 0) {
            run.print_line(get_text(8421));
            run.print_line(get_text(8422));
        } else {
            run.print_line(get_text(8423) + signed_text(v[11]));
            run.print_line(get_text(8424));
        }
        if (is_one_of(mode, {4, 5, 6, 20, 21, 22}))
            run.print_line(get_text(8425) + signed_text(v[4]) + QStringLiteral(" s"));
        run.print_line(get_text(8426) + signed_text(v[5]) + QStringLiteral(" s"));
        run.print_line(get_text(8427) + signed_text(v[6]));
        print_switch_output(run, v, 7, 8428, 8429);
        print_switch_output(run, v, 8, 8430, 8431);
        if (v[9] > 0)
            run.print_line(get_text(8432) + signed_text(v[9]));
        else
            run.print_line(get_text(8433));
        run.print_line(get_text(8434));
        if (v[10] == 0) {
            run.print_line(get_text(8435));
            run.print_line(get_text(8436));
        } else {
            // The low byte is the number shown, and anything above it only adds a line: 300 prints
            // 44 followed by text 8438.
            run.print_line(QStringLiteral("     ") + signed_text(v[10] % 256) + get_text(8437));
            if (v[10] > 255)
                run.print_line(get_text(8438));
        }
        if (is_one_of(mode, {9, 10, 25, 26})) {
            if (v[13] == 0) {
                run.print_line(get_text(8439));
                run.print_line(get_text(8440));
            } else {
                run.print_line(get_text(8441));
                run.print_line(get_text(8442));
                run.print_line(get_text(8443) + signed_text(v[13]));
            }
        }
    }
    // Mode 3 splits the ten memories into two sets of five, each under its own prefix. The group
    // table modes read the same LNCV range as tables instead, so just one of the two layouts may
    // be printed.
    if (mode == 3) {
        print_action_memories(run, v, 0, get_text(8444), 5);
        print_action_memories(run, v, 5, get_text(8445), 5);
    } else if (is_one_of(mode, {8, 9, 10, 24, 25, 26})) {
        print_group_table_section(run, v);
    } else {
        print_action_memories(run, v, 0, QString(), 10);
    }
    run.close();
}
