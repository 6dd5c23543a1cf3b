#include "editors/automation/modes/mode_page.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/mode_flags.h"
#include "editors/automation/core/mode_page_fields.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/modes/mode_page_rules.h"
#include "editors/automation/modes/reset_dialog.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <algorithm>

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

using namespace automation;

namespace
{

struct Option {
    int text;
    int tag;
};

struct Caption {
    const char *name;
    int index;
    int text;
};

// Everything the two generations' pages differ in: names, captions, Tags.
struct ModePageDescription {
    const char *window;
    std::vector<Option> functions; // opFunktion(i)
    std::vector<Option> stations;  // opBahnhof(i), first generation only
    std::array<int, 2> sensors;    // opAnzSensor(0..1)
    std::array<int, 2> addresses;  // Label2(0..1)
    const char *sensor_frame;
    std::vector<int> general_options; // chkAllgOpt(i)
    std::vector<Caption> captions;
};

const ModePageDescription &description(int generation)
{
    static const ModePageDescription first{
        "frmBetriebsart",
        {{5287, 0}, {5288, 2}, {5289, 4}, {5293, 5}, {5290, 6}, {5291, 7}, {5292, 0}},
        {{5301, 7}, {5302, 8}, {5303, 9}, {5304, 10}},
        {5296, 5297},
        {5298, 5299},
        "Frame4",
        {5312, 5313, 5314},
        {{"Frame2", -1, 5282},
         {"cmdLoeschen", -1, 5283},
         {"cmdWeiter", -1, 5284},
         {"Frame3", -1, 5285},
         {"Label1", -1, 5294},
         {"chkAuto", -1, 5286},
         {"Frame4", -1, 5295},
         {"Frame5", -1, 5300},
         {"Frame6", -1, 5305},
         {"chkGeschwindigkeit", -1, 5306},
         {"opSpur", 4, 5307},
         {"Label3", -1, 5308},
         {"Label4", -1, 5309},
         {"Label5", -1, 5310},
         {"Frame7", -1, 5311}}};
    static const ModePageDescription second{
        "frm81510_0",
        {{1669, 0},
         {1670, 2},
         {1671, 4},
         {1675, 5},
         {1672, 6},
         {1673, 7},
         {1674, 8},
         {1700, 9},
         {1699, 10},
         {1698, 11},
         {1697, 12}},
        {},
        {1677, 1678},
        {1679, 1680},
        "Frame1",
        {1688, 1689, 1690, 1702, 1701, 1709},
        {{"Frame2", -1, 1664},   {"cmdLoeschen", -1, 1665}, {"cmdWeiter", -1, 1666},   {"Frame3", -1, 1667},
         {"chkAuto", -1, 1668},  {"Label1", -1, 1676},      {"Frame6", -1, 1681},      {"chkGeschwindigkeit", -1, 1682},
         {"opSpur", 4, 1683},    {"Label3", -1, 1684},      {"Label4", -1, 1685},      {"Label5", -1, 1686},
         {"Frame7", -1, 1687},   {"Frame10", -1, 1691},     {"optSWversion", 1, 1692}, {"optSWversion", 0, 1693},
         {"Command1", -1, 1694}, {"Frame8", -1, 1695},      {"Label6", -1, 1696},      {"Frame5", -1, 1703},
         {"Label8", -1, 1704},   {"Frame4", -1, 1705},      {"Label7", -1, 1706},      {"cmdRueckmelder", -1, 1707},
         {"Label9", -1, 1708}}};
    return generation == 1 ? first : second;
}

constexpr std::array<int, 5> kGaugeTags{2880, 2160, 1566, 810, 576};
const char *const kGaugeNames[] = {"N", "TT", "H0", "0", ""};

void put_tag(QWidget *w, int tag)
{
    w->setProperty("Tag", QString::number(tag));
}

QPushButton *new_button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

QSlider *new_slider(QWidget *parent, const char *name)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromUtf8(name));
    s->setRange(0, 255);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setMinimumWidth(200);
    return s;
}

} // namespace

ModePage::ModePage(int generation)
    : GenerationPage(QLatin1String(description(generation).window), QStringLiteral("81500"), generation)
{
    setWindowTitle(QStringLiteral("81500"));
    build();
    wire();
}

bool ModePage::chosen(const char *name, int index) const
{
    return is_on(btn(name, index));
}

void ModePage::build()
{
    const ModePageDescription &d = description(generation_);
    const bool second = generation_ == 2;
    QWidget *body = fb::page_body(this);
    // The mode on the left, the module-wide settings in a column on the right.
    auto *root = new QHBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    auto *column = new QVBoxLayout;
    root->addLayout(left);
    root->addLayout(column);

    // The mode: functions, sensors, station parts.
    // The sensors and station parts stand below the functions: beside them
    // the page would not fit a 1280 pixel screen next to the article list.
    QGroupBox *modes = fb::new_group(body, QStringLiteral("Frame2"), 0);
    auto *modes_layout = new QVBoxLayout(modes);
    QGroupBox *functions = fb::new_group(modes, QStringLiteral("Frame3"), 0);
    auto *fl = new QVBoxLayout(functions);
    for (size_t i = 0; i < d.functions.size(); ++i) {
        if (i == 2) {
            auto *line = new QFrame(functions);
            line->setObjectName(QStringLiteral("Line1_0"));
            line->setFrameShape(QFrame::HLine);
            fl->addWidget(line);
            QLabel *automatics = fb::new_label(functions, QStringLiteral("Label1"), -1, QString());
            fb::make_bold(automatics);
            fl->addWidget(automatics);
        }
        auto *r = fb::new_radio(functions, QStringLiteral("opFunktion"), static_cast<int>(i), QString());
        put_tag(r, d.functions[i].tag);
        fl->addWidget(r);
    }
    auto *automatic = new QCheckBox(functions);
    automatic->setObjectName(QStringLiteral("chkAuto"));
    put_tag(automatic, 16);
    fl->addWidget(automatic);
    modes_layout->addWidget(functions);

    auto *below = new QHBoxLayout;
    QGroupBox *sensors = fb::new_group(modes, QLatin1String(d.sensor_frame), 0);
    auto *sl = new QGridLayout(sensors);
    for (int i = 0; i < 2; ++i) {
        auto *r = fb::new_radio(sensors, QStringLiteral("opAnzSensor"), i, QString());
        put_tag(r, i);
        sl->addWidget(r, i, 0, 1, 2);
    }
    for (int i = 0; i < 2; ++i) {
        sl->addWidget(fb::new_label(sensors, QStringLiteral("Label2"), i, QString()), 2 + i, 0);
        QLineEdit *e = fb::new_edit(sensors, QStringLiteral("txtAdrSen"), i);
        bind_numeric(e);
        // An address no LNCV can hold is not stored: leaving shows the one kept.
        stands_for_lncvs(e, {i}, [i] { return sensor_address_text(lncv_values[i]); });
        takes_at_most(e, kLargestSensorAddress);
        sl->addWidget(e, 2 + i, 1);
    }
    below->addWidget(sensors, 0, Qt::AlignTop);
    if (!second) {
        QGroupBox *stations = fb::new_group(modes, QStringLiteral("Frame5"), 0);
        auto *stl = new QVBoxLayout(stations);
        for (size_t i = 0; i < d.stations.size(); ++i) {
            auto *r = fb::new_radio(stations, QStringLiteral("opBahnhof"), static_cast<int>(i), QString());
            put_tag(r, d.stations[i].tag);
            stl->addWidget(r);
        }
        below->addWidget(stations, 0, Qt::AlignTop);
    }
    below->addStretch(1);
    modes_layout->addLayout(below);
    left->addWidget(modes);

    // Speed measurement, or on the 814x family the restart time in its place.
    QGroupBox *speed = fb::new_group(body, QStringLiteral("Frame6"), 0);
    auto *spl = new QGridLayout(speed);
    auto *measure = new QCheckBox(speed);
    measure->setObjectName(QStringLiteral("chkGeschwindigkeit"));
    spl->addWidget(measure, 0, 0, 1, 6);
    spl->addWidget(fb::new_label(speed, QStringLiteral("Label3"), -1, QString()), 1, 0);
    for (int g = 0; g < 5; ++g) {
        auto *r = fb::new_radio(speed, QStringLiteral("opSpur"), g, QLatin1String(kGaugeNames[g]));
        put_tag(r, kGaugeTags[static_cast<size_t>(g)]);
        spl->addWidget(r, 1, 1 + g);
    }
    spl->addWidget(fb::new_label(speed, QStringLiteral("Label4"), -1, QString()), 2, 0);
    QLineEdit *distance = fb::new_edit(speed, QStringLiteral("Text2"));
    distance->setText(QStringLiteral("8"));
    distance->setToolTip(QStringLiteral("Min = 8 mm | Max = 113 mm"));
    // No distance is negative: a "-" is turned away, pasted or typed.
    guard_numeric_insertions(distance, false);
    bind_numeric(distance);
    // A distance not stored (too short, or measurement off) gives way on leaving.
    stands_for_lncvs(distance, {14}, [distance] {
        return speed_distance_text(lncv_values[14], current_article_code, KonstanteA).value_or(distance->text());
    });
    takes_at_most(distance, [] { return speed_largest_distance(KonstanteA); });
    spl->addWidget(distance, 2, 1);
    spl->addWidget(fb::new_label(speed, QStringLiteral("Label5"), -1, QString()), 2, 2);
    column->addWidget(speed);
    if (second) {
        QGroupBox *restart = fb::new_group(body, QStringLiteral("Frame5"), 0);
        auto *rl = new QHBoxLayout(restart);
        rl->addWidget(new_slider(restart, "Slider2"));
        rl->addWidget(fb::new_label(restart, QStringLiteral("Label8"), -1, QString()));
        column->addWidget(restart);
    }

    QGroupBox *options = fb::new_group(body, QStringLiteral("Frame7"), 0);
    auto *ol = new QVBoxLayout(options);
    for (size_t i = 0; i < d.general_options.size(); ++i) {
        auto *c = new QCheckBox(options);
        c->setObjectName(QStringLiteral("chkAllgOpt_%1").arg(i));
        put_tag(c, kGeneralOptionTags[i]);
        ol->addWidget(c);
    }
    column->addWidget(options);

    if (second) {
        QGroupBox *software = fb::new_group(body, QStringLiteral("Frame10"), 0);
        auto *swl = new QVBoxLayout(software);
        for (int i = 1; i >= 0; --i)
            swl->addWidget(fb::new_radio(software, QStringLiteral("optSWversion"), i, QString()));
        fb::add_button_row(swl, new_button(software, "Command1"));
        column->addWidget(software);

        QGroupBox *railcom = fb::new_group(body, QStringLiteral("Frame4"), 0);
        auto *rcl = new QGridLayout(railcom);
        // The family's explanation of the counts is a sentence: as the frame's
        // title it would not wrap and would widen the page past the screen.
        QLabel *explanation = fb::new_note(railcom, QStringLiteral("lblRailCom"), -1, QString());
        explanation->hide();
        rcl->addWidget(explanation, 0, 0, 1, 2);
        for (int k = 0; k < 2; ++k) {
            QLabel *l = fb::new_note(railcom, QLatin1String(k == 0 ? "Label7" : "Label9"), -1, QString());
            rcl->addWidget(l, k + 1, 0);
            QLineEdit *e = fb::new_edit(railcom, QLatin1String(k == 0 ? "Text1" : "Text"));
            bind_numeric(e);
            const int lncv = k == 0 ? 17 : 14;
            stands_for_lncvs(e, {lncv},
                             [lncv] { return dash_for_zero(QString::number(railcom_bytes_shown(lncv_values[lncv]))); });
            takes_at_most(e, kLargestRailComBytes);
            rcl->addWidget(e, k + 1, 1);
        }
        column->addWidget(railcom);

        QGroupBox *startup = fb::new_group(body, QStringLiteral("Frame8"), 0);
        auto *stl = new QHBoxLayout(startup);
        stl->addWidget(new_slider(startup, "Slider1"));
        stl->addWidget(fb::new_label(startup, QStringLiteral("Label6"), -1, QString()));
        startup->setEnabled(false);
        column->addWidget(startup);
    }

    auto *buttons = new QHBoxLayout;
    if (second)
        buttons->addWidget(new_button(body, "cmdRueckmelder"));
    buttons->addWidget(new_button(body, "cmdLoeschen"));
    buttons->addWidget(new_button(body, "cmdWeiter"));
    buttons->addStretch(1);
    left->addLayout(buttons);
    left->addStretch(1);
    column->addStretch(1);

    // Captions.
    for (size_t i = 0; i < d.functions.size(); ++i)
        fb::set_caption(control(QStringLiteral("opFunktion"), static_cast<int>(i)), get_text(d.functions[i].text));
    for (size_t i = 0; i < d.stations.size(); ++i)
        fb::set_caption(control(QStringLiteral("opBahnhof"), static_cast<int>(i)), get_text(d.stations[i].text));
    for (int i = 0; i < 2; ++i) {
        fb::set_caption(control(QStringLiteral("opAnzSensor"), i), get_text(d.sensors[static_cast<size_t>(i)]));
        fb::set_caption(control(QStringLiteral("Label2"), i), get_text(d.addresses[static_cast<size_t>(i)]));
    }
    for (size_t i = 0; i < d.general_options.size(); ++i)
        fb::set_caption(control(QStringLiteral("chkAllgOpt"), static_cast<int>(i)), get_text(d.general_options[i]));
    for (const Caption &c : d.captions)
        fb::set_caption(control(QLatin1String(c.name), c.index), get_text(c.text));

    if (second) {
        // Design states: the sensor choice, addresses and buttons wait for a mode.
        for (int i = 0; i < 2; ++i) {
            set_enabled(btn("opAnzSensor", i), false);
            set_enabled(box("txtAdrSen", i), false);
            set_enabled(control(QStringLiteral("Label2"), i), false);
        }
        set_enabled(btn("cmdLoeschen"), false);
        set_enabled(btn("cmdWeiter"), false);
    }
}

// Every control that stores declares its LNCVs: the distance, its check box
// and the gauges are one entry, so a distance typed stays for the others.
void ModePage::declare_stores()
{
    const bool second = generation_ == 2;
    const QList<int> mode = second ? QList<int>{2, 19, 15} : QList<int>{2, 19};
    for (const char *name : {"opFunktion", "opAnzSensor", "opBahnhof"})
        for (int i = 0; i < 11; ++i)
            declare_lncvs(btn(name, i), mode);
    declare_lncvs(btn("chkAuto"), mode);
    declare_lncvs(btn("chkGeschwindigkeit"), {14});
    for (int g = 0; g < 5; ++g)
        declare_lncvs(btn("opSpur", g), {14});
    for (int i = 0; i < 6; ++i)
        declare_lncvs(btn("chkAllgOpt", i), second && i == 3 ? QList<int>{15, 1} : QList<int>{15});
    if (second) {
        for (int i = 0; i < 2; ++i)
            declare_lncvs(btn("optSWversion", i), {16, 15});
        declare_lncvs(control(QStringLiteral("Slider1")), {19});
        declare_lncvs(control(QStringLiteral("Slider2")), {18});
    }
}

void ModePage::wire()
{
    declare_stores();
    const bool second = generation_ == 2;
    // A mode option lays the page out whenever it goes on; the user's click stores.
    using Chosen = void (ModePage::*)(int);
    const auto mode_options = [this](const char *name, int count, Chosen chosen) {
        for (int i = 0; i < count; ++i) {
            QAbstractButton *b = btn(name, i);
            connect(b, &QAbstractButton::toggled, this, [this, i, chosen](bool on) {
                if (on)
                    (this->*chosen)(i);
            });
            connect(b, &QAbstractButton::clicked, this, &ModePage::store_mode_user);
        }
    };
    mode_options("opFunktion", second ? 11 : 7,
                 second ? &ModePage::function_chosen_second : &ModePage::function_chosen_first);
    mode_options("opAnzSensor", 2, second ? &ModePage::sensor_chosen_second : &ModePage::sensor_chosen_first);
    for (int i = 0; i < 2; ++i)
        btn("opAnzSensor", i)->installEventFilter(this);
    if (!second) {
        mode_options("opBahnhof", 4, &ModePage::station_chosen);
        connect(btn("chkAuto"), &QAbstractButton::clicked, this, &ModePage::store_mode_user);
    } else {
        connect(btn("chkAuto"), &QAbstractButton::clicked, this, &ModePage::block_message_clicked);
    }
    for (int i = 0; i < (second ? 6 : 3); ++i)
        connect(btn("chkAllgOpt", i), &QAbstractButton::clicked, this, [this, i] { general_option_clicked(i); });
    for (int g = 0; g < 5; ++g)
        connect(btn("opSpur", g), &QAbstractButton::clicked, this, [this, g] { gauge_clicked(g); });
    connect(btn("chkGeschwindigkeit"), &QAbstractButton::clicked, this, &ModePage::speed_box_clicked);
    for (const char *name : {"Text2", "txtAdrSen_0", "txtAdrSen_1", "Text", "Text1", "chkGeschwindigkeit"})
        if (QWidget *w = control(QLatin1String(name)))
            w->installEventFilter(this);
    for (int g = 0; g < 5; ++g)
        btn("opSpur", g)->installEventFilter(this);
    connect(btn("cmdWeiter"), &QAbstractButton::clicked, this, &ModePage::open_next_page);
    connect(btn("cmdLoeschen"), &QAbstractButton::clicked, this, &ModePage::open_reset_dialog);
    if (second) {
        for (int i = 0; i < 2; ++i)
            connect(btn("optSWversion", i), &QAbstractButton::clicked, this, [this, i] { software_option_clicked(i); });
        connect(btn("Command1"), &QAbstractButton::clicked, this, &ModePage::read_software_version);
        // User moves only (keys, wheel, dragging): a fill setting the value stores nothing.
        auto *startup = control_as<QSlider>(QStringLiteral("Slider1"));
        connect(startup, &QAbstractSlider::actionTriggered, this,
                [this, startup] { startup_slider_moved(startup->sliderPosition()); });
        auto *restart = control_as<QSlider>(QStringLiteral("Slider2"));
        connect(restart, &QAbstractSlider::actionTriggered, this,
                [this, restart] { restart_slider_moved(restart->sliderPosition()); });
        connect(btn("cmdRueckmelder"), &QAbstractButton::clicked, this, &ModePage::open_feedback_properties);
    }
}

bool ModePage::eventFilter(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    // Only the user's change of a box's text stores: Return, Tab and arrows change nothing.
    if (event->type() == user_edit_event()) {
        if (name == QLatin1String("Text2"))
            distance_key_up();
        else if (name == QLatin1String("txtAdrSen_0"))
            store_sensor_address(0);
        else if (name == QLatin1String("txtAdrSen_1"))
            store_sensor_address(1);
        else if (name == QLatin1String("Text1"))
            railcom_key_up(true);
        else if (name == QLatin1String("Text"))
            railcom_key_up(false);
    } else if (event->type() == QEvent::KeyPress && name == QLatin1String("Text2") &&
               classic_key_code(static_cast<QKeyEvent *>(event)) == '-') {
        return true;
    } else if (event->type() == QEvent::FocusOut && moves_keyboard(static_cast<QFocusEvent *>(event)) &&
               (name == QLatin1String("Text2") || name == QLatin1String("chkGeschwindigkeit") ||
                name.startsWith(QLatin1String("opSpur")))) {
        distance_entry_left();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 &&
               name.startsWith(QLatin1String("opAnzSensor"))) {
        // F1 on a sensor option: its help follows the chosen function.
        if (chosen("opFunktion", 0)) {
            btn("opAnzSensor", 0)->setProperty("helpContextId", 934);
            btn("opAnzSensor", 1)->setProperty("helpContextId", 933);
        } else if (chosen("opFunktion", 1)) {
            btn("opAnzSensor", 0)->setProperty("helpContextId", 935);
            btn("opAnzSensor", 1)->setProperty("helpContextId", 936);
        }
    } else if (event->type() == entry_left_event() && name.startsWith(QLatin1String("txtAdrSen"))) {
        // A refused address changed nothing: the toolbar shows the module address
        // the LNCV kept, and the next button follows what the boxes show.
        if (name == QLatin1String("txtAdrSen_0"))
            set_module_address_text(lncv_values[0] == kNoValue ? address_before_ : QString::number(lncv_values[0]));
        if (generation_ == 2)
            update_next_for_addresses();
    } else if (event->type() == QEvent::FocusIn && name.startsWith(QLatin1String("txtAdrSen"))) {
        if (name == QLatin1String("txtAdrSen_0") && moves_keyboard(static_cast<QFocusEvent *>(event)))
            address_before_ = module_address_text();
        const int first = chosen("opFunktion", 0) ? 933 : chosen("opFunktion", 1) ? 935 : 0;
        if (first)
            for (int i = 0; i < 2; ++i)
                box("txtAdrSen", i)->setProperty("helpContextId", first + i);
    }
    return false;
}

// --- Life cycle -------------------------------------------------------------

void ModePage::after_load()
{
    editor_kind = -1;
    const int functions = generation_ == 2 ? 11 : 7;
    for (int i = 0; i < (generation_ == 2 ? functions : 1); ++i)
        set_on(btn("opFunktion", i), false);
    if (generation_ == 2) {
        two_module_hint_pending = true;
        set_on(btn("optSWversion", 0), true);
    }
}

void ModePage::fill()
{
    set_on(btn("opSpur", Spurweite), true);
    if (generation_ == 2)
        set_AllgOptions();
    fill_automation_editor();
}

void ModePage::after_activate()
{
    if (generation_ == 1) {
        setWindowTitle(current_article_code == 8372 ? QStringLiteral("8372") : QStringLiteral("81500"));
        return;
    }
    apply_family_layout();
    setWindowTitle(current_article_code == 8372 ? QStringLiteral("8372")
                                                : QString::number(current_article_code) + u'0');
    if (current_article_code == 8149 && two_module_hint_pending) {
        // After the activation has finished: the hint is a modal dialog of its own.
        QPointer<ModePage> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && two_module_hint_pending && active_editor_page() == self)
                show_two_module_hint();
        });
    }
    set_AllgOptions();
}

// --- Both generations -------------------------------------------------------

void ModePage::store_mode_user()
{
    store_operating_mode();
    if (generation_ == 2) {
        // The boxes the new mode does not allow go off, and LNCV 15 follows them.
        set_AllgOptions();
        uncheck_disabled_options();
        store_general_options();
    }
    refresh_modified_state_now();
}

void ModePage::store_sensor_address(int i)
{
    QLineEdit *b = box("txtAdrSen", i);
    const int v = box_value(b);
    if (v < 0 || v > kLargestSensorAddress)
        return; // no LNCV holds it
    lncv_values[i] = v;
    if (i == 0)
        set_module_address_text(QString::number(v));
    if (generation_ == 2)
        update_next_for_addresses();
}

// The gauge is saved to the INI file (and on the second generation with all
// registry settings); the distance is stored from minimum_distance on.
void ModePage::gauge_steps(int g, int minimum_distance)
{
    write_ini_value(ini_path, QStringLiteral("Spurweite"), QStringLiteral("Spur"), QString::number(g));
    if (generation_ == 2)
        load_or_save_settings(QStringLiteral("schreiben"));
    // The gauge the file now holds and its constant convert the distance below
    // and everywhere else: the page shows the gauge the file and the report use.
    use_ini_gauge();
    set_on(btn("opSpur", Spurweite), true);
    if (is_on(btn("chkGeschwindigkeit"))) {
        // A distance the user typed is taken or refused with the store's message.
        if (box_value(box("Text2")) >= minimum_distance || distance_typed())
            store_speed_measurement_of(this);
    } else {
        lncv_values[14] = 0;
    }
}

void ModePage::gauge_clicked(int g)
{
    gauge_steps(g, generation_ == 1 ? kMinSensorDistance : 2);
    refresh_modified_state_now();
}

void ModePage::take_gauge(int g)
{
    // Not on a page without gauge buttons to click (the 814x family keeps
    // another value in LNCV 14).
    const QAbstractButton *b = btn("opSpur", g);
    if (b && b->isVisibleTo(this) && b->isEnabledTo(this))
        gauge_clicked(g);
}

void take_gauge_from_options(int g)
{
    // The mode page of the open module, shown or behind another page or the
    // expert view: the distance it shows stays. A page left from another
    // article takes nothing.
    if (!measures_in_gauge(current_article_code))
        return;
    for (EditorForm *form : loaded_editor_forms())
        if (auto *page = qobject_cast<ModePage *>(form))
            page->take_gauge(g);
    if (expert_view)
        fill_expert_grid();
}

void ModePage::speed_box_clicked()
{
    const int distance = box_value(box("Text2"));
    use_ini_gauge();
    if (!is_on(btn("chkGeschwindigkeit"))) {
        // Measurement off means no measurement in the module, whatever the distance.
        lncv_values[14] = 0;
        refresh_modified_state_now();
        return;
    }
    if (distance < kMinSensorDistance) {
        if (distance_typed()) {
            // The store refuses the distance with its message; the measurement
            // stays off, as the module has it.
            store_speed_measurement();
            set_on(btn("chkGeschwindigkeit"), false);
        }
        return;
    }
    gauge_steps(Spurweite, kMinSensorDistance);
    store_speed_measurement();
    refresh_modified_state_now();
}

// What the user typed into the distance box and the program has not replaced
// since (a fill, a refusal's own distance); a page out of view holds none.
bool ModePage::distance_typed() const
{
    const QLineEdit *distance = box("Text2");
    return distance && distance->isModified() && distance->isVisible();
}

// A distance below the minimum, typed under a ticked measurement, is taken by
// no key: leaving its entry gets the store's minimum message and keeps the
// user in the box until the number is mended, rather than the held distance
// silently coming back. An emptied box is no number and gives way to the held one.
void ModePage::distance_entry_left()
{
    QLineEdit *distance = box("Text2");
    QWidget *now = window()->focusWidget();
    if (!distance_typed() || now == distance || same_entry(distance, now))
        return;
    const QString text = distance->text();
    const bool number = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (!number || box_value(distance) >= kMinSensorDistance || !is_on(btn("chkGeschwindigkeit")))
        return;
    range_message(get_text(8868) + QString::number(kMinSensorDistance) + get_text(8869));
    distance->setFocus();
}

void ModePage::distance_key_up()
{
    use_ini_gauge();
    if (box_value(box("Text2")) < kMinSensorDistance || !is_on(btn("chkGeschwindigkeit")))
        return;
    gauge_steps(Spurweite, kMinSensorDistance);
    store_speed_measurement();
    refresh_modified_state_now();
}

void ModePage::open_next_page()
{
    const QString window = next_page_window(generation_, editor_kind);
    if (window.isEmpty() || !editor_registered(window))
        return;
    replace_editor_page(window);
}

void ModePage::open_reset_dialog()
{
    if (programming_is_on()) {
        show_reset_dialog(this);
        return;
    }
    if (generation_ == 2)
        ui::message_box(get_text(1641), ui::OkOnly | ui::Information);
}

// --- First generation -------------------------------------------------------

void ModePage::function_chosen_first(int i)
{
    QWidget *sensors = control(QStringLiteral("Frame4"));
    QWidget *stations = control(QStringLiteral("Frame5"));
    if (i == 0) {
        set_enabled(btn("cmdWeiter"), false);
    } else {
        set_enabled(btn("cmdWeiter"), true);
        set_enabled(btn("chkGeschwindigkeit"), true);
    }
    if (i == 0 || i == 1) {
        set_shown(sensors, true);
        set_shown(stations, false);
        btn("opAnzSensor", 0)->setProperty("helpContextId", i == 0 ? 933 : 935);
        btn("opAnzSensor", 1)->setProperty("helpContextId", i == 0 ? 934 : 936);
        set_on(btn("opAnzSensor", 1), false);
        if (is_on(btn("opAnzSensor", 0)))
            sensor_chosen_first(0); // already chosen: its steps run all the same
        else
            set_on(btn("opAnzSensor", 0), true);
    } else if (i >= 2 && i <= 5) {
        set_shown(sensors, false);
        set_shown(stations, false);
        set_on(btn("opAnzSensor", 0), false);
        set_on(btn("opAnzSensor", 1), false);
        editor_kind = i == 2 || i == 3 ? 0 : i == 4 ? 1 : 2;
    } else if (i == 6) {
        set_shown(sensors, false);
        set_shown(stations, true);
    }
}

void ModePage::sensor_chosen_first(int i)
{
    const bool two = i == 1;
    for (int k = 0; k < 2; ++k) {
        set_shown(control(QStringLiteral("Label2"), k), two);
        set_enabled(control(QStringLiteral("Label2"), k), two);
        set_shown(box("txtAdrSen", k), two);
        set_enabled(box("txtAdrSen", k), two);
    }
    set_enabled(btn("chkGeschwindigkeit"), !two);
    if (two)
        set_text(box("txtAdrSen", 0), module_address_text());
    editor_kind = two ? 4 : 3;
}

void ModePage::station_chosen(int i)
{
    set_on(btn("chkAuto"), i == 0);
    editor_kind = i == 0 ? 2 : i == 1 ? 5 : 6;
}
