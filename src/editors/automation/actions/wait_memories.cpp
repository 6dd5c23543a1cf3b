/*
 * Fills and stores the eight wait memories, which exist only on the block-section page of
 * second-generation articles. Memory w is spread over the selector in LNCV 110 + w and the seconds
 * in LNCV 120 + w, and the control indexes follow these numbers. fill_wait_row_times must run
 * after fill_wait_row_filters: it shows a memory that has a time but no selector, and the filter
 * fill would hide it again.
 */
#include "editors/automation/actions/wait_memories.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_box_texts.h"
#include "editors/automation/actions/memory_controls.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/module_generation.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

using namespace automation;

namespace actions
{
bool wait_selector_article()
{
    return is_second_generation_article();
}

bool wait_selector_from_list()
{
    return fifteen_categories(current_article_code, lncv_values[15], lncv_values[16]);
}
} // namespace actions

using namespace actions;

namespace
{
const QString kDash = QStringLiteral("-");

// Both fills get their page here, so on a page with Tag "4" they do nothing.
QWidget *block_page()
{
    QWidget *page = active_page();
    return page && page_tag(page) == QLatin1String("3") ? page : nullptr;
}

void show_wait_memory(QWidget *page, int i, bool shown)
{
    set_shown(control(page, QStringLiteral("Frame16"), i), shown);
    set_on(button(page, "chkWartezeit", i), shown);
}
} // namespace

void fill_wait_row_filters()
{
    QWidget *page = block_page();
    if (!page || !wait_selector_article())
        return;
    // Decides whether a category is shown through the list or through one of four options.
    const bool lists = wait_selector_from_list();
    for (int i = 110; i <= 117; ++i) {
        const int v = lncv_values[i];
        QLineEdit *address = text_box(page, "txtWarteadr", i);
        const int category = v - kAllLocos;
        // Only a loco address shows in the box: a page that stays loaded keeps no old one.
        set_text(address, wait_address_text(v));
        if (v >= 1 && v <= 19999) {
            show_wait_memory(page, i, true);
            choose(page, "optWartezeit", i);
        } else if (v == kAllLocos) {
            show_wait_memory(page, i, true);
            choose(page, "optWartezeit", 5000 + i);
        } else if (category >= 1 && category <= 15 && lists) {
            show_wait_memory(page, i, true);
            choose(page, "optWartezeit", 1000 + i);
            // The wait lists follow the 30 lists of the action memories, so memory 110 uses cmbKat
            // 30.
            if (QComboBox *list = combo(page, "cmbKat", i - 80))
                list->setCurrentIndex(category - 1);
        } else if (category >= 1 && category <= 4) {
            show_wait_memory(page, i, true);
            // The thousands of the index name the choice: category 3 of memory 112 is option 3112,
            // while 112 is the loco option and 5112 all trains.
            choose(page, "optWartezeit", 1000 * category + i);
        } else {
            show_wait_memory(page, i, false);
            // Categories 5 to 15 cannot be shown without the list, so all six options are cleared
            // and none appears to be the stored choice.
            if (category >= 5 && category <= 15)
                for (int j = 0; j <= 5; ++j)
                    set_on(button(page, "optWartezeit", 1000 * j + i), false);
        }
    }
}

void fill_wait_row_times()
{
    QWidget *page = block_page();
    if (!page)
        return;
    for (int j = 120; j <= 127; ++j) {
        const int v = lncv_values[j];
        // Where no time is held the memory keeps what its selector showed; only
        // the box follows the value.
        set_text(text_box(page, "txtWartezeit", j), wait_seconds_text(v));
        // Time 123 belongs to the frame and tick of memory 113. This branch only shows a memory
        // and never hides one.
        if (v != kNoValue && v > 0)
            show_wait_memory(page, j - 10, true);
    }
}

void store_wait_time(int index)
{
    QLineEdit *box = text_box(active_page(), "txtWartezeit", index);
    // index is also the LNCV written below, so the range test keeps other values from being
    // overwritten.
    if (!box || index < 120 || index > 127)
        return;
    const int t = box_value(box);
    if (t >= 1 && t <= kWaitSecondsMax) {
        write_lncv(index, t);
        return;
    }
    range_message(get_text(8829) + QString::number(index) + get_text(8830));
    write_lncv(index, 0);
    box->setText(kDash);
    select_whole(box);
}
