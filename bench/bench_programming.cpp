// Reads a module of 2048 LNCVs through the whole read command (main window,
// toolbar, progress bars, expert table) from the module simulator running as
// its own process (lnsim), so the processor time measured here is the
// program's own share. Also counts how often the progress bar repaints and how
// regularly a 20 ms timer gets through while the read runs.
#include "bench_support.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "link/link.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "mainwindow/programming_commands.h"
#include "platform/ui_dialogs.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace
{

// Counts the processor time of all threads of this process. A child process such as lnsim has its
// own clock and stays out, and only the difference of two calls means anything.
double cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Sits in front of the watched widget and counts its paint events. eventFilter() must return
// false, or the widget would no longer receive its events and the bar would stay unpainted.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// 7919 is odd, so LNCVs 1 to 2048 all get different values and a swapped or shifted one shows up
// as wrong: 1 gives 7919, 9 gives 71271 - 65536 = 5735.
int value_of(int n)
{
    return (n * 7919) % 65536;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp bench_app(argc, argv);
    constexpr int kLncvs = 2048;

    QStringList values;
    for (int n = 1; n <= kLncvs; ++n)
        values << QStringLiteral("%1=%2").arg(n).arg(value_of(n));
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lnsim"),
              {QStringLiteral("--link"), bench_lnsim_link(), QStringLiteral("--module"),
               QStringLiteral("7540:3:") + values.join(u',')});
    // The first line lnsim writes is the name of its port, so waiting for output also proves that
    // it is running.
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_programming: lnsim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();

    answer_all(ui::No);
    MainWindow *mw = ensure_main_window();
    mw->show();
    load_catalogue();
    install_article_choice();
    LNinterface = true;
    LN_USB = true;
    ComPort = port;
    // Must follow load_catalogue(), which supplies the list searched here, and come before the
    // article is chosen below.
    catalogue_lncv_counts[catalogue_article_numbers.indexOf(QStringLiteral("75400"))] = kLncvs;

    set_article_text(QStringLiteral("75400"));
    cmbArtikel_click();
    set_module_address_text(QStringLiteral("3"));
    lncv_values[0] = 3;
    programming_on_command();
    if (!programming_on) {
        std::fprintf(stderr, "bench_programming: programming did not start on %s\n", qPrintable(port));
        return 1;
    }

    PaintCounter paints;
    if (auto *bar = mw->findChild<QProgressBar *>(QStringLiteral("progress")))
        bar->installEventFilter(&paints);
    QTimer tick;
    int ticks = 0;
    qint64 last_tick = 0, worst_gap = 0;
    QElapsedTimer wall;
    // Ticks arrive only when the read lets events through. last_tick starts at 0, the start of the
    // read, so the first gap counts from there.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = wall.elapsed();
        worst_gap = std::max(worst_gap, now - last_tick);
        last_tick = now;
        ++ticks;
    });
    tick.start(20);

    const double cpu0 = cpu_seconds();
    wall.start();
    read_module_command();
    const double ms = wall.nsecsElapsed() / 1e6;
    const double cpu_ms = (cpu_seconds() - cpu0) * 1000;
    // Adds the stretch from the last tick to the end of the read: a last tick at 900 ms in a read
    // of 1000 ms gives 100. Without any tick, the gap is the whole read.
    worst_gap = std::max(worst_gap, wall.elapsed() - last_tick);
    tick.stop();

    int wrong = 0;
    // The working value and the value kept as read must both match; an LNCV with both wrong still
    // counts once.
    for (int n = 1; n <= kLncvs; ++n)
        if (lncv_values[n] != value_of(n) || lncv_values_read[n] != value_of(n))
            ++wrong;
    std::printf("read command, %d LNCVs from lnsim: %.0f ms in all, %.3f ms per LNCV; processor (program only) "
                "%.0f ms, %.3f ms per LNCV; %d wrong\n",
                kLncvs, ms, ms / kLncvs, cpu_ms, cpu_ms / kLncvs, wrong);
    std::printf("during the read: progress bar painted %d times, 20 ms timer fired %d times, longest gap %lld ms\n",
                paints.paints, ticks, static_cast<long long>(worst_gap));

    // Programming is ended while lnsim is still running; only then is the process stopped.
    programming_off_command();
    sim.terminate();
    sim.waitForFinished(2000);
    destroy_main_window();
    return wrong == 0 ? 0 : 1;
}
