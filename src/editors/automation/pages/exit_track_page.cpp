/*
 * Builds and runs the exit manager's station-track page for both generations, the second with
 * track-selective switching and a bypass tab. The shared state is lncv_values: the address
 * handlers store into it while the user types and then call refresh_modified_state_now, and fill
 * brings the controls back in line with it. Controls are found by name and index, and a track's
 * index b, 20 for track 1, is also the number of the LNCV holding its receiver address. The
 * constructor builds, declares, resets and wires in that order; the registration at the end
 * provides the fill and a factory for each window.
 */
#include "editors/automation/pages/exit_track_page.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/mode_page_fields.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/switch_entry.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/exit_track_captions.h"
#include "editors/automation/pages/exit_track_entries.h"
#include "editors/automation/pages/track_page_parts.h"
#include "editors/automation/tracks/track_stores.h"
#include "editors/automation/tracks/track_table.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace automation;
using namespace exit_tracks;
using namespace track_pages;

namespace
{

// What the two windows differ in besides their layout.
struct Twin {
    // window is the name the page registers under, first_page the page the back button leads to.
    // The four numbers are texts of the message for an address above 4095, one for typing and one
    // for leaving the box, for the link and for the track address.
    const char *window;
    const char *first_page;
    int link_key_up, link_focus_out, address_key_up, address_focus_out;
};

// Any generation other than 1 gets the second set, as in exit_track_captions.
const Twin &twin(int generation)
{
    static const Twin first{"frmAusfahrmanag", "frmAusfahr", 5090, 5091, 5092, 5093};
    static const Twin second{"frm81510_5", "frm81510_4", 2802, 2803, 2804, 2805};
    return generation == 1 ? first : second;
}

// Shown in an address box that holds no address. The handlers test box_value for 0 and empty the
// box before the user types.
const QString kDash = QStringLiteral("-");

QGroupBox *build_entry(QWidget *parent, const char *frame, int frame_index, const EntryNames &n)
{
    return build_route_frame(parent, frame, frame_index, frame_index, n);
}

// Read from LNCV 2 at each call, so a mode changed since the page was built takes effect at the
// next fill or tick.
bool track_selective()
{
    return tracks::is_track_selective_mode(lncv_values[2]);
}

// The fill's view of the page for the values held now.
tracks::ExitFill held_fill(int generation)
{
    // Works the whole table out anew on each call. The lambdas in declare_boxes use it, so they
    // see the values held when they run and not those held when they were declared.
    return tracks::exit_manager_fill(lncv_values, current_article_code, queried_module_gen2, generation == 2);
}

} // namespace

// build comes first because the other three look the controls up by name. wire comes last: adding
// the first tab makes QTabWidget emit currentChanged, and at that point no handler may be
// connected that expects a finished page.
ExitTrackPage::ExitTrackPage(int generation)
    : GenerationPage(QLatin1String(twin(generation).window), QStringLiteral("61"), generation)
{
    build();
    declare_boxes();
    restore_load_state();
    wire();
}

// Names and indexes given here are a contract with the captions, the fill and the handlers, which
// find the controls by them. For track 1, b is 20, the track-selective frames are 22 and 23, and
// the group and number boxes of the route entry are at 22.
void ExitTrackPage::build()
{
    const bool second = generation_ == 2;
    QWidget *body = fb::page_body(this);
    auto *outer = new QVBoxLayout(body);
    auto *frame2 = make<QGroupBox>(body, "Frame2");
    outer->addWidget(frame2);
    auto *layout = new QVBoxLayout(frame2);

    auto *header = new QGridLayout;
    layout->addLayout(header);
    auto *link = make<QCheckBox>(frame2, "chkAusEin");
    header->addWidget(link, 0, 0, 1, 4);
    // Index 0 makes this Label1_0, the name used by restore_load_state and fill; Label5 below has
    // no index and keeps its plain name.
    header->addWidget(make<QLabel>(frame2, "Label1", 0), 1, 0);
    header->addWidget(make_box(frame2, "txtAdrEin", -1), 1, 1);
    header->addWidget(make<QLabel>(frame2, "Label5"), 2, 0);
    header->addWidget(make<QPushButton>(frame2, "Command1"), 2, 1);
    header->addWidget(make<QPushButton>(frame2, "Command2"), 2, 2);
    header->addWidget(make<QPushButton>(frame2, "cmdZurueck"), 3, 0, Qt::AlignLeft);
    header->addWidget(make<QPushButton>(frame2, "cmdWeiter"), 3, 1);
    header->setColumnStretch(4, 1);

    auto *tabs = make<QTabWidget>(frame2, "SSTab1");
    layout->addWidget(tabs);
    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        auto *tab = new QWidget(tabs);
        auto *grid = new QGridLayout(tab);
        auto *use = make<QGroupBox>(tab, "Frame1", b);
        auto *use_layout = new QGridLayout(use);
        use_layout->addWidget(make<QCheckBox>(use, "Check1", b), 0, 0, 1, 2);
        use_layout->addWidget(make<QLabel>(use, "Label2", b), 1, 0);
        use_layout->addWidget(make_box(use, "txtTavraadr", b), 1, 1);
        grid->addWidget(use, 0, 0);
        grid->addWidget(build_entry(tab, "Frame6", b, route_entry(b)), 1, 0);
        QLabel *note = fb::new_note(tab, QStringLiteral("Label4"), b, QString());
        grid->addLayout(note_column(make<QLabel>(tab, "Label3", b), note), 2, 0, 3, 1);
        auto *summary = make<QGroupBox>(tab, "Frame3", b);
        auto *summary_layout = new QVBoxLayout(summary);
        auto *text3 = make<QLineEdit>(summary, "Text3", b);
        // The text is derived from the track table by build_track_summary, so the user cannot edit
        // it and no event filter is put on it.
        text3->setReadOnly(true);
        summary_layout->addWidget(text3);
        summary_layout->addStretch(1);
        grid->addWidget(summary, 0, 1, 2, 1);
        // These frames take rows 2 to 4 beside the notes, below the summary, which fill and
        // track_ticked show only when the frames are not in use.
        if (second) {
            grid->addWidget(build_entry(tab, "FrameSelekt1", b + 2, selective_entry(1, b + 2)), 2, 1, 2, 1);
            grid->addWidget(build_entry(tab, "FrameSelekt2", b + 3, selective_entry(2, b + 3)), 4, 1);
        }
        grid->setRowStretch(5, 1);
        grid->setColumnStretch(2, 1);
        tabs->addTab(tab, QString());
    }
    // Added after the ten tracks, the bypass tab gets tab index 10. The captions count on that,
    // and tab_changed uses it to tell this tab from a track.
    if (second) {
        auto *tab = new QWidget(tabs);
        auto *grid = new QGridLayout(tab);
        auto *use = make<QGroupBox>(tab, "Frame1", tracks::kBypassAddress);
        auto *use_layout = new QGridLayout(use);
        use_layout->addWidget(make<QCheckBox>(use, "Check1", 120), 0, 0, 1, 2);
        auto *label12 = make<fb::WrappedLabel>(use, "Label12", 120);
        use_layout->addWidget(label12, 1, 0);
        use_layout->addWidget(make_box(use, "txtCV20", 120), 1, 1);
        grid->addWidget(use, 0, 0);
        grid->addWidget(make<QPushButton>(tab, "cmdErklaerung", 120), 0, 1);
        // Rows 121 to 123 go to grid rows 1 to 3. The frame carries r itself, the controls inside
        // start at 10 * r, so row 121 has its options from 1210 on.
        for (int r = 121; r <= 123; ++r)
            grid->addWidget(build_entry(tab, "Frame6", r, bypass_entry(10 * r)), r - 120, 0, 1, 2);
        grid->addWidget(fb::new_note(tab, QStringLiteral("Label4"), 0, QString()), 4, 0, 1, 2);
        grid->setRowStretch(5, 1);
        tabs->addTab(tab, QString());
    }
    outer->addStretch(1);
    // Comes after the last control is made, since the constructor's next steps look the new
    // controls up by name.
    invalidate_control_index();
}

// Each box, once left, shows what the fill shows for the values held; the
// check boxes belong to the entry of the address they store.
void ExitTrackPage::declare_boxes()
{
    // The lambdas outlive this call, so they capture the generation and the positions by value.
    const int g = generation_;
    stands_for_lncvs(box("txtAdrEin"), {13}, [] { return tracks::receiver_address_text(lncv_values[13]); });
    declare_lncvs(btn("chkAusEin"), {13});
    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        const auto at = static_cast<size_t>(t - 1);
        stands_for_lncvs(box("txtTavraadr", b), {b}, [b] { return tracks::receiver_address_text(lncv_values[b]); });
        declare_lncvs(btn("Check1", b), {b});
        // The route entry of a track is held in LNCV b + 1, which is 21 for track 1, while its
        // controls are indexed from b.
        declare_entry(this, route_entry(b), b + 1, [g, at] { return held_fill(g).tracks[at].entry; });
        if (g != 2)
            continue;
        for (size_t k = 0; k < 2; ++k) {
            // For the two switchings the control index and the LNCV are the same number: 22 and 23
            // for track 1.
            const int i = b + 2 + static_cast<int>(k);
            declare_entry(this, selective_entry(static_cast<int>(k) + 1, i), i,
                          [g, at, k] { return held_fill(g).tracks[at].switching[k]; });
        }
    }
    if (g != 2)
        return;
    stands_for_lncvs(box("txtCV20", tracks::kBypassAddress), {tracks::kBypassAddress},
                     [g] { return held_fill(g).bypass.address_text(); });
    // bypass_ticked stores this box without a range check of its own, so the limit has to be set
    // on the box.
    takes_at_most(box("txtCV20", tracks::kBypassAddress), tracks::kLargestBypassAddress);
    declare_lncvs(btn("Check1", tracks::kBypassAddress), {tracks::kBypassAddress});
    for (size_t k = 0; k < tracks::kBypassEntries; ++k) {
        // r is the LNCV of the bypass row; its controls start at 10 * r.
        const int r = tracks::kFirstBypassEntry + static_cast<int>(k);
        declare_entry(this, bypass_entry(10 * r), r, [g, k] { return held_fill(g).bypass.entries[k]; });
    }
}

// Resets controls only and leaves lncv_values alone, so a fill must follow before the page shows
// the table again. Tracks and bypass start out unticked with their details hidden, and the fill
// shows what is in use.
void ExitTrackPage::restore_load_state()
{
    const bool second = generation_ == 2;
    const QStringList shown_enabled{QStringLiteral("chkAusEin"), QStringLiteral("Command1"),
                                    QStringLiteral("Command2"),  QStringLiteral("cmdZurueck"),
                                    QStringLiteral("Label1_0"),  QStringLiteral("Label5")};
    for (const QString &n : shown_enabled) {
        set_shown(control(n), true);
        set_enabled(control(n), true);
    }
    set_on(btn("chkAusEin"), false);
    set_text(box("txtAdrEin"), kDash);
    set_enabled(box("txtAdrEin"), true);
    set_shown(control(QStringLiteral("cmdWeiter")), false);

    // Leaves the three kind options open to choice and locks the rest of the entry, its states,
    // boxes and labels. The steps come from EntryNames: a route entry at 20 has kinds 20, 21 and
    // 22, the track-selective entry at 22 has kinds 22, 122 and 222.
    auto reset_entry = [this](const EntryNames &n) {
        for (int k = 0; k < 3; ++k) {
            set_on(btn(n.kind, n.kind_at + k * n.kind_step), false);
            set_enabled(btn(n.kind, n.kind_at + k * n.kind_step), true);
        }
        for (const char *pair : {n.red_green, n.occupied_free})
            for (int k = 0; k < 2; ++k) {
                set_on(btn(pair, n.state_at + k * n.state_step), false);
                set_enabled(btn(pair, n.state_at + k * n.state_step), false);
            }
        // The group and number boxes share route_at, which for a route entry is b + 2 while its
        // address box is at b.
        for (auto [name, index] : {std::pair{n.address, n.address_at}, {n.group, n.route_at}, {n.route, n.route_at}}) {
            set_text(box(name, index), kDash);
            set_enabled(box(name, index), false);
        }
        set_enabled(control(QLatin1String(n.address_label), n.address_label_at), false);
        set_enabled(control(QLatin1String(n.group_label), n.route_label_at), false);
        set_enabled(control(QLatin1String(n.route_label), n.route_label_at), false);
    };
    // An empty palette lets the frame take its colours from its parent again, which undoes the
    // paint the fill puts on the caption of a track without a route entry.
    auto plain_caption_colour = [](QWidget *frame) {
        if (frame)
            frame->setPalette(QPalette());
    };

    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        set_on(btn("Check1", b), false);
        set_text(box("txtTavraadr", b), kDash);
        // Check1 is not in this list: it has to stay visible, as it is the way to bring the others
        // back.
        for (const char *n : {"txtTavraadr", "Label2", "Label3", "Label4", "Frame6", "Frame3"})
            set_shown(control(QLatin1String(n), b), false);
        set_text(box("Text3", b), QString());
        set_enabled(box("Text3", b), false);
        // The box is set to shown although its group Frame3 is hidden, so that showing Frame3
        // alone, as track_ticked does, brings the summary up.
        set_shown(box("Text3", b), true);
        reset_entry(route_entry(b));
        plain_caption_colour(control(QStringLiteral("Frame6"), b));
        if (second) {
            set_shown(control(QStringLiteral("FrameSelekt1"), b + 2), false);
            set_shown(control(QStringLiteral("FrameSelekt2"), b + 3), false);
            reset_entry(selective_entry(1, b + 2));
            reset_entry(selective_entry(2, b + 3));
        }
    }
    if (second) {
        set_on(btn("Check1", 120), false);
        set_text(box("txtCV20", 120), kDash);
        for (const char *n : {"txtCV20", "Label12", "cmdErklaerung"})
            set_shown(control(QLatin1String(n), 120), false);
        for (int r = 121; r <= 123; ++r) {
            set_shown(control(QStringLiteral("Frame6"), r), false);
            reset_entry(bypass_entry(10 * r));
        }
    }
}

void ExitTrackPage::set_captions()
{
    auto *tabs = control_as<QTabWidget>(QStringLiteral("SSTab1"));
    for (const TrackPageCaption &c : exit_track_captions(generation_)) {
        const QString text = get_text(c.text);
        // For these entries the index is a tab position and not part of a control name. Position
        // 10 occurs only in the second generation's list, whose page has an eleventh tab.
        if (c.name == QLatin1String("SSTab1")) {
            tabs->setTabText(c.index, text);
            continue;
        }
        fb::set_caption(control(c.name, c.index), text);
    }
}

void ExitTrackPage::after_load()
{
    show_mode_name(this);
}

void ExitTrackPage::fill()
{
    if (generation_ == 2) {
        // The other article codes are shown with a 0 added, so 8151 becomes 81510; 8372 stays as
        // it is.
        setWindowTitle(current_article_code == 8372 ? QStringLiteral("8372")
                                                    : QString::number(current_article_code) + QLatin1Char('0'));
        // The import and the entry-manager link do not apply to track-selective switching.
        const bool enable = !track_selective();
        // Set in both directions, so that leaving track-selective mode opens the controls again at
        // the next fill.
        for (const char *n : {"chkAusEin", "Label1_0", "Label5", "txtAdrEin", "Command1", "Command2"})
            set_enabled(control(QLatin1String(n)), enable);
    }
    fill_automation_editor();
}

void ExitTrackPage::after_activate()
{
    show_mode_name(this);
    // Applies to both generations, whereas fill sets the title on the second only.
    if (current_article_code == 8372)
        setWindowTitle(QStringLiteral("8372"));
    // Putting the keyboard on the back button keeps activation out of the address boxes, whose
    // focus-in handling clears or selects their text.
    if (generation_ == 2)
        if (QWidget *back = control(QStringLiteral("cmdZurueck")))
            back->setFocus();
}

// Uses clicked and not toggled: Qt emits clicked for the user's action but not for setChecked, so
// a fill that ticks boxes does not run the storing handlers. The address and entry boxes report
// through eventFilter instead.
void ExitTrackPage::wire()
{
    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        connect(btn("Check1", b), &QAbstractButton::clicked, this, [this, b] { track_ticked(b); });
        for (int k = 0; k < 3; ++k)
            connect(btn("opSchalt1", b + k), &QAbstractButton::clicked, this, [this, b, k] { kind_clicked(b + k); });
        for (int k = 0; k < 2; ++k) {
            connect(btn("opRG1", b + k), &QAbstractButton::clicked, this,
                    [this, b, k] { state_clicked("opRG1", b + k); });
            connect(btn("opBelfr1", b + k), &QAbstractButton::clicked, this,
                    [this, b, k] { state_clicked("opBelfr1", b + k); });
        }
        // The index b + 2 of the last two boxes matches route_at of route_entry; with b the lookup
        // would miss the boxes that were built.
        for (QLineEdit *e : {box("txtTavraadr", b), box("Text2", b), box("txtGruppe", b + 2), box("txtStr", b + 2)})
            e->installEventFilter(this);
    }
    box("txtAdrEin")->installEventFilter(this);
    connect(btn("chkAusEin"), &QAbstractButton::clicked, this, &ExitTrackPage::link_clicked);
    // currentChanged also comes when code switches the tab, which does no harm here because
    // tab_changed only refreshes a summary text.
    connect(control_as<QTabWidget>(QStringLiteral("SSTab1")), &QTabWidget::currentChanged, this,
            &ExitTrackPage::tab_changed);
    connect(btn("cmdZurueck"), &QAbstractButton::clicked, this, &ExitTrackPage::back);
    if (generation_ == 2) {
        connect(btn("Check1", 120), &QAbstractButton::clicked, this, &ExitTrackPage::bypass_ticked);
        connect(btn("cmdErklaerung", 120), &QAbstractButton::clicked, this, &ExitTrackPage::explain);
        wire_switching();
    }
    connect(btn("Command1"), &QAbstractButton::clicked, this, &ExitTrackPage::import_from_file);
    connect(btn("Command2"), &QAbstractButton::clicked, this, &ExitTrackPage::import_from_module);
}

// Sorts the edits and focus changes of the watched boxes by the box's name and hands on its index,
// which identifies the track or entry. It returns false on every path, so the box still handles
// the event itself.
bool ExitTrackPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return false;
    const auto [name, index] = split_name(edit->objectName());
    const QEvent::Type type = event->type();
    // Only the user's change of the text stores: Return, Tab and arrows change nothing.
    if (type == user_edit_event()) {
        // The route entry's boxes are tried first; a true result means the edit has been dealt
        // with. What is neither one of these nor an address box goes to switching_key_up.
        if (route_box_key_up(name, index))
            return false;
        if (name == QLatin1String("txtTavraadr"))
            address_key_up(index);
        else if (name == QLatin1String("txtAdrEin"))
            link_key_up();
        else
            switching_key_up(name, index);
    } else if (type == QEvent::FocusIn) {
        if (name == QLatin1String("txtAdrEin"))
            link_focus_in();
        else if (name == QLatin1String("txtTavraadr")) {
            // Removes the dash, or a 0, so that typing starts in an empty box; address_focus_out
            // puts the dash back if nothing was entered.
            if (box_value(edit) == 0)
                edit->clear();
        } else {
            // Selected whole also where a click brought the keyboard: the first key types over it.
            select_or_clear_numeric_text(edit);
            select_whole_after_click(edit, static_cast<QFocusEvent *>(event));
        }
    } else if (type == QEvent::FocusOut) {
        // focus_message is given this flag by reference. Without the test, a focus-out arriving
        // while the range message is up would be checked again and raise a second message.
        if (in_focus_message_)
            return false;
        if (name == QLatin1String("txtAdrEin"))
            link_focus_out();
        else if (name == QLatin1String("txtTavraadr"))
            address_focus_out(index);
        else
            entry_focus_out(name, index);
    }
    return false;
}

// --- Track use and receiver address -----------------------------------------

void ExitTrackPage::track_ticked(int b)
{
    // clicked arrives after the button has changed, so this is the new state.
    const bool on = is_on(btn("Check1", b));
    const bool selective = generation_ == 2 && track_selective();
    // The same rule as in fill_exit_manager: a used track shows either the summary or the two
    // switching frames. Change both places together.
    set_shown(control(QStringLiteral("Frame3"), b), on && !selective);
    if (generation_ == 2) {
        set_shown(control(QStringLiteral("FrameSelekt1"), b + 2), on && selective);
        set_shown(control(QStringLiteral("FrameSelekt2"), b + 3), on && selective);
    }
    for (const char *n : {"Frame6", "Label2", "Label3", "Label4", "txtTavraadr"})
        set_shown(control(QLatin1String(n), b), on);
    QLineEdit *address = box("txtTavraadr", b);
    if (on) {
        // With no address yet nothing is stored; address_key_up does that once a number from 1 to
        // 4095 is typed. An address already in the box is stored at once.
        if (box_value(address) == 0) {
            address->clear();
            address->setFocus();
        } else {
            store_manager_track_address(b);
        }
    } else {
        set_text(address, kDash);
        // An unused track must not keep its receiver address in the module.
        lncv_values[b] = 0;
    }
    // Needed on both branches, since ticking can store an address and unticking sets the value to
    // 0.
    refresh_modified_state_now();
}

// Works like track_ticked for LNCV 120, except that it writes the value directly.
void ExitTrackPage::bypass_ticked()
{
    const bool on = is_on(btn("Check1", 120));
    for (const char *n : {"txtCV20", "Label12", "cmdErklaerung"})
        set_shown(control(QLatin1String(n), 120), on);
    for (int r = 121; r <= 123; ++r)
        set_shown(control(QStringLiteral("Frame6"), r), on);
    QLineEdit *address = box("txtCV20", 120);
    if (on) {
        // An empty address leaves the LNCV as it is and moves the keyboard to the box for typing.
        if (box_value(address) == 0) {
            address->clear();
            address->setFocus();
        } else {
            lncv_values[tracks::kBypassAddress] = box_value(address);
        }
    } else {
        set_text(address, kDash);
        lncv_values[tracks::kBypassAddress] = 0;
    }
    refresh_modified_state_now();
}

// Runs on each change of the text, so a number is stored digit by digit. Typing 4096 passes 4, 40
// and 409 to the store; the last digit makes 4096, which brings the message and is not stored.
void ExitTrackPage::address_key_up(int b)
{
    QLineEdit *address = box("txtTavraadr", b);
    const int v = box_value(address);
    if (v > 4095) {
        range_message(get_text(twin(generation_).address_key_up));
        return;
    }
    // A 0 empties the box and stores nothing. Setting the LNCV to 0 is the job of unticking the
    // track in track_ticked.
    if (v == 0) {
        address->clear();
        return;
    }
    store_manager_track_address(b);
    refresh_modified_state_now();
}

// Tests the limit again because address_key_up only reports a number that is too large and lets
// the user go on typing.
void ExitTrackPage::address_focus_out(int b)
{
    QLineEdit *address = box("txtTavraadr", b);
    const int v = box_value(address);
    if (v > 4095)
        focus_message(in_focus_message_, address, get_text(twin(generation_).address_focus_out));
    else if (v == 0)
        set_text(address, kDash);
}

// --- Route entry ----------------------------------------------------------------

void ExitTrackPage::kind_clicked(int index)
{
    route_kind_chosen(this, index);
}

void ExitTrackPage::state_clicked(const char *name, int index)
{
    // Both option pairs use the same indexes, b and b + 1, so the name has to be passed on to tell
    // them apart.
    route_state_chosen(this, name, index);
}

void ExitTrackPage::entry_focus_out(const QString &name, int index)
{
    // The track-selective and bypass boxes are tried first; only a box they do not claim is
    // handled as part of a route entry.
    if (switching_focus_out(name, index))
        return;
    route_box_left(this, name, index);
}

// --- Entry-manager link (LNCV 13) ------------------------------------------------

void ExitTrackPage::link_clicked()
{
    // Stored before the keyboard moves, because focusing txtAdrEin runs link_focus_in, which may
    // clear the box. In the first generation that handler also ticks the link, so after unticking
    // the keyboard is kept on the check box.
    store_manager_onoff_address(13);
    if (is_on(btn("chkAusEin")))
        box("txtAdrEin")->setFocus();
    else if (generation_ == 1)
        btn("chkAusEin")->setFocus();
    refresh_modified_state_now();
}

void ExitTrackPage::link_key_up()
{
    QLineEdit *address = box("txtAdrEin");
    const int v = box_value(address);
    if (v > 4095) {
        range_message(get_text(twin(generation_).link_key_up));
        return;
    }
    if (v == 0) {
        // Emptying the box leaves LNCV 13 untouched for now; link_focus_out drops the link if the
        // box is still empty when it is left.
        address->clear();
        return;
    }
    // An address typed is the link wanted: the second generation does not tick
    // the box when it takes the keyboard, and the store would drop the address.
    if (v >= 1)
        set_on(btn("chkAusEin"), true);
    store_manager_onoff_address(13);
    refresh_modified_state_now();
}

// In the first generation, entering the box counts as asking for the link. The tick set here
// stores nothing, and link_focus_out takes it back if no address is typed.
void ExitTrackPage::link_focus_in()
{
    QLineEdit *address = box("txtAdrEin");
    if (generation_ == 1)
        set_on(btn("chkAusEin"), true);
    if (box_value(address) == 0)
        address->clear();
}

void ExitTrackPage::link_focus_out()
{
    QLineEdit *address = box("txtAdrEin");
    const int v = box_value(address);
    // The tick and LNCV 13 stay as they are while the message asks for another number.
    if (v > 4095) {
        focus_message(in_focus_message_, address, get_text(twin(generation_).link_focus_out));
        return;
    }
    if (v != 0)
        return;
    set_text(address, kDash);
    // Must come before the store, which goes by the tick: with the link unticked it drops the
    // address.
    set_on(btn("chkAusEin"), false);
    // The tick goes, and with it the link the module would otherwise keep using.
    if (lncv_values[13] >= 1 && lncv_values[13] <= 4095) {
        // Reached only when LNCV 13 still held an address. If 300 was held and the user emptied
        // the box, link_key_up stored nothing, so the 300 goes here; with 0 held there is nothing
        // to undo or to refresh.
        store_manager_onoff_address(13);
        refresh_modified_state_now();
    }
}

// --- Tabs, back, explanation -------------------------------------------------------

void ExitTrackPage::tab_changed(int tab)
{
    // Leaves out -1, which Qt reports when there is no current tab, and 10, the bypass tab, which
    // has no summary.
    if (tab < 0 || tab >= tracks::kTrackCount)
        return;
    // Worked out again on each visit, since edits after the last fill may have changed the track.
    // Tab 3 is track 4 and has the box Text3(50).
    set_text(box("Text3", tab * 10 + 20), tracks::build_track_summary(lncv_values, tab + 1, tag()));
}

void ExitTrackPage::back()
{
    const QString first = QLatin1String(twin(generation_).first_page);
    // If the first page is not registered the button does nothing and this page stays.
    if (editor_registered(first))
        replace_editor_page(first);
}

void ExitTrackPage::explain()
{
    // Asked for by the user's click, so the "Meldungen" setting that governs the fill's report is
    // not consulted here.
    show_hint_regardless(2);
}

// --- Registration ------------------------------------------------------------------

void register_exit_track_editors()
{
    // One fill serves both windows; it tells them apart by the controls it finds on the active
    // page.
    provide_page_fill(PageFill::ExitManager, &fill_exit_manager);
    // The factory runs later, when a page is opened, so it captures generation by value; a
    // reference to the loop variable would be dangling by then. Each call makes a new page and
    // hands it to the caller.
    for (int generation : {1, 2})
        register_editor({QLatin1String(twin(generation).window), QStringLiteral("61"),
                         [generation] { return static_cast<EditorForm *>(new ExitTrackPage(generation)); }});
}
