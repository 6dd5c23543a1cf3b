// The keyboard rows on a real X server, shared by the tests under tests/x11/.
// Where the user was typing, the next digit lands: after menus, the program's
// own windows, another application and the expert view; every way of leaving
// a box runs its leaving step once, and a click on nothing runs none; the write
// sends what the window shows, to the module at the address typed.
#include "support/x_keyboard_rows.h"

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
#include "support/shown_dialogs.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "support/user_input.h"
#include "support/x_program.h"
#include "support/x_user.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace xuser;

namespace
{

using Lncvs = QMap<int, int>;

// Whether the session has a window manager that activates and closes windows.
bool window_manager = true;

// --- The program's windows as the test finds them ---------------------------------

QLineEdit *own_window_box(const QString &name);
void move_owned_window_off(QPoint global);

QWidget *top_level(const char *name)
{
    return shown_window(QLatin1String(name));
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

// Click, Ctrl+A and the text, without leaving the box. Unless refused, the box shows it.
void type_into(QLineEdit *box, const QString &text, bool refused = false)
{
    click(box);
    QVERIFY2(wait_for([&] { return QApplication::focusWidget() == box; }),
             qPrintable("the click left the keyboard in " + name_of(QApplication::focusWidget())));
    press({QStringLiteral("ctrl+a")});
    // A box showing the placeholder "-" lets the first key type over it.
    QVERIFY(box->text().isEmpty() || box->text() == QLatin1String("-") || box->selectedText() == box->text());
    type(text);
    if (!refused)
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
    QPointer<QLineEdit> box{};
    QString typed{};
    QString digit{};
    QString shown{}; // the box after the digit
    int stored = 0;  // its LNCV in the module after the write
    Seen seen{};
    QString before{}; // the box as the road finds it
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
    // The digit 40 ms after the Escape is let go: a typist's pace, not one instant.
    press({QStringLiteral("Escape"), run.digit}, 80);
    run.digit_sent = true;
}

// The monitor opened from the menu and put beside the main window's toolbar.
QWidget *monitor_beside(Run &run)
{
    pick_menu("mnuMoni_10");
    // The monitor takes the link: programming ends with its start.
    run.programming_ended = true;
    QWidget *monitor = shown_active("frmMonitor");
    if (!monitor)
        return nullptr;
    const QPoint was = monitor->pos();
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window_id(monitor), QStringLiteral("760"),
             QStringLiteral("620")});
    if (!wait_for([&] { return monitor->pos() != was; }))
        qWarning("the monitor did not move");
    return monitor->pos() != was ? monitor : nullptr;
}

// The height of the window manager's frame above the window, as the window
// manager tells it (_NET_FRAME_EXTENTS: left, right, top, bottom). Qt's own
// frame geometry may never learn it when the property came before Qt watched it.
int title_height(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), window_id(window), QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!wait_for([&] { return xprop.state() == QProcess::NotRunning; }, 5000))
        return 0;
    const QStringList extents = QString::fromLatin1(xprop.readAll()).section(u'=', 1).split(u',');
    return extents.size() == 4 ? extents.at(2).trimmed().toInt() : 0;
}

void monitor_aside(Run &run)
{
    QWidget *monitor = monitor_beside(run);
    QVERIFY(monitor);
    MainWindow *mw = main_window();
    int height = 0;
    QVERIFY2(wait_for([&] { return (height = title_height(mw)) > 8; }), "the main window has no title bar");
    const QPoint title(mw->geometry().center().x(), mw->geometry().top() - height / 2);
    QVERIFY(!monitor->frameGeometry().contains(title));
    // The title bar is the window manager's: no button release reaches the program.
    xdotool(move_to(title) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    run.seen.check(QStringLiteral("main window active after a click on its title bar"),
                   wait_for(main_window_active, 5000));
}

// "Allgemein" > "Optionen" twice by keys, pace_ms from key to key (-1: xdotool's pace).
void options_twice(Run &run, int pace_ms)
{
    press({QStringLiteral("alt+m"), QStringLiteral("o"), QStringLiteral("alt+m"), QStringLiteral("o")}, pace_ms);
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

void options_twice_by_keys(Run &run)
{
    options_twice(run, -1);
}

void options_twice_at_once(Run &run)
{
    options_twice(run, 0);
}

void alt_e(Run &run)
{
    press({QStringLiteral("alt+e")});
    run.seen.check(QStringLiteral("box after Alt+E"), run.box->text(), run.typed);
}

// --- Ways of leaving the box, and clicks that are none ------------------------------

// A point of the page below the widget where the page shows nothing, a few
// pixels clear of any control.
std::optional<QPoint> nothing_below(QWidget *above)
{
    QWidget *page = above->parentWidget();
    const QRegion seen = page->visibleRegion();
    const auto empty = [&](QPoint p) {
        for (int dx = -3; dx <= 3; dx += 3)
            for (int dy = -3; dy <= 3; dy += 3)
                if (!seen.contains(p + QPoint(dx, dy)) || page->childAt(p + QPoint(dx, dy)))
                    return false;
        return true;
    };
    for (int y = above->geometry().bottom() + 4; y < page->height(); y += 3)
        for (int x = above->geometry().left(); x < page->width(); x += 6)
            if (empty(QPoint(x, y)))
                return page->mapToGlobal(QPoint(x, y));
    return std::nullopt;
}

void click_on_nothing_below(Run &run, const char *above_name)
{
    QWidget *above = active_editor_page()->findChild<QWidget *>(QLatin1String(above_name));
    QVERIFY2(above && above->isVisible(), above_name);
    const std::optional<QPoint> p = nothing_below(above);
    QVERIFY2(p, "the page shows no empty part below it");
    click_at(*p);
    run.seen.check(QStringLiteral("main window active after the click on nothing"), main_window_active());
}

void below_the_output_table(Run &run)
{
    click_on_nothing_below(run, "Label2_19");
}

void below_the_frame(Run &run)
{
    click_on_nothing_below(run, "Frame2");
}

void expert_view_and_back_then_tab(Run &run)
{
    expert_view_and_back(run);
    if (QTest::currentTestFailed())
        return;
    run.seen.check(QStringLiteral("box back from the expert view"), run.box->text(), run.before);
    press({QStringLiteral("Tab")});
}

// A click straight into the toolbar's "Adresse" from another window: the
// click brings the main window back and moves the keyboard out of the box.
void back_into_adresse(Run &run)
{
    run.seen.check(QStringLiteral("box while another window holds the keyboard"), run.box->text(), run.before);
    QLineEdit *address = module_address_box();
    click(address);
    run.seen.check(QStringLiteral("main window active, keyboard in Adresse"),
                   wait_for([&] { return main_window_active() && QApplication::focusWidget() == address; }));
    QCoreApplication::processEvents(); // what the entering step leaves for the loop
}

void monitor_then_adresse(Run &run)
{
    QWidget *monitor = monitor_beside(run);
    QVERIFY(monitor);
    // The user works in the monitor: a click into its text.
    auto *text = monitor->findChild<QPlainTextEdit *>();
    QVERIFY(text);
    click(text);
    run.seen.check(QStringLiteral("monitor active after the click into it"),
                   wait_for([&] { return monitor->isActiveWindow(); }, 5000));
    back_into_adresse(run);
}

// A click into another application, which takes the keyboard.
void into_other_application(Run &run, OtherApplication &app)
{
    const bool away = ::into_other_application(app, window_manager);
    if (!QTest::currentTestFailed())
        run.seen.check(QStringLiteral("program inactive once the other application was clicked"), away);
}

void other_application_then_adresse(Run &run)
{
    OtherApplication app;
    into_other_application(run, app);
    if (!QTest::currentTestFailed())
        back_into_adresse(run);
}

// --- Away from 75400's position table and back into it -----------------------------

// A click on the table's time-step caption, which takes no keyboard: the window
// comes back as the user left it.
void back_into_the_table(Run &run)
{
    run.seen.check(QStringLiteral("box while another window holds the keyboard"), run.box->text(), run.before);
    QWidget *table = run.box->window();
    auto *caption = table->findChild<QLabel *>(QStringLiteral("lblZeit"));
    QVERIFY(caption);
    click(caption);
    run.seen.check(QStringLiteral("table active after the click on its caption"),
                   wait_for([&] { return table->isActiveWindow(); }, 5000));
    QCoreApplication::processEvents(); // what the activation leaves for the loop
}

// A click into a box of the servo decoder's page, out of the table's way.
void servo_editor_then_table(Run &run)
{
    auto *box = active_editor_page()->findChild<QLineEdit *>(QStringLiteral("txtUmlauf_25"));
    QVERIFY(box && box->isVisible());
    move_owned_window_off(box->mapToGlobal(box->rect().center()));
    click(box);
    run.seen.check(QStringLiteral("main window active, keyboard in the servo editor"),
                   wait_for([&] { return main_window_active() && QApplication::focusWidget() == box; }, 5000));
    back_into_the_table(run);
}

void other_application_then_table(Run &run)
{
    OtherApplication app;
    into_other_application(run, app);
    if (!QTest::currentTestFailed())
        back_into_the_table(run);
}

// Alt+Tab to the main window, and again back to the table: the window manager's way.
void alt_tab_and_back(Run &run)
{
    QWidget *table = run.box->window();
    press({QStringLiteral("alt+Tab")});
    run.seen.check(QStringLiteral("main window active after Alt+Tab"), wait_for(main_window_active, 5000));
    run.seen.check(QStringLiteral("box while the main window holds the keyboard"), run.box->text(), run.before);
    press({QStringLiteral("alt+Tab")});
    run.seen.check(QStringLiteral("table active after Alt+Tab again"),
                   wait_for([&] { return table->isActiveWindow(); }, 5000));
    QCoreApplication::processEvents();
}

// A way that may be refused: done once either it happened or a message came.
template <class Done> void refusable(Done done)
{
    const qsizetype messages = ui::shown().size();
    wait_for([&] { return done() || ui::shown().size() > messages; }, 5000);
    QCoreApplication::processEvents();
}

void back_by_access_key(Run &run)
{
    const QString page = active_editor_page()->objectName();
    press({QStringLiteral("alt+z")});
    refusable([&] { return active_editor_page()->objectName() != page; });
    run.seen.check(QStringLiteral("page after Alt+Z"), active_editor_page()->objectName(), page);
}

void next_tab_clicked(Run &run)
{
    auto *tabs = active_editor_page()->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    QVERIFY(tabs);
    const int was = tabs->currentIndex();
    QTabBar *bar = tabs->tabBar();
    QVERIFY(was + 1 < bar->count());
    run.seen.lines << QStringLiteral("tab clicked: ") + bar->tabText(was + 1);
    click(bar, bar->tabRect(was + 1).center());
    refusable([&] { return tabs->currentIndex() != was; });
    run.seen.check(QStringLiteral("tab"), bar->tabText(tabs->currentIndex()), bar->tabText(was));
}

// The menus open, as a list of their names.
QString menus_open()
{
    QStringList open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(w) && w->isVisible())
            open << w->objectName();
    return open.join(u' ');
}

// "?" > "Info" and "?" again by keys with no time between: the about box may
// take the keyboard after the menu opened again. Once it has it, no menu of the
// main window stands open above it; then, as last, "o" (which that menu would
// take for "Info" again).
void about_box_then_menu_at_once(Run &run, bool o_at_once)
{
    QStringList keys{QStringLiteral("alt+question"), QStringLiteral("o"), QStringLiteral("alt+question")};
    if (o_at_once)
        keys << QStringLiteral("o");
    press(keys, 0);
    QWidget *about = shown_active("frmAbout");
    QVERIFY(about);
    QGuiApplication::sync();
    // A menu left open stays; one that goes has gone once its closing came through.
    wait_for([] { return menus_open().isEmpty(); }, 1000);
    run.seen.check(QStringLiteral("menus open over the about box"), menus_open(), QString());
    if (!o_at_once) {
        press({QStringLiteral("o")});
        QGuiApplication::sync();
        wait_for([] { return menus_open().isEmpty(); }, 1000);
    }
    run.seen.check(QStringLiteral("menus open after the last key"), menus_open(), QString());
    run.seen.check(QStringLiteral("about boxes"), QString::number(visible_windows("frmAbout")), QStringLiteral("1"));
    run.seen.check(QStringLiteral("about box active"), about->isActiveWindow());
    run.seen.check(QStringLiteral("box while the about box is open"), run.box->text(), run.typed);
    close_with(run, about, "cmdOK");
}

void about_box_twice_at_once(Run &run)
{
    about_box_then_menu_at_once(run, true);
}

void about_box_then_menu_at_once(Run &run)
{
    about_box_then_menu_at_once(run, false);
}

// The toolbar's write, which ends programming.
void write_by_toolbar_button(Run &run)
{
    click(main_button("btn4"));
    QVERIFY2(wait_for([] { return !programming_on && !module_exchange_running(); }), "the write did not end");
    run.programming_ended = true;
}

// Programming off and on again with the toolbar's buttons.
void programming_off_and_on(Run &)
{
    click(main_button("btn2"));
    QVERIFY2(wait_for([] { return !programming_on; }), "programming did not end");
    click(main_button("btn1"));
    QVERIFY2(wait_for([] { return programming_on && !module_exchange_running(); }), "programming did not start");
}

using Road = void (*)(Run &);
const QHash<QString, Road> kRoads = {
    {QStringLiteral("toolbar write"), write_by_toolbar_button},
    {QStringLiteral("programming off and on"), programming_off_and_on},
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
    {QStringLiteral("options twice by keys at once"), options_twice_at_once},
    {QStringLiteral("click below the output table"), below_the_output_table},
    {QStringLiteral("click below the page's frame"), below_the_frame},
    {QStringLiteral("expert view and back, Tab"), expert_view_and_back_then_tab},
    {QStringLiteral("monitor, then Adresse"), monitor_then_adresse},
    {QStringLiteral("another application, then Adresse"), other_application_then_adresse},
    {QStringLiteral("Alt+Z"), back_by_access_key},
    {QStringLiteral("next tab"), next_tab_clicked},
    {QStringLiteral("about box twice by keys at once"), about_box_twice_at_once},
    {QStringLiteral("about box, then its menu again at once"), about_box_then_menu_at_once},
    {QStringLiteral("servo editor, then the table"), servo_editor_then_table},
    {QStringLiteral("another application, then the table"), other_application_then_table},
    {QStringLiteral("Alt+Tab and back"), alt_tab_and_back},
};

// --- Commands that take the values out or leave the page --------------------------

// Every question answered "Nein", every file asked for named path.
void answer_files_with(const QString &path)
{
    ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, [path](const ui::Shown &) { return path; }});
}

void write_by_toolbar(Run &)
{
    click(main_button("btn4"));
}

void save_as_by_menu(Run &)
{
    pick_menu("mnuDatei_30");
}

void save_by_ctrl_s(Run &)
{
    press({QStringLiteral("ctrl+s")});
}

void english_by_menu(Run &)
{
    pick_menu("mnuSpeech_20");
}

// Another article double-clicked in the list, the message shown for real: the
// second click comes while it is up.
void other_article(Run &run)
{
    QListWidget *list = article_list_window()->list();
    const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("72140"), Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    list->scrollToItem(items.constFirst());
    QVERIFY(wait_for([&] { return list->viewport()->rect().contains(list->visualItemRect(items.constFirst())); }));
    const QPoint p = list->viewport()->mapToGlobal(list->visualItemRect(items.constFirst()).center());
    RealMessages messages(window_manager);
    xdotool(move_to(p) + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                     QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    run.seen.check(QStringLiteral("messages shown and closed"), QString::number(messages.closed_after_a_while()),
                   QStringLiteral("1"));
}

// "zurück" by its access key twice with no time between, the message shown for real.
void back_twice_at_once(Run &run)
{
    RealMessages messages(window_manager);
    press({QStringLiteral("alt+z"), QStringLiteral("alt+z")}, 0);
    run.seen.check(QStringLiteral("messages shown and closed"), QString::number(messages.closed_after_a_while()),
                   QStringLiteral("1"));
}

// Another application takes the keyboard itself; then a click on the next tab.
void other_application_then_next_tab(Run &run)
{
    OtherApplication app;
    app.start();
    if (QTest::currentTestFailed())
        return;
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), app.window(),
             QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("click"), QStringLiteral("1")});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), app.window()});
    run.seen.check(QStringLiteral("program inactive"), wait_for([] { return !QApplication::activeWindow(); }, 5000));
    next_tab_clicked(run);
}

void back_clicked(Run &)
{
    QWidget *back = active_editor_page()->findChild<QWidget *>(QStringLiteral("cmdZurueck"));
    QVERIFY(back && back->isVisible());
    click(back);
}

const QHash<QString, Road> kCommands = {
    {QStringLiteral("toolbar write"), write_by_toolbar},
    {QStringLiteral("Save As"), save_as_by_menu},
    {QStringLiteral("Ctrl+S"), save_by_ctrl_s},
    {QStringLiteral("Sprache Englisch"), english_by_menu},
    {QStringLiteral("another article"), other_article},
    {QStringLiteral("Alt+Z twice at once"), back_twice_at_once},
    {QStringLiteral("Alt+Z"), back_by_access_key},
    {QStringLiteral("another application, next tab"), other_application_then_next_tab},
    {QStringLiteral("expert view and back"), expert_view_and_back},
    {QStringLiteral("zurück clicked"), back_clicked},
};

// --- The program around a row -------------------------------------------------------

// The article (72140, 74310, ...) double-clicked in the article list, the address typed into
// "Adresse", programming on and the module read, all with the mouse and keys.
void open_and_read(Run &run, const QString &article, const QMap<int, int> &values)
{
    QVERIFY2(main_window_up(window_manager), "the main window never became active");
    double_click_in_list(article);
    if (QTest::currentTestFailed())
        return;
    // 81500's mode page is the one page not named after its article.
    const QString page =
        article == QLatin1String("81500") ? QStringLiteral("frmBetriebsart") : QLatin1String("frm") + article;
    QVERIFY2(wait_for([&] { return active_editor_page() && active_editor_page()->objectName().startsWith(page); }),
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

// Waits for the editor page of that name to be the active one.
EditorForm *page_shown(const QString &name)
{
    if (!wait_for([&] { return active_editor_page() && active_editor_page()->objectName() == name; }))
        qWarning("%s is not the active page", qPrintable(name));
    EditorForm *page = active_editor_page();
    return page && page->objectName() == name ? page : nullptr;
}

// The named control of the active page, clicked.
bool click_control(const char *name)
{
    auto *w = active_editor_page()->findChild<QWidget *>(QLatin1String(name));
    if (!w || !w->isVisible()) {
        qWarning("%s is not shown", name);
        return false;
    }
    // A radio button or check box answers on its mark and text, not beside them.
    if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w))
        click(w, QPoint(w->height() / 2, w->height() / 2));
    else
        click(w);
    return !QTest::currentTestFailed();
}

// 81510's exit-manager page: "Ausfahrmanager Bahnhof" chosen, "weiter" twice.
bool exit_manager_page()
{
    EditorForm *modes = active_editor_page();
    QAbstractButton *mode = nullptr;
    for (QAbstractButton *b : modes->findChildren<QAbstractButton *>())
        if (b->objectName().startsWith(QLatin1String("opFunktion_")) &&
            b->text() == QLatin1String("Ausfahrmanager Bahnhof"))
            mode = b;
    if (!mode || !mode->isVisible())
        return false;
    click(mode);
    if (QTest::currentTestFailed() || !click_control("cmdWeiter") || !page_shown(QStringLiteral("frm81510_4")))
        return false;
    return click_control("cmdWeiter") && page_shown(QStringLiteral("frm81510_5"));
}

// A check box of the active page ticked with a click; the box it enables shown.
QLineEdit *ticked_for(const char *check, const char *box_name)
{
    auto *tick = active_editor_page()->findChild<QAbstractButton *>(QLatin1String(check));
    if (!tick || !click_control(check) || !wait_for([&] { return tick->isChecked(); }))
        return nullptr;
    auto *box = active_editor_page()->findChild<QLineEdit *>(QLatin1String(box_name));
    return box && wait_for([&] { return box->isVisible() && box->isEnabled(); }) ? box : nullptr;
}

// The box of the row as the user reaches it; the expert view's cell editor over the cell of lncv.
QLineEdit *box_of(const QString &name, int lncv)
{
    if (name == QLatin1String("output 1 Schaltadresse")) {
        // "Einstellen" of output 1, then "Schaltausgang".
        if (!click_control("cmdEinstell_0") || !page_shown(QStringLiteral("frm743102")) ||
            !click_control("optFunktion_1"))
            return nullptr;
        auto *box = active_editor_page()->findChild<QLineEdit *>(QStringLiteral("txtSchaltAdr"));
        return box && wait_for([&] { return box->isVisible(); }) ? box : nullptr;
    }
    if (name == QLatin1String("exit manager link"))
        return exit_manager_page() ? ticked_for("chkAusEin", "txtAdrEin") : nullptr;
    if (name == QLatin1String("exit manager track 1"))
        return exit_manager_page() ? ticked_for("Check1_20", "txtTavraadr_20") : nullptr;
    if (name == QLatin1String("exit manager track 1 in use"))
        return exit_manager_page() ? active_editor_page()->findChild<QLineEdit *>(QStringLiteral("txtTavraadr_20"))
                                   : nullptr;
    if (QLineEdit *own = own_window_box(name))
        return own;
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

// A box whose page stores only through a button: the user's way to that button.
void take_out(const QString &name)
{
    if (name != QLatin1String("output 1 Schaltadresse"))
        return;
    // "rot", then "Einstellung übernehmen" and "Ja" to its question: the output goes into the table.
    ui::set_responder(
        {[](const ui::Shown &s) { return int(s.text.startsWith(get_text(8177)) ? ui::Yes : ui::No); }, {}});
    QVERIFY(click_control("optSchaltRG_0"));
    auto *apply = active_editor_page()->findChild<QAbstractButton *>(QStringLiteral("cmdUebernehmen"));
    QVERIFY2(apply && wait_for([&] { return apply->isEnabled(); }), "Einstellung übernehmen stays off");
    click(apply);
    QVERIFY(page_shown(QStringLiteral("frm74310")));
}

// The modules of a row: the one at 3 that the row works on, and its neighbour at 4.
struct Modules {
    LnSim sim;
    int m = -1;
    int o = -1;
    QMap<int, int> values; // the one's, as the program reads them
    QMap<int, int> module_before;
    QMap<int, int> other_before;

    bool start(const QString &article, const QString &box)
    {
        if (!sim.start())
            return false;
        // The module's values, and those of its neighbour at the other address.
        const QHash<QString, std::pair<QMap<int, int>, QMap<int, int>>> kValues{
            {QStringLiteral("72140"), {{{4, 37}, {11, 44}}, {{4, 61}, {11, 55}}}},
            {QStringLiteral("74310"), {{{10, 50}}, {{10, 90}}}},
            // H0, 20 mm between the sensors.
            {QStringLiteral("81510"), {{{2, 4}, {14, 31320}, {16, 205}}, {{2, 4}, {14, 23490}, {16, 205}}}},
            // The exit manager, no track used, no link.
            {QStringLiteral("81510 exit manager"), {{{2, 9}, {16, 205}}, {{2, 9}, {13, 7}, {16, 205}}}},
            // Track 2 used, its receiver at 6.
            {QStringLiteral("81510 exit manager track 2 in use"),
             {{{2, 9}, {16, 205}, {30, 6}}, {{2, 9}, {13, 7}, {16, 205}}}},
            // The entry manager: track 3's receiver at 32, its loco memory 1 on
            // category 1.
            {QStringLiteral("81510 entry manager"), {{{2, 8}, {16, 205}, {40, 32}, {42, 20001}}, {{2, 8}, {16, 205}}}},
            // Track 1 used, its receiver at 300.
            {QStringLiteral("81500 exit manager track 1 in use"), {{{2, 9}, {20, 300}}, {{2, 9}, {13, 7}}}},
            // Track 1 used, its receiver at 100.
            {QStringLiteral("81510 exit manager track 1 in use"),
             {{{2, 9}, {16, 205}, {20, 100}}, {{2, 9}, {13, 7}, {16, 205}}}},
            // Servo 1 in table mode, 24 ms between its values.
            {QStringLiteral("75400"), {{{47, 1}, {51, 2}}, {{47, 1}, {51, 9}}}}};
        QString key = article + u' ' + box;
        if (!kValues.contains(key))
            key = box.startsWith(QLatin1String("exit manager")) ? article + QStringLiteral(" exit manager") : article;
        if (!kValues.contains(key))
            return false;
        values = kValues.value(key).first;
        const int code = LnSim::article_code_of(article);
        m = sim.add_module(code, kAddress, values);
        o = sim.add_module(code, kOtherAddress, kValues.value(key).second);
        module_before = sim.module(m).lncvs;
        other_before = sim.module(o).lncvs;
        return true;
    }

    // The module at 3 holds what expected says (else what it held) and its
    // address; the one at 4 is untouched.
    void check(Seen &seen, const QMap<int, int> &expected_changes)
    {
        QMap<int, int> expected = module_before;
        for (auto it = expected_changes.cbegin(); it != expected_changes.cend(); ++it) {
            expected[it.key()] = it.value();
            seen.check(QStringLiteral("module %1: LNCV %2").arg(kAddress).arg(it.key()),
                       QString::number(sim.value(m, it.key())), QString::number(it.value()));
        }
        seen.check(QStringLiteral("module %1: LNCV 0").arg(kAddress), QString::number(sim.value(m, 0)),
                   QString::number(kAddress));
        QStringList changed;
        const QList<int> keys = sim.module(m).lncvs.keys() + expected.keys();
        for (int l : QSet<int>(keys.cbegin(), keys.cend()))
            if (!expected_changes.contains(l) && l != 0 && sim.value(m, l) != expected.value(l))
                changed << QStringLiteral("LNCV %1 = %2").arg(l).arg(sim.value(m, l));
        changed.sort();
        seen.check(QStringLiteral("module %1 otherwise").arg(kAddress), changed.join(u' '), QString());
        seen.check(QStringLiteral("module %1 untouched").arg(kOtherAddress),
                   sim.module(o).lncvs == other_before && sim.module(o).address == kOtherAddress);
    }
};

// A row's world: a program folder of its own with the README's KVT.INI, the
// module and its neighbour on the simulator, every request answered.
struct World {
    TestEnv env{TestEnv::Empty};
    Modules modules;
    const AnsweredLink answered;

    bool start(const QString &article, const QString &box)
    {
        if (!modules.start(article, box))
            return false;
        put_readme_ini(env, modules.sim.port_name());
        return true;
    }
};

// Programming on again where the road ended it, the toolbar write, and the messages of the whole run.
// A row's start: the article opened and its module read, the box clicked into
// and typed into (refused: the box may refuse what is typed), then the road.
// False where a step failed.
bool typed_then_road(Run &run, const QString &article, const QMap<int, int> &values, const QString &box, int lncv,
                     bool refused, const QString &road)
{
    open_and_read(run, article, values);
    if (QTest::currentTestFailed())
        return false;
    run.box = box_of(box, lncv);
    if (!run.box) {
        QTest::qFail(qPrintable(box + QStringLiteral(" not found")), __FILE__, __LINE__);
        return false;
    }
    type_into(run.box, run.typed, refused);
    if (QTest::currentTestFailed())
        return false;
    run.before = run.box->text();
    kRoads.value(road)(run);
    return !QTest::currentTestFailed();
}

void write_with_toolbar(Run &run, const QStringList &messages)
{
    if (run.programming_ended) {
        click(main_button("btn1"));
        QVERIFY2(wait_for([] { return programming_on; }), "programming did not start again");
    }
    run.seen.check(QStringLiteral("programming on before the write"), programming_on);
    QAbstractButton *write = main_button("btn4");
    move_owned_window_off(write->mapToGlobal(write->rect().center()));
    click(write);
    QVERIFY2(wait_for([] { return !programming_on && !module_exchange_running(); }), "the write did not end");
    QStringList shown;
    for (const ui::Shown &s : ui::shown())
        shown << s.text.section(QStringLiteral("\r\n"), 0, 0); // a question's first line
    run.seen.check(QStringLiteral("messages"), shown.join(u'|'), messages.join(u'|'));
}

// The page's own way of storing the box, the address still as typed, then the
// toolbar write and the messages of the whole run, by their numbers.
void take_out_and_write(Run &run, const QString &box, const QList<int> &messages)
{
    take_out(box);
    if (QTest::currentTestFailed())
        return;
    run.seen.check(QStringLiteral("Adresse"), module_address_box()->text(), QString::number(kAddress));
    QStringList texts;
    for (int n : messages)
        texts << get_text(n);
    write_with_toolbar(run, texts);
}

// Where the keyboard is once a message is gone: X hands the window that had it
// back to it in its own time, later on a busy machine, and a user waits for that.
QWidget *keyboard_after_message()
{
    wait_for([] { return QApplication::focusWidget() != nullptr; }, 5000);
    return QApplication::focusWidget();
}

void report(const Seen &seen)
{
    QVERIFY2(seen.faults.isEmpty(), qPrintable(seen.faults.join(QStringLiteral("; ")) + QStringLiteral("\n   seen: ") +
                                               seen.lines.join(QStringLiteral("; "))));
}

// Rows that go differently without a window manager run in both sessions; the others under one.
bool in_this_session(bool bare_too)
{
    return window_manager || bare_too;
}

// The box of a row that lies in a window of its own: 75400's position table
// opened with servo 1's table button, the window manager activating it.
QLineEdit *own_window_box(const QString &name)
{
    if (name != QLatin1String("position table time step") || !click_control("cmdTabelle_470"))
        return nullptr;
    QWidget *table = shown_active("frmServoTabelle");
    return table ? table->findChild<QLineEdit *>(QStringLiteral("txtZeit")) : nullptr;
}

// The position table stays above the main window: where it covers what the user
// is to click there, the user drags it aside first.
void move_owned_window_off(QPoint global)
{
    QWidget *table = top_level("frmServoTabelle");
    if (!table || !table->frameGeometry().contains(global))
        return;
    // Beside the point where the screen has room, else below it.
    const QRect screen = table->screen()->geometry();
    const QRect frame = table->frameGeometry();
    int x = frame.left(), y = frame.top();
    if (global.x() - frame.width() > screen.left())
        x = screen.left();
    else if (global.x() + frame.width() < screen.right())
        x = screen.right() - frame.width();
    else
        y = global.y() + 40;
    const QPoint was = table->pos();
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window_id(table), QString::number(x),
             QString::number(y)});
    if (!wait_for([&] { return table->pos() != was && !table->frameGeometry().contains(global); }))
        qWarning("the position table did not move aside");
}

// "Expertenansicht", each cell clicked, its value typed and Return, "Formularansicht".
void set_in_expert_view(Run &run, const Lncvs &cells)
{
    pick_menu("mnuAnsicht_0");
    ExpertTable *table = nullptr;
    QVERIFY2(
        wait_for([&] { return (table = qobject_cast<ExpertTable *>(active_editor_page())) && table->isVisible(); }),
        "no expert view");
    QTableWidget *grid = table->grid();
    const int n = table->lncvs_per_row();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const QModelIndex at = grid->model()->index(it.key() / n, it.key() % n);
        QVERIFY2(scroll_cell_into_view(grid, at,
                                       [](QScrollBar *bar, const QPoint &arrow) {
                                           const int was = bar->value();
                                           click(bar, arrow);
                                           return wait_for([&] { return bar->value() != was; }, 1000);
                                       }),
                 "the cell is not in view");
        move_owned_window_off(grid->viewport()->mapToGlobal(grid->visualRect(at).center()));
        click(grid->viewport(), grid->visualRect(at).center());
        QLineEdit *editor = table->cell_editor();
        QVERIFY2(wait_for([&] { return editor->hasFocus() && table->current_lncv() == it.key(); }), "no cell editor");
        press({QStringLiteral("ctrl+a")});
        type(QString::number(it.value()));
        press({QStringLiteral("Return")});
        QVERIFY2(wait_for([&] { return lncv_values[it.key()] == it.value(); }), "the cell did not take the value");
    }
    pick_menu("mnuAnsicht_10");
    QVERIFY2(wait_for([&] { return !expert_view && run.box && run.box->isVisible(); }), "the form did not come back");
}

} // namespace

void KeyboardRowsX11::initTestCase()
{
    QVERIFY2(x_error_.isEmpty(), qPrintable(x_error_));
    watch_arrivals();
}

void KeyboardRowsX11::nextDigitLandsInTheBox_data()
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
    if (window_manager) {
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
        // Escape and, a typist's moment later, the digit: it arrives, and not over a selection.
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
    // The write and programming on keep the number being typed and its caret: a
    // cell stores with every key, the fade time stores 0,2 s (6 steps) as its
    // leave would and shows it as typed until a click into "Adresse" leaves it.
    for (const char *road : {"toolbar write", "programming off and on"}) {
        QTest::addRow("expert cell, %s", road) << "72140"
                                               << "MSFlexGrid1" << 11 << "4" << road << "8"
                                               << "48"
                                               << "" << 48;
        QTest::addRow("fade time, %s", road) << "74310"
                                             << "txtUeberblend" << 10 << "0,2" << road << "3"
                                             << "0,23"
                                             << "0,224" << 7;
    }
    // Asked for twice with no time between the keys: one options window all the same.
    QTest::newRow("options twice by keys at once") << "72140" << start << 4 << "12"
                                                   << "options twice by keys at once"
                                                   << "7"
                                                   << "127"
                                                   << "" << 127;
    // A click on nothing is no move: caret and text stay, no step runs; 0,15 s
    // are 5 steps (4,6875 to the nearest), shown once the box is left.
    QTest::newRow("fade time, click below the output table") << "74310"
                                                             << "txtUeberblend" << 10 << "0,1"
                                                             << "click below the output table"
                                                             << "5"
                                                             << "0,15"
                                                             << "0,16" << 5;
    QTest::newRow("about box twice by keys at once") << "72140" << start << 4 << "12"
                                                     << "about box twice by keys at once"
                                                     << "7"
                                                     << "127"
                                                     << "" << 127;
    // The about box takes the keyboard after the menu opened again: the menu goes.
    QTest::newRow("about box, then its menu again at once") << "72140" << start << 4 << "12"
                                                            << "about box, then its menu again at once"
                                                            << "7"
                                                            << "127"
                                                            << "" << 127;
    // 75400's position table, a window of the page: back in it, the time step is
    // as the user left it, not shown afresh in seconds and selected.
    QStringList table_roads{QStringLiteral("servo editor, then the table"),
                            QStringLiteral("another application, then the table")};
    if (window_manager)
        table_roads << QStringLiteral("Alt+Tab and back");
    for (const QString &road : table_roads)
        QTest::addRow("position table, %s", qPrintable(road)) << "75400"
                                                              << "position table time step" << 51 << "12" << road << "3"
                                                              << "123"
                                                              << "" << 123;
}

void KeyboardRowsX11::nextDigitLandsInTheBox()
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

    World world;
    QVERIFY2(world.start(article, box), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;

    Run run{modules.sim, modules.m, {}, typed, digit, shown, stored};
    Seen &seen = run.seen;
    run_program([&] {
        if (!typed_then_road(run, article, modules.values, box, lncv, false, road))
            return;
        if (!run.digit_sent)
            press({digit});
        if (QTest::currentTestFailed())
            return;
        screenshot(QStringLiteral("digit typed"));
        QLineEdit *address = module_address_box();
        seen.check(QStringLiteral("box"), run.box->text(), run.shown);
        seen.check(QStringLiteral("keyboard in"), name_of(QApplication::focusWidget()), name_of(run.box));
        seen.check(QStringLiteral("Adresse"), address->text(), QString::number(kAddress));
        if (!left.isEmpty()) {
            click(address);
            QVERIFY(wait_for([&] { return QApplication::focusWidget() == address; }));
            seen.check(QStringLiteral("box once left"), run.box->text(), left);
        }
        write_with_toolbar(run, {});
    });

    modules.check(seen, {{lncv, run.stored}});
    report(seen);
}

void KeyboardRowsX11::leavingStepRunsOnce_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // click, Ctrl+A and this
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("after");       // the box after the road
    QTest::addColumn<QString>("keyboard");    // where the road leaves it: "box", "Adresse" or a control
    QTest::addColumn<QStringList>("then");    // keys pressed next
    QTest::addColumn<QString>("shown");       // the box after them
    QTest::addColumn<QList<int>>("messages"); // the texts of the whole run, in turn
    QTest::addColumn<Lncvs>("written");       // the module's LNCVs the write changes

    const bool bare_too = true;
    const QStringList mend{QStringLiteral("ctrl+a"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")};
    if (in_this_session(bare_too)) {
        // 2 s are 62 steps (62,5 to the even one): 1,984 s.
        QTest::newRow("fade time, expert view and back, Tab")
            << "74310"
            << "txtUeberblend"
            << "2"
            << "expert view and back, Tab"
            << "1,984"
            << "Command1" << QStringList() << "" << QList<int>() << QMap<int, int>{{10, 62}};
        // The kind chosen and the address typed survive the expert view; "rot" and
        // "Einstellung übernehmen" put the output at 123 into the table.
        QTest::newRow("output address, expert view and back")
            << "74310"
            << "output 1 Schaltadresse"
            << "12"
            << "expert view and back"
            << "12"
            << "box" << QStringList{QStringLiteral("3")} << "123" << QList<int>{8177}
            << QMap<int, int>{{21, 1230}, {41, 1231}, {61, 0}};
        // The click that brings the window back into another box leaves this
        // one first: 3 s are 94 steps, 3,008 s.
        for (const char *road : {"monitor, then Adresse", "another application, then Adresse"})
            QTest::addRow("fade time, %s", road)
                << "74310"
                << "txtUeberblend"
                << "3" << road << "3,008"
                << "Adresse" << QStringList() << "" << QList<int>() << QMap<int, int>{{10, 94}};
        // A refused start phase shows "?" until the box is left, then what LNCV 4 kept.
        QTest::newRow("start phase refused, monitor, then Adresse")
            << "72140"
            << "txtWartezeit"
            << "300"
            << "monitor, then Adresse"
            << "37"
            << "Adresse" << QStringList() << "" << QList<int>{34} << QMap<int, int>{{4, 37}};
        // Above 4095 the box cannot be left: a click on nothing is no try, the
        // access key of "zurück" and a tab are, refused once each.
        QTest::newRow("exit manager link above 4095, click on nothing")
            << "81510"
            << "exit manager link"
            << "5000"
            << "click below the page's frame"
            << "5000"
            << "box" << mend << "500" << QList<int>{2802} << QMap<int, int>{{13, 500}};
        QTest::newRow("exit manager link above 4095, Alt+Z")
            << "81510"
            << "exit manager link"
            << "5000"
            << "Alt+Z"
            << "5000"
            << "box" << mend << "500" << QList<int>{2802, 2803} << QMap<int, int>{{13, 500}};
        QTest::newRow("track address above 4095, next tab")
            << "81510"
            << "exit manager track 1"
            << "5000"
            << "next tab"
            << "5000"
            << "box" << mend << "500" << QList<int>{2804, 2805} << QMap<int, int>{{20, 500}};
    }
}

void KeyboardRowsX11::leavingStepRunsOnce()
{
    QFETCH(QString, article);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, road);
    QFETCH(QString, after);
    QFETCH(QString, keyboard);
    QFETCH(QStringList, then);
    QFETCH(QString, shown);
    QFETCH(QList<int>, messages);
    QFETCH(Lncvs, written);
    QVERIFY(kRoads.contains(road));

    World world;
    QVERIFY2(world.start(article, box), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;

    Run run{modules.sim, modules.m, {}, typed};
    Seen &seen = run.seen;
    run_program([&] {
        if (!typed_then_road(run, article, modules.values, box, -1, true, road))
            return;
        QVERIFY(run.box);
        seen.check(QStringLiteral("box after the road"), run.box->text(), after);
        const QWidget *meant = keyboard == QLatin1String("box") ? run.box.data()
                               : keyboard == QLatin1String("Adresse")
                                   ? module_address_box()
                                   : active_editor_page()->findChild<QWidget *>(keyboard);
        seen.check(QStringLiteral("keyboard in"), name_of(QApplication::focusWidget()), name_of(meant));
        if (!then.isEmpty()) {
            press(then);
            if (QTest::currentTestFailed())
                return;
            seen.check(QStringLiteral("box then"), run.box->text(), shown);
        }
        take_out_and_write(run, box, messages);
    });

    modules.check(seen, written);
    report(seen);
}

void KeyboardRowsX11::refusedNumberStopsCommands_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("lncv");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("messages"); // the key's and the leaving's

    const QList<int> link{2802, 2803};
    const QList<int> track{2804, 2805};
    for (const char *command :
         {"toolbar write", "Save As", "Ctrl+S", "Sprache Englisch", "another article", "Alt+Z twice at once"})
        if (in_this_session(QLatin1String(command) == QLatin1String("Alt+Z twice at once")))
            QTest::addRow("link, %s", command) << "exit manager link" << 13 << command << link;
    // The click on a button whose move the box refused does nothing.
    QTest::newRow("link, zurück clicked") << "exit manager link" << 13 << "zurück clicked" << link;
    // A view is no move: the typed number comes back with no message of its own.
    if (window_manager)
        QTest::newRow("link, expert view and back")
            << "exit manager link" << 13 << "expert view and back" << QList<int>{2802};
    QTest::newRow("track, another application, next tab")
        << "exit manager track 1" << 20 << "another application, next tab" << track;
    if (window_manager)
        QTest::newRow("track, toolbar write") << "exit manager track 1" << 20 << "toolbar write" << track;
}

void KeyboardRowsX11::refusedNumberStopsCommands()
{
    QFETCH(QString, box);
    QFETCH(int, lncv);
    QFETCH(QString, command);
    QFETCH(QList<int>, messages);
    QVERIFY(kCommands.contains(command));

    World world;
    QVERIFY2(world.start(QStringLiteral("81510"), box), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("refused.lcv"));

    Run run{modules.sim, modules.m, {}, QStringLiteral("5000")};
    Seen &seen = run.seen;
    const QString language = get_text(8060);
    run_program([&] {
        answer_files_with(file);
        const auto plain = qScopeGuard([] { ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}}); });
        open_and_read(run, QStringLiteral("81510"), modules.values);
        if (QTest::currentTestFailed())
            return;
        run.box = box_of(box, -1);
        QVERIFY2(run.box, qPrintable(box));
        type_into(run.box, run.typed, true);
        if (QTest::currentTestFailed())
            return;
        const QString page = active_editor_page()->objectName();
        const qsizetype before = ui::shown().size();
        kCommands.value(command)(run);
        if (QTest::currentTestFailed())
            return;
        // The leaving's message, or what the command would do.
        wait_for([&] { return ui::shown().size() > before + 1 || QFile::exists(file); }, 3000);
        QCoreApplication::processEvents();
        seen.check(QStringLiteral("page"), active_editor_page() ? active_editor_page()->objectName() : QString(), page);
        seen.check(QStringLiteral("box"), run.box ? run.box->text() : QString(), run.typed);
        // The window manager gives the main window back once a message closed, not
        // at once; a bare server may give it to none until the user clicks: the
        // keyboard is the box's in its window all the same.
        wait_for([&] { return QApplication::focusWidget() == run.box; }, 5000);
        seen.check(QStringLiteral("keyboard in"), name_of(main_window()->focusWidget()), name_of(run.box));
        seen.check(QStringLiteral("file written"), QFile::exists(file) ? QStringLiteral("yes") : QStringLiteral("no"),
                   QStringLiteral("no"));
        seen.check(QStringLiteral("module's LNCV while the box shows 5000"),
                   QString::number(run.sim.value(run.module, lncv)),
                   QString::number(modules.module_before.value(lncv)));
        seen.check(QStringLiteral("language"), get_text(8060), language);
        // Mended, the write sends what the box shows. Where another application
        // kept the keyboard, a click into the box brings the window back first.
        if (!main_window_active()) {
            click(run.box);
            QVERIFY(wait_for([&] { return main_window_active() && QApplication::focusWidget() == run.box; }));
        }
        press({QStringLiteral("ctrl+a"), QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0")});
        seen.check(QStringLiteral("box mended"), run.box ? run.box->text() : QString(), QStringLiteral("600"));
        if (!programming_on)
            run.programming_ended = true;
        take_out_and_write(run, box, messages);
    });

    modules.check(seen, {{lncv, 600}});
    report(seen);
}

void KeyboardRowsX11::refusedLeaveKeepsTypedNumber_data()
{
    QTest::addColumn<QString>("box");
    // "Gleis verwenden" ticked: its step puts the keyboard into the box, whose LNCV holds no value.
    QTest::newRow("track ticked") << "exit manager track 1";
    // The track in use at 100: a click into the box.
    QTest::newRow("track in use, clicked into") << "exit manager track 1 in use";
}

void KeyboardRowsX11::refusedLeaveKeepsTypedNumber()
{
    QFETCH(QString, box);
    const int lncv = 20;
    const QString article = QStringLiteral("81510");
    World world;
    QVERIFY2(world.start(article, box), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;

    Run run{modules.sim, modules.m, {}, QStringLiteral("5000")};
    Seen &seen = run.seen;
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        run.box = box_of(box, -1);
        QVERIFY2(run.box, qPrintable(box + QStringLiteral(" not found")));
        const int held = lncv_values[lncv];
        const int module_held = run.sim.value(run.module, lncv);
        {
            RealMessages key(window_manager);
            type_into(run.box, run.typed, true);
            if (QTest::currentTestFailed())
                return;
            seen.check(QStringLiteral("messages of the keys"), QString::number(key.closed_after_a_while()),
                       QStringLiteral("1"));
        }
        seen.check(QStringLiteral("box after the key's message"), run.box ? run.box->text() : QString(), run.typed);
        seen.check(QStringLiteral("LNCV after the key's message"), QString::number(lncv_values[lncv]),
                   QString::number(held));

        // What the user sees under the leave's message.
        QStringList box_under;
        QStringList module_under;
        {
            RealMessages leave(window_manager, [&](QMessageBox *message) {
                box_under << (run.box ? run.box->text() : QString());
                module_under << QString::number(run.sim.value(run.module, lncv));
                // Once the message is on the screen, the window beneath as the user sees it.
                QPointer<QMessageBox> up(message);
                wait_for([&] { return !up || (up->windowHandle() && up->windowHandle()->isExposed()); }, 3000);
                if (up)
                    up->repaint();
                QGuiApplication::sync();
                const QString shot = screenshot(QStringLiteral("under the message"));
                if (!shot.isEmpty())
                    qInfo("screen under the message: %s", qPrintable(shot));
                box_under << (run.box ? run.box->text() : QString());
            });
            other_application_then_next_tab(run);
            if (QTest::currentTestFailed())
                return;
            seen.check(QStringLiteral("messages of the leave"), QString::number(leave.closed_after_a_while()),
                       QStringLiteral("1"));
        }
        seen.check(QStringLiteral("box under the message, as it came and a while later"), box_under.join(u'|'),
                   run.typed + u'|' + run.typed);
        seen.check(QStringLiteral("module under the message"), module_under.join(u'|'), QString::number(module_held));
        seen.check(QStringLiteral("box after the message"), run.box ? run.box->text() : QString(), run.typed);
        seen.check(QStringLiteral("LNCV after the message"), QString::number(lncv_values[lncv]), QString::number(held));
        seen.check(QStringLiteral("keyboard in"), name_of(main_window()->focusWidget()), name_of(run.box));

        // The mend: back into the box where another application kept the keyboard, 600 over the 5000.
        if (!main_window_active()) {
            click(run.box);
            QVERIFY2(wait_for([&] { return main_window_active() && QApplication::focusWidget() == run.box; }),
                     qPrintable("the click left the keyboard in " + name_of(QApplication::focusWidget())));
        }
        press({QStringLiteral("ctrl+a"), QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0")});
        seen.check(QStringLiteral("box mended"), run.box ? run.box->text() : QString(), QStringLiteral("600"));
        if (!programming_on)
            run.programming_ended = true;
        take_out_and_write(run, box, {2804, 2805});
    });

    modules.check(seen, {{lncv, 600}});
    report(seen);
}

void KeyboardRowsX11::importHandsTheAddressBox_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<bool>("click_first");
    // A track's receiver address edited back to what it held (End, Backspace and
    // its last digit) and not left when the import is clicked: its LNCV, or 0.
    QTest::addColumn<int>("pending");
    // The mode chosen again on the mode page before "weiter", or left as read.
    QTest::addColumn<bool>("mode_clicked");
    QTest::newRow("typed at once") << "81510" << false << 0 << true;
    QTest::newRow("clicked into first") << "81510" << true << 0 << true;
    QTest::newRow("another entry being typed") << "81510" << false << 30 << true;
    QTest::newRow("81510, another entry being typed, mode as read") << "81510" << false << 30 << false;
    QTest::newRow("81500, another entry being typed, mode as read") << "81500" << false << 20 << false;
}

void KeyboardRowsX11::importHandsTheAddressBox()
{
    QFETCH(QString, article);
    QFETCH(bool, click_first);
    QFETCH(int, pending);
    QFETCH(bool, mode_clicked);
    const int lncv = 13;
    const bool first = article == QLatin1String("81500");
    const int tab = pending == 0 ? 0 : (pending - 20) / 10;
    World world;
    QVERIFY2(world.start(article, pending == 0 ? QStringLiteral("exit manager")
                                               : QStringLiteral("exit manager track %1 in use").arg(tab + 1)),
             qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;
    Run run{modules.sim, modules.m, {}, QStringLiteral("17")};
    Seen &seen = run.seen;
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        if (mode_clicked) {
            QVERIFY2(exit_manager_page(), "the exit manager's page is not shown");
        } else {
            QVERIFY(click_control("cmdWeiter") &&
                    page_shown(first ? QStringLiteral("frmAusfahr") : QStringLiteral("frm81510_4")));
            QVERIFY(click_control("cmdWeiter") &&
                    page_shown(first ? QStringLiteral("frmAusfahrmanag") : QStringLiteral("frm81510_5")));
        }
        run.box = active_editor_page()->findChild<QLineEdit *>(QStringLiteral("txtAdrEin"));
        QVERIFY(run.box);
        if (pending != 0) {
            auto *tabs = active_editor_page()->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
            QVERIFY(tabs);
            if (tabs->currentIndex() != tab) {
                click(tabs->tabBar(), tabs->tabBar()->tabRect(tab).center());
                QVERIFY(wait_for([&] { return tabs->currentIndex() == tab; }));
            }
            auto *other = active_editor_page()->findChild<QLineEdit *>(QStringLiteral("txtTavraadr_%1").arg(pending));
            QVERIFY(other && other->isVisible());
            const QString held = QString::number(modules.values.value(pending));
            seen.check(QStringLiteral("track %1's address").arg(tab + 1), other->text(), held);
            click(other);
            press({QStringLiteral("End"), QStringLiteral("BackSpace"), held.right(1)});
            seen.check(QStringLiteral("track %1's address, retyped").arg(tab + 1), other->text(), held);
        }
        {
            RealMessages asked(window_manager);
            QVERIFY(click_control("Command2"));
            seen.check(QStringLiteral("messages of the import"), QString::number(asked.closed_after_a_while()),
                       QStringLiteral("1"));
        }
        seen.check(QStringLiteral("keyboard in"), name_of(keyboard_after_message()), name_of(run.box));
        if (click_first)
            click(run.box);
        press({QStringLiteral("1"), QStringLiteral("7")});
        screenshot(QStringLiteral("17 typed into the box handed back"));
        seen.check(QStringLiteral("box typed into"), run.box->text(), run.typed);
        seen.check(QStringLiteral("LNCV typed"), QString::number(lncv_values[lncv]), run.typed);
        press({QStringLiteral("Tab")});
        QVERIFY(wait_for([&] { return !run.box->hasFocus(); }));
        seen.check(QStringLiteral("box once left"), run.box->text(), run.typed);
        take_out_and_write(run, QString(), {first ? 5076 : 2788});
    });
    modules.check(seen, {{lncv, 17}});
    report(seen);
}

void KeyboardRowsX11::lokTakesTheKeyboardAfterAnAddressEdit()
{
    const QString article = QStringLiteral("81510");
    World world;
    QVERIFY2(world.start(article, QStringLiteral("entry manager")), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;
    Run run{modules.sim, modules.m, {}, QStringLiteral("5")};
    Seen &seen = run.seen;
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        // The mode read from the module is chosen: "weiter" twice.
        QVERIFY(click_control("cmdWeiter") && page_shown(QStringLiteral("frm81510_6")));
        QVERIFY(click_control("cmdWeiter") && page_shown(QStringLiteral("frm81510_7")));
        auto *tabs = active_editor_page()->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        click(tabs->tabBar(), tabs->tabBar()->tabRect(2).center());
        QVERIFY(wait_for([&] { return tabs->currentIndex() == 2; }));
        auto *address = active_editor_page()->findChild<QLineEdit *>(QStringLiteral("txtTavraadr_40"));
        QVERIFY(address && address->isVisible());
        click(address);
        press({QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("2"), QStringLiteral("Tab")});
        QVERIFY(wait_for([&] { return !address->hasFocus(); }));
        seen.check(QStringLiteral("receiver address once left"), address->text(), QStringLiteral("32"));
        run.box = active_editor_page()->findChild<QLineEdit *>(QStringLiteral("Text1_425"));
        QVERIFY(run.box);
        QVERIFY(click_control("optLokadr_425"));
        auto *lok = active_editor_page()->findChild<QAbstractButton *>(QStringLiteral("optLokadr_425"));
        auto *memory = active_editor_page()->findChild<QAbstractButton *>(QStringLiteral("chkLokverwenden_42"));
        QVERIFY(lok && memory);
        QVERIFY(wait_for([&] { return lok->isChecked(); }));
        seen.check(QStringLiteral("keyboard in"), name_of(QApplication::focusWidget()), name_of(run.box));
        seen.check(QStringLiteral("loco box open"), run.box->isVisible() && run.box->isEnabled());
        seen.check(QStringLiteral("memory used"), memory->isChecked());
        press({QStringLiteral("5")});
        screenshot(QStringLiteral("5 typed after Lok"));
        seen.check(QStringLiteral("box typed into"), run.box->text(), run.typed);
        seen.check(QStringLiteral("LNCV 42 typed"), QString::number(lncv_values[42]), run.typed);
        press({QStringLiteral("Tab")});
        QVERIFY(wait_for([&] { return !run.box->hasFocus(); }));
        seen.check(QStringLiteral("box once left"), run.box->text(), run.typed);
        seen.check(QStringLiteral("Adresse"), module_address_box()->text(), QString::number(kAddress));
        take_out_and_write(run, QString(), {});
    });
    modules.check(seen, {{42, 5}});
    report(seen);
}

void KeyboardRowsX11::distanceBelowMinimumKeepsTheBox()
{
    const QString article = QStringLiteral("81510");
    World world;
    QVERIFY2(world.start(article, QStringLiteral("Text2")), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;
    Run run{modules.sim, modules.m, {}, QStringLiteral("30")};
    Seen &seen = run.seen;
    const QString minimum = get_text(8868) + QStringLiteral("8") + get_text(8869);
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        run.box = active_editor_page()->findChild<QLineEdit *>(QStringLiteral("Text2"));
        QVERIFY(run.box && run.box->isVisible());
        seen.check(QStringLiteral("distance read"), run.box->text(), QStringLiteral("20"));
        click(run.box);
        QVERIFY(wait_for([&] { return QApplication::focusWidget() == run.box; }));
        press({QStringLiteral("ctrl+a"), QStringLiteral("minus"), QStringLiteral("5")});
        seen.check(QStringLiteral("distance typed"), run.box->text(), QStringLiteral("5"));
        {
            RealMessages asked(window_manager);
            press({QStringLiteral("Tab")});
            seen.check(QStringLiteral("messages at the leave"), QString::number(asked.closed_after_a_while()),
                       QStringLiteral("1"));
        }
        seen.check(QStringLiteral("keyboard in"), name_of(keyboard_after_message()), name_of(run.box));
        seen.check(QStringLiteral("distance refused"), run.box->text(), QStringLiteral("5"));
        seen.check(QStringLiteral("LNCV 14 held"), QString::number(lncv_values[14]), QStringLiteral("31320"));
        press({QStringLiteral("ctrl+a"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("Tab")});
        QVERIFY(wait_for([&] { return !run.box->hasFocus(); }));
        seen.check(QStringLiteral("distance once left"), run.box->text(), run.typed);
        seen.check(QStringLiteral("Adresse"), module_address_box()->text(), QString::number(kAddress));
        write_with_toolbar(run, {minimum});
    });
    modules.check(seen, {{14, 46980}});
    report(seen);
}

void KeyboardRowsX11::typedValueOverExpertCells_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed"); // click, Ctrl+A and this
    QTest::addColumn<Lncvs>("cells");   // set in the expert view
    QTest::addColumn<QString>("shown"); // the box on the way back
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<QString>("after");       // the box after them
    QTest::addColumn<QList<int>>("messages"); // the texts of the whole run, in turn
    QTest::addColumn<Lncvs>("written");       // the module's LNCVs the write changes

    const bool bare_too = true;
    if (in_this_session(bare_too)) {
        // 2 s are 62 steps (62,5 to the even one): 1,984 s once Tab leaves the box.
        QTest::newRow("fade time, soft fade bits set")
            << "74310"
            << "txtUeberblend"
            << "2" << Lncvs{{8, 5}} << "2" << QStringList{QStringLiteral("Tab")} << "1,984" << QList<int>()
            << Lncvs{{8, 5}, {10, 62}};
        // 100 steps of 32 ms.
        QTest::newRow("fade time set") << "74310"
                                       << "txtUeberblend"
                                       << "2" << Lncvs{{10, 100}} << "3,2" << QStringList() << "3,2" << QList<int>()
                                       << Lncvs{{10, 100}};
        // Blink generator 1 of outputs 17 to 20: output 1 keeps "Schaltausgang"
        // and the 12; "3", "rot" and "Einstellung übernehmen" put it at 123.
        QTest::newRow("output address, another output's generator set")
            << "74310"
            << "output 1 Schaltadresse"
            << "12" << Lncvs{{4, 7}} << "12" << QStringList{QStringLiteral("3")} << "123" << QList<int>{8177}
            << Lncvs{{4, 7}, {21, 1230}, {41, 1231}, {61, 0}};
    }
    if (window_manager) {
        // The time step is stored with each key: 25, then 40 from the expert
        // view, 0,48 s shown before the table's window is activated again.
        const QString seconds = QLocale().toString(40 * 0.012, 'g', 6);
        QTest::newRow("position table time step set")
            << "75400"
            << "position table time step"
            << "25" << Lncvs{{51, 40}} << seconds << QStringList() << seconds << QList<int>() << Lncvs{{51, 40}};
        QTest::newRow("position table, servo 2's time step set")
            << "75400"
            << "position table time step"
            << "25" << Lncvs{{52, 7}} << "25" << QStringList() << "25" << QList<int>() << Lncvs{{51, 25}, {52, 7}};
    }
}

void KeyboardRowsX11::typedValueOverExpertCells()
{
    QFETCH(QString, article);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(Lncvs, cells);
    QFETCH(QString, shown);
    QFETCH(QStringList, then);
    QFETCH(QString, after);
    QFETCH(QList<int>, messages);
    QFETCH(Lncvs, written);

    World world;
    QVERIFY2(world.start(article, box), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;

    Run run{modules.sim, modules.m, {}, typed};
    Seen &seen = run.seen;
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        const bool own_window = article == QLatin1String("75400");
        run.box = own_window ? own_window_box(box) : box_of(box, -1);
        QVERIFY2(run.box, qPrintable(box + QStringLiteral(" not found")));
        type_into(run.box, typed);
        if (QTest::currentTestFailed())
            return;
        set_in_expert_view(run, cells);
        if (QTest::currentTestFailed())
            return;
        seen.check(QStringLiteral("box back from the expert view"), run.box->text(), shown);
        if (!own_window)
            seen.check(QStringLiteral("keyboard in"), name_of(QApplication::focusWidget()), name_of(run.box));
        if (!then.isEmpty()) {
            press(then);
            if (QTest::currentTestFailed())
                return;
        }
        seen.check(QStringLiteral("box then"), run.box->text(), after);
        take_out_and_write(run, box, messages);
    });

    modules.check(seen, written);
    report(seen);
}

void KeyboardRowsX11::fileOpenedOverChanges_data()
{
    QTest::addColumn<bool>("save");  // the answer to the save question: Ja, else Nein
    QTest::addColumn<int>("module"); // LNCV 10 in the module after the open
    if (in_this_session(true)) {
        // Ja saves and, with programming on, writes 7 s (219 steps) to the module.
        QTest::newRow("Ja") << true << 219;
        QTest::newRow("Nein") << false << 50;
    }
}

void KeyboardRowsX11::fileOpenedOverChanges()
{
    QFETCH(bool, save);
    QFETCH(int, module);
    const QString article = QStringLiteral("74310");
    const QString box = QStringLiteral("txtUeberblend");
    World world;
    QVERIFY2(world.start(article, box), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;
    const QString a1 = world.env.dir() + QStringLiteral("/a1.lcv");
    const QString a5 = world.env.dir() + QStringLiteral("/a5.lcv");
    const QString copy = world.env.dir() + QStringLiteral("/kopie.lcv");

    Run run{modules.sim, modules.m};
    Seen &seen = run.seen;
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        QPointer<QLineEdit> fade = active_editor_page()->findChild<QLineEdit *>(box);
        QVERIFY(fade);
        QStringList asked;
        QStringList paths{a1};
        ui::set_responder({[&](const ui::Shown &s) {
                               asked << s.text.section(QStringLiteral("\r\n"), 0, 0);
                               return int(save ? ui::Yes : ui::No);
                           },
                           [&](const ui::Shown &) { return paths.isEmpty() ? QString() : paths.takeFirst(); }});
        // 2 s, left, saved as a1.lcv; opened later under another name than the title holds.
        type_into(fade, QStringLiteral("2"));
        press({QStringLiteral("Tab")});
        QCOMPARE(fade->text(), QStringLiteral("1,984"));
        pick_menu("mnuDatei_30");
        QVERIFY2(wait_for([&] { return QFile::exists(a1); }), "a1.lcv not saved");
        QVERIFY(QFile::copy(a1, copy));
        type_into(fade, QStringLiteral("7"));
        press({QStringLiteral("Tab")});
        QCOMPARE(fade->text(), QStringLiteral("7,008"));

        paths = save ? QStringList{a5, copy} : QStringList{copy};
        press({QStringLiteral("ctrl+o")});
        QVERIFY2(wait_for([] { return lncv_values[10] == 62 && !module_exchange_running(); }),
                 "the file was not opened");
        QCoreApplication::processEvents();
        seen.check(QStringLiteral("messages"), asked.join(u'|'),
                   get_text(8978) + QStringLiteral("74310") + get_text(8979));
        seen.check(QStringLiteral("page"), active_editor_page()->objectName(), QStringLiteral("frm74310"));
        seen.check(QStringLiteral("fade time after the open"), fade ? fade->text() : QString(),
                   QStringLiteral("1,984"));
        seen.check(QStringLiteral("title"), active_editor_page()->parentWidget()->windowTitle(), copy);

        asked.clear();
        run.box = fade;
        expert_view_and_back(run);
        if (QTest::currentTestFailed())
            return;
        seen.check(QStringLiteral("messages of the view switch"), asked.join(u'|'), QString());
        seen.check(QStringLiteral("fade time after the view switch"), fade ? fade->text() : QString(),
                   QStringLiteral("1,984"));
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
    });

    modules.check(seen, {{10, module}});
    report(seen);
}

namespace
{

// What xprop prints of a property of a window (or of the root window for "-root").
QString xprop_of(const QString &window, const QString &property)
{
    QProcess xprop;
    const QStringList where =
        window == QLatin1String("-root") ? QStringList{window} : QStringList{QStringLiteral("-id"), window};
    xprop.start(QStringLiteral("xprop"), where + QStringList{property});
    if (!wait_for([&] { return xprop.state() == QProcess::NotRunning; }, 5000))
        return QString();
    return QString::fromLatin1(xprop.readAll()).trimmed();
}

// The client windows from bottom to top, as the window manager stacks them.
QList<quint64> stacking()
{
    QList<quint64> ids;
    const QString list = xprop_of(QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING"));
    for (const QString &id : list.section(u'#', 1).split(u',', Qt::SkipEmptyParts))
        ids << id.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// The table window above the main window in the stacking order.
bool stacked_above(QWidget *window, QWidget *owner)
{
    const QList<quint64> ids = stacking();
    const qsizetype w = ids.indexOf(quint64(window->winId()));
    const qsizetype o = ids.indexOf(quint64(owner->winId()));
    return w >= 0 && o >= 0 && w > o;
}

// ICCCM's WM_STATE of a window: "Normal", "Iconic" or "" (withdrawn).
QString wm_state(QWidget *window)
{
    return xprop_of(window_id(window), QStringLiteral("WM_STATE"))
        .section(QStringLiteral("window state:"), 1)
        .section(u'\n', 0, 0)
        .trimmed();
}

} // namespace

void KeyboardRowsX11::ownedWindowStaysAbove()
{
    if (!window_manager)
        QSKIP("without a window manager nobody stacks or minimises windows");
    const QString article = QStringLiteral("75400");
    World world;
    QVERIFY2(world.start(article, QStringLiteral("position table time step")),
             qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;
    Run run{modules.sim, modules.m};
    Seen &seen = run.seen;
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        MainWindow *mw = main_window();
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_id(mw)});
        QProcess::execute(QStringLiteral("wmctrl"),
                          {QStringLiteral("-i"), QStringLiteral("-r"), window_id(mw), QStringLiteral("-b"),
                           QStringLiteral("add,maximized_vert,maximized_horz")});
        QVERIFY2(wait_for([&] { return mw->isMaximized(); }), "the main window is not maximised");
        QVERIFY2(wait_for(main_window_active), "the main window is not active");
        // The page is laid out anew for the larger window: the button is clicked where it stays.
        auto *button = active_editor_page()->findChild<QWidget *>(QStringLiteral("cmdTabelle_470"));
        QVERIFY(button);
        QPoint at = button->mapToGlobal(QPoint(0, 0));
        QVERIFY2(wait_for([&] {
                     QTest::qWait(200);
                     const QPoint now = button->mapToGlobal(QPoint(0, 0));
                     return std::exchange(at, now) == now && button->isVisible();
                 }),
                 "the page never settled");
        QVERIFY(click_control("cmdTabelle_470"));
        QWidget *table = nullptr;
        QVERIFY2(wait_for([&] { return (table = top_level("frmServoTabelle")); }, 20000),
                 "the position table did not open");
        QVERIFY2(wait_for([&] { return wm_state(table) == "Normal"; }, 20000),
                 qPrintable(QStringLiteral("the position table is not shown: ") + wm_state(table)));
        seen.check(QStringLiteral("owner named to the window manager"),
                   xprop_of(window_id(table), QStringLiteral("WM_TRANSIENT_FOR")).section(u'#', 1).trimmed(),
                   window_id(mw));

        // A click into a box of the page: the main window takes the keyboard, the table stays above.
        QLineEdit *box = nullptr;
        for (QLineEdit *e : active_editor_page()->findChildren<QLineEdit *>())
            if (!box && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
                !table->frameGeometry().intersects(QRect(e->mapToGlobal(QPoint(0, 0)), e->size())))
                box = e;
        QVERIFY(box);
        click(box);
        seen.check(QStringLiteral("main window active after the click"), wait_for(main_window_active, 5000));
        seen.check(QStringLiteral("table above the main window after the click"),
                   wait_for([&] { return stacked_above(table, mw); }, 3000));
        seen.check(QStringLiteral("table still shown"), wm_state(table), QStringLiteral("Normal"));

        // Minimised with its owner, shown with it.
        xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window_id(mw)});
        seen.check(QStringLiteral("table minimised with the main window"),
                   wait_for([&] { return wm_state(table) == QLatin1String("Iconic"); }, 5000));
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_id(mw)});
        seen.check(QStringLiteral("table shown again with the main window"),
                   wait_for([&] { return wm_state(table) == QLatin1String("Normal"); }, 5000));
        seen.check(QStringLiteral("table above the main window again"),
                   wait_for([&] { return stacked_above(table, mw); }, 3000));
    });
    report(seen);
}

int run_keyboard_rows(int argc, char **argv, XSession::WindowManager wm, const QStringList &functions)
{
    return run_x11_rows(argc, argv, wm, functions, [](const QString &x_error, bool has_window_manager) {
        window_manager = has_window_manager;
        return std::make_unique<KeyboardRowsX11>(x_error);
    });
}

void KeyboardRowsX11::adresseWhileProgramming_data()
{
    QTest::addColumn<QStringList>("keys"); // after the click and Ctrl+A, before Return
    QTest::newRow("the neighbour's address") << QStringList{QStringLiteral("4")};
    QTest::newRow("emptied, a minus") << QStringList{QStringLiteral("BackSpace"), QStringLiteral("minus")};
}

void KeyboardRowsX11::adresseWhileProgramming()
{
    QFETCH(QStringList, keys);
    const QString article = QStringLiteral("72140");
    World world;
    QVERIFY2(world.start(article, QString()), qPrintable(world.modules.sim.error_text()));
    Modules &modules = world.modules;
    LnSim &sim = modules.sim;
    Run run{sim, modules.m};
    Seen &seen = run.seen;
    run_program([&] {
        open_and_read(run, article, modules.values);
        if (QTest::currentTestFailed())
            return;
        QLineEdit *address = module_address_box();
        click(address);
        seen.check(QStringLiteral("keyboard in Adresse"),
                   wait_for([&] { return QApplication::focusWidget() == address; }));
        press(QStringList{QStringLiteral("ctrl+a")} + keys + QStringList{QStringLiteral("Return")});
        screenshot(QStringLiteral("keys in Adresse while programming"));
        seen.check(QStringLiteral("Adresse"), address->text(), QString::number(kAddress));
        seen.check(QStringLiteral("LNCV 0"), QString::number(lncv_values[0]), QString::number(kAddress));
        seen.check(QStringLiteral("module 3 still in programming mode"),
                   programming_on && sim.module(modules.m).programming);
        seen.check(QStringLiteral("module 4 not switched on"), !sim.module(modules.o).programming);

        click(main_button("btn2"));
        QVERIFY2(wait_for([&] { return !programming_on && !sim.module(modules.m).programming; }),
                 "programming did not end");
        type_into(address, QString::number(kOtherAddress));
        if (QTest::currentTestFailed())
            return;
        press({QStringLiteral("Return")});
        seen.check(QStringLiteral("module 4 switched on by Return"),
                   wait_for([&] { return programming_on && sim.module(modules.o).programming; }));
        seen.check(QStringLiteral("module 3 stays off"), !sim.module(modules.m).programming);
        click(main_button("btn2"));
        QVERIFY2(wait_for([&] { return !programming_on && !sim.module(modules.o).programming; }),
                 "programming did not end");
        seen.check(QStringLiteral("messages"), QString::number(ui::shown().size()), QStringLiteral("0"));
    });
    seen.check(QStringLiteral("module 3 at its address"), QString::number(sim.module(modules.m).address),
               QString::number(kAddress));
    seen.check(QStringLiteral("module 4 at its address"), QString::number(sim.module(modules.o).address),
               QString::number(kOtherAddress));
    report(seen);
}
