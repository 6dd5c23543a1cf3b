/*
 * Describes which controls each automation editor page must have, and uses this description in two
 * ways. automation_editor_controls picks the list for a page Tag and a module generation;
 * check_automation_controls compares an existing page with it and returns the differences as
 * texts, while build_contract_controls creates plain widgets from such a list. Name and index
 * together form the object name, which links a list entry to its widget in both directions. The
 * fills and stores find their controls by the same names and indexes, so a change here has to
 * match them.
 */
#include "editors/automation/core/automation_controls.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/framework/editor_form.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

// A negative index marks a single control, which keeps its plain name, as in chkAuto. Others get
// the index added, as in Option1_77.
QString ControlSpec::object_name() const
{
    return index < 0 ? name : name + QLatin1Char('_') + QString::number(index);
}

// Not every Tag here has a list of controls: for "100" automation_editor_controls returns an empty
// one.
const QStringList &automation_page_tags()
{
    static const QStringList tags{QStringLiteral("81500"), QStringLiteral("0"),  QStringLiteral("1"),
                                  QStringLiteral("2"),     QStringLiteral("3"),  QStringLiteral("4"),
                                  QStringLiteral("5"),     QStringLiteral("51"), QStringLiteral("6"),
                                  QStringLiteral("61"),    QStringLiteral("100")};
    return tags;
}

namespace
{
using K = ControlKind;

// Without a tag the entry's Tag stays empty, and the check then accepts whatever Tag the widget
// has.
void add(QList<ControlSpec> &l, const char *name, int index, K kind, const QString &tag = QString())
{
    l.append({QLatin1String(name), index, kind, tag});
}

// The last index is included, so 0 to 2 adds three controls.
void add_range(QList<ControlSpec> &l, const char *name, int first, int last, K kind)
{
    for (int i = first; i <= last; ++i)
        add(l, name, i, kind);
}

QString n(int v)
{
    return QString::number(v);
}

// The four state options of one entry: red, green, occupied, free.
void add_states(QList<ControlSpec> &l, const char *red_green, const char *occupied_free, int first)
{
    add(l, red_green, first, K::OptionButton, n(0));
    add(l, red_green, first + 1, K::OptionButton, n(1));
    // Index and Tag run in opposite directions here: occupied comes first but has Tag 3, free
    // comes second and has Tag 2. Code that goes by Tag must not assume the order of the buttons.
    add(l, occupied_free, first, K::OptionButton, n(3));
    add(l, occupied_free, first + 1, K::OptionButton, n(2));
}

// The two generations differ in the number of options as well as in whole groups of controls. The
// function and sensor options have fixed Tags only in the second generation; in the first their
// Tags are not checked.
QList<ControlSpec> mode_page(int generation)
{
    QList<ControlSpec> l;
    const bool second = generation == 2;
    for (int i = 0; i <= (second ? 10 : 6); ++i)
        add(l, "opFunktion", i, K::OptionButton,
            second ? n(kSecondLayoutFunctionTags[static_cast<size_t>(i)]) : QString());
    add(l, "opAnzSensor", 0, K::OptionButton, second ? n(0) : QString());
    add(l, "opAnzSensor", 1, K::OptionButton, second ? n(1) : QString());
    if (!second)
        add_range(l, "opBahnhof", 0, 3, K::OptionButton);
    add(l, "chkAuto", -1, K::CheckBox);
    add_range(l, "txtAdrSen", 0, 1, K::TextBox);
    add(l, "chkGeschwindigkeit", -1, K::CheckBox);
    add_range(l, "opSpur", 0, 4, K::OptionButton);
    add(l, "Text2", -1, K::TextBox);
    // Both generations take these Tags from the same table; the first uses only its first three
    // entries.
    for (int i = 0; i <= (second ? 5 : 2); ++i)
        add(l, "chkAllgOpt", i, K::CheckBox, n(kGeneralOptionTags[static_cast<size_t>(i)]));
    if (second) {
        add_range(l, "optSWversion", 0, 1, K::OptionButton);
        add(l, "Text", -1, K::TextBox);
        add(l, "Text1", -1, K::TextBox);
        add(l, "Slider1", -1, K::Slider);
        add(l, "Slider2", -1, K::Slider);
        add(l, "Label6", -1, K::Label);
        add(l, "Label8", -1, K::Label);
    }
    return l;
}

// Serves five page Tags that differ only in the number of directions: three for "1" and "6", two
// for the others.
QList<ControlSpec> first_page(const QString &tag)
{
    QList<ControlSpec> l;
    add_range(l, "opRichtung", 0, (tag == QLatin1String("1") || tag == QLatin1String("6")) ? 2 : 1, K::OptionButton);
    add(l, "Text7", -1, K::TextBox);
    add(l, "Text12", -1, K::TextBox);
    add(l, "Text3", -1, K::TextBox);
    add(l, "Check3", -1, K::CheckBox);
    add(l, "Text6", -1, K::TextBox);
    add_range(l, "optAutoAktiv", 0, 1, K::OptionButton);
    add(l, "Text8", -1, K::TextBox);
    add(l, "Check4", -1, K::CheckBox);
    add(l, "Check1", -1, K::CheckBox);
    add(l, "Text1", -1, K::TextBox);
    add_range(l, "opZugKat", 0, 2, K::OptionButton);
    add(l, "Text9", -1, K::TextBox);
    add(l, "Text10", -1, K::TextBox);
    // Switch outputs 1 and 2.
    add_range(l, "opSchalt1", 0, 2, K::OptionButton);
    add_range(l, "opSchalt2", 0, 2, K::OptionButton);
    // Both outputs start at index 0 and are told apart by the digit at the end of the name, unlike
    // the rows of other pages, which share a name and differ by index.
    add_states(l, "opRG1", "opBelfr1", 0);
    add_states(l, "opRG2", "opBelfr2", 0);
    add_range(l, "Text2", 0, 1, K::TextBox);
    add_range(l, "Label6", 0, 1, K::Label);
    add_range(l, "Label7", 0, 1, K::Label);
    add_range(l, "Label8", 0, 1, K::Label);
    add(l, "txtGruppe", 0, K::TextBox);
    add(l, "txtStr", 0, K::TextBox);
    add(l, "txtGruppe2", 0, K::TextBox);
    add(l, "txtStr2", 0, K::TextBox);
    add(l, "Text4", -1, K::TextBox);
    add(l, "Text5", -1, K::TextBox);
    add_range(l, "Frame6", 0, 1, K::Frame);
    add(l, "Check2", -1, K::CheckBox);
    return l;
}

// tabs is a minimum: the check reports a strip with fewer tabs but accepts more.
void add_strip(QList<ControlSpec> &l, const char *name, int index, int tabs)
{
    l.append({QLatin1String(name), index, K::TabStrip, QString(), tabs});
}

// Gives the Tags to consecutive indexes. Starting at 12, the six Tags of Option1 go to Option1_12
// to Option1_17.
void add_options(QList<ControlSpec> &l, const char *name, int first, std::initializer_list<int> tags)
{
    int i = first;
    for (int t : tags)
        add(l, name, i++, K::OptionButton, n(t));
}

// The 30 action memories: 0-9 special functions, 10-19 speed, 20-29 switching.
// Tag "3" pages add direction and moment options and their own tab strips;
// second-generation pages add the category and position lists.
QList<ControlSpec> action_memory_page(const QString &tag, int generation)
{
    QList<ControlSpec> l;
    const bool block = tag == QLatin1String("3");
    const bool second = generation == 2;
    if (block) {
        // The fourth main tab of the second generation holds the wait memories. Their own controls
        // are not part of this list.
        add_strip(l, "sstMain", -1, second ? 4 : 3);
        add_strip(l, "sstSonder", -1, 10);
        add_strip(l, "sstGesch", -1, 10);
        add_strip(l, "sstMagnet", -1, 10);
    } else {
        // Two sensors with three kinds of five functions make up the 30 memories. The function
        // strips are numbered 3 * sensor + kind, hence 0 to 5.
        add_strip(l, "sstSensor", -1, 2);
        for (int s = 0; s < 2; ++s)
            add_strip(l, "sstSoGeMa", s, 3);
        for (int k = 0; k < 6; ++k)
            add_strip(l, "sstFunktion", k, 5);
    }
    for (int m = 0; m < 30; ++m) {
        add(l, "Check1", m, K::CheckBox);
        add(l, "Frame16", m, K::Frame);
        // The order matters: the fills pick these options by position, with all trains first, four
        // categories next and the loco address last, while the stores read the Tags.
        add_options(l, "Option1", 6 * m, {20000, 20001, 20002, 20003, 20004, 9999});
        add(l, "Text1", m, K::TextBox);
        if (second)
            l.append({QStringLiteral("cmbKat"), m, K::ComboBox, QString(), 15});
        if (block) {
            add_options(l, "Option4", 3 * m, {0, 2, 3});
            add_options(l, "Option5", 2 * m, {0, 4});
        }
    }
    for (int m = 0; m < 10; ++m) {
        // Each box stands for one bit, from 1 up to 4096, so that adding the ticked Tags gives the
        // mask. Memory 2 has boxes 26 to 38.
        for (int b = 0; b < 13; ++b)
            add(l, "Check3", 13 * m + b, K::CheckBox, n(1 << b));
        // The option with Tag 0 is in the middle. The fills choose it by its index, 3 * m + 1,
        // when a code is unknown.
        add_options(l, "Option3", 3 * m, {8, 0, 16});
        add(l, "Check2", m, K::CheckBox, n(32));
        add(l, "Text4", m, K::TextBox);
        if (second)
            l.append({QStringLiteral("cmbPosition"), m, K::ComboBox, QString(), 5});
    }
    for (int i = 0; i < 10; ++i) {
        // Only every third index exists, so that the value box lines up with the three unit
        // options of its row: row 4 has Text3_14 and Option6_12 to Option6_14.
        add(l, "Text3", 3 * i + 2, K::TextBox);
        add_options(l, "Option6", 3 * i, {0, 8, 16});
    }
    // Row j of the switching memories starts at 900 + 10 * j and belongs to LNCV 90 + j. The step
    // of ten keeps the indexes of the rows apart.
    for (int c = 900; c <= 990; c += 10) {
        add_range(l, "opSchalt1", c, c + 2, K::OptionButton);
        add(l, "Text2", c, K::TextBox);
        add_states(l, "opRG1", "opBelfr1", c);
        add(l, "txtGruppe", c, K::TextBox);
        add(l, "txtStr", c, K::TextBox);
        add(l, "Label6", c, K::Label);
        add(l, "Label7", c, K::Label);
        add(l, "Label8", c, K::Label);
    }
    return l;
}

// Option arrays whose elements form one choice per memory or row.
int option_group(const QString &name, int index)
{
    // opSchalt1 has three options per row, but its rows are ten apart, so it is divided by ten:
    // 940 to 942 all give 94.
    static const QHash<QString, int> sizes{{QStringLiteral("Option1"), 6}, {QStringLiteral("Option3"), 3},
                                           {QStringLiteral("Option4"), 3}, {QStringLiteral("Option5"), 2},
                                           {QStringLiteral("Option6"), 3}, {QStringLiteral("opSchalt1"), 10}};
    // Names that are not in the table are divided by a number larger than any index used here, so
    // all their options fall into group 0 and form a single choice.
    return index / sizes.value(name, 1 << 30);
}

// Ten rows with bases 20 to 110 are common to both pages. The boxes for group and route sit at
// base + 2, the address box and the state options at the base itself.
QList<ControlSpec> track_page(const QString &tag, int generation)
{
    QList<ControlSpec> l;
    for (int b = 20; b <= 110; b += 10) {
        add(l, "Text2", b, K::TextBox);
        add_states(l, "opRG1", "opBelfr1", b);
        add(l, "txtGruppe", b + 2, K::TextBox);
        add(l, "txtStr", b + 2, K::TextBox);
        add(l, "Frame6", b, K::Frame);
    }
    if (tag == QLatin1String("61")) {
        add(l, "chkAusEin", -1, K::CheckBox);
        add(l, "txtAdrEin", -1, K::TextBox);
        for (int b = 20; b <= 110; b += 10)
            add(l, "Text3", b, K::TextBox);
        if (generation == 2) {
            // These three rows have the bases 1210, 1220 and 1230, again with group and route at
            // base + 2.
            for (int r = 121; r <= 123; ++r) {
                add(l, "txtUmfahr", 10 * r, K::TextBox);
                add_states(l, "opRG", "opBelfr", 10 * r);
                add(l, "txtGruppeUmfahr", 10 * r + 2, K::TextBox);
                add(l, "txtStrUmfahr", 10 * r + 2, K::TextBox);
            }
        }
    } else if (generation == 2) {
        add(l, "Text5", 13, K::TextBox);
    }
    return l;
}

// Tests for the widget class the rest of the editor relies on, derived classes included. A frame
// may be any widget, since it is only shown or hidden as a whole.
bool kind_matches(const QWidget *w, ControlKind kind)
{
    switch (kind) {
    case K::TextBox:
        return qobject_cast<const QLineEdit *>(w) != nullptr;
    case K::CheckBox:
        return qobject_cast<const QCheckBox *>(w) != nullptr;
    case K::OptionButton:
        return qobject_cast<const QRadioButton *>(w) != nullptr;
    case K::Slider:
        return qobject_cast<const QAbstractSlider *>(w) != nullptr;
    case K::Label:
        return qobject_cast<const QLabel *>(w) != nullptr;
    case K::Frame:
        return true;
    case K::ComboBox:
        return qobject_cast<const QComboBox *>(w) != nullptr;
    case K::TabStrip:
        return qobject_cast<const QTabWidget *>(w) != nullptr;
    }
    return false;
}

const char *kind_name(ControlKind kind)
{
    switch (kind) {
    case K::TextBox:
        return "text box";
    case K::CheckBox:
        return "check box";
    case K::OptionButton:
        return "option button";
    case K::Slider:
        return "slider";
    case K::Label:
        return "label";
    case K::Frame:
        return "frame";
    case K::ComboBox:
        return "combo box";
    case K::TabStrip:
        return "tab strip";
    }
    return "";
}
} // namespace

// An unknown generation or Tag gives an empty list, not an error, so a caller cannot tell it from
// a page without requirements.
QList<ControlSpec> automation_editor_controls(const QString &tag, int generation)
{
    if (generation != 1 && generation != 2)
        return {};
    if (tag == QLatin1String("81500"))
        return mode_page(generation);
    if (tag == QLatin1String("0") || tag == QLatin1String("1") || tag == QLatin1String("2") ||
        tag == QLatin1String("5") || tag == QLatin1String("6"))
        return first_page(tag);
    if (tag == QLatin1String("3") || tag == QLatin1String("4"))
        return action_memory_page(tag, generation);
    if (tag == QLatin1String("51") || tag == QLatin1String("61"))
        return track_page(tag, generation);
    return {};
}

// An empty result means that the page meets the description. Extra controls are not reported
// unless they repeat a required name.
QStringList check_automation_controls(const QWidget *page, const QString &tag, int generation)
{
    QStringList problems;
    if (!page)
        return {QStringLiteral("no page")};
    const QString own_tag = automation::page_tag(page);
    if (own_tag != tag)
        problems << QStringLiteral("page Tag is \"%1\", expected \"%2\"").arg(own_tag, tag);
    // The names are counted once for the whole page, because a lookup by name returns a single
    // widget and would not show that there is a second one.
    QHash<QString, int> name_count;
    for (const QWidget *w : page->findChildren<QWidget *>())
        ++name_count[w->objectName()];
    const auto *form = qobject_cast<const EditorForm *>(page);
    for (const ControlSpec &s : automation_editor_controls(tag, generation)) {
        const QString name = s.object_name();
        // An EditorForm is asked through its own lookup by name and index; any other widget is
        // searched by object name.
        const QWidget *w = form ? form->control(s.name, s.index) : page->findChild<QWidget *>(name);
        if (!w) {
            problems << QStringLiteral("%1 missing").arg(name);
            // The tests below read from the widget, so a missing one must be left here.
            continue;
        }
        if (name_count.value(name) > 1)
            problems << QStringLiteral("%1 appears %2 times").arg(name).arg(name_count.value(name));
        if (!kind_matches(w, s.kind))
            problems << QStringLiteral("%1 is a %2, expected a %3")
                            .arg(s.object_name(), QLatin1String(w->metaObject()->className()),
                                 QLatin1String(kind_name(s.kind)));
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w); tabs && tabs->count() < s.items)
            problems << QStringLiteral("%1 has %2 tabs, expected %3").arg(name).arg(tabs->count()).arg(s.items);
        if (const auto *list = qobject_cast<const QComboBox *>(w); list && list->count() < s.items)
            problems << QStringLiteral("%1 has %2 entries, expected %3").arg(name).arg(list->count()).arg(s.items);
        // A widget without the property yields an empty text and is therefore reported as well.
        if (!s.tag.isEmpty() && w->property("Tag").toString() != s.tag)
            problems << QStringLiteral("%1 has Tag \"%2\", expected \"%3\"")
                            .arg(s.object_name(), w->property("Tag").toString(), s.tag);
    }
    return problems;
}

// Creates the listed controls on page, which owns them through Qt's parent relation. The page's
// own Tag is not set here, so the caller has to set it before check_automation_controls can accept
// the page.
void build_contract_controls(QWidget *page, const QList<ControlSpec> &controls)
{
    QHash<QString, QWidget *> containers; // one per option array
    // A vertical layout already on the page is reused, because a widget can have only one layout.
    auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
    if (!layout)
        layout = new QVBoxLayout(page);
    for (const ControlSpec &s : controls) {
        QWidget *w = nullptr;
        QWidget *parent = page;
        switch (s.kind) {
        case K::TextBox:
            w = new QLineEdit(page);
            break;
        case K::CheckBox:
            w = new QCheckBox(page);
            break;
        case K::Slider: {
            auto *slider = new QSlider(Qt::Horizontal, page);
            slider->setRange(0, 255);
            w = slider;
            break;
        }
        case K::Label:
            w = new QLabel(page);
            break;
        case K::Frame:
            w = new QGroupBox(page);
            break;
        case K::ComboBox: {
            auto *list = new QComboBox(page);
            // Fills in as many entries as the description asks for, so that the count test in the
            // check passes and each index up to items - 1 can be selected.
            for (int i = 1; i <= s.items; ++i)
                list->addItem(QString::number(i));
            w = list;
            break;
        }
        case K::TabStrip: {
            auto *tabs = new QTabWidget(page);
            for (int i = 0; i < s.items; ++i)
                tabs->addTab(new QWidget(tabs), QString::number(i + 1));
            w = tabs;
            break;
        }
        case K::OptionButton: {
            // The four state options of an entry share one container.
            QString group = s.name;
            // opBelfr1_941 becomes opRG1 and, divided by ten, "opRG1#94", the same container as
            // opRG1_940. Choosing occupied thus clears red or green.
            if (group.startsWith(QLatin1String("opBelfr")))
                group = QLatin1String("opRG") + group.mid(7);
            if (group.startsWith(QLatin1String("opRG")))
                group += QLatin1Char('#') + QString::number(s.index / 10);
            else
                group += QLatin1Char('#') + QString::number(option_group(s.name, s.index));
            // Radio buttons with the same parent exclude one another. Directly on the page, all
            // options would form one single choice, so each group gets its own parent, created
            // when its first button appears.
            parent = containers.value(group);
            if (!parent) {
                parent = new QWidget(page);
                new QVBoxLayout(parent);
                layout->addWidget(parent);
                containers.insert(group, parent);
            }
            w = new QRadioButton(parent);
            parent->layout()->addWidget(w);
            break;
        }
        }
        // Each kind must have created a widget by now. A new ControlKind needs its own case above,
        // otherwise w is still null here.
        w->setObjectName(s.object_name());
        if (!s.tag.isEmpty())
            w->setProperty("Tag", s.tag);
        // Option buttons are already in the layout of their container, so only the others are
        // added to the page's layout.
        if (parent == page)
            layout->addWidget(w);
    }
}
