// Opens the exit manager's station-track pages of both generations (load step
// with captions, first activation) and times the fill that a module read runs;
// then the import of an entry manager's table from a simulated module over a
// pseudo-terminal, and what waiting for a silent entry manager costs the processor.
#include "bench_support.h"
#include "editors/automation/pages/exit_track_page.h"
#include "link/link.h"
#include "support/sim_link.h"

#include <QElapsedTimer>
#include <QAbstractButton>
#include <QLineEdit>
#include <cstdio>
#include <ctime>

namespace
{
// The fill a module read runs.
void bench(const char *window, int article, int count, int runs)
{
    bench_page_step(window, article, count, runs, "fill", [](EditorForm *, int i) {
        for (int b = 20; b <= 110; b += 10) {
            lncv_values[b] = (i + b) % 3 ? b : 0;
            lncv_values[b + 1] = (i % 2) ? 20241 : 121;
        }
        fill_current_editor();
    });
}

double cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// "aus Modul laden" on the 81510 page; silent: no entry manager answers.
int bench_import(bool silent)
{
    SimLink link(link_timings.read_reply);
    if (!link.ok()) {
        std::fprintf(stderr, "bench_exit_tracks: %s\n", qPrintable(link.error()));
        return 1;
    }
    link_timings.tries = silent ? 2 : link_timings.tries;
    link.sim.add_module(8151, 5);
    QMap<int, int> table;
    for (int n = 20; n <= 127; ++n)
        table[n] = n * 3;
    if (!silent)
        link.sim.add_module(8151, 9, table);
    current_article_code = 8151;
    lncv_count = 127;
    lncv_values[0] = 5;
    set_module_address_text(QStringLiteral("5"));
    EditorForm *form = editor_form(QStringLiteral("frm81510_5"));
    show_editor_form(form);
    form->findChild<QLineEdit *>(QStringLiteral("txtAdrEin"))->setText(QStringLiteral("9"));
    auto *command = form->findChild<QAbstractButton *>(QStringLiteral("Command2"));
    const double cpu0 = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    command->click();
    const double ms = wall.nsecsElapsed() / 1e6;
    const double cpu = (cpu_seconds() - cpu0) * 1000;
    const int lncvs = 108 - 10 - 3; // 20..127 less the routes and the bypass rows, which are kept
    if (silent)
        std::printf("import, no entry manager: %.2f s waited, processor %.1f ms = %.2f%% of one core\n", ms / 1000, cpu,
                    100 * cpu / ms);
    else
        std::printf(
            "import of %d LNCVs: %.1f ms, %.3f ms per LNCV (bound 1), processor %.3f ms per LNCV, LNCV 127 %s\n", lncvs,
            ms, ms / lncvs, cpu / lncvs, lncv_values[127] == 381 ? "taken" : "MISSING");
    const bool taken = silent || lncv_values[127] == 381;
    close_editor_form(form);
    close_port();
    return taken ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    BenchApp bench_app(argc, argv);
    track_bench_start();
    lncv_values[2] = 1;
    lncv_values[13] = 5;
    for (int n = 22; n <= 119; ++n)
        if (n % 10 >= 2)
            lncv_values[n] = n * 7;
    lncv_values[120] = 500;
    bench("frmAusfahrmanag", 8150, 119, 50);
    bench("frm81510_5", 8151, 127, 50);
    if (bench_import(false) != 0)
        return 1;
    return bench_import(true);
}
