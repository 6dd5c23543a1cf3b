// fill_exit_manager: the exit manager's fill applied to its active track page.
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/module_generation.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/tracks/track_table.h"
#include "startup/app_paths.h"
#include "startup/settings.h"
#include "startup/working_state.h"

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

EntryControls route_controls(QWidget *page, int b)
{
    EntryControls c;
    for (int k = 0; k < 3; ++k)
        c.kind[static_cast<size_t>(k)] = button(page, "opSchalt1", b + k);
    c.red = button(page, "opRG1", b);
    c.green = button(page, "opRG1", b + 1);
    c.occupied = button(page, "opBelfr1", b);
    c.free = button(page, "opBelfr1", b + 1);
    c.address = text_box(page, "Text2", b);
    c.group = text_box(page, "txtGruppe", b + 2);
    c.route = text_box(page, "txtStr", b + 2);
    c.address_label = control(page, QStringLiteral("Label6"), b);
    c.group_label = control(page, QStringLiteral("Label7"), b);
    c.route_label = control(page, QStringLiteral("Label8"), b);
    return c;
}

EntryControls bypass_controls(QWidget *page, int c10)
{
    EntryControls c;
    for (int k = 0; k < 3; ++k)
        c.kind[static_cast<size_t>(k)] = button(page, "opUmfahr", c10 + k);
    c.red = button(page, "opRG", c10);
    c.green = button(page, "opRG", c10 + 1);
    c.occupied = button(page, "opBelfr", c10);
    c.free = button(page, "opBelfr", c10 + 1);
    c.address = text_box(page, "txtUmfahr", c10);
    c.group = text_box(page, "txtGruppeUmfahr", c10 + 2);
    c.route = text_box(page, "txtStrUmfahr", c10 + 2);
    c.address_label = control(page, QStringLiteral("Label6"), c10);
    c.group_label = control(page, QStringLiteral("Label7"), c10 + 2);
    c.route_label = control(page, QStringLiteral("Label8"), c10 + 2);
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
    const tracks::ExitFill fill = tracks::exit_manager_fill(lncv_values, current_article_code, queried_module_gen2);
    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        const tracks::ExitTrackFill &track = fill.tracks[static_cast<size_t>(t - 1)];
        if (track.use != tracks::ExitTrackFill::Keep) {
            const bool on = track.use == tracks::ExitTrackFill::On;
            set_on(button(page, "Check1", b), on);
            for (const char *n : {"Frame3", "Frame6", "Label2", "Label3", "Label4", "txtTavraadr", "Text3"})
                set_shown(control(page, QLatin1String(n), b), on);
            if (on)
                set_text(text_box(page, "txtTavraadr", b), track.address);
        }
        apply_entry(route_controls(page, b), track.entry);
        if (track.entry.form == TrackEntry::None)
            paint_caption(control(page, QStringLiteral("Frame6"), b), Qt::red);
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
                apply_entry(bypass_controls(page, 10 * (tracks::kFirstBypassEntry + k)),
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
