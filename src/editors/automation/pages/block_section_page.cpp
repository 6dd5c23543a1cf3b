/*
 * Builds and runs the editor page for the action memories of a block section: ten each for
 * functions, speed and switching, and eight wait memories on the second generation. Controls are
 * found by name and index, and the index is calculated from the memory number, so building,
 * captions, wiring and handlers must use the same formulas. A user's action passes through a
 * handler that corrects the related controls, calls a store or writes an LNCV, and refreshes the
 * modified state. In the other direction, fill adapts the layout to the article and then has the
 * controls filled.
 */
#include "editors/automation/pages/block_section_page.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_box_texts.h"
#include "editors/automation/actions/memory_controls.h"
#include "editors/automation/actions/memory_stores.h"
#include "editors/automation/actions/wait_memories.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/core/switch_validators.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/block_section_captions.h"
#include "editors/automation/pages/memory_page_widgets.h"
#include "editors/automation/pages/memory_pages.h"
#include "editors/automation/pages/two_sensor_glue.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace automation;
using namespace actions;
using namespace memory_page;

namespace
{
const QString kDash = QStringLiteral("-");
// Indexed by the main tab; the last name is used on the second generation only.
const char *const kInnerStrips[4] = {"sstSonder", "sstGesch", "sstMagnet", "sstWarte"};

QGroupBox *frame(QWidget *parent, const char *name, int index)
{
    return named(new QGroupBox(parent), name, index);
}

// For these articles the train filter always offers a category list, and fill gives the direction
// options their D1 and D2 texts.
bool list_article(int article)
{
    return article == 8140 || article == 8141 || article == 8149;
}

// Boxes of numbers that never lie below 0 and have no message to refuse one
// with: their minus never lands, typed or pasted.
bool minus_turned_away(const QString &name)
{
    return name == QLatin1String("Text1") || name == QLatin1String("Text3") || name == QLatin1String("Text4") ||
           name == QLatin1String("txtWarteadr");
}
} // namespace

BlockSectionPage::BlockSectionPage(bool second_generation)
    : MemoryPage(second_generation, QStringLiteral("frmBlo2"), QStringLiteral("frm81510_2"), QStringLiteral("3"))
{
    // Reads second_ for the number of tabs and the extra controls, so it runs after the base class
    // is constructed.
    build();
}

// Message numbers for the shared switching-row functions: first the exceeded maximum, then the
// request to check the options. Both generations have the same German texts under their own
// numbers.
SwitchingRowTexts BlockSectionPage::row_texts() const
{
    return second_ ? SwitchingRowTexts{1830, 1831} : SwitchingRowTexts{5393, 5394};
}

// --- Building ------------------------------------------------------------------------

void BlockSectionPage::build()
{
    // Three stages in a fixed order: create all controls, renew the control index, then connect.
    // The connecting code looks controls up by name and would miss those made after it.
    QWidget *body = fb::page_body(this);
    auto *outer = new QVBoxLayout(body);
    auto *page_frame = frame(body, "Frame2", -1);
    outer->addWidget(page_frame);
    auto *v = new QVBoxLayout(page_frame);
    auto *buttons = new QHBoxLayout;
    auto *prio = named(new QPushButton(page_frame), "cmdPrio");
    auto *back_button = named(new QPushButton(page_frame), "cmdZurueck");
    auto *save = named(new QPushButton(page_frame), "cmdWeiter");
    auto *unused = named(new QPushButton(QStringLiteral("Command1"), page_frame), "cmdLöschen");
    // Neither button is ever shown here, though the caption list still has an entry for cmdWeiter.
    save->hide();
    unused->hide();
    for (QWidget *w : {static_cast<QWidget *>(prio), static_cast<QWidget *>(back_button), static_cast<QWidget *>(save),
                       static_cast<QWidget *>(unused)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    v->addLayout(buttons);
    auto *main_tabs = named(new QTabWidget(page_frame), "sstMain");
    v->addWidget(main_tabs);
    // Memories are numbered through across the first three tabs: tab 1, place 4 is memory 14 and
    // shows "5" on its strip. Wait memories have their own count from 0.
    for (int t = 0; t < (second_ ? 4 : 3); ++t) {
        auto *tab = new QWidget(main_tabs);
        auto *tv = new QVBoxLayout(tab);
        auto *note = named(new fb::WrappedLabel(tab), "Label1", t);
        tv->addWidget(note);
        auto *memories = named(new QTabWidget(tab), kInnerStrips[t]);
        tv->addWidget(memories);
        main_tabs->addTab(tab, QString());
        if (t < 3)
            for (int k = 0; k < 10; ++k)
                memories->addTab(build_memory(memories, 10 * t + k), QString::number(k + 1));
        else
            for (int w = 0; w < 8; ++w)
                memories->addTab(build_wait_memory(memories, w), QString::number(w + 1));
    }
    outer->addStretch(1);
    // Has to stay behind the last control built and ahead of the first lookup by name.
    invalidate_control_index();

    connect(prio, &QPushButton::clicked, this, [this] { show_page_hint(1, second_); });
    connect(back_button, &QPushButton::clicked, this, [this] { back(); });
    // tabBarClicked also comes for a click on the tab already open, which currentChanged would not
    // report.
    for (const char *name : {"sstGesch", "sstMagnet"})
        connect(control_as<QTabWidget>(QLatin1String(name))->tabBar(), &QTabBar::tabBarClicked, this,
                [this] { activate_again(); });
    // F1 can reach the tab widget or its bar, depending on the focus, so both are watched.
    main_tabs->installEventFilter(this);
    main_tabs->tabBar()->installEventFilter(this);
    for (int m = 0; m < kMemories; ++m) {
        wire_memory(m);
        declare_memory_lncvs(m, true);
    }
    if (second_)
        for (int w = 0; w < 8; ++w)
            wire_wait_memory(w);
    // box_event turns away only a minus that is typed; this guard covers text that gets in another
    // way. Line edits without a name and index are left as they are.
    for (QLineEdit *b : findChildren<QLineEdit *>()) {
        QString name;
        int index = 0;
        if (split_name(b, name, index) && minus_turned_away(name))
            guard_numeric_insertions(b, false);
    }
}

// Builds one of the 30 memories. The tens of m select the group and the units the place in it: m =
// 23 is group 2, k = 3, with switching controls from 930. All but the head row lies in Frame16,
// which stays hidden until the memory is switched on.
QWidget *BlockSectionPage::build_memory(QWidget *parent, int m)
{
    const int group = m / 10;
    const int k = m % 10;
    auto *tab = new QWidget(parent);
    auto *tv = new QVBoxLayout(tab);
    auto *head = new QHBoxLayout;
    head->addWidget(named(new QCheckBox(tab), "Check1", m));
    // Only function memories of the second generation have these two controls, so code that looks
    // them up elsewhere must check for the generation and group, or for null.
    if (second_ && group == 0) {
        auto *position = named(new QComboBox(tab), "cmbPosition", m);
        position->hide();
        head->addWidget(position);
        auto *explain = named(new QPushButton(tab), "cmdErklaerung", m);
        explain->hide();
        head->addWidget(explain);
    }
    head->addStretch(1);
    tv->addLayout(head);
    auto *frame16 = named(new QFrame(tab), "Frame16", m);
    frame16->hide();
    tv->addWidget(frame16);
    tv->addStretch(1);
    auto *grid = new QGridLayout(frame16);
    grid->setContentsMargins(0, 0, 0, 0);

    // Train filter.
    auto *loco = frame(frame16, "frmAktion1", group == 0 ? 6 * m : 3 * m + 32);
    add_train_filter(loco, m, second_);
    grid->addWidget(loco, 0, 0, 1, 2);

    if (group == 0) {
        auto *functions = frame(frame16, "frmAktion1", 6 * m + 1);
        add_function_boxes(functions, m);
        grid->addWidget(functions, 1, 0, 1, 2);
        auto *switching = frame(frame16, "frmAktion1", 6 * m + 2);
        add_switch_options(switching, m);
        grid->addWidget(switching, 2, 0);
        auto *timing = frame(frame16, "frmAktion1", 6 * m + 3);
        add_timing(timing, m, m, true);
        grid->addWidget(timing, 2, 1);
    } else if (group == 1) {
        auto *speed = frame(frame16, "Frame3", k);
        add_speed(speed, k);
        grid->addWidget(speed, 1, 0, 1, 2);
    } else {
        const int b = 900 + 10 * k;
        auto *entry = frame(frame16, "Frame4", k);
        auto *kinds = new QGroupBox(entry);
        // Gives Frame1 for the first memory and Frame5 to Frame13 for the others, which keeps
        // clear of Frame4 for the entry frame and of Frame14 to Frame16.
        kinds->setObjectName(k == 0 ? QStringLiteral("Frame1") : QStringLiteral("Frame%1").arg(4 + k));
        build_switching_row(entry, kinds, b);
        grid->addWidget(entry, 1, 0, 1, 2);
    }
    auto *direction = frame(frame16, "frmAktion1", group == 0 ? 6 * m + 4 : 3 * m + 31);
    auto *dv = new QVBoxLayout(direction);
    // The last arguments are 0, 2 and 3, not the option's place 0, 1 and 2, so they cannot be
    // derived from the index. The same goes for 0 and 4 at the moment options.
    option(direction, dv, "Option4", 3 * m, 0);
    option(direction, dv, "Option4", 3 * m + 1, 2);
    option(direction, dv, "Option4", 3 * m + 2, 3);
    grid->addWidget(direction, 3, 0);
    // The moment frames count by k from a base per group, so memory 14 has frame 704. fill hides
    // them by the same three bases.
    static const int kMomentFrame[3] = {400, 700, 1000};
    auto *moment = frame(frame16, "frmAktion1", kMomentFrame[group] + k);
    auto *mv = new QVBoxLayout(moment);
    option(moment, mv, "Option5", 2 * m, 0);
    option(moment, mv, "Option5", 2 * m + 1, 4);
    grid->addWidget(moment, 3, 1);
    return tab;
}

// The index i is also the number of the LNCV with the train filter, and i + 10 that of the LNCV
// with the seconds: wait memory 3 uses 113 and 123. The thousands of an option's index tell its
// kind: 0 is the loco address, 1 to 4 the categories and 5 all locomotives.
QWidget *BlockSectionPage::build_wait_memory(QWidget *parent, int w)
{
    const int i = 110 + w;
    auto *tab = new QWidget(parent);
    auto *tv = new QVBoxLayout(tab);
    tv->addWidget(named(new QCheckBox(tab), "chkWartezeit", i));
    auto *frame16 = named(new QFrame(tab), "Frame16", i);
    frame16->hide();
    tv->addWidget(frame16);
    tv->addStretch(1);
    auto *fv = new QVBoxLayout(frame16);
    fv->setContentsMargins(0, 0, 0, 0);
    auto *loco = frame(frame16, "Frame14", i);
    auto *lh = new QHBoxLayout(loco);
    option(loco, lh, "optWartezeit", 5000 + i, kAllLocos);
    option(loco, lh, "optWartezeit", 1000 + i, kAllLocos + 1);
    // The category lists share one count: 0 to 29 belong to the memories, 30 to 37 to the wait
    // memories. Loops over all of them therefore run to 38.
    auto *list = named(new QComboBox(loco), "cmbKat", 30 + w);
    for (int n = 1; n <= 15; ++n)
        list->addItem(QStringLiteral("- %1 -").arg(n));
    lh->addWidget(list);
    for (int c = 2; c <= 4; ++c)
        option(loco, lh, "optWartezeit", 1000 * c + i, kAllLocos + c);
    // The loco option has no fixed filter value to pass to option; the address typed beside it
    // says which train is meant.
    lh->addWidget(named(new QRadioButton(loco), "optWartezeit", i));
    QLineEdit *address = dash_box(loco, "txtWarteadr", i, 80);
    // Keys refused after their first digits were stored: leaving shows what is held.
    stands_for_lncvs(address, {i}, [i] { return wait_address_text(lncv_values[i]); });
    lh->addWidget(address);
    lh->addStretch(1);
    fv->addWidget(loco);
    // Must match the numbering in wait_memory of the captions: 120 for the first frame, then 0 to
    // 6.
    auto *wait = frame(frame16, "Frame15", w == 0 ? 120 : w - 1);
    auto *wv = new QHBoxLayout(wait);
    auto *note = named(new fb::WrappedLabel(wait), "Label9", 120 + w);
    wv->addWidget(note, 1);
    QLineEdit *seconds = dash_box(wait, "txtWartezeit", 120 + w);
    // The index is captured by value because the function runs long after w is gone; the LNCV
    // itself is read at each call.
    stands_for_lncvs(seconds, {120 + w}, [j = 120 + w] { return wait_seconds_text(lncv_values[j]); });
    wv->addWidget(seconds);
    fv->addWidget(wait);
    return tab;
}

// Connects the controls of one memory. Each lambda captures its finished index by value, since the
// loop variables are gone when the click comes. Controls found only on some pages are tested for
// null first.
void BlockSectionPage::wire_memory(int m)
{
    auto clicked = [this](QAbstractButton *b, auto handler) { on_click(this, b, handler); };
    auto edited = [this](QLineEdit *b, auto handler) { on_edit(this, b, handler); };
    auto update = [] { refresh_modified_state_now(); };
    const int group = m / 10;
    const int k = m % 10;

    clicked(btn("Check1", m), [this, m](bool on) { memory_switched(m, on); });
    for (int j = 0; j < 6; ++j)
        clicked(btn("Option1", 6 * m + j), [this, i = 6 * m + j] { filter_clicked(i); });
    edited(box("Text1", m), [this, m] { loco_edited(m); });
    // activated comes only when the user chooses an entry, so the setCurrentIndex calls in fill
    // store nothing.
    if (auto *list = control_as<QComboBox>(QStringLiteral("cmbKat"), m))
        connect(list, &QComboBox::activated, this, [this, m] { category_chosen(m); });
    // Direction and moment go to the store of the memory's group.
    auto group_store = [group](int index) {
        if (group == 0)
            store_block_special_function(index);
        else if (group == 1)
            store_block_speed_rows();
        else
            store_block_magnet_rows();
    };
    for (int j = 0; j < 3; ++j)
        clicked(btn("Option4", 3 * m + j), [=, i = 3 * m + j] {
            group_store(i);
            update();
        });
    for (int j = 0; j < 2; ++j)
        clicked(btn("Option5", 2 * m + j), [=, i = 2 * m + j] {
            group_store(i);
            update();
        });
    if (group == 0) {
        // The function boxes are spaced 13 apart, so memory 2 starts at Check3 26.
        for (int b = 0; b < kFunctionCount; ++b)
            clicked(btn("Check3", 13 * m + b), [=, i = 13 * m + b] {
                store_block_rows_30(i);
                update();
            });
        for (int j = 0; j < 3; ++j)
            clicked(btn("Option3", 3 * m + j), [=, i = 3 * m + j] {
                store_block_special_function(i);
                update();
            });
        clicked(btn("Check2", m), [this, m] { timed_clicked(m); });
        edited(box("Text4", m), [this, m] { duration_edited(m); });
        if (auto *position = control_as<QComboBox>(QStringLiteral("cmbPosition"), m))
            connect(position, &QComboBox::activated, this, [=] {
                store_block_special_function(m);
                update();
            });
        // The second generation is passed as a constant, because the button exists only there.
        clicked(btn("cmdErklaerung", m), [] { show_page_hint(3, true); });
    } else if (group == 1) {
        for (int j = 0; j < 3; ++j)
            clicked(btn("Option6", 3 * k + j), [this, i = 3 * k + j] { unit_clicked(i); });
        // The speed box bears the index of its memory's last unit option, 3 * k + 2.
        // speed_limit_refused counts back from it to the other two units.
        edited(box("Text3", 3 * k + 2), [this, i = 3 * k + 2] { speed_edited(i); });
    } else {
        const int b = 900 + 10 * k;
        for (int j = 0; j < 3; ++j)
            clicked(btn("opSchalt1", b + j), [this, i = b + j] { switching_kind_clicked(*this, i); });
        // Both pairs share one handler; the 0 or 1 passed to it tells red and green from occupied
        // and free.
        for (int j = 0; j < 2; ++j) {
            clicked(btn("opRG1", b + j), [this, i = b + j] { switching_state_clicked(*this, i, 0, row_texts()); });
            clicked(btn("opBelfr1", b + j), [this, i = b + j] { switching_state_clicked(*this, i, 1, row_texts()); });
        }
        edited(box("Text2", b), [this, b] { switching_address_edited(*this, b, row_texts()); });
        edited(box("txtGruppe", b), [b] { validate_block_group_entry(b, 0); });
        edited(box("txtStr", b), [b] { validate_block_route_entry(b, 0); });
    }
}

void BlockSectionPage::wire_wait_memory(int w)
{
    const int i = 110 + w;
    // The check box stands for both LNCVs of the memory, as switching it off writes both. List and
    // options stand for the filter alone.
    declare_lncvs(btn("chkWartezeit", i), {i, i + 10});
    declare_lncvs(control(QStringLiteral("cmbKat"), 30 + w), {i});
    for (int j = 0; j <= 5; ++j)
        declare_lncvs(btn("optWartezeit", 1000 * j + i), {i});
    connect(btn("chkWartezeit", i), &QAbstractButton::clicked, this, [this, i](bool on) { wait_switched(i, on); });
    for (int j = 0; j <= 5; ++j)
        connect(btn("optWartezeit", 1000 * j + i), &QAbstractButton::clicked, this, [x = 1000 * j + i] {
            store_block_row_filter(x);
            refresh_modified_state_now();
        });
    connect(control_as<QComboBox>(QStringLiteral("cmbKat"), 30 + w), &QComboBox::activated, this,
            [this, w] { category_chosen(30 + w); });
    // The event filter brings key and focus events of the two boxes to box_event. For w = 0 the
    // pair is txtWarteadr 110 and txtWartezeit 120, and the index decides which handler is
    // connected.
    for (const auto &[name, index] : {std::pair{"txtWarteadr", i}, std::pair{"txtWartezeit", i + 10}}) {
        QLineEdit *b = box(name, index);
        b->installEventFilter(this);
        if (index == i)
            connect(b, &QLineEdit::textEdited, this, [this, i] { wait_loco_edited(i); });
        else
            connect(b, &QLineEdit::textEdited, this, [this, j = i + 10] { wait_seconds_edited(j); });
    }
}

// --- Load and activation -------------------------------------------------------------

void BlockSectionPage::set_captions()
{
    // Takes the texts from the same list whose indexes build repeats; a changed formula has to be
    // changed in both places.
    apply_page_captions(*this, block_section_captions(second_));
}

void BlockSectionPage::after_load()
{
    // These indexes are those of the first function memory alone.
    for (int i = 0; i < 3; ++i) {
        set_on(btn("Option3", i), false);
        set_on(btn("Option4", i), false);
    }
    for (int i = 0; i < 2; ++i)
        set_on(btn("Option5", i), false);
    if (auto *f = control_as<QGroupBox>(QStringLiteral("Frame2")))
        f->setTitle(mode_names[static_cast<size_t>(mode_index)]);
    if (second_)
        for (int m = 0; m < 10; ++m) {
            auto *position = control_as<QComboBox>(QStringLiteral("cmbPosition"), m);
            // Emptied first, so that a repeated load does not add the five positions again.
            position->clear();
            for (int t = 1825; t <= 1829; ++t)
                position->addItem(get_text(t));
            // Adding to an empty combo box selects its first entry; -1 takes that choice back
            // until a position is known.
            position->setCurrentIndex(-1);
        }
}

// Decides by article and by LNCV 15 and 16 what the page shows, first as a few settings, then
// applied to all memories in one go. An article not named here leaves the controls untouched.
void BlockSectionPage::lay_out_for_article()
{
    const int article = current_article_code;
    const int32_t l15 = lncv_values[15];
    const int32_t l16 = lncv_values[16];
    auto *main_tabs = control_as<QTabWidget>(QStringLiteral("sstMain"));
    auto show_explanations = [this](bool shown) {
        for (int m = 0; m < 10; ++m) {
            set_shown(control(QStringLiteral("cmbPosition"), m), shown);
            set_shown(control(QStringLiteral("cmdErklaerung"), m), shown);
        }
    };
    // Which filter layout: lists, four categories with the given texts, or
    // only the category options shown (captions as they are).
    enum { Lists, FourCategories, OptionsOnly, Unchanged } layout = Unchanged;
    int one = 0, more = 0;
    bool loco_short = false;
    bool kmh_hidden = false;
    if (article == 8372 || article == 8150) {
        // The wait tab and the explanations need both the article 8372 and a queried
        // second-generation module; 8150 goes without them.
        const bool gen2 = article == 8372 && queried_module_gen2;
        main_tabs->setTabVisible(3, gen2);
        show_explanations(gen2);
        layout = OptionsOnly;
    } else if (list_article(article)) {
        layout = Lists;
        one = 1832;
        // These articles lose the km/h unit at 32 and below in LNCV 15; the 8151 with fifteen
        // categories loses it at exactly 32.
        kmh_hidden = l15 <= 32;
    } else if (article == 8151) {
        main_tabs->setTabVisible(3, true);
        show_explanations(false);
        if (fifteen_categories(article, l15, l16)) {
            layout = Lists;
            one = 1840;
            kmh_hidden = l15 == 32;
        } else {
            layout = FourCategories;
            // Value 205 in LNCV 16 selects texts 1833 and 1834 with the loco caption 1835. Any
            // other value selects 1836 and 1837 and leaves the loco option its load caption.
            loco_short = l16 == 205;
            one = loco_short ? 1833 : 1836;
            more = one + 1;
        }
    }
    if (layout == Unchanged)
        return;
    QString loco_caption;
    if (layout == FourCategories)
        for (const PageCaption &c : block_section_captions(true))
            if (c.name == QLatin1String("Option1") && c.index == 5)
                loco_caption = loco_short ? get_text(1835) : get_text(c.number);
    const bool lists = layout == Lists;
    for (int i = 0; i < 38; ++i)
        set_shown(control(QStringLiteral("cmbKat"), i), lists);
    for (int m = 0; m < kMemories; ++m) {
        for (int c = 2; c <= 4; ++c)
            set_shown(btn("Option1", 6 * m + c), !lists);
        // With lists, option 1 carries the general text and the list beside it the number, so
        // options 2 to 4 are hidden above.
        if (lists) {
            btn("Option1", 6 * m + 1)->setText(get_text(one));
        } else if (layout == FourCategories) {
            btn("Option1", 6 * m + 1)->setText(get_text(one));
            // The text ends in a space, so c = 3 makes "Zugkategorie 3".
            for (int c = 2; c <= 4; ++c)
                btn("Option1", 6 * m + c)->setText(get_text(more) + QString::number(c));
            btn("Option1", 6 * m + 5)->setText(loco_caption);
        }
    }
    for (int w = 0; w < 8; ++w)
        for (int c = 2; c <= 4; ++c)
            set_shown(btn("optWartezeit", 1000 * c + 110 + w), !lists);
    // Both ways: a page that stays loaded follows the module's options.
    for (int k = 0; k < 10; ++k)
        set_shown(btn("Option6", 3 * k + 2), !kmh_hidden);
}

// Brings the page in line with the current article and its values. The layout comes before
// fill_automation_editor, and the D1 and D2 texts come last, over the load captions.
void BlockSectionPage::fill()
{
    const int article = current_article_code;
    if (article == 8372)
        setWindowTitle(QStringLiteral("8372"));
    else if (second_)
        setWindowTitle(QString::number(article) + QLatin1Char('0'));
    if (second_) {
        // Back to the first category before the values are filled in. Lists missing for an index
        // are passed over.
        for (int i = 0; i < 38; ++i)
            if (auto *list = control_as<QComboBox>(QStringLiteral("cmbKat"), i))
                list->setCurrentIndex(0);
        lay_out_for_article();
    }
    // In mode 2 the frames for the moment of the action are hidden in all 30 memories; any other
    // mode shows them again.
    const bool moments_shown = mode_index != 2;
    for (int first : {400, 700, 1000})
        for (int k = 0; k < 10; ++k)
            set_shown(control(QStringLiteral("frmAktion1"), first + k), moments_shown);
    fill_automation_editor();
    if (auto *f = control_as<QGroupBox>(QStringLiteral("Frame2")))
        f->setTitle(mode_names[static_cast<size_t>(mode_index)]);
    if (second_ && list_article(article))
        for (int m = 0; m < kMemories; ++m) {
            btn("Option4", 3 * m + 1)->setText(get_text(1838));
            btn("Option4", 3 * m + 2)->setText(get_text(1839));
        }
}

void BlockSectionPage::after_activate()
{
    // Keeps the focus out of the number boxes at the start: box_event clears an unset box on focus
    // and may tick its loco option.
    if (QWidget *back_button = control(QStringLiteral("cmdZurueck")))
        back_button->setFocus();
}

void BlockSectionPage::activate_again()
{
    run_activate();
}

// --- Field handlers --------------------------------------------------------------------

void BlockSectionPage::memory_switched(int m, bool on)
{
    // Switching off hides the memory and writes 0 to its filter LNCV, leaving its other LNCVs
    // alone. Switching on ticks starting options, stores the filter for all locomotives and then
    // fills the page again, so the controls end up showing what is held.
    const bool special = m < 10;
    QWidget *frame16 = control(QStringLiteral("Frame16"), m);
    if (!on) {
        set_shown(frame16, false);
        if (second_ && special) {
            set_shown(control(QStringLiteral("cmbPosition"), m), false);
            set_shown(control(QStringLiteral("cmdErklaerung"), m), false);
        }
        write_lncv(filter_lncv(m), 0);
        refresh_modified_state_now();
        return;
    }
    set_shown(frame16, true);
    if (!second_)
        set_on(btn("Option1", 6 * m), true);
    const bool special_tab = tab_of(this, "sstMain") == 0;
    // Option 1 of the three is the one for switching the function off, for instance Option3 13 in
    // memory 4.
    if (special_tab && special)
        set_on(btn("Option3", 3 * m + 1), true);
    set_on(btn("Option4", 3 * m), true);
    set_on(btn("Option5", 2 * m), true);
    const int t = tab_of(this, "sstGesch");
    set_on(btn("Option6", 3 * (t < 0 ? 0 : t)), true);
    if (second_ && special_tab && special) {
        // Shown at position 1; nothing is stored by showing it.
        if (auto *position = control_as<QComboBox>(QStringLiteral("cmbPosition"), m)) {
            position->show();
            position->setCurrentIndex(0);
        }
        set_shown(control(QStringLiteral("cmdErklaerung"), m), true);
    }
    // 6 * m is the option for all locomotives. The filter has to be stored before the fill, which
    // would otherwise still meet the 0 of a memory switched off.
    store_block_row_filter(6 * m);
    fill_automation_editor();
    refresh_modified_state_now();
}

void BlockSectionPage::filter_clicked(int index)
{
    // Six options per memory: index 27 is category 3 of memory 4.
    const int m = index / 6;
    QLineEdit *loco = box("Text1", m);
    // The loco option empties the box and moves the focus there for the address; any other filter
    // has no address, so the box shows the dash.
    if (index == 6 * m + 5) {
        loco->clear();
        loco->setFocus();
    } else {
        loco->setText(kDash);
    }
    store_block_row_filter(index);
    refresh_modified_state_now();
}

void BlockSectionPage::loco_edited(int m)
{
    QLineEdit *loco = box("Text1", m);
    // A refused address turns into the dash and returns before the store, so the filter held so
    // far stays.
    const int a = box_value(loco);
    // Negative addresses are refused like 0: they would read back as no filter.
    if (a < 1 || a > kLocoMax) {
        loco->setText(kDash);
        return;
    }
    // An address always means the loco option, whichever filter was ticked before.
    store_block_row_filter(6 * m + 5);
    refresh_modified_state_now();
}

void BlockSectionPage::category_chosen(int index)
{
    if (index >= 30) {
        // Turns the list index into that of category option 1: list 32 belongs to wait memory 2,
        // and 32 + 1080 = 1112.
        set_on(btn("optWartezeit", index + 1080), true);
        store_block_row_filter(index);
    } else {
        // Ticking by code sends no clicked signal, so the store has to be called here as well.
        set_on(btn("Option1", 6 * index + 1), true);
        store_block_row_filter(6 * index + 1);
    }
    refresh_modified_state_now();
}

void BlockSectionPage::timed_clicked(int m)
{
    // The controls that depend on the tick are adjusted before the memory is stored.
    follow_timed(m);
    store_block_special_function(m);
    refresh_modified_state_now();
}

void BlockSectionPage::duration_edited(int m)
{
    QLineEdit *duration = box("Text4", m);
    const int v = box_value(duration);
    // A duration outside 1 to duration_limit empties the box and stores nothing, so the LNCV keeps
    // its former value.
    if (v < 1 || v > duration_limit())
        duration->clear();
    else
        store_block_special_function(m);
    refresh_modified_state_now();
}

void BlockSectionPage::unit_clicked(int index)
{
    // The speed box is opened for the chosen unit first, then the rows are stored.
    open_speed_box(index);
    store_block_speed_rows();
    refresh_modified_state_now();
}

// Checks a typed speed against the limit of the ticked unit. If it is too high, a message names
// the LNCV and the box goes back to the value held; true tells the caller so. Without a ticked
// unit nothing is refused.
bool BlockSectionPage::speed_limit_refused(int index)
{
    struct Unit {
        int offset, bound, text;
    };
    // offset is the way back from the box's index to the unit's option. For box 14 these are
    // option 14 for km/h below 512, 13 for percent below 256 and 12 for steps below 128.
    static const Unit kUnits[3] = {{0, 512, 1841}, {1, 256, 1843}, {2, 128, 1845}};
    QLineEdit *value = box("Text3", index);
    for (const Unit &u : kUnits) {
        if (!is_on(btn("Option6", index - u.offset)))
            continue;
        if (numeric_value(value->text()) < u.bound)
            return false;
        // Box 14 is place 4, since 14 / 3 = 4, and so belongs to LNCV 64. With percent ticked, 300
        // gives "Maximalwert in LNCV 64 überschritten."
        const int lncv = 60 + index / 3;
        range_message(get_text(u.text) + QString::number(lncv) + get_text(u.text + 1));
        show_kept_value(value, lncv_display_text(lncv_values[lncv]));
        return true;
    }
    return false;
}

void BlockSectionPage::speed_edited(int index)
{
    if (second_)
        speed_limit_refused(index);
    QLineEdit *value = box("Text3", index);
    // Read after the limit check, because a refusal has put the held value back into the box. The
    // result of the check itself is not needed.
    const double v = numeric_value(value->text());
    if (v < 0 || v > 65535)
        value->setText(kDash);
    else if (v != 0)
        store_block_speed_rows();
    refresh_modified_state_now();
}

void BlockSectionPage::wait_switched(int i, bool on)
{
    set_shown(control(QStringLiteral("Frame16"), i), on);
    if (on) {
        // Starts with the filter for all locomotives; the waiting time is not written until one is
        // typed.
        set_on(btn("optWartezeit", 5000 + i), true);
        store_block_row_filter(5000 + i);
    } else {
        // Both LNCVs go to 0, then the boxes follow. setText sends no textEdited, so the handlers
        // for typed input do not run again.
        write_lncv(i, 0);
        write_lncv(i + 10, 0);
        box("txtWarteadr", i)->setText(kDash);
        box("txtWartezeit", i + 10)->setText(kDash);
        for (int c = 1; c <= 4; ++c)
            set_on(btn("optWartezeit", 1000 * c + i), false);
    }
    refresh_modified_state_now();
}

void BlockSectionPage::wait_loco_edited(int i)
{
    QLineEdit *address = box("txtWarteadr", i);
    const int a = box_value(address);
    if (a < 1 || a > kWaitLocoMax) {
        address->setText(kDash);
        return;
    }
    // The plain index i stands for the loco option of this wait memory, so the filter is stored as
    // an address.
    store_block_row_filter(i);
    set_on(btn("optWartezeit", i), true);
    refresh_modified_state_now();
}

void BlockSectionPage::wait_seconds_edited(int j)
{
    QLineEdit *seconds = box("txtWartezeit", j);
    const int t = box_value(seconds);
    // A negative time goes to the store too, whose message refuses it.
    if (t != 0 && t <= kWaitLocoMax)
        store_wait_time(j);
    else
        seconds->setText(kDash);
    refresh_modified_state_now();
}

void BlockSectionPage::back()
{
    static const char *const kFirst[4] = {"frmPe", "frmAuf", "frmBlo", "frmBetriebsart"};
    static const char *const kSecond[4] = {"frm81510_8", "frm81510_3", "frm81510_1", "frm81510_0"};
    // Any other page group goes back to the mode selection, so a page is always shown.
    const int kind = editor_kind >= 0 && editor_kind <= 3 ? editor_kind : 3;
    replace_editor_page(QLatin1String(second_ ? kSecond[kind] : kFirst[kind]));
}

// --- Keys and focus ---------------------------------------------------------------------

bool BlockSectionPage::box_event(QLineEdit *b, const QString &name, int index, QEvent *event)
{
    // The boxes of the switching row have their own rules, shared through switching_box_event.
    if (name == QLatin1String("Text2") || name == QLatin1String("txtGruppe") || name == QLatin1String("txtStr"))
        return switching_box_event(*this, b, name, index, event);
    const bool duration = name == QLatin1String("Text4");
    // Only the duration has an upper bound here; the other boxes count as unset below 1. Text3 is
    // left out of this test and counts as unset only at 0.
    auto refused = [&](int v) { return duration ? v < 1 || v > duration_limit() : v < 1; };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning true drops the key before the box sees it.
        return numeric_key_discarded(key) || (minus_turned_away(name) && classic_key_code(key) == '-');
    }
    case QEvent::FocusIn: {
        // An unset box is cleared on focus, so typing does not start behind a dash.
        const bool empty = name == QLatin1String("Text3") ? box_value(b) == 0 : refused(box_value(b));
        if (empty)
            b->clear();
        // "Lok:" is chosen for the address typed next; nothing is stored yet.
        if (name == QLatin1String("Text1"))
            set_on(btn("Option1", 6 * index + 5), true);
        else if (name == QLatin1String("txtWarteadr") && empty)
            set_on(btn("optWartezeit", index), true);
        break;
    }
    case QEvent::FocusOut:
        // The same test as on focus, so a box cleared there and left without a valid entry gets
        // its display back.
        if (name == QLatin1String("Text3") ? box_value(b) == 0 : refused(box_value(b)))
            show_refused_on_leaving(b);
        break;
    default:
        break;
    }
    // Focus events go on to the box itself, which needs them for its cursor and selection.
    return false;
}

// Sets the help number of the open main tab when F1 is pressed on the tabs, then lets the base
// class handle the key. Other events go to box_event if they come from a line edit with a name and
// index, and to the base class unless box_event used them up.
bool BlockSectionPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        auto *main_tabs = control_as<QTabWidget>(QStringLiteral("sstMain"));
        if (main_tabs && (watched == main_tabs || watched == main_tabs->tabBar())) {
            static const int kHelp[3] = {1000, 1010, 1020};
            const int t = main_tabs->currentIndex();
            if (t >= 0 && t < 3)
                main_tabs->setProperty("helpContextId", kHelp[t]);
            return EditorForm::eventFilter(watched, event);
        }
    }
    QString name;
    int index = 0;
    if (auto *b = qobject_cast<QLineEdit *>(watched); b && split_name(watched, name, index))
        if (box_event(b, name, index, event))
            return true;
    return EditorForm::eventFilter(watched, event);
}

void register_block_section_editors()
{
    // One creation function serves both page names; its argument selects the generation. The cast
    // gives the lambda the base class as its return type.
    register_memory_pages(QStringLiteral("frmBlo2"), QStringLiteral("frm81510_2"), QStringLiteral("3"),
                          [](bool second) { return static_cast<EditorForm *>(new BlockSectionPage(second)); });
}
