/*
 * Shows the key matrix, LNCV 100 to 199, as twenty tabs and writes the user's changes back. User
 * signals run write_key_function_lncv, which first settles the fields, then finds the LNCV from
 * the chosen keys, lets sp::key_function_outcome judge the input and stores the value. load and
 * refill_entry go the other way: decode a value, clear the tab, then show_function. held_
 * remembers which LNCV a tab's function is stored in, which can differ from the one its keys name
 * while new keys are being chosen. aid3_update_guard keeps writes out while the program changes
 * fields.
 */
#include "editors/modules/switchpanel/key_function_aid.h"

#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

const sp::ConditionNames &key_function_names()
{
    // The options stand in display order, so Occupied comes first although its index is base + 1:
    // on the tab with base 30 it is opBelfr1 with index 31, and Free has 30.
    static const sp::ConditionNames names{"opSchalt1",
                                          {{"opRG1", 0, sp::Red}, {"opRG1", 1, sp::Green}, {"opRG1", 2, sp::Toggle}},
                                          {{"opBelfr1", 1, sp::Occupied}, {"opBelfr1", 0, sp::Free}},
                                          "Label6",
                                          "Text2",
                                          "Label1",
                                          "cmbST",
                                          "chkStart",
                                          "Label2",
                                          "cmbZT",
                                          true};
    return names;
}

void set_dash(QLineEdit *box, bool enabled)
{
    // setText sends no textEdited, so the dash does not start a write.
    box->setText(QStringLiteral("-"));
    box->setEnabled(enabled);
}

} // namespace

KeyFunctionAid::KeyFunctionAid() : SwitchPanelAid(QStringLiteral("frm743003"), QStringLiteral("743003"))
{
    strip_ = add_tab_strip();
    strip_->setUsesScrollButtons(false); // all twenty captions in view
    tabs_.resize(kTabs);
    // Filled before the loop, because the helpers called with a base index look up tabs_ and held_
    // without a range check.
    held_.assign(kTabs, -1);
    for (int k = 1; k <= kTabs; ++k) {
        // A tab is addressed by its base index: k = 3 gives p = 30, which tab(30) turns back into
        // slot 2. The lambdas below capture p and not t, which is a reference local to this pass.
        const int p = 10 * k;
        Tab &t = tabs_[static_cast<size_t>(k - 1)];
        auto *page = new QWidget;
        auto *box = new QVBoxLayout(page);
        t.use = new QCheckBox(page);
        t.use->setObjectName(fb::control_name(QStringLiteral("chkVerwenden"), p));
        box->addWidget(t.use);
        t.frame = fb::new_group(page, fb::control_name(QStringLiteral("Frame6"), p), 0);
        t.c = sp::build_condition(t.frame, key_function_names(), p);
        auto *route = new QHBoxLayout;
        route->setSpacing(8);
        t.group_label = fb::new_label(t.frame, QStringLiteral("Label7"), p, QString());
        t.group = fb::new_edit(t.frame, QStringLiteral("txtGruppe"), p, 2);
        t.group->setMaxLength(1);
        t.route_label = fb::new_label(t.frame, QStringLiteral("Label8"), p, QString());
        t.route = fb::new_edit(t.frame, QStringLiteral("txtStr"), p, 3);
        t.route->setMaxLength(2);
        for (QWidget *w : {static_cast<QWidget *>(t.group_label), static_cast<QWidget *>(t.group),
                           static_cast<QWidget *>(t.route_label), static_cast<QWidget *>(t.route)})
            route->addWidget(w);
        route->addStretch(1);
        // This condition has its keys on top, so route_row is the free row 3.
        t.c.grid->addLayout(route, t.c.route_row, 1, 1, 3);
        box->addWidget(t.frame);
        box->addStretch(1);
        strip_->addTab(page, QStringLiteral("---"));

        sp::install_address_box(t.c.address, aid3_update_guard);
        sp::install_digit_box(t.group);
        sp::install_digit_box(t.route);
        // The list is empty because no keys are chosen yet; declare_tab_lncv names the LNCVs
        // later, as the keys change.
        stands_for_lncvs(t.c.address, {}, [this, p] { return address_text(p); });
        stands_for_lncvs(t.group, {}, [this, p] { return route_text(p, true); });
        stands_for_lncvs(t.route, {}, [this, p] { return route_text(p, false); });
        // User edits only: the program's own changes of the fields store nothing.
        auto write = [this, p] { write_key_function_lncv(p); };
        connect(t.use, &QCheckBox::clicked, this, write);
        connect(t.c.check, &QCheckBox::clicked, this, write);
        connect(t.c.start, &QComboBox::activated, this, write);
        connect(t.c.target, &QComboBox::activated, this, write);
        for (QLineEdit *e : {t.c.address, t.group, t.route})
            connect(e, &QLineEdit::textEdited, this, write);
        for (QButtonGroup *g : {t.c.kind_group, t.c.state_group})
            connect(g, &QButtonGroup::buttonClicked, this, write);
    }
    // A tab whose keys name no LNCV yet stores into none, so no entry rule sees it
    // left: once the keyboard is out of it (Tab, a click, another tab), it shows
    // what it holds, nothing. Another window taking the keyboard is no leave.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Focus coming from nowhere or leaving the application gives a null pointer, and a dialog
        // has another window. In these cases the half-filled tab is kept.
        if (!old || !now || now->window() != window() || !isAncestorOf(old))
            return;
        for (int p = 10; p <= 10 * kTabs; p += 10) {
            const std::vector<QWidget *> all = controls(tab(p));
            // All four must hold: nothing stored for the tab, no complete key choice, the focus
            // was on one of its controls, and it now is on something else. Moving between two
            // boxes of the same tab therefore keeps the input.
            if (held(p) == -1 && key_combination_lncv(p) == -1 && std::count(all.begin(), all.end(), old) &&
                !std::count(all.begin(), all.end(), now))
                clear_key_function_tab(p);
        }
    });
}

void KeyFunctionAid::set_captions()
{
    sp::apply_captions(this, sp::key_function_captions());
}

void KeyFunctionAid::reset_fields()
{
    for (int p = 10; p <= 10 * kTabs; p += 10)
        clear_key_function_tab(p);
}

int KeyFunctionAid::key_combination_lncv(int p) const
{
    const Tab &t = tab(p);
    // Entry 0 of a key list stands for no key, and Qt gives -1 for no selection; both tests below
    // 1 catch the two.
    const int s = t.c.start->currentIndex(), e = t.c.target->currentIndex();
    if (s < 1)
        return -1;
    // The target counts only with the box ticked. With the box ticked and no target yet the choice
    // is incomplete and names no LNCV.
    if (!t.c.check->isChecked())
        return sp::single_key_lncv(s);
    return e < 1 ? -1 : sp::key_lncv(s, e);
}

QString KeyFunctionAid::address_text(int p) const
{
    const int lncv = key_combination_lncv(p);
    // A tab without its keys names no LNCV yet: the address waits for them.
    if (lncv == -1)
        return tab(p).c.address->text();
    // The text comes from the stored value, not from the box, so typed input that was not stored
    // is replaced by the stored address or a dash.
    const sp::KeyFunction f = sp::decode_key_function(lncv, lncv_values[lncv]);
    if (f.status == sp::KeyFunction::Shown && f.kind != sp::Kind::Route)
        return QString::number(f.address);
    return QStringLiteral("-");
}

QString KeyFunctionAid::route_text(int p, bool group) const
{
    const Tab &t = tab(p);
    const int lncv = key_combination_lncv(p);
    if (lncv != -1) {
        const sp::KeyFunction f = sp::decode_key_function(lncv, lncv_values[lncv]);
        if (f.status == sp::KeyFunction::Shown && f.kind == sp::Kind::Route)
            return QString::number(group ? f.group : f.route);
    }
    // A route is stored once both boxes hold a number: the one typed first waits
    // for the other (and for the keys).
    const QLineEdit *other = group ? t.route : t.group;
    // With group "3" typed and the route still "-", the group keeps its "3". Once the route holds
    // something else and the LNCV holds no route, the group falls back to "-".
    if (lncv == -1 || other->text() == QLatin1String("-"))
        return (group ? t.group : t.route)->text();
    return QStringLiteral("-");
}

void KeyFunctionAid::apply_key_function_field_states(int index)
{
    Tab &t = tab(index);
    // Held to the end of the method, as the resets below change fields that belong to the same
    // entry.
    sp::GuardOn on(aid3_update_guard);
    if (!t.c.check->isChecked()) {
        // An old target is dropped together with the tick, so ticking again starts without one.
        t.c.target->setCurrentIndex(0);
        t.c.target->setEnabled(false);
    } else {
        t.c.target->setEnabled(true);
    }
    const int kind = t.c.kind();
    // The fields of the kinds not chosen are set to a dash, so that the write that follows does
    // not read leftovers. With no kind chosen (-1) neither branch runs.
    if (kind == 0 || kind == 1) {
        set_dash(t.group, false);
        set_dash(t.route, false);
        t.group_label->setEnabled(false);
        t.route_label->setEnabled(false);
        t.c.show_address_kind(kind);
    } else if (kind == 2) {
        t.c.address_label->setEnabled(false);
        set_dash(t.c.address, false);
        t.c.set_states(t.c.accessory, false, true);
        t.c.set_states(t.c.feedback, false, true);
        for (QWidget *w : {static_cast<QWidget *>(t.group), static_cast<QWidget *>(t.route),
                           static_cast<QWidget *>(t.group_label), static_cast<QWidget *>(t.route_label)})
            w->setEnabled(true);
        // The group is handled last on purpose of order: with both boxes at "-" the focus ends in
        // the group, and with only the route open it stays in the route.
        if (t.route->text() == QLatin1String("-"))
            t.route->setFocus(Qt::OtherFocusReason);
        if (t.group->text() == QLatin1String("-"))
            t.group->setFocus(Qt::OtherFocusReason);
    }
}

// Resets the controls and held only; the LNCV keeps its value. A caller that wants the function
// gone must zero the value itself, and one that wants to show it again must note the LNCV first.
void KeyFunctionAid::clear_key_function_tab(int index)
{
    Tab &t = tab(index);
    sp::GuardOn on(aid3_update_guard);
    t.use->setChecked(false);
    strip_->setTabText(index / 10 - 1, QStringLiteral("---"));
    sp::clear_button_group(t.c.kind_group);
    t.frame->setVisible(false);
    t.c.start->setCurrentIndex(0);
    t.c.target->setCurrentIndex(0);
    t.c.check->setChecked(false);
    t.c.target->setEnabled(false);
    t.c.address_label->setEnabled(false);
    set_dash(t.c.address, false);
    t.c.set_states(t.c.accessory, false, true);
    t.c.set_states(t.c.feedback, false, true);
    set_dash(t.group, false);
    set_dash(t.route, false);
    t.group_label->setEnabled(false);
    t.route_label->setEnabled(false);
    held(index) = -1;
    // Comes last, as it reads the keys and held: with both reset the controls stand for no LNCV.
    declare_tab_lncv(index);
}

void KeyFunctionAid::declare_tab_lncv(int p)
{
    QList<int> lncvs;
    // While keys are being changed the tab stands for two LNCVs. If it shows 105 and the keys now
    // name 112, both are declared until the function is stored in 112; if both are 105, it is
    // listed once.
    for (int lncv : {key_combination_lncv(p), held(p)})
        if (lncv != -1 && !lncvs.contains(lncv))
            lncvs.append(lncv);
    for (QWidget *w : controls(tab(p)))
        declare_lncvs(w, lncvs);
}

void KeyFunctionAid::write_key_function_lncv(int index)
{
    if (aid3_update_guard)
        return;
    // Runs before the fields are read below, so the outcome is judged on fields already matching
    // the chosen kind.
    apply_key_function_field_states(index);
    // Rounds down to the tab's base, so 32 and 30 both give 30.
    const int p = 10 * (index / 10);
    // The keys chosen name the tab's LNCV: every control of the tab is its entry.
    declare_tab_lncv(p);
    Tab &t = tab(p);
    const int lncv = key_combination_lncv(p);
    if (!t.use->isChecked()) {
        // Keys chosen anew and not stored yet: the function the tab showed goes.
        for (int gone : {lncv, held(p)})
            if (gone != -1 && lncv_values[gone] != 0) {
                // If the keys still name the held LNCV, the second pass finds it already zero, so
                // the change is reported once.
                lncv_values[gone] = 0;
                sp::stored();
            }
        clear_key_function_tab(p);
        return;
    }
    t.frame->setVisible(true);
    strip_->setTabText(p / 10 - 1, get_text(8165));
    // The tab now looks used but stores nothing until its keys are complete; the focus handler in
    // the constructor clears it if it is left like this.
    if (lncv == -1)
        return;
    // The order must match the kind radio buttons: 0 accessory, 1 feedback, 2 route.
    static const sp::Kind kinds[] = {sp::Kind::Accessory, sp::Kind::Feedback, sp::Kind::Route};
    const int kind = t.c.kind();
    sp::KeyFunctionFields f;
    f.kind = kind < 0 ? sp::Kind::None : kinds[kind];
    f.state = t.c.state();
    f.address = sp::field_number(t.c.address->text());
    // The blank and dash flags travel beside the numbers, so an unfilled box can be told from a
    // typed number.
    f.address_blank = sp::blank_or_dash(t.c.address->text());
    f.group = sp::field_number(t.group->text());
    f.route = sp::field_number(t.route->text());
    f.group_dash = t.group->text() == QLatin1String("-");
    f.route_dash = t.route->text() == QLatin1String("-");
    const sp::Outcome out = sp::key_function_outcome(f);
    // The message and the value are independent: a message alone stores nothing, and a value may
    // come with one.
    if (out.message)
        sp::show_aid_message(*out.message);
    if (!out.value)
        return;
    lncv_values[lncv] = *out.value;
    // From here the tab belongs to the new LNCV, and declaring it again drops the old one from its
    // controls. After a move from 105 to 112, the clean-up below then zeroes 105, unless another
    // tab's keys name it.
    held(p) = lncv;
    declare_tab_lncv(p);
    // A tab now shows this entry, so it no longer needs the protection of left_out_. If the tab
    // moves on later, the old value can be cleared.
    left_out_.erase(lncv);
    prune_key_matrix_lncvs();
    sp::stored();
}

void KeyFunctionAid::prune_key_matrix_lncvs()
{
    std::set<int> named;
    // Tabs without complete keys add -1, which does no harm as the loop below looks at 100 to 199
    // only.
    for (int p = 10; p <= 10 * kTabs; p += 10)
        named.insert(key_combination_lncv(p));
    // Entries refused by load are in neither set, so the first successful store zeroes them as
    // well.
    for (int n = 100; n <= 199; ++n)
        if (!named.count(n) && !left_out_.count(n))
            lncv_values[n] = 0;
}

// Expects a tab just cleared and the guard held, as in load and refill_entry. It sets only what
// the function needs and relies on the clearing for the dashes, the unticked box and the disabled
// fields.
void KeyFunctionAid::show_function(Tab &t, const sp::KeyFunction &f)
{
    t.use->setChecked(true);
    t.frame->setVisible(true);
    t.c.start->setCurrentIndex(f.start);
    // Equal start and target mean a key on its own: the box stays unticked and the target stays at
    // entry 0.
    if (f.start != f.target) {
        t.c.check->setChecked(true);
        t.c.target->setEnabled(true);
        t.c.target->setCurrentIndex(f.target);
    }
    if (f.kind == sp::Kind::Route) {
        t.c.kinds[2]->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(t.group), static_cast<QWidget *>(t.route),
                           static_cast<QWidget *>(t.group_label), static_cast<QWidget *>(t.route_label)})
            w->setEnabled(true);
        t.group->setText(QString::number(f.group));
        t.route->setText(QString::number(f.route));
        return;
    }
    const int kind = f.kind == sp::Kind::Accessory ? 0 : 1;
    t.c.kinds[kind]->setChecked(true);
    t.c.address_label->setEnabled(true);
    t.c.address->setEnabled(true);
    t.c.address->setText(QString::number(f.address));
    // Enables the states without clearing them; choose_state then finds its button by code.
    t.c.set_states(kind == 0 ? t.c.accessory : t.c.feedback, true, false);
    t.c.choose_state(f.state);
}

void KeyFunctionAid::load()
{
    // Clearing all tabs also sets every held to -1, so no tab keeps an LNCV from the previous
    // fill.
    reset_fields();
    sp::GuardOn on(aid3_update_guard);
    left_out_.clear();
    int n = 0;
    for (int i = 100; i <= 199; ++i) {
        const sp::KeyFunction f = sp::decode_key_function(i, lncv_values[i]);
        if (f.status == sp::KeyFunction::Empty)
            continue;
        // With 23 valid entries the first twenty by LNCV number get tabs and the last three go to
        // left_out_, which keeps the clean-up from zeroing them. Refused entries met after the
        // last tab is taken give no message.
        if (n >= kTabs) {
            if (f.status == sp::KeyFunction::Shown)
                left_out_.insert(i);
            continue;
        }
        // A refused entry takes no tab: n is raised further down, so the next valid entry gets the
        // next free one.
        if (f.status == sp::KeyFunction::Refused) {
            sp::show_aid_message(sp::key_refusal_message(i, f, [](int t) { return get_text(t).toStdString(); }),
                                 sp::kKeyRefusalTitle);
            continue;
        }
        // Raised first, so n is the tab number counted from 1: the third function has n = 3, slot
        // 2 and base index 30.
        ++n;
        strip_->setTabText(n - 1, get_text(8140));
        show_function(tabs_[static_cast<size_t>(n - 1)], f);
        held(10 * n) = i;
        declare_tab_lncv(10 * n);
    }
}

// The keyboard left a tab: it shows the function its LNCV holds, in its place (a
// fill would lay all tabs out anew); a choice that stored nothing gives way.
void KeyFunctionAid::refill_entry(QWidget *control)
{
    // Looks for the tab that owns the control; a control of no tab changes nothing.
    for (int p = 10; p <= 10 * kTabs; p += 10) {
        Tab &t = tab(p);
        const std::vector<QWidget *> all = controls(t);
        if (std::find(all.begin(), all.end(), control) == all.end())
            continue;
        // Takes the held LNCV and not the one the keys name, so keys chosen anew without a store
        // give way to the old ones. It is copied because clearing the tab sets held to -1.
        const int lncv = held(p);
        if (lncv == -1) {
            clear_key_function_tab(p);
            return;
        }
        const sp::KeyFunction f = sp::decode_key_function(lncv, lncv_values[lncv]);
        clear_key_function_tab(p);
        // The value no longer decodes to something that can be shown, so the tab stays cleared.
        if (f.status != sp::KeyFunction::Shown)
            return;
        sp::GuardOn on(aid3_update_guard);
        // The caption a fill gives a tab with a function, not the one a tick gave it.
        strip_->setTabText(p / 10 - 1, get_text(8140));
        show_function(t, f);
        // Must follow the clearing, which had dropped the link, and come before declare_tab_lncv,
        // which reads it.
        held(p) = lncv;
        declare_tab_lncv(p);
        return;
    }
}

std::vector<QWidget *> KeyFunctionAid::controls(const Tab &t)
{
    std::vector<QWidget *> all = t.c.controls();
    // The tick box counts as part of the tab, so moving the focus to it does not count as leaving.
    all.insert(all.end(), {t.use, t.group, t.route});
    return all;
}
