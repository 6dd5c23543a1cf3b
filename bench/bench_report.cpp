// Time of one page key: the whole report laid out and one page drawn into the
// preview, for the largest reports (a full automation module, the 74310).
#include "editors/modules/lightsignal/signal_outputs.h"
#include "report/report_engine.h"
#include "report/report_surface.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace
{
void german()
{
    language_id = 1;
}

double ms_per_run(const QString &article, int page, int runs)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i) {
        PreviewSurface preview;
        print_report(preview, page, article);
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6 / runs;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_language_loader(german);
    // Every action memory in use, mode 7 (the longest listing).
    lncv_values.fill(0);
    lncv_values[2] = 7;
    for (int i = 0; i < 10; ++i) {
        lncv_values[20 + i] = 20000;
        lncv_values[30 + i] = 8191;
        lncv_values[40 + i] = 1322;
        lncv_values[50 + i] = 1000 + i;
        lncv_values[60 + i] = 80;
        lncv_values[70 + i] = 14;
        lncv_values[80 + i] = 20003;
        lncv_values[90 + i] = 12341;
        lncv_values[100 + i] = 6;
    }
    print_report(*std::make_unique<RecordingSurface>(), 1, QStringLiteral("81510"));
    std::printf("automation (%d pages): %.2f ms per page key\n", print_last_page,
                ms_per_run(QStringLiteral("81510"), print_last_page, 50));
    for (int i = 1; i <= 20; ++i) {
        lncv_values[20 + i] = 100 + i;
        output_table[static_cast<size_t>(i)].Beschreibung = QStringLiteral("Ausgang %1").arg(i);
        output_table[static_cast<size_t>(i)].Schaltzeit = 0.5;
    }
    std::printf("74310 (5 pages): %.2f ms per page key\n", ms_per_run(QStringLiteral("74310"), 5, 50));
    return 0;
}
