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
    for (const char *name : {o.group_box, o.route_box}) {
        QLineEdit *box = text_box(page, name, 0);
        set_text(box, kDash);
        set_enabled(box, enabled);
    }
    set_enabled(control(page, QStringLiteral("Label7"), o.box), enabled);
    set_enabled(control(page, QStringLiteral("Label8"), o.box), enabled);
}

void frames_shown(QWidget *page, bool shown)
{
    set_shown(control(page, QStringLiteral("Frame6"), 0), shown);
    set_shown(control(page, QStringLiteral("Frame6"), 1), shown);
}

void missing_display(QWidget *page, const Output &o)
{
    set_text(text_box(page, o.mirror), kDash);
    set_on(button(page, "Check2"), false);
    if (o.lncv == 7)
        frames_shown(page, false);
}

void both_empty_display(QWidget *page, const Output &o)
{
    set_text(text_box(page, "Text4"), kDash);
    set_text(text_box(page, "Text5"), kDash);
    set_on(button(page, "Check2"), false);
    for (const Output &x : kOutputs) {
        kind_options_off(page, x);
        state_options(page, x, false);
        set_text(text_box(page, "Text2", x.box), kDash);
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

void one_empty_display(QWidget *page, const Output &o)
{
    set_text(text_box(page, o.mirror), kDash);
    kind_options_off(page, o);
    state_options(page, o, false);
    set_enabled(control(page, QStringLiteral("Label6"), o.box), false);
    set_text(text_box(page, "Text2", o.box), kDash);
}

void used_display(QWidget *page, const Output &o, const SwitchEntry &e, int32_t v)
{
    const bool route = e.kind == SwitchEntry::Route;
    set_on(button(page, o.kind_options, route ? 2 : e.is_accessory() ? 0 : 1), true);

    // The set option goes on last, so the group's exclusivity cannot undo it.
    state_options(page, o, false);
    for (int i = 0; i < 2; ++i) {
        set_enabled(button(page, o.red_green, i), e.is_accessory());
        set_enabled(button(page, o.occupied_free, i), e.is_feedback());
    }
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

    const QString address = v < 10 ? QString() : QString::number(v / 10);
    QLineEdit *address_box = text_box(page, "Text2", o.box);
    set_text(address_box, route ? kDash : address);
    set_enabled(address_box, !route);
    set_enabled(control(page, QStringLiteral("Label6"), o.box), !route);

    route_boxes(page, o, route);
    if (route) {
        set_text(text_box(page, o.group_box, 0), e.group);
        set_text(text_box(page, o.route_box, 0), e.route);
    }

    set_on(button(page, "Check2"), true);
    frames_shown(page, true);
    if (page_tag(page) == QLatin1String("2")) {
        QLineEdit *mirror = text_box(page, o.mirror);
        set_enabled(mirror, true);
        set_text(mirror, address);
    }
}

void fill_output(const Output &o)
{
    QWidget *page = active_page();
    const int32_t v = lncv_values[o.lncv];
    const int32_t w = lncv_values[o.other_lncv];
    const SwitchEntry e = decode_switch_entry(v);
    switch (e.kind) {
    case SwitchEntry::NoValue:
        missing_display(page, o);
        return;
    case SwitchEntry::Invalid:
        lncv_values[o.lncv] = 0;
        range_message(get_text(o.invalid_text));
        missing_display(page, o);
        return;
    case SwitchEntry::None:
        if (w == 0)
            both_empty_display(page, o);
        else
            one_empty_display(page, o);
        return;
    default:
        used_display(page, o, e, v);
        return;
    }
}

void store_output(const Output &o, int kind, int option_index)
{
    QWidget *page = active_page();
    if (kind == 2) {
        const int g = box_value(text_box(page, o.group_box, 0));
        const int r = box_value(text_box(page, o.route_box, 0));
        if (g < 1 || r < 1)
            return; // not complete yet
        lncv_values[o.lncv] = encode_switch_route(g, r).value_or(0);
    } else if (kind == 0 || kind == 1) {
        if (option_index != 0 && option_index != 1)
            return; // no state option on
        QAbstractButton *option = button(page, kind == 0 ? o.red_green : o.occupied_free, option_index);
        QLineEdit *address_box = text_box(page, "Text2", o.box);
        if (!option || !address_box)
            return;
        const std::optional<int32_t> value = encode_switch_state(box_value(address_box), tag_value(option));
        if (value)
            lncv_values[o.lncv] = *value;
    } else {
        lncv_values[o.lncv] = 0;
    }
}
} // namespace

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
        if (address < 1 || address > switch_address_limit(kind)) {
            range_message(get_text(8664));
            select_whole(box);
            return false;
        }
    }
    store_output(o, kind, option_index);
    return true;
}
