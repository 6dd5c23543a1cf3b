/*
 * Gives the action-memory pages their common behaviour: opening and closing the boxes that depend
 * on another control, tying each control to the LNCVs it stores into, loading captions, and
 * registering the windows. Controls are reached by name and index, so the index arithmetic must
 * match the builders that named them. Registration hands the fill routines to the dispatcher and
 * gives each window a maker that creates its page on request.
 */
#include "editors/automation/pages/memory_pages.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_fills.h"
#include "editors/automation/actions/wait_memories.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <utility>

MemoryPage::MemoryPage(bool second_generation, const QString &first_window, const QString &second_window,
                       const QString &tag)
    : GenerationPage(second_generation ? second_window : first_window, tag, second_generation ? 2 : 1),
      second_(second_generation)
{
}

// Called for a memory whose timed box may have changed; it only adjusts the duration box and
// stores nothing itself.
void MemoryPage::follow_timed(int m) const
{
    QLineEdit *duration = box("Text4", m);
    if (automation::is_on(btn("Check2", m))) {
        duration->setEnabled(true);
        // A dash counts as 0, so a box without a duration is emptied for typing, while a number
        // already there is kept.
        if (automation::box_value(duration) == 0)
            duration->clear();
        duration->setFocus();
    } else {
        duration->setText(QStringLiteral("-"));
        duration->setEnabled(false);
    }
}

// A box that already holds a number is left alone, so changing the unit does not discard the
// speed.
void MemoryPage::open_speed_box(int index) const
{
    // Integer division turns a unit option's index into its row: index 7 is row 2, whose box is
    // Text3_8.
    QLineEdit *value = box("Text3", 3 * (index / 3) + 2);
    if (value && automation::box_value(value) == 0) {
        value->setEnabled(true);
        value->clear();
        value->setFocus();
    }
}

// The number m selects the family: 0 to 9 are special functions, 10 to 19 speed rows, and from 20
// on switching rows. The filter controls are declared alike for all three; the rest differ by
// family.
void MemoryPage::declare_memory_lncvs(int m, bool block_page) const
{
    using actions::filter_lncv;
    // Declares a run of count controls of one name, starting at index first, for the same LNCVs.
    auto each = [this](const char *name, int first, int count, const QList<int> &lncvs) {
        for (int i = first; i < first + count; ++i)
            declare_lncvs(control(QLatin1String(name), i), lncvs);
    };
    const QList<int> filter{filter_lncv(m)};
    each("Check1", m, 1, filter);
    each("Option1", 6 * m, 6, filter);
    each("cmbKat", m, 1, filter);
    // What a memory's own controls store besides its filter; on the block page its
    // direction and moment go into the same LNCV.
    QList<int> own;
    // The function boxes have LNCV 30 + m to themselves, while the switching options, timed box
    // and position list share the options LNCV and so form one entry.
    if (m < 10) {
        own = {actions::options_lncv(m)};
        each("Check3", 13 * m, actions::kFunctionCount, {30 + m});
        each("Option3", 3 * m, 3, own);
        each("Check2", m, 1, own);
        each("cmbPosition", m, 1, own);
    } else if (m < 20) {
        // A unit or a direction stores the value typed with it.
        const int i = m - 10;
        // For m = 12, i is 2: the row stores into LNCVs 62 and 72 through Option6_6 to Option6_8
        // and Text3_8.
        own = {60 + i, 70 + i};
        each("Option6", 3 * i, 3, own);
        each("Text3", 3 * i + 2, 1, own);
    } else {
        // For m = 23 the controls start at index 930, the entry is LNCV 93 and own becomes LNCV
        // 103. The address, group and route boxes are tied to that same entry LNCV by
        // build_switching_row.
        const int b = 900 + 10 * (m - 20);
        const QList<int> entry{90 + m - 20};
        each("opSchalt1", b, 3, entry);
        each("opRG1", b, 2, entry);
        each("opBelfr1", b, 2, entry);
        own = {100 + m - 20};
    }
    // This must come after the branches above, since it declares the direction and moment controls
    // for whatever own was set to there.
    if (block_page) {
        each("Option4", 3 * m, 3, own);
        each("Option5", 2 * m, 2, own);
    }
}

// The widget's class decides where the text goes, and a caption whose control is of none of these
// classes, or is absent from the page, is skipped because the casts then give null.
void apply_page_captions(EditorForm &page, const QList<PageCaption> &captions)
{
    for (const PageCaption &c : captions) {
        QWidget *w = page.control(c.name, c.index);
        const QString text = get_text(c.number);
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            tabs->setTabText(c.tab, text);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(text);
    }
}

void register_memory_pages(const QString &first_window, const QString &second_window, const QString &tag,
                           const std::function<EditorForm *(bool second)> &make)
{
    // Spelling out the first pair fixes the element type for the braced ones after it, so every
    // fill routine listed here must have the same signature.
    for (auto [which, fill] : {std::pair{PageFill::SpecialFunctionFilters, &fill_special_function_filters},
                               {PageFill::SpecialFunctionBits, &fill_special_function_bits},
                               {PageFill::SpecialFunctionOptions, &fill_special_function_options},
                               {PageFill::SpeedRowFilters, &fill_speed_row_filters},
                               {PageFill::SpeedRowValues, &fill_speed_row_values},
                               {PageFill::SpeedRowOptions, &fill_speed_row_options},
                               {PageFill::MagnetRowFilters, &fill_magnet_row_filters},
                               {PageFill::MagnetRowSwitches, &fill_magnet_row_switches},
                               {PageFill::MagnetRowOptions, &fill_magnet_row_options},
                               {PageFill::WaitRowFilters, &fill_wait_row_filters},
                               {PageFill::WaitRowTimes, &fill_wait_row_times}})
        provide_page_fill(which, fill);
    // No family routine: after a read or a file load the page lays itself out
    // anew through its own fill, as on activation.
    register_editor({first_window, tag, [make] { return make(false); }});
    // Each maker holds its own copy of make, so the caller's function object need not outlive this
    // call.
    register_editor({second_window, tag, [make] { return make(true); }});
}
