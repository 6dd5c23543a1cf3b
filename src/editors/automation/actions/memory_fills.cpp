/*
 * Copies the stored settings of the 30 action memories from lncv_values into the controls of the
 * active editor page. A memory's number, 0 to 9 for special functions, 10 to 19 for speed and 20
 * to 29 for switching, is multiplied by the size of an option group to find its buttons. Each fill
 * looks up the page itself and leaves without a change if there is none or, except in
 * fill_special_function_row, if the Tag does not fit. The filter fills share fill_filters, the
 * options fills share the helpers for timing, direction and moment, and nothing here writes to
 * lncv_values.
 */
#include "editors/automation/actions/memory_fills.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_box_texts.h"
#include "editors/automation/actions/memory_controls.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/module_generation.h"
#include "editors/framework/input_helpers.h"
#include "services/log.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace automation;
using namespace actions;

namespace
{
// Tag "3" is the block-section page and Tag "4" the two-sensor page. Both use the same control
// names and indexes for the memories, so one fill can serve both.
bool action_page(const QString &tag)
{
    return tag == QLatin1String("3") || tag == QLatin1String("4");
}

// A range message made of a text, a number and a second text.
void lncv_message(int first_text, int number, int second_text)
{
    range_message(get_text(first_text) + QString::number(number) + get_text(second_text));
}

// Article 8372 alone is not enough: queried_module_gen2 must be set as well.
bool position_controls_article()
{
    return current_article_code == 8151 || (current_article_code == 8372 && queried_module_gen2);
}

void show_position_controls(QWidget *page, int m, bool shown)
{
    set_shown(control(page, QStringLiteral("cmbPosition"), m), shown);
    set_shown(control(page, QStringLiteral("cmdErklaerung"), m), shown);
}

// Train filters of one family's ten memories.
void fill_filters(Family family)
{
    QWidget *page = active_page();
    if (!page || !action_page(page_tag(page)))
        return;
    const bool block_page = page_tag(page) == QLatin1String("3");
    // Both switches depend on the article and on LNCV 15 and 16, not on the memory, so one reading
    // holds for all ten.
    const bool second = second_generation_branch(family, current_article_code, lncv_values[16]);
    const bool fifteen = fifteen_categories(current_article_code, lncv_values[15], lncv_values[16]);
    const int f = static_cast<int>(family);
    // One row per family, in the order of the Family values: the text before the number and the
    // text after it.
    static const int kMessages[3][2] = {{8801, 8802}, {8819, 8820}, {8825, 8826}};
    for (int i = 0; i < 10; ++i) {
        const int m = 10 * f + i;
        QAbstractButton *used_box = button(page, "Check1", m);
        QWidget *frame = control(page, QStringLiteral("Frame16"), m);
        QLineEdit *loco = text_box(page, "Text1", m);
        const int32_t value = lncv_values[filter_lncv(m)];
        const TrainFilter filter = decode_train_filter(value);
        // An unused memory loses its tick and its frame, but its option buttons stay as they were.
        // Nothing below runs for it.
        if (!filter.used()) {
            set_text(loco, filter_loco_text(value));
            set_shown(frame, false);
            set_on(used_box, false);
            if (family == Family::SpecialFunctions && position_controls_article())
                show_position_controls(page, m, false);
            continue;
        }
        set_on(used_box, true);
        set_shown(frame, true);
        if (family == Family::SpecialFunctions && block_page && (second || position_controls_article())) {
            show_position_controls(page, m, true);
            const int options = lncv_values[options_lncv(m)];
            QComboBox *position = combo(page, "cmbPosition", m);
            // fill_special_function_options does not touch the position list when no value is
            // held, so the first entry is chosen here; otherwise the list would go on showing an
            // older position.
            if (second && position && position->count() > 0 && (options == kNoValue || options == 0))
                position->setCurrentIndex(0);
        }
        switch (filter.kind) {
        case TrainFilter::Loco:
            // The six options of a memory start at 6 * m: all trains, four categories, loco
            // address. For m = 14 these are 84, then 85 to 88, then 89.
            choose(page, "Option1", 6 * m + 5);
            set_text(loco, filter_loco_text(value));
            break;
        case TrainFilter::All:
            choose(page, "Option1", 6 * m);
            if (!second)
                set_text(loco, filter_loco_text(value));
            break;
        case TrainFilter::Category: {
            QComboBox *list = combo(page, "cmbKat", m);
            if (fifteen && list) {
                // With fifteen categories in force the first category option stands for the whole
                // list. Categories count from 1 and list entries from 0, so category 7 picks
                // option 6 * m + 1 and entry 6.
                choose(page, "Option1", 6 * m + 1);
                list->setCurrentIndex(filter.number - 1);
            } else if (filter.number <= 4) {
                choose(page, "Option1", 6 * m + filter.number);
                set_text(loco, filter_loco_text(value));
            } else {
                // Not to be offered in four-category display; the value stays.
                const int shown_number = family == Family::SpecialFunctions ? 20 + i : i;
                // Special functions are reported as 20 + i, so memory 3 is named 23, while the
                // other families are reported as plain i. The frame shown above stays visible
                // although the tick goes.
                lncv_message(kMessages[f][0], shown_number, kMessages[f][1]);
                set_on(used_box, false);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Sets the tick, the duration box and its text together, so that the box can be edited just when
// the memory is timed.
void show_timing(QWidget *page, int m, bool timed, int seconds)
{
    set_on(button(page, "Check2", m), timed);
    QLineEdit *duration = text_box(page, "Text4", m);
    set_enabled(duration, timed);
    set_text(duration, timing_text(timed, seconds));
}

// Picks the buttons by Tag, not by position: the direction Tags are 0, 2 and 3 and the moment Tags
// 0 and 4. m counts through all 30 memories, so speed rows pass 10 + i and switching rows 20 + j.
void show_direction_and_moment(QWidget *page, int m, int direction, int moment)
{
    choose_by_tag(page, "Option4", 3 * m, 3, direction);
    choose_by_tag(page, "Option5", 2 * m, 2, moment);
}
} // namespace

// Two-sensor pages use one coding whatever the generation; the generation matters only on
// block-section pages.
OptionsCoding special_function_coding(bool block_page)
{
    if (!block_page)
        return OptionsCoding::TwoSensor;
    return automation_fill_generation() == 2 ? OptionsCoding::SecondBlock : OptionsCoding::FirstBlock;
}

void fill_special_function_filters()
{
    fill_filters(Family::SpecialFunctions);
}

void fill_speed_row_filters()
{
    fill_filters(Family::Speed);
}

void fill_magnet_row_filters()
{
    fill_filters(Family::Switching);
}

// Ticks the function boxes of each memory from its bit mask. A memory without a value, or with one
// that does not decode, leaves its boxes as they are; the second case is also reported.
void fill_special_function_bits()
{
    QWidget *page = active_page();
    if (!page || !action_page(page_tag(page)))
        return;
    for (int m = 0; m < 10; ++m) {
        const int v = lncv_values[value_lncv(m)];
        if (v == kNoValue)
            continue;
        const auto mask = decode_function_mask(v);
        if (!mask) {
            lncv_message(8805, value_lncv(m), 8806);
            continue;
        }
        // Every box follows the value, so a page that stays loaded shows no old function.
        for (int b = 0; b < kFunctionCount; ++b)
            set_on(button(page, "Check3", 13 * m + b), (*mask >> b) & 1);
    }
}

// Shows switching kind and timing, and on block-section pages direction and moment too. The coding
// is settled once for the page; memories in the second block coding are handed to
// fill_special_function_row, which also knows the position.
void fill_special_function_options()
{
    QWidget *page = active_page();
    if (!page)
        return;
    const QString tag = page_tag(page);
    const bool block_page = tag == QLatin1String("3");
    if (!action_page(tag))
        return;
    const OptionsCoding coding = special_function_coding(block_page);
    const bool second_block = coding == OptionsCoding::SecondBlock;
    // Message texts: too large, undefined timed, undefined not timed (each a pair).
    const int too_large = block_page ? 8809 : 8815;
    // The number is the text before the memory number; the text after it is always the next one,
    // so 8807 goes with 8808.
    const int undefined_timed = block_page ? 8807 : 8813;
    const int undefined_plain = block_page ? 8811 : 8817;
    for (int m = 0; m < 10; ++m) {
        const int v = lncv_values[options_lncv(m)];
        if (v == kNoValue) {
            show_timing(page, m, false, 0);
            continue;
        }
        if (second_block) {
            // The row fill takes a non-const reference, so it gets a copy and the stored value
            // cannot be changed through it.
            int32_t copy = v;
            fill_special_function_row(copy, m);
            continue;
        }
        const DecodedOptions d = decode_special_function_options(v, coding);
        const SpecialFunctionOptions &o = d.options;
        switch (d.status) {
        case DecodedOptions::TooLarge:
            // A value that is too large is only reported; the controls of this memory keep what
            // they showed.
            lncv_message(too_large, m, too_large + 1);
            break;
        case DecodedOptions::Ok:
            choose_by_tag(page, "Option3", 3 * m, 3, o.kind);
            if (block_page)
                show_direction_and_moment(page, m, o.direction, o.moment);
            show_timing(page, m, o.timed, o.seconds);
            break;
        case DecodedOptions::UndefinedCode: {
            // An unknown code falls back to the middle option, the one with Tag 0, and to
            // direction and moment 0. The timing was still decoded, so it is shown, and it also
            // selects the message.
            choose(page, "Option3", 3 * m + 1);
            show_timing(page, m, o.timed, o.seconds);
            if (block_page)
                show_direction_and_moment(page, m, 0, 0);
            const int text = o.timed ? undefined_timed : undefined_plain;
            lncv_message(text, m, text + 1);
            break;
        }
        }
    }
}

// Works on one memory and checks only that there is a page, so the caller must make sure that it
// is the second-generation block-section page. value is read but not changed.
void fill_special_function_row(int32_t &value, int m)
{
    QWidget *page = active_page();
    if (!page)
        return;
    const DecodedOptions d = decode_special_function_options(value, OptionsCoding::SecondBlock);
    const SpecialFunctionOptions &o = d.options;
    if (d.status == DecodedOptions::Ok) {
        show_timing(page, m, o.timed, o.seconds);
        choose_by_tag(page, "Option3", 3 * m, 3, o.kind);
        show_direction_and_moment(page, m, o.direction, o.moment);
    } else {
        // Every status other than Ok ends here, too large values included. Unlike the loop above,
        // the row is shown as untimed even if o.timed is set; that flag only selects the message.
        choose(page, "Option3", 3 * m + 1);
        show_direction_and_moment(page, m, 0, 0);
        show_timing(page, m, false, 0);
        const int text = o.timed ? 8831 : 8833;
        lncv_message(text, m, text + 1);
    }
    // A position the list does not offer selects no entry.
    if (QComboBox *position = combo(page, "cmbPosition", m)) {
        // The position is the part above 8192: 16392 is 2 * 8192 + 8 and gives entry 2. Negative
        // values are caught first, because dividing -5 by 8192 gives 0 and would select the first
        // entry.
        const int p = value >= 0 ? value / 8192 : -1;
        position->setCurrentIndex(p < position->count() ? p : -1);
    }
}

// The value box of speed row i has index 3 * i + 2, and store_speed_value reads the same box. Row
// 4 shows LNCV 64 in Text3_14.
void fill_speed_row_values()
{
    QWidget *page = active_page();
    if (!page || !action_page(page_tag(page)))
        return;
    for (int i = 0; i < 10; ++i)
        set_text(text_box(page, "Text3", 3 * i + 2), lncv_display_text(lncv_values[60 + i]));
}

// Shows the unit of each speed row and, on block-section pages, direction and moment. Rows without
// a value or with one that does not decode keep their controls unchanged.
void fill_speed_row_options()
{
    QWidget *page = active_page();
    if (!page || !action_page(page_tag(page)))
        return;
    const bool block_page = page_tag(page) == QLatin1String("3");
    for (int i = 0; i < 10; ++i) {
        const int v = lncv_values[70 + i];
        if (v == kNoValue)
            continue;
        const auto o = decode_speed_options(v, block_page);
        if (!o)
            continue;
        choose_by_tag(page, "Option6", 3 * i, 3, o->unit);
        // Option6 counts speed rows only, but Option4 and Option5 count all 30 memories. Row 3
        // therefore uses Option6 from 9 and Option4 from 39.
        if (block_page)
            show_direction_and_moment(page, 10 + i, o->direction, o->moment);
    }
}

// Shows what each switching row acts on: an accessory (red or green), a feedback (occupied or
// free) or a route. Each pass sets every button and box of the row, so nothing remains from an
// earlier kind. Row 4 has LNCV 94 and controls from index 940.
void fill_magnet_row_switches()
{
    QWidget *page = active_page();
    if (!page || !action_page(page_tag(page)))
        return;
    for (int j = 0; j < 10; ++j) {
        const int b = 900 + 10 * j;
        const RowEntry e = classify_row_entry(lncv_values[90 + j]);
        if (e.kind == RowEntry::Invalid)
            write_log_line(QStringLiteral(": ") + get_text(8711) + QString::number(90 + j) + get_text(8712) +
                           QString::number(lncv_values[90 + j]));
        const bool route = e.kind == RowEntry::Route;
        const bool accessory = e.kind == RowEntry::Red || e.kind == RowEntry::Green;
        const bool feedback = e.kind == RowEntry::Free || e.kind == RowEntry::Occupied;
        // A value of no valid form shows as an empty row (and goes to the log); the LNCV keeps it.
        for (int k = 0; k < 3; ++k)
            set_on(button(page, "opSchalt1", b + k),
                   (k == 0 && accessory) || (k == 1 && feedback) || (k == 2 && route));
        // In both pairs k = 0 is the first button: red in opRG1 and occupied in opBelfr1. Only the
        // pair that belongs to the entry's kind is enabled.
        for (int k = 0; k < 2; ++k) {
            QAbstractButton *rg = button(page, "opRG1", b + k);
            QAbstractButton *bf = button(page, "opBelfr1", b + k);
            set_on(rg, (e.kind == RowEntry::Red && k == 0) || (e.kind == RowEntry::Green && k == 1));
            set_on(bf, (e.kind == RowEntry::Occupied && k == 0) || (e.kind == RowEntry::Free && k == 1));
            set_enabled(rg, accessory);
            set_enabled(bf, feedback);
        }
        QLineEdit *address = text_box(page, "Text2", b);
        set_text(address, row_address_text(lncv_values[90 + j]));
        set_enabled(address, accessory || feedback);
        set_enabled(label(page, "Label6", b), accessory || feedback);
        QLineEdit *group = text_box(page, "txtGruppe", b);
        QLineEdit *number = text_box(page, "txtStr", b);
        set_text(group, row_group_text(lncv_values[90 + j]));
        set_text(number, row_route_text(lncv_values[90 + j]));
        // The casts give the braced list a single element type; from a mix of pointer types the
        // loop could not deduce one.
        for (QWidget *w :
             {static_cast<QWidget *>(group), static_cast<QWidget *>(number),
              static_cast<QWidget *>(label(page, "Label7", b)), static_cast<QWidget *>(label(page, "Label8", b))})
            set_enabled(w, route);
    }
}

// Only the block-section page has direction and moment options, so Tag "4" is turned away here.
void fill_magnet_row_options()
{
    QWidget *page = active_page();
    if (!page || page_tag(page) != QLatin1String("3"))
        return;
    for (int j = 0; j < 10; ++j) {
        const int v = lncv_values[100 + j];
        if (v == kNoValue)
            continue;
        // 0 shows as direction-independent on arrival, so no old choice stays.
        if (const auto o = decode_switching_options(v))
            show_direction_and_moment(page, 20 + j, o->direction, o->moment);
    }
}
