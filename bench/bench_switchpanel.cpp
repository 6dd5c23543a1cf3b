// The switch panel's aid pages: first opening (window built, loaded and filled),
// activation (reset and refill of every control), and one keystroke's store
// (writer, clean-up of the key matrix, status refresh).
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
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace
{

// The best times start at 1e9 and the worst at 0, so the first measured value replaces both.
struct Figures {
    double open = 1e9, open_worst = 0, activate = 1e9, activate_worst = 0, key = 1e9, key_worst = 0;
};

void note(double v, double &best, double &worst)
{
    best = std::min(best, v);
    worst = std::max(worst, v);
}

// Fills both aids with work: ten lamp conditions each side, 20 key functions.
void fill_values()
{
    // LNCVs outside the two ranges stay at kNoValue. Examples: 11 gets 10 * 77 + 1 = 771, 12 gets
    // 1000 + 220 + 4 = 1224, 101 gets 210 + 1 = 211, and 120 to 199 get 0.
    lncv_values.fill(kNoValue);
    for (int n = 10; n <= 29; ++n)
        lncv_values[n] = n % 2 == 0 ? 1000 + 110 * (n % 10) + 4 : 10 * (n * 7) + 1;
    for (int n = 100; n <= 199; ++n)
        lncv_values[n] = n < 120 ? 10 * (n - 80) + (n % 2) : 0;
    lncv_values_read = lncv_values;
}

// Each round refills the LNCVs and opens the start window before the clock starts, so only the
// click on the aid's button is timed as the opening. Buttons count from 0, aids from 1.
Figures measure(int aid, int rounds)
{
    Figures f;
    ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
    for (int r = 0; r < rounds; ++r) {
        fill_values();
        current_article_code = 7430;
        EditorForm *start = editor_form(QStringLiteral("frm74300"));
        current_editor_form = start;
        show_editor_form(start);
        QElapsedTimer t;
        t.start();
        click(QStringLiteral("Command1"), aid - 1);
        note(ms(t), f.open, f.open_worst);
        for (int a = 0; a < 5; ++a) {
            // Going back to the start window is not part of the figure; the clock restarts after
            // it.
            click(QStringLiteral("cmdZurueck"));
            t.restart();
            click(QStringLiteral("Command1"), aid - 1);
            note(ms(t), f.activate, f.activate_worst);
        }
        QLineEdit *box = qobject_cast<QLineEdit *>(find_control(aid == 3 ? "Text2" : "txtAdrEin", 10));
        box->setFocus();
        // From an empty field, even steps type a 5 and odd steps delete it, so the text never
        // grows beyond one character and every keystroke changes it.
        box->setText(QString());
        for (int k = 0; k < 20; ++k) {
            t.restart();
            QTest::keyClick(box, k % 2 ? Qt::Key_Backspace : Qt::Key_5);
            note(ms(t), f.key, f.key_worst);
        }
        close_editor_form(active_editor_page());
        // Objects given to deleteLater() are not reliably destroyed by processEvents() outside a
        // running event loop. Sending their delete events here keeps leftovers of this round from
        // weighing on the next one.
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
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    TestEnv env;
    // Matches the highest LNCV that fill_values() writes.
    lncv_count = 199;
    ensure_main_window()->resize(1280, 900);
    ensure_main_window()->show();
    const int rounds = 10;
    std::printf("%d rounds (ms)   first opening best/worst   activation best/worst   keystroke best/worst\n", rounds);
    for (int aid : {3, 4}) {
        const Figures f = measure(aid, rounds);
        std::printf("frm74300%d %14.2f %8.2f %14.2f %8.2f %14.3f %8.3f\n", aid, f.open, f.open_worst, f.activate,
                    f.activate_worst, f.key, f.key_worst);
    }
    destroy_main_window();
    return 0;
}
