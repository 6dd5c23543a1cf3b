#pragma once
// Small helpers the GUI benches share.
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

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

// The language of the texts: LNGID=<id> in the environment, else German.
inline void bench_language()
{
    const int id = qEnvironmentVariableIntValue("LNGID");
    language_id = int16_t(is_valid_language_id(id) ? id : 1);
}

// The application of a bench: offscreen unless a platform is asked for, with
// settings in a temp folder and the language of LNGID. `quiet` drops Qt's notes,
// which would drown the figures.
struct BenchApp {
    static int &prepare(int &argc, bool quiet)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (quiet)
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return argc;
    }
    BenchApp(int &argc, char **argv, bool quiet = false) : app(prepare(argc, quiet), argv) { bench_language(); }
    QApplication app;
    TestEnv env;
};

// A link of the bench's own for lnsim, in the bench's temporary folder, so that
// a simulator the user keeps running on the default link is left alone.
inline QString bench_lnsim_link()
{
    return qEnvironmentVariable("TEMP") + QStringLiteral("/lnsim");
}

// Answers every message box with `answer`.
inline void answer_all(ui::Answer answer)
{
    ui::set_responder(ui::Responder{[answer](const ui::Shown &) { return int(answer); }, {}});
}

// A page of `window` created, shown, and activated `runs` times more with
// vary(i) changing the module before each; the figures printed. shoot(form)
// takes pictures of the page before it is closed.
inline void bench_page_activation(const QString &window, int article, int runs, const std::function<void(int)> &vary,
                                  const std::function<void(EditorForm *)> &shoot)
{
    current_article_code = article;
    QElapsedTimer t;
    t.start();
    EditorForm *form = editor_form(window);
    const double create_ms = ms(t);
    t.restart();
    show_editor_form(form);
    const double first_ms = ms(t);
    const int controls = static_cast<int>(form->findChildren<QWidget *>().size());
    t.restart();
    for (int i = 0; i < runs; ++i) {
        vary(i);
        form->run_activate();
    }
    const double activate_ms = ms(t) / runs;
    shoot(form);
    std::printf("%-10s article %d: %4d controls, creation and load %.1f ms, first activation %.1f ms, "
                "activation %.2f ms\n",
                qPrintable(window), article, controls, create_ms, first_ms, activate_ms);
    hide_editor_form(form);
    forget_editor_forms();
}

// The main window shown for the station-track pages, every message box
// answered No, no module marked as programmed and every LNCV 0.
inline void track_bench_start()
{
    answer_all(ui::No);
    ensure_main_window()->show();
    Mflag = false;
    lncv_values.fill(0);
}

// A page of `window` opened (creation, load, first activation) with LNCVs up
// to count, then step(form, i) timed over runs; the figures printed against
// their bounds, the step named as `what`.
inline void bench_page_step(const char *window, int article, int count, int runs, const char *what,
                            const std::function<void(EditorForm *, int)> &step)
{
    current_article_code = article;
    lncv_count = count;
    QElapsedTimer t;
    t.start();
    EditorForm *form = editor_form(QLatin1String(window));
    show_editor_form(form);
    const double open_ms = ms(t);
    const int controls = static_cast<int>(form->findChildren<QWidget *>().size());
    t.restart();
    for (int i = 0; i < runs; ++i)
        step(form, i);
    const double step_ms = ms(t) / runs;
    std::printf("%-16s %4d controls: open %.1f ms (bound 300), %s %.2f ms (bound 20)\n", window, controls, open_ms,
                what, step_ms);
    close_editor_form(form);
}

// The main window saved as shot_dir/name.png once the page has settled.
inline void save_shot(const QString &shot_dir, const QString &name)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    main_window()->grab().save(shot_dir + u'/' + name + QStringLiteral(".png"));
}
