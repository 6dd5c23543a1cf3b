/*
 * Builds the controls of one condition into a grid and gives the aids a small interface to read
 * and switch them. build_condition creates the widgets and returns a Condition, which is a set of
 * plain pointers and deletes nothing, so it must not be used after its container is gone. The kind
 * and state radio buttons sit in two separate button groups, and the state group spans accessory
 * and feedback options, so one choice at most holds across both. Nothing is stored here: the
 * caller connects the signals and reads kind(), state() and the address text.
 */
#include "editors/modules/switchpanel/condition_block.h"

#include "editors/framework/field_binding.h"
#include "editors/modules/switchpanel/switchpanel_frame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sp
{

int Condition::kind() const
{
    for (int i = 0; i < 3; ++i)
        if (kinds[i]->isChecked())
            return i;
    return -1;
}

int Condition::state() const
{
    // The two lists share one exclusive group, so at most one button is checked and the order of
    // the loops does not decide the result.
    for (const auto &[b, code] : accessory)
        if (b->isChecked())
            return code;
    for (const auto &[b, code] : feedback)
        if (b->isChecked())
            return code;
    return -1;
}

void Condition::set_states(std::vector<std::pair<QRadioButton *, int>> &states, bool enabled, bool clear)
{
    // An exclusive QButtonGroup does not let its checked button be unchecked by code. Without this
    // switch setChecked(false) would leave the old choice standing.
    state_group->setExclusive(false);
    for (auto &[b, code] : states) {
        if (clear)
            b->setChecked(false);
        b->setEnabled(enabled);
    }
    state_group->setExclusive(true);
}

void Condition::show_address_kind(int k)
{
    address_label->setEnabled(true);
    address->setEnabled(true);
    auto &on = k == 0 ? accessory : feedback;
    set_states(on, true, false);
    // Clearing the other kind's states matters for state(), which looks through both lists and
    // would otherwise still return the old kind's code.
    set_states(k == 0 ? feedback : accessory, false, true);
    bool chosen = false;
    for (const auto &[b, code] : on)
        chosen = chosen || b->isChecked();
    // Without a chosen state the box is left alone, so choosing the kind alone does not move the
    // focus. clear() sends no textEdited and so starts no write by itself.
    if (field_number(address->text()) == 0 && chosen) {
        address->clear();
        address->setFocus(Qt::OtherFocusReason);
    }
}

void Condition::choose_state(int code)
{
    // Codes must differ between the two lists: with a code in both, the later button would take
    // the check from the earlier one.
    for (auto *states : {&accessory, &feedback})
        for (auto &[b, c] : *states)
            if (c == code)
                b->setChecked(true);
}

std::vector<QWidget *> Condition::controls() const
{
    // The labels are left out, as they take no input.
    std::vector<QWidget *> all{kinds[0], kinds[1], kinds[2], address, start, check, target};
    for (const auto *states : {&accessory, &feedback})
        for (const auto &[b, code] : *states)
            all.push_back(b);
    return all;
}

Condition build_condition(QWidget *container, const ConditionNames &names, int base)
{
    Condition c;
    auto name = [](const char *n) { return QString::fromLatin1(n); };
    auto *grid = new QGridLayout(container);
    c.grid = grid;
    grid->setHorizontalSpacing(12);

    // Key row.
    auto *keys = new QHBoxLayout;
    keys->setSpacing(8);
    if (names.start_label) {
        c.start_label = fb::new_label(container, name(names.start_label), base, QString());
        keys->addWidget(c.start_label);
    }
    c.start = new QComboBox(container);
    c.start->setObjectName(fb::control_name(name(names.start), base));
    c.check = new QCheckBox(container);
    c.check->setObjectName(fb::control_name(name(names.check), base));
    c.keys_label = fb::new_label(container, name(names.keys_label), base, QString());
    c.target = new QComboBox(container);
    c.target->setObjectName(fb::control_name(name(names.target), base));
    fill_key_list(c.start);
    fill_key_list(c.target);
    for (QWidget *w : {static_cast<QWidget *>(c.start), static_cast<QWidget *>(c.check),
                       static_cast<QWidget *>(c.keys_label), static_cast<QWidget *>(c.target)})
        keys->addWidget(w);
    keys->addStretch(1);
    // With the keys on top they take row 0, the states rows 1 and 2, and route_row is 3. Otherwise
    // the states take rows 0 and 1 and the keys row 2, which is then also route_row, so that row
    // is free only with the keys on top.
    const int first = names.keys_on_top ? 1 : 0;
    if (names.keys_on_top)
        grid->addLayout(keys, 0, 0, 1, 4);

    // Kind options in a borderless frame of their own.
    auto *kind_frame = new QFrame(container);
    // The frame counts from 0 while bases count in tens: base 10 gives index 0, base 200 gives 19.
    kind_frame->setObjectName(fb::control_name(QStringLiteral("Frame7"), base / 10 - 1));
    auto *kind_box = new QVBoxLayout(kind_frame);
    kind_box->setContentsMargins(0, 0, 0, 0);
    c.kind_group = new QButtonGroup(container);
    for (int i = 0; i < 3; ++i) {
        c.kinds[i] = fb::new_radio(kind_frame, name(names.kind), base + i, QString());
        c.kind_group->addButton(c.kinds[i], i);
        kind_box->addWidget(c.kinds[i]);
    }
    grid->addWidget(kind_frame, first, 0, 3, 1, Qt::AlignTop);

    // State options: one group for both kinds, so none at all can be chosen.
    c.state_group = new QButtonGroup(container);
    auto state_row = [&](const std::vector<StateOption> &options, int row) {
        std::vector<std::pair<QRadioButton *, int>> out;
        auto *line = new QHBoxLayout;
        for (const StateOption &o : options) {
            // The offset sets the name, the place in the list sets the position, and the code is
            // what state() returns; the three are independent.
            QRadioButton *b = fb::new_radio(container, name(o.name), base + o.offset, QString());
            // A feedback address typed before its state is stored with the state:
            // the click on the state must find it still in its box.
            b->setFocusPolicy(Qt::TabFocus);
            c.state_group->addButton(b);
            line->addWidget(b);
            out.emplace_back(b, o.code);
        }
        line->addStretch(1);
        grid->addLayout(line, row, 1);
        return out;
    };
    c.accessory = state_row(names.accessory, first);
    c.feedback = state_row(names.feedback, first + 1);

    c.address_label = fb::new_label(container, name(names.address_label), base, QString());
    c.address = fb::new_edit(container, name(names.address), base, 6);
    // The label and the box span both state rows, since one address serves either kind.
    grid->addWidget(c.address_label, first, 2, 2, 1);
    grid->addWidget(c.address, first, 3, 2, 1);
    if (!names.keys_on_top)
        grid->addLayout(keys, first + 2, 1, 1, 3);
    c.route_row = first + 2;
    grid->setColumnStretch(4, 1);
    return c;
}

} // namespace sp
