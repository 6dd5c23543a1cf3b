/*
 * Takes a snapshot of a control's enabled state, tick, text or list position, and later puts a
 * whole list of snapshots back with the controls' signals blocked. Only values that differ are
 * written.
 */
#include "editors/framework/control_state.h"

#include "editors/framework/field_binding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

ControlState state_of(QWidget *w)
{
    // Reads the control's own disabling; isEnabled() would also be false when just a parent is
    // disabled.
    ControlState c{w, !w->testAttribute(Qt::WA_ForceDisabled), {}, {}, {}};
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
        c.checked = b->isChecked();
    if (auto *box = qobject_cast<QLineEdit *>(w))
        c.text = box->text();
    if (auto *list = qobject_cast<QComboBox *>(w))
        c.index = list->currentIndex();
    return c;
}

void set_back(const QList<ControlState> &states)
{
    // The first pass unticks and restores everything else, the second only ticks, so no later
    // untick can follow a restored tick.
    for (bool chosen : {false, true})
        for (const ControlState &c : states) {
            // The guarded pointer is null if the control was destroyed since the snapshot.
            if (!c.control)
                continue;
            const QSignalBlocker quiet(c.control);
            auto *b = qobject_cast<QAbstractButton *>(c.control.data());
            if (b && c.checked && *c.checked == chosen && b->isChecked() != chosen)
                fb::set_checked(b, chosen);
            if (chosen)
                continue;
            // The attribute means disabled, so being equal to the wanted enabled state means a
            // difference.
            if (c.control->testAttribute(Qt::WA_ForceDisabled) == c.enabled)
                c.control->setEnabled(c.enabled);
            auto *box = qobject_cast<QLineEdit *>(c.control.data());
            if (box && c.text && box->text() != *c.text)
                box->setText(*c.text);
            auto *list = qobject_cast<QComboBox *>(c.control.data());
            if (list && c.index && list->currentIndex() != *c.index)
                list->setCurrentIndex(*c.index);
        }
}
