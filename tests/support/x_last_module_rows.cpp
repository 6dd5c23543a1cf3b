// The last module on a real X server: re-opened by the next start only, as
// the article it was, never by an activation of the main window.
#include "support/x_last_module_rows.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/main_frame.h"
#include "services/programming_state.h"
#include "support/lnsim.h"
#include "support/program_run.h"
#include "support/shown_dialogs.h"
#include "support/test_env.h"
#include "support/x_program.h"
#include "support/x_user.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace xuser;

namespace
{

// Whether the session has a window manager that activates and closes windows.
bool window_manager = true;

using Seen = SeenOnRow;

QString open_window_name()
{
    const EditorForm *page = active_editor_page();
    return page ? page->objectName() : article_open ? QStringLiteral("(an article)") : QStringLiteral("none");
}

// No module window comes up: an activation would have opened it at once, so a
// short while is enough to see it.
void check_none_opens(Seen &seen, const QString &after)
{
    wait_for([] { return article_open || active_editor_page(); }, 500);
    seen.check(QStringLiteral("no module window after ") + after, !article_open && !active_editor_page(),
               open_window_name() + QStringLiteral(", article box \"") + article_text() + u'"');
}

// The page as the user sees it: a control of it painted (which takes a while
// on a busy machine), the painting flushed to the X server.
bool painted(QWidget *page)
{
    struct Paints : QObject {
        QPointer<QWidget> page;
        bool seen = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && page && o->isWidgetType() &&
                page->isAncestorOf(static_cast<QWidget *>(o)))
                seen = true;
            return false;
        }
    };
    auto *paints = static_cast<Paints *>(page->property("kvPaints").value<QObject *>());
    if (!paints) {
        paints = new Paints;
        paints->page = page;
        paints->setParent(page);
        page->setProperty("kvPaints", QVariant::fromValue<QObject *>(paints));
        qApp->installEventFilter(paints);
    }
    if (!paints->seen)
        return false;
    QGuiApplication::sync();
    return true;
}

void open_booster(Seen &seen)
{
    double_click_in_list(QStringLiteral("72140"));
    if (!QTest::currentTestFailed())
        seen.check(QStringLiteral("72140 opened"), page_open(QStringLiteral("frm72140")), open_window_name());
}

// The box holding the keyboard and what it shows, in the window that has it.
QString keyboard_place()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(none)");
    const auto *box = qobject_cast<QLineEdit *>(w);
    return w->objectName() + QStringLiteral(": \"") + (box ? box->text() : QString()) + u'"';
}

void click_child(QWidget *window, const char *name)
{
    auto *w = window->findChild<QWidget *>(QLatin1String(name));
    QVERIFY2(w && w->isVisible(), name);
    click(w);
}

// "Allgemein" > "Optionen", the option left as it is or switched off on the
// tab "Sonstiges", then "Übernehmen".
void options_taken(Seen &seen, bool option_off)
{
    pick_menu("mnuAllgemein_10");
    if (QTest::currentTestFailed())
        return;
    QPointer<QWidget> options;
    QVERIFY2(
        wait_for([&] { return (options = shown_window(QStringLiteral("frmOptionen"))) && options->isActiveWindow(); }),
        "the options are not shown and active");
    if (option_off) {
        auto *tabs = options->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QVERIFY(tabs);
        int other = 0;
        while (other < tabs->count() && tabs->tabText(other) != get_text(7216))
            ++other;
        click(tabs->tabBar(), tabs->tabBar()->tabRect(other).center());
        QVERIFY2(wait_for([&] { return tabs->currentIndex() == other; }), "the tab did not come to the front");
        click_child(options, "chkLastView");
    } else {
        // The connection chosen already, clicked again: "Übernehmen" is offered.
        click_child(options, "opMS_2");
    }
    auto *ok = options->findChild<QAbstractButton *>(QStringLiteral("cmdOK"));
    QVERIFY2(wait_for([&] { return ok->isEnabled(); }), "Übernehmen not offered");
    click(ok);
    QVERIFY2(wait_for([&] { return !options || !options->isVisible(); }), "Übernehmen left the options open");
    seen.check(QStringLiteral("main window active again after the options"), wait_for(main_window_active, 5000));
}

// A click into another application, which takes the keyboard; then a click on
// the main window's status bar brings the program back.
void other_application_then_main_window(Seen &seen)
{
    OtherApplication app;
    const bool away = into_other_application(app, window_manager);
    if (QTest::currentTestFailed())
        return;
    seen.check(QStringLiteral("program inactive once the other application was clicked"), away);
    click(main_window()->statusBar());
    seen.check(QStringLiteral("main window active after the click on it"), wait_for(main_window_active, 5000));
}

} // namespace

void LastModuleRowsX11::initTestCase()
{
    QVERIFY2(x_error_.isEmpty(), qPrintable(x_error_));
    watch_arrivals();
}

void LastModuleRowsX11::reopenedAtTheStartOnly_data()
{
    QTest::addColumn<bool>("optionOff");
    QTest::newRow("option kept") << false;
    QTest::newRow("option switched off") << true;
}

void LastModuleRowsX11::reopenedAtTheStartOnly()
{
    QFETCH(bool, optionOff);
    TestEnv env(TestEnv::Empty);
    LnSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.error_text()));
    sim.add_module(7214, 3, {});
    put_readme_ini(env, sim.port_name());
    const AnsweredLink answered;
    Seen seen;
    QString fresh; // the page as a double click opens it

    run_program([&] {
        QVERIFY2(main_window_up(window_manager), "the main window never became active");
        seen.check(QStringLiteral("nothing opened at the first start"), !article_open, open_window_name());
        open_booster(seen);
        close_box();
        QVERIFY2(wait_for([] { return !article_open && !active_editor_page(); }), "the close box left 72140 open");
        options_taken(seen, optionOff);
        if (QTest::currentTestFailed())
            return;
        check_none_opens(seen, QStringLiteral("the options closed"));
        screenshot(QStringLiteral("options closed"));
        other_application_then_main_window(seen);
        if (QTest::currentTestFailed())
            return;
        check_none_opens(seen, QStringLiteral("another application, then the main window"));
        // Left open as the program closes: what the next start may open.
        open_booster(seen);
        fresh = keyboard_place();
    });
    if (QTest::currentTestFailed())
        return;
    const QVariant stored = QSettings(QStringLiteral("Morvenhal"), QStringLiteral("Korvista")).value("xLastModule");
    seen.check(QStringLiteral("stored last module"), stored.toInt() == (optionOff ? 0 : 72140), stored.toString());
    // The close ended the run with the article open; a new process starts without it.
    reset_run_state();

    run_program([&] {
        if (optionOff) {
            QVERIFY2(main_window_up(window_manager), "the main window never became active");
            check_none_opens(seen, QStringLiteral("the next start"));
            return;
        }
        // Before any click: on a bare server nothing has activated the window.
        seen.check(QStringLiteral("the next start opened the booster page"), page_open(QStringLiteral("frm72140")),
                   open_window_name());
        seen.check(QStringLiteral("as the article 72140"), article_text() == QLatin1String("72140"), article_text());
        if (!window_manager)
            seen.check(QStringLiteral("no window activated by the program"), !QApplication::activeWindow());
        if (EditorForm *page = active_editor_page(); page && wait_for([page] { return painted(page); }))
            screenshot(QStringLiteral("next start"));
        QVERIFY2(main_window_up(window_manager), "the main window never became active");
        wait_for([] { return false; }, 300); // what the activation may bring
        seen.check(QStringLiteral("the booster page still the one open"),
                   open_window_name() == QLatin1String("frm72140"), open_window_name());
        // Activated later or not, the page shows what a double click shows.
        const QString place = keyboard_place();
        seen.check(QStringLiteral("keyboard in the page"), place == fresh, place + QStringLiteral(", fresh: ") + fresh);
    });
    seen.report();
}

int run_last_module_rows(int argc, char **argv, XSession::WindowManager wm)
{
    return run_x11_rows(argc, argv, wm, {QStringLiteral("reopenedAtTheStartOnly")},
                        [](const QString &x_error, bool has_window_manager) {
                            window_manager = has_window_manager;
                            return std::make_unique<LastModuleRowsX11>(x_error);
                        });
}
