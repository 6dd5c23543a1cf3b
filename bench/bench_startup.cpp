// Time from the start of the start-up sequence to the shown main window, in a
// fresh program folder (first run) and again in the same folder. The first
// figure also holds the creation of the application object and waits until
// the window is exposed on screen.
#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/log.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>

namespace
{
bool wait_exposed(int timeout_ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeout_ms) {
        QWindow *w = main_window() ? main_window()->windowHandle() : nullptr;
        if (w && w->isExposed())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer cold;
    cold.start();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::set_responder({});
    {
        TestEnv env(TestEnv::Empty);
        if (run_startup(QStringLiteral("LNGID=1")) != -1 || !wait_exposed(5000))
            return 1;
        std::printf("cold start (application object, first run, window exposed): %.1f ms on %s\n",
                    cold.nsecsElapsed() / 1e6, qPrintable(QGuiApplication::platformName()));
        destroy_main_window();
        close_log();
    }
    constexpr int kRuns = 5;
    double first = 0, again = 0;
    for (int i = 0; i < kRuns; ++i) {
        TestEnv env(TestEnv::Empty);
        QElapsedTimer t;
        t.start();
        if (run_startup(QStringLiteral("LNGID=1")) != -1)
            return 1;
        first += t.nsecsElapsed() / 1e6;
        destroy_main_window();
        close_log();
        t.restart();
        if (run_startup(QStringLiteral("LNGID=1")) != -1)
            return 1;
        again += t.nsecsElapsed() / 1e6;
        destroy_main_window();
    }
    std::printf("start-up to shown main window: first run %.1f ms, later run %.1f ms (mean of %d)\n", first / kRuns,
                again / kRuns, kRuns);
    return 0;
}
