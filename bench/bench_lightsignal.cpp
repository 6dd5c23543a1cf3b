// The light and signal decoder: the output editor's first opening (built once),
// every later opening of an output and the way back to the overview (which
// decodes the LNCVs afresh).
#include "bench_support.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/working_state.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace
{

// A signal per group, turnout pairs and blinking outputs.
void fill_values()
{
    // Every LNCV that the list leaves out keeps kNoValue, so the fill has to come before the loop.
    lncv_values.fill(kNoValue);
    // Each pair is an LNCV number and its value.
    const int module[][2] = {{11, 101}, {21, 100}, {41, 101}, {61, 0},   {22, 101}, {42, 100}, {62, 0},   {23, 121},
                             {43, 120}, {63, 0},   {12, 202}, {25, 200}, {45, 201}, {26, 201}, {46, 200}, {27, 221},
                             {47, 220}, {28, 231}, {48, 230}, {38, 0},   {58, 0},   {78, 0},   {29, 250}, {49, 251},
                             {69, 200}, {30, 251}, {50, 250}, {70, 100}, {33, 302}, {53, 303}, {73, 1},   {3, 25},
                             {37, 501}, {57, 0},   {77, 401}, {4, 15}};
    for (auto [n, v] : module)
        lncv_values[n] = v;
    // Equal copies mean that no value counts as changed against the last read.
    lncv_values_read = lncv_values;
}

} // namespace

int main(int argc, char **argv)
{
    // Unlike a test for an empty variable, this leaves a variable that is set but empty as it is.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Drops Qt's own messages, so that the output holds the figures alone.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    TestEnv env;
    fill_colour_table();
    lncv_count = 80;
    ensure_main_window()->resize(1280, 900);
    ensure_main_window()->show();
    ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
    fill_values();
    current_article_code = 7431;
    // The values, their count and the article code are globals, so they are set before the page is
    // created.
    EditorForm *overview = editor_form(QStringLiteral("frm74310"));
    current_editor_form = overview;
    show_editor_form(overview);

    QElapsedTimer t;
    t.start();
    // Timed apart from the loop because the editor is built here; the loop below then measures
    // openings of a page that exists.
    click(QStringLiteral("cmdEinstell"), 0);
    const double first = ms(t);
    click(QStringLiteral("cmdAbbrechen"));
    // The start values are out of reach, so the first measurement replaces both best and worst.
    double open_best = 1e9, open_worst = 0, back_best = 1e9, back_worst = 0;
    // 5 rounds over outputs 0 to 19 make the 100 openings named in the printed line. Every opening
    // is followed by the way back, so each one starts from the overview.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 20; ++i) {
            t.restart();
            click(QStringLiteral("cmdEinstell"), i);
            open_best = std::min(open_best, ms(t));
            open_worst = std::max(open_worst, ms(t));
            t.restart();
            click(QStringLiteral("cmdAbbrechen"));
            back_best = std::min(back_best, ms(t));
            back_worst = std::max(back_worst, ms(t));
        }
    }
    std::printf("frm743102 first opening %.2f ms\n", first);
    std::printf("opening an output   best %.2f  worst %.2f ms (100 openings)\n", open_best, open_worst);
    std::printf("back to overview    best %.2f  worst %.2f ms\n", back_best, back_worst);
    // Asks for the page that is active after the last way back instead of relying on the pointer
    // from the start.
    close_editor_form(active_editor_page());
    // Widgets must be gone before the QApplication is, so the window is destroyed while app still
    // lives.
    destroy_main_window();
    return 0;
}
