/*
 * Fills ready-made group boxes with the controls of one action memory or speed row. Each control
 * is named from a fixed word and an index computed from the memory or row number, and the page
 * code finds it again by that name, so the index formulas here must agree with those in
 * memory_pages.cpp. Options and check boxes carry their value in the Tag property. Numeric boxes
 * start with a dash and are tied to the LNCV whose value they show again once left.
 */
#include "editors/automation/pages/memory_page_widgets.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_box_texts.h"
#include "editors/automation/actions/memory_fills.h"
#include "editors/framework/input_helpers.h"
#include "services/working_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace actions;

namespace memory_page
{
// Memory m owns the Option1 indices 6 * m to 6 * m + 5, so m = 2 uses 12 to 17. The result is null
// when lists is false.
QComboBox *add_train_filter(QGroupBox *loco, int m, bool lists)
{
    auto *lh = new QHBoxLayout(loco);
    option(loco, lh, "Option1", 6 * m, kAllLocos);
    option(loco, lh, "Option1", 6 * m + 1, kAllLocos + 1);
    QComboBox *list = nullptr;
    if (lists) {
        list = named(new QComboBox(loco), "cmbKat", m);
        // Entries start at 1, so the list position of an entry is its number minus 1.
        for (int n = 1; n <= 15; ++n)
            list->addItem(QStringLiteral("- %1 -").arg(n));
        lh->addWidget(list);
    }
    for (int c = 2; c <= 4; ++c)
        option(loco, lh, "Option1", 6 * m + c, kAllLocos + c);
    option(loco, lh, "Option1", 6 * m + 5, 9999);
    QLineEdit *address = dash_box(loco, "Text1", m, 80);
    // An address the filter cannot hold is not stored: leaving shows the filter's.
    stands_for_lncvs(address, {filter_lncv(m)}, [m] { return filter_loco_text(lncv_values[filter_lncv(m)]); });
    takes_at_most(address, kLocoMax);
    lh->addWidget(address);
    lh->addStretch(1);
    return list;
}

void add_function_boxes(QGroupBox *functions, int m)
{
    auto *fh = new QHBoxLayout(functions);
    // Names advance by 13 per memory, so kFunctionCount must not exceed 13, or two memories would
    // share names. The Tag is the function's bit: for m = 2, b = 3 gives Check3_29 with Tag 8.
    for (int b = 0; b < kFunctionCount; ++b) {
        auto *c = named(new QCheckBox(QStringLiteral("f%1").arg(b), functions), "Check3", 13 * m + b);
        c->setProperty("Tag", QString::number(1 << b));
        fh->addWidget(c);
    }
    fh->addStretch(1);
}

void add_switch_options(QGroupBox *switching, int m)
{
    auto *sv = new QVBoxLayout(switching);
    option(switching, sv, "Option3", 3 * m, kSwitchOn);
    option(switching, sv, "Option3", 3 * m + 1, kSwitchOff);
    option(switching, sv, "Option3", 3 * m + 2, kSwitchToggle);
}

void add_timing(QGroupBox *timing, int m, int label_index, bool block_page)
{
    auto *tg = new QVBoxLayout(timing);
    auto *timed = named(new QCheckBox(timing), "Check2", m);
    timed->setProperty("Tag", QString::number(kTimed));
    tg->addWidget(timed);
    auto *dh = new QHBoxLayout;
    dh->addWidget(named(new QLabel(timing), "Label2", label_index));
    auto *duration = dash_box(timing, "Text4", m);
    // Stays closed until the timed box is on; MemoryPage::follow_timed opens and closes it.
    duration->setEnabled(false);
    // A duration refused after its first digits were stored shows those once left.
    stands_for_lncvs(duration, {options_lncv(m)}, [m, block_page] {
        return duration_text(lncv_values[options_lncv(m)], special_function_coding(block_page))
            .value_or(QStringLiteral("-"));
    });
    dh->addWidget(duration);
    dh->addWidget(named(new QLabel(timing), "Label3", m));
    dh->addStretch(1);
    tg->addLayout(dh);
}

// Row i owns the Option6 indices 3 * i to 3 * i + 2, and its box uses the last of them: i = 2
// gives Text3_8, the name MemoryPage::open_speed_box works out from a unit option's index.
void add_speed(QGroupBox *speed, int i)
{
    auto *sv = new QVBoxLayout(speed);
    auto *vh = new QHBoxLayout;
    vh->addWidget(named(new QLabel(speed), "Label4", i));
    QLineEdit *value = dash_box(speed, "Text3", 3 * i + 2);
    // A speed beyond the unit's limit is not stored: leaving shows what the row keeps.
    stands_for_lncvs(value, {60 + i}, [i] { return lncv_display_text(lncv_values[60 + i]); });
    // Another unit may still take a speed beyond the chosen one's limit.
    takes_at_most(value, speed_limit(kUnitKmh));
    vh->addWidget(value);
    vh->addStretch(1);
    sv->addLayout(vh);
    option(speed, sv, "Option6", 3 * i, kUnitSteps);
    option(speed, sv, "Option6", 3 * i + 1, kUnitPercent);
    option(speed, sv, "Option6", 3 * i + 2, kUnitKmh);
}
} // namespace memory_page
