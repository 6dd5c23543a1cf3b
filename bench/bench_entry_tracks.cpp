// Opens the entry manager's station-track pages of both generations (load step
// with captions, first activation) and times what a key in a loco-address box
// runs: the whole activation again, category lists included.
#include "editors/automation/pages/entry_track_page.h"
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
    auto *page = qobject_cast<EntryTrackPage *>(form);

    t.restart();
    for (int i = 0; i < runs; ++i) {
        lncv_values[23] = 1 + i;
        page->refresh();
    }
    const double key_ms = t.nsecsElapsed() / 1e6 / runs;
    std::printf("%-16s %4d controls: open %.1f ms (bound 300), key in a loco box %.2f ms (bound 20)\n", window,
                controls, open_ms, key_ms);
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
    lncv_values[13] = 5;
    lncv_values[15] = 32;
    lncv_values[16] = 205;
    for (int b = 20; b <= 110; b += 10) {
        lncv_values[b] = b;
        lncv_values[b + 1] = 121;
        for (int n = b + 2; n <= b + 9; ++n)
            lncv_values[n] = n % 3 ? n * 7 : 20001 + n % 4;
    }
    lncv_values[120] = 500;
    bench("frmEinfahrmanag", 8150, 119, 30);
    bench("frm81510_7", 8151, 127, 30);
    return 0;
}
