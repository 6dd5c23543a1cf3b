/*
 * Moves two switch entries between lncv_values and the controls of the active page. A fill decodes
 * the LNCV, sets options, enabling and frames according to its kind, then writes the texts, which
 * are computed separately without touching the page. A store goes the other way, from boxes and
 * the chosen option to one LNCV. The two fills depend on each other: what an empty output shows is
 * decided by the other LNCV, and output 1 has to run first because output 2 builds on the frames
 * and values it leaves.
 */
#include "editors/automation/core/switch_outputs.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/switch_entry.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace automation;

int option_pair_state = 0;

namespace
{
const QString kDash = QStringLiteral("-");

struct Output {
    int lncv;
    int other_lncv;
    int box; // index of Text2, Label6..8, Frame6
    const char *kind_options;
    const char *red_green;
    const char *occupied_free;
    const char *group_box;
    const char *route_box;
    const char *mirror;
    int invalid_text;
};

// Array position, box and the public output number are the same 0 or 1. Code that indexes by one
// of them relies on this, so the rows cannot be reordered alone.
const Output kOutputs[2] = {
    {7, 8, 0, "opSchalt1", "opRG1", "opBelfr1", "txtGruppe", "txtStr", "Text4", 8787},
    {8, 7, 1, "opSchalt2", "opRG2", "opBelfr2", "txtGruppe2", "txtStr2", "Text5", 8791},
};

void state_options(QWidget *page, const Output &o, bool enabled)
{
    for (const char *name : {o.red_green, o.occupied_free}) {
        for (int i = 0; i < 2; ++i) {
            QAbstractButton *b = button(page, name, i);
            set_on(b, false);
            set_enabled(b, enabled);
        }
    }
}

void kind_options_off(QWidget *page, const Output &o)
{
    for (int i = 0; i < 3; ++i)
        set_on(button(page, o.kind_options, i), false);
}

void route_boxes(QWidget *page, const Output &o, bool enabled)
{
    for (const char *name : {o.group_box, o.route_box})
        set_enabled(text_box(page, name, 0), enabled);
    set_enabled(control(page, QStringLiteral("Label7"), o.box), enabled);
    set_enabled(control(page, QStringLiteral("Label8"), o.box), enabled);
}

void frames_shown(QWidget *page, bool shown)
{
    set_shown(control(page, QStringLiteral("Frame6"), 0), shown);
    set_shown(control(page, QStringLiteral("Frame6"), 1), shown);
}

// Used for a missing or an invalid value. Output 2 leaves the frames as output 1's fill set them,
// so frames hidden by output 1 stay hidden unless output 2 holds a used entry, whose display shows
// both again.
void missing_display(QWidget *page, const Output &o)
{
    set_on(button(page, "Check2"), false);
    if (o.lncv == 7)
        frames_shown(page, false);
}

// Clears the options of both outputs whichever one is being filled. Output 2 can arrive here
// although output 1 did not: an invalid LNCV 7 is put to 0 during output 1's fill, and an LNCV 8
// of 0 then finds both empty. The address box, route boxes and frames are left to output 1.
void both_empty_display(QWidget *page, const Output &o)
{
    set_on(button(page, "Check2"), false);
    for (const Output &x : kOutputs) {
        kind_options_off(page, x);
        state_options(page, x, false);
        set_enabled(control(page, QStringLiteral("Label6"), x.box), false);
    }
    if (o.lncv != 7)
        return;
    set_enabled(text_box(page, "Text2", 0), false);
    for (const Output &x : kOutputs) {
        route_boxes(page, x, false);
        set_shown(control(page, QStringLiteral("Frame6"), x.box), false);
    }
}

// The other output is not 0, so Check2, the frames and the other output's controls keep their
// state.
void one_empty_display(QWidget *page, const Output &o)
{
    kind_options_off(page, o);
    state_options(page, o, false);
    set_enabled(control(page, QStringLiteral("Label6"), o.box), false);
}

void used_display(QWidget *page, const Output &o, const SwitchEntry &e)
{
    const bool route = e.kind == SwitchEntry::Route;
    // The option's index is the same number the stores take as kind: 0 accessory, 1 feedback, 2
    // route.
    set_on(button(page, o.kind_options, route ? 2 : e.is_accessory() ? 0 : 1), true);

    // The set option goes on last, so the group's exclusivity cannot undo it.
    state_options(page, o, false);
    for (int i = 0; i < 2; ++i) {
        set_enabled(button(page, o.red_green, i), e.is_accessory());
        set_enabled(button(page, o.occupied_free, i), e.is_feedback());
    }
    // Within the feedback pair occupied is option 0 and free is option 1, the reverse of their
    // state digits 3 and 2, so the digit cannot serve as an index.
    switch (e.kind) {
    case SwitchEntry::AccessoryRed:
        set_on(button(page, o.red_green, 0), true);
        break;
    case SwitchEntry::AccessoryGreen:
        set_on(button(page, o.red_green, 1), true);
        break;
    case SwitchEntry::FeedbackOccupied:
        set_on(button(page, o.occupied_free, 0), true);
        break;
    case SwitchEntry::FeedbackFree:
        set_on(button(page, o.occupied_free, 1), true);
        break;
    default:
        break;
    }

    // The address box and the route boxes exclude each other: a route disables the first and
    // enables the others, an accessory or feedback does the opposite.
    set_enabled(text_box(page, "Text2", o.box), !route);
    set_enabled(control(page, QStringLiteral("Label6"), o.box), !route);
    route_boxes(page, o, route);
    set_on(button(page, "Check2"), true);
    frames_shown(page, true);
    if (page_tag(page) == QLatin1String("2"))
        set_enabled(text_box(page, o.mirror), true);
}

void show_texts(QWidget *page, const OutputFillTexts &texts)
{
    for (const Output &x : kOutputs) {
        const OutputBoxTexts &t = texts[static_cast<size_t>(x.box)];
        // An unset text means the box keeps its content, which differs from an empty string, which
        // is written and clears the box.
        const auto put = [](QLineEdit *box, const std::optional<QString> &text) {
            if (text)
                set_text(box, *text);
        };
        put(text_box(page, "Text2", x.box), t.address);
        put(text_box(page, x.group_box, 0), t.group);
        put(text_box(page, x.route_box, 0), t.route);
        put(text_box(page, x.mirror), t.entry_signal);
    }
}

void fill_output(const Output &o)
{
    QWidget *page = active_page();
    const int32_t v = lncv_values[o.lncv];
    const int32_t w = lncv_values[o.other_lncv];
    const OutputFillTexts texts = output_fill_texts(o.box, v, w, page_tag(page) == QLatin1String("2"));
    const SwitchEntry e = decode_switch_entry(v);
    switch (e.kind) {
    case SwitchEntry::NoValue:
        missing_display(page, o);
        break;
    case SwitchEntry::Invalid:
        // Only the stored LNCV changes; v keeps the old number, so this pass still treats the
        // entry as invalid. When this is output 1, the later fill of output 2 reads the 0 as its
        // other value.
        lncv_values[o.lncv] = 0;
        range_message(get_text(o.invalid_text));
        missing_display(page, o);
        break;
    case SwitchEntry::None:
        if (w == 0)
            both_empty_display(page, o);
        else
            one_empty_display(page, o);
        break;
    default:
        used_display(page, o, e);
        break;
    }
    show_texts(page, texts);
}

void store_output(const Output &o, int kind, int option_index)
{
    QWidget *page = active_page();
    if (kind == 2) {
        const int g = box_value(text_box(page, o.group_box, 0));
        const int r = box_value(text_box(page, o.route_box, 0));
        if (g < 1 || r < 1)
            return; // not complete yet
        // Both numbers are present at this point, so a pair outside the route range, such as group
        // 4, stores 0 and thereby removes the entry. An incomplete pair has returned above and
        // leaves the LNCV unchanged.
        lncv_values[o.lncv] = encode_switch_route(g, r).value_or(0);
    } else if (kind == 0 || kind == 1) {
        if (option_index != 0 && option_index != 1)
            return; // no state option on
        QAbstractButton *option = button(page, kind == 0 ? o.red_green : o.occupied_free, option_index);
        QLineEdit *address_box = text_box(page, "Text2", o.box);
        if (!option || !address_box)
            return;
        // The state digit comes from the option's Tag, not from option_index. With address 12 and
        // a Tag of 3 the result is 123. An address out of range yields no value, and the LNCV then
        // keeps what it held.
        const std::optional<int32_t> value = encode_switch_state(box_value(address_box), tag_value(option));
        if (value)
            lncv_values[o.lncv] = *value;
    } else {
        lncv_values[o.lncv] = 0;
    }
}
} // namespace

// Starts with all texts unset and fills in only what this output's pass writes. A missing or
// invalid value therefore sets just its own entry signal and leaves address, group and route as
// they are.
OutputFillTexts output_fill_texts(int output, int32_t value, int32_t other, bool block_point)
{
    OutputFillTexts t;
    OutputBoxTexts &own = t[output == 0 ? 0 : 1];
    const SwitchEntry e = decode_switch_entry(value);
    switch (e.kind) {
    case SwitchEntry::NoValue:
    case SwitchEntry::Invalid:
        own.entry_signal = kDash;
        break;
    case SwitchEntry::None:
        if (other != 0) {
            own.entry_signal = kDash;
            own.address = kDash;
            break;
        }
        for (OutputBoxTexts &x : t) {
            x.entry_signal = kDash;
            x.address = kDash;
            // Output 1 finding both empty clears the route rows of both.
            if (output == 0)
                x.group = x.route = kDash;
        }
        break;
    default: {
        const SwitchEntryTexts shown = switch_entry_texts(value);
        own.address = shown.address;
        own.group = shown.group;
        own.route = shown.route;
        // The entry signal follows the address whatever the entry is.
        if (block_point)
            own.entry_signal = value < 10 ? QString() : QString::number(value / 10);
        break;
    }
    }
    return t;
}

// Replays both fills in order and merges them: a text set by the second pass replaces the first
// one's, an unset text lets it stand. With both LNCVs 0, output 2's group and route dashes come
// from the first pass alone, since the second sets only addresses and entry signals.
OutputBoxTexts first_page_output_texts(int output, int32_t lncv7, int32_t lncv8, bool block_point)
{
    const OutputFillTexts first = output_fill_texts(0, lncv7, lncv8, block_point);
    // Output 1's fill has put an invalid entry to 0 by the time output 2's runs.
    const int32_t kept7 = decode_switch_entry(lncv7).kind == SwitchEntry::Invalid ? 0 : lncv7;
    const OutputFillTexts second = output_fill_texts(1, lncv8, kept7, block_point);
    const size_t x = output == 0 ? 0 : 1;
    OutputBoxTexts t = first[x];
    const OutputBoxTexts &later = second[x];
    for (auto member :
         {&OutputBoxTexts::address, &OutputBoxTexts::group, &OutputBoxTexts::route, &OutputBoxTexts::entry_signal})
        if (later.*member)
            t.*member = later.*member;
    return t;
}

void fill_switch_output_1()
{
    fill_output(kOutputs[0]);
}
void fill_switch_output_2()
{
    fill_output(kOutputs[1]);
}
void store_switch_output_1(int kind, int option_index)
{
    store_output(kOutputs[0], kind, option_index);
}
void store_switch_output_2(int kind, int option_index)
{
    store_output(kOutputs[1], kind, option_index);
}

int switch_address_limit(int kind)
{
    return kind == 0 ? 2000 : 2048;
}

bool store_switch_output_checked(int output, int kind, int option_index)
{
    if (output != 0 && output != 1)
        return false;
    const Output &o = kOutputs[output];
    if (kind == 0 || kind == 1) {
        QLineEdit *box = text_box(active_page(), "Text2", o.box);
        const int address = box_value(box);
        // The lower bound has to be tested here because the encoder accepts address 0. The upper
        // bound keeps the store from silently dropping the address, and the box is selected so the
        // user can retype it.
        if (address < 1 || address > switch_address_limit(kind)) {
            range_message(get_text(8664));
            select_whole(box);
            return false;
        }
    }
    store_output(o, kind, option_index);
    // True means the address was not refused, not that the LNCV changed: a route with a group or
    // number below 1 also ends here without being stored.
    return true;
}
