// The field handlers of the first pages: a table of (control, user event) to
// a page step, a store or validator of the automation core, and the refresh of
// the modified state. Stores run on user edits only (textEdited, clicked, which
// also covers Space and arrow moves in a group), never when code sets a text.
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/single_value_fields.h"
#include "editors/automation/core/switch_entry.h"
#include "editors/automation/core/switch_outputs.h"
#include "editors/automation/core/switch_validators.h"
#include "editors/automation/modes/speed_step_picker.h"
#include "editors/automation/pages/first_page.h"
#include "editors/automation/pages/first_page_hint.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "platform/keyboard_rule.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QTimer>

using namespace automation;

namespace
{

const QString kDash = QStringLiteral("-");

void refresh()
{
    fb::refresh_modified_state();
}

// A store wrote "-" into the box being typed in: the next digit replaces it. A
// "-" the user typed stays as typed, so that the digits behind it make the
// negative number the box's step refuses, not a positive one.
void select_dash(QLineEdit *box)
{
    if (box && shows_placeholder_dash(box))
        select_whole(box);
}

// The box stands for none: "-", selected unless the user typed it.
void show_none(QLineEdit *box)
{
    if (box && box->text() != kDash)
        set_text(box, kDash);
    select_dash(box);
}

void focus(QWidget *w)
{
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// --- Switching outputs ------------------------------------------------------

struct Output {
    int box; // index of Text2, Label6..8, Frame6
    const char *kinds;
    const char *red_green;
    const char *occupied_free;
    const char *group;
    const char *route;
    const char *mirror; // entry-signal box of the block point
    int mirrored_state; // the state the mirror follows: 0 red (output 1), 1 green (output 2)
    void (*store)(int kind, int option);
};
const Output kOutputs[2] = {
    {0, "opSchalt1", "opRG1", "opBelfr1", "txtGruppe", "txtStr", "Text4", 0, &store_switch_output_1},
    {1, "opSchalt2", "opRG2", "opBelfr2", "txtGruppe2", "txtStr2", "Text5", 1, &store_switch_output_2},
};

int chosen(const FirstPage &p, const char *name, int count)
{
    for (int i = 0; i < count; ++i)
        if (is_on(p.option(name, i)))
            return i;
    return -1;
}

void pair_state(const FirstPage &p, const char *name, bool enabled)
{
    for (int s = 0; s < 2; ++s) {
        QAbstractButton *b = p.option(name, s);
        if (!enabled)
            set_on(b, false);
        set_enabled(b, enabled);
    }
}

void set_mirror(const FirstPage &p, const Output &o, const QString &text)
{
    if (p.description().block_point())
        set_text(p.box(o.mirror), text);
}

// Accessory or feedback chosen: the address row on, the route row off.
void address_view(FirstPage &p, const Output &o)
{
    set_enabled(p.box("Text2", o.box), true);
    set_enabled(p.control(QStringLiteral("Label6"), o.box), true);
    for (const char *l : {"Label7", "Label8"})
        set_enabled(p.control(QLatin1String(l), o.box), false);
    for (const char *b : {o.group, o.route}) {
        set_text(p.box(b, 0), kDash);
        set_enabled(p.box(b, 0), false);
    }
}

void kind_clicked(FirstPage &p, const Output &o, int k)
{
    const int address = box_value(p.box("Text2", o.box));
    if (k == 0 || k == 1) {
        if (k == 1)
            set_mirror(p, o, kDash);
        const char *pair = k == 0 ? o.red_green : o.occupied_free;
        const int s = chosen(p, pair, 2);
        if (s >= 0 && address >= 1) {
            // The entry is complete: store what the output shows.
            if (k == 0 && s != o.mirrored_state)
                set_mirror(p, o, kDash);
            store_switch_output_checked(o.box, k, s);
            refresh();
            return;
        }
        pair_state(p, k == 0 ? o.occupied_free : o.red_green, false);
        pair_state(p, pair, true);
        address_view(p, o);
        return;
    }
    set_mirror(p, o, kDash);
    if (box_value(p.box(o.route, 0)) != 0 && box_value(p.box(o.group, 0)) != 0) {
        store_switch_output_checked(o.box, 2, option_pair_state);
        refresh();
        return;
    }
    for (const char *l : {"Label7", "Label8"})
        set_enabled(p.control(QLatin1String(l), o.box), true);
    set_enabled(p.box(o.group, 0), true);
    set_enabled(p.box(o.route, 0), true);
    pair_state(p, o.red_green, false);
    pair_state(p, o.occupied_free, false);
    set_text(p.box("Text2", o.box), QString());
    set_enabled(p.box("Text2", o.box), false);
    set_enabled(p.control(QStringLiteral("Label6"), o.box), false);
    set_text(p.box(o.group, 0), QString());
    focus(p.box(o.group, 0));
}

void state_clicked(FirstPage &p, const Output &o, int kind, int s)
{
    option_pair_state = s;
    QLineEdit *address = p.box("Text2", o.box);
    if (kind == 0)
        set_mirror(p, o, s == o.mirrored_state ? address->text() : kDash);
    if (box_value(address) < 1) {
        pair_state(p, kind == 0 ? o.occupied_free : o.red_green, false);
        set_text(address, QString());
        focus(address);
    } else {
        store_switch_output_checked(o.box, kind, s);
    }
    refresh();
}

void panel_clicked(FirstPage &p)
{
    const FirstPageDescription &d = p.description();
    if (d.hint_on_check2_click)
        show_track_selective_hint();
    const bool on = is_on(p.option("Check2"));
    for (int i = 0; i < 2; ++i)
        set_shown(p.control(QStringLiteral("Frame6"), i), on);
    for (const Output &o : kOutputs) {
        if (!on) {
            o.store(-1, -1); // no output: 0
            continue;
        }
        int state = -1;
        for (int s = 0; s < 2; ++s)
            if (is_on(p.option(o.red_green, s)) || is_on(p.option(o.occupied_free, s)))
                state = s;
        o.store(chosen(p, o.kinds, 3), state);
    }
    if (!on && d.block_point()) {
        for (const Output &o : kOutputs) {
            set_text(p.box(o.mirror), kDash);
            for (int k = 0; k < 3; ++k)
                set_on(p.option(o.kinds, k), false);
            set_text(p.box("Text2", o.box), kDash);
            set_enabled(p.box("Text2", o.box), false);
            pair_state(p, o.red_green, false);
            set_enabled(p.control(QStringLiteral("Label6"), o.box), false);
        }
    }
    refresh();
}

// Block point: Text4 makes output 1 a red turnout, Text5 output 2 a green one.
void entry_signal_edited(FirstPage &p, const Output &o)
{
    QLineEdit *box = p.box(o.mirror);
    const int v = box_value(box);
    const bool fits = v >= 0 && v <= switch_address_limit(0);
    if (!fits) {
        const bool second = p.description().generation == 2;
        range_message(get_text(o.box == 0 ? (second ? 1716 : 8787) : (second ? 1717 : 8791)));
    }
    if (fits && v != 0) {
        set_on(p.option("Check2"), true);
        for (int i = 0; i < 2; ++i)
            set_shown(p.control(QStringLiteral("Frame6"), i), true);
        set_on(p.option(o.kinds, 0), true);
        pair_state(p, o.red_green, true);
        set_on(p.option(o.red_green, o.mirrored_state), true);
        set_enabled(p.control(QStringLiteral("Label6"), o.box), true);
        set_enabled(p.box("Text2", o.box), true);
        set_text(p.box("Text2", o.box), box->text());
        o.store(0, o.mirrored_state);
    } else {
        const Output &other = kOutputs[1 - o.box];
        if (box_value(p.box(other.mirror)) == 0) {
            set_on(p.option("Check2"), false);
            for (int i = 0; i < 2; ++i)
                set_shown(p.control(QStringLiteral("Frame6"), i), false);
        }
        show_none(box);
        set_on(p.option(o.kinds, 0), false);
        pair_state(p, o.red_green, false);
        set_enabled(p.control(QStringLiteral("Label6"), o.box), false);
        set_text(p.box("Text2", o.box), kDash);
        set_enabled(p.box("Text2", o.box), false);
        o.store(-1, -1);
    }
    refresh();
}

// Once an entry-signal box is left, the output frames follow the panel's tick,
// not what the box's steps hid on the way to a number refused.
void frames_follow_tick(FirstPage &p)
{
    const bool on = is_on(p.option("Check2"));
    for (int i = 0; i < 2; ++i)
        set_shown(p.control(QStringLiteral("Frame6"), i), on);
}

// Leaving an address box whose number does not fit its kind shows "-".
void address_left(FirstPage &p, const Output &o)
{
    const int kind = chosen(p, o.kinds, 3);
    QLineEdit *box = p.box("Text2", o.box);
    const int v = box_value(box);
    if ((kind == 0 || kind == 1) && (v < 1 || v > switch_address_limit(kind)))
        set_text(box, kDash);
}

void outside_shows_dash(QLineEdit *box, int low, int high)
{
    const int v = box_value(box);
    if (v < low || v > high)
        set_text(box, kDash);
}

// --- The handler table -------------------------------------------------------

enum class Keys { Numeric, Digits, Group, Category };
using BoxStep = void (*)(FirstPage &, QLineEdit *);
using ButtonStep = void (*)(FirstPage &, int index);

struct BoxRule {
    const char *name;
    int index;
    Keys keys;
    BoxStep got_focus;
    BoxStep edited;
    BoxStep lost_focus;
};

void select_or_clear(FirstPage &, QLineEdit *b)
{
    select_or_clear_numeric_text(b);
}
void dash_for_zero(FirstPage &, QLineEdit *b)
{
    show_dash_for_zero(b);
}
void clear_zero(FirstPage &, QLineEdit *b)
{
    if (box_value(b) == 0)
        b->clear();
}

// Entering a box without a number empties it for typing and shows its choice
// (a check box ticked, an option chosen); nothing is stored.
void empty_choosing(FirstPage &p, QLineEdit *b, const char *choice, int index)
{
    if (box_value(b) != 0)
        return;
    b->clear();
    set_on(p.option(choice, index), true);
}

// Leaving it without a number shows "-" and the choice without it (a check box
// unticked, the other option); then refill shows what is stored. A negative
// number, which none of these boxes stores, counts as none.
void dash_unchoosing(FirstPage &p, QLineEdit *b, const char *choice, int index, void (*refill)())
{
    if (box_value(b) > 0)
        return;
    set_text(b, kDash);
    set_on(p.option(choice, index), index >= 0);
    if (refill)
        refill();
}

// Text9 belongs to opZugKat(1), Text10 to opZugKat(2).
int category_option(const QLineEdit *b)
{
    return b->objectName() == QLatin1String("Text9") ? 1 : 2;
}
void category_entered(FirstPage &p, QLineEdit *b)
{
    empty_choosing(p, b, "opZugKat", category_option(b));
}
void category_edited(FirstPage &, QLineEdit *)
{
    store_category_condition();
    refresh();
}
void category_left(FirstPage &p, QLineEdit *b)
{
    dash_unchoosing(p, b, "opZugKat", 0, &fill_category_condition);
}

const BoxRule kBoxRules[] = {
    {"Text7", -1, Keys::Numeric, select_or_clear,
     [](FirstPage &, QLineEdit *) {
         store_lncv4_value();
         refresh();
     },
     dash_for_zero},
    {"Text12", -1, Keys::Numeric, select_or_clear,
     [](FirstPage &, QLineEdit *) {
         store_lncv5_value();
         refresh();
     },
     dash_for_zero},
    {"Text3", -1, Keys::Numeric,
     [](FirstPage &p, QLineEdit *b) {
         if (p.description().text3_keeps_text_on_focus)
             clear_zero(p, b);
         else
             select_or_clear_numeric_text(b);
     },
     [](FirstPage &p, QLineEdit *b) {
         if (p.description().block_point() && box_value(b) == 0) {
             show_none(b);
             return;
         }
         store_lncv6_value();
         select_dash(b);
         refresh();
     },
     dash_for_zero},
    {"Text1", -1, Keys::Numeric, [](FirstPage &p, QLineEdit *b) { empty_choosing(p, b, "Check1", -1); },
     [](FirstPage &, QLineEdit *b) {
         store_shutoff_address();
         select_dash(b);
         refresh();
     },
     [](FirstPage &p, QLineEdit *b) { dash_unchoosing(p, b, "Check1", -1, nullptr); }},
    {"Text6", -1, Keys::Numeric,
     [](FirstPage &p, QLineEdit *b) {
         if (box_value(b) != 0)
             b->selectAll();
         empty_choosing(p, b, "Check3", -1);
     },
     [](FirstPage &p, QLineEdit *b) {
         if (p.description().block_point() && box_value(b) == 0) {
             show_none(b);
             return;
         }
         store_target_braking();
         refresh();
     },
     [](FirstPage &p, QLineEdit *b) { dash_unchoosing(p, b, "Check3", -1, &fill_target_braking); }},
    // No time runs below 0, and the box has no message to refuse one with: the
    // minus never lands.
    {"Text8", -1, Keys::Digits, [](FirstPage &p, QLineEdit *b) { empty_choosing(p, b, "optAutoAktiv", 1); },
     [](FirstPage &, QLineEdit *) {
         store_auto_rearm();
         refresh();
     },
     [](FirstPage &p, QLineEdit *b) { dash_unchoosing(p, b, "optAutoAktiv", 0, &refill_auto_rearm); }},
    {"Text9", -1, Keys::Category, category_entered, category_edited, category_left},
    {"Text10", -1, Keys::Category, category_entered, category_edited, category_left},
    {"Text2", 0, Keys::Numeric, select_or_clear, [](FirstPage &, QLineEdit *) { validate_switch_output_address(0, 0); },
     [](FirstPage &p, QLineEdit *) { address_left(p, kOutputs[0]); }},
    {"Text2", 1, Keys::Numeric, select_or_clear, [](FirstPage &, QLineEdit *) { validate_switch_output_address(1, 0); },
     [](FirstPage &p, QLineEdit *) { address_left(p, kOutputs[1]); }},
    {"txtGruppe", 0, Keys::Group, clear_zero, [](FirstPage &, QLineEdit *) { validate_group_entry(0, 0); },
     [](FirstPage &, QLineEdit *b) { outside_shows_dash(b, 0, 4); }},
    {"txtStr", 0, Keys::Numeric, clear_zero, [](FirstPage &, QLineEdit *) { validate_route_entry(0, 0); },
     [](FirstPage &, QLineEdit *b) { outside_shows_dash(b, 1, 16); }},
    {"txtGruppe2", 0, Keys::Group, clear_zero, [](FirstPage &, QLineEdit *) { validate_group2_entry(0, 0); },
     [](FirstPage &, QLineEdit *b) { outside_shows_dash(b, 1, 4); }},
    {"txtStr2", 0, Keys::Numeric, clear_zero, [](FirstPage &, QLineEdit *) { validate_route2_entry(0, 0); },
     [](FirstPage &, QLineEdit *b) { outside_shows_dash(b, 1, 16); }},
    // Entry signals: on the block-point pages only.
    {"Text4", -1, Keys::Numeric, clear_zero, [](FirstPage &p, QLineEdit *) { entry_signal_edited(p, kOutputs[0]); },
     dash_for_zero},
    {"Text5", -1, Keys::Numeric, clear_zero, [](FirstPage &p, QLineEdit *) { entry_signal_edited(p, kOutputs[1]); },
     dash_for_zero},
};

struct ButtonRule {
    const char *name;
    int count; // elements 0..count-1; 0: a single control
    ButtonStep clicked;
};

const ButtonRule kButtonRules[] = {
    {"opRichtung", 3,
     [](FirstPage &, int) {
         store_direction();
         refresh();
     }},
    {"opZugKat", 3,
     [](FirstPage &p, int i) {
         QLineEdit *only = p.box("Text9");
         QLineEdit *except = p.box("Text10");
         if (i == 0) {
             set_text(only, kDash);
             set_text(except, kDash);
             focus(p.option("opZugKat", 0));
         } else {
             QLineEdit *own = i == 1 ? only : except;
             set_text(i == 1 ? except : only, kDash);
             select_whole(own);
             focus(own);
         }
         store_category_condition();
         refresh();
     }},
    {"optAutoAktiv", 2,
     [](FirstPage &p, int i) {
         if (i == 0) {
             focus(p.option("optAutoAktiv", 0));
         } else {
             select_whole(p.box("Text8"));
             focus(p.box("Text8"));
         }
         store_auto_rearm();
         refresh();
     }},
    {"Check4", 0,
     [](FirstPage &, int) {
         store_auto_rearm();
         refresh();
     }},
    {"Check1", 0,
     [](FirstPage &p, int) {
         QLineEdit *address = p.box("Text1");
         if (!is_on(p.option("Check1"))) {
             set_text(address, kDash);
             store_shutoff_address();
         } else if (box_value(address) != 0) {
             store_shutoff_address();
         } else {
             address->clear();
             focus(address);
         }
         refresh();
     }},
    {"Check3", 0,
     [](FirstPage &p, int) {
         QLineEdit *speed = p.box("Text6");
         if (is_on(p.option("Check3"))) {
             select_whole(speed);
             focus(speed);
             store_target_braking();
             show_speed_step_picker();
         } else {
             set_text(speed, kDash);
             store_target_braking();
         }
         // After the picker, whose choice is stored, on every page.
         refresh();
     }},
    {"Check2", 0, [](FirstPage &p, int) { panel_clicked(p); }},
    {"opSchalt1", 3, [](FirstPage &p, int k) { kind_clicked(p, kOutputs[0], k); }},
    {"opSchalt2", 3, [](FirstPage &p, int k) { kind_clicked(p, kOutputs[1], k); }},
    {"opRG1", 2, [](FirstPage &p, int s) { state_clicked(p, kOutputs[0], 0, s); }},
    {"opBelfr1", 2, [](FirstPage &p, int s) { state_clicked(p, kOutputs[0], 1, s); }},
    {"opRG2", 2, [](FirstPage &p, int s) { state_clicked(p, kOutputs[1], 0, s); }},
    {"opBelfr2", 2, [](FirstPage &p, int s) { state_clicked(p, kOutputs[1], 1, s); }},
};

bool key_passes(Keys keys, int key)
{
    switch (keys) {
    case Keys::Numeric:
        filter_numeric_key(key);
        return key != 0;
    case Keys::Digits:
        return key == 8 || (key >= '0' && key <= '9');
    case Keys::Group:
        return key == 8 || (key >= '0' && key <= '3');
    case Keys::Category:
        return key == 8 || category_key_accepted(QChar(key));
    }
    return false;
}

// A module whose address takes no minus holds its address box to digits.
Keys box_keys(const BoxRule &rule, bool address_digits_only)
{
    return rule.keys == Keys::Numeric && address_digits_only && !qstrcmp(rule.name, "Text2") ? Keys::Digits : rule.keys;
}

const char *const kRuleProperty = "kvFirstPageRule";
const char *const kLeaveWaits = "kvLeaveWaits"; // left for a control of its entry
const char *const kTyped = "kvTyped";           // typed into since its entry was last left

// An arrow key in an option group chooses the neighbour as a click does. The
// focus goes first, so a handler that moves it on (into a box) has the last word.
bool move_in_group(QRadioButton *r, int key)
{
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right)
        step = 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Left)
        step = -1;
    if (step == 0)
        return false;
    const QList<QAbstractButton *> buttons = r->group()->buttons();
    for (qsizetype i = buttons.indexOf(r) + step; i >= 0 && i < buttons.size(); i += step) {
        QAbstractButton *next = buttons[i];
        if (!next->isEnabled() || next->isHidden())
            continue;
        next->setFocus(Qt::TabFocusReason);
        next->click();
        break;
    }
    return true;
}

// Every box says which LNCVs it shows and how a refill shows them: leaving it
// after typing shows that, whatever the box's own steps left in it. A box a
// fill leaves as it is keeps what it shows.
void declare_held_texts(FirstPage &p)
{
    const auto held = [&p](const char *name, int index, QList<int> lncvs, auto text) {
        QLineEdit *b = p.box(name, index);
        stands_for_lncvs(b, lncvs, [b, text] { return text(b); });
    };
    held("Text7", -1, {4}, [](QLineEdit *) { return lncv4_text(lncv_values[4]); });
    held("Text12", -1, {5}, [](QLineEdit *) { return lncv5_text(lncv_values[5]); });
    held("Text3", -1, {6}, [](QLineEdit *) { return lncv6_text(lncv_values[6]); });
    held("Text1", -1, {11}, [](QLineEdit *) { return shutoff_address_text(lncv_values[11]); });
    held("Text6", -1, {9}, [](QLineEdit *) { return target_braking_text(lncv_values[9]); });
    held("Text8", -1, {10}, [](QLineEdit *b) { return auto_rearm_text(lncv_values[10]).value_or(b->text()); });
    for (const char *name : {"Text9", "Text10"}) {
        const bool only = !qstrcmp(name, "Text9");
        held(name, -1, {12}, [only](QLineEdit *b) {
            const std::optional<CategoryTexts> t = category_texts(lncv_values[12], category_second_encoding());
            return t ? (only ? t->only : t->except) : b->text();
        });
    }
    const bool block_point = p.description().block_point();
    for (const Output &o : kOutputs) {
        const int lncv = 7 + o.box;
        const auto entry = [o, block_point](std::optional<QString> OutputBoxTexts::*member) {
            return [o, block_point, member](QLineEdit *b) {
                return (first_page_output_texts(o.box, lncv_values[7], lncv_values[8], block_point).*member)
                    .value_or(b->text());
            };
        };
        // A route being entered: what is typed in one of its boxes waits for the
        // other, and the LNCV takes both at once.
        const auto route_part = [page = &p, o, lncv, entry](std::optional<QString> OutputBoxTexts::*member) {
            return [page, o, lncv, held_text = entry(member)](QLineEdit *b) {
                const bool entering = is_on(page->option(o.kinds, 2)) &&
                                      decode_switch_entry(lncv_values[lncv]).kind != SwitchEntry::Route;
                return entering ? b->text() : held_text(b);
            };
        };
        held("Text2", o.box, {lncv}, entry(&OutputBoxTexts::address));
        held(o.group, 0, {lncv}, route_part(&OutputBoxTexts::group));
        held(o.route, 0, {lncv}, route_part(&OutputBoxTexts::route));
        if (block_point)
            held(o.mirror, -1, {lncv}, entry(&OutputBoxTexts::entry_signal));
        else
            stands_for_no_lncv(p.box(o.mirror), "never shown: entry signals belong to the block point");
        // The kind and state options store the output too: with its boxes one entry.
        for (int k = 0; k < 3; ++k)
            declare_lncvs(p.option(o.kinds, k), {lncv});
        for (const char *pair : {o.red_green, o.occupied_free})
            for (int s = 0; s < 2; ++s)
                declare_lncvs(p.option(pair, s), {lncv});
    }
    declare_lncvs(p.option("Check2"), {7, 8});
    const std::pair<const char *, int> choices[] = {{"Check1", 11}, {"Check3", 9}, {"Check4", 10}};
    for (const auto &[name, lncv] : choices)
        declare_lncvs(p.option(name), {lncv});
    for (int i = 0; i < 3; ++i) {
        declare_lncvs(p.option("opRichtung", i), {3});
        declare_lncvs(p.option("opZugKat", i), {12});
    }
    for (int i = 0; i < 2; ++i)
        declare_lncvs(p.option("optAutoAktiv", i), {10});
}

// A route pair shows one route: where the LNCV holds one, the box not typed
// into shows its part of it with the other once the entry is left.
void show_held_route_partner(FirstPage &p, QLineEdit *left)
{
    for (const Output &o : kOutputs) {
        QLineEdit *group = p.box(o.group, 0);
        QLineEdit *route = p.box(o.route, 0);
        if (left != group && left != route)
            continue;
        const int lncv = 7 + o.box;
        if (!is_on(p.option(o.kinds, 2)) || decode_switch_entry(lncv_values[lncv]).kind != SwitchEntry::Route)
            return;
        const OutputBoxTexts t =
            first_page_output_texts(o.box, lncv_values[7], lncv_values[8], p.description().block_point());
        QLineEdit *partner = left == group ? route : group;
        const std::optional<QString> text = left == group ? t.route : t.group;
        if (text && partner->text() != *text)
            set_text(partner, *text);
        return;
    }
}

// The controls of an output's entry as the user left them.
struct ControlState {
    QPointer<QWidget> control;
    QString text;
    bool on = false;
    bool enabled = false;
};

std::vector<ControlState> output_state(FirstPage &p, const Output &o)
{
    std::vector<ControlState> state;
    const auto add = [&state](QWidget *w) {
        if (!w)
            return;
        auto *b = qobject_cast<QAbstractButton *>(w);
        auto *e = qobject_cast<QLineEdit *>(w);
        state.push_back({w, e ? e->text() : QString(), b && b->isChecked(), w->isEnabled()});
    };
    for (int k = 0; k < 3; ++k)
        add(p.option(o.kinds, k));
    for (const char *pair : {o.red_green, o.occupied_free})
        for (int s = 0; s < 2; ++s)
            add(p.option(pair, s));
    add(p.box("Text2", o.box));
    add(p.box(o.group, 0));
    add(p.box(o.route, 0));
    for (const char *l : {"Label6", "Label7", "Label8"})
        add(p.control(QLatin1String(l), o.box));
    return state;
}

void put_back(const std::vector<ControlState> &state)
{
    // The options on first: an exclusive group lets one go only for another.
    for (bool on : {true, false})
        for (const ControlState &c : state)
            if (auto *b = qobject_cast<QAbstractButton *>(c.control.data()); b && c.on == on)
                set_on(b, on);
    for (const ControlState &c : state) {
        if (auto *e = qobject_cast<QLineEdit *>(c.control.data()); e && e->text() != c.text)
            set_text(e, c.text);
        set_enabled(c.control, c.enabled);
    }
}

} // namespace

void FirstPage::entry_changed(int output)
{
    entry_open_[static_cast<size_t>(output)] = true;
    entry_held_[static_cast<size_t>(output)] = lncv_values[7 + output];
}

void FirstPage::entry_moved_from(QWidget *control)
{
    const QList<int> own = declared_lncvs(control);
    for (int o = 0; o < 2; ++o)
        if (own.contains(7 + o) && !keyboard_stays_in_entry(control))
            entry_open_[static_cast<size_t>(o)] = false;
}

void FirstPage::fill_keeping_open_entries()
{
    std::array<std::vector<ControlState>, 2> kept;
    for (const Output &o : kOutputs) {
        const auto i = static_cast<size_t>(o.box);
        if (entry_open_[i] && entry_held_[i] == lncv_values[7 + o.box])
            kept[i] = output_state(*this, o);
        entry_open_[i] = !kept[i].empty();
    }
    EditorForm::fill();
    for (const std::vector<ControlState> &state : kept)
        put_back(state);
}

void FirstPage::wire_fields()
{
    declare_held_texts(*this);
    for (int r = 0; r < static_cast<int>(std::size(kBoxRules)); ++r) {
        const BoxRule &rule = kBoxRules[r];
        const bool entry_signal = !qstrcmp(rule.name, "Text4") || !qstrcmp(rule.name, "Text5");
        if (entry_signal && !d_.block_point())
            continue; // hidden boxes of the core, without events
        QLineEdit *b = box(rule.name, rule.index);
        if (!b)
            continue;
        b->setProperty(kRuleProperty, r);
        b->installEventFilter(this);
        guard_insertions(b, [keys = box_keys(rule, d_.address_digits_only)](int key) { return key_passes(keys, key); });
        connect(b, &QLineEdit::textEdited, this, [this, r, b] { kBoxRules[r].edited(*this, b); });
        on_typed(b, [b] { b->setProperty(kTyped, true); });
    }
    for (const ButtonRule &rule : kButtonRules) {
        for (int i = 0; i < std::max(rule.count, 1); ++i) {
            QAbstractButton *b = option(rule.name, rule.count ? i : -1);
            if (!b)
                continue;
            const ButtonStep step = rule.clicked;
            connect(b, &QAbstractButton::clicked, this, [this, step, i] { step(*this, i); });
        }
    }
    for (const Output &o : kOutputs) {
        for (QLineEdit *b : {box("Text2", o.box), box(o.group, 0), box(o.route, 0)})
            if (b)
                connect(b, &QLineEdit::textEdited, this, [this, o] { entry_changed(o.box); });
        for (const char *name : {o.kinds, o.red_green, o.occupied_free})
            for (int k = 0; k < 3; ++k)
                if (QAbstractButton *b = option(name, k))
                    connect(b, &QAbstractButton::clicked, this, [this, o] { entry_changed(o.box); });
    }
    if (QAbstractButton *check2 = option("Check2"))
        check2->installEventFilter(this);
    for (QRadioButton *r : findChildren<QRadioButton *>())
        if (r->group())
            r->installEventFilter(this);
    connect(control_as<QPushButton>(QStringLiteral("cmdWeiter")), &QPushButton::clicked, this,
            [this] { replace_editor_page(d_.next_window); });
    connect(control_as<QPushButton>(QStringLiteral("cmdZurueck")), &QPushButton::clicked, this,
            [this] { replace_editor_page(d_.back_window); });
}

bool FirstPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && moves_keyboard(static_cast<QFocusEvent *>(event)))
        entry_moved_from(static_cast<QWidget *>(watched));
    if (event->type() == QEvent::KeyPress && watched == option("Check2")) {
        if (d_.hint_on_check2_key)
            show_track_selective_hint();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto *r = qobject_cast<QRadioButton *>(watched); r && r->group())
            return move_in_group(r, static_cast<QKeyEvent *>(event)->key());
    }
    auto *b = qobject_cast<QLineEdit *>(watched);
    const QVariant r = b ? b->property(kRuleProperty) : QVariant();
    if (!r.isValid())
        return EditorForm::eventFilter(watched, event);
    const BoxRule &rule = kBoxRules[r.toInt()];
    if (event->type() == entry_left_event()) {
        b->setProperty(kTyped, false);
        entry_moved_from(b);
        if (b->property(kLeaveWaits).toBool() && !b->hasFocus()) {
            b->setProperty(kLeaveWaits, false);
            rule.lost_focus(*this, b);
        }
        show_held_route_partner(*this, b);
        // Also where its leaving step did not run (it showed no number typed).
        if (b == box(kOutputs[0].mirror) || b == box(kOutputs[1].mirror))
            frames_follow_tick(*this);
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = classic_key_code(static_cast<QKeyEvent *>(event));
        if (key < 0 || key == 13)
            return false;
        return !key_passes(box_keys(rule, d_.address_digits_only), key);
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const auto *focus = static_cast<QFocusEvent *>(event);
        if (event->type() == QEvent::FocusOut) {
            // Within the entry the other control takes what was typed; the box's
            // leaving step waits for the entry to be left (a box typed into hears of
            // it). A number refused leaves nothing to take: the step runs now.
            const bool stays =
                b->property(kTyped).toBool() && !typed_number_refused(b) && keyboard_stays_in_entry(b);
            b->setProperty(kLeaveWaits, stays);
            if (!stays)
                rule.lost_focus(*this, b);
            return false;
        }
        b->setProperty(kLeaveWaits, false);
        rule.got_focus(*this, b);
        // A click places the caret after the focus arrived: select again then.
        if (focus->reason() == Qt::MouseFocusReason && b->hasSelectedText() && b->selectedText() == b->text())
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
        return false;
    }
    default:
        return false;
    }
}
