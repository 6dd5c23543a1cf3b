// fill_exit_manager: the exit manager's fill applied to its active track page.
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/module_generation.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/exit_track_entries.h"
#include "editors/automation/pages/exit_track_page.h"
#include "editors/automation/pages/track_page_parts.h"
#include "editors/automation/tracks/track_table.h"
#include "services/settings.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

using namespace automation;
using tracks::TrackEntry;

// Asks exit_manager_fill once for the state of the whole table and copies it to the controls, the
// tracks first and then the bypass tab. Nothing is assigned to lncv_values here. Without an active
// page it returns before anything is worked out, so no hint appears either.
void fill_exit_manager()
{
    QWidget *page = active_page();
    if (!page)
        return;
    // FrameSelekt1(22) belongs to track 1 and is built on the second generation's page only, so
    // finding it tells the two windows apart. held_fill in the page passes generation == 2 in the
    // same place; the two must agree, or a box would show another value once it is left.
    const bool selective_page = control(page, QStringLiteral("FrameSelekt1"), 22) != nullptr;
    const tracks::ExitFill fill =
        tracks::exit_manager_fill(lncv_values, current_article_code, queried_module_gen2, selective_page);
    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        const tracks::ExitTrackFill &track = fill.tracks[static_cast<size_t>(t - 1)];
        // Keep leaves the tick, the visibility and the address of the track as they stand; its
        // entries are still shown further down.
        if (track.use != tracks::ExitTrackFill::Keep) {
            const bool on = track.use == tracks::ExitTrackFill::On;
            set_on(button(page, "Check1", b), on);
            for (const char *n : {"Frame6", "Label2", "Label3", "Label4", "txtTavraadr"})
                set_shown(control(page, QLatin1String(n), b), on);
            // Track-selective switching takes the place of the excluded locos.
            set_shown(control(page, QStringLiteral("Frame3"), b), on && !track.selective);
            set_shown(control(page, QStringLiteral("Text3"), b), on && !track.selective);
            if (track.selective) {
                set_shown(control(page, QStringLiteral("FrameSelekt1"), b + 2), on);
                set_shown(control(page, QStringLiteral("FrameSelekt2"), b + 3), on);
            }
            // An unused track gets no address text, as its box has just been hidden.
            if (on)
                set_text(text_box(page, "txtTavraadr", b), tracks::receiver_address_text(track.address));
        }
        track_pages::show_route_entry(page, exit_tracks::route_entry(b), track.entry);
        // This marking lasts until restore_load_state gives the frame an empty palette again.
        if (track.entry.form == TrackEntry::None)
            track_pages::paint_caption(control(page, QStringLiteral("Frame6"), b), true);
        if (track.selective) {
            for (int k = 0; k < 2; ++k)
                track_pages::show_route_entry(page, exit_tracks::selective_entry(k + 1, b + 2 + k),
                                              track.switching[static_cast<size_t>(k)]);
            // The switching frames stand in for the summary, so a track-selective track needs no
            // text in Text3.
            continue;
        }
        // Each track's box shows that track's summary, whichever tab is shown.
        set_text(text_box(page, "Text3", b), tracks::build_track_summary(lncv_values, t, page_tag(page)));
    }
    const tracks::ExitBypassFill &bypass = fill.bypass;
    if (bypass.fill) {
        set_on(button(page, "Check1", tracks::kBypassAddress), bypass.in_use);
        for (const char *n : {"Label12", "txtCV20", "cmdErklaerung"})
            set_shown(control(page, QLatin1String(n), tracks::kBypassAddress), bypass.in_use);
        for (int r = 121; r <= 123; ++r)
            set_shown(control(page, QStringLiteral("Frame6"), r), bypass.in_use);
        set_text(text_box(page, "txtCV20", tracks::kBypassAddress), bypass.address_text());
        // The entries of an unused bypass are skipped, since their frames were hidden just above.
        // The controls of a row start at ten times its number: 1210 for row 121.
        if (bypass.in_use)
            for (int k = 0; k < tracks::kBypassEntries; ++k)
                track_pages::show_route_entry(page, exit_tracks::bypass_entry(10 * (tracks::kFirstBypassEntry + k)),
                                              bypass.entries[static_cast<size_t>(k)]);
    }
    // An empty report ends the fill before the setting is read.
    if (fill.report.isEmpty())
        return;
    // The file may say otherwise than the option read at start-up: it is read again.
    if (tracks::ini_flag_true(ini_setting(QStringLiteral("Meldungen"), QStringLiteral("Flag"))))
        show_hint(fill.report, 0);
}
