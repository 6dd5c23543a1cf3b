// Every entry of every editor page: a box that stores into LNCVs with the
// controls of its window that store into one of them (its partner box, its kind,
// state or colour options, a check box or unit that takes its number). Each value
// of a table is typed into the box as a user does, then taken by each other
// control of the entry (a click; Tab then Space for one), then the entry is left
// with Tab; and just typed and the entry left. After each, every control of the
// entry shows what a refill from the program's values shows, and the entry's
// LNCVs hold either what they held before the number was typed or what the
// user's entry means: the refill shows the typed number. The toolbar write then
// sends what the window shows. The entries are those the controls declare to the
// framework; a box of an editor page that declares neither its LNCVs nor why it
// has none fails the walk. Each module is read from the simulator first, as the
// user does it. A page's place may open a box with the user's steps before it is
// walked, and name further windows of the page (the servo's position table)
// whose entries are walked after it. A window, or a part of its entries, is a
// test row of its own. A second walk over the same windows takes the options,
// check boxes and lists whose click opens or closes others without storing,
// and each way of leaving them; a third takes each command after each such step
// and after a box typed into and not left, then straight after the command the
// controls that complete a number not stored yet and the digits that refuse it.
#include "boxes_walk_places.h"
#include "command_fixture.h"
#include "editors/framework/control_state.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/input_helpers.h"
#include "link/lncv_file.h"
#include "platform/keyboard_rule.h"
#include "platform/main_frame.h"
#include "services/settings.h"
#include "support/page_look.h"
#include "support/user_input.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QFile>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <optional>

using namespace cmdtest;

namespace
{

// The article whose editor holds the window: the automation pages of both
// generations, else the first five digits of the window's name.
QString article_of(const QString &window)
{
    static const QStringList first_generation{QStringLiteral("frmBetriebsart"), QStringLiteral("frmBlo"),
                                              QStringLiteral("frmBlo2"),        QStringLiteral("frmSensor"),
                                              QStringLiteral("frmAusfahr"),     QStringLiteral("frmAusfahrmanag"),
                                              QStringLiteral("frmEinfahr"),     QStringLiteral("frmEinfahrmanag"),
                                              QStringLiteral("frmAuf"),         QStringLiteral("frmPe")};
    if (window.startsWith(QLatin1String("frm81510")))
        return QStringLiteral("81510");
    if (first_generation.contains(window))
        return QStringLiteral("81500");
    const QString digits = window.mid(3, 5);
    bool ok = false;
    digits.toInt(&ok);
    return ok && digits.size() == 5 ? digits.left(4) + u'0' : QString();
}

// The module the simulator serves: the values of a saved configuration where
// the tests have one, else the simulator's own.
QMap<int, int> module_values(int code)
{
    QMap<int, int> values;
    for (const char *family : {"automation", "display", "lightsignal", "servo", "switchpanel"}) {
        const QString path = QStringLiteral(KV_FIXTURES_DIR "/%1_%2.lcv").arg(QLatin1String(family)).arg(code);
        if (!QFile::exists(path))
            continue;
        const LncvFileContent file = parse_lncv_bytes(file_bytes(path));
        for (int n = 0; n < static_cast<int>(file.values.size()); ++n)
            if (file.values[n] != kNoValue)
                values[n] = file.values[n];
    }
    return values;
}

// What the user types into each box.
const QStringList kTyped{QStringLiteral("3"),
                         QStringLiteral("16"),
                         QStringLiteral("255"),
                         QStringLiteral("2000"),
                         QStringLiteral("20001"),
                         QStringLiteral("2048"),
                         QStringLiteral("4095"),
                         QStringLiteral("40951"),
                         QStringLiteral("12345"),
                         QStringLiteral("99999"),
                         QStringLiteral("0"),
                         QStringLiteral("-"),
                         QString(),
                         QStringLiteral("-5")};

// A box the user can type into: not a spin box's or a list's own.
bool typed_box(const QLineEdit *box)
{
    const QWidget *parent = box->parentWidget();
    return !box->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(parent) &&
           !qobject_cast<const QComboBox *>(parent);
}

QString control_name(const QWidget *w)
{
    return w->objectName().isEmpty() ? QStringLiteral("(unnamed %1)").arg(w->parentWidget()->objectName())
                                     : w->objectName();
}

// The walk's own fills, to compare with and to start a road from, are no
// user's step: they open no window and move no keyboard.
void quiet_fill()
{
    const QuietFocus quiet;
    const ui::QuietMessages silent;
    fill_current_editor();
}

// Every window of the program's own that opens (a hint, a dialog), counted and
// closed at once; message boxes come through the dialog layer and are counted there.
class WindowWatch : public QObject
{
public:
    WindowWatch() { QApplication::instance()->installEventFilter(this); }
    int opened = 0;
    QString expected; // the window a command opens on purpose, closed by the user's click

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(watched);
                dialog && dialog->isWindow() && (expected.isEmpty() || dialog->objectName() != expected)) {
                ++opened;
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        return false;
    }
};

// What the user sees come up: a message or a window.
int windows_so_far(const WindowWatch &watch)
{
    return ui::messages_given() + watch.opened;
}

// Tabs clicked, as the user brings the control's tab to the front.
bool reveal(QWidget *control)
{
    QList<QPair<QTabWidget *, int>> tabs;
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        if (auto *strip = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            if (const int i = strip->indexOf(w); i >= 0)
                tabs.prepend({strip, i});
    }
    for (auto [strip, i] : tabs) {
        if (strip->currentIndex() == i || !strip->isVisible() || !strip->isTabEnabled(i))
            continue;
        QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(i).center());
    }
    return control->isVisible() && control->isEnabled();
}

// Open on its page, whichever tab is in front.
bool open_on_page(const QWidget *w)
{
    if (!w->isEnabled())
        return false;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
    return true;
}

// What a control of an entry shows the user: a box its text, an option or a
// check box whether it is chosen.
QString shows(const QWidget *w)
{
    if (auto *box = qobject_cast<const QLineEdit *>(w))
        return u'"' + box->text() + u'"';
    auto *button = qobject_cast<const QAbstractButton *>(w);
    return button && button->isChecked() ? QStringLiteral("chosen") : QStringLiteral("not chosen");
}

// Types text over the box's whole text as retype_box does, a key at a time, and
// returns the number the user typed as they see it: a key the box turns away
// (a "-" where no minus goes, a digit past its length) is not part of it, and
// after a message the keys that follow type a new number over the one kept.
QString type_number(QLineEdit *box, const QString &text)
{
    click_box(box);
    if (QTest::currentTestFailed())
        return text;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        return text;
    }
    QString meant;
    for (const QChar c : text) {
        const QString shown = box->text();
        const bool full = !box->hasSelectedText() && shown.size() >= box->maxLength();
        const int messages = ui::messages_given();
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        if (qEnvironmentVariableIsSet("KV_WALK_TRACE"))
            qInfo("%s: %c -> \"%s\" (%d messages)", qPrintable(box->objectName()), c.toLatin1(),
                  qPrintable(box->text()), ui::messages_given() - messages);
        if (ui::messages_given() != messages)
            meant.clear();
        else if (c.isDigit() ? !full : box->text() != shown)
            meant += c;
    }
    return meant;
}

// A box and the other controls of its window that store into one of its LNCVs.
struct Entry {
    QLineEdit *box = nullptr;
    QString name;
    QList<QWidget *> others;
    QList<int> lncvs;
    bool tab_reaches = true; // Tab from the box reaches an option or check box of the entry

    // A control of the entry the walk does not click (a list) still keeps the keyboard in it.
    bool has(const QWidget *w) const { return w && (w == box || others.contains(w) || same_entry(box, w)); }
    QList<QWidget *> controls() const { return QList<QWidget *>{box} + others; }
    QList<int> held() const
    {
        QList<int> values;
        for (int lncv : lncvs)
            values << lncv_values[lncv];
        return values;
    }
};

enum class Take { Left, Click, TabSpace };

enum class Family { ModuleEditors, ModeAndFirstPages, ActionMemories, StationTracks };

Family family_of(const QString &window)
{
    static const QStringList tracks{QStringLiteral("frmAusfahrmanag"), QStringLiteral("frmEinfahrmanag"),
                                    QStringLiteral("frm81510_5"), QStringLiteral("frm81510_7")};
    static const QStringList memories{QStringLiteral("frmBlo2"), QStringLiteral("frm81510_2"),
                                      QStringLiteral("frmSensor"), QStringLiteral("frm81510_9")};
    if (tracks.contains(window))
        return Family::StationTracks;
    if (memories.contains(window))
        return Family::ActionMemories;
    const QString article = article_of(window);
    return article == QLatin1String("81500") || article == QLatin1String("81510") ? Family::ModeAndFirstPages
                                                                                  : Family::ModuleEditors;
}

struct Walk {
    const WalkPlace *at = nullptr;
    QPointer<EditorForm> page;
    std::optional<LncvTable> opened; // the values once the page is reached
    int part = 0;                    // the entries walked: every at->parts-th from this one
    int counted = 0;                 // the entries met so far
    int entries = 0, with_others = 0, roads = 0, by_tab = 0;
    QStringList undeclared, left_out, wrong;
    QSet<int> lncvs;
    const WindowWatch *windows = nullptr;
};

} // namespace

class TestEntriesWalk : public QObject, ProgramOnSim
{
    Q_OBJECT

private slots:
    void init()
    {
        start();
        link_timings.tries = 2;
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        // Nobody sees the offscreen windows: painting them after every click was
        // most of the walk's time.
        main_window()->setUpdatesEnabled(false);
    }
    void cleanup() { stop(); }

    // Every registered window is in one family; each window is a row.
    void moduleEditors_data() { window_rows(Family::ModuleEditors); }
    void moduleEditors() { walk_window(); }
    void modeAndFirstPages_data() { window_rows(Family::ModeAndFirstPages); }
    void modeAndFirstPages() { walk_window(); }
    void actionMemories_data() { window_rows(Family::ActionMemories); }
    void actionMemories() { walk_window(); }
    void stationTracks_data() { window_rows(Family::StationTracks); }
    void stationTracks() { walk_window(); }

    // The same windows again: each option, check box or list of a page whose
    // click, from the page as shown afresh, stores nothing yet shows, hides or
    // changes other controls (a panel's tick, a use or kind option). Its entry
    // is then left with Tab, Shift+Tab and a click into the control each of them
    // reaches; the view switched to the expert table and back; the main window
    // activated again after another. After each, the page shows what a fresh
    // fill of the LNCVs held shows, but for the entry the keyboard is in, which
    // keeps what its own click opened while the keyboard stays there; and no
    // window opens.
    void moduleEditorsOpeningSteps_data() { window_rows(Family::ModuleEditors, Rows::Steps); }
    void moduleEditorsOpeningSteps() { walk_steps(); }
    void modeAndFirstPagesOpeningSteps_data() { window_rows(Family::ModeAndFirstPages, Rows::Steps); }
    void modeAndFirstPagesOpeningSteps() { walk_steps(); }
    void actionMemoriesOpeningSteps_data() { window_rows(Family::ActionMemories, Rows::Steps); }
    void actionMemoriesOpeningSteps() { walk_steps(); }
    void stationTracksOpeningSteps_data() { window_rows(Family::StationTracks, Rows::Steps); }
    void stationTracksOpeningSteps() { walk_steps(); }

    // The same windows once more: after each step that starts an entry or lays
    // out controls without storing (a click of the second walk, a box typed into
    // and not left), each command: the toolbar write, "Datei" > Save As with its
    // file dialog answered, the print preview opened and closed, the page's
    // close answered "Abbrechen" at the save question, programming on and off.
    // After it the page shows a fill of the LNCVs held but for the entry the
    // keyboard is in, which is as before the command; the keyboard is in the
    // same control, and a digit typed next lands there. The user has changed
    // one entry first, so that the close asks.
    void moduleEditorsCommands_data() { window_rows(Family::ModuleEditors, Rows::Commands); }
    void moduleEditorsCommands() { walk_commands(); }
    void modeAndFirstPagesCommands_data() { window_rows(Family::ModeAndFirstPages, Rows::Commands); }
    void modeAndFirstPagesCommands() { walk_commands(); }
    void actionMemoriesCommands_data() { window_rows(Family::ActionMemories, Rows::Commands); }
    void actionMemoriesCommands() { walk_commands(); }
    void stationTracksCommands_data() { window_rows(Family::StationTracks, Rows::Commands); }
    void stationTracksCommands() { walk_commands(); }

private:
    static void place(const QString &window, WalkPlace &at)
    {
        place_module_editors(window, at);
        place_first_pages(window, at);
        place_action_memories(window, at);
        place_station_tracks(window, at);
    }

    enum class Rows { Entries, Steps, Commands };

    // A row for each window, or for each part of it.
    static void window_rows(Family family, Rows rows = Rows::Entries)
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("variant"); // other module values for the page
        Program probe;
        for (const QString &window : registered_editor_windows()) {
            if (window == QLatin1String("frmTabelle") || family_of(window) != family)
                continue;
            WalkPlace at;
            place(window, at);
            const int parts = rows == Rows::Steps      ? at.step_parts
                              : rows == Rows::Commands ? at.command_parts
                                                       : at.parts;
            for (int part = 0; part < parts; ++part) {
                const QString row =
                    parts == 1 ? window : QStringLiteral("%1 part %2 of %3").arg(window).arg(part + 1).arg(parts);
                QTest::newRow(qPrintable(row)) << window << article_of(window) << part << QString();
            }
        }
        // The bypass track in use with its switching rows empty: the page's fill
        // reports them, which no leave may bring.
        // Its command roads are all walked, in the window's parts.
        if (family == Family::StationTracks) {
            WalkPlace at;
            place(QStringLiteral("frm81510_5"), at);
            const int parts = rows == Rows::Commands ? at.command_parts : 1;
            for (int part = 0; part < parts; ++part)
                QTest::newRow(
                    qPrintable(QStringLiteral("frm81510_5 with empty bypass rows") +
                               (parts == 1 ? QString() : QStringLiteral(" part %1 of %2").arg(part + 1).arg(parts))))
                    << QStringLiteral("frm81510_5") << QStringLiteral("81510") << part
                    << QStringLiteral("empty bypass rows");
        }
        // The RailCom and feedback boxes of the second generation's mode page are
        // the other articles' of that page.
        if (family == Family::ModeAndFirstPages)
            for (const char *article : {"81400", "81410"})
                QTest::newRow(qPrintable(QStringLiteral("frm81510_0 of ") + QLatin1String(article)))
                    << QStringLiteral("frm81510_0") << QString::fromLatin1(article) << 0 << QString();
        // A distance typed while the module measures no speed stores nothing
        // until the measurement is ticked.
        if (family == Family::ModeAndFirstPages && rows == Rows::Commands)
            for (const char *window : {"frmBetriebsart", "frm81510_0"})
                QTest::newRow(qPrintable(QLatin1String(window) + QStringLiteral(" with the measurement off")))
                    << QString::fromLatin1(window) << article_of(QString::fromLatin1(window)) << 0
                    << QStringLiteral("measurement off");
    }

    // The row's page opened as open_row_page opens it. The offscreen desktop
    // delivers the activation of a menu or a list's popup after it is gone; a
    // desktop gives it back to the window beneath, as here.
    void open_popup_page(WalkPlace &at, Walk &walk, int &module)
    {
        open_row_page(at, walk, module);
        if (QTest::currentTestFailed())
            return;
        QObject::connect(qApp, &QApplication::focusChanged, main_window(), [] {
            QWidget *active = QApplication::activeWindow();
            if (active && active->windowType() == Qt::Popup && !active->isVisible())
                QTimer::singleShot(0, main_window(), [] { QApplication::setActiveWindow(main_window()); });
        });
    }

    // The module read from the simulator at address 3 as the user reads it, the
    // row's window shown and reached with the user's steps.
    void open_row_page(WalkPlace &at, Walk &walk, int &module)
    {
        QFETCH(QString, window);
        QFETCH(QString, article);
        QFETCH(int, part);
        QFETCH(QString, variant);
        QVERIFY2(!article.isEmpty(), qPrintable(QStringLiteral("no article opens ") + window));
        const int code = article.left(4).toInt();
        at.values = module_values(code);
        place(window, at);
        if (variant == QLatin1String("empty bypass rows"))
            for (int r = 121; r <= 123; ++r)
                at.values[r] = 0;
        if (variant == QLatin1String("measurement off"))
            at.values[14] = 0;
        // Hints on: a fill's report shows (and is closed) where the page is
        // shown; at a leave it is a fault.
        Mflag = true;
        module = link_->sim.add_module(code, 3, at.values);
        QVERIFY(Program::pick(article));
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        address->setFocus();
        QTest::keyClicks(address, QStringLiteral("3"));
        click_main_button("btn1");
        QVERIFY(programming_on);
        click_main_button("btn3");
        QVERIFY2(!values_modified, "read");
        if (active_editor_page()->objectName() != window)
            QVERIFY(replace_editor_page(window));
        walk.at = &at;
        walk.part = part;
        walk.page = active_editor_page();
        QVERIFY(walk.page && walk.page->objectName() == window);
        if (at.reach)
            at.reach();
        if (QTest::currentTestFailed())
            return;
        walk.opened = lncv_values;
    }

    void walk_window()
    {
        const WindowWatch windows;
        WalkPlace at;
        Walk walk;
        walk.windows = &windows;
        int m = 0;
        open_row_page(at, walk, m);
        if (QTest::currentTestFailed())
            return;
        walk_entries(walk.page, walk);
        for (const auto &open_window : at.windows) {
            if (QTest::currentTestFailed())
                return;
            QWidget *further = open_window();
            QVERIFY2(further, "a further window opens");
            further->setUpdatesEnabled(false);
            walk_entries(further, walk);
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(walk.undeclared.isEmpty(), qPrintable(QStringLiteral("declare what they stand for: ") +
                                                       walk.undeclared.join(QStringLiteral(", "))));

        // The write sends what the window shows, the user back in the main window.
        if (!at.windows.isEmpty()) {
            QApplication::setActiveWindow(main_window());
            QVERIFY(QTest::qWaitForWindowActive(main_window()));
        }
        if (values_modified) {
            click_main_button("btn4");
            for (int lncv : walk.lncvs)
                if (lncv >= 0 && lncv < LncvTable::size() && lncv_values[lncv] != kNoValue &&
                    link_->sim.value(m, lncv) != lncv_values[lncv])
                    walk.wrong << QStringLiteral("written: LNCV %1 is %2 in the module, %3 in the window")
                                      .arg(lncv)
                                      .arg(link_->sim.value(m, lncv))
                                      .arg(lncv_values[lncv]);
        }
        qInfo("%s: %d entries walked (%d with other controls), %d roads (%d by Tab then Space); left out: %s",
              QTest::currentDataTag(), walk.entries, walk.with_others, walk.roads, walk.by_tab,
              qPrintable(walk.left_out.isEmpty() ? QStringLiteral("none") : walk.left_out.join(QStringLiteral(", "))));
        if (const qsizetype more = walk.wrong.size() - 20; more > 0 && !qEnvironmentVariableIsSet("KV_WALK_ALL")) {
            walk.wrong.resize(20);
            walk.wrong << QStringLiteral("and %1 more").arg(more);
        }
        QVERIFY2(walk.wrong.isEmpty(), qPrintable(walk.wrong.join(u'\n')));
    }

    // What a click on a control does to the page shown afresh from the values as
    // opened, the keyboard in another entry: whether it opens a window or stores;
    // the lines of the page's look it changes but its own ("name: fresh | after");
    // and what the page then shows beyond a fill of the values held, which the
    // entry the keyboard is in keeps while the keyboard stays there.
    struct Probe {
        enum Result { Closed, Window, Stores, Unchanged, Step } result = Closed;
        QStringList changed;
        QStringList kept;
        bool takes_keyboard = false; // into the control's entry
        bool kept_known = false;
    };

    enum class Leave {
        Tab,
        Backtab,
        ClickNext,
        ClickPrevious,
        ExpertView,
        ExpertViewThenTab,
        Activation,
        ActivationThenTab
    };

    struct StepWalk {
        Walk *walk = nullptr;
        QHash<QWidget *, Probe> probes;
        // Options chosen on the page as opened whose choice the program keeps
        // beside the LNCVs (the gauge): a fill does not choose them again.
        QList<QAbstractButton *> chosen;
        int candidates = 0, lists = 0, closed = 0, windows = 0, stores = 0, unchanged = 0, no_keyboard = 0, steps = 0,
            roads = 0;
        QStringList steps_found;
        QWidget *other = nullptr; // another application's window
    };

    void walk_steps()
    {
        const WindowWatch windows;
        WalkPlace at;
        Walk walk;
        walk.windows = &windows;
        int m = 0;
        open_popup_page(at, walk, m);
        if (QTest::currentTestFailed())
            return;
        QWidget other;
        other.setObjectName(QStringLiteral("another application"));
        other.resize(200, 100);
        other.show();
        main_window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        StepWalk s;
        s.walk = &walk;
        s.other = &other;

        QList<QWidget *> controls;
        for (QWidget *w : walk.page->findChildren<QWidget *>())
            if (!declared_lncvs(w).isEmpty() &&
                (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QComboBox *>(w)))
                controls << w;
        for (QAbstractButton *b : walk.page->findChildren<QRadioButton *>())
            if (b->isChecked())
                s.chosen << b;
        // Closed on the page as opened (another kind's, a track not in use): no click reaches it.
        restore(s);
        for (QWidget *c : std::as_const(controls))
            if (!open_on_page(c))
                s.probes[c].result = Probe::Closed;
        for (QWidget *c : std::as_const(controls)) {
            if (walk.counted++ % at.step_parts != walk.part)
                continue;
            ++s.candidates;
            if (qobject_cast<QComboBox *>(c))
                ++s.lists;
            const Probe &p = probe(c, s);
            if (QTest::currentTestFailed())
                return;
            if (active_editor_page() != walk.page) {
                walk.wrong << control_name(c) + QStringLiteral(": its click closes the page");
                break;
            }
            switch (p.result) {
            case Probe::Closed:
                ++s.closed;
                break;
            case Probe::Window:
                ++s.windows;
                break;
            case Probe::Stores:
                ++s.stores;
                break;
            case Probe::Unchanged:
                ++s.unchanged;
                break;
            case Probe::Step:
                // A click that leaves the keyboard where it was (a key function's
                // state) enters no entry, so none is left after it.
                if (!p.takes_keyboard) {
                    ++s.no_keyboard;
                    break;
                }
                ++s.steps;
                s.steps_found << control_name(c);
                step_roads(c, s);
                break;
            }
            if (QTest::currentTestFailed() || active_editor_page() != walk.page)
                break;
        }
        if (QTest::currentTestFailed())
            return;
        qInfo("%s: %d controls (%d lists): %d closed on the page, %d open a window, %d store, %d change nothing "
              "else, %d take no keyboard, %d steps (%s); %d roads",
              QTest::currentDataTag(), s.candidates, s.lists, s.closed, s.windows, s.stores, s.unchanged, s.no_keyboard,
              s.steps, qPrintable(s.steps_found.join(QStringLiteral(", "))), s.roads);
        if (qEnvironmentVariableIsSet("KV_WALK_ALL"))
            for (const QString &line : std::as_const(walk.wrong))
                qInfo("wrong: %s", qPrintable(line));
        if (const qsizetype more = walk.wrong.size() - 20; more > 0 && !qEnvironmentVariableIsSet("KV_WALK_ALL")) {
            walk.wrong.resize(20);
            walk.wrong << QStringLiteral("and %1 more").arg(more);
        }
        QVERIFY2(walk.wrong.isEmpty(), qPrintable(walk.wrong.join(u'\n')));
    }

    // The page as opened; the keyboard where the last road left it.
    static void restore(const StepWalk &s)
    {
        lncv_values = *s.walk->opened;
        quiet_fill();
        bool chosen_again = false;
        for (QAbstractButton *b : s.chosen)
            if (!b->isChecked() && b->isVisible() && b->isEnabled()) {
                click_control(b);
                chosen_again = true;
            }
        if (chosen_again) {
            lncv_values = *s.walk->opened;
            quiet_fill();
        }
    }

    // A click as the user makes it; on a list, the press that opens it, Down and
    // Return, which take its next item, and the release.
    static void act_on(QWidget *control)
    {
        auto *list = qobject_cast<QComboBox *>(control);
        if (!list) {
            click_control(control);
            return;
        }
        QAbstractItemView *items = list->view();
        QTest::mousePress(list, Qt::LeftButton, {}, list->rect().center());
        if (QTest::qWaitFor([items] { return items->isVisible(); }, 1000)) {
            closing_dialogs([items] {
                QTest::keyClick(items, Qt::Key_Down);
                QTest::keyClick(items, Qt::Key_Return);
            });
            if (!QTest::qWaitFor([items] { return !items->isVisible(); }, 1000))
                return;
        }
        QTest::mouseRelease(list, Qt::LeftButton, {}, list->rect().center());
        QCoreApplication::processEvents();
        if (!QTest::qWaitFor([list] { return QApplication::activeWindow() == list->window(); }, 1000))
            return;
    }

    // A box of another entry before the control in the Tab order, open with it:
    // where the user's keyboard may come from.
    static QLineEdit *box_before(QWidget *c)
    {
        for (QWidget *w = c->previousInFocusChain(); w && w != c; w = w->previousInFocusChain()) {
            auto *box = qobject_cast<QLineEdit *>(w);
            if (box && box->window() == c->window() && typed_box(box) && !declared_lncvs(box).isEmpty() &&
                !same_entry(box, c) && box->isVisible() && box->isEnabled())
                return box;
        }
        return nullptr;
    }

    // The click on c from the page as opened, the keyboard in from (or where the
    // last road left it): the page's look after it, nothing where c is not open.
    static std::optional<QStringList> click_from(QWidget *c, QWidget *from, const StepWalk &s)
    {
        restore(s);
        if (!reveal(c))
            return std::nullopt;
        if (from) {
            click_control(from);
            restore(s);
            if (!reveal(c))
                return std::nullopt;
        }
        act_on(c);
        return page_look(s.walk->page);
    }

    // for_target: what the click leaves beyond a fill is wanted whatever it does.
    // outside: compare with the same click made with the keyboard outside the page.
    Probe &probe(QWidget *c, StepWalk &s, bool for_target = false, bool outside = true)
    {
        if (auto it = s.probes.find(c); it != s.probes.end() && (!for_target || it->kept_known))
            return *it;
        Probe &p = s.probes[c];
        p = Probe{};
        restore(s);
        if (!reveal(c))
            return p;
        QLineEdit *from = box_before(c);
        if (from) {
            click_control(from);
            restore(s);
            if (!reveal(c))
                return p;
        }
        const LncvTable before = lncv_values;
        const QStringList look = page_look(s.walk->page);
        const int windows = windows_so_far(*s.walk->windows);
        act_on(c);
        if (windows_so_far(*s.walk->windows) != windows || active_editor_page() != s.walk->page) {
            p.result = Probe::Window;
            return p;
        }
        const QStringList after = page_look(s.walk->page);
        p.changed = look_differences(look, after);
        p.changed.removeIf(
            [c](const QString &line) { return line.startsWith(control_name(c) + QStringLiteral(": ")); });
        p.result = !(lncv_values == before) ? Probe::Stores : p.changed.isEmpty() ? Probe::Unchanged : Probe::Step;
        QWidget *keyboard = QApplication::focusWidget();
        p.takes_keyboard = keyboard == c || same_entry(keyboard, c);
        p.kept_known = p.result == Probe::Step || for_target;
        if (p.kept_known)
            p.kept = differences_from_fill(keyboard);
        if (qEnvironmentVariableIsSet("KV_WALK_TRACE"))
            qInfo("%s (%s) from %s, keyboard then in %s: %d %s", qPrintable(control_name(c)),
                  c->metaObject()->className(), from ? qPrintable(control_name(from)) : "-",
                  keyboard ? qPrintable(control_name(keyboard)) : "-", int(p.result),
                  qPrintable(p.changed.join(u'\n')));
        // The entry the click left shows what it holds and takes nothing of what
        // the click showed: the page is as after the same click with the keyboard
        // in no entry of it (the toolbar's address box).
        if (p.result == Probe::Step && from && p.takes_keyboard && outside)
            if (const std::optional<QStringList> outside = click_from(c, module_address_box(), s))
                for (const QString &difference : look_differences(*outside, after))
                    s.walk->wrong << QStringLiteral("%1 clicked with the keyboard in %2: the page differs from the "
                                                    "same click with the keyboard outside the page: %3")
                                         .arg(control_name(c), control_name(from), difference);
        return p;
    }

    static QString leave_name(Leave how)
    {
        switch (how) {
        case Leave::Tab:
            return QStringLiteral("Tab");
        case Leave::Backtab:
            return QStringLiteral("Shift+Tab");
        case Leave::ClickNext:
        case Leave::ClickPrevious:
            return QStringLiteral("a click on ");
        case Leave::ExpertView:
            return QStringLiteral("the expert view and back");
        case Leave::ExpertViewThenTab:
            return QStringLiteral("the expert view and back, then Tab");
        case Leave::Activation:
            return QStringLiteral("another window and the main window activated");
        case Leave::ActivationThenTab:
            return QStringLiteral("another window and the main window activated, then Tab");
        }
        return {};
    }

    // Tab or Shift+Tab until the keyboard is out of the control's entry: the
    // control it lands on, nullptr where it stays.
    static QWidget *tab_out(QWidget *c, bool back)
    {
        for (int i = 0; i < 30; ++i) {
            QWidget *now = QApplication::focusWidget();
            if (!now)
                return nullptr;
            if (now != c && !same_entry(now, c))
                return now;
            QTest::keyClick(now, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        }
        return nullptr;
    }

    static void expert_view_and_back()
    {
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        QVERIFY(expert_view);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
        QVERIFY(!expert_view);
        // The menu's late activation comes with the events due; the main window
        // is active again after it.
        QTRY_COMPARE(QApplication::activeWindow(), main_window());
        QCoreApplication::processEvents();
        QTRY_COMPARE(QApplication::activeWindow(), main_window());
    }

    // The user turns to another application's window and back: the window
    // system activates one, then the other.
    static void activate_again(QWidget *other)
    {
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other));
        QCOMPARE(QApplication::activeWindow(), other);
        main_window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        QCOMPARE(QApplication::activeWindow(), main_window());
    }

    // Each way of leaving the entry of c after its click, from the page as opened.
    void step_roads(QWidget *c, StepWalk &s)
    {
        Walk &walk = *s.walk;
        QPointer<QWidget> next, previous;
        for (const Leave how : {Leave::Tab, Leave::Backtab, Leave::ClickNext, Leave::ClickPrevious, Leave::ExpertView,
                                Leave::ExpertViewThenTab, Leave::Activation, Leave::ActivationThenTab}) {
            QString way = control_name(c) + QStringLiteral(" clicked, ") + leave_name(how);
            const bool by_click = how == Leave::ClickNext || how == Leave::ClickPrevious;
            const QPointer<QWidget> target = how == Leave::ClickNext ? next : previous;
            QStringList allowed;
            if (by_click) {
                if (!target)
                    continue;
                way += control_name(target);
                // Into a box or a control of an entry; a command button's click is
                // a command, and a tab strip's gives no keyboard.
                if (!qobject_cast<QLineEdit *>(target.data()) && declared_lncvs(target).isEmpty())
                    continue;
                if (!(target->focusPolicy() & Qt::ClickFocus))
                    continue;
                // What the target's click opens or stores is its own step; it opens
                // no window of its own (a picker) on this road.
                if (qobject_cast<QAbstractButton *>(target.data()) || qobject_cast<QComboBox *>(target.data())) {
                    const Probe &t = probe(target, s, true);
                    if (t.result == Probe::Window || t.result == Probe::Closed)
                        continue;
                    allowed = t.kept;
                }
            } else if (how == Leave::ExpertView || how == Leave::Activation) {
                allowed = s.probes.value(c).kept;
            }
            restore(s);
            if (!reveal(c))
                continue;
            const LncvTable before = lncv_values;
            act_on(c);
            if (!(lncv_values == before)) {
                walk.wrong << way + QStringLiteral(": the click stored this time");
                continue;
            }
            const QStringList after_click = page_look(walk.page);
            const QPointer<QWidget> holder = QApplication::focusWidget();
            int windows = windows_so_far(*walk.windows);
            switch (how) {
            case Leave::Tab:
            case Leave::Backtab: {
                QWidget *landed = tab_out(c, how == Leave::Backtab);
                if (!landed) {
                    walk.wrong << way + QStringLiteral(": the keyboard stays in the entry");
                    continue;
                }
                way += QStringLiteral(" (to %1)").arg(control_name(landed));
                (how == Leave::Tab ? next : previous) = landed;
                break;
            }
            case Leave::ClickNext:
            case Leave::ClickPrevious:
                if (!reveal(target)) {
                    walk.left_out << way + QStringLiteral(" (not open after the click)");
                    continue;
                }
                act_on(target);
                break;
            case Leave::ExpertView:
            case Leave::ExpertViewThenTab:
                expert_view_and_back();
                // The form shown again is the page shown: its fill's report comes with it.
                if (how == Leave::ExpertViewThenTab)
                    windows = windows_so_far(*walk.windows);
                break;
            case Leave::Activation:
            case Leave::ActivationThenTab:
                activate_again(s.other);
                break;
            }
            if (QTest::currentTestFailed())
                return;
            if (!by_click && how != Leave::Tab && how != Leave::Backtab && QApplication::focusWidget() != holder) {
                walk.wrong << way + QStringLiteral(": the keyboard is not given back to %1")
                                        .arg(holder ? control_name(holder) : QStringLiteral("its control"));
                continue;
            }
            if (how == Leave::ExpertViewThenTab || how == Leave::ActivationThenTab) {
                QWidget *landed = tab_out(c, false);
                if (!landed) {
                    walk.wrong << way + QStringLiteral(": the keyboard stays in the entry");
                    continue;
                }
                way += QStringLiteral(" (to %1)").arg(control_name(landed));
            }
            ++s.roads;
            if (const int more = windows_so_far(*walk.windows) - windows; more > 0 && how != Leave::ExpertView)
                walk.wrong << way + QStringLiteral(": %1 window(s) or message(s) came").arg(more);
            if (active_editor_page() != walk.page) {
                walk.wrong << way + QStringLiteral(": the page is gone");
                return;
            }
            QWidget *keyboard = QApplication::focusWidget();
            const QString in = keyboard ? control_name(keyboard) : QStringLiteral("nothing");
            // The keyboard still in the entry: the page is as the user had it.
            if (how == Leave::ExpertView || how == Leave::Activation)
                for (const QString &difference : look_differences(after_click, page_look(walk.page)))
                    walk.wrong << QStringLiteral("%1 (keyboard in %2): the page differs from what the click showed: %3")
                                      .arg(way, in, difference);
            // A page whose fill lays its entries out anew stays as the user left it
            // over the expert view and back (its fill would move the entry).
            if ((how == Leave::ExpertView || how == Leave::Activation) && walk.page->fill_lays_out())
                continue;
            // What the click on the entry the keyboard is in left beyond a fill stays.
            const QWidget *clicked = by_click ? target.data() : c;
            if (keyboard != clicked && !same_entry(keyboard, clicked))
                allowed.clear();
            if (qEnvironmentVariableIsSet("KV_WALK_TRACE"))
                qInfo("%s (keyboard in %s)", qPrintable(way), qPrintable(in));
            for (const QString &difference : differences_from_fill(keyboard))
                if (!allowed.contains(difference))
                    walk.wrong << QStringLiteral("%1 (keyboard in %2): the page differs from a fill: %3")
                                      .arg(way, in, difference);
        }
    }

    enum class Command { SaveAs, PrintPreview, CloseCancelled, Write, ProgrammingOn, ProgrammingOff };

    static QString command_name(Command command)
    {
        switch (command) {
        case Command::SaveAs:
            return QStringLiteral("Save As");
        case Command::PrintPreview:
            return QStringLiteral("print preview opened and closed");
        case Command::CloseCancelled:
            return QStringLiteral("the page closed, \"Abbrechen\" at the save question");
        case Command::Write:
            return QStringLiteral("toolbar write");
        case Command::ProgrammingOn:
            return QStringLiteral("programming on");
        case Command::ProgrammingOff:
            return QStringLiteral("programming off");
        }
        return {};
    }

    struct CommandWalk {
        StepWalk *s = nullptr;
        WindowWatch *windows = nullptr;
        LncvTable read; // the values as read from the module
        QString file;   // the Save As dialog's answer
        int steps = 0, roads = 0;
        int module = 0;
        bool reached = true; // false: the command ended with a message in place of its work
        QString message;     // that message
        QList<std::pair<QPointer<QAbstractButton>, bool>> choices; // as on the page as reached
    };

    void walk_commands()
    {
        WindowWatch windows;
        WalkPlace at;
        Walk walk;
        walk.windows = &windows;
        int m = 0;
        open_popup_page(at, walk, m);
        if (QTest::currentTestFailed())
            return;
        StepWalk s;
        s.walk = &walk;
        CommandWalk cw;
        cw.s = &s;
        cw.windows = &windows;
        cw.read = lncv_values_read;
        cw.module = m;
        cw.file = p_->env->dir() + QStringLiteral("/walk.lcv");

        QList<QWidget *> controls;
        QList<QLineEdit *> boxes;
        for (QWidget *w : walk.page->findChildren<QWidget *>()) {
            if (declared_lncvs(w).isEmpty())
                continue;
            if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QComboBox *>(w))
                controls << w;
            else if (auto *box = qobject_cast<QLineEdit *>(w); box && typed_box(box) && declared_shown(box))
                boxes << box;
        }
        for (QAbstractButton *b : walk.page->findChildren<QRadioButton *>())
            if (b->isChecked())
                s.chosen << b;
        change_one_entry(boxes, s);
        if (QTest::currentTestFailed())
            return;
        restore(s);
        for (QWidget *c : std::as_const(controls))
            if (!open_on_page(c))
                s.probes[c].result = Probe::Closed;
        for (QAbstractButton *b : walk.page->findChildren<QAbstractButton *>())
            if (b->isCheckable())
                cw.choices.append({b, b->isChecked()});

        for (QWidget *c : std::as_const(controls)) {
            if (walk.counted++ % at.command_parts != walk.part)
                continue;
            const Probe &p = probe(c, s, false, false);
            if (QTest::currentTestFailed())
                return;
            if (active_editor_page() != walk.page) {
                walk.wrong << control_name(c) + QStringLiteral(": its click closes the page");
                break;
            }
            if (p.result != Probe::Step || !p.takes_keyboard)
                continue;
            ++cw.steps;
            command_roads(
                control_name(c) + QStringLiteral(" clicked"),
                [c] {
                    if (!reveal(c))
                        return false;
                    const LncvTable before = lncv_values;
                    act_on(c);
                    return lncv_values == before && !QTest::currentTestFailed();
                },
                cw);
            if (QTest::currentTestFailed() || active_editor_page() != walk.page)
                break;
        }
        // Each box typed into and not left: from the page as reached; where that
        // stores on the way, also from its LNCVs holding nothing, where a number
        // typed may store nothing until another control of the entry takes it
        // (a colour, a route's other box).
        for (QLineEdit *box : std::as_const(boxes)) {
            if (QTest::currentTestFailed() || active_editor_page() != walk.page)
                break;
            if (walk.counted++ % at.command_parts != walk.part)
                continue;
            const QString step = control_name(box) + QStringLiteral(" typed into");
            struct Road {
                std::optional<int> start;
                QString number;
                bool stores = false;
            };
            QList<Road> roads{Road{}};
            const std::optional<bool> stores = typing_stores(box, std::nullopt, at, s, roads[0].number);
            if (QTest::currentTestFailed())
                break;
            if (!stores) {
                walk.left_out << step + QStringLiteral(" (not open from the page as reached)");
                continue;
            }
            roads[0].stores = *stores;
            // The walk's own number too, where the place types another: one the
            // box refuses as too small when its entry is left.
            if (at.typed && !at.typed(box).isEmpty())
                roads << Road{std::nullopt, QStringLiteral("1"), false};
            // The module's address is held from the read on.
            if (*stores && !declared_lncvs(box).contains(0)) {
                for (const int held : {kNoValue, 0}) {
                    Road emptied{held, {}, false};
                    if (typing_stores(box, held, at, s, emptied.number) == false) {
                        roads << emptied;
                        break;
                    }
                }
                if (roads.size() == 1)
                    walk.left_out << step + QStringLiteral(" (what is typed stores from nothing held too)");
            }
            for (Road &road : roads) {
                if (QTest::currentTestFailed() || active_editor_page() != walk.page)
                    break;
                ++cw.steps;
                command_roads(
                    step + QStringLiteral(" \"%1\"").arg(road.number) +
                        (road.start    ? QStringLiteral(" from its LNCVs at %1, storing nothing yet").arg(*road.start)
                         : road.stores ? QStringLiteral(", storing on the way")
                                       : QStringLiteral(", storing nothing yet")),
                    [box, road, &at, &s]() mutable {
                        return typing_stores(box, road.start, at, s, road.number, false).has_value();
                    },
                    cw, box, road.stores);
            }
        }
        if (QTest::currentTestFailed())
            return;
        qInfo("%s: %d steps, %d command roads; left out: %s", QTest::currentDataTag(), cw.steps, cw.roads,
              qPrintable(walk.left_out.isEmpty() ? QStringLiteral("none") : walk.left_out.join(QStringLiteral(", "))));
        if (qEnvironmentVariableIsSet("KV_WALK_ALL"))
            for (const QString &line : std::as_const(walk.wrong))
                qInfo("wrong: %s", qPrintable(line));
        if (const qsizetype more = walk.wrong.size() - 20; more > 0 && !qEnvironmentVariableIsSet("KV_WALK_ALL")) {
            walk.wrong.resize(20);
            walk.wrong << QStringLiteral("and %1 more").arg(more);
        }
        QVERIFY2(walk.wrong.isEmpty(), qPrintable(walk.wrong.join(u'\n')));
    }

    // The user changes the first box that takes another number and leaves it:
    // the page as reached from then on, its values changed.
    // Not the module's address: no module would answer the commands then.
    static void change_one_entry(const QList<QLineEdit *> &boxes, StepWalk &s)
    {
        for (QLineEdit *box : boxes)
            for (const QString &typed : {other_number(box), QStringLiteral("100")}) {
                if (declared_lncvs(box).contains(0))
                    break;
                restore(s);
                if (!reveal(box))
                    break;
                retype_box(box, typed);
                if (QTest::currentTestFailed())
                    return;
                QTest::keyClick(box, Qt::Key_Tab);
                if (!box->hasFocus() && values_modified && active_editor_page() == s.walk->page) {
                    s.walk->opened = lncv_values;
                    return;
                }
            }
        s.walk->left_out << QStringLiteral("no entry changed: the close asks nothing");
    }

    // The box typed into as the user types a number they may go on from (number,
    // chosen here where empty), the page as reached or its LNCVs set to start:
    // whether what was typed stored; nothing where the box is not open. With
    // probe, the keyboard taken out again.
    static std::optional<bool> typing_stores(QLineEdit *box, std::optional<int> start, const WalkPlace &at,
                                             const StepWalk &s, QString &number, bool probe = true)
    {
        if (probe || start)
            restore(s);
        if (start) {
            for (int lncv : declared_lncvs(box))
                if (lncv >= 0 && lncv < LncvTable::size())
                    lncv_values[lncv] = *start;
            quiet_fill();
            update_modified_state();
        }
        // A box the page shows only after another choice: the user's steps that open it.
        if (!reveal(box) && at.open)
            at.open(box);
        if (QTest::currentTestFailed() || !reveal(box))
            return std::nullopt;
        const LncvTable before = lncv_values;
        if (number.isEmpty())
            number = at.typed ? at.typed(box) : QString();
        if (number.isEmpty())
            number = other_number(box);
        retype_box(box, number);
        if (QTest::currentTestFailed() || !box->hasFocus())
            return std::nullopt;
        const bool stored = !(lncv_values == before);
        if (qEnvironmentVariableIsSet("KV_WALK_TRACE"))
            for (int n = 0; n < LncvTable::size(); ++n)
                if (lncv_values[n] != before[n])
                    qInfo("%s typed \"%s\": LNCV %d %d -> %d", qPrintable(box->objectName()), qPrintable(number), n,
                          before[n], lncv_values[n]);
        if (probe)
            if (QLineEdit *address = module_address_box())
                click_control(address);
        return stored;
    }

    // A number the box does not show: what the user types into it.
    static QString other_number(const QLineEdit *box)
    {
        return box->text() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    }

    // The lines of the page's look that belong to the entry of keyboard.
    static QStringList entry_look(const QWidget *page, const QWidget *keyboard)
    {
        QStringList rest = page_look(page, keyboard);
        QStringList entry;
        for (const QString &line : page_look(page))
            if (!rest.removeOne(line))
                entry << line;
        return entry;
    }

    // The widget a digit the user types reaches, through the main window as a key
    // from the keyboard comes.
    static QWidget *digit_lands()
    {
        class Catch : public QObject
        {
        public:
            QPointer<QWidget> got;

        protected:
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (!got && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_7)
                    if (auto *w = qobject_cast<QWidget *>(watched); w && !w->isWindow())
                        got = w;
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        QTest::keyClick(main_window()->windowHandle(), Qt::Key_7);
        qApp->removeEventFilter(&watch);
        return watch.got;
    }

    // The text of box once the step is taken afresh and a digit typed next.
    static QString digit_after_step(QLineEdit *box, const std::function<bool()> &take_step, CommandWalk &cw)
    {
        // The road's entry left first, as before every road.
        if (QLineEdit *address = module_address_box())
            click_control(address);
        lncv_values_read = cw.read;
        restore(*cw.s);
        update_modified_state();
        QString text = QStringLiteral("(the step does not leave the keyboard there)");
        if (take_step() && box->hasFocus() && digit_lands() == box)
            text = box->text();
        if (QLineEdit *address = module_address_box())
            click_control(address);
        return text;
    }

    // Where the user is in a box's text: what a next key goes on from.
    struct Typing {
        QString text;
        int cursor = 0, start = -1, length = 0; // the selection, -1 where none
        bool operator==(const Typing &) const = default;
        QString caret() const
        {
            return start < 0 ? QStringLiteral("\"%1\" at %2").arg(text).arg(cursor)
                             : QStringLiteral("\"%1\" with %2 selected from %3").arg(text).arg(length).arg(start);
        }
        // The text once the digit digit_lands types has replaced the selection or
        // gone in at the caret, where the box has room for it.
        QString with_digit(int room) const
        {
            QString after = text;
            int at = cursor;
            if (start >= 0) {
                after.remove(start, length);
                at = start;
            }
            if (after.size() < room)
                after.insert(at, u'7');
            return after;
        }
    };

    static std::optional<Typing> typing_in(const QWidget *keyboard)
    {
        auto *box = qobject_cast<const QLineEdit *>(keyboard);
        if (!box)
            return std::nullopt;
        Typing t{box->text(), box->cursorPosition()};
        if (box->hasSelectedText()) {
            t.start = box->selectionStart();
            t.length = static_cast<int>(box->selectedText().size());
        }
        return t;
    }

    // Why the user cannot take the command now: its button is off, nothing asks at the close.
    static QString cannot_run(Command command)
    {
        const auto off = [](const char *name) {
            auto *b = main_window()->findChild<QAbstractButton *>(QLatin1String(name));
            return !b || !b->isEnabled();
        };
        switch (command) {
        case Command::CloseCancelled:
            return values_modified ? QString() : QStringLiteral("nothing changed: the close asks nothing");
        case Command::Write:
            return off("btn4") ? QStringLiteral("\"Send\" is off") : QString();
        case Command::ProgrammingOn:
            return off("btn1") ? QStringLiteral("\"On\" is off") : QString();
        case Command::ProgrammingOff:
            return off("btn2") ? QStringLiteral("\"Off\" is off") : QString();
        default:
            return {};
        }
    }

    void run_command(Command command, CommandWalk &cw)
    {
        cw.reached = true;
        switch (command) {
        case Command::SaveAs:
            p_->answer(Script{{}, {cw.file}, ui::Ok});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
            break;
        case Command::PrintPreview: {
            cw.windows->expected = QStringLiteral("frmDruck");
            const int windows = windows_so_far(*cw.windows);
            auto shown = std::make_shared<bool>(false);
            when_modal_shown(QStringLiteral("frmDruck"), [shown](QWidget *preview) {
                *shown = true;
                auto *close = preview->findChild<QAbstractButton *>(QStringLiteral("Command1"));
                QVERIFY(close);
                QTest::mouseClick(close, Qt::LeftButton);
            });
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_35")));
            cw.windows->expected.clear();
            if (!*shown) {
                // The watch looks on for a minute; a preview of a later road is its own.
                *shown = true;
                cw.s->walk->left_out << QStringLiteral("no print preview: %1 message(s) or window(s) instead")
                                            .arg(windows_so_far(*cw.windows) - windows);
            }
            break;
        }
        case Command::CloseCancelled: {
            p_->answer(Script{{ui::Cancel}, {}, ui::Ok});
            const int asked = ui::messages_given();
            // The maximised page's buttons stand in the menu bar's corner; close is the last.
            click_editor_close_box();
            if (ui::messages_given() == asked)
                cw.s->walk->left_out << QStringLiteral("the close asked nothing");
            break;
        }
        case Command::Write:
            click_main_button("btn4");
            break;
        case Command::ProgrammingOn: {
            // Programming on at an address no module answers ends with the
            // keyboard in the toolbar's address box, as it should; a box's
            // refusal stops it.
            const int asked = ui::messages_given();
            click_main_button("btn1");
            if (ui::messages_given() != asked) {
                cw.reached = false;
                cw.message = ui::shown().isEmpty() ? QString() : ui::shown().constLast().text.simplified();
            }
            break;
        }
        case Command::ProgrammingOff:
            click_main_button("btn2");
            break;
        }
        p_->answer(Script{});
        if (QTest::currentTestFailed())
            return;
        // A menu's late activation, and the main window's after it, come with the events due.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    // The page as reached, programming as the command needs it (the user's own
    // click before the step), then the step: false where the step cannot be taken.
    bool road_start(std::optional<Command> command, const std::function<bool()> &take_step, CommandWalk &cw)
    {
        // A road that wrote another module address moved the module, one that
        // typed it moved the toolbar's: back to its own.
        if (LnSim::Module &module = link_->sim.module(cw.module); module.address != cw.read[0])
            module.address = module.lncvs[0] = cw.read[0];
        if (module_address_text() != QString::number(cw.read[0]))
            set_module_address_text(QString::number(cw.read[0]));
        const bool on = command == Command::Write || command == Command::ProgrammingOff;
        if (on && !programming_on && cannot_run(Command::ProgrammingOn).isEmpty())
            click_main_button("btn1");
        else if (command == Command::ProgrammingOn && programming_on && cannot_run(Command::ProgrammingOff).isEmpty())
            click_main_button("btn2");
        if (QTest::currentTestFailed())
            return false;
        lncv_values_read = cw.read;
        restore(*cw.s);
        // Options a fill of no value leaves alone (a feedback row's colour) as on
        // the page as reached, not as an earlier road chose them.
        QList<ControlState> choices;
        for (const auto &[button, checked] : cw.choices)
            if (button && button->isChecked() != checked) {
                choices << state_of(button);
                choices.last().checked = checked;
            }
        set_back(choices);
        update_modified_state();
        return take_step();
    }

    // Where the user is and what the window holds once a road is over.
    struct Outcome {
        QString keyboard, text;
        QStringList look;
        LncvTable values;
    };
    static Outcome outcome(const QWidget *page, const QLineEdit *box)
    {
        const QWidget *now = QApplication::focusWidget();
        return {now ? control_name(now) : QStringLiteral("nothing"), box->text(), page_look(page), lncv_values};
    }
    static QString values_differ(const LncvTable &a, const LncvTable &b)
    {
        QStringList out;
        for (int n = 0; n < LncvTable::size(); ++n)
            if (a[n] != b[n])
                out << QStringLiteral("LNCV %1 = %2, not %3").arg(n).arg(a[n]).arg(b[n]);
        return out.join(QStringLiteral(", "));
    }

    // The options and check boxes of the box's entry that would complete its
    // number: open and not chosen.
    static QList<QAbstractButton *> completing(const QWidget *page, const QLineEdit *box)
    {
        QList<QAbstractButton *> choices;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            if (b->isCheckable() && !b->isChecked() && same_entry(b, box) && b->isVisible() && b->isEnabled())
                choices << b;
        return choices;
    }

    // Digits typed on until the box refuses the number, at most a few; how
    // many it took, none where it took them all.
    static int digits_refused(QLineEdit *box, int count = 0)
    {
        for (int i = 1; i <= (count ? count : 6); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
            if (!count && typed_number_refused(box))
                return i;
        }
        return count;
    }

    // What a road gives with no command between the step and what follows it,
    // each with the page as the step left it: taken once for all commands.
    struct NoCommand {
        std::optional<QList<QAbstractButton *>> choices; // that complete the number
        QHash<QAbstractButton *, std::pair<QStringList, Outcome>> completed;
        std::optional<std::tuple<QStringList, int, Outcome>> refused; // and the digits that refuse the number
    };

    // The step, the command, then straight after it with no key between: where
    // the number typed stores nothing yet, each control that completes it gives
    // what it gives with no command between; after a command that took the
    // values out, the digits that refuse the number give way to what went out.
    void after_the_command(QLineEdit *box, bool stores, Command command, const QString &way,
                           const std::function<bool()> &take_step, CommandWalk &cw, NoCommand &no_command)
    {
        Walk &walk = *cw.s->walk;
        // What a refusal puts back once the values went out is what went out.
        const bool out = command == Command::SaveAs || command == Command::PrintPreview || command == Command::Write;
        if (stores && !out)
            return;
        const auto leave = [] {
            if (QLineEdit *address = module_address_box())
                click_control(address);
        };
        // The step taken with the command after it: a road whose step leaves another
        // page than with no command (what an earlier road left beside the LNCVs)
        // compares nothing.
        const auto with_command = [&](const QStringList &step_look) -> bool {
            leave();
            if (!road_start(command, take_step, cw) || !box->hasFocus())
                return false;
            if (page_look(walk.page) != step_look) {
                walk.left_out << way + QStringLiteral(" and straight on (the step leaves another page each time)");
                return false;
            }
            if (const QString why = cannot_run(command); !why.isEmpty()) {
                walk.left_out << way + QStringLiteral(" and straight on (%1)").arg(why);
                return false;
            }
            run_command(command, cw);
            return !QTest::currentTestFailed() && cw.reached && active_editor_page() == walk.page && box->hasFocus();
        };
        // The step alone: the page it leaves, none where it cannot be taken.
        const auto keyboard_as_without = [&](const QString &what, const Outcome &got, const Outcome &want) {
            if (got.keyboard != want.keyboard)
                walk.wrong << QStringLiteral("%1, %2: the keyboard is in %3, with no command in %4")
                                  .arg(way, what, got.keyboard, want.keyboard);
        };
        const auto without_command = [&]() -> std::optional<QStringList> {
            leave();
            if (!road_start(std::nullopt, take_step, cw) || !box->hasFocus())
                return std::nullopt;
            return page_look(walk.page);
        };
        if (!no_command.choices) {
            if (!without_command())
                return;
            no_command.choices = stores ? QList<QAbstractButton *>() : completing(walk.page, box);
        }
        for (QAbstractButton *choice : std::as_const(*no_command.choices)) {
            if (!no_command.completed.contains(choice)) {
                const std::optional<QStringList> step_look = without_command();
                if (!step_look)
                    return;
                click_control(choice);
                no_command.completed.insert(choice, {*step_look, outcome(walk.page, box)});
            }
            const auto &[step_look, want] = no_command.completed[choice];
            if (!with_command(step_look))
                continue;
            click_control(choice);
            const Outcome got = outcome(walk.page, box);
            const QString what = QStringLiteral("a click on %1").arg(control_name(choice));
            keyboard_as_without(what, got, want);
            for (const QString &difference : look_differences(want.look, got.look))
                walk.wrong << QStringLiteral("%1, %2: the page differs from no command: %3").arg(way, what, difference);
            if (const QString differ = values_differ(got.values, want.values); !differ.isEmpty())
                walk.wrong << QStringLiteral("%1, %2: %3 with no command").arg(way, what, differ);
        }
        if (out && !no_command.refused) {
            const std::optional<QStringList> step_look = without_command();
            if (!step_look)
                return;
            const int digits = digits_refused(box);
            no_command.refused = {*step_look, digits, outcome(walk.page, box)};
        }
        if (out && std::get<1>(*no_command.refused) > 0) {
            const auto &[step_look, digits, want] = *no_command.refused;
            if (with_command(step_look)) {
                const LncvTable taken = lncv_values;
                digits_refused(box, digits);
                const Outcome got = outcome(walk.page, box);
                const QString what = QStringLiteral("%1 digit(s) 9 refused").arg(digits);
                keyboard_as_without(what, got, want);
                if (const QString differ = values_differ(got.values, taken); !differ.isEmpty())
                    walk.wrong << QStringLiteral("%1, %2: %3 as the command took them").arg(way, what, differ);
            }
        }
        leave();
    }

    // Each command after the step, from the page as reached.
    void command_roads(const QString &step, const std::function<bool()> &take_step, CommandWalk &cw,
                       QLineEdit *typed_into = nullptr, bool stores = false)
    {
        Walk &walk = *cw.s->walk;
        std::optional<QString> no_command; // what a digit gives right after the step
        NoCommand after;
        for (const Command command : {Command::SaveAs, Command::PrintPreview, Command::CloseCancelled, Command::Write,
                                      Command::ProgrammingOn, Command::ProgrammingOff}) {
            if (!road_start(command, take_step, cw)) {
                if (!QTest::currentTestFailed())
                    walk.left_out << step + QStringLiteral(" (not open from the page as reached)");
                return;
            }
            const QString way = step + QStringLiteral(", ") + command_name(command);
            QWidget *keyboard = QApplication::focusWidget();
            if (!keyboard || !walk.page->isAncestorOf(keyboard)) {
                walk.left_out << way + QStringLiteral(" (the keyboard is not on the page after the step)");
                return;
            }
            const QString in = control_name(keyboard);
            const QStringList entry = entry_look(walk.page, keyboard);
            if (const QString why = cannot_run(command); !why.isEmpty()) {
                walk.left_out << way + QStringLiteral(" (%1)").arg(why);
                continue;
            }
            // What the step laid out beyond a fill (a kind option greys the other
            // kind's labels) is the entry's, and stays with it.
            const QStringList allowed = differences_from_fill_page_kept(keyboard);
            const std::optional<Typing> typing = typing_in(keyboard);
            run_command(command, cw);
            if (QTest::currentTestFailed())
                return;
            if (!cw.reached) {
                walk.left_out << way + QStringLiteral(" (a message instead: \"%1\")").arg(cw.message);
                if (QLineEdit *address = module_address_box())
                    click_control(address);
                continue;
            }
            ++cw.roads;
            if (active_editor_page() != walk.page) {
                walk.wrong << way + QStringLiteral(": the page is gone");
                return;
            }
            if (QWidget *now = QApplication::focusWidget(); now != keyboard)
                walk.wrong << QStringLiteral("%1: the keyboard went from %2 to %3")
                                  .arg(way, in, now ? control_name(now) : QStringLiteral("nothing"));
            for (const QString &difference : look_differences(entry, entry_look(walk.page, keyboard)))
                walk.wrong << QStringLiteral("%1: the keyboard's entry changed: %2").arg(way, difference);
            for (const QString &difference : differences_from_fill_page_kept(keyboard))
                if (!allowed.contains(difference))
                    walk.wrong << QStringLiteral("%1 (keyboard in %2): the page differs from a fill: %3")
                                      .arg(way, in, difference);
            if (typing && typing_in(keyboard) != typing)
                walk.wrong << QStringLiteral("%1: the caret of %2 went from %3 to %4")
                                  .arg(way, in, typing->caret(), typing_in(keyboard)->caret());
            if (QApplication::activeWindow() != main_window()) {
                walk.wrong << way + QStringLiteral(": the main window is not active");
            } else if (QWidget *got = digit_lands(); got != keyboard) {
                walk.wrong << QStringLiteral("%1: a digit typed lands in %2, not in %3")
                                  .arg(way, got ? control_name(got) : QStringLiteral("nothing"), in);
            } else if (auto *box = qobject_cast<QLineEdit *>(keyboard);
                       box && typing && box->text() != typing->with_digit(box->maxLength())) {
                // The box's own keys (a group of 1 to 3, a dash that gives way to a
                // digit) decide: the same digit right after the step, no command between.
                const QString typed = box->text();
                if (!no_command)
                    no_command = digit_after_step(box, take_step, cw);
                if (typed != *no_command)
                    walk.wrong << QStringLiteral("%1: a digit typed into %2 gives \"%3\", with no command \"%4\"")
                                      .arg(way, in, typed, *no_command);
            }
            // The keyboard taken out, its entry left as the user leaves it.
            if (QLineEdit *address = module_address_box())
                click_control(address);
            if (typed_into && !QTest::currentTestFailed())
                after_the_command(typed_into, stores, command, way, take_step, cw, after);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The entries of window, the page itself or a further window of it: one for
    // each box, with the controls that declare one of its LNCVs.
    void walk_entries(QWidget *window, Walk &walk)
    {
        const QString prefix = window == walk.page ? QString() : window->objectName() + u'/';
        const QList<QWidget *> declared = [window] {
            QList<QWidget *> all;
            for (QWidget *w : window->findChildren<QWidget *>())
                if (!declared_lncvs(w).isEmpty())
                    all << w;
            return all;
        }();
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            if (!typed_box(box) || !no_lncv_reason(box).isEmpty())
                continue;
            if (!declared_shown(box)) {
                walk.undeclared << prefix + control_name(box);
                continue;
            }
            if (walk.counted++ % walk.at->parts != walk.part)
                continue;
            Entry e{box, prefix + control_name(box), {}, declared_lncvs(box)};
            for (QWidget *w : declared) {
                if (w == box || !same_entry(box, w))
                    continue;
                auto *other_box = qobject_cast<QLineEdit *>(w);
                if (other_box ? !typed_box(other_box) : !qobject_cast<QAbstractButton *>(w)) {
                    walk.left_out << QStringLiteral("%1 of %2 (a %3)")
                                         .arg(control_name(w), e.name, QLatin1String(w->metaObject()->className()));
                    continue;
                }
                e.others << w;
                for (int lncv : declared_lncvs(w))
                    if (!e.lncvs.contains(lncv))
                        e.lncvs << lncv;
            }
            e.lncvs.removeIf([](int lncv) { return lncv < 0 || lncv >= LncvTable::size(); });
            walk_entry(e, walk);
            if (QTest::currentTestFailed() || active_editor_page() != walk.page)
                return;
        }
    }

    void walk_entry(Entry &e, Walk &walk)
    {
        if (!ready(e, nullptr, walk)) {
            walk.left_out << e.name + QStringLiteral(" (not open with these values)");
            return;
        }
        ++walk.entries;
        if (!e.others.isEmpty())
            ++walk.with_others;
        for (int lncv : e.lncvs)
            walk.lncvs.insert(lncv);
        // A control never open with the box (another tab, another kind) takes no value.
        QList<QWidget *> takers = e.others;
        for (const QString &typed : kTyped) {
            road(e, typed, nullptr, Take::Left, walk);
            for (QWidget *other : QList<QWidget *>(takers))
                if (!road(e, typed, other, Take::Click, walk)) {
                    takers.removeOne(other);
                    walk.left_out
                        << QStringLiteral("%1 of %2 (not open with the box)").arg(control_name(other), e.name);
                }
            if (e.tab_reaches && !e.others.isEmpty())
                road(e, typed, nullptr, Take::TabSpace, walk);
            if (QTest::currentTestFailed() || active_editor_page() != walk.page)
                return;
        }
    }

    // The box and the control open; the page as opened comes back where a value
    // walked before closed them (an emptied track address, the bypass switched off).
    static bool ready(const Entry &e, QWidget *control, const Walk &walk)
    {
        const auto open = [&] { return reveal(e.box) && (!control || reveal(control)) && reveal(e.box); };
        if (open())
            return true;
        if (walk.at->open) {
            walk.at->open(e.box);
            if (open())
                return true;
        }
        if (walk.opened) {
            lncv_values = *walk.opened;
            quiet_fill();
        }
        if (walk.at->open)
            walk.at->open(e.box);
        return open();
    }

    // One road: typed into the box, taken by the control as how says, the entry
    // left with Tab, then the entry against a refill. False where the box and
    // the control are not open together.
    bool road(Entry &e, const QString &typed, QWidget *control, Take how, Walk &walk)
    {
        if (!ready(e, control, walk))
            return false;
        const QList<int> before = e.held();
        const LncvTable before_all = lncv_values;
        QList<QAbstractButton *> chosen;
        for (QWidget *w : e.others)
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable() && b->isChecked())
                chosen << b;
        QString meant = type_number(e.box, typed);
        if (QTest::currentTestFailed())
            return true;
        QString way = QStringLiteral("typed \"%1\"").arg(typed);
        if (how == Take::Click) {
            way += QStringLiteral(", a click on ") + control_name(control);
            click_control(control);
        } else if (how == Take::TabSpace) {
            control = tab_to_button(e, meant);
            if (control) {
                way += QStringLiteral(", Tab to %1, Space").arg(control_name(control));
                ++walk.by_tab;
            } else
                e.tab_reaches = false;
        }
        int windows_at_leave = 0;
        if (!leave_entry(e, meant, walk.windows, &windows_at_leave)) {
            walk.wrong << QStringLiteral("%1, %2: the keyboard stays in the entry").arg(e.name, way);
            return true;
        }
        if (meant != typed)
            way += QStringLiteral(" (\"%1\" meant)").arg(meant);
        ++walk.roads;
        if (windows_at_leave > 0)
            walk.wrong << QStringLiteral("%1, %2: %3 window(s) or message(s) came as the entry was left")
                              .arg(e.name, way)
                              .arg(windows_at_leave);

        // The entry as the user sees it once left, read before any fill of the
        // walk's own replaces it.
        const QList<QWidget *> controls = e.controls();
        QStringList left;
        for (QWidget *w : controls)
            left << shows(w);

        // The whole page shows what a fresh fill of the same values shows, but for
        // the entry the keyboard went to. A page whose fill lays its entries out
        // anew shows a left entry where it is (checked below).
        if (walk.page->isVisible() && !walk.page->fill_lays_out())
            for (const QString &difference : differences_from_fill(QApplication::focusWidget(), true))
                walk.wrong << QStringLiteral("%1, %2: the page differs from a fill: %3").arg(e.name, way, difference);
        const QList<int> held = e.held();
        const QList<int> entry_lncvs = declared_lncvs(e.box);
        quiet_fill();
        if (active_editor_page() != walk.page) {
            walk.left_out << QStringLiteral("%1, %2: the page is gone").arg(e.name, way);
            return true;
        }
        // The entry shows what the window holds.
        const QList<QWidget *> refilled = walk.page->fill_lays_out() ? laid_out(e, entry_lncvs) : controls;
        if (refilled.isEmpty())
            walk.wrong << QStringLiteral("%1, %2: the refill shows its LNCVs nowhere").arg(e.name, way);
        for (int i = 0; i < refilled.size(); ++i)
            if (const QString shown = shows(refilled[i]); shown != left[i])
                walk.wrong << QStringLiteral("%1, %2: %3 shows %4, the refill %5")
                                  .arg(e.name, way, control_name(controls[i]), left[i], shown);
        // What it holds is what it held or what the user's entry means, never a third value.
        if (held != before && open_on_page(e.box) && numeric_value(e.box->text()) != numeric_value(meant) &&
            !means(e, control, before_all, chosen, meant, held, walk)) {
            QStringList values;
            for (int i = 0; i < e.lncvs.size(); ++i)
                values << QStringLiteral("LNCV %1 = %2 (before %3)").arg(e.lncvs[i]).arg(held[i]).arg(before[i]);
            walk.wrong << QStringLiteral("%1, %2: a third value, %3; the refill shows \"%4\"")
                              .arg(e.name, way, values.join(QStringLiteral(", ")), e.box->text());
        }
        return true;
    }

    // A page whose fill lays its entries out anew (a key function to the next
    // free tab) shows the entry's LNCVs in another place after a refill: the
    // controls there, named as the entry's with another index; none of its
    // LNCVs: an unused place. Empty where no place shows them.
    static QList<QWidget *> laid_out(const Entry &e, const QList<int> &lncvs)
    {
        const auto split = [](const QString &name) {
            const qsizetype bar = name.lastIndexOf(u'_');
            return std::pair{name.left(bar), name.mid(bar + 1).toInt()};
        };
        const auto [base, own] = split(e.box->objectName());
        for (QLineEdit *other : e.box->window()->findChildren<QLineEdit *>()) {
            const auto [other_base, index] = split(other->objectName());
            if (other_base != base || declared_lncvs(other) != lncvs)
                continue;
            QList<QWidget *> moved;
            for (QWidget *w : e.controls()) {
                const auto [name, n] = split(w->objectName());
                if (QWidget *there =
                        e.box->window()->findChild<QWidget *>(name + u'_' + QString::number(n - own + index)))
                    moved << there;
            }
            if (moved.size() == e.controls().size())
                return moved;
        }
        return {};
    }

    // Whether held is what the control itself makes of the entry as it held
    // before the number was typed, or as the number typed alone left it (a
    // servo's "-" after 3 gives 2, a colour chosen after a refused address keeps
    // the old address with the new colour). The page shows held again after.
    bool means(Entry &e, QWidget *control, const LncvTable &before, const QList<QAbstractButton *> &chosen,
               const QString &meant, const QList<int> &held, const Walk &walk)
    {
        if (!control)
            return false;
        const LncvTable now = lncv_values;
        bool found = false;
        // The control alone, after the box was only entered (its steps on entering
        // may lay the entry out), or after the number typed was taken.
        enum First { Nothing, Entering, Typing };
        for (const First first : {Nothing, Entering, Typing}) {
            lncv_values = before;
            quiet_fill();
            // An option whose choice the program keeps beside the LNCVs (the gauge
            // in the settings) chosen again as it was.
            for (QAbstractButton *b : chosen)
                if (!b->isChecked() && b->isVisible() && b->isEnabled())
                    click_control(b);
            lncv_values = before;
            quiet_fill();
            if (!ready(e, nullptr, walk))
                continue;
            QString typed = meant;
            if (first == Entering) {
                click_box(e.box);
            } else if (first == Typing) {
                type_number(e.box, meant);
                if (!leave_entry(e, typed))
                    continue;
            }
            if (!control->isVisible() || !control->isEnabled())
                continue;
            click_control(control);
            const bool left = leave_entry(e, typed);
            if (qEnvironmentVariableIsSet("KV_WALK_TRACE"))
                qInfo("means %d: left %d held %d want %d", int(first), left, e.held().value(0), held.value(0));
            if (left && e.held() == held) {
                found = true;
                break;
            }
        }
        lncv_values = now;
        quiet_fill();
        return found;
    }

    // A click as the user makes it: into a box, on the indicator of an option or check box.
    static void click_control(QWidget *control)
    {
        closing_dialogs([control] {
            if (qobject_cast<QLineEdit *>(control))
                QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            else
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
        });
        QCoreApplication::processEvents(); // what is due before the user's next key
    }

    // A control that opens a dialog of its own (the speed-step picker after its
    // tick): the user closes it without a choice.
    static void closing_dialogs(const std::function<void()> &act)
    {
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        closer.start(5);
        act();
    }

    // Tab from the box through its entry to its first option or check box, then
    // Space; nullptr where the keyboard leaves the entry first.
    static QWidget *tab_to_button(Entry &e, QString &meant)
    {
        for (int i = 0; i <= e.others.size(); ++i) {
            if (!tab_within(e, meant))
                return nullptr;
            QWidget *now = QApplication::focusWidget();
            if (!e.has(now))
                return nullptr;
            if (qobject_cast<QAbstractButton *>(now)) {
                closing_dialogs([now] { QTest::keyClick(now, Qt::Key_Space); });
                QCoreApplication::processEvents();
                return now;
            }
        }
        return nullptr;
    }

    // Tab until the keyboard is outside the entry; windows counts what came up at
    // the Tab that left it (a refusal that keeps the keyboard brings its message).
    static bool leave_entry(Entry &e, QString &meant, const WindowWatch *watch = nullptr, int *windows = nullptr)
    {
        for (int i = 0; i <= e.others.size() + 1; ++i) {
            if (!e.has(QApplication::focusWidget()))
                return true;
            if (!tab_within(e, meant, watch))
                return false;
            if (watch && windows && !e.has(QApplication::focusWidget()))
                *windows += windows_so_far(*watch) - before_last_tab();
        }
        return !e.has(QApplication::focusWidget());
    }

    // One Tab; the box that keeps the user and what was typed is mended with 1,
    // or where it has a minimum above that, emptied, then left. False where it
    // keeps the user emptied too.
    static int &before_last_tab()
    {
        static int count = 0;
        return count;
    }

    static bool tab_within(Entry &e, QString &meant, const WindowWatch *watch = nullptr)
    {
        QWidget *from = QApplication::focusWidget();
        if (!from)
            return false;
        if (watch)
            before_last_tab() = windows_so_far(*watch);
        QTest::keyClick(from, Qt::Key_Tab);
        if (qEnvironmentVariableIsSet("KV_WALK_TRACE"))
            qInfo("Tab from %s to %s", qPrintable(from->objectName()),
                  QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "-");
        if (from != e.box || !e.box->hasFocus())
            return true;
        if (meant.isEmpty() && e.box->text().isEmpty())
            return false;
        meant = meant == QLatin1String("1") ? QString() : QStringLiteral("1");
        retype_box(e.box, meant);
        return tab_within(e, meant, watch);
    }
};

QTEST_MAIN(TestEntriesWalk)
#include "tst_entries_walk_e2e.moc"
