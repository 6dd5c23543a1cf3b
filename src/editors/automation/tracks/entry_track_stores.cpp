/*
 * Copies what the user set in one control of the active page into lncv_values, working out the
 * memory number from the control index. An index outside the handled ranges changes nothing.
 */
#include "editors/automation/tracks/entry_track_stores.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/tracks/entry_track_table.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

using namespace automation;

void store_entry_train_filter(int index)
{
    QWidget *page = active_page();
    const int m = tracks::memory_of_index(index);
    // Each track has memories b + 2 to b + 9, so 30 and 31 are refused. Indexes 120 to 219 give 12
    // to 21 and fail here too.
    if (m < 22 || m > 119 || m % 10 < 2)
        return;
    if (index < 120) {
        if (!tracks::fifteen_categories(lncv_values, current_article_code))
            return;
        auto *list = qobject_cast<QComboBox *>(control(page, QStringLiteral("cmbKat"), m));
        if (list && list->currentIndex() >= 0 && list->currentIndex() < 15)
            lncv_values[m] = list->currentIndex() + 20001;
        return;
    }
    // Index 225 is the loco box of memory 22, and 223 its third option.
    const int k = index % 10;
    if (k == 5)
        lncv_values[m] = box_value(text_box(page, "Text1", index));
    else if (k >= 1 && k <= 4)
        lncv_values[m] = tag_value(button(page, "optLokadr", index));
}

void store_bypass_track(int index)
{
    const int lncv = index / 10;
    if (lncv < tracks::kFirstBypassMemory || lncv >= tracks::kFirstBypassMemory + tracks::kBypassMemories)
        return;
    QWidget *page = active_page();
    QAbstractButton *option = button(page, "optUmfahrgleis", index);
    if (!option)
        return;
    // Tag 0 makes the address box count; otherwise the box is not read.
    const int tag = tag_value(option);
    lncv_values[lncv] = tracks::bypass_store_value(tag, tag == 0 ? box_value(text_box(page, "txtIndivid", index)) : 0);
}
