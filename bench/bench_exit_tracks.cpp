// Opens the exit manager's station-track pages of both generations (load step
// with captions, first activation) and times the fill that a module read runs.
#include "editors/automation/pages/exit_track_page.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace
{
void bench(const char *window, int article, int count, int runs)
{
    current_article_code = article;
    lncv_count = count;
    QElapsedTimer t;
    t.start();
    EditorForm *form = editor_form(QLatin1String(window));
    show_editor_form(form);
    const double open_ms = t.nsecsElapsed() / 1e6;
    const int controls = static_cast<int>(form->findChildren<QWidget *>().size());

    t.restart();
    for (int i = 0; i < runs; ++i) {
        for (int b = 20; b <= 110; b += 10) {
            lncv_values[b] = (i + b) % 3 ? b : 0;
            lncv_values[b + 1] = (i % 2) ? 20241 : 121;
        }
        fill_current_editor();
    }
    const double fill_ms = t.nsecsElapsed() / 1e6 / runs;
    std::printf("%-16s %4d controls: open %.1f ms (bound 300), fill %.2f ms (bound 20)\n", window, controls,
                open_ms, fill_ms);
    close_editor_form(form);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env;
    ui::set_responder(ui::Responder{[](const ui::Shown &) { return int(ui::No); }, {}});
    ensure_main_window()->show();
    Mflag = false;
    lncv_values.fill(0);
    lncv_values[2] = 1;
    lncv_values[13] = 5;
    for (int n = 22; n <= 119; ++n)
        if (n % 10 >= 2)
            lncv_values[n] = n * 7;
    lncv_values[120] = 500;
    bench("frmAusfahrmanag", 8150, 119, 50);
    bench("frm81510_5", 8151, 127, 50);
    return 0;
}
