/*
 * Lays out a grid with one address box per row and keeps it in step with the LNCVs in the shared
 * lncv_values. A keystroke runs write_row, which hands the number to sp::store_row; load goes the
 * other way through row_text and may then offer a clean-up. The guard flag belongs to the caller
 * and is shared by reference: while it is set, write_row returns without storing.
 */
#include "editors/modules/switchpanel/address_row_aid.h"

#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "platform/ui_dialogs.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

// The row's address where its LNCVs hold its pattern, else "-".
QString row_text(const sp::RowAid &aid, int row)
{
    const std::optional<int> a = sp::fitting_address(aid, row, lncv_values.v);
    return a ? QString::number(*a) : QStringLiteral("-");
}

} // namespace

// Both references are kept for the life of the widget, aid also inside the lambdas below, so the
// RowAid and the guard must outlive it.
AddressRowAid::AddressRowAid(const sp::RowAid &aid, const QString &window, const QString &tag, bool &guard)
    : SwitchPanelAid(window, tag), aid_(aid), guard_(guard)
{
    QWidget *frame = this->frame();
    auto *grid = new QGridLayout;
    content()->addLayout(grid);
    grid->setHorizontalSpacing(24);
    grid->addWidget(fb::new_label(frame, QStringLiteral("Label1"), -1, QString()), 0, 0);
    grid->addWidget(fb::new_label(frame, QStringLiteral("Label3"), -1, QString()), 0, 1);
    grid->addWidget(fb::new_label(frame, QStringLiteral("Label4"), -1, QString()), 0, 2);
    // Aid 1 explains the colours of each pair in a fourth column.
    const bool legend = static_cast<int>(aid.captions.size()) > 5 + 2 * aid.rows;
    for (int i = 0; i < aid.rows; ++i) {
        grid->addWidget(fb::new_label(frame, QStringLiteral("Label2"), i, QString()), i + 1, 0);
        // Label2 is numbered column by column: with 4 rows, row 0 uses index 0 here on the left, 4
        // in this column and 8 in the legend column.
        grid->addWidget(fb::new_label(frame, QStringLiteral("Label2"), aid.rows + i, QString()), i + 1, 1);
        QLineEdit *edit = fb::new_edit(frame, QStringLiteral("txtAdr"), i, 6);
        grid->addWidget(edit, i + 1, 2);
        if (legend)
            grid->addWidget(fb::new_label(frame, QStringLiteral("Label2"), 2 * aid.rows + i, QString()), i + 1, 3);
        sp::install_address_box(edit, guard_);
        QList<int> lncvs;
        for (const sp::RowSlot &slot : aid.row_slots[static_cast<size_t>(i)])
            lncvs << slot.lncv;
        stands_for_lncvs(edit, lncvs, [&aid, i] { return row_text(aid, i); });
        // textEdited comes from typing only, so the setText calls in load and reset_fields do not
        // come back as writes.
        connect(edit, &QLineEdit::textEdited, this, [this, i] { write_row(i); });
    }
    grid->setColumnStretch(4, 1);
}

void AddressRowAid::set_captions()
{
    sp::apply_captions(this, aid_.captions);
}

QLineEdit *AddressRowAid::box(int row) const
{
    return control_as<QLineEdit>(QStringLiteral("txtAdr"), row);
}

void AddressRowAid::reset_fields()
{
    sp::GuardOn on(guard_);
    for (int i = 0; i < aid_.rows; ++i)
        box(i)->setText(QStringLiteral("-"));
}

void AddressRowAid::write_row(int row)
{
    if (guard_)
        return;
    const int a = sp::field_number(box(row)->text());
    // A refused address ends here with the message, before sp::stored() reports a change.
    if (sp::store_row(aid_, row, a, lncv_values.v) == sp::RowStore::Refused) {
        sp::show_aid_message({aid_.refusal_text, aid_.refusal_title});
        return;
    }
    sp::stored();
}

void AddressRowAid::load()
{
    sp::GuardOn on(guard_);
    bool rows_not_fitting = false;
    for (int i = 0; i < aid_.rows; ++i) {
        box(i)->setText(row_text(aid_, i));
        // An empty row that fits no address is no reason to ask; it must also hold values.
        rows_not_fitting = rows_not_fitting ||
                           (!sp::fitting_address(aid_, i, lncv_values.v) && sp::row_has_values(aid_, i, lncv_values.v));
    }
    const bool combinations = sp::combinations_set(lncv_values.v);
    if (!rows_not_fitting && !combinations)
        return;
    QStringList lines;
    // Each inner list is one line of the question, its texts joined without a separator.
    for (const std::vector<int> &line : aid_.question) {
        QString text;
        for (int n : line)
            text += get_text(n);
        lines << text;
    }
    const int style = ui::YesNo | (aid_.question_icon ? ui::Question : 0);
    const QString title = aid_.question_title ? get_text(aid_.question_title) : QString::fromLatin1(ui::kTitle);
    // Without a Yes the LNCVs stay as they are, and the rows that do not fit go on showing "-".
    if (ui::message_box(lines.join(QStringLiteral("\r\n")), style, title) != ui::Yes)
        return;
    if (combinations)
        sp::clear_combinations(lncv_values.v);
    // Rows are tested again rather than remembered, and those with a fitting address are passed
    // over. The boxes need no refresh, as a row that does not fit already shows "-".
    for (int i = 0; i < aid_.rows; ++i)
        if (rows_not_fitting && !sp::fitting_address(aid_, i, lncv_values.v))
            sp::store_row(aid_, i, 0, lncv_values.v);
    sp::stored();
}
