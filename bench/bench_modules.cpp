// Opening the largest module editor pages: load plus first fill, and a refill.
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/working_state.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace
{

// Best and worst of the rounds: the first round also pays for fonts and styles.
struct Figures {
    // The best times start far too high and the worst at 0, so the first round sets all four.
    double open_ms = 1e9, refill_ms = 1e9;
    double open_worst = 0, refill_worst = 0;
};

// Creates, shows, refills and closes the page once per round, so every opening is measured on a
// new page.
Figures measure(const char *window, int code, int count, int rounds)
{
    Figures f;
    for (int r = 0; r < rounds; ++r) {
        current_article_code = code;
        lncv_count = count;
        // Both arrays get the same values, so the page opens unchanged. LNCV 3 gets 111 * 10 + 1 =
        // 1111; the refill below gives it 159 * 10 + 0 = 1590.
        for (int n = 1; n <= count; ++n)
            lncv_values[n] = lncv_values_read[n] = (n * 37) % 2000 * 10 + (n % 2);
        QElapsedTimer t;
        t.start();
        EditorForm *form = editor_form(QString::fromLatin1(window));
        current_editor_form = form;
        show_editor_form(form);
        const double open = t.nsecsElapsed() / 1e6;
        f.open_ms = std::min(f.open_ms, open);
        f.open_worst = std::max(f.open_worst, open);
        // The refill shows other values than the first fill.
        for (int n = 1; n <= count; ++n)
            lncv_values[n] = (n * 53) % 2000 * 10 + ((n + 1) % 2);
        // The refill takes no form as argument but works on the current editor, so its time
        // belongs to this page only if the page is active. The warning does not stop the run.
        if (active_editor_page() != form)
            std::fprintf(stderr, "%s is not the active page\n", window);
        t.restart();
        fill_current_editor();
        const double refill = t.nsecsElapsed() / 1e6;
        f.refill_ms = std::min(f.refill_ms, refill);
        f.refill_worst = std::max(f.refill_worst, refill);
        // The refill's values differ from those read, so a question about them on closing is
        // answered with No and does not wait for a user.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        close_editor_form(form);
        // processEvents alone leaves deferred deletions pending outside an event loop; sending
        // them here removes the old page before the next round asks for one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform's notes on every window would drown the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    TestEnv env;
    ensure_main_window()->resize(1280, 900);
    ensure_main_window()->show();
    const int rounds = 20;
    // Window name, article code and number of LNCVs to fill; the code and count have to suit the
    // page.
    const struct {
        const char *window;
        int code, count;
    } pages[] = {{"frm732301", 7323, 124}, {"frm76710", 7671, 82}, {"frm73230", 7323, 124}, {"frm76730", 7673, 70}};
    std::printf("%d rounds (ms)            load+first fill best/worst   refill best/worst\n", rounds);
    for (const auto &p : pages) {
        const Figures f = measure(p.window, p.code, p.count, rounds);
        std::printf("%-24s %12.2f %8.2f %14.3f %8.3f\n", p.window, f.open_ms, f.open_worst, f.refill_ms,
                    f.refill_worst);
    }
    // The window has to go while the QApplication still exists.
    destroy_main_window();
    return 0;
}
