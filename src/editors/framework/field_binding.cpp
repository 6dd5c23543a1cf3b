/*
 * Ties line edits, radio buttons and check boxes to entries of the global lncv_values table. A
 * fill turns table values into text or ticks; a user edit goes the other way, through
 * evaluate_entry, which only decides, and store, which writes the table, corrects the box and
 * shows the refusal message. The binder finds controls by object name, so a form must have created
 * and named them before it adds its fields and groups. Focus changes pass through one event filter
 * that tidies the text and, for some fields, stores on leaving.
 */
#include "editors/framework/field_binding.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/input_helpers.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <climits>

namespace fb
{

// Parsing stops at the first character that is not a digit, so "12a" gives 12, while "-", "?", an
// empty text and a leading blank give 0.
int leading_number(const QString &text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    long long v = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        any = true;
        // Digits stop counting once v reaches twelve figures, which keeps the long long from
        // overflowing however long the text is; the clamp below then brings the result into int
        // range.
        if (v < 100000000000LL)
            v = v * 10 + (text[i].unicode() - u'0');
    }
    if (!any)
        return 0;
    if (negative)
        v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

QString control_name(const QString &name, int index)
{
    return index < 0 ? name : name + u'_' + QString::number(index);
}

namespace
{

int upper_bound(const Field &f, const LncvTable &values)
{
    return f.upper ? f.upper(values) : f.hi;
}

// Show::Bounds needs the whole table because the upper limit may depend on other LNCVs; the other
// rules look at v alone.
bool in_shown_range(const Field &f, int v, const LncvTable &values)
{
    switch (f.show) {
    case Show::Known:
        return v >= 1 && v <= 66665;
    case Show::Address:
        return v >= 1 && v <= 65535;
    case Show::NoValueOnly:
        return v != kNoValue;
    case Show::Bounds:
        return v >= f.lo && v <= upper_bound(f, values);
    case Show::KeepNoValue:
        return true;
    }
    return false;
}

} // namespace

QString shown_text(const Field &field, int value, const LncvTable &values)
{
    if (field.shows)
        return field.shows(value) ? QString::number(value) : QStringLiteral("-");
    return in_shown_range(field, value, values) ? QString::number(value) : QStringLiteral("-");
}

// Changes neither the box nor the table: the caller applies the Entry. A field's own entry
// function takes over completely, so lo, hi, check and invalid are then not consulted.
Entry evaluate_entry(const Field &f, const QString &text, const LncvTable &values)
{
    if (f.entry)
        return f.entry(text, values);
    Entry e;
    const int v = leading_number(text);
    switch (f.invalid) {
    case Invalid::CutTo4: {
        int stored = v;
        // The length counts as well as the value, so "000001" is cut although it reads as 1.
        // "70000" becomes "7000" and 7000 is stored; "-12345" becomes "-123", which is stored as
        // 0.
        if (v > 65534 || text.size() > 5) {
            e.text = text.left(4);
            stored = leading_number(*e.text);
        }
        e.value = stored < 0 ? 0 : stored;
        return e;
    }
    case Invalid::DashZero:
        if (v > 65534 || text.size() > 5) {
            // The value keeps its default of 0, so the LNCV becomes 0 while the box shows "-".
            e.text = QStringLiteral("-");
            return e;
        }
        e.value = v < 0 ? 0 : v;
        return e;
    case Invalid::QuestionMark:
    case Invalid::DashRefocus:
        break;
    }
    int message = 0;
    if (f.check)
        message = f.check(v, values);
    else if (v < f.lo || v > upper_bound(f, values))
        message = f.message;
    // Message number 0 means accepted, for check and for the range alike: a field whose message is
    // 0 stores an out-of-range number as it is.
    if (message == 0) {
        e.value = v;
        return e;
    }
    // value stays 0 and keep stays false, so a refused entry still writes 0 to the LNCV in store.
    e.refused = true;
    e.message = message;
    e.text = f.invalid == Invalid::DashRefocus ? QStringLiteral("-") : QStringLiteral("?");
    return e;
}

void choose(QRadioButton *button, bool chosen)
{
    set_checked(button, chosen);
}

void set_checked(QAbstractButton *button, bool on)
{
    // An unchanged button returns early, so no toggled signal is raised for it.
    if (!button || button->isChecked() == on)
        return;
    // Qt keeps the checked button of an exclusive group checked.
    QButtonGroup *group = on ? nullptr : button->group();
    const bool group_exclusive = group && group->exclusive();
    const bool auto_exclusive = button->autoExclusive();
    if (group_exclusive)
        group->setExclusive(false);
    // Auto-exclusive siblings also keep their checked button checked, so this is lifted for
    // clearing only. When a button is being checked it stays on, and Qt clears the siblings by
    // itself.
    if (!on)
        button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(auto_exclusive);
    if (group_exclusive)
        group->setExclusive(true);
}

void refresh_modified_state()
{
    update_modified_state();
}

void stands_for(QWidget *box, const QList<int> &lncvs)
{
    declare_lncvs(box, lncvs);
}

bool own_lncvs_unchanged(const QWidget *box, const LncvTable &before, const LncvTable &now)
{
    const QList<int> own = declared_lncvs(box);
    if (own.isEmpty())
        return before == now;
    // Numbers outside the table are skipped, which also keeps the indexing within bounds.
    return std::all_of(own.cbegin(), own.cend(),
                       [&](int lncv) { return lncv < 0 || lncv >= LncvTable::size() || before[lncv] == now[lncv]; });
}

// The form is the QObject parent, so the binder is destroyed with it and needs no other owner.
FieldBinder::FieldBinder(QWidget *form) : QObject(form), form_(form) {}

void FieldBinder::add_fields(const std::vector<Field> &fields)
{
    for (const Field &f : fields) {
        auto *e = control<QLineEdit>(form_, f.control, f.index);
        Q_ASSERT_X(e, "FieldBinder", qPrintable(control_name(f.control, f.index)));
        if (!e)
            continue;
        // fields_, edits_ and edited_ run in parallel and only ever grow together, so the index i
        // captured below stays valid. A control that is not found is skipped before any of the
        // three is extended.
        const int i = static_cast<int>(fields_.size());
        fields_.push_back(f);
        edits_.push_back(e);
        edited_.push_back(false);
        // One box may stand for several LNCVs (another per article): leaving it shows
        // what the field stored last holds, as the fill shows it.
        QList<int> own = declared_lncvs(e);
        if (!own.contains(f.lncv))
            own << f.lncv;
        // Until something is stored, the first field bound to the box is the one it shows again.
        if (!last_stored_.contains(e))
            last_stored_.insert(e, i);
        // last_stored_ is looked up when the text is asked for, not now, so the answer follows
        // later stores.
        stands_for_lncvs(e, own, [this, e] { return held_text(last_stored_.value(e)); });
        if (f.out_of_reach)
            declare_out_of_reach(e, f.out_of_reach);
        if (f.max_length > 0)
            e->setMaxLength(f.max_length);
        e->installEventFilter(this);
        install_key_filter(e, f.keys);
        connect(e, &QLineEdit::textEdited, this, [this, i] {
            edited_[static_cast<size_t>(i)] = true;
            store(i);
        });
    }
}

QString FieldBinder::held_text(int field_index) const
{
    const Field &field = fields_[static_cast<size_t>(field_index)];
    QLineEdit *e = edits_[static_cast<size_t>(field_index)];
    // A fill leaves a box as it is where its LNCV holds no value.
    if (field.show == Show::KeepNoValue && lncv_values[field.lncv] == kNoValue)
        return e->text();
    return dash_for_zero(shown_text(field, lncv_values[field.lncv], lncv_values));
}

void FieldBinder::add_group(const OptionGroup &group)
{
    // The click handler keeps the index rather than a reference, because a later add_group may
    // reallocate groups_.
    const int g = static_cast<int>(groups_.size());
    groups_.push_back(group);
    for (const OptionButton &b : group.buttons) {
        auto *rb = control<QRadioButton>(form_, b.control, b.index);
        Q_ASSERT_X(rb, "FieldBinder", qPrintable(control_name(b.control, b.index)));
        if (!rb)
            continue;
        const int index = b.index;
        declare_lncvs(rb, {group.lncv});
        connect(rb, &QRadioButton::clicked, this, [this, g, index] {
            const OptionGroup &grp = groups_[static_cast<size_t>(g)];
            // clicked arrives after the checked state has changed, so the sum already includes the
            // new choice. The value is stored before after runs, and the refresh comes last so
            // that it also covers what after changed.
            lncv_values[grp.lncv] = group_sum(grp);
            if (grp.after)
                grp.after(index);
            if (grp.refresh)
                refresh_modified_state();
        });
    }
}

void FieldBinder::add_checks(const CheckGroup &group)
{
    const int g = static_cast<int>(checks_.size());
    checks_.push_back(group);
    for (int i = 0; i < group.count; ++i) {
        auto *box = control<QCheckBox>(form_, group.control, i);
        Q_ASSERT_X(box, "FieldBinder", qPrintable(control_name(group.control, i)));
        if (!box)
            continue;
        box->setProperty("Tag", 1 << i);
        declare_lncvs(box, {group.lncv});
        // clicked also comes from the space bar: a keyboard tick stores as a click does.
        connect(box, &QCheckBox::clicked, this, [this, g] {
            // The value is rebuilt from all boxes instead of flipping one bit: boxes 0 and 3
            // ticked give 1 + 8 = 9.
            const CheckGroup &grp = checks_[static_cast<size_t>(g)];
            int sum = 0;
            for (int k = 0; k < grp.count; ++k)
                if (auto *b = control<QCheckBox>(form_, grp.control, k); b && b->isChecked())
                    sum += 1 << k;
            lncv_values[grp.lncv] = sum;
            if (grp.refresh)
                refresh_modified_state();
        });
    }
}

void FieldBinder::fill_checks(const LncvTable &values) const
{
    for (const CheckGroup &grp : checks_) {
        const int v = values[grp.lncv];
        // The test against kNoValue matters only for a group whose max reaches that far. A valid 5
        // ticks boxes 0 and 2 and clears the others.
        const bool valid = v >= 0 && v <= grp.max && v != kNoValue;
        if (!valid && !grp.clear_when_invalid)
            continue;
        for (int k = 0; k < grp.count; ++k)
            if (auto *b = control<QCheckBox>(form_, grp.control, k))
                b->setChecked(valid && (v & (1 << k)));
    }
}

// Works from the buttons' current state, so one group may hold several independent choices: chosen
// tags 1 and 2 from two pairs give 3.
int FieldBinder::group_sum(const OptionGroup &group) const
{
    int sum = 0;
    for (const OptionButton &b : group.buttons) {
        auto *rb = control<QRadioButton>(form_, b.control, b.index);
        if (rb && rb->isChecked())
            sum += b.tag;
    }
    return sum;
}

void FieldBinder::fill_fields(const LncvTable &values, int up_to) const
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        const Field &f = fields_[i];
        if (f.lncv > up_to || (f.show == Show::KeepNoValue && values[f.lncv] == kNoValue))
            continue;
        // The text comes from the table passed in, not from lncv_values. setText does not emit
        // textEdited, so this cannot start a store.
        edits_[i]->setText(shown_text(f, values[f.lncv], values));
    }
}

// Returns the first box bound to lncv, or null when no field has it.
QLineEdit *FieldBinder::edit(int lncv) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].lncv == lncv)
            return edits_[i];
    return nullptr;
}

void FieldBinder::show_lncv(int lncv) const
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].lncv == lncv)
            edits_[i]->setText(shown_text(fields_[i], lncv_values[lncv], lncv_values));
}

void FieldBinder::store_lncv(int lncv)
{
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].lncv == lncv)
            store(static_cast<int>(i));
}

void FieldBinder::store(int field_index)
{
    const Field &f = fields_[static_cast<size_t>(field_index)];
    QLineEdit *e = edits_[static_cast<size_t>(field_index)];
    // Recorded before anything else, so that held_text already answers for this field if it is
    // asked while the message is open.
    last_stored_.insert(e, field_index);
    const Entry entry = evaluate_entry(f, e->text(), lncv_values);
    // The table is written before the box changes and before the message appears, so whatever runs
    // during the dialog finds the new value.
    if (!entry.keep)
        lncv_values[f.lncv] = entry.value;
    if (entry.text)
        e->setText(*entry.text);
    if (entry.refused) {
        ui::message_box(get_text(entry.message), ui::Critical);
        e->selectAll();
        if (f.invalid == Invalid::DashRefocus || entry.refocus)
            e->setFocus(Qt::OtherFocusReason);
    }
    if (f.refresh)
        refresh_modified_state();
}

namespace
{

// Drops keys a box does not admit, as the classic KeyPress filter did.
class KeyFilter : public QObject
{
public:
    KeyFilter(QObject *parent, Keys keys) : QObject(parent), keys_(keys) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        int key = classic_key_code(static_cast<QKeyEvent *>(event));
        // A negative code marks a key this filter does not judge; it goes on to the box.
        if (key < 0)
            return false;
        // The shared numeric filter admits the minus sign, so a digits-only box has to drop it
        // first.
        if (keys_ == Keys::Digits && key == '-')
            return true;
        // The key is passed by reference and comes back as 0 when refused; returning true then
        // swallows the event.
        filter_numeric_key(key);
        return key == 0;
    }

private:
    Keys keys_;
};

} // namespace

void FieldBinder::install_key_filter(QLineEdit *edit, Keys keys)
{
    // The edit owns the filter. Text pasted with the mouse raises no key press, so insertions get
    // a guard of their own.
    edit->installEventFilter(new KeyFilter(edit, keys));
    guard_numeric_insertions(edit, keys != Keys::Digits);
}

void FieldBinder::tidy_focus_in(QLineEdit *edit, Focus focus)
{
    // "-", "?" and an empty text all read as 0 and are treated like a typed 0.
    const bool zero = leading_number(edit->text()) == 0;
    switch (focus) {
    case Focus::SelectOrClear:
        if (zero) {
            edit->clear();
            return;
        }
        break;
    case Focus::DashSelect:
        if (!zero)
            return;
        edit->setText(QStringLiteral("-"));
        break;
    case Focus::EmptyIfZero:
        if (zero)
            edit->clear();
        return;
    }
    edit->selectAll();
    // A mouse click places the cursor after focus-in; select once it has.
    QTimer::singleShot(0, edit, [edit] {
        if (edit->hasFocus())
            edit->selectAll();
    });
}

void FieldBinder::apply_tidy(QLineEdit *edit, const Tidy &tidy)
{
    if (tidy.text)
        edit->setText(*tidy.text);
    if (!tidy.select)
        return;
    edit->selectAll();
    QTimer::singleShot(0, edit, [edit] {
        if (edit->hasFocus())
            edit->selectAll();
    });
}

void FieldBinder::tidy_focus_out(QLineEdit *edit)
{
    if (leading_number(edit->text()) == 0)
        edit->setText(QStringLiteral("-"));
}

// Returns false in every case, so the box still handles its own focus change. Where several fields
// share a box, the first one bound decides the tidying.
bool FieldBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    for (size_t i = 0; i < edits_.size(); ++i) {
        if (edits_[i] != watched)
            continue;
        const bool leaving = event->type() == QEvent::FocusOut;
        // Each visit starts as not typed into; the textEdited handler sets the flag again.
        if (!leaving)
            edited_[i] = false;
        // Passing through a box that stores on leaving stores nothing: it shows its LNCV again.
        if (leaving && fields_[i].leave_stores && !edited_[i]) {
            edits_[i]->setText(shown_text(fields_[i], lncv_values[fields_[i].lncv], lncv_values));
            break;
        }
        // Tidying comes before the store on leaving, so store evaluates the tidied text.
        if (fields_[i].tidy)
            apply_tidy(edits_[i], fields_[i].tidy(edits_[i]->text(), leaving));
        else if (!leaving)
            tidy_focus_in(edits_[i], fields_[i].focus);
        else
            tidy_focus_out(edits_[i]);
        // A window on its way out stores nothing more: its tables are being reset.
        auto *form = qobject_cast<EditorForm *>(form_);
        if (leaving && fields_[i].leave_stores && form_->isVisible() && !(form && form->closing()))
            store(static_cast<int>(i));
        break;
    }
    return false;
}

QLineEdit *new_edit(QWidget *parent, const QString &name, int index, int width_chars)
{
    auto *e = new QLineEdit(QStringLiteral("-"), parent);
    e->setObjectName(control_name(name, index));
    // First of the box's filters, so it runs after those that refuse a key.
    type_over_placeholder_dash(e);
    // Room for width_chars zeros in the box's font plus 16 pixels; equal minimum and maximum fix
    // the width.
    const int w = e->fontMetrics().horizontalAdvance(QString(width_chars, u'0')) + 16;
    e->setMaximumWidth(w);
    e->setMinimumWidth(w);
    return e;
}

QRadioButton *new_radio(QWidget *parent, const QString &name, int index, const QString &text)
{
    auto *r = new QRadioButton(text, parent);
    // add_group looks the button up by this name, so control and index there must match the ones
    // given here.
    r->setObjectName(control_name(name, index));
    return r;
}

QLabel *new_label(QWidget *parent, const QString &name, int index, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(control_name(name, index));
    return l;
}

QGroupBox *new_group(QWidget *parent, const QString &name, int text)
{
    auto *g = new QGroupBox(text ? get_text(text) : QString(), parent);
    g->setObjectName(name);
    return g;
}

} // namespace fb
