// Creates the block-section pages and times their creation (with the load
// step) and their activation, which also runs on every click of a speed or
// switching tab and must feel instant (under 50 ms). With a folder as argument
// it also saves a picture of each main tab.
#include "bench_support.h"
#include "editors/automation/pages/block_section_page.h"
#include "editors/framework/editor_dispatch.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/working_state.h"
#include "support/test_env.h"

#include <QApplication>
#include <QTabWidget>
#include <cstdio>

namespace
{
QString shot_dir;

void shoot(EditorForm *form, const QString &name)
{
    if (shot_dir.isEmpty())
        return;
    auto *main_tabs = form->findChild<QTabWidget *>(QStringLiteral("sstMain"));
    for (int t = 0; t < main_tabs->count(); ++t) {
        main_tabs->setCurrentIndex(t);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        main_window()->grab().save(shot_dir + u'/' + name + QString::number(t) + QStringLiteral(".png"));
    }
}

void bench(const QString &window, int article, int runs)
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
        lncv_values[15] = (i % 2) ? 32 : 48; // the layout changes every other run
        lncv_values[110] = (i % 2) ? 20012 : 77;
        form->run_activate();
    }
    const double activate_ms = ms(t) / runs;
    shoot(form, window + QString::number(article));
    std::printf("%-10s article %d: %4d controls, creation and load %.1f ms, first activation %.1f ms, "
                "activation %.2f ms\n",
                qPrintable(window), article, controls, create_ms, first_ms, activate_ms);
    hide_editor_form(form);
    forget_editor_forms();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env;
    ui::set_responder(ui::Responder{[](const ui::Shown &) { return int(ui::Ok); }, {}});
    shot_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    MainWindow *mw = ensure_main_window();
    mw->resize(1280, 900);
    mw->show();
    lncv_values.fill(0);
    lncv_values[16] = 205;
    lncv_count = 127;
    // Every memory in use, with values in each family.
    for (int m = 0; m < 10; ++m) {
        lncv_values[20 + m] = 20000 + m % 4;
        lncv_values[30 + m] = 5 + m;
        lncv_values[40 + m] = 8 + 2 + 256 * (m + 1) + 32 + 8192 * (m % 5);
        lncv_values[50 + m] = 100 + m;
        lncv_values[60 + m] = 50;
        lncv_values[70 + m] = 8 + 4;
        lncv_values[80 + m] = 20000;
        lncv_values[90 + m] = 171 + 10 * m;
        lncv_values[100 + m] = 7;
    }
    for (int w = 0; w < 8; ++w) {
        lncv_values[110 + w] = 20000 + w % 3;
        lncv_values[120 + w] = 10 + w;
    }
    const int runs = 50;
    std::printf("warm-up: ");
    bench(QStringLiteral("frmBlo2"), 8150, 1);
    bench(QStringLiteral("frmBlo2"), 8150, runs);
    bench(QStringLiteral("frm81510_2"), 8151, runs);
    bench(QStringLiteral("frm81510_2"), 8141, runs);
    return 0;
}
