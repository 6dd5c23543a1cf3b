/*
 * Builds and fills the automation editors' first page, with one arrangement serving every
 * FirstPageDescription. PageBuilder creates the controls the core asks for, keeps them by name,
 * and moves them into frames and layouts; names the core does not supply are made on demand, and
 * controls left unplaced are kept hidden. Initial state, tab order and help numbers look controls
 * up by name on the page, so they follow the building, and the field wiring comes last. Captions
 * come from text numbers in the description, while fill() adds what depends on the current mode
 * and article.
 */
#include "editors/automation/pages/first_page.h"

#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/module_generation.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "services/editor_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Builds the page's widgets: the core's controls first, by their contract,
// then the frames, labels and buttons around them, each under its name.
class PageBuilder
{
public:
    PageBuilder(FirstPage *page, const FirstPageDescription &d) : page_(page), d_(d)
    {
        // Object names must be unique within the contract: a second insert under the same name
        // would replace the first widget, which would then be neither placed nor parented.
        for (const ControlSpec &s : automation_editor_controls(d.tag, d.generation))
            controls_.insert(s.object_name(), make(s));
    }

    void build();

private:
    // The widget starts without a parent and gets one when it is placed in a layout or in the
    // sweep at the end of build(). A new ControlKind needs its own case, because w is used
    // unconditionally after the switch.
    QWidget *make(const ControlSpec &s)
    {
        QWidget *w = nullptr;
        switch (s.kind) {
        case ControlKind::TextBox:
            w = numeric_box();
            break;
        case ControlKind::CheckBox:
            w = new QCheckBox;
            break;
        case ControlKind::OptionButton:
            w = new QRadioButton;
            break;
        case ControlKind::Label:
            w = new QLabel;
            break;
        case ControlKind::Frame:
            w = new QGroupBox;
            break;
        case ControlKind::Slider:
            w = new QWidget;
            break;
        case ControlKind::ComboBox:
            w = new QComboBox;
            break;
        case ControlKind::TabStrip:
            w = new QTabWidget;
            break;
        }
        w->setObjectName(s.object_name());
        // Without a tag in the specification the property stays unset rather than becoming an
        // empty string.
        if (!s.tag.isEmpty())
            w->setProperty("Tag", s.tag);
        return w;
    }

    static QLineEdit *numeric_box()
    {
        auto *e = new QLineEdit(QStringLiteral("-"));
        type_over_placeholder_dash(e);
        QFont f(QStringLiteral("Courier New"));
        // The style hint and fixed pitch steer Qt to another monospaced font where Courier New is
        // not installed.
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        f.setPointSizeF(9.75);
        e->setFont(f);
        // Wide enough for six digits plus 12 pixels for frame and margins.
        e->setFixedWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("000000")) + 12);
        return e;
    }

    // The control of that name: from the contract, else a label, frame or
    // container made now.
    QWidget *take(const QString &name)
    {
        // Taking removes the entry, so each contract control can be placed once. Asking for the
        // same name again would create a second widget with that name.
        if (QWidget *w = controls_.take(name))
            return w;
        QWidget *w = nullptr;
        // The prefixes are case-sensitive: "Text2_0" can be made here as a numeric box, but
        // "txtGruppe_0" would become a bare widget. Option buttons, check boxes and the txt boxes
        // must therefore come from the contract.
        if (name.startsWith(QLatin1String("Lab")))
            w = new QLabel;
        else if (name.startsWith(QLatin1String("Text")))
            w = numeric_box();
        else
            w = new QWidget;
        w->setObjectName(name);
        return w;
    }
    template <class T> T *take_as(const QString &name) { return qobject_cast<T *>(take(name)); }

    QGroupBox *frame(const QString &name)
    {
        // The entry is looked up without removal first. Should the name belong to a control that
        // is no group box, that control stays in the hash and ends up among the hidden ones.
        auto *g = qobject_cast<QGroupBox *>(controls_.value(name));
        if (g)
            controls_.remove(name);
        else {
            g = new QGroupBox;
            g->setObjectName(name);
        }
        return g;
    }

    // A borderless container: its caption is kept, not drawn.
    QWidget *container(const QString &name) { return take(name); }

    QButtonGroup *group(std::initializer_list<QString> names)
    {
        // Qt makes radio buttons exclusive among siblings of one parent by default; an explicit
        // group sets the boundaries by name instead. Missing names are skipped, and the page owns
        // the group.
        auto *g = new QButtonGroup(page_);
        for (const QString &n : names)
            if (auto *b = qobject_cast<QAbstractButton *>(page_->control(n)))
                g->addButton(b);
        return g;
    }

    QWidget *activation_frame();
    QWidget *value_frame(const QString &name, const QList<QStringList> &rows, const QStringList &hidden);
    QWidget *rearm_frame();
    QWidget *braking_frame();
    QLayout *panel_rule();
    QWidget *output_frame(int i);

    FirstPage *page_;
    // Held by reference, so the description must outlive the builder; FirstPage::build() uses the
    // builder as a temporary within one statement.
    const FirstPageDescription &d_;
    // Controls made but not yet placed. take() and frame() shrink it, so whatever is left at the
    // end of build() has no place in the arrangement.
    QHash<QString, QWidget *> controls_;
};

QString n(const char *prefix, int i)
{
    // Gives the name of an indexed control: "Text2" and 1 become "Text2_1".
    return QLatin1String(prefix) + QLatin1Char('_') + QString::number(i);
}

QWidget *PageBuilder::activation_frame()
{
    QGroupBox *f3 = frame(QStringLiteral("Frame3"));
    auto *row = new QHBoxLayout(f3);

    QWidget *f9 = container(QStringLiteral("Frame9"));
    auto *dir = new QVBoxLayout(f9);
    dir->addWidget(take(QStringLiteral("Label2")));
    // A hidden third direction still gets its place here and is hidden by set_initial_state; an
    // absent one is not taken at all.
    const int directions = d_.third_direction == ThirdDirection::Absent ? 2 : 3;
    for (int i = 0; i < directions; ++i)
        dir->addWidget(take(n("opRichtung", i)));
    dir->addStretch();
    row->addWidget(f9);

    QWidget *f4 = container(QStringLiteral("Frame4"));
    f4->setWindowTitle(QStringLiteral("     "));
    auto *cat = new QGridLayout(f4);
    cat->addWidget(take(QStringLiteral("Label1")), 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i)
        cat->addWidget(take(n("opZugKat", i)), i + 1, 0);
    // The two boxes stand beside the second and third category options, which occupy rows 2 and 3
    // because the heading takes row 0.
    cat->addWidget(take(QStringLiteral("Text9")), 2, 1);
    cat->addWidget(take(QStringLiteral("Text10")), 3, 1);
    cat->setRowStretch(4, 1);
    row->addWidget(f4);

    auto *off = new QVBoxLayout;
    off->addWidget(take(QStringLiteral("Label4")));
    off->addWidget(take(QStringLiteral("Check1")));
    auto *address = new QHBoxLayout;
    address->addWidget(take(QStringLiteral("Label5")));
    address->addWidget(take(QStringLiteral("Text1")));
    address->addStretch();
    off->addLayout(address);
    off->addStretch();
    // With no frame name the column goes straight into the row, and its widgets become children of
    // Frame3; otherwise they belong to the named container.
    if (d_.switch_off_frame.isEmpty()) {
        row->addLayout(off);
    } else {
        QWidget *f5 = container(d_.switch_off_frame);
        f5->setWindowTitle(d_.switch_off_frame);
        f5->setLayout(off);
        row->addWidget(f5);
    }
    return f3;
}

QWidget *PageBuilder::value_frame(const QString &name, const QList<QStringList> &rows, const QStringList &hidden)
{
    QGroupBox *f = frame(name);
    auto *grid = new QGridLayout(f);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QWidget *w = take(rows[r][c]);
            // A long caption takes two lines rather than widening the page.
            if (auto *l = qobject_cast<QLabel *>(w); l && c == 0)
                l->setWordWrap(true);
            grid->addWidget(w, r, c);
        }
    }
    grid->setColumnStretch(0, 1);
    // Hidden controls still have to exist so that they can be found by name. They can share one
    // cell below the last row because hidden widgets take no space in the layout.
    for (const QString &h : hidden) {
        QWidget *w = take(h);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(h); // the design text; the core writes it
        w->hide();
        grid->addWidget(w, static_cast<int>(rows.size()), 0);
    }
    return f;
}

QWidget *PageBuilder::rearm_frame()
{
    QGroupBox *f8 = frame(QStringLiteral("Frame8"));
    auto *grid = new QGridLayout(f8);
    grid->addWidget(take(QStringLiteral("optAutoAktiv_0")), 0, 0, 1, 5);
    grid->addWidget(take(QStringLiteral("optAutoAktiv_1")), 1, 0);
    grid->addWidget(take(QStringLiteral("Text8")), 1, 1);
    grid->addWidget(take(d_.seconds_label), 1, 2);
    grid->addWidget(take(QStringLiteral("Check4")), 1, 3);
    grid->setColumnStretch(4, 1);
    return f8;
}

QWidget *PageBuilder::braking_frame()
{
    QGroupBox *f11 = frame(QStringLiteral("Frame11"));
    auto *row = new QHBoxLayout(f11);
    row->addWidget(take(QStringLiteral("Check3")));
    row->addSpacing(24);
    row->addWidget(take(d_.speed_label));
    row->addWidget(take(QStringLiteral("Text6")));
    row->addStretch();
    return f11;
}

QLayout *PageBuilder::panel_rule()
{
    auto *row = new QHBoxLayout;
    auto line = [] {
        auto *l = new QFrame;
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    // Only the second line has a stretch factor, which keeps the check box near the left edge
    // while the rule runs on to the right.
    row->addWidget(line(), 0);
    row->addWidget(take(QStringLiteral("Check2")));
    row->addWidget(line(), 1);
    return row;
}

QWidget *PageBuilder::output_frame(int i)
{
    // The option names carry the output number in the name and the choice in the suffix: "opRG2_0"
    // is the first option of the second output. Labels and Text2 instead carry the output in the
    // suffix, as in "Label6_1".
    const char *kinds = i == 0 ? "opSchalt1" : "opSchalt2";
    const char *red_green = i == 0 ? "opRG1" : "opRG2";
    const char *occupied_free = i == 0 ? "opBelfr1" : "opBelfr2";
    QGroupBox *f6 = frame(n("Frame6", i));
    auto *grid = new QGridLayout(f6);
    QWidget *f7 = container(d_.kind_frames[static_cast<size_t>(i)]);
    f7->setWindowTitle(QStringLiteral("Frame7"));
    auto *kind_column = new QVBoxLayout(f7);
    kind_column->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 3; ++k)
        kind_column->addWidget(take(n(kinds, k)));
    // The kind column spans three rows, so each kind lines up with its own inputs: red/green with
    // the address, occupied/free, and the route.
    grid->addWidget(f7, 0, 0, 3, 1);
    grid->addWidget(take(n(red_green, 0)), 0, 1);
    grid->addWidget(take(n(red_green, 1)), 0, 2);
    grid->addWidget(take(n("Label6", i)), 0, 3);
    grid->addWidget(take(n("Text2", i)), 0, 4);
    grid->addWidget(take(n(occupied_free, 0)), 1, 1);
    grid->addWidget(take(n(occupied_free, 1)), 1, 2);
    auto *route = new QHBoxLayout;
    route->addWidget(take(n("Label7", i)));
    // The group and route boxes keep suffix 0 for both outputs and differ in the name,
    // "txtGruppe_0" against "txtGruppe2_0".
    route->addWidget(take(QLatin1String(i == 0 ? "txtGruppe_0" : "txtGruppe2_0")));
    route->addWidget(take(n("Label8", i)));
    route->addWidget(take(QLatin1String(i == 0 ? "txtStr_0" : "txtStr2_0")));
    route->addStretch();
    grid->addLayout(route, 2, 1, 1, 4);
    grid->setColumnStretch(5, 1);
    return f6;
}

void PageBuilder::build()
{
    QWidget *body = fb::page_body(page_);
    auto *outer = new QVBoxLayout(body);
    // Qt passes the page font down to the children, but the numeric boxes keep the family and 9.75
    // points set on them explicitly.
    QFont dialog = page_->font();
    dialog.setPointSizeF(8.25);
    page_->setFont(dialog);
    QGroupBox *f2 = frame(QStringLiteral("Frame2"));
    outer->addWidget(f2);
    outer->addStretch();
    auto *v = new QVBoxLayout(f2);
    v->addWidget(activation_frame());
    auto *values = new QHBoxLayout;
    values->addWidget(value_frame(d_.signal_frame, d_.signal_rows, d_.signal_hidden), 1);
    values->addWidget(value_frame(d_.wait_frame, d_.wait_rows, d_.wait_hidden), 1);
    v->addLayout(values);
    v->addWidget(rearm_frame());
    v->addWidget(braking_frame());
    v->addLayout(panel_rule());
    auto *outputs = new QHBoxLayout;
    outputs->addWidget(output_frame(0), 1);
    outputs->addWidget(output_frame(1), 1);
    v->addLayout(outputs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char *name : {"cmdZurueck", "cmdWeiter"}) {
        auto *b = new QPushButton;
        b->setObjectName(QString::fromUtf8(name));
        b->setMinimumWidth(140);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);

    // Whatever the contract holds beyond this arrangement stays on the page, unseen.
    for (QWidget *w : std::as_const(controls_)) {
        // The parent gives these controls an owner and makes them part of the page, so the core
        // can still reach them by name. Without it they would be stray top-level widgets.
        w->setParent(f2);
        w->hide();
    }
    // Drops the pointers only; the widgets now belong to Frame2.
    controls_.clear();

    // group() finds its buttons through the page's index, so the index has to be renewed after the
    // last widget has been added and before the first group is made.
    page_->invalidate_control_index();
    group({n("opRichtung", 0), n("opRichtung", 1), n("opRichtung", 2)});
    group({n("opZugKat", 0), n("opZugKat", 1), n("opZugKat", 2)});
    group({n("optAutoAktiv", 0), n("optAutoAktiv", 1)});
    group({n("opSchalt1", 0), n("opSchalt1", 1), n("opSchalt1", 2)});
    group({n("opSchalt2", 0), n("opSchalt2", 1), n("opSchalt2", 2)});
    // Red/green and occupied/free form one group of four per output: choosing opBelfr1_0 also
    // clears opRG1_1.
    group({n("opRG1", 0), n("opRG1", 1), n("opBelfr1", 0), n("opBelfr1", 1)});
    group({n("opRG2", 0), n("opRG2", 1), n("opBelfr2", 0), n("opBelfr2", 1)});
}

// Design state before the first fill.
void set_initial_state(FirstPage *p, const FirstPageDescription &d)
{
    using namespace automation;
    // Only the Hidden case needs this; with Absent the option was never placed, and if the
    // contract holds it, the builder has already hidden it.
    if (d.third_direction == ThirdDirection::Hidden)
        set_shown(p->control(QStringLiteral("opRichtung"), 2), false);
    set_on(p->option("opZugKat", 0), true);
    set_on(p->option("optAutoAktiv", 0), true);
    // Replaces the dash that numeric_box() puts into every new box.
    if (d.category_boxes_start_empty) {
        set_text(p->box("Text9"), QString());
        set_text(p->box("Text10"), QString());
    }
    // The index has two meanings in this loop: for the options it is the choice within a pair, for
    // the frames, labels and Text2 it is the output.
    for (int i = 0; i < 2; ++i) {
        set_shown(p->control(QStringLiteral("Frame6"), i), false);
        for (const char *name : {"opRG1", "opBelfr1", "opRG2", "opBelfr2"})
            set_enabled(p->option(name, i), false);
        for (const char *name : {"Label6", "Label7", "Label8", "Text2"})
            set_enabled(p->control(QLatin1String(name), i), false);
    }
    for (const char *name : {"txtGruppe", "txtStr", "txtGruppe2", "txtStr2"})
        set_enabled(p->box(name, 0), false);
}

// Tab order: the activation group, the values, re-arm, braking, the panel, the buttons.
void set_tab_order(FirstPage *p)
{
    QStringList order{"opRichtung_0", "opRichtung_1", "opRichtung_2", "opZugKat_0",     "opZugKat_1",     "opZugKat_2",
                      "Text9",        "Text10",       "Check1",       "Text1",          "Text3",          "Text4",
                      "Text5",        "Text7",        "Text12",       "optAutoAktiv_0", "optAutoAktiv_1", "Text8",
                      "Check4",       "Check3",       "Text6",        "Check2"};
    for (int i = 1; i <= 2; ++i) {
        // The option names of both outputs carry a number, but the group and route boxes of the
        // first do not, so g is empty for output 1. Each kind option is followed by its own
        // inputs, which makes the keyboard path run along the rows.
        const QString o = QString::number(i);
        const QString g = i == 1 ? QString() : o;
        order << "opSchalt" + o + "_0"
              << "opRG" + o + "_0"
              << "opRG" + o + "_1"
              << "opSchalt" + o + "_1"
              << "opBelfr" + o + "_0"
              << "opBelfr" + o + "_1"
              << "Text2_" + QString::number(i - 1) << "opSchalt" + o + "_2"
              << "txtGruppe" + g + "_0"
              << "txtStr" + g + "_0";
    }
    order << "cmdZurueck"
          << "cmdWeiter";
    QWidget *previous = nullptr;
    for (const QString &name : order) {
        // Descriptions differ in the controls they have. A missing one is skipped without moving
        // previous, so its neighbours are linked directly, for example opRichtung_1 to opZugKat_0.
        QWidget *w = p->control(name);
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void set_caption(QWidget *w, const QString &text)
{
    // A plain container has no visible caption, so its text is kept as the window title, where
    // control_caption finds it again. A null widget is ignored, which lets callers pass the result
    // of a failed lookup.
    if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(text);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(text);
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(text);
    else if (w)
        w->setWindowTitle(text);
}

bool detector_article()
{
    return current_article_code == 8140 || current_article_code == 8141 || current_article_code == 8149;
}

} // namespace

QString control_caption(const QWidget *w)
{
    // Tests the same types in the same order as set_caption, so a caption reads back from where it
    // was written; null gives an empty string.
    if (const auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    return w ? w->windowTitle() : QString();
}

FirstPage::FirstPage(const FirstPageDescription &description)
    : EditorForm(description.window, description.tag), d_(description)
{
    // A default title by generation, which show_window_caption() may replace once the article is
    // known.
    setWindowTitle(QLatin1String(d_.generation == 2 ? "81510" : "81500"));
    // The fields can only be wired once their widgets exist.
    build();
    wire_fields();
}

void FirstPage::build()
{
    PageBuilder(this, d_).build();
    set_initial_state(this, d_);
    set_tab_order(this);
    // An empty name stands for the page itself; names without a control on this page are passed
    // over.
    for (const NamedNumber &h : d_.help_ids)
        if (QWidget *w = h.first.isEmpty() ? this : control(h.first))
            w->setProperty("helpContextId", h.second);
}

QLineEdit *FirstPage::box(const char *name, int index) const
{
    return control_as<QLineEdit>(QLatin1String(name), index);
}

QAbstractButton *FirstPage::option(const char *name, int index) const
{
    return control_as<QAbstractButton>(QLatin1String(name), index);
}

void FirstPage::set_captions()
{
    for (const NamedNumber &c : d_.captions)
        set_caption(control(c.first), get_text(c.second));
}

void FirstPage::after_load()
{
    // Frame2 names the operating mode, not the page kind.
    set_caption(control(QStringLiteral("Frame2")),
                mode_index >= 0 && mode_index < kModeCount ? mode_names[static_cast<size_t>(mode_index)] : QString());
}

void FirstPage::show_window_caption()
{
    // Article 8372 shows its bare number in either generation. Other second-generation articles
    // get a 0 appended, so 8140 becomes "81400"; in the remaining cases the title stays as it was.
    if (current_article_code == 8372)
        setWindowTitle(QStringLiteral("8372"));
    else if (d_.generation == 2 && is_second_generation_article())
        setWindowTitle(QString::number(current_article_code) + QLatin1Char('0'));
}

void FirstPage::fill()
{
    if (d_.generation == 2)
        show_window_caption();
    if (d_.shuttle_help_by_mode && mode_index >= 4 && mode_index <= 7) {
        // Modes 4 and 5 use the numbers from 940, modes 6 and 7 those from 950. In mode 6 the page
        // gets 950, the check box and both output frames 951, and Text12 952.
        const int base = mode_index <= 5 ? 940 : 950;
        setProperty("helpContextId", base);
        for (QWidget *w : {control(QStringLiteral("Check1")), control(QStringLiteral("Frame6"), 0),
                           control(QStringLiteral("Frame6"), 1)})
            w->setProperty("helpContextId", base + 1);
        // Text12 is used without a null test, so a description that sets shuttle_help_by_mode must
        // also provide that box.
        control(QStringLiteral("Text12"))->setProperty("helpContextId", base + 2);
    }
    after_load(); // Frame2: the current mode's name
    fill_keeping_open_entries();
    if (d_.generation == 1)
        show_window_caption();
    // These articles replace three captions that set_captions() took from the description. It is
    // done after the values are filled in, as the last step.
    if (d_.generation == 2 && detector_article()) {
        set_caption(control(QStringLiteral("opRichtung"), 0), get_text(d_.detector_texts[0]));
        set_caption(control(QStringLiteral("opRichtung"), 1), get_text(d_.detector_texts[1]));
        set_caption(control(QStringLiteral("Check3")), get_text(d_.detector_texts[2]));
    }
}

void register_automation_first_pages()
{
    // The factory captures its own copy of the description, so it does not depend on the loop
    // variable, and each call creates a new page. The cast gives the lambda the base pointer as
    // its return type.
    for (const FirstPageDescription &d : first_page_descriptions())
        register_editor(
            {d.window, d.tag, [d] { return static_cast<EditorForm *>(new FirstPage(d)); }, &fill_automation_editor});
}
