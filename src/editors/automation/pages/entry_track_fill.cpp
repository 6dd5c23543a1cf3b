// fill_entry_manager and fill_bypass_track: the entry manager's track table
// and bypass track applied to its active track page.
#include "editors/automation/core/control_access.h"
#include "editors/automation/pages/exit_track_entries.h"
#include "editors/automation/pages/entry_track_page.h"
#include "editors/automation/pages/track_page_parts.h"
#include "editors/automation/tracks/entry_track_table.h"
#include "editors/automation/tracks/track_table.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace automation;
using tracks::MemoryShow;
using tracks::TrackEntry;

namespace
{

// Yields null when the control is absent or not a tab widget, so callers test the result before
// using it.
QTabWidget *memory_tabs(QWidget *page, int b)
{
    return qobject_cast<QTabWidget *>(control(page, QStringLiteral("SSTab2"), b));
}

// Unchecks and disables the memory's options along with its frame, but leaves the loco box Text1
// as it was. For m = 23 the options are 231 to 235.
void clear_memory(QWidget *page, int m)
{
    set_on(button(page, "chkLokverwenden", m), false);
    for (int k = 1; k <= 5; ++k) {
        set_on(button(page, "optLokadr", 10 * m + k), false);
        set_enabled(button(page, "optLokadr", 10 * m + k), false);
    }
    set_enabled(control(page, QStringLiteral("Frame3"), m), false);
}

// Enables the whole memory without choosing an option; show_memory does that afterwards, since
// only it knows whether a loco or a category is stored.
void memory_in_use(QWidget *page, int m)
{
    set_on(button(page, "chkLokverwenden", m), true);
    set_enabled(control(page, QStringLiteral("Frame3"), m), true);
    for (int k = 1; k <= 5; ++k)
        set_enabled(button(page, "optLokadr", 10 * m + k), true);
    set_enabled(text_box(page, "Text1", 10 * m + 5), true);
}

void show_memory(QWidget *page, int b, int m, const MemoryShow &show, bool fifteen)
{
    QTabWidget *strip = memory_tabs(page, b);
    QLineEdit *loco = text_box(page, "Text1", 10 * m + 5);
    auto *list = qobject_cast<QComboBox *>(control(page, QStringLiteral("cmbKat"), m));
    switch (show.kind) {
    // Both kinds leave the controls alone, so what fill_track has already set for the first memory
    // stays in place.
    case MemoryShow::Keep:
    case MemoryShow::Marker:
        return;
    case MemoryShow::Off:
        clear_memory(page, m);
        return;
    case MemoryShow::Loco:
        memory_in_use(page, m);
        set_on(button(page, "optLokadr", 10 * m + 5), true);
        set_text(loco, tracks::loco_text(show));
        return;
    case MemoryShow::Category:
        memory_in_use(page, m);
        set_text(loco, tracks::loco_text(show));
        // With fifteen categories the choice lies in the list, whose rows count from 0; otherwise
        // it is an option button. Category 3 of memory 23 selects row 2 or button 233. A number
        // beyond the end of the list leaves the selection unchanged.
        if (fifteen) {
            set_on(button(page, "optLokadr", 10 * m + 5), false);
            if (list) {
                set_enabled(list, true);
                if (show.number - 1 < list->count())
                    list->setCurrentIndex(show.number - 1);
            }
        } else {
            set_on(button(page, "optLokadr", 10 * m + show.number), true);
        }
        return;
    case MemoryShow::Error:
    case MemoryShow::ErrorRed:
        // Tab 0 belongs to memory b + 2, so with b = 20 memory 23 is tab 1. The error text stays
        // on the tab after clear_memory has emptied the memory.
        if (strip)
            strip->setTabText(m - b - 2, get_text(show.kind == MemoryShow::Error ? 8725 : 8724));
        if (show.kind == MemoryShow::ErrorRed)
            track_pages::paint_caption(control(page, QStringLiteral("Frame3"), m), true);
        clear_memory(page, m);
        return;
    case MemoryShow::Overflow:
        // Unlike clear_memory, this reports the memory by number, disables the options without
        // unchecking them, disables the loco box and leaves the frame as it is.
        range_message(get_text(8866) + QString::number(m) + get_text(8867));
        set_on(button(page, "chkLokverwenden", m), false);
        for (int k = 1; k <= 5; ++k)
            set_enabled(button(page, "optLokadr", 10 * m + k), false);
        set_enabled(loco, false);
        return;
    }
}

// Reads the ten values from b: the address at b, the route at b + 1 and the memories at b + 2 to b
// + 9.
void fill_track(QWidget *page, int t, bool fifteen)
{
    const int b = tracks::track_base(t);
    const int32_t address = lncv_values[b];
    const bool unused = address == 0 || address > 65535;
    // Zero or anything above 65535 selects the unused option and hides the track's controls; 1 to
    // 4095 selects b + 3 and shows them. Other values, such as 5000, change neither. The steps
    // below run in every case.
    if (unused || (address >= 1 && address <= 4095)) {
        set_on(button(page, "Option1", unused ? b : b + 3), true);
        for (const char *n : {"Frame6", "SSTab2", "Label1", "Label2", "Label3", "Label4", "Label5", "txtTavraadr"})
            set_shown(control(page, QLatin1String(n), b), !unused);
        if (!unused)
            set_text(text_box(page, "txtTavraadr", b), tracks::receiver_address_text(address));
    }

    const TrackEntry route = tracks::entry_route(lncv_values[b + 1]);
    track_pages::show_route_entry(page, exit_tracks::route_entry(b), route);
    // A route value without a recognised form gets the same caption marking as an ErrorRed memory.
    if (route.form == TrackEntry::None)
        track_pages::paint_caption(control(page, QStringLiteral("Frame6"), b), true);

    std::array<int32_t, 8> memories{};
    for (int k = 0; k < 8; ++k)
        memories[static_cast<size_t>(k)] = lncv_values[b + 2 + k];
    // The moved memories are written back to the working values, so filling the page can change
    // them. This must come before the summary and the loop at the end, which both read
    // lncv_values.
    const tracks::MarkerMove moved = tracks::move_marker(memories);
    for (int k = 0; k < 8; ++k)
        lncv_values[b + 2 + k] = moved.memories[static_cast<size_t>(k)];
    if (moved.all_except) {
        set_on(button(page, "Option1", b + 2), true);
        QLineEdit *summary = text_box(page, "Text3", b);
        set_shown(summary, true);
        set_text(summary, tracks::build_track_summary(lncv_values, t, page_tag(page)));
        // The first memory's tab is hidden and the rest are renumbered, so memory b + 3 is shown
        // as 1. This has to precede the show_memory loop, which may replace a tab's text with an
        // error that renumbering would overwrite.
        if (QTabWidget *strip = memory_tabs(page, b)) {
            strip->setTabVisible(0, false);
            for (int k = 1; k < 8; ++k)
                strip->setTabText(k, get_text(8721) + QString::number(k));
        }
        set_on(button(page, "chkLokverwenden", b + 2), true);
        set_enabled(control(page, QStringLiteral("Frame3"), b + 2), true);
    }
    for (int m = b + 2; m <= b + 9; ++m)
        show_memory(page, b, m, tracks::memory_show(lncv_values[m], fifteen), fifteen);
}
} // namespace

// Does nothing unless the active page has tag "51". Tracks count from 1 here, and the category
// mode is settled once for all of them.
void fill_entry_manager()
{
    QWidget *page = active_page();
    if (!page || page_tag(page) != QLatin1String("51"))
        return;
    const bool fifteen = tracks::fifteen_categories(lncv_values, current_article_code);
    for (int t = 1; t <= tracks::kTrackCount; ++t)
        fill_track(page, t, fifteen);
}

void fill_bypass_track()
{
    QWidget *page = active_page();
    if (!page || page_tag(page) != QLatin1String("51"))
        return;
    // When bypass_fill reports nothing to fill, the page keeps its present state.
    const tracks::BypassFill fill = tracks::bypass_fill(lncv_values);
    if (!fill.fill)
        return;
    set_on(button(page, "Check1"), true);
    for (const char *n : {"Frame4", "Frame5", "Frame8"})
        set_shown(control(page, QLatin1String(n)), true);
    set_text(text_box(page, "Text5", 13), tracks::bypass_box_text(lncv_values, 13));
    set_text(text_box(page, "Text4", tracks::kBypassAddress),
             tracks::bypass_box_text(lncv_values, tracks::kBypassAddress));
    for (int j = 0; j < tracks::kBypassMemories; ++j) {
        // The tenfold memory number is both the index of the loco box and that of the loco option;
        // a category adds its number to it, so category 2 is option + 2.
        const int option = 10 * (tracks::kFirstBypassMemory + j);
        const tracks::BypassShow &e = fill.entries[static_cast<size_t>(j)];
        QLineEdit *loco = text_box(page, "txtIndivid", option);
        if (e.kind == tracks::BypassShow::Loco) {
            set_on(button(page, "optUmfahrgleis", option), true);
            // The box text is set for every kind except Keep, but only Loco and Category also
            // select an option.
            set_text(loco, tracks::bypass_box_text(lncv_values, tracks::kFirstBypassMemory + j));
        } else if (e.kind != tracks::BypassShow::Keep) {
            set_text(loco, tracks::bypass_box_text(lncv_values, tracks::kFirstBypassMemory + j));
            if (e.kind == tracks::BypassShow::Category)
                set_on(button(page, "optUmfahrgleis", option + e.number), true);
        }
    }
}
