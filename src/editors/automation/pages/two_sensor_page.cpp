/*
 * Builds and runs the page on which two sensors each have five memories for special functions,
 * speed changes and switching. The memory number is 10 * kind + 5 * sensor + tab, and control
 * indexes are worked out from it, so building, wiring, filling and the handlers meet through
 * control names and indexes instead of kept widget pointers. The constructor builds the widgets
 * and then connects them. fill() fits the second-generation page to the current article before the
 * editor is filled. The handlers store what the user changed and then refresh the modified state.
 */
#include "editors/automation/pages/two_sensor_page.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_controls.h"
#include "editors/automation/actions/memory_stores.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/core/switch_validators.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/memory_page_widgets.h"
#include "editors/automation/pages/memory_pages.h"
#include "editors/automation/pages/switching_row_fields.h"
#include "editors/automation/pages/two_sensor_captions.h"
#include "editors/automation/pages/two_sensor_glue.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace automation;
using namespace actions;
using namespace memory_page;

namespace
{
const QString kDash = QStringLiteral("-");

// Durations run from 1 to 255. The same test decides whether a value is stored, cleared on
// entering the box or refused on leaving it, so the three stay in step.
bool duration_refused(int v)
{
    return v < 1 || v > 255;
}

} // namespace

// The pair of text numbers goes to the shared switching-row functions along with an address or
// state change; each generation has its own pair.
SwitchingRowTexts TwoSensorPage::row_texts() const
{
    return second_ ? SwitchingRowTexts{4353, 4354} : SwitchingRowTexts{7377, 7378};
}

TwoSensorPage::TwoSensorPage(bool second_generation)
    : MemoryPage(second_generation, QStringLiteral("frmSensor"), QStringLiteral("frm81510_9"), QStringLiteral("4"))
{
    build();
}

// Three tab strips are nested: sensor, kind of action, memory. Controls that exist once per sensor
// and kind, the note and the memory strip, have the index 3 * s + g. The whole tree must stand
// before the loop at the end wires the memories, because wire_memory() looks the controls up by
// name.
void TwoSensorPage::build()
{
    QWidget *body = fb::page_body(this);
    auto *outer = new QVBoxLayout(body);
    auto *frame = named(new QGroupBox(body), "Frame2");
    outer->addWidget(frame);
    auto *v = new QVBoxLayout(frame);
    auto *buttons = new QHBoxLayout;
    auto *prio = named(new QPushButton(frame), "cmdPrio");
    auto *back_button = named(new QPushButton(frame), "cmdZurueck");
    buttons->addWidget(prio);
    buttons->addWidget(back_button);
    buttons->addStretch(1);
    v->addLayout(buttons);
    auto *sensors = named(new QTabWidget(frame), "sstSensor");
    v->addWidget(sensors);
    for (int s = 0; s < 2; ++s) {
        auto *sensor_tab = new QWidget(sensors);
        auto *sv = new QVBoxLayout(sensor_tab);
        sv->addWidget(named(new QLabel(sensor_tab), "Label1", s));
        auto *kinds = named(new QTabWidget(sensor_tab), "sstSoGeMa", s);
        sv->addWidget(kinds);
        // Sensor and kind tabs start without text and get it from the caption table in
        // set_captions(); only the memory tabs receive theirs, 1 to 5, here.
        sensors->addTab(sensor_tab, QString());
        for (int g = 0; g < 3; ++g) {
            auto *kind_tab = new QWidget(kinds);
            auto *kv = new QVBoxLayout(kind_tab);
            auto *note = named(new fb::WrappedLabel(kind_tab), "Label2", 3 * s + g);
            kv->addWidget(note);
            auto *memories = named(new QTabWidget(kind_tab), "sstFunktion", 3 * s + g);
            kv->addWidget(memories);
            kinds->addTab(kind_tab, QString());
            // The third tab (t = 2) of sensor 2 (s = 1) under speed (g = 1) is memory 10 + 5 + 2 =
            // 17. wire_memory() and the caption table rely on the same numbering.
            for (int t = 0; t < 5; ++t)
                memories->addTab(build_memory(memories, 10 * g + 5 * s + t), QString::number(t + 1));
        }
    }
    outer->addStretch(1);
    // The lookups in wire_memory() must find the widgets just created, so this comes between
    // building and wiring.
    invalidate_control_index();
    connect(prio, &QPushButton::clicked, this, [] { show_page_hint(1, false); });
    connect(back_button, &QPushButton::clicked, this, [this] { back(); });
    for (int m = 0; m < kMemories; ++m) {
        wire_memory(m);
        declare_memory_lncvs(m, false);
    }
}

QWidget *TwoSensorPage::build_memory(QWidget *parent, int m)
{
    auto *tab = new QWidget(parent);
    auto *tv = new QVBoxLayout(tab);
    // Check1 stays outside Frame16: it has to remain reachable while the rest of an unused memory
    // is hidden, since it is what brings the frame back.
    tv->addWidget(named(new QCheckBox(tab), "Check1", m));
    auto *frame16 = named(new QFrame(tab), "Frame16", m);
    frame16->hide();
    tv->addWidget(frame16);
    tv->addStretch(1);
    auto *fv = new QVBoxLayout(frame16);
    fv->setContentsMargins(0, 0, 0, 0);

    // Train filter.
    auto *loco_frame = named(new QGroupBox(frame16), "Frame3", loco_frame_index(m));
    // The category list starts hidden; lay_out_for_article() shows it when the module has fifteen
    // categories. There may be no list at all, hence the test.
    if (QComboBox *list = add_train_filter(loco_frame, m, second_))
        list->hide();
    fv->addWidget(loco_frame);

    if (m < 10) {
        auto *functions = named(new QGroupBox(frame16), "Frame4", m);
        add_function_boxes(functions, m);
        fv->addWidget(functions);
        auto *row = new QHBoxLayout;
        // Both frames are named frmAktion1: the switching options take indexes 0 to 9, the timing
        // frames 10 to 19.
        auto *switching = named(new QGroupBox(frame16), "frmAktion1", switching_option_frame_index(m));
        add_switch_options(switching, m);
        row->addWidget(switching);
        auto *timing = named(new QGroupBox(frame16), "frmAktion1", m + 10);
        // m + 6 is the index under which the caption table holds this memory's Label2; 0 to 5 are
        // the notes.
        add_timing(timing, m, m + 6, false);
        row->addWidget(timing);
        if (second_) {
            auto *pv = new QVBoxLayout;
            auto *position = named(new QComboBox(frame16), "cmbPosition", m);
            for (int t = 1825; t <= 1829; ++t)
                position->addItem(get_text(t));
            // The position list and its button stay hidden until lay_out_for_article() finds
            // article 8372.
            position->hide();
            pv->addWidget(position);
            auto *explain = named(new QPushButton(frame16), "cmdErklaerung", m);
            explain->hide();
            pv->addWidget(explain);
            pv->addStretch(1);
            row->addLayout(pv);
        }
        row->addStretch(1);
        fv->addLayout(row);
    } else if (m < 20) {
        const int i = m - 10;
        auto *speed = named(new QGroupBox(frame16), "Frame7", i);
        add_speed(speed, i);
        fv->addWidget(speed);
    } else {
        const int j = m - 20;
        // Switching controls are indexed from 900 in steps of ten per memory, which leaves room
        // for the options x to x + 2: memory 23 has x = 930.
        const int x = 900 + 10 * j;
        auto *frame6 = named(new QGroupBox(frame16), "Frame6", 10 + j);
        build_switching_row(frame6, new QWidget(frame6), x);
        fv->addWidget(frame6);
    }
    return tab;
}

// Each group of options has a fixed stride per memory: 6 for Option1, 13 for Check3, 3 for Option3
// and Option6. Memory 2 therefore owns Option1 12 to 17, and its Check3 boxes start at 26.
// Changing a stride means changing it in the caption table or the building code as well.
void TwoSensorPage::wire_memory(int m)
{
    auto clicked = [this](QAbstractButton *b, auto handler) { on_click(this, b, handler); };
    auto edited = [this](QLineEdit *b, auto handler) { on_edit(this, b, handler); };
    auto update = [] { refresh_modified_state_now(); };

    clicked(btn("Check1", m), [this, m](bool on) { memory_switched(m, on); });
    // The filter lets eventFilter() see key presses on this box, which hide the position controls.
    if (second_ && m < 10)
        btn("Check1", m)->installEventFilter(this);
    for (int k = 0; k < 6; ++k)
        clicked(btn("Option1", 6 * m + k), [=] {
            store_sensor_row_filter(6 * m + k);
            update();
        });
    edited(box("Text1", m), [this, m] { loco_edited(m); });
    // activated comes only from a choice by the user, so the setCurrentIndex() calls in
    // lay_out_for_article() store nothing.
    if (auto *list = control_as<QComboBox>(QStringLiteral("cmbKat"), m))
        connect(list, &QComboBox::activated, this, [this, m] { category_chosen(m); });
    if (m < 10) {
        for (int b = 0; b < kFunctionCount; ++b)
            clicked(btn("Check3", 13 * m + b), [=] {
                store_sensor_rows_30(13 * m + b);
                update();
            });
        for (int k = 0; k < 3; ++k)
            clicked(btn("Option3", 3 * m + k), [=] {
                store_sensor_rows_40();
                update();
            });
        clicked(btn("Check2", m), [this, m] { timed_clicked(m); });
        edited(box("Text4", m), [this, m] { duration_edited(m); });
        // The list exists only on the second-generation page. It shares its store with the
        // switching options and the timing, so a change to one of them goes through the same
        // function.
        if (auto *position = control_as<QComboBox>(QStringLiteral("cmbPosition"), m))
            connect(position, &QComboBox::activated, this, [=] {
                store_sensor_rows_40();
                update();
            });
        clicked(btn("cmdErklaerung", m), [] { show_page_hint(3, true); });
    } else if (m < 20) {
        const int i = m - 10;
        for (int k = 0; k < 3; ++k)
            clicked(btn("Option6", 3 * i + k), [this, i, k] { unit_clicked(3 * i + k); });
        edited(box("Text3", 3 * i + 2), [=] {
            store_sensor_speed_rows();
            update();
        });
    } else {
        const int x = 900 + 10 * (m - 20);
        for (int k = 0; k < 3; ++k)
            clicked(btn("opSchalt1", x + k), [this, x, k] { switching_kind_clicked(*this, x + k); });
        for (int k = 0; k < 2; ++k) {
            // Red/green and occupied/free share one handler; the 0 or 1 tells it which of the two
            // pairs was clicked.
            clicked(btn("opRG1", x + k), [this, x, k] { switching_state_clicked(*this, x + k, 0, row_texts()); });
            clicked(btn("opBelfr1", x + k), [this, x, k] { switching_state_clicked(*this, x + k, 1, row_texts()); });
        }
        edited(box("Text2", x), [this, x] { switching_address_edited(*this, x, row_texts()); });
        edited(box("txtGruppe", x), [x] { validate_block_group_entry(x, 0); });
        edited(box("txtStr", x), [x] { validate_block_route_entry(x, 0); });
    }
}

// --- Load and activation ----------------------------------------------------------

void TwoSensorPage::set_captions()
{
    apply_page_captions(*this, two_sensor_captions(second_));
}

void TwoSensorPage::after_load()
{
    // The frame is headed by the name of the current mode, so mode_index must be a valid index
    // into mode_names.
    if (auto *frame = control_as<QGroupBox>(QStringLiteral("Frame2")))
        frame->setTitle(mode_names[static_cast<size_t>(mode_index)]);
}

// Sorts the module into one of several layouts. Fifteen categories take precedence over the two
// layouts of article 8151, which differ by whether lncv_values[16] is 205. Only fill() calls this,
// and only for the second generation, so the controls built for that page can be expected here.
void TwoSensorPage::lay_out_for_article()
{
    const int article = current_article_code;
    const int32_t l15 = lncv_values[15];
    const int32_t l16 = lncv_values[16];
    const bool lists = fifteen_categories(article, l15, l16);
    const bool positions = article == 8372;
    const bool layout_a = !lists && article == 8151 && l16 == 205;
    const bool layout_b = !lists && article == 8151 && l16 != 205;
    const bool list_article = article == 8140 || article == 8141 || article == 8149;
    // Both ways on every activation: a page that stays loaded follows the module.
    const bool kmh_shown = !(lists && l15 <= 32);
    // Layout A overwrites the caption of each memory's last filter option. The other layouts must
    // put the original back when the module changes on a loaded page, so it is looked up again
    // from the table: index % 6 == 5 picks that option.
    QHash<QString, QString> load_captions;
    if (layout_b || lists)
        for (const PageCaption &c : two_sensor_captions(true))
            if (c.name == QLatin1String("Option1") && c.index % 6 == 5)
                load_captions.insert(indexed("Option1", c.index), get_text(c.number));
    for (int m = 0; m < kMemories; ++m) {
        if (m < 10) {
            set_shown(control(QStringLiteral("cmbPosition"), m), positions);
            set_shown(control(QStringLiteral("cmdErklaerung"), m), positions);
            if (positions)
                if (auto *p = control_as<QComboBox>(QStringLiteral("cmbPosition"), m); p && p->count() > 0)
                    p->setCurrentIndex(0);
        }
        // Back to the first category before the editor is filled, so that no choice from an
        // earlier module is left standing.
        if (auto *list = control_as<QComboBox>(QStringLiteral("cmbKat"), m)) {
            list->setCurrentIndex(0);
            set_shown(list, lists);
        }
        // With fifteen categories the list beside option 1 takes the place of the single category
        // options 2 to 4.
        if (lists || layout_a || layout_b || positions)
            for (int k = 2; k <= 4; ++k)
                set_shown(btn("Option1", 6 * m + k), !lists);
        if (lists) {
            btn("Option1", 6 * m + 1)->setText(get_text(list_article ? 4355 : 4366));
            btn("Option1", 6 * m + 5)->setText(load_captions.value(indexed("Option1", 6 * m + 5)));
        } else if (layout_a || layout_b) {
            // Three texts in a row serve a layout: option 1, the stem for options 2 to 4, and
            // option 5. Layout A shows 4356, then 4357 followed by 2, 3 or 4, then 4358. Layout B
            // starts at 4359 and keeps the load caption for option 5.
            const int one = layout_a ? 4356 : 4359;
            btn("Option1", 6 * m + 1)->setText(get_text(one));
            for (int k = 2; k <= 4; ++k)
                btn("Option1", 6 * m + k)->setText(get_text(one + 1) + QString::number(k));
            btn("Option1", 6 * m + 5)
                ->setText(layout_a ? get_text(4358) : load_captions.value(indexed("Option1", 6 * m + 5)));
        }
    }
    // The third unit option is Km/h. It is hidden only for modules with fifteen categories whose
    // lncv_values[15] is 32 or less.
    for (int i = 0; i < 10; ++i)
        set_shown(btn("Option6", 3 * i + 2), kmh_shown);
}

void TwoSensorPage::fill()
{
    const int article = current_article_code;
    if (second_) {
        // The title is the article number with a 0 appended, so 8151 reads 81510; 8372 is shown
        // unchanged.
        setWindowTitle(article == 8372 ? QStringLiteral("8372") : QString::number(article) + QLatin1Char('0'));
        // The layout has to come before fill_automation_editor(): it resets the lists to their
        // first entry, which would wipe out a selection made by the filling.
        lay_out_for_article();
    } else {
        setWindowTitle(article == 8372 ? QStringLiteral("8372") : QStringLiteral("81500"));
    }
    fill_automation_editor();
    auto *frame = control_as<QGroupBox>(QStringLiteral("Frame2"));
    if (frame)
        frame->setTitle(mode_names[static_cast<size_t>(mode_index)]);
    // These three articles have their own wording for the sensor tabs, headings and frame. It is
    // set last, as the mode name would otherwise replace the frame title.
    if (second_ && (article == 8140 || article == 8141 || article == 8149)) {
        auto *sensors = control_as<QTabWidget>(QStringLiteral("sstSensor"));
        sensors->setTabText(0, get_text(4361));
        sensors->setTabText(1, get_text(4362));
        set_label(label(this, "Label1", 0), get_text(4363));
        set_label(label(this, "Label1", 1), get_text(4364));
        if (frame)
            frame->setTitle(get_text(4365));
    }
}

void TwoSensorPage::after_activate()
{
    if (second_)
        if (QWidget *back_button = control(QStringLiteral("cmdZurueck")))
            back_button->setFocus();
}

// --- Field handlers ----------------------------------------------------------------

void TwoSensorPage::memory_switched(int m, bool on)
{
    // The position controls are hidden whichever way the box was switched, before any refilling
    // below.
    if (second_ && m < 10) {
        set_shown(control(QStringLiteral("cmbPosition"), m), false);
        set_shown(control(QStringLiteral("cmdErklaerung"), m), false);
    }
    QWidget *frame = control(QStringLiteral("Frame16"), m);
    if (on) {
        // A memory switched on starts with the filter for all locos. The kind on screen adds its
        // own default: switching the function off (Option3 3 * m + 1) or speed steps 0-127 (the
        // first Option6); switching memories get none. Memory 12 thus has Option1 72 and Option6 6
        // set.
        set_shown(frame, true);
        set_on(btn("Option1", 6 * m), true);
        const int s = tab_of(this, "sstSensor");
        const int kind = tab_of(this, "sstSoGeMa", s);
        if (kind == 0 && m < 10)
            set_on(btn("Option3", 3 * m + 1), true);
        else if (kind == 1 && m >= 10 && m < 20)
            set_on(btn("Option6", 3 * (m - 10)), true);
        // The defaults are set before this store, and the editor is filled only after it, so the
        // filling finds the new filter.
        store_sensor_row_filter(6 * m);
        fill_automation_editor();
    } else {
        set_shown(frame, false);
        // A filter value of 0 marks the memory as unused. This branch writes nothing else itself.
        write_lncv(filter_lncv(m), 0);
    }
    refresh_modified_state_now();
}

void TwoSensorPage::loco_edited(int m)
{
    // Typing an address already selects the "Lok:" option, even while the number is not yet
    // usable. A value of 0 or one above kLocoMax is not stored, so the filter stored before stays
    // in place.
    set_shown(control(QStringLiteral("Frame16"), m), true);
    set_on(btn("Option1", 6 * m + 5), true);
    // A loco address as on the block-section page: 1 .. 16384.
    const int v = box_value(box("Text1", m));
    if (v >= 1 && v <= kLocoMax)
        store_sensor_row_filter(6 * m + 5);
    refresh_modified_state_now();
}

void TwoSensorPage::category_chosen(int m)
{
    // The category list belongs to option 1, so choosing from it selects that option before the
    // filter is stored.
    set_on(btn("Option1", 6 * m + 1), true);
    store_sensor_row_filter(6 * m + 1);
    refresh_modified_state_now();
}

void TwoSensorPage::timed_clicked(int m)
{
    follow_timed(m);
    store_sensor_rows_40();
    refresh_modified_state_now();
}

void TwoSensorPage::duration_edited(int m)
{
    QLineEdit *duration = box("Text4", m);
    // A refused value is cleared at once and nothing is stored: typing 300 empties the box, and
    // the last accepted duration stays stored.
    if (duration_refused(box_value(duration))) {
        duration->clear();
        return;
    }
    store_sensor_rows_40();
    refresh_modified_state_now();
}

void TwoSensorPage::unit_clicked(int index)
{
    // The speed box is set up for the chosen unit before the rows are stored.
    open_speed_box(index);
    store_sensor_speed_rows();
    refresh_modified_state_now();
}

void TwoSensorPage::back()
{
    replace_editor_page(second_ ? QStringLiteral("frm81510_0") : QStringLiteral("frmBetriebsart"));
}

// Returning true keeps the event from the control. Controls whose name does not split into name
// and index go straight to the base class, as do other controls that are not line edits once the
// check box case is done.
bool TwoSensorPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *b = qobject_cast<QLineEdit *>(watched);
    QString name;
    int index = 0;
    if (!split_name(watched, name, index))
        return EditorForm::eventFilter(watched, event);
    if (qobject_cast<QCheckBox *>(watched) && event->type() == QEvent::KeyPress) {
        // Any key on a special-function memory's box hides its position controls.
        set_shown(control(QStringLiteral("cmbPosition"), index), false);
        set_shown(control(QStringLiteral("cmdErklaerung"), index), false);
    }
    if (!b)
        return EditorForm::eventFilter(watched, event);
    // The three boxes of a switching row have shared handling; the base class sees the event only
    // if that did not consume it.
    if (name == QLatin1String("Text2") || name == QLatin1String("txtGruppe") || name == QLatin1String("txtStr"))
        return switching_box_event(*this, b, name, index, event) || EditorForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // A discarded key ends here; an accepted one reaches the box without passing through the
        // base class filter.
        return numeric_key_discarded(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn: {
        const int v = box_value(b);
        // An unusable value is removed on entry so that typing starts in an empty box. Text3 is
        // exempt: a 0 there stays visible.
        if (name == QLatin1String("Text4") ? duration_refused(v) : v == 0 && name != QLatin1String("Text3"))
            b->clear();
        break;
    }
    case QEvent::FocusOut: {
        const int v = box_value(b);
        // On leaving, a loco address of 0 or a duration outside 1 to 255 is reported as refused.
        if ((name == QLatin1String("Text1") && v == 0) || (name == QLatin1String("Text4") && duration_refused(v)))
            show_refused_on_leaving(b);
        break;
    }
    default:
        break;
    }
    return EditorForm::eventFilter(watched, event);
}

// The two page names and the "4" must match those the constructor passes to MemoryPage. The cast
// gives the factory the EditorForm pointer type as its result.
void register_two_sensor_editors()
{
    register_memory_pages(QStringLiteral("frmSensor"), QStringLiteral("frm81510_9"), QStringLiteral("4"),
                          [](bool second) { return static_cast<EditorForm *>(new TwoSensorPage(second)); });
}
