/*
 * Builds the form for the lamp conditions and moves each one between its form fields and one
 * number in lncv_values. When loading, the stored number is decoded by the codec and
 * show_condition fills the fields. When the user edits, write_lamp_condition_lncv adjusts which
 * fields are usable, collects them into a LampConditionFields and stores the number that the codec
 * returns. Both directions share aid4_update_guard, which is held while code changes the fields,
 * so that those changes are not taken for input. The constructor must have filled on_ and off_
 * before any other method looks up a condition.
 */
#include "editors/modules/switchpanel/lamp_aid.h"

#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// The number beside each option name is the control's index and the code behind it is the entry
// code, so option 0 of the first pair is red and option 1 green. The two sides differ in spelling
// as well as in suffix (txtAdrEin, txtAdraus), so the names cannot be derived from one another.
sp::ConditionNames lamp_names(bool on_side)
{
    if (on_side)
        return {"opSchaltein",
                {{"opRGein", 0, sp::Red}, {"opRGein", 1, sp::Green}},
                {{"opBelfrein", 0, sp::Occupied}, {"opBelfrein", 1, sp::Free}},
                "lblEin",
                "txtAdrEin",
                nullptr,
                "cmbSTein",
                "chkStartein",
                "lblSTZTein",
                "cmbZTein",
                false};
    return {"opSchaltaus",
            {{"opRGaus", 0, sp::Red}, {"opRGaus", 1, sp::Green}},
            {{"opBelfraus", 0, sp::Occupied}, {"opBelfraus", 1, sp::Free}},
            "lblAus",
            "txtAdraus",
            nullptr,
            "cmbSTaus",
            "chkStartaus",
            "lblSTZTaus",
            "cmbZTaus",
            false};
}

void set_help(QWidget *w, int id)
{
    w->setProperty("helpContextId", id);
}

// What the address box of a condition shows: the address of an accessory or a
// feedback, nothing for keys, "-" for no condition or a refused one.
QString lamp_address_text(const sp::LampCondition &d)
{
    if (d.kind == sp::LampKind::Keys)
        return d.status == sp::LampCondition::Refused ? QStringLiteral("-") : QString();
    if (d.kind == sp::LampKind::None)
        return QStringLiteral("-");
    return QString::number(d.address);
}

} // namespace

LampAid::LampAid() : SwitchPanelAid(QStringLiteral("frm743004"), QStringLiteral("743004"))
{
    set_help(this, 330);
    QTabWidget *strip = add_tab_strip();
    for (int k = 1; k <= kLamps; ++k) {
        const int base = 10 * k;
        auto *page = new QWidget;
        auto *row = new QHBoxLayout(page);
        auto *sides = new QVBoxLayout;
        // Each pass appends to the list of its own side, so on_[k - 1] and off_[k - 1] both belong
        // to tab k. condition() relies on this order.
        for (int side : {1, 0}) {
            auto *box = new QFrame(page);
            box->setObjectName(fb::control_name(QStringLiteral("Frame6"), side ? k - 1 : k + 9));
            auto *col = new QVBoxLayout(box);
            QLabel *heading = fb::new_label(box, QStringLiteral("Label1"), side ? base : base + 1, QString());
            QFont f = heading->font();
            f.setUnderline(true);
            heading->setFont(f);
            col->addWidget(heading);
            auto *fields = new QWidget(box);
            col->addWidget(fields);
            sp::Condition c = sp::build_condition(fields, lamp_names(side == 1), base);
            // The kind frames are counted per side: switch-on k - 1, switch-off k + 9.
            if (auto *kinds = c.kinds[0]->parentWidget())
                kinds->setObjectName(fb::control_name(QStringLiteral("Frame7"), side ? k - 1 : k + 9));
            for (QWidget *w : fields->findChildren<QWidget *>())
                set_help(w, side ? 330 : 340);
            sp::install_address_box(c.address, aid4_update_guard);
            // Lamp 3 uses LNCV 13 for switch-on and 23 for switch-off. Lamp 10 enters as digit 0
            // and therefore uses 10 and 20.
            const int n = side ? sp::lamp_on_lncv(k) : sp::lamp_off_lncv(k);
            stands_for_lncvs(c.address, {n}, [side, n] {
                return lamp_address_text(sp::decode_lamp_condition(side == 1, lncv_values[n]));
            });
            // Kind, state and keys take the address typed: one entry with the box.
            for (QWidget *w : c.controls())
                declare_lncvs(w, {n});
            // User edits only: the program's own changes of the fields store nothing.
            auto write = [this, side, base] { write_lamp_condition_lncv(side, base); };
            // In Qt, textEdited, activated and clicked stay silent on setText, setCurrentIndex and
            // setChecked. Using textChanged, currentIndexChanged or toggled here would let filling
            // the form trigger writes.
            connect(c.address, &QLineEdit::textEdited, this, write);
            connect(c.start, &QComboBox::activated, this, write);
            connect(c.target, &QComboBox::activated, this, write);
            connect(c.check, &QCheckBox::clicked, this, write);
            for (QButtonGroup *g : {c.kind_group, c.state_group})
                connect(g, &QButtonGroup::buttonClicked, this, write);
            (side ? on_ : off_).push_back(c);
            sides->addWidget(box);
        }
        row->addLayout(sides);
        auto *clear = new QPushButton(page);
        clear->setObjectName(fb::control_name(QStringLiteral("clr_ausg"), base));
        row->addWidget(clear, 0, Qt::AlignTop);
        row->addStretch(1);
        connect(clear, &QPushButton::clicked, this, [this, base] { clear_output(base); });
        strip->addTab(page, QString::number(k));
    }
}

void LampAid::set_captions()
{
    sp::apply_captions(this, sp::lamp_captions());
}

// Empties the fields of all tabs but leaves lncv_values alone, so load() can call it before it
// reads the stored numbers.
void LampAid::reset_fields()
{
    for (int base = 10; base <= 10 * kLamps; base += 10)
        clear_lamp_output_fields(base);
}

// Index is the tab's base, 10 to 100 in steps of ten: 30 gives element 2. The result is a
// reference into the list, so callers work on the stored condition itself.
sp::Condition &LampAid::condition(int side, int index)
{
    return (side == 1 ? on_ : off_)[static_cast<size_t>(index / 10 - 1)];
}

// Makes the fields match the chosen kind: address kinds reset and lock the key lists, the keys
// kind resets and locks the address and state options. With no kind chosen nothing changes.
void LampAid::apply_lamp_condition_field_states(int side, int index)
{
    if (side != 0 && side != 1)
        return;
    sp::Condition &c = condition(side, index);
    sp::GuardOn on(aid4_update_guard);
    const int kind = c.kind();
    if (kind == 0 || kind == 1) {
        for (QComboBox *list : {c.start, c.target}) {
            list->setCurrentIndex(0);
            list->setEnabled(false);
        }
        c.check->setEnabled(false);
        c.keys_label->setEnabled(false);
        // Last, since it may move the focus.
        c.show_address_kind(kind);
    } else if (kind == 2) {
        c.address_label->setEnabled(false);
        c.address->setText(QStringLiteral("-"));
        c.address->setEnabled(false);
        c.set_states(c.accessory, false, true);
        c.set_states(c.feedback, false, true);
        c.start->setEnabled(true);
        // A target key counts only in a combination. For a single key the codec uses the start key
        // as target too.
        c.target->setEnabled(c.check->isChecked());
        c.check->setEnabled(true);
        c.keys_label->setEnabled(true);
    }
}

// Takes no guard itself; clear_lamp_output_fields holds it around both calls.
void LampAid::clear_condition(sp::Condition &c)
{
    sp::clear_button_group(c.kind_group);
    c.address_label->setEnabled(false);
    c.address->setText(QStringLiteral("-"));
    c.address->setEnabled(false);
    c.set_states(c.accessory, false, true);
    c.set_states(c.feedback, false, true);
    for (QComboBox *list : {c.start, c.target}) {
        list->setCurrentIndex(0);
        list->setEnabled(false);
    }
    c.check->setEnabled(false);
    c.keys_label->setEnabled(false);
}

void LampAid::clear_lamp_output_fields(int index)
{
    sp::GuardOn on(aid4_update_guard);
    clear_condition(condition(1, index));
    clear_condition(condition(0, index));
}

// Clears the stored numbers as well as the fields. The fields are changed under the guard and so
// write nothing, which is why both LNCVs are set to 0 here explicitly.
void LampAid::clear_output(int base)
{
    clear_lamp_output_fields(base);
    const int k = base / 10;
    lncv_values[sp::lamp_on_lncv(k)] = 0;
    lncv_values[sp::lamp_off_lncv(k)] = 0;
    sp::stored();
}

void LampAid::write_lamp_condition_lncv(int side, int index)
{
    if (aid4_update_guard)
        return;
    // Must run before the fields are read, because it resets those that do not belong to the
    // chosen kind. After a change from accessory to keys, for example, the address box already
    // holds "-" when it is read below.
    apply_lamp_condition_field_states(side, index);
    sp::Condition &c = condition(side, index);
    const int k = index / 10;
    // The order follows the option index that kind() returns: 0 accessory, 1 feedback, 2 keys. A
    // negative index means that no option is chosen and becomes None.
    static const sp::LampKind kinds[] = {sp::LampKind::Accessory, sp::LampKind::Feedback, sp::LampKind::Keys};
    const int kind = c.kind();
    sp::LampConditionFields f;
    f.on_side = side == 1;
    f.kind = kind < 0 ? sp::LampKind::None : kinds[kind];
    f.state = c.state();
    f.address = sp::field_number(c.address->text());
    f.start = c.start->currentIndex();
    f.target = c.target->currentIndex();
    f.combination = c.check->isChecked();
    const sp::Outcome out = sp::lamp_condition_outcome(f);
    if (out.message)
        sp::show_aid_message(*out.message);
    // Tests whether a value is present, not whether it is nonzero: an outcome of 0 is stored and
    // empties the LNCV. Without a value, as for an unfinished or refused entry, the old number
    // stays.
    if (!out.value)
        return;
    lncv_values[side == 1 ? sp::lamp_on_lncv(k) : sp::lamp_off_lncv(k)] = *out.value;
    sp::stored();
}

// Expects fields just reset and a kind other than None, since whatever is neither keys nor
// accessory is shown as feedback.
void LampAid::show_condition(sp::Condition &c, const sp::LampCondition &d)
{
    if (d.kind == sp::LampKind::Keys) {
        c.kinds[2]->setChecked(true);
        c.start->setEnabled(true);
        c.check->setEnabled(true);
        // A refused key entry has no usable key numbers. The option is still marked and the start
        // list opened, so the user can choose a key at once.
        if (d.status == sp::LampCondition::Refused)
            return;
        c.keys_label->setEnabled(true);
        c.address->setText(lamp_address_text(d));
        c.check->setChecked(d.combination);
        c.start->setCurrentIndex(d.start);
        c.target->setEnabled(d.combination);
        if (d.combination)
            c.target->setCurrentIndex(d.target);
        return;
    }
    const int kind = d.kind == sp::LampKind::Accessory ? 0 : 1;
    c.kinds[kind]->setChecked(true);
    c.address_label->setEnabled(true);
    c.address->setEnabled(true);
    c.address->setText(lamp_address_text(d));
    c.set_states(kind == 0 ? c.accessory : c.feedback, true, false);
    c.choose_state(d.state);
}

void LampAid::load()
{
    reset_fields();
    // Needed for the filling below, beyond the guard that clear_lamp_output_fields takes during
    // the reset.
    sp::GuardOn on(aid4_update_guard);
    for (int side : {1, 0}) {
        for (int k = 1; k <= kLamps; ++k) {
            const int n = side ? sp::lamp_on_lncv(k) : sp::lamp_off_lncv(k);
            const sp::LampCondition d = sp::decode_lamp_condition(side == 1, lncv_values[n]);
            // An empty LNCV keeps the state that reset_fields left.
            if (d.status == sp::LampCondition::Empty)
                continue;
            if (d.kind != sp::LampKind::None)
                show_condition(condition(side, 10 * k), d);
            // A refused entry is reported, yet its number stays in lncv_values until the user
            // edits or clears the condition. For 20490 in LNCV 13 the number part 2049 is too
            // high, so the message starts at text 8141 and takes its title from 8143.
            if (d.status == sp::LampCondition::Refused)
                sp::show_aid_message(sp::lamp_refusal_message(n, k, d, [](int t) { return get_text(t).toStdString(); }),
                                     d.refusal_group + 2);
        }
    }
}
