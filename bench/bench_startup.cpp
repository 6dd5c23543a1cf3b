// Time from the start of the start-up sequence to the shown main window, in a
// fresh program folder (first run) and again in the same folder.
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "startup/log.h"
#include "startup/startup.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::set_responder({});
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
