#pragma once
// Small helpers the GUI benches share.
#include "editors/framework/editor_registry.h"
#include "platform/ui_dialogs.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>

// Milliseconds since the timer started, with sub-millisecond resolution.
inline double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Clicks a button of the active editor page by name (and array index).
inline void click(const QString &name, int index = -1)
{
    if (auto *b = qobject_cast<QAbstractButton *>(find_control(name, index)))
        b->click();
}

// The application of a bench: offscreen unless a platform is asked for, with
// settings in a temp folder. `quiet` drops Qt's notes, which would drown the figures.
struct BenchApp {
    static int &prepare(int &argc, bool quiet)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (quiet)
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return argc;
    }
    BenchApp(int &argc, char **argv, bool quiet = false) : app(prepare(argc, quiet), argv) {}
    QApplication app;
    TestEnv env;
};

// Answers every message box with `answer`.
inline void answer_all(ui::Answer answer)
{
    ui::set_responder(ui::Responder{[answer](const ui::Shown &) { return int(answer); }, {}});
}
