// Fills generated automation pages of about 1,000 controls through the
// automation procedures and prints the time per fill.
#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/switch_outputs.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

namespace
{
// The contract's controls of a Tag, padded with other boxes to `total` controls.
EditorForm *generated_page(const QString &tag, int generation, int total)
{
    // The tag is used both in the form's name and as its second argument, so pages of different
    // tags have different names.
    auto *form = new EditorForm(QStringLiteral("frmBench") + tag, tag);
    const QList<ControlSpec> controls = automation_editor_controls(tag, generation);
    build_contract_controls(form, controls);
    // Counts all widgets below the form, nested ones too, so the total is the size of the whole
    // page; a page that already has that many gets no padding.
    const int own = static_cast<int>(form->findChildren<QWidget *>().size());
    for (int i = own; i < total; ++i) {
        // Every third index makes a check box, the others a text box. The cast is needed because
        // the two pointer types have no common type of their own.
        QWidget *w = (i % 3) ? static_cast<QWidget *>(new QLineEdit(form)) : new QCheckBox(form);
        w->setObjectName(QStringLiteral("txtPadding_%1").arg(i));
    }
    return form;
}

void bench(const QString &tag, int generation, int article, int runs)
{
    current_article_code = article;
    EditorForm *form = generated_page(tag, generation, 1000);
    show_editor_form(form);
    const int controls = static_cast<int>(form->findChildren<QWidget *>().size());

    QElapsedTimer t;
    // With the index dropped, the lookup below has to pay for a new one, which keeps that cost out
    // of the first fill's time.
    form->invalidate_control_index();
    t.start();
    form->control(QStringLiteral("Text2"), 0);
    const double index_ms = t.nsecsElapsed() / 1e6;
    t.restart();
    fill_automation_editor();
    const double first_ms = t.nsecsElapsed() / 1e6;

    t.restart();
    // Neighbouring runs differ in all three values, so no fill repeats the one before: run 0 sets
    // 20010, 0 and 8, run 1 sets 121, 20482 and 23.
    for (int i = 0; i < runs; ++i) {
        lncv_values[7] = (i % 2) ? 121 : 20010; // alternate displays
        lncv_values[8] = (i % 2) ? 20482 : 0;
        lncv_values[2] = (i % 2) ? 23 : 8;
        fill_automation_editor();
    }
    const double per_fill_ms = t.nsecsElapsed() / 1e6 / runs;
    std::printf("Tag %-5s generation %d: %4d controls, index %.3f ms, first fill %.3f ms, fill %.3f ms\n",
                qPrintable(tag), generation, controls, index_ms, first_ms, per_fill_ms);
    hide_editor_form(form);
    // Deleting the parent takes the form with it, as a widget deletes its children.
    delete form->parentWidget();
}
} // namespace

int main(int argc, char **argv)
{
    // QApplication chooses its platform when constructed, so the default must be in place before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestEnv env;
    ui::set_responder(ui::Responder{[](const ui::Shown &) { return int(ui::Ok); }, {}});
    ensure_main_window();
    lncv_values.fill(0);
    for (int i = 0; i <= 19; ++i)
        lncv_values[i] = 5;
    // LNCVs 13 to 16 lie inside the loop's range and must be set after it, or they would be 5
    // again.
    lncv_values[14] = 62640;
    lncv_values[15] = 13;
    lncv_values[16] = 205;
    lncv_values[13] = 300;
    KonstanteA = 1566;
    lncv_count = 127;

    const int runs = 200;
    // The process's first fill also pays the style's and fonts' one-time set-up.
    std::printf("warm-up: ");
    bench(QStringLiteral("0"), 1, 8150, 1);
    bench(QStringLiteral("0"), 1, 8150, runs);
    bench(QStringLiteral("2"), 2, 8151, runs);
    bench(QStringLiteral("81500"), 1, 8150, runs);
    bench(QStringLiteral("81500"), 2, 8140, runs);
    bench(QStringLiteral("61"), 2, 8151, runs);
    return 0;
}
