// The way README.md sends a new user: a fresh program folder, KVT.INI written
// before the first start, the simulator serving a module, and the program
// started through its own entry as main.cpp calls it.
#include "dialogs/options_dialog.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/automation/modes/mode_page.h"
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "mainwindow/main_window.h"
#include "services/programming_state.h"
#include "platform/registry.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/settings.h"
#include "app/startup.h"
#include "services/working_state.h"
#include "support/lnsim.h"
#include "support/program_run.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "support/user_input.h"
#include "../report/report_helpers.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace
{

QVariant stored_option(const char *name)
{
    return registry::read(1, QString::fromLatin1(registry::kProgramKey), QString::fromLatin1(name));
}

// The article picked in the toolbar's article box.
void pick_article(const QString &article)
{
    QComboBox *articles = main_window()->cmbArtikel();
    const int at = articles->findText(article, Qt::MatchStartsWith);
    QVERIFY(at >= 0);
    articles->setCurrentIndex(at);
    emit articles->activated(at);
}

// The article picked, its module address typed into the toolbar, programming on
// and the module read.
void program_and_read(const QString &article, const QString &address)
{
    pick_article(article);
    QLineEdit *box = module_address_box();
    QVERIFY(box);
    box->setFocus();
    QTest::keyClicks(box, address);
    click_main_button("btn1");
    QVERIFY2(programming_on, qPrintable(ui::shown().value(0).text));
    click_main_button("btn3");
}

template <class T> T *on_page(const char *name)
{
    EditorForm *page = active_editor_page();
    T *w = page ? page->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!w)
        qWarning("no %s on the active page", name);
    return w;
}

QAbstractButton *gauge_button(int gauge)
{
    return on_page<QAbstractButton>(QStringLiteral("opSpur_%1").arg(gauge).toLatin1().constData());
}

// The options a close stores, on the simulator's port with the gauge pair given.
void put_stored_options(const QString &port, const QString &gauge, const QString &constant)
{
    const QList<std::pair<const char *, QString>> options{
        {"LNinterface", "True"}, {"LN-USB", "True"}, {"COMPORT", port}, {"Spurweite", gauge}, {"KonstanteA", constant}};
    for (const auto &[name, value] : options)
        registry::write(1, QString::fromLatin1(registry::kProgramKey), QString::fromLatin1(name), value);
}

// A fresh program folder with the README's KVT.INI on the port of a simulator
// serving one module at address 10; every request of the run is answered.
struct ModuleAtTen {
    TestEnv env{TestEnv::Empty};
    LnSim sim;
    int module = -1;
    std::optional<AnsweredLink> answered;

    void start(int article_code, const QMap<int, int> &lncvs)
    {
        QVERIFY2(sim.start(), qPrintable(sim.error_text()));
        module = sim.add_module(article_code, 10, lncvs);
        answered.emplace();
        put_readme_ini(env, sim.port_name());
    }
    QString ini() const { return env.app() + QStringLiteral("/KVT.INI"); }
    // The row's automation module, measuring over 20 mm in H0.
    void start_20_mm()
    {
        QFETCH(QString, article);
        start(LnSim::article_code_of(article), {{14, 20 * 1566}, {16, 205}});
    }
};

// "Allgemein" > "Optionen", the tab "Spurweite", the gauge's option and "Übernehmen".
void choose_gauge_in_options(int gauge)
{
    pick_menu_item(menu_item(QStringLiteral("mnuAllgemein_10")));
    frmOptionen *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<frmOptionen *>(w); d && d->isVisible())
            dialog = d;
    QVERIFY(dialog);
    QApplication::setActiveWindow(dialog);
    QTabBar *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    auto *option = dialog->findChild<QAbstractButton *>(QStringLiteral("opSpurweite_%1").arg(gauge));
    QVERIFY(option && option->isVisible());
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"));
    QVERIFY(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
}

void both_generations()
{
    QTest::addColumn<QString>("article");
    QTest::newRow("first generation") << "81500";
    QTest::newRow("second generation") << "81510";
}

} // namespace

class TestReadmeRoute : public QObject
{
    Q_OBJECT

private slots:
    void firstStartReadsTheModule()
    {
        TestEnv env(TestEnv::Empty);
        LnSim sim;
        QVERIFY2(sim.start(), qPrintable(sim.error_text()));
        // The README names the simulator's fixed link, not its device.
        QVERIFY2(sim.link(env.temp() + QStringLiteral("/lnsim")), qPrintable(sim.error_text()));
        const int m = sim.add_module(7214, 3, {{1, 200}, {2, 17}});
        const AnsweredLink answered;
        // The globals hold what a program that has not read its settings holds.
        LNinterface = LN_USB = false;
        ComPort.clear();
        put_readme_ini(env, sim.link_path());
        run_program([&] {
            // Qt's own buttons speak the program's language.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
            program_and_read(QStringLiteral("72140"), QStringLiteral("3"));
            QVERIFY(sim.module(m).programming);
            QCOMPARE(lncv_values[1], 200);
            QCOMPARE(lncv_values[2], 17);
            QCOMPARE(lncv_values_read[2], 17);
            QVERIFY2(ui::shown().isEmpty(), qPrintable(ui::shown().value(0).text));
        });
        // The close switched the module off and stored the file's options, not
        // false and 0, so the next start goes on with them.
        QTRY_VERIFY(!sim.module(m).programming);
        QCOMPARE(stored_option("LNinterface").toString(), QStringLiteral("True"));
        QCOMPARE(stored_option("LN-USB").toString(), QStringLiteral("True"));
        QCOMPARE(stored_option("COMPORT").toString(), sim.link_path());
    }

    // The README's KVT.INI holds no gauge: the mode pages go on with the
    // template's H0, keep it in the file, and the report agrees with them.
    void gaugeLeftOutOfTheFile_data() { both_generations(); }
    void gaugeLeftOutOfTheFile()
    {
        QFETCH(QString, article);
        TestEnv env(TestEnv::Empty);
        put_readme_ini(env, QStringLiteral("/dev/null"));
        Spurweite = 0;
        constexpr int kH0 = 2;
        run_program([&] {
            pick_article(article);
            auto *measure = on_page<QAbstractButton>("chkGeschwindigkeit");
            QVERIFY(measure && measure->isEnabled());
            QTest::mouseClick(measure, Qt::LeftButton, {}, QPoint(6, measure->height() / 2));
            QVERIFY(measure->isChecked());
            auto *distance = on_page<QLineEdit>("Text2");
            retype_box(distance, QStringLiteral("20"));
            QCOMPARE(lncv_values[14], 20 * 1566);
            QCOMPARE(read_ini_value(ini_path, QStringLiteral("Spurweite"), QStringLiteral("Spur")),
                     QString::number(kH0));

            pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
            pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
            auto *h0 = gauge_button(kH0);
            QVERIFY(h0 && h0->isChecked());
            QCOMPARE(on_page<QLineEdit>("Text2")->text(), QStringLiteral("20"));
            QCOMPARE(Spurweite, kH0);
            QVERIFY(report_lines(article).contains(get_text(8405) + QStringLiteral(" 20") + get_text(8406)));
        });
        QCOMPARE(read_ini_value(ini_path, QStringLiteral("Spurweite"), QStringLiteral("Spur")), QString::number(kH0));
    }

    // A gauge or constant written by hand that the program cannot use, in the file
    // and in the options an earlier close stored from it, reads as the template's
    // everywhere: the page, the file it writes, the module and the report agree.
    void unusableGaugeSettings_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QByteArray>("ini");     // added to the README's file
        QTest::addColumn<QStringList>("stored"); // gauge and constant of an earlier close
        const QByteArray h0 = "[Spurweite]\r\nSpur=H0\r\n";
        const QByteArray nine = "[Spurweite]\r\nSpur=9\r\n";
        QTest::newRow("H0, options stored") << "81500" << h0 << QStringList{"2", "1566"};
        QTest::newRow("H0, second generation") << "81510" << h0 << QStringList{"2", "1566"};
        QTest::newRow("abc") << "81500" << QByteArray("[Spurweite]\r\nSpur=abc\r\n") << QStringList{};
        QTest::newRow("9") << "81510" << nine << QStringList{};
        QTest::newRow("9, options of its first close") << "81500" << nine << QStringList{"9", "0"};
        QTest::newRow("-1, options of its first close")
            << "81510" << QByteArray("[Spurweite]\r\nSpur=-1\r\n") << QStringList{"-1", "0"};
        QTest::newRow("constant 0") << "81500" << QByteArray("[Spurweite]\r\nSpur=2\r\n[KonstanteA]\r\nSpur2=0\r\n")
                                    << QStringList{};
    }
    void unusableGaugeSettings()
    {
        QFETCH(QString, article);
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, stored);
        ModuleAtTen at;
        at.start_20_mm();
        if (QTest::currentTestFailed())
            return;
        auto &sim = at.sim;
        const int m = at.module;
        QFile file(at.ini());
        QVERIFY(file.open(QIODevice::Append));
        file.write(ini);
        file.close();
        // Stored options replace the whole file's: the port too.
        if (!stored.isEmpty())
            put_stored_options(sim.port_name(), stored[0], stored[1]);
        constexpr int kH0 = 2;
        run_program([&] {
            program_and_read(article, QStringLiteral("10"));
            QCOMPARE(lncv_values[14], 20 * 1566);
            auto *h0 = gauge_button(kH0);
            QVERIFY(h0 && h0->isChecked());
            QVERIFY(on_page<QAbstractButton>("chkGeschwindigkeit")->isChecked());
            auto *distance = on_page<QLineEdit>("Text2");
            QCOMPARE(distance->text(), QStringLiteral("20"));

            retype_box(distance, QStringLiteral("25"));
            QCOMPARE(lncv_values[14], 25 * 1566);
            QCOMPARE(read_ini_value(ini_path, QStringLiteral("Spurweite"), QStringLiteral("Spur")),
                     QString::number(kH0));
            QVERIFY(h0->isChecked());
            click_main_button("btn4");
            QCOMPARE(sim.value(m, 14), 25 * 1566);
            QVERIFY(report_lines(article).contains(get_text(8405) + QStringLiteral(" 25") + get_text(8406)));
            QVERIFY2(ui::shown().isEmpty(), qPrintable(ui::shown().value(0).text));
        });
        QCOMPARE(stored_option("Spurweite").toString(), QString::number(kH0));
        QCOMPARE(stored_option("KonstanteA").toString(), QStringLiteral("1566"));
    }

    // A gauge chosen on the page converts with its own constant at once: the
    // distance shown stays, LNCV 14 follows it, and the report, the module and
    // the next start agree.
    void choosingAGaugeTakesItsConstant_data() { both_generations(); }
    void choosingAGaugeTakesItsConstant()
    {
        QFETCH(QString, article);
        ModuleAtTen at;
        at.start_20_mm();
        if (QTest::currentTestFailed())
            return;
        auto &sim = at.sim;
        const int m = at.module;
        constexpr int kTT = 1;
        run_program([&] {
            program_and_read(article, QStringLiteral("10"));
            QCOMPARE(on_page<QLineEdit>("Text2")->text(), QStringLiteral("20"));
            auto *tt = gauge_button(kTT);
            QVERIFY(tt);
            QTest::mouseClick(tt, Qt::LeftButton, {}, QPoint(6, tt->height() / 2));
            QVERIFY(tt->isChecked());
            QCOMPARE(on_page<QLineEdit>("Text2")->text(), QStringLiteral("20"));
            QCOMPARE(lncv_values[14], 20 * 2160);
            QCOMPARE(read_ini_value(ini_path, QStringLiteral("Spurweite"), QStringLiteral("Spur")),
                     QString::number(kTT));
            QVERIFY(report_lines(article).contains(get_text(8405) + QStringLiteral(" 20") + get_text(8406)));
            click_main_button("btn4");
            QCOMPARE(sim.value(m, 14), 20 * 2160);
        });
        QCOMPARE(stored_option("Spurweite").toString(), QString::number(kTT));
        QCOMPARE(stored_option("KonstanteA").toString(), QStringLiteral("2160"));
        // The next start shows what the module holds in the gauge chosen.
        run_program([&] {
            program_and_read(article, QStringLiteral("10"));
            auto *tt = gauge_button(kTT);
            QVERIFY(tt && tt->isChecked());
            QCOMPARE(on_page<QLineEdit>("Text2")->text(), QStringLiteral("20"));
            QVERIFY(report_lines(article).contains(get_text(8405) + QStringLiteral(" 20") + get_text(8406)));
        });
    }

    // A gauge chosen in the options acts as the mode page's own gauge button,
    // whether the page is shown, hidden behind the page after it, or behind the
    // expert view: the distance stays, LNCV 14 follows at once as a change the
    // write sends (the expert view's cell too), and the page, shown again, shows
    // the gauge with the distance it showed.
    void optionsGaugeMovesTheModePage_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("where");
        for (const char *article : {"81500", "81510"})
            for (const char *where : {"mode page", "next page", "expert view"})
                QTest::addRow("%s, %s", article, where) << article << where;
    }
    void optionsGaugeMovesTheModePage()
    {
        QFETCH(QString, article);
        QFETCH(QString, where);
        ModuleAtTen at;
        // Mode 4, a function with a page after the mode page.
        at.start(LnSim::article_code_of(article), {{2, 4}, {14, 20 * 1566}, {16, 205}});
        if (QTest::currentTestFailed())
            return;
        constexpr int kTT = 1;
        run_program([&] {
            program_and_read(article, QStringLiteral("10"));
            QVERIFY(!values_modified);
            auto *mode_page = active_editor_page();
            if (where == QLatin1String("next page")) {
                auto *next = on_page<QPushButton>("cmdWeiter");
                QVERIFY(next && next->isEnabled());
                QTest::mouseClick(next, Qt::LeftButton);
                QVERIFY(active_editor_page() != mode_page);
            } else if (where == QLatin1String("expert view")) {
                pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
                QVERIFY(expert_view);
            }
            choose_gauge_in_options(kTT);
            QCOMPARE(Spurweite, kTT);
            QCOMPARE(lncv_values[14], 20 * 2160);
            QVERIFY(values_modified);
            if (where == QLatin1String("next page")) {
                auto *back = on_page<QPushButton>("cmdZurueck");
                QVERIFY(back && back->isVisible());
                QTest::mouseClick(back, Qt::LeftButton);
            } else if (where == QLatin1String("expert view")) {
                auto *grid = active_editor_page()->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
                QVERIFY(grid);
                QStringList shown;
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c = 0; c < grid->columnCount(); ++c)
                        if (grid->item(r, c))
                            shown << grid->item(r, c)->text();
                QVERIFY2(shown.contains(QString::number(20 * 2160)), "LNCV 14 shown in the expert view");
                pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
                QVERIFY(!expert_view);
            }
            QCOMPARE(active_editor_page(), mode_page);
            QVERIFY(gauge_button(kTT)->isChecked());
            QCOMPARE(on_page<QLineEdit>("Text2")->text(), QStringLiteral("20"));
            QCOMPARE(lncv_values[14], 20 * 2160);
            click_main_button("btn4");
            QCOMPARE(at.sim.value(at.module, 14), 20 * 2160);
            QVERIFY(gauge_button(kTT)->isChecked());
            QCOMPARE(on_page<QLineEdit>("Text2")->text(), QStringLiteral("20"));
        });
    }

    // Every start takes the gauge and its constant from KVT.INI, whatever pair an
    // earlier close stored; a byte order mark hides no section.
    void theFilesGaugeAtEveryStart_data()
    {
        QTest::addColumn<QByteArray>("before"); // put before the README's file
        QTest::addColumn<QByteArray>("after");  // added to it
        QTest::addColumn<int>("gauge");
        QTest::addColumn<QString>("shown"); // the distance of LNCV 14 = 54000
        QTest::addColumn<QString>("typed"); // a new distance
        QTest::addColumn<int>("stored");    // LNCV 14 for it
        QTest::newRow("no gauge in the file") << QByteArray() << QByteArray() << 2 << "34"
                                              << "25" << 25 * 1566;
        QTest::newRow("abc") << QByteArray() << QByteArray("[Spurweite]\r\nSpur=abc\r\n") << 2 << "34"
                             << "25" << 25 * 1566;
        QTest::newRow("byte order mark before the gauge")
            << QByteArray("\xEF\xBB\xBF[Spurweite]\r\nSpur=1\r\n") << QByteArray() << 1 << "25"
            << "20" << 20 * 2160;
        QTest::newRow("byte order mark before the language")
            << QByteArray("\xEF\xBB\xBF") << QByteArray("[Spurweite]\r\nSpur=1\r\n") << 1 << "25"
            << "20" << 20 * 2160;
    }
    void theFilesGaugeAtEveryStart()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, gauge);
        ModuleAtTen at;
        at.start(8150, {{14, 54000}, {16, 205}});
        if (QTest::currentTestFailed())
            return;
        auto &sim = at.sim;
        const int m = at.module;
        const QString ini = at.ini();
        put_file(ini, before + file_bytes(ini) + after);
        put_stored_options(sim.port_name(), "1", "2160"); // what a close stores after a run on TT
        run_program([&] {
            // The language the file names: nothing is asked.
            QCOMPARE(language_id, int16_t(1));
            program_and_read(QStringLiteral("81500"), QStringLiteral("10"));
            auto *g = gauge_button(gauge);
            QVERIFY(g && g->isChecked());
            QTEST(on_page<QLineEdit>("Text2")->text(), "shown");
            QFETCH(QString, typed);
            retype_box(on_page<QLineEdit>("Text2"), typed);
            QTEST(lncv_values[14], "stored");
            QVERIFY(g->isChecked());
            QVERIFY(report_lines(QStringLiteral("81500")).contains(get_text(8405) + u' ' + typed + get_text(8406)));
            click_main_button("btn4");
            QTEST(sim.value(m, 14), "stored");
            QVERIFY2(ui::shown().isEmpty(), qPrintable(ui::shown().value(0).text));
        });
        QCOMPARE(stored_option("Spurweite").toString(), QString::number(gauge));
        QCOMPARE(stored_option("KonstanteA").toString(), QString::number(gauge == 1 ? 2160 : 1566));
        // The file keeps its mark and holds one gauge section.
        const QByteArray bytes = file_bytes(ini);
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), before.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(bytes.count("[Spurweite]"), 1);
    }
};

QTEST_MAIN(TestReadmeRoute)
#include "tst_readme_route.moc"
