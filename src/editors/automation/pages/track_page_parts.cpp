/*
 * Builds, shows and operates the switching entry of the track pages, where one LNCV holds a
 * turnout, a feedback or a route. EntryNames supplies the control names, base indices and steps,
 * so the same code serves frames that number their controls differently. A decoded TrackEntry
 * flows to the controls through show_route_entry, and clicks flow back through the kind and state
 * handlers to a store routine. A click lacking the values it needs only rearranges the controls
 * and waits for typing. The functions named route_ serve the frames numbered in tens, with the
 * choice in the last digit.
 */
#include "editors/automation/pages/track_page_parts.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/core/switch_validators.h"
#include "editors/automation/core/switch_entry.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/input_helpers.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace automation;
using exit_tracks::EntryNames;
using tracks::TrackEntry;

namespace track_pages
{

namespace
{
const QString kDash = QStringLiteral("-");

// Gives the position of the entry's kind option: 0 turnout, 1 feedback, 2 route. For any other
// form it is -1, which callers must test before using it as an index.
int kind_of(const TrackEntry &e)
{
    return e.is_turnout() ? 0 : e.is_feedback() ? 1 : e.form == TrackEntry::Route ? 2 : -1;
}

} // namespace

// A negative index stands for a control outside any array and gives the bare name. split_name
// reverses this.
QString object_name(const char *name, int index)
{
    return index < 0 ? QString::fromUtf8(name) : QString::fromUtf8(name) + QLatin1Char('_') + QString::number(index);
}

// The pattern must also match the empty string and half-typed numbers, as "[0-3]*" does, because
// the validator judges the text on every key. The box owns its validator, so both are deleted
// together.
QLineEdit *make_box(QWidget *parent, const char *name, int index, const char *allowed)
{
    auto *box = make<QLineEdit>(parent, name, index);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(allowed)), box));
    box->setMaxLength(6);
    box->setMaximumWidth(70);
    raise_user_edit_events(box);
    return box;
}

QVBoxLayout *note_column(QWidget *heading, QWidget *note)
{
    auto *column = new QVBoxLayout;
    column->addWidget(heading);
    column->addWidget(note);
    column->addStretch(1);
    return column;
}

// Stored as text, like the Tags of the other pages, and read back as a number through tag_value.
void put_tag(QWidget *w, int tag)
{
    w->setProperty("Tag", QString::number(tag));
}

// Cuts at the last underscore, so "opRG1_930" gives "opRG1" and 930. If what follows is not a
// number, the whole name comes back with index -1.
std::pair<QString, int> split_name(const QString &object_name)
{
    const qsizetype at = object_name.lastIndexOf(QLatin1Char('_'));
    if (at < 0)
        return {object_name, -1};
    bool ok = false;
    const int index = object_name.mid(at + 1).toInt(&ok);
    return ok ? std::pair{object_name.left(at), index} : std::pair{object_name, -1};
}

// The names and positions used here must be the same EntryNames that the show, declare and layout
// functions get later, since they find the controls only by name.
QGroupBox *build_route_frame(QWidget *parent, const char *frame, int frame_index, int frame7_index, const EntryNames &n)
{
    auto *group = make<QGroupBox>(parent, frame, frame_index);
    auto *grid = new QGridLayout(group);
    auto *kinds = make<QWidget>(group, "Frame7", frame7_index);
    auto *kind_layout = new QVBoxLayout(kinds);
    kind_layout->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 3; ++k)
        kind_layout->addWidget(make<QRadioButton>(kinds, n.kind, n.kind_at + k * n.kind_step));
    auto *states = new QWidget(group);
    auto *state_layout = new QVBoxLayout(states);
    state_layout->setContentsMargins(0, 0, 0, 0);
    // In the order of the loop below: the first two belong to the red and green name, the last two
    // to the occupied and free name.
    const int tags[4] = {kStateRed, kStateGreen, kStateOccupied, kStateFree};
    for (int k = 0; k < 4; ++k) {
        // Both pairs use the same two indices under different names. For k = 3 the remainder is 1,
        // so the free option sits at state_at + state_step.
        auto *o =
            make<QRadioButton>(states, k < 2 ? n.red_green : n.occupied_free, n.state_at + (k % 2) * n.state_step);
        put_tag(o, tags[k]);
        state_layout->addWidget(o);
    }
    grid->addWidget(kinds, 0, 0, 3, 1);
    grid->addWidget(states, 0, 1, 3, 1);
    grid->addWidget(make<QLabel>(group, n.address_label, n.address_label_at), 0, 2);
    grid->addWidget(make_box(group, n.address, n.address_at), 0, 3);
    grid->addWidget(make<QLabel>(group, n.group_label, n.route_label_at), 1, 2);
    grid->addWidget(make_box(group, n.group, n.route_at, "[0-3]*"), 1, 3);
    grid->addWidget(make<QLabel>(group, n.route_label, n.route_label_at), 2, 2);
    grid->addWidget(make_box(group, n.route, n.route_at), 2, 3);
    grid->setColumnStretch(4, 1);
    return group;
}

// Sets every control of the entry from the decoded value, both its content and whether it can be
// used, so no trace of an earlier kind remains. An invalid entry leaves the controls untouched.
void show_route_entry(QWidget *page, const EntryNames &n, const TrackEntry &e)
{
    if (e.form == TrackEntry::Invalid)
        return;
    const bool route = e.form == TrackEntry::Route;
    const bool turnout = e.is_turnout();
    const bool feedback = e.is_feedback();
    for (int k = 0; k < 3; ++k)
        set_on(button(page, n.kind, n.kind_at + k * n.kind_step), k == 0 ? turnout : k == 1 ? feedback : route);
    QAbstractButton *red = button(page, n.red_green, n.state_at);
    QAbstractButton *green = button(page, n.red_green, n.state_at + n.state_step);
    QAbstractButton *occupied = button(page, n.occupied_free, n.state_at);
    QAbstractButton *free = button(page, n.occupied_free, n.state_at + n.state_step);
    set_on(red, e.form == TrackEntry::TurnoutRed);
    set_on(green, e.form == TrackEntry::TurnoutGreen);
    set_on(occupied, e.form == TrackEntry::FeedbackOccupied);
    set_on(free, e.form == TrackEntry::FeedbackFree);
    set_enabled(red, turnout);
    set_enabled(green, turnout);
    set_enabled(occupied, feedback);
    set_enabled(free, feedback);
    // All three texts are written whatever the kind, so the boxes that do not apply are
    // overwritten too.
    const tracks::EntryTexts texts = tracks::entry_texts(e);
    QLineEdit *address = text_box(page, n.address, n.address_at);
    set_text(address, texts.address);
    set_enabled(address, turnout || feedback);
    set_enabled(control(page, QLatin1String(n.address_label), n.address_label_at), turnout || feedback);
    QLineEdit *group = text_box(page, n.group, n.route_at);
    QLineEdit *number = text_box(page, n.route, n.route_at);
    set_text(group, texts.group);
    set_text(number, texts.route);
    for (QWidget *w : {static_cast<QWidget *>(group), static_cast<QWidget *>(number),
                       control(page, QLatin1String(n.group_label), n.route_label_at),
                       control(page, QLatin1String(n.route_label), n.route_label_at)})
        set_enabled(w, route);
}

// Declares kinds, states and boxes for the same LNCV so that they count as one entry. The held
// function is called anew each time a box is left, so it must return the current value and stay
// callable as long as the page lives.
void declare_entry(QWidget *page, const EntryNames &n, int lncv, const std::function<TrackEntry()> &held)
{
    QList<QAbstractButton *> kinds;
    for (int k = 0; k < 3; ++k)
        kinds << button(page, n.kind, n.kind_at + k * n.kind_step);
    for (QAbstractButton *kind : kinds)
        declare_lncvs(kind, {lncv});
    for (const char *pair : {n.red_green, n.occupied_free})
        for (int s = 0; s < 2; ++s)
            declare_lncvs(button(page, pair, n.state_at + s * n.state_step), {lncv});
    // Left with the kind held chosen, the whole entry shows what is held, also the
    // boxes a layout dashed or emptied on the way.
    const auto show_held = [page, n, held, kinds] {
        const TrackEntry e = held();
        // A kind of -1 ends the test before kinds is indexed. If the user has meanwhile chosen
        // another kind, the half-made entry is left alone.
        const int kind = kind_of(e);
        if (kind >= 0 && is_on(kinds[kind]))
            show_route_entry(page, n, e);
    };
    // The member pointer picks which of the entry's three texts belongs to the box, so one lambda
    // serves address, group and route.
    auto declare = [held, kinds, show_held](QLineEdit *box, int lncv, QString tracks::EntryTexts::*text) {
        stands_for_lncvs(box, {lncv}, [held, kinds, box, text] {
            const TrackEntry e = held();
            const int kind = kind_of(e);
            // While a kind other than the held one is chosen, the typed text stays. With a turnout
            // held and the route kind on, k = 2 differs from 0, so a group typed before its route
            // number is not overwritten.
            for (int k = 0; k < 3; ++k)
                if (k != kind && is_on(kinds[k]))
                    return box->text();
            return tracks::entry_texts(e).*text;
        });
        if (box)
            on_entry_left(box, show_held);
    };
    declare(text_box(page, n.address, n.address_at), lncv, &tracks::EntryTexts::address);
    declare(text_box(page, n.group, n.route_at), lncv, &tracks::EntryTexts::group);
    declare(text_box(page, n.route, n.route_at), lncv, &tracks::EntryTexts::route);
}

void paint_caption(QWidget *frame, bool red)
{
    if (!frame)
        return;
    // The palette is a copy, so the colour takes effect only once it is set back on the frame.
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, red ? Qt::red : Qt::black);
    frame->setPalette(p);
}

// Prepares the controls for a kind without storing. Kinds 0 and 1 open their own states and the
// address; any other value is treated as a route.
void lay_out_entry_kind(QWidget *page, const EntryNames &n, int kind, bool route_dashes_address)
{
    QLineEdit *address = text_box(page, n.address, n.address_at);
    QLineEdit *group = text_box(page, n.group, n.route_at);
    QLineEdit *route = text_box(page, n.route, n.route_at);
    QWidget *address_label = control(page, QLatin1String(n.address_label), n.address_label_at);
    QWidget *route_labels[] = {control(page, QLatin1String(n.group_label), n.route_label_at),
                               control(page, QLatin1String(n.route_label), n.route_label_at)};
    auto option = [&](const char *pair, int s) { return button(page, pair, n.state_at + s * n.state_step); };
    if (kind == 0 || kind == 1) {
        const char *own = kind == 0 ? n.red_green : n.occupied_free;
        const char *other = kind == 0 ? n.occupied_free : n.red_green;
        // Only the other pair is switched off. A state already chosen in the pair being opened
        // survives.
        for (int s = 0; s < 2; ++s) {
            set_enabled(option(own, s), true);
            set_on(option(other, s), false);
            set_enabled(option(other, s), false);
        }
        set_enabled(address, true);
        set_enabled(address_label, true);
        for (QWidget *l : route_labels)
            set_enabled(l, false);
        for (QLineEdit *e : {group, route}) {
            set_text(e, kDash);
            set_enabled(e, false);
        }
        return;
    }
    for (QWidget *l : route_labels)
        set_enabled(l, true);
    set_enabled(group, true);
    set_enabled(route, true);
    // A route has no state here, so both pairs are switched off and closed.
    for (const char *pair : {n.red_green, n.occupied_free})
        for (int s = 0; s < 2; ++s) {
            set_on(option(pair, s), false);
            set_enabled(option(pair, s), false);
        }
    set_enabled(address, false);
    set_enabled(address_label, false);
    // Without this flag the address keeps its text, although its box is disabled, and the focus
    // stays where it was.
    if (!route_dashes_address)
        return;
    set_text(address, kDash);
    if (group) {
        group->clear();
        group->setFocus();
    }
}

// Called when a state option is clicked. The store function does the actual writing and returns
// false to refuse, which is handled like an address out of range.
void entry_state_chosen(QWidget *page, const EntryNames &n, QAbstractButton *option, int too_large_text,
                        const std::function<bool()> &store)
{
    QLineEdit *address = text_box(page, n.address, n.address_at);
    const int state = tag_value(option);
    const bool turnout = state == kStateRed || state == kStateGreen;
    const int v = box_value(address);
    // No address yet: the clicked state stays on, the opposite pair is cleared and the address box
    // is opened for typing. Nothing is stored on this path.
    if (v == 0) {
        for (int s = 0; s < 2; ++s)
            set_on(button(page, turnout ? n.occupied_free : n.red_green, n.state_at + s * n.state_step), false);
        if (address) {
            address->clear();
            address->setFocus();
        }
        refresh_modified_state_now();
        return;
    }
    // An address beyond the state's range would be stored as another entry.
    if (v > tracks::address_limit(state) || !store()) {
        // The click is taken back, so the page does not show a state that was not stored.
        set_on(option, false);
        range_message(get_text(too_large_text));
        if (address)
            address->setFocus();
        return;
    }
    refresh_modified_state_now();
}

// The last digit of the index is the kind: 931 is kind 1 of the row at 930. If the values the kind
// needs are already on the page, the entry is stored at once; otherwise the controls are laid out
// for typing. A last digit above 2 is ignored.
void route_kind_chosen(QWidget *page, int index)
{
    const int k = index % 10;
    const int b = index - k;
    if (k == 0 || k == 1) {
        const char *own = k == 0 ? "opRG1" : "opBelfr1";
        // With an address present, the first state of this kind found on is treated as if it had
        // just been clicked, which also applies the range check.
        if (box_value(text_box(page, "Text2", b)) != 0)
            for (int s = 0; s < 2; ++s)
                if (is_on(button(page, own, b + s))) {
                    route_state_chosen(page, own, b + s);
                    return;
                }
    } else if (k != 2) {
        // The group and route boxes are numbered b + 2, like the route option itself, so the row
        // at 930 has txtGruppe_932 and txtStr_932. Both must be nonzero before a route can be
        // stored.
        return;
    } else if (box_value(text_box(page, "txtStr", b + 2)) != 0 && box_value(text_box(page, "txtGruppe", b + 2)) != 0) {
        store_manager_switch_entry(b + 2, 2);
        refresh_modified_state_now();
        return;
    }
    lay_out_entry_kind(page, exit_tracks::route_entry(b), k, true);
}

// The name gives the kind and the index gives the row and state. Since the store function here
// returns true in every case, only the range check can refuse the click.
void route_state_chosen(QWidget *page, const char *name, int index)
{
    // Compares the characters, not the pointers, because the name need not be the same literal.
    const bool turnout = qstrcmp(name, "opRG1") == 0;
    entry_state_chosen(page, exit_tracks::route_entry(index - index % 10), button(page, name, index), 8670,
                       [index, turnout] {
                           store_manager_switch_entry(index, turnout ? 0 : 1);
                           return true;
                       });
}

// Puts back the dash when the number left behind is out of range: group 1 to 3, route 1 to 16,
// address by kind. Other names are left alone.
void route_box_left(QWidget *page, const QString &name, int index)
{
    QLineEdit *e = text_box(page, qPrintable(name), index);
    const int v = box_value(e);
    if (name == QLatin1String("Text2")) {
        // This relies on Text2 having the row's base index, so that index and index + 1 are its
        // turnout and feedback options. With the route kind chosen the address is not checked.
        if ((is_on(button(page, "opSchalt1", index)) && (v < 1 || v > 2000)) ||
            (is_on(button(page, "opSchalt1", index + 1)) && (v < 1 || v > 2048)))
            set_text(e, kDash);
    } else if (name == QLatin1String("txtGruppe")) {
        if (v < 1 || v > 3)
            set_text(e, kDash);
    } else if (name == QLatin1String("txtStr")) {
        if (v < 1 || v > 16)
            set_text(e, kDash);
    }
}

// Returns true only for the three box names handled here, so the caller can tell whether the key
// release was dealt with.
bool route_box_key_up(const QString &name, int index)
{
    if (name == QLatin1String("Text2"))
        validate_manager_switch_address(index, 0);
    else if (name == QLatin1String("txtGruppe"))
        validate_manager_group_entry(index, 0);
    else if (name == QLatin1String("txtStr"))
        validate_manager_route_entry(index, 0);
    else
        return false;
    return true;
}

void show_mode_name(const EditorForm *page)
{
    if (auto *frame = page->control_as<QGroupBox>(QStringLiteral("Frame2")))
        if (mode_index >= 0 && mode_index < kModeCount)
            frame->setTitle(mode_names[static_cast<size_t>(mode_index)]);
}

// The flag stays up through both the message and the focus change, as each can raise focus events
// before it returns; a handler testing the flag can then tell these from the user's own moves. The
// flag must outlive the message.
void focus_message(bool &in_message, QLineEdit *box, const QString &text)
{
    in_message = true;
    range_message(text);
    box->setFocus();
    in_message = false;
}

} // namespace track_pages
