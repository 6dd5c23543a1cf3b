// Screenshots of the module editors and the expert table, as the program shows them in its
// main window: one PNG per window (and per tab page) in the folder given as the argument.
// Last, every registered window on every tab page, with the width it needs against the width
// its window has (lines marked TOO WIDE do not fit).
// Run it after a change to how editors look:  shots_editors <folder> [width height]
// (LNGID=<id> in the environment takes them in that language).
#include "bench_support.h"
#include "editors/framework/expert_table.h"
#include "editors/modules/module_editor_fixture.h"
#include "services/settings.h"
#include "support/page_fit.h"
#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdio>

namespace
{

QString out_dir;
QSize window_size(1280, 900);

// Handling one round of events can post new ones, such as a repaint after a layout change, hence
// several passes.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Grabs the whole main window, not just the page, so anything in a window of its own needs a
// separate grab, as the servo table does below. A picture of the same name is overwritten.
void shoot(const QString &name)
{
    settle();
    MainWindow *mw = main_window();
    const QString path = out_dir + u'/' + name + QStringLiteral(".png");
    mw->grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// Each pair is an LNCV number and its value. Count and values are set before the page is opened,
// so that it loads them.
EditorForm *open(const QString &article, int count, std::initializer_list<std::pair<int, int>> values)
{
    lncv_count = count;
    modtest::read_values(values);
    return modtest::open_article(article);
}

// Also puts the Ok answer back, because the switch panel block changes it to No.
void close_all()
{
    modtest::close_all();
    ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
}

// Takes one picture per tab, numbered from 0 after the prefix. Does nothing if the active page has
// no tab widget of that name.
void tabs(const QString &name, const QString &prefix)
{
    auto *w = active_editor_page()->findChild<QTabWidget *>(name);
    for (int i = 0; w && i < w->count(); ++i) {
        w->setCurrentIndex(i);
        shoot(prefix + QString::number(i));
    }
}

} // namespace

// One main window serves the whole run. Each block puts its sample data into the global LNCV
// tables, opens a page, takes its pictures and closes it again before the next. Where a loop fills
// lncv_values it writes the same number to lncv_values_read, so the two tables agree.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before any window exists, so that numbers formatted with the default locale look the
    // same on every machine.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestEnv env;
    bench_language();
    out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    // Width and height count only as a pair; a width alone is ignored.
    if (argc > 3)
        window_size = QSize(atoi(argv[2]), atoi(argv[3]));
    QDir().mkpath(out_dir);
    ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
    MainWindow *mw = ensure_main_window();
    mw->show();
    mw->resize(window_size);
    settle();

    open(QStringLiteral("72140"), 11, {{0, 1}, {1, 12}, {3, 5}, {4, 10}, {5, 13}, {8, 1024}, {11, 6}});
    shoot(QStringLiteral("booster_72140"));
    close_all();

    {
        lncv_count = 116;
        // Three groups of 16 with easily told values: LNCV 1 gets 1001, 21 gets 5 and 41 gets
        // 65534.
        for (int k = 1; k <= 16; ++k) {
            lncv_values[k] = lncv_values_read[k] = 1000 + k;
            lncv_values[20 + k] = lncv_values_read[20 + k] = 5 * k;
            lncv_values[40 + k] = lncv_values_read[40 + k] = 65535 - k;
        }
        lncv_values[17] = lncv_values_read[17] = 2047;
        // The last digit is 0 or 1 by the parity of the number: LNCV 61 gives 2257 % 2000 = 257,
        // so 2571.
        for (int n = 61; n <= 124; ++n)
            lncv_values[n] = lncv_values_read[n] = (n * 37 % 2000) * 10 + n % 2;
    }
    // Opening a page and clicking in it can change the tables, so each of the four articles starts
    // again from this copy.
    LncvTable saved = lncv_values;
    for (const char *a : {"73220", "73230", "73240", "73250"}) {
        lncv_values = lncv_values_read = saved;
        open(QString::fromLatin1(a), QString::fromLatin1(a) == QLatin1String("73230") ? 124 : 116, {{19, 7}, {20, 5}});
        shoot(QStringLiteral("feedback_") + QString::fromLatin1(a));
        // Where the page has this button, a second picture shows what it opens.
        if (auto *b = active_editor_page()->findChild<QPushButton *>(QStringLiteral("cmdErweitert"))) {
            b->click();
            shoot(QStringLiteral("switchcmd_") + QString::fromLatin1(a));
        }
        close_all();
    }

    {
        lncv_count = 82;
        for (int k = 1; k <= 80; ++k)
            lncv_values[k] = lncv_values_read[k] = k * 13 % 2048;
        open(QStringLiteral("76710"), 82, {});
        shoot(QStringLiteral("loco_76710"));
        close_all();
    }
    {
        lncv_count = 70;
        // Small values up to LNCV 22 (13 gets 65, 22 gets 110), larger ones from there on (23 gets
        // 943, 70 gets 2870).
        for (int k = 13; k <= 70; ++k)
            lncv_values[k] = lncv_values_read[k] = k <= 22 ? k * 5 : k * 41;
        open(QStringLiteral("76730"), 70, {{1, 3}, {3, 2}, {4, 12}});
        shoot(QStringLiteral("keyentry_76730"));
        auto *outer = active_editor_page()->findChild<QTabWidget *>(QStringLiteral("sstWeichenFahrstr"));
        tabs(QStringLiteral("sstWeichen"), QStringLiteral("keyentry_turnouts_"));
        // The second tab strip lies on the outer widget's second page, which must be in front
        // before its tabs are grabbed.
        outer->setCurrentIndex(1);
        tabs(QStringLiteral("sstFahrstr"), QStringLiteral("keyentry_routes_"));
        close_all();
    }
    {
        // The switch panel: its start window and the four aids, each filled.
        lncv_count = 199;
        open(QStringLiteral("74300"), 199,
             {{11, 120},
              {12, 121},
              {21, 121},
              {22, 120},
              {111, 120},
              {122, 121},
              {13, 1234},
              {23, 20483},
              {145, 20110},
              {150, 53},
              {100, 20014}});
        shoot(QStringLiteral("switchpanel_74300"));
        // Holds for the aids only; close_all() at the end of the block returns to Ok.
        ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
        for (int aid = 0; aid < 4; ++aid) {
            if (auto *b = active_editor_page()->findChild<QPushButton *>(QStringLiteral("Command1_%1").arg(aid)))
                b->click();
            shoot(QStringLiteral("switchpanel_aid%1").arg(aid + 1));
            // The third and fourth aid get one more picture, with the tab at index 2 in front.
            if (aid == 2 || aid == 3) {
                auto *strip = active_editor_page()->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
                strip->setCurrentIndex(aid == 2 ? 2 : 2);
                shoot(QStringLiteral("switchpanel_aid%1_tab3").arg(aid + 1));
            }
            // The aid buttons are looked up on the active page, so each pass must return to the
            // start window before the next.
            if (auto *b = active_editor_page()->findChild<QPushButton *>(QStringLiteral("cmdZurueck")))
                b->click();
        }
        close_all();
    }
    {
        // The light and signal decoder: overview, a turnout, a blinking output, a signal.
        fill_colour_table();
        open(QStringLiteral("74310"), 80,
             {{8, 5}, {9, 8}, {10, 16}, {11, 101}, {21, 100}, {41, 101}, {61, 0}, {22, 101}, {42, 100}, {62, 0},
              {23, 121}, {43, 120}, {63, 0}, {25, 250}, {45, 251}, {65, 200}, {29, 251}, {49, 250}, {69, 100},
              {26, 151}, {46, 150}, {66, 0}, {30, 150}, {50, 151}, {70, 0}, {37, 501}, {57, 0}, {77, 401}, {4, 15}});
        fill_current_editor();
        shoot(QStringLiteral("lightsignal_74310"));
        // Button names count from 0: output 5 is opened by cmdEinstell_4. The second click leaves
        // the output's page so that the next button can be found.
        for (int output : {5, 17, 2}) {
            if (auto *b = active_editor_page()->findChild<QPushButton *>(QStringLiteral("cmdEinstell_%1").arg(output - 1)))
                b->click();
            shoot(QStringLiteral("lightsignal_output%1").arg(output));
            if (auto *b = active_editor_page()->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen")))
                b->click();
        }
        close_all();
    }
    open(QStringLiteral("74340"), 21, {{1, 100}, {2, 7}, {17, 200}, {18, 3}, {19, 5}, {21, 128}});
    shoot(QStringLiteral("display_74340"));
    close_all();
    open(QStringLiteral("74350"), 43,
         {{1, 5}, {2, 0}, {3, 8}, {4, 3}, {33, 17}, {34, 1}, {35, 30}, {36, 10}, {37, 2}, {38, 7}, {39, 0}, {41, 128}});
    shoot(QStringLiteral("display_74350"));
    close_all();
    {
        // The servo decoder, servo 2 in table mode, and its position table.
        lncv_count = 2047;
        // Multiplying by the odd 7 reaches each value from 100 to 355 exactly once over the 256
        // entries: k = 37 gives 259 % 256 = 3, so 103. LNCVs 2 and 3 below get the same two
        // limits.
        for (int k = 0; k < 256; ++k)
            lncv_values[1280 + k] = lncv_values_read[1280 + k] = 100 + (k * 7) % 256;
        open(QStringLiteral("75400"), 2047,
             {{1, 10}, {2, 100}, {3, 355}, {25, 50}, {29, 129}, {31, 5}, {46, 1}, {48, 2}, {52, 100}, {256, 2}});
        shoot(QStringLiteral("servo_75400"));
        if (auto *b = active_editor_page()->findChild<QPushButton *>(QStringLiteral("cmdTabelle_960")))
            b->click();
        settle();
        // The table is a window of its own, which shoot() would miss; without an active window
        // there is no picture.
        if (QWidget *table = qApp->activeWindow()) {
            table->grab().save(out_dir + QStringLiteral("/servo_table.png"));
            std::printf("%s/servo_table.png\n", qPrintable(out_dir));
        }
        close_all();
    }
    open(QStringLiteral("76780"), 5, {{2, 10}, {3, 4}, {4, 100}, {5, 2047}});
    shoot(QStringLiteral("s88_76780"));
    close_all();

    // Both flags are set before the page is opened. The largest sample value is 124 * 523 = 64852,
    // so nothing wraps.
    for (bool ten : {true, false}) {
        expert10 = ten;
        expert = true;
        lncv_count = 124;
        for (int k = 0; k <= 124; ++k)
            lncv_values[k] = lncv_values_read[k] = k * 523 % 65536;
        open(QStringLiteral("73230"), 124, {});
        fill_expert_grid();
        if (auto *t = expert_table())
            t->click_cell(2, 3);
        shoot(ten ? QStringLiteral("expert_10") : QStringLiteral("expert_20"));
        close_all();
    }
    // Back to normal pages, or the measuring below would run with the expert table still switched
    // on.
    expert = false;

    // Every registered window on every tab page, each with the width it needs
    // against the width the main window leaves it.
    // The station-track pages once more with their first track in use.
    int too_wide = 0;
    // With `use` given, that control is clicked first and the name gets "_used", which keeps these
    // pictures apart from those of the untouched page.
    const auto measure = [&](const QString &window, const QString &use, int index) {
        lncv_count = 2047;
        pagefit::choose_article_of(window);
        EditorForm *form = editor_form(window);
        show_editor_form(form);
        if (!use.isEmpty())
            click(use, index);
        const QString name = window + (use.isEmpty() ? QString() : QStringLiteral("_used"));
        pagefit::for_each_tab_page(form, [&](const QString &where) {
            // The layout must have come to rest before the widths are read. too_wide counts tab
            // pages, so one window can add several.
            settle();
            const pagefit::PageWidth w = pagefit::page_width(form);
            too_wide += w.fits() ? 0 : 1;
            std::printf("%-23s %-14s needs %4d px of %4d%s\n", qPrintable(name), qPrintable(where), w.needed, w.room,
                        w.fits() ? "" : "  TOO WIDE");
            shoot(QStringLiteral("page_") + name + u'_' + where);
        });
        close_all();
    };
    for (const QString &window : registered_editor_windows())
        measure(window, QString(), -1);
    for (const char *window : {"frmEinfahrmanag", "frm81510_7"})
        measure(QLatin1String(window), QStringLiteral("Option1"), 23);
    for (const char *window : {"frmAusfahrmanag", "frm81510_5"})
        measure(QLatin1String(window), QStringLiteral("Check1"), 20);
    std::printf("%d page(s) wider than their window\n", too_wide);
    // Pages that are too wide do not change the exit code; only the printed lines and the total
    // tell of them.
    return 0;
}
