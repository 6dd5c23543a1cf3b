/*
 * Runs the whole program inside a test and clears up after it. The test's action is queued before
 * the program's entry is called, so it runs from the event loop; when it returns, the main window
 * is closed. The window, the editor forms and pending deletions are then cleared away for the next
 * run.
 */
#include "support/program_run.h"

#include "app/startup.h"
#include "editors/framework/editor_registry.h"
#include "link/link.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

void put_readme_ini(const TestEnv &env, const QString &port)
{
    put_file(env.app() + "/KVT.INI", "[LngPtnr]\r\nLngId=1\r\n[INTERFACE]\r\nLNinterface=True\r\nLN_USB=True\r\n"
                                     "[ComPort]\r\nComPort=" +
                                         port.toLatin1() + "\r\n");
}

void run_program(const std::function<void()> &act)
{
    ui::clear_shown();
    ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
    // QCOMPARE leaves this function when it fails, so a guard clears the responder.
    const auto answers = qScopeGuard([] { ui::clear_responder(); });
    bool ran = false;
    QTimer::singleShot(0, [&] {
        const auto close = qScopeGuard([] {
            // A run that failed half-way may leave a window of its own open.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != main_window() && w->objectName() == QLatin1String("frmOptionen"))
                    w->close();
            if (MainWindow *mw = main_window())
                mw->close();
        });
        // Set before act, so that ran tells whether the action was reached, not whether it
        // succeeded.
        ran = true;
        act();
    });
    // A run that hangs must not hold the suite.
    QTimer guard;
    guard.setSingleShot(true);
    // After 120 seconds the event loop is ended with code 1, not the 0 expected below.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(120000);
    char name[] = "korvista";
    char *argv[] = {name, nullptr};
    QCOMPARE(Main(1, argv), 0);
    destroy_main_window();
    forget_editor_forms();
    // Deletions asked for with deleteLater() wait for an event loop; here they are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ran);
}

AnsweredLink::AnsweredLink()
{
    // The member saved is initialised before this body runs, so it holds the earlier timings.
    link_timings.start_reply = link_timings.read_reply = link_timings.write_reply = SimLink::kReplyWait;
}

AnsweredLink::~AnsweredLink()
{
    link_timings = saved;
    set_comm1(nullptr);
}
