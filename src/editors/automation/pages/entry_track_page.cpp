/*
 * Builds and runs the editor page for the tracks of an entry manager, with one tab per track and,
 * in generation 2, a further bypass tab. The constructor creates the controls, ties them to the
 * LNCVs they stand for and connects their signals, in that order, because the last two steps look
 * controls up by name and index. User input goes through click handlers and eventFilter into the
 * global lncv_values, and refresh redraws the page from those values. Two flags keep this loop
 * quiet: refreshing_ while a fill runs, in_focus_message_ while a message box holds the keyboard.
 */
#include "editors/automation/pages/entry_track_page.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/mode_page_fields.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/entry_track_captions.h"
#include "editors/automation/pages/track_page_parts.h"
#include "editors/automation/tracks/entry_track_stores.h"
#include "editors/automation/tracks/entry_track_table.h"
#include "editors/automation/tracks/track_stores.h"
#include "editors/automation/tracks/track_table.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "services/editor_state.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "platform/ui_dialogs.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace automation;
using namespace track_pages;

namespace
{

// Stands for "no value" in the number boxes. eventFilter compares box text with it to decide when
// a keystroke must replace the text, so code that empties a box for display has to use this same
// string.
const QString kDash = QStringLiteral("-");

const char *page_window(int generation)
{
    return generation == 1 ? "frmEinfahrmanag" : "frm81510_7";
}

// Compares count and order as well as text, so a list with the right entries in another sequence
// counts as different and is rebuilt by set_category_style.
bool holds_items(const QComboBox *list, const QStringList &items)
{
    if (list->count() != items.size())
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != items.at(i))
            return false;
    return true;
}

QLabel *make_label(QWidget *parent, const char *name, int index)
{
    return make<fb::WrappedLabel>(parent, name, index);
}

} // namespace

EntryTrackPage::EntryTrackPage(int generation)
    : GenerationPage(QLatin1String(page_window(generation)), QStringLiteral("51"), generation)
{
    build();
    declare_boxes();
    wire();
}

// A negative index means the outer strip with one tab per track; any other index picks the inner
// strip of memories with that number, for example 30 for the second track.
QTabWidget *EntryTrackPage::tabs(int index) const
{
    return control_as<QTabWidget>(index < 0 ? QStringLiteral("SSTab1") : QStringLiteral("SSTab2"), index);
}

void EntryTrackPage::build()
{
    QWidget *body = fb::page_body(this);
    auto *outer = new QVBoxLayout(body);
    auto *frame2 = make<QGroupBox>(body, "Frame2");
    outer->addWidget(frame2);
    auto *layout = new QVBoxLayout(frame2);
    layout->addWidget(make<QPushButton>(frame2, "cmdZurueck"), 0, Qt::AlignLeft);
    auto *strip = make<QTabWidget>(frame2, "SSTab1");
    layout->addWidget(strip);
    for (int t = 0; t < tracks::kTrackCount; ++t)
        build_track(strip, t);
    // The bypass tab goes in after the track tabs, so its position is kTrackCount. guard and
    // tab_changed rely on this when they treat positions below kTrackCount as tracks; a tab
    // inserted earlier would shift every track.
    if (generation_ == 2)
        build_bypass(strip);
    outer->addStretch(1);
    invalidate_control_index();
}

void EntryTrackPage::build_track(QTabWidget *strip, int t)
{
    // All numbering on a track tab derives from this base, which is also an LNCV number: b holds
    // the receiver address, b + 1 the route and b + 2 to b + 9 the eight loco memories. The second
    // track (t = 1) has b = 30, route 31 and memories 32 to 39.
    const int b = 20 + 10 * t;
    auto *tab = new QWidget(strip);
    auto *grid = new QGridLayout(tab);
    auto *use = make<QGroupBox>(tab, "Frame1", t);
    auto *use_layout = new QGridLayout(use);
    // The options end in 0, 2 and 3, with no 1, and land in rows 0, 1 and 2. use_chosen reads the
    // last digit back as the kind of use, so the gap has to stay.
    for (int k : {0, 2, 3}) {
        auto *option = make<QRadioButton>(use, "Option1", b + k);
        if (k == 2)
            put_tag(option, tracks::kAllExceptMarker);
        use_layout->addWidget(option, k == 0 ? 0 : k - 1, 0, 1, 2);
    }
    use_layout->addWidget(make_label(use, "Label2", b), 3, 0);
    use_layout->addWidget(make_box(use, "txtTavraadr", b), 3, 1);
    auto *summary = make<QLineEdit>(use, "Text3", b);
    summary->setReadOnly(true);
    // Entering it sends the keyboard to the address: as a Tab stop after the
    // address it would keep Tab from ever leaving the address box.
    summary->setFocusPolicy(Qt::ClickFocus);
    use_layout->addWidget(summary, 4, 0, 1, 2);
    grid->addWidget(use, 0, 0);
    grid->addWidget(build_route_frame(tab, "Frame6", b, t, exit_tracks::route_entry(b)), 1, 0);
    grid->addLayout(note_column(make_label(tab, "Label3", b), make_label(tab, "Label4", b)), 2, 0, 3, 1);
    grid->addLayout(note_column(make_label(tab, "Label5", b), make_label(tab, "Label1", b)), 0, 1, 2, 1);
    auto *memories = make<QTabWidget>(tab, "SSTab2", b);
    // The memory's LNCV number runs from b + 2 while its tab position runs from 0, so memory 34 of
    // the second track sits on tab 2.
    for (int m = b + 2; m <= b + 9; ++m) {
        auto *page = new QWidget(memories);
        auto *page_layout = new QVBoxLayout(page);
        page_layout->addWidget(make<QCheckBox>(page, "chkLokverwenden", m));
        auto *frame = make<QGroupBox>(page, "Frame3", m);
        auto *frame_layout = new QGridLayout(frame);
        for (int k = 1; k <= 4; ++k) {
            // The index packs memory and option into one number: option 3 of memory 34 is 343, and
            // handlers get both back with index / 10 and index % 10. The tag, 20003 here, is the
            // category value of the option; memory_ticked copies such a tag straight into the
            // LNCV.
            auto *o = make<QRadioButton>(frame, "optLokadr", 10 * m + k);
            put_tag(o, 20000 + k);
            frame_layout->addWidget(o, k - 1, 0);
        }
        // Option 5 carries no category tag because its value is the loco number typed into the box
        // beside it. Option and box share one index, 345 for memory 34, which lets
        // loco_box_focus_in and loco_box_key_up reach the option with the index of the box.
        frame_layout->addWidget(make<QRadioButton>(frame, "optLokadr", 10 * m + 5), 4, 0);
        frame_layout->addWidget(make_box(frame, "Text1", 10 * m + 5), 4, 1);
        // The list starts in the same grid cell as the first of the four category options. It
        // stays hidden until set_category_style decides which of the two is shown, so both must
        // never be visible together.
        if (generation_ == 2) {
            auto *list = make<QComboBox>(frame, "cmbKat", m);
            list->hide();
            frame_layout->addWidget(list, 0, 0, 1, 2);
        }
        page_layout->addWidget(frame);
        page_layout->addStretch(1);
        memories->addTab(page, QString());
    }
    grid->addWidget(memories, 2, 1, 3, 1);
    grid->setRowStretch(5, 1);
    strip->addTab(tab, QString());
}

void EntryTrackPage::build_bypass(QTabWidget *strip)
{
    auto *tab = new QWidget(strip);
    auto *grid = new QGridLayout(tab);
    grid->addWidget(make<QCheckBox>(tab, "Check1"), 0, 0);
    auto *frame5 = make<QGroupBox>(tab, "Frame5");
    auto *f5 = new QGridLayout(frame5);
    f5->addWidget(make_label(frame5, "Label3", 1), 0, 0);
    f5->addWidget(make_label(frame5, "Label16", -1), 1, 0, 1, 2);
    f5->addWidget(make_label(frame5, "Label14", -1), 2, 0, 1, 2);
    f5->addWidget(make_label(frame5, "Label13", -1), 3, 0);
    f5->addWidget(make_box(frame5, "Text5", 13), 3, 1);
    grid->addWidget(frame5, 1, 0);
    auto *frame4 = make<QGroupBox>(tab, "Frame4");
    auto *f4 = new QGridLayout(frame4);
    f4->addWidget(make_label(frame4, "Label3", 0), 0, 0);
    f4->addWidget(make_label(frame4, "Label11", -1), 1, 0, 1, 2);
    f4->addWidget(make_label(frame4, "Label10", -1), 2, 0);
    f4->addWidget(make_box(frame4, "Text4", tracks::kBypassAddress), 2, 1);
    grid->addWidget(frame4, 2, 0);
    auto *frame8 = make<QGroupBox>(tab, "Frame8");
    auto *f8 = new QVBoxLayout(frame8);
    auto *list = make<QTabWidget>(frame8, "SSTab2", tracks::kBypassAddress);
    for (int j = 0; j < tracks::kBypassMemories; ++j) {
        // Bypass options use the same packing as the loco memories, but the loco number belongs to
        // digit 0 here instead of digit 5. The number box therefore has the bare multiple of ten
        // as its index.
        const int option = 10 * (tracks::kFirstBypassMemory + j);
        auto *page = new QWidget(list);
        auto *page_layout = new QVBoxLayout(page);
        // The frame indexes are 0, then 8, 9 and so on, for j = 0, 1, 2. They have to stay clear
        // of the Frame3 indexes of the track memories, which start at 22, since lookups go by name
        // and index.
        auto *frame = make<QGroupBox>(page, "Frame3", j == 0 ? 0 : 7 + j);
        auto *row = new QHBoxLayout(frame);
        for (int k = 1; k <= 4; ++k) {
            auto *o = make<QRadioButton>(frame, "optUmfahrgleis", option + k);
            put_tag(o, 20000 + k);
            row->addWidget(o);
        }
        auto *loco = make<QRadioButton>(frame, "optUmfahrgleis", option);
        put_tag(loco, 0);
        row->addWidget(loco);
        row->addWidget(make_box(frame, "txtIndivid", option));
        page_layout->addWidget(frame);
        page_layout->addStretch(1);
        list->addTab(page, QString());
    }
    f8->addWidget(list);
    grid->addWidget(frame8, 1, 1, 2, 1);
    grid->setRowStretch(3, 1);
    for (QWidget *w : {static_cast<QWidget *>(frame4), static_cast<QWidget *>(frame5), static_cast<QWidget *>(frame8)})
        w->hide();
    // The bypass boxes get their dash here, while the boxes on the track tabs get theirs in
    // set_captions.
    for (QLineEdit *e : tab->findChildren<QLineEdit *>())
        e->setText(kDash);
    strip->addTab(tab, QString());
}

// Each box, once left, shows what the fill shows for the values held; the
// options, check boxes and lists belong to the entry of the LNCV they store.
void EntryTrackPage::declare_boxes()
{
    for (int t = 0; t < tracks::kTrackCount; ++t) {
        const int b = 20 + 10 * t;
        // The lambda copies the LNCV number but reads lncv_values only when it is called, so the
        // box shows the value held at that moment and not the one from construction time.
        stands_for_lncvs(box("txtTavraadr", b), {b}, [b] { return tracks::receiver_address_text(lncv_values[b]); });
        for (int k : {0, 2, 3})
            declare_lncvs(btn("Option1", b + k), {b});
        declare_entry(this, exit_tracks::route_entry(b), b + 1,
                      [b] { return tracks::entry_route(lncv_values[b + 1]); });
        for (int m = b + 2; m <= b + 9; ++m) {
            // The text depends on the category style as well as on the stored number, so the style
            // is worked out again on each call; it can change with the LNCVs or the article code
            // while the page exists.
            stands_for_lncvs(box("Text1", 10 * m + 5), {m}, [m] {
                return tracks::loco_box_text(lncv_values, m,
                                             tracks::fifteen_categories(lncv_values, current_article_code));
            });
            declare_lncvs(btn("chkLokverwenden", m), {m});
            for (int k = 1; k <= 5; ++k)
                declare_lncvs(btn("optLokadr", 10 * m + k), {m});
            declare_lncvs(control(QStringLiteral("cmbKat"), m), {m});
        }
    }
    if (generation_ != 2)
        return;
    // Returns a fresh closure for each LNCV with the number held by value. Capturing it by
    // reference would leave the stored callback pointing at a parameter that is gone.
    auto bypass = [](int lncv) { return [lncv] { return tracks::bypass_box_text(lncv_values, lncv); }; };
    stands_for_lncvs(box("Text5", 13), {13}, bypass(13));
    stands_for_lncvs(box("Text4", tracks::kBypassAddress), {tracks::kBypassAddress}, bypass(tracks::kBypassAddress));
    for (int j = tracks::kFirstBypassMemory; j < tracks::kFirstBypassMemory + tracks::kBypassMemories; ++j) {
        stands_for_lncvs(box("txtIndivid", 10 * j), {j}, bypass(j));
        for (int k = 0; k <= 4; ++k)
            declare_lncvs(btn("optUmfahrgleis", 10 * j + k), {j});
    }
}

void EntryTrackPage::wire()
{
    for (int t = 0; t < tracks::kTrackCount; ++t) {
        const int b = 20 + 10 * t;
        // The clicked signal comes from the user's action and is not emitted by setChecked, which
        // lets a fill set buttons without running the handlers that store values. Switching to
        // toggled would lose that separation.
        for (int k : {0, 2, 3})
            connect(btn("Option1", b + k), &QAbstractButton::clicked, this, [this, b, k] { use_chosen(b + k); });
        for (int k = 0; k < 3; ++k)
            connect(btn("opSchalt1", b + k), &QAbstractButton::clicked, this, [this, b, k] { kind_chosen(b + k); });
        for (int k = 0; k < 2; ++k) {
            connect(btn("opRG1", b + k), &QAbstractButton::clicked, this,
                    [this, b, k] { route_state_chosen(this, "opRG1", b + k); });
            connect(btn("opBelfr1", b + k), &QAbstractButton::clicked, this,
                    [this, b, k] { route_state_chosen(this, "opBelfr1", b + k); });
        }
        // These boxes have no text signals connected; eventFilter sees their keys and focus
        // changes. The group and street boxes are numbered b + 2, unlike the others here, which
        // use b.
        for (QLineEdit *e :
             {box("txtTavraadr", b), box("Text2", b), box("txtGruppe", b + 2), box("txtStr", b + 2), box("Text3", b)})
            e->installEventFilter(this);
        for (int m = b + 2; m <= b + 9; ++m) {
            connect(btn("chkLokverwenden", m), &QAbstractButton::clicked, this, [this, m] { memory_ticked(m); });
            for (int k = 1; k <= 5; ++k)
                connect(btn("optLokadr", 10 * m + k), &QAbstractButton::clicked, this,
                        [this, m, k] { loco_option_chosen(10 * m + k); });
            box("Text1", 10 * m + 5)->installEventFilter(this);
            if (auto *list = control_as<QComboBox>(QStringLiteral("cmbKat"), m))
                connect(list, &QComboBox::activated, this, [this, m] { category_chosen(m); });
        }
    }
    // Unlike clicked, currentChanged is also emitted when code changes the tab. Connecting after
    // build keeps the insertion of the first tab, which makes it current, from calling
    // tab_changed.
    connect(tabs(-1), &QTabWidget::currentChanged, this, &EntryTrackPage::tab_changed);
    connect(btn("cmdZurueck"), &QAbstractButton::clicked, this, &EntryTrackPage::back);
    if (generation_ != 2)
        return;
    connect(btn("Check1"), &QAbstractButton::clicked, this, &EntryTrackPage::bypass_ticked);
    box("Text5", 13)->installEventFilter(this);
    box("Text4", tracks::kBypassAddress)->installEventFilter(this);
    for (int j = 0; j < tracks::kBypassMemories; ++j) {
        const int option = 10 * (tracks::kFirstBypassMemory + j);
        box("txtIndivid", option)->installEventFilter(this);
        for (int k = 0; k <= 4; ++k)
            connect(btn("optUmfahrgleis", option + k), &QAbstractButton::clicked, this,
                    [this, option, k] { bypass_option_chosen(option + k); });
    }
}

// --- Load state ------------------------------------------------------------------------

void EntryTrackPage::set_captions()
{
    for (const EntryTrackCaption &c : entry_track_captions(generation_)) {
        const QString text = get_text(c.text);
        // A caption with a tab position labels one tab of a strip; the others go to the control
        // itself. The outer strip is fetched with -1 whatever index the table gives, because tabs
        // takes a negative index for it.
        if (c.tab >= 0) {
            if (QTabWidget *strip = tabs(c.name == QLatin1String("SSTab1") ? -1 : c.index))
                strip->setTabText(c.tab, text);
            continue;
        }
        fb::set_caption(control(c.name, c.index), text);
    }
    for (int t = 0; t < tracks::kTrackCount; ++t) {
        const int b = 20 + 10 * t;
        for (int m = b + 2; m <= b + 9; ++m)
            set_text(box("Text1", 10 * m + 5), kDash);
        for (const char *n : {"txtTavraadr", "Text2"})
            set_text(box(n, b), kDash);
        for (const char *n : {"txtGruppe", "txtStr"})
            set_text(box(n, b + 2), kDash);
        set_shown(box("Text3", b), false);
    }
}

void EntryTrackPage::after_load()
{
    show_mode_name(this);
    save_load_state();
}

// Takes a snapshot of the page that restore_load_state can put back. Both maps are emptied first,
// so a second call replaces the snapshot and leaves no entries from the earlier one.
void EntryTrackPage::save_load_state()
{
    saved_.clear();
    saved_tabs_.clear();
    for (QWidget *w : findChildren<QWidget *>()) {
        // The tab pages are plain widgets without a name, so they drop out here. That matters
        // because a tab widget hides and shows its pages itself, and restoring recorded flags on
        // them would interfere with the current tab.
        if (w->objectName().isEmpty())
            continue;
        // isHidden reports a control's own hide flag, whereas isVisible would also be false for a
        // control that merely lies on a tab not in front. With isVisible, restoring would hide
        // everything on the background tabs.
        Saved s{w->isHidden(), w->isEnabled(), false, QString()};
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            s.checked = b->isChecked();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            s.text = e->text();
        if (auto *g = qobject_cast<QGroupBox *>(w))
            s.text = g->title();
        saved_.insert(w, s);
        if (auto *strip = qobject_cast<QTabWidget *>(w)) {
            QStringList texts;
            for (int i = 0; i < strip->count(); ++i)
                texts << strip->tabText(i);
            saved_tabs_.insert(strip, texts);
        }
    }
}

void EntryTrackPage::restore_load_state()
{
    for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
        auto *w = static_cast<QWidget *>(it.key());
        const Saved &s = it.value();
        w->setHidden(s.hidden);
        w->setEnabled(s.enabled);
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            set_on(b, s.checked);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(s.text);
        // A default palette removes colours set on the frame itself, so its caption goes back to
        // the inherited look.
        if (qobject_cast<QGroupBox *>(w))
            w->setPalette(QPalette());
    }
    for (auto it = saved_tabs_.cbegin(); it != saved_tabs_.cend(); ++it) {
        QTabWidget *strip = it.key();
        // The loop stops at the shorter of the two counts, so neither the strip nor the saved list
        // is read past its end. Every tab reached becomes visible again, which undoes the hiding
        // of the first memory tab in use_chosen.
        for (int i = 0; i < strip->count() && i < it.value().size(); ++i) {
            strip->setTabText(i, it.value().at(i));
            strip->setTabVisible(i, true);
        }
    }
}

// --- Activation --------------------------------------------------------------------------

void EntryTrackPage::set_category_style()
{
    if (generation_ != 2)
        return;
    const bool fifteen = tracks::fifteen_categories(lncv_values, current_article_code);
    QStringList entries;
    if (fifteen)
        for (int i = 1; i <= 15; ++i)
            entries << get_text(3340) + QString::number(i) + QStringLiteral(" -");
    for (int t = 0; t < tracks::kTrackCount; ++t)
        for (int m = 22 + 10 * t; m <= 29 + 10 * t; ++m) {
            auto *list = control_as<QComboBox>(QStringLiteral("cmbKat"), m);
            if (fifteen) {
                // Every fill comes here: a list that holds the categories already keeps them.
                if (!holds_items(list, entries)) {
                    list->clear();
                    list->addItems(entries);
                }
                // Clears the selection even when the entries were kept, so that a memory without a
                // category does not go on showing the previous one.
                list->setCurrentIndex(-1);
            }
            set_shown(list, fifteen);
            for (int k = 1; k <= 4; ++k)
                set_shown(btn("optLokadr", 10 * m + k), !fifteen);
        }
}

void EntryTrackPage::fill()
{
    // Has to run before the general fill: it empties the selection of every category list, and
    // would wipe out a choice the fill had made if it came afterwards.
    set_category_style();
    fill_automation_editor();
    for (int t = 0; t < tracks::kTrackCount; ++t) {
        const int b = 20 + 10 * t;
        // A receiver address of 0 marks a track as unused. This is the same state use_chosen
        // leaves behind for option 0, so the option is set and the summary hidden to match.
        if (lncv_values[b] == 0) {
            set_on(btn("Option1", b), true);
            set_shown(box("Text3", b), false);
        }
    }
    show_mode_name(this);
    // Generation 2 builds the title by appending a zero to the article code, so 8151 gives
    // "81510"; 8372 is the exception and stays as it is. Generation 1 changes its title for 8372
    // alone and otherwise keeps the one it has.
    if (generation_ == 2)
        setWindowTitle(current_article_code == 8372 ? QStringLiteral("8372")
                                                    : QString::number(current_article_code) + QLatin1Char('0'));
    else if (current_article_code == 8372)
        setWindowTitle(QStringLiteral("8372"));
}

void EntryTrackPage::after_activate()
{
    // During a refresh the focus is left alone, because refresh puts it back on the control the
    // user was in.
    if (generation_ == 2 && !refreshing_)
        if (QWidget *back = control(QStringLiteral("cmdZurueck")))
            back->setFocus();
}

void EntryTrackPage::refresh()
{
    // Stops a fill from starting another one through a handler it triggers. eventFilter tests the
    // same flag, so box events raised by the fill neither store values nor open messages.
    if (refreshing_)
        return;
    // A fill that hides or disables the control holding the keyboard takes it away: it comes back.
    QPointer<QWidget> focus = QApplication::focusWidget();
    refreshing_ = true;
    fill();
    refresh_modified_state_now();
    current_form_tag = tag();
    // The focus returns while refreshing_ is still set. Lowering the flag first would let the
    // resulting FocusIn run the entry handlers, which may clear the box or open the guard message.
    // The QPointer turns null if the control was destroyed meanwhile.
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    refreshing_ = false;
}

// --- Events of the boxes -----------------------------------------------------------------

bool EntryTrackPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || refreshing_)
        return false;
    const auto [name, index] = split_name(edit->objectName());
    const QEvent::Type type = event->type();
    if (name == QLatin1String("Text3")) {
        // The summary never keeps the keyboard: a click focuses it and the address box of the same
        // track takes over at once. The mouse button events still arrive here and open the hints.
        if (type == QEvent::FocusIn)
            if (QLineEdit *address = box("txtTavraadr", index))
                address->setFocus();
        if (type == QEvent::MouseButtonRelease)
            summary_clicked(false);
        if (type == QEvent::MouseButtonDblClick)
            summary_clicked(true);
        return false;
    }
    if (type == QEvent::KeyPress && edit->text() == kDash) {
        // "-" only says "no value": a typed or pasted text replaces it instead of following a sign.
        auto *key = static_cast<QKeyEvent *>(event);
        // The clearing happens before the box sees the key, so typing 7 over "-" gives "7" and not
        // "-7". Keys with codes below a space, such as Backspace, leave the dash standing.
        if (classic_key_code(key) >= ' ' || key->matches(QKeySequence::Paste))
            edit->clear();
        return false;
    }
    // Only the user's change of the text stores: Return, Tab and arrows change nothing.
    if (type == user_edit_event()) {
        // The shared route code gets the first chance, and true means it has dealt with the box.
        // What remains is the address, a loco number or a bypass box, so the order of these tests
        // matters.
        if (route_box_key_up(name, index))
            return false;
        if (name == QLatin1String("txtTavraadr"))
            address_key_up(index);
        else if (name == QLatin1String("Text1"))
            loco_box_key_up(index);
        else
            bypass_box_key_up(name, index);
    } else if (type == QEvent::FocusIn) {
        if (name == QLatin1String("Text1"))
            loco_box_focus_in(index);
        else if (name == QLatin1String("txtTavraadr") || name == QLatin1String("Text5") ||
                 name == QLatin1String("Text4")) {
            if (box_value(edit) == 0)
                edit->clear();
        } else {
            // Selected whole also where a click brought the keyboard: the first key types over it.
            select_or_clear_numeric_text(edit);
            select_whole_after_click(edit, static_cast<QFocusEvent *>(event));
        }
    } else if (type == QEvent::FocusOut) {
        // Opening a message box takes the focus from the edit and sends another FocusOut. Without
        // this check the range test would run again and could open a second message on top of the
        // first.
        if (in_focus_message_)
            return false;
        if (name == QLatin1String("txtTavraadr"))
            address_focus_out(index);
        else if (name == QLatin1String("Text1"))
            show_dash_for_zero(edit);
        else if (name == QLatin1String("Text2") || name == QLatin1String("txtGruppe") ||
                 name == QLatin1String("txtStr"))
            route_box_left(this, name, index);
        else
            bypass_box_focus_out(name, index);
    }
    return false;
}

// --- Receiver address and its guard -------------------------------------------------------

void EntryTrackPage::address_key_up(int b)
{
    QLineEdit *address = box("txtTavraadr", b);
    const int v = box_value(address);
    // 4095 is the highest address accepted; 4096 leaves here before the store call. The text stays
    // in the box for correction, and address_focus_out checks it once more when the user moves on.
    if (v > 4095) {
        range_message(get_text(text_number(6195, 3337)));
        return;
    }
    if (v == 0)
        set_text(address, kDash);
    store_manager_track_address(b);
    refresh_modified_state_now();
}

void EntryTrackPage::address_focus_out(int b)
{
    QLineEdit *address = box("txtTavraadr", b);
    const int v = box_value(address);
    if (v > 4095)
        focus_message(in_focus_message_, address, get_text(text_number(6196, 3338)));
    else if (v == 0)
        set_text(address, kDash);
}

// Returns true when the action must stop because the track in front has no receiver address yet.
// It takes the track from the current tab and not from the caller's index, and lets the bypass tab
// through. Callers whose button has already changed must put it back themselves.
bool EntryTrackPage::guard()
{
    const int t = tabs(-1)->currentIndex();
    if (t < 0 || t >= tracks::kTrackCount)
        return false;
    QLineEdit *address = box("txtTavraadr", 20 + 10 * t);
    if (box_value(address) != 0)
        return false;
    // The message takes the focus away from the page, so the flag is raised around it to keep the
    // FocusOut handlers still. Afterwards the empty address box gets the keyboard, ready for a
    // number.
    in_focus_message_ = true;
    ui::message_box(get_text(text_number(6197, 3339)), ui::OkOnly | ui::Information);
    in_focus_message_ = false;
    if (address) {
        address->setFocus();
        address->clear();
    }
    return true;
}

// --- Use of a track -------------------------------------------------------------------------

void EntryTrackPage::use_chosen(int index)
{
    // The last digit is the kind of use and the rest is the track base: 32 gives r = 2 and b = 30.
    // r = 0 means the track is not used, 2 "all except" and 3 the remaining kind.
    const int r = index % 10;
    const int b = index - r;
    QTabWidget *memories = tabs(b);
    QLineEdit *address = box("txtTavraadr", b);
    const char *track_controls[] = {"Frame6", "SSTab2", "Label1", "Label2",
                                    "Label3", "Label4", "Label5", "txtTavraadr"};
    if (r == 0) {
        // Giving up a track clears its whole block of ten LNCVs, for b = 30 those from 30 to 39,
        // so address, route and memories all go together.
        for (int k = 0; k <= 9; ++k)
            lncv_values[b + k] = 0;
        set_shown(box("Text3", b), false);
        for (const char *n : track_controls)
            set_shown(control(QLatin1String(n), b), false);
        set_text(address, kDash);
    } else {
        set_shown(box("Text3", b), r == 2);
        // With "all except" the first memory LNCV, b + 2, holds the marker and cannot take a loco,
        // so its tab is hidden and seven memories remain.
        memories->setTabVisible(0, r == 3);
        for (const char *n : track_controls)
            set_shown(control(QLatin1String(n), b), true);
        if (box_value(address) != 0)
            select_whole(address);
        else
            address->clear();
        address->setFocus();
        const int lok = r == 2 ? text_number(6193, 3329) : text_number(6194, 3330);
        // Visible tabs are numbered from 1 in both cases. Tab 3 is number 3 under "all except",
        // where tab 0 is hidden, and number 4 otherwise.
        for (int k = r == 2 ? 1 : 0; k < 8; ++k)
            memories->setTabText(k, get_text(lok) + QString::number(r == 2 ? k : k + 1));
        // Without this the next fill would read the track as "all except" again.
        if (r == 3 && lncv_values[b + 2] == tracks::kAllExceptMarker)
            lncv_values[b + 2] = 0;
    }
    store_manager_track_address(index);
    refresh_modified_state_now();
}

// --- Loco memories ------------------------------------------------------------------------

void EntryTrackPage::memory_ticked(int m)
{
    // The tick is taken back; a memory in use stays shown in use, as held.
    if (guard()) {
        set_on(btn("chkLokverwenden", m), !is_on(btn("chkLokverwenden", m)));
        return;
    }
    const bool on = is_on(btn("chkLokverwenden", m));
    QWidget *frame = control(QStringLiteral("Frame3"), m);
    QLineEdit *loco = box("Text1", 10 * m + 5);
    if (on) {
        set_enabled(frame, true);
        paint_caption(frame, false);
        for (int k = 1; k <= 5; ++k)
            set_enabled(btn("optLokadr", 10 * m + k), true);
        // With fifteen categories the four options are hidden, so the list is enabled in place of
        // preselecting the first option.
        if (generation_ == 1 || !tracks::fifteen_categories(lncv_values, current_article_code))
            set_on(btn("optLokadr", 10 * m + 1), true);
        else
            set_enabled(control(QStringLiteral("cmbKat"), m), true);
        set_enabled(loco, true);
        // A newly used memory starts with the first category in either style: 20001, read from the
        // tag of option 1 even where that option is hidden. The refresh at the end then shows the
        // stored value.
        lncv_values[m] = tag_value(btn("optLokadr", 10 * m + 1));
        if (Mflag_einfahr)
            show_hint(QString(), 0);
    } else {
        for (int k = 1; k <= 5; ++k) {
            set_on(btn("optLokadr", 10 * m + k), false);
            set_enabled(btn("optLokadr", 10 * m + k), false);
        }
        set_enabled(frame, false);
        set_text(loco, kDash);
        set_enabled(loco, false);
        lncv_values[m] = 0;
    }
    refresh();
}

void EntryTrackPage::loco_option_chosen(int index)
{
    if (guard())
        return;
    const int k = index % 10;
    // Replaces the last digit by 5 to reach the number box of the same memory, so 343 leads to box
    // 345.
    QLineEdit *loco = box("Text1", index - k + 5);
    if (k != 5) {
        set_text(loco, kDash);
        store_entry_train_filter(index);
        refresh_modified_state_now();
        return;
    }
    if (box_value(loco) != 0)
        select_whole(loco);
    else
        loco->clear();
    loco->setFocus();
    store_entry_train_filter(index);
    refresh_modified_state_now();
    // An empty box is still waiting for its number, so the refill is left to loco_box_key_up once
    // digits arrive.
    if (!loco->text().isEmpty())
        refresh();
}

void EntryTrackPage::loco_box_focus_in(int index)
{
    if (guard())
        return;
    QLineEdit *loco = box("Text1", index);
    if (box_value(loco) == 0)
        loco->clear();
    // Entering the box in generation 2 already marks the memory as used with a loco number, before
    // a digit is typed. Only the display changes here; the value is stored on the key. Dividing
    // 345 by 10 gives memory 34 for the check box.
    if (generation_ == 2) {
        set_on(btn("optLokadr", index), true);
        set_on(btn("chkLokverwenden", index / 10), true);
    }
}

void EntryTrackPage::loco_box_key_up(int index)
{
    QLineEdit *loco = box("Text1", index);
    const int v = box_value(loco);
    // Only a loco the fill shows again: 10000 to 16384 is "Fehler" beside four categories.
    const bool fifteen = generation_ == 2 && tracks::fifteen_categories(lncv_values, current_article_code);
    // An empty box or 0 fails the first test and takes the same path as a number that cannot be
    // shown.
    if (v >= 1 && tracks::memory_show(v, fifteen).kind == tracks::MemoryShow::Loco) {
        set_on(btn("optLokadr", index), true);
        store_entry_train_filter(index);
    } else {
        // Refused: no refill, which would show what the keys before stored on the way.
        loco->clear();
        refresh_modified_state_now();
        return;
    }
    refresh_modified_state_now();
    refresh();
}

void EntryTrackPage::category_chosen(int m)
{
    set_text(box("Text1", 10 * m + 5), kDash);
    set_on(btn("optLokadr", 10 * m + 5), false);
    // Passes the bare memory number, such as 34, where the option handlers pass a packed index
    // such as 343.
    store_entry_train_filter(m);
    refresh_modified_state_now();
}

// --- Route, summary, navigation ---------------------------------------------------------

void EntryTrackPage::kind_chosen(int index)
{
    if (guard()) {
        set_on(btn("opSchalt1", index), false);
        return;
    }
    route_kind_chosen(this, index);
}

void EntryTrackPage::summary_clicked(bool twice)
{
    if (!Mflag_einfahr)
        return;
    const int topic = generation_ == 2 ? (twice ? 5 : 4) : (twice ? 7 : 6);
    show_hint(QString(), topic);
}

void EntryTrackPage::tab_changed(int tab)
{
    if (tab < 0 || tab >= tracks::kTrackCount)
        return;
    // The summary counts tracks from 1 while tabs count from 0, so tab 1 asks for track 2 and
    // writes to box 30. An empty result leaves the text already in the box.
    const QString text = tracks::build_track_summary(lncv_values, tab + 1, tag());
    if (!text.isEmpty())
        set_text(box("Text3", 20 + 10 * tab), text);
}

void EntryTrackPage::back()
{
    const QString first = QLatin1String(generation_ == 1 ? "frmEinfahr" : "frm81510_6");
    if (editor_registered(first))
        replace_editor_page(first);
}

// --- Bypass tab ------------------------------------------------------------------------------

void EntryTrackPage::bypass_ticked()
{
    // Shows or hides the three frames and stores nothing; the bypass LNCVs change only through the
    // boxes and options inside them.
    const bool on = is_on(btn("Check1"));
    for (const char *n : {"Frame4", "Frame5", "Frame8"})
        set_shown(control(QLatin1String(n)), on);
    if (on)
        box("Text5", 13)->setFocus();
}

void EntryTrackPage::bypass_box_key_up(const QString &name, int index)
{
    QLineEdit *e = box(qPrintable(name), index);
    const int v = box_value(e);
    // Each box has its own highest value: 2000, 4095 and 9999. The first two fall back to the dash
    // when exceeded, but txtIndivid keeps the refused text, which is why bypass_option_chosen
    // tests the number again.
    if (name == QLatin1String("Text5")) {
        if (v > 2000) {
            range_message(get_text(3333));
            set_text(e, kDash);
            return;
        }
        if (v == 0)
            set_text(e, kDash);
        store_manager_onoff_address(13);
    } else if (name == QLatin1String("Text4")) {
        if (v > 4095) {
            range_message(get_text(3331));
            set_text(e, kDash);
            select_whole(e);
            return;
        }
        if (v == 0)
            set_text(e, kDash);
        lncv_values[tracks::kBypassAddress] = v;
    } else if (name == QLatin1String("txtIndivid")) {
        if (v > 9999) {
            range_message(get_text(3335));
            return;
        }
        if (v == 0)
            set_text(e, kDash);
        store_bypass_track(index);
    } else {
        return;
    }
    refresh_modified_state_now();
}

void EntryTrackPage::bypass_box_focus_out(const QString &name, int index)
{
    QLineEdit *e = box(qPrintable(name), index);
    if (!e)
        return;
    const int v = box_value(e);
    // These limits repeat those in bypass_box_key_up and have to change together with them. The
    // texts differ from the ones used while typing.
    const int limit = name == QLatin1String("Text5") ? 2000 : name == QLatin1String("Text4") ? 4095 : 9999;
    const int text = name == QLatin1String("Text5") ? 3334 : name == QLatin1String("Text4") ? 3332 : 3336;
    if (v > limit)
        focus_message(in_focus_message_, e, get_text(text));
    else if (v == 0)
        set_text(e, kDash);
}

void EntryTrackPage::bypass_option_chosen(int index)
{
    const int k = index % 10;
    QLineEdit *loco = box("txtIndivid", index - k);
    // A number the box refused must not reach the module through "Lok:".
    if (k == 0 && box_value(loco) > 9999) {
        range_message(get_text(3335));
        loco->setFocus();
        return;
    }
    // Storing comes before the box is reset to the dash or receives the focus, so both of these
    // act on the page after the choice has been taken over.
    store_bypass_track(index);
    if (k != 0)
        set_text(loco, kDash);
    else
        loco->setFocus();
    refresh_modified_state_now();
}

// --- Registration -------------------------------------------------------------------------------

void register_entry_track_editors()
{
    provide_page_fill(PageFill::EntryManager, &fill_entry_manager);
    provide_page_fill(PageFill::BypassTrack, &fill_bypass_track);
    // The generation is captured by value because the loop variable no longer exists when the
    // factory runs. Each call creates a new page, and both generations register under the same
    // second key but different window names.
    for (int generation : {1, 2})
        register_editor({QLatin1String(page_window(generation)), QStringLiteral("51"),
                         [generation] { return static_cast<EditorForm *>(new EntryTrackPage(generation)); }});
}
