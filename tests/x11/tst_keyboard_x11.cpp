// The keyboard on a real X server: the program started through its own entry
// beside the module simulator, under a window manager and beside another
// application, driven by nothing but the X events a user makes (xdotool). Where
// the user was typing, the next digit lands: after menus, the program's own
// windows, another application and the expert view; and the write sends what
// the window shows, to the module at the address typed.
#include "app/startup.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "mainwindow/article_list.h"
#include "mainwindow/main_window.h"
#include "mainwindow/programming_commands.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "support/lnsim.h"
#include "support/program_run.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "support/x_session.h"
#include "support/x_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace xuser;

namespace
{

// --- The program's windows as the test finds them ---------------------------------

QWidget *top_level(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

int visible_windows(const char *name)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String(name) && w->isVisible();
    return n;
}

// A window of the program's own shown and active, as the window manager leaves it.
QWidget *shown_active(const char *name)
{
    QWidget *w = nullptr;
    if (!wait_for([&] { return (w = top_level(name)) && w->isActiveWindow(); }))
        qWarning("%s is not shown and active", name);
    return w && w->isActiveWindow() ? w : nullptr;
}

bool main_window_active()
{
    return main_window() && main_window()->isActiveWindow();
}

QAbstractButton *main_button(const char *name)
{
    return qobject_cast<QAbstractButton *>(main_frame().item(QLatin1String(name)));
}

// The widget as a report names it: its window or editor page, then itself.
QString name_of(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    QString page;
    for (const QWidget *p = w->parentWidget(); p && page.isEmpty(); p = p->parentWidget())
        if (p->objectName().startsWith(QLatin1String("frm")) || p->isWindow())
            page = p->objectName();
    return page.isEmpty() ? w->objectName() : page + u'/' + w->objectName();
}

// The menu bar's menu that holds the item, opened with a click; then a click on the item.
void pick_menu(const char *item_name)
{
    QAction *item = menu_item(QLatin1String(item_name));
    QVERIFY2(item, item_name);
    QMenu *menu = nullptr;
    for (QObject *o : item->associatedObjects())
        if ((menu = qobject_cast<QMenu *>(o)))
            break;
    QVERIFY(menu);
    QMenuBar *bar = main_window()->menuBar();
    click(bar, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY2(wait_for([&] { return menu->isVisible(); }), "the menu did not open");
    click(menu, menu->actionGeometry(item).center());
}

// Click, Ctrl+A and the text, without leaving the box.
void type_into(QLineEdit *box, const QString &text)
{
    click(box);
    QVERIFY2(wait_for([&] { return QApplication::focusWidget() == box; }),
             qPrintable("the click left the keyboard in " + name_of(QApplication::focusWidget())));
    press({QStringLiteral("ctrl+a")});
    QVERIFY(box->text().isEmpty() || box->selectedText() == box->text());
    type(text);
    QCOMPARE(box->text(), text);
}

// --- A row's run --------------------------------------------------------------------

constexpr int kAddress = 3;
constexpr int kOtherAddress = 4; // a module of the same article, which no write may reach

// What a row saw, each against what it should have seen; reported together.
struct Seen {
    QStringList lines;
    QStringList faults;
    void check(const QString &what, const QString &actual, const QString &expected)
    {
        lines << what + QStringLiteral(": ") + actual;
        if (actual != expected)
            faults << QStringLiteral("%1: %2, not %3").arg(what, actual, expected);
    }
    void check(const QString &what, bool holds)
    {
        lines << what + (holds ? QStringLiteral(": yes") : QStringLiteral(": no"));
        if (!holds)
            faults << what + QStringLiteral(": no");
    }
};

struct Run {
    LnSim &sim;
    int module;
    QPointer<QLineEdit> box;
    QString typed;
    QString digit;
    QString shown; // the box after the digit
    int stored;    // its LNCV in the module after the write
    Seen seen;
    bool digit_sent = false;
    bool programming_ended = false; // by the road, as the program means to: on again before the write
};

// A window of the program's own closed with a click on its button; the window
// manager hands the keyboard back to the main window.
void close_with(Run &run, QWidget *window, const char *button)
{
    QVERIFY(window);
    QPointer<QWidget> w(window);
    click(window->findChild<QAbstractButton *>(QLatin1String(button)));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(wait_for([&] { return !w || !w->isVisible(); }), button);
    run.seen.check(QStringLiteral("main window active again"), wait_for(main_window_active, 5000));
}

// The options window, opened from the menu with the mouse: the box keeps what was typed.
QWidget *open_options(Run &run)
{
    pick_menu("mnuAllgemein_10");
    if (QTest::currentTestFailed())
        return nullptr;
    QWidget *options = shown_active("frmOptionen");
    run.seen.check(QStringLiteral("box while the options are open"), run.box ? run.box->text() : QString(), run.typed);
    return options;
}

QMenu *view_menu()
{
    return main_window()->findChild<QMenu *>(QStringLiteral("mnuMain_15"));
}

// Two Escapes: the first closes the menu, the second leaves the menu bar.
// Each Escape is waited for by what it does: the release may go to a menu
// already gone, which nobody receives.
void leave_menu_with_escape(QMenu *menu)
{
    QVERIFY2(wait_for([&] { return menu->isVisible(); }), "the menu did not open");
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY2(wait_for([&] { return !menu->isVisible(); }), "Escape left the menu open");
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY2(wait_for([] { return !qobject_cast<QMenuBar *>(QApplication::focusWidget()); }),
             "Escape left the menu bar holding the keyboard");
}

// --- The roads away from the box and back -----------------------------------------

void options_and_another_application(Run &run)
{
    QPointer<QWidget> options = open_options(run);
    QVERIFY(options);
    OtherApplication app;
    app.start();
    if (QTest::currentTestFailed())
        return;
    const int clicks = app.releases(QStringLiteral("button"));
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), app.window(),
             QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("click"), QStringLiteral("1")});
    QVERIFY2(wait_for([&] { return app.releases(QStringLiteral("button")) > clicks; }), "xev got no click");
    // The program learns of it late (the platform waits whether another of its own windows follows).
    run.seen.check(QStringLiteral("program inactive once the other application was clicked"),
                   wait_for([] { return !QApplication::activeWindow(); }, 5000));
    press({QStringLiteral("8")});
    run.seen.check(QStringLiteral("first key reached the other application"), app.releases(QStringLiteral("8")) == 1);
    run.seen.check(QStringLiteral("box after a key in the other application"), run.box->text(), run.typed);

    // The window manager closes the options, as a task list does; the program is not touched.
    QProcess close;
    close.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window_id(options)});
    QVERIFY2(wait_for([&] { return close.state() == QProcess::NotRunning && (!options || !options->isVisible()); }),
             "the window manager's close left the options open");
    // Whatever the program asks of the window manager on the close has reached it
    // before the next key: a move of the other window queues behind it.
    QGuiApplication::sync();
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), app.window(), QStringLiteral("900"),
             QStringLiteral("80")});
    press({QStringLiteral("8")});
    run.seen.check(QStringLiteral("second key reached the other application"), app.releases(QStringLiteral("8")) == 2);
    run.seen.check(QStringLiteral("program's window stayed inactive"), !main_window_active());
    run.seen.check(QStringLiteral("box after the second key in the other application"), run.box->text(), run.typed);

    // Back with a click into the box. What the next key does is what the click
    // left: a selection is typed over, a caret types where it stands.
    QLineEdit *box = run.box;
    click(box);
    run.seen.check(QStringLiteral("main window active after the click into the box"),
                   wait_for([&] { return main_window_active() && QApplication::focusWidget() == box; }, 5000));
    QCoreApplication::processEvents(); // the selection of the box's entering step
    run.seen.check(QStringLiteral("box after the click back"), box->text(), run.typed);
    QString gives = box->text();
    if (box->hasSelectedText())
        gives.replace(box->selectionStart(), box->selectionLength(), run.digit);
    else
        gives.insert(box->cursorPosition(), run.digit);
    run.shown = gives;
    run.stored = gives.toInt();
}

void menu_by_keys(Run &)
{
    press({QStringLiteral("alt+a")});
    leave_menu_with_escape(view_menu());
}

// The number selected first: the menu leaves the selection, so the digit types over it.
void selected_then_menu_by_keys(Run &run)
{
    press({QStringLiteral("ctrl+a")});
    QVERIFY(wait_for([&] { return run.box->selectedText() == run.box->text(); }));
    menu_by_keys(run);
    run.seen.check(QStringLiteral("selected after the menu"), run.box->selectedText(), run.box->text());
}

void menu_by_click(Run &)
{
    QMenuBar *bar = main_window()->menuBar();
    click(bar, bar->actionGeometry(view_menu()->menuAction()).center());
    leave_menu_with_escape(view_menu());
}

void about_box(Run &run)
{
    pick_menu("mnuHilfe_20");
    close_with(run, shown_active("frmAbout"), "cmdOK");
}

void print_preview(Run &run)
{
    // The preview runs a loop of its own until it is closed: the user's click
    // on "Schließen" is made from inside it.
    bool closed = false;
    QElapsedTimer since;
    since.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *preview = top_level("frmDruck");
        if (!preview || !preview->isActiveWindow()) {
            if (preview && since.elapsed() > 15000) {
                poll.stop();
                preview->close(); // never active: not the user's road, only the way out
            }
            return;
        }
        poll.stop();
        click(preview->findChild<QAbstractButton *>(QStringLiteral("Command1")));
        closed = !QTest::currentTestFailed();
    });
    poll.start();
    pick_menu("mnuDatei_35");
    poll.stop();
    QVERIFY2(closed, "the print preview did not show active");
    QVERIFY(wait_for([] { return !top_level("frmDruck"); }));
    run.seen.check(QStringLiteral("main window active again"), wait_for(main_window_active, 5000));
}

void expert_view_and_back(Run &run)
{
    pick_menu("mnuAnsicht_0");
    QVERIFY2(wait_for([] { return active_editor_page() && active_editor_page()->objectName() == "frmTabelle"; }),
             "no expert view");
    pick_menu("mnuAnsicht_10");
    QVERIFY2(wait_for([&] { return run.box && run.box->isVisible(); }), "the form did not come back");
}

void options_cancelled(Run &run)
{
    QWidget *options = open_options(run);
    close_with(run, options, "cmdCancel");
}

void options_escape_with_digit(Run &run)
{
    QVERIFY(open_options(run));
    press({QStringLiteral("Escape"), run.digit});
    run.digit_sent = true;
}

void monitor_aside(Run &run)
{
    pick_menu("mnuMoni_10");
    // The monitor takes the link: programming ends with its start.
    run.programming_ended = true;
    QWidget *monitor = shown_active("frmMonitor");
    QVERIFY(monitor);
    const QPoint was = monitor->pos();
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window_id(monitor), QStringLiteral("760"),
             QStringLiteral("620")});
    QVERIFY2(wait_for([&] { return monitor->pos() != was; }), "the monitor did not move");
    MainWindow *mw = main_window();
    QVERIFY2(wait_for([&] { return mw->geometry().top() - mw->frameGeometry().top() > 8; }),
             "the main window has no title bar");
    const QRect frame = mw->frameGeometry();
    const QPoint title(frame.center().x(), (frame.top() + mw->geometry().top()) / 2);
    QVERIFY(!monitor->frameGeometry().contains(title));
    // The title bar is the window manager's: no button release reaches the program.
    xdotool(move_to(title) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    run.seen.check(QStringLiteral("main window active after a click on its title bar"),
                   wait_for(main_window_active, 5000));
}

void options_twice_by_keys(Run &run)
{
    press({QStringLiteral("alt+m"), QStringLiteral("o"), QStringLiteral("alt+m"), QStringLiteral("o")});
    QVERIFY(shown_active("frmOptionen"));
    QGuiApplication::sync();
    run.seen.check(QStringLiteral("options windows"), QString::number(visible_windows("frmOptionen")),
                   QStringLiteral("1"));
    // Any second one goes first, as the way out; the user's close is the last.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmOptionen") && w->isVisible() && !w->isActiveWindow())
            w->close();
    close_with(run, shown_active("frmOptionen"), "cmdCancel");
}

void alt_e(Run &run)
{
    press({QStringLiteral("alt+e")});
    run.seen.check(QStringLiteral("box after Alt+E"), run.box->text(), run.typed);
}

using Road = void (*)(Run &);
const QHash<QString, Road> kRoads = {
    {QStringLiteral("options, another application"), options_and_another_application},
    {QStringLiteral("Ansicht by Alt+A"), menu_by_keys},
    {QStringLiteral("Ansicht by a click"), menu_by_click},
    {QStringLiteral("selected, Ansicht by Alt+A"), selected_then_menu_by_keys},
    {QStringLiteral("about box"), about_box},
    {QStringLiteral("print preview"), print_preview},
    {QStringLiteral("expert view and back"), expert_view_and_back},
    {QStringLiteral("options, Abbrechen"), options_cancelled},
    {QStringLiteral("options, Escape with the digit"), options_escape_with_digit},
    {QStringLiteral("monitor aside"), monitor_aside},
    {QStringLiteral("options twice by keys"), options_twice_by_keys},
    {QStringLiteral("Alt+E"), alt_e},
};

// --- The program around a row -------------------------------------------------------

// 72140 or 74310 double-clicked in the article list, the address typed into
// "Adresse", programming on and the module read, all with the mouse and keys.
void open_and_read(Run &run, const QString &article, const QMap<int, int> &values)
{
    QVERIFY2(wait_for(main_window_active, 20000), "the main window never became active");
    ArticleList *panel = article_list_window();
    QVERIFY(panel && panel->isVisible() && !panel->isFloating());
    QListWidget *list = panel->list();
    QVERIFY2(wait_for([&] { return !list->findItems(article, Qt::MatchExactly).isEmpty(); }), "not in the list");
    QListWidgetItem *item = list->findItems(article, Qt::MatchExactly).constFirst();
    for (int turn = 0; !list->viewport()->rect().contains(list->visualItemRect(item)) && turn < 50; ++turn) {
        const int was = list->verticalScrollBar()->value();
        xdotool(move_to(list->viewport()->mapToGlobal(list->viewport()->rect().center())) +
                QStringList{QStringLiteral("click"), QStringLiteral("5")});
        QVERIFY2(wait_for([&] { return list->verticalScrollBar()->value() != was; }), "the wheel does not scroll");
    }
    const QPoint p = list->viewport()->mapToGlobal(list->visualItemRect(item).center());
    xdotool(move_to(p) + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    QVERIFY2(wait_for([&] {
                 return active_editor_page() &&
                        active_editor_page()->objectName().startsWith(QLatin1String("frm") + article);
             }),
             "the double click opened no editor");
    type_into(module_address_box(), QString::number(kAddress));
    if (QTest::currentTestFailed())
        return;
    click(main_button("btn1"));
    QVERIFY2(wait_for([&] { return programming_on && run.sim.module(run.module).programming; }), "not programming");
    click(main_button("btn3"));
    QVERIFY2(wait_for([&] {
                 if (module_exchange_running())
                     return false;
                 for (auto it = values.cbegin(); it != values.cend(); ++it)
                     if (lncv_values[it.key()] != it.value())
                         return false;
                 return true;
             }),
             "the module was not read");
}

// The box of the row; the expert view's cell editor over the cell of lncv.
QLineEdit *box_of(const QString &name, int lncv)
{
    if (name != QLatin1String("MSFlexGrid1"))
        return active_editor_page()->findChild<QLineEdit *>(name);
    pick_menu("mnuAnsicht_0");
    ExpertTable *table = nullptr;
    if (!wait_for([&] { return (table = qobject_cast<ExpertTable *>(active_editor_page())) && table->isVisible(); }))
        return nullptr;
    QTableWidget *grid = table->grid();
    const int n = table->lncvs_per_row();
    const QRect cell = grid->visualRect(grid->model()->index(lncv / n, lncv % n));
    if (!grid->viewport()->rect().contains(cell))
        return nullptr;
    click(grid->viewport(), cell.center());
    QLineEdit *editor = table->cell_editor();
    if (!wait_for([&] { return editor->isVisible() && table->current_lncv() == lncv; }))
        return nullptr;
    return editor;
}

} // namespace

class TestKeyboardX11 : public QObject
{
    Q_OBJECT
public:
    explicit TestKeyboardX11(QString x_error) : x_error_(std::move(x_error)) {}

private slots:
    void initTestCase()
    {
        QVERIFY2(x_error_.isEmpty(), qPrintable(x_error_));
        watch_arrivals();
    }

    // A road away from the box and back, then one digit: it lands in the box, the
    // keyboard is still there, the address is still 3, and the write sends what
    // the window shows to the module at 3 alone.
    void nextDigitLandsInTheBox_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lncv");      // the box's
        QTest::addColumn<QString>("typed"); // click, Ctrl+A and this
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<QString>("shown"); // the box then
        QTest::addColumn<QString>("left");  // the box once a click into "Adresse" left it; "": not left
        QTest::addColumn<int>("stored");    // its LNCV in the module after the write

        const QString start = QStringLiteral("txtWartezeit");
        // The box after the digit, and so the LNCV, is what the click back into it left.
        QTest::newRow("another application") << "72140" << start << 4 << "2"
                                             << "options, another application"
                                             << "5"
                                             << "(what the click leaves)"
                                             << "" << -1;
        auto twelve = [&](const char *road, const char *digit, int stored) {
            QTest::newRow(road) << "72140" << start << 4 << "12" << road << digit << QString::number(stored) << ""
                                << stored;
        };
        for (const char *road : {"Ansicht by Alt+A", "Ansicht by a click", "about box", "print preview",
                                 "monitor aside", "options twice by keys", "Alt+E"})
            twelve(road, "7", 127);
        twelve("selected, Ansicht by Alt+A", "7", 7);
        // Escape and the digit in one breath: the digit arrives, and not over a selection.
        twelve("options, Escape with the digit", "5", 125);
        QTest::newRow("expert view and back") << "72140" << start << 4 << "4"
                                              << "expert view and back"
                                              << "9"
                                              << "49"
                                              << "" << 49;
        // A distance stored only when the box is left: the page's refill on the way
        // back leaves what was typed; the write stores 15 mm (15 x 1566).
        QTest::newRow("mode page distance, expert view and back") << "81510"
                                                                  << "Text2" << 14 << "1"
                                                                  << "expert view and back"
                                                                  << "5"
                                                                  << "15"
                                                                  << "" << 23490;
        // 0,23 s are 7 steps of 32 ms, which leaving the box shows.
        QTest::newRow("fade time, options") << "74310"
                                            << "txtUeberblend" << 10 << "0,2"
                                            << "options, Abbrechen"
                                            << "3"
                                            << "0,23"
                                            << "0,224" << 7;
        for (const char *road : {"options, Abbrechen", "Ansicht by Alt+A"})
            QTest::addRow("expert cell, %s", road) << "72140"
                                                   << "MSFlexGrid1" << 11 << "4" << road << "8"
                                                   << "48"
                                                   << "" << 48;
    }
    void nextDigitLandsInTheBox()
    {
        QFETCH(QString, article);
        QFETCH(QString, box);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(QString, road);
        QFETCH(QString, digit);
        QFETCH(QString, shown);
        QFETCH(QString, left);
        QFETCH(int, stored);
        QVERIFY(kRoads.contains(road));

        TestEnv env(TestEnv::Empty);
        LnSim sim;
        QVERIFY2(sim.start(), qPrintable(sim.error_text()));
        // The module's values, and those of its neighbour at the other address.
        const QHash<QString, std::pair<QMap<int, int>, QMap<int, int>>> kValues{
            {QStringLiteral("72140"), {{{4, 37}, {11, 44}}, {{4, 61}, {11, 55}}}},
            {QStringLiteral("74310"), {{{10, 50}}, {{10, 90}}}},
            // H0, 20 mm between the sensors.
            {QStringLiteral("81510"), {{{2, 4}, {14, 31320}, {16, 205}}, {{2, 4}, {14, 23490}, {16, 205}}}}};
        QVERIFY(kValues.contains(article));
        const QMap<int, int> values = kValues.value(article).first;
        const int code = LnSim::article_code_of(article);
        const int m = sim.add_module(code, kAddress, values);
        const int o = sim.add_module(code, kOtherAddress, kValues.value(article).second);
        const QMap<int, int> module_before = sim.module(m).lncvs;
        const QMap<int, int> other_before = sim.module(o).lncvs;
        const AnsweredLink answered;
        put_readme_ini(env, sim.port_name());

        Run run{sim, m, {}, typed, digit, shown, stored, {}, false, false};
        Seen &seen = run.seen;
        run_program([&] {
            open_and_read(run, article, values);
            if (QTest::currentTestFailed())
                return;
            run.box = box_of(box, lncv);
            QVERIFY2(run.box, qPrintable(box));
            type_into(run.box, typed);
            if (QTest::currentTestFailed())
                return;

            kRoads.value(road)(run);
            if (QTest::currentTestFailed())
                return;
            if (!run.digit_sent)
                press({digit});
            if (QTest::currentTestFailed())
                return;
            QLineEdit *address = module_address_box();
            seen.check(QStringLiteral("box"), run.box->text(), run.shown);
            seen.check(QStringLiteral("keyboard in"), name_of(QApplication::focusWidget()), name_of(run.box));
            seen.check(QStringLiteral("Adresse"), address->text(), QString::number(kAddress));
            if (!left.isEmpty()) {
                click(address);
                QVERIFY(wait_for([&] { return QApplication::focusWidget() == address; }));
                seen.check(QStringLiteral("box once left"), run.box->text(), left);
            }

            if (run.programming_ended) {
                click(main_button("btn1"));
                QVERIFY2(wait_for([] { return programming_on; }), "programming did not start again");
            }
            seen.check(QStringLiteral("programming on before the write"), programming_on);
            click(main_button("btn4"));
            QVERIFY2(wait_for([] { return !programming_on && !module_exchange_running(); }), "the write did not end");
            QStringList messages;
            for (const ui::Shown &s : ui::shown())
                messages << s.text;
            seen.check(QStringLiteral("messages"), messages.join(u'|'), QString());
        });

        QMap<int, int> expected = module_before;
        expected[lncv] = run.stored;
        seen.check(QStringLiteral("module %1: LNCV %2").arg(kAddress).arg(lncv), QString::number(sim.value(m, lncv)),
                   QString::number(run.stored));
        seen.check(QStringLiteral("module %1: LNCV 0").arg(kAddress), QString::number(sim.value(m, 0)),
                   QString::number(kAddress));
        QStringList changed;
        const QList<int> keys = sim.module(m).lncvs.keys() + expected.keys();
        for (int l : QSet<int>(keys.cbegin(), keys.cend()))
            if (l != lncv && l != 0 && sim.value(m, l) != expected.value(l))
                changed << QStringLiteral("LNCV %1 = %2").arg(l).arg(sim.value(m, l));
        seen.check(QStringLiteral("module %1 otherwise").arg(kAddress), changed.join(u' '), QString());
        seen.check(QStringLiteral("module %1 untouched").arg(kOtherAddress),
                   sim.module(o).lncvs == other_before && sim.module(o).address == kOtherAddress);
        QVERIFY2(seen.faults.isEmpty(),
                 qPrintable(seen.faults.join(QStringLiteral("; ")) + QStringLiteral("\n   seen: ") +
                            seen.lines.join(QStringLiteral("; "))));
    }

private:
    QString x_error_;
};

int main(int argc, char **argv)
{
    // The server and its window manager outlive the application.
    XSession x;
    if (x.error().isEmpty()) {
        qputenv("DISPLAY", x.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // to report the missing server as a failure
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestKeyboardX11 test(x.error());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard_x11.moc"
