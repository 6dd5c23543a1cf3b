// fill_exit_manager: the exit manager's fill applied to its active track page.
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/module_generation.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/exit_track_entries.h"
#include "editors/automation/tracks/track_table.h"
#include "services/app_paths.h"
#include "services/settings.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

using namespace automation;
using tracks::TrackEntry;

namespace
{
const QString kDash = QStringLiteral("-");

struct EntryControls {
    std::array<QAbstractButton *, 3> kind{};
    QAbstractButton *red = nullptr, *green = nullptr, *occupied = nullptr, *free = nullptr;
    QLineEdit *address = nullptr, *group = nullptr, *route = nullptr;
    QWidget *address_label = nullptr, *group_label = nullptr, *route_label = nullptr;
};

EntryControls entry_controls(QWidget *page, const exit_tracks::EntryNames &n)
{
    EntryControls c;
    for (int k = 0; k < 3; ++k)
        c.kind[static_cast<size_t>(k)] = button(page, n.kind, n.kind_at + k * n.kind_step);
    c.red = button(page, n.red_green, n.state_at);
    c.green = button(page, n.red_green, n.state_at + n.state_step);
    c.occupied = button(page, n.occupied_free, n.state_at);
    c.free = button(page, n.occupied_free, n.state_at + n.state_step);
    c.address = text_box(page, n.address, n.address_at);
    c.group = text_box(page, n.group, n.route_at);
    c.route = text_box(page, n.route, n.route_at);
    c.address_label = control(page, QLatin1String(n.address_label), n.address_label_at);
    c.group_label = control(page, QLatin1String(n.group_label), n.route_label_at);
    c.route_label = control(page, QLatin1String(n.route_label), n.route_label_at);
    return c;
}

void apply_entry(const EntryControls &c, const TrackEntry &e)
{
    if (e.form == TrackEntry::Invalid)
        return;
    const bool route = e.form == TrackEntry::Route;
    const bool turnout = e.is_turnout();
    const bool feedback = e.is_feedback();
    set_on(c.kind[0], turnout);
    set_on(c.kind[1], feedback);
    set_on(c.kind[2], route);
    set_on(c.red, e.form == TrackEntry::TurnoutRed);
    set_on(c.green, e.form == TrackEntry::TurnoutGreen);
    set_on(c.occupied, e.form == TrackEntry::FeedbackOccupied);
    set_on(c.free, e.form == TrackEntry::FeedbackFree);
    set_enabled(c.red, turnout);
    set_enabled(c.green, turnout);
    set_enabled(c.occupied, feedback);
    set_enabled(c.free, feedback);
    set_text(c.address, turnout || feedback ? e.address : kDash);
    set_enabled(c.address, turnout || feedback);
    set_enabled(c.address_label, turnout || feedback);
    set_text(c.group, route ? QString::number(e.group) : kDash);
    set_text(c.route, route ? QString::number(e.route) : kDash);
    for (QWidget *w : {static_cast<QWidget *>(c.group), static_cast<QWidget *>(c.route), c.group_label, c.route_label})
        set_enabled(w, route);
}

void paint_caption(QWidget *frame, Qt::GlobalColor colour)
{
    if (!frame)
        return;
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, colour);
    frame->setPalette(p);
}
} // namespace

void fill_exit_manager()
{
    QWidget *page = active_page();
    if (!page)
        return;
    const bool selective_page = control(page, QStringLiteral("FrameSelekt1"), 22) != nullptr;
    const tracks::ExitFill fill =
        tracks::exit_manager_fill(lncv_values, current_article_code, queried_module_gen2, selective_page);
    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        const tracks::ExitTrackFill &track = fill.tracks[static_cast<size_t>(t - 1)];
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
            if (on)
                set_text(text_box(page, "txtTavraadr", b), track.address);
        }
        apply_entry(entry_controls(page, exit_tracks::route_entry(b)), track.entry);
        if (track.entry.form == TrackEntry::None)
            paint_caption(control(page, QStringLiteral("Frame6"), b), Qt::red);
        if (track.selective) {
            for (int k = 0; k < 2; ++k)
                apply_entry(entry_controls(page, exit_tracks::selective_entry(k + 1, b + 2 + k)),
                            track.switching[static_cast<size_t>(k)]);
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
        QLineEdit *address = text_box(page, "txtCV20", tracks::kBypassAddress);
        if (bypass.in_use) {
            set_text(address, bypass.address);
            for (int k = 0; k < tracks::kBypassEntries; ++k)
                apply_entry(entry_controls(page, exit_tracks::bypass_entry(10 * (tracks::kFirstBypassEntry + k))),
                            bypass.entries[static_cast<size_t>(k)]);
        } else {
            set_text(address, kDash);
        }
    }
    if (fill.report.isEmpty())
        return;
    // The file may say otherwise than the option read at start-up: it is read again.
    if (tracks::ini_flag_true(read_ini_value(ini_path, QStringLiteral("Meldungen"), QStringLiteral("Flag"))))
        show_hint(fill.report, 0);
}
