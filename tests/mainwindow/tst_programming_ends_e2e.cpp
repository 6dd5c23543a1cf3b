// Two modules of one article on the module simulator: every module that a
// start reaches leaves programming mode at every end of programming, and no
// road starts a second module while one is in programming mode. After every
// road no module is in programming mode that the toolbar does not show.
#include "editors/framework/expert_table.h"
#include "modules_on_sim.h"
#include "texts/own_texts.h"

#include <QTableWidget>

using namespace cmdtest;

namespace
{

const QString kModule3MayStillBeProgrammed =
    QStringLiteral("Das Modul 72140 mit der Adresse 3 ist womöglich noch im Programmiermodus.");

} // namespace

class TestProgrammingEndsE2E : public QObject, ModulesOnSim
{
    Q_OBJECT

private slots:
    void init()
    {
        sim_modules_ = 0;
        start_active();
    }
    void cleanup() { stop(); }

    // "Adresse" 65535 starts the one module of the article on the bus; whatever
    // ends programming then stops every module of the article at 65535, though
    // the start learnt its address.
    void startToEveryModule_data()
    {
        QTest::addColumn<QStringList>("road");
        const QStringList roads[] = {
            {"Modul aus"},
            {"Modul auslesen", "Modul aus"},
            {"Modul auslesen", "Modul speichern"},
            {"Modul auslesen", "close box"},
            {"Modul auslesen", "another article"},
            {"Modul auslesen", "Beenden"},
            {"silent", "Modul auslesen"},
            {"unplugged", "Modul aus", "back", "Modul aus"},
        };
        for (const QStringList &road : roads)
            QTest::addRow("%s", qPrintable(road.join(QStringLiteral(", ")))) << road;
    }
    void startToEveryModule()
    {
        QFETCH(QStringList, road);
        LnSim &sim = link_->sim;
        const int ours = add_module(7214, 3, {{1, 200}, {2, 17}});
        const int other_article = add_module(7217, 4, {{1, 100}, {2, 18}});
        note_modules();
        double_click_article(QStringLiteral("72140"));
        QVERIFY(active_editor_page());
        switch_on(QStringLiteral("65535"));
        QVERIFY(programming_on);
        QTRY_VERIFY(sim.module(ours).programming);
        // The box names the module that answered, and takes no typing.
        QCOMPARE(lncv_values[0], 3);
        QCOMPARE(module_address_text(), QStringLiteral("3"));
        QVERIFY(module_address_box()->isReadOnly());
        check_after_step(ours);

        sim.clear_log();
        ui::clear_shown();
        for (const QString &step : road) {
            if (step == QLatin1String("Modul aus")) {
                click_main_button("btn2");
            } else if (step == QLatin1String("Modul auslesen")) {
                click_main_button("btn3");
            } else if (step == QLatin1String("Modul speichern")) {
                click_main_button("btn4");
            } else if (step == QLatin1String("close box")) {
                click_editor_close_box();
                QTRY_VERIFY(!active_editor_page());
            } else if (step == QLatin1String("another article")) {
                double_click_article(QStringLiteral("76780"));
                QTRY_COMPARE(current_article_code, 7678);
            } else if (step == QLatin1String("Beenden")) {
                end_program();
            } else if (step == QLatin1String("silent")) {
                sim.options().silent = true;
                SimLink::short_waits();
            } else if (step == QLatin1String("unplugged")) {
                sim.hang_up();
            } else if (step == QLatin1String("back")) {
                // The stop that did not go out names every module of the article.
                QCOMPARE(Program::messages().size(), 1);
                QCOMPARE(Program::messages().first().text,
                         stop_failed(1, QStringLiteral("Alle Module 72140 (Adresse 65535) sind womöglich noch im "
                                                       "Programmiermodus.")));
                QVERIFY2(sim.come_back(), qPrintable(sim.error_text()));
                sim.clear_log();
                ui::clear_shown();
            }
            if (step != QLatin1String("Beenden") && step != QLatin1String("unplugged"))
                check_after_step(ours);
        }
        QTRY_VERIFY(!sim.module(ours).programming);
        QCOMPARE(heard(sim).stops, QList<int>{65535});
        QCOMPARE(heard(sim).starts, QList<int>());
        QVERIFY(!programming_on);
        QVERIFY(!sim.module(other_article).programming);
        if (road.contains(QStringLiteral("Beenden")))
            return;
        const bool failed = road.contains(QStringLiteral("silent"));
        QCOMPARE(Program::messages().size(), failed ? 1 : 0);
        if (road.last() == QLatin1String("Modul aus") || road.last() == QLatin1String("Modul speichern")) {
            // Programming off: the box names the module that answered, which the next start reaches.
            QCOMPARE(module_address_text(), QStringLiteral("3"));
            QVERIFY(!module_address_box()->isReadOnly());
            QVERIFY(p_->env->log_text().contains(QStringLiteral(": Prog-MODE 7214 OFF: 65535")));
            sim.clear_log();
            click_main_button("btn1");
            QCOMPARE(heard(sim).starts, QList<int>{3});
            QTRY_VERIFY(sim.module(ours).programming);
            check_after_step(ours);
        }
    }

    // LNCV 0 typed in the expert table as no module's address: the write refuses
    // it and changes nothing: LNCV 0 names the module written and stopped again,
    // in the table and in "Adresse", and the next start goes to that module only.
    void refusedAddressChangesNothing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("65535") << QStringLiteral("65535");
        QTest::newRow("0") << QStringLiteral("0");
        QTest::newRow("emptied") << QStringLiteral("\b");
    }
    void refusedAddressChangesNothing()
    {
        QFETCH(QString, keys);
        LnSim &sim = link_->sim;
        const int ours = add_module(7214, 3, {{1, 200}});
        const int neighbour = add_module(7214, 4, {{1, 100}});
        double_click_article(QStringLiteral("72140"));
        switch_on(QStringLiteral("3"));
        click_main_button("btn3");
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        auto *table = qobject_cast<ExpertTable *>(active_editor_page());
        QVERIFY(table);
        click_table_cell(table->grid(), 0, 0);
        QTest::keyClicks(QApplication::focusWidget(), keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("201"));
        sim.clear_log();
        ui::clear_shown();
        click_main_button("btn4");

        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text,
                 own_text(OwnText::ModuleAddressUnsent).arg(keys == QLatin1String("\b") ? 0 : keys.toInt()));
        QTRY_VERIFY(!sim.module(ours).programming);
        QCOMPARE(heard(sim).stops, QList<int>{3});
        QCOMPARE(heard(sim).address_writes, QList<int>());
        QCOMPARE(sim.value(ours, 1), 201);
        QCOMPARE(sim.module(ours).address, 3);
        QCOMPARE(lncv_values[0], 3);
        QCOMPARE(table->grid()->item(0, 0)->text(), QStringLiteral("3"));
        QCOMPARE(module_address_text(), QStringLiteral("3"));

        sim.clear_log();
        click_main_button("btn1");
        QVERIFY(programming_on);
        QCOMPARE(heard(sim).starts, QList<int>{3});
        QTRY_VERIFY(sim.module(ours).programming);
        QVERIFY(!sim.module(neighbour).programming);
        check_toolbar_shows_every_programmed_module();
    }

    // "ich möchte die Softwareversion auslesen" on 81510's mode page: with
    // programming on it reads LNCV 16 from the module in programming mode and
    // leaves programming as it was, though another address was typed as LNCV 0
    // meanwhile; with programming off it starts the module "Adresse" names,
    // reads and stops it.
    void versionButton_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("programming on") << true;
        QTest::newRow("programming off") << false;
    }
    void versionButton()
    {
        QFETCH(bool, on);
        LnSim &sim = link_->sim;
        const int ours = add_module(8151, 5, {{2, 1}, {16, 205}});
        const int neighbour = add_module(8151, 6, {{2, 1}, {16, 150}});
        double_click_article(QStringLiteral("81510"));
        QVERIFY(active_editor_page());
        switch_on(QStringLiteral("5"));
        QVERIFY(programming_on);
        if (on) {
            click_main_button("btn3");
            QCOMPARE(lncv_values[16], 205);
            // Typed as LNCV 0: a re-address for the next write.
            auto *address = page_control<QLineEdit>(QStringLiteral("txtAdrSen"), 0);
            QVERIFY(address && address->isEnabled());
            retype_box(address, QStringLiteral("6"));
            QCOMPARE(lncv_values[0], 6);
            lncv_values[16] = 0; // what the button reads
        } else {
            click_main_button("btn2");
            QVERIFY(!programming_on);
            QTRY_VERIFY(!sim.module(ours).programming);
        }
        sim.clear_log();
        ui::clear_shown();
        auto *button = page_control<QAbstractButton>(QStringLiteral("Command1"));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(Program::messages().size(), 0);
        QCOMPARE(lncv_values[16], 205);
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("optSWversion"), 1)->isChecked());
        QCOMPARE(heard(sim).starts, on ? QList<int>() : QList<int>{5});
        QTRY_COMPARE(heard(sim).stops, on ? QList<int>() : QList<int>{5});
        QCOMPARE(programming_on, on);
        QTRY_COMPARE(sim.module(ours).programming, on);
        QVERIFY(!sim.module(neighbour).programming);
        QCOMPARE(module_address_text(), QStringLiteral("5"));
        check_toolbar_shows_every_programmed_module();
        if (on) {
            click_main_button("btn2");
            QTRY_VERIFY(!sim.module(ours).programming);
            QCOMPARE(heard(sim).stops, QList<int>{5});
        }
    }

    // The link fails while a module is in programming mode and comes back on the
    // same link (the simulator replugged, its module still in programming mode).
    // A stop that did not go out stays owed: programming stays marked on, and
    // the next end of programming sends it over the port as it is then.
    void stopThatFailedStaysOwed_data()
    {
        QTest::addColumn<QStringList>("road"); // after "Modul aus" failed
        const QStringList roads[] = {
            {"back", "Modul aus"},
            {"back", "close box"},
            {"back", "another article"},
            {"back", "Beenden"},
            {"back", "Modul speichern"},
            {"back", "Sprache"},
            {"close box fails", "back", "Beenden"},
            {"close box fails", "back", "Sprache"},
            {"close box fails", "back", "the neighbour switched on"},
            {"Beenden fails"},
        };
        for (const QStringList &road : roads)
            QTest::addRow("%s", qPrintable(road.join(QStringLiteral(", ")))) << road;
    }
    void stopThatFailedStaysOwed()
    {
        QFETCH(QStringList, road);
        LnSim &sim = link_->sim; // the program's port is its link
        const int ours = add_module(7214, 3, {{1, 200}});
        const int neighbour = add_module(7214, 4, {{1, 100}});
        double_click_article(QStringLiteral("72140"));
        switch_on(QStringLiteral("3"));
        click_main_button("btn3");
        QCOMPARE(lncv_values[1], 200);

        sim.hang_up();
        ui::clear_shown();
        click_main_button("btn2");
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text, stop_failed(1, kModule3MayStillBeProgrammed));
        QVERIFY(programming_on);
        QVERIFY(sim.module(ours).programming);
        QVERIFY(toolbar_shows_programming());
        QCOMPARE(module_address_text(), QStringLiteral("3"));

        int said = 1;
        for (const QString &step : road) {
            if (step == QLatin1String("back")) {
                QVERIFY2(sim.come_back(), qPrintable(sim.error_text()));
                sim.clear_log();
            } else if (step == QLatin1String("Modul aus")) {
                click_main_button("btn2");
            } else if (step == QLatin1String("Modul speichern")) {
                click_main_button("btn4");
            } else if (step.startsWith(QLatin1String("close box"))) {
                click_editor_close_box();
                QTRY_VERIFY(!active_editor_page());
            } else if (step == QLatin1String("another article")) {
                double_click_article(QStringLiteral("76780"));
                QTRY_COMPARE(current_article_code, 7678);
            } else if (step.startsWith(QLatin1String("Beenden"))) {
                end_program();
            } else if (step == QLatin1String("Sprache")) {
                // English: the module window closes first; a test's folder has no restart program.
                pick_menu_item(menu_item(QStringLiteral("mnuSpeech_20")));
                QVERIFY(!article_open);
                QCOMPARE(Program::messages().size(), ++said);
                QCOMPARE(Program::messages().last().text, QStringLiteral("In dieser Version nicht nutzbar!"));
            } else if (step == QLatin1String("the neighbour switched on")) {
                double_click_article(QStringLiteral("72140"));
                switch_on(QStringLiteral("4"));
                QVERIFY(programming_on);
                // The module owed its stop gets it before another one starts.
                QCOMPARE(heard(sim).stops, QList<int>{3});
                QCOMPARE(heard(sim).starts, QList<int>{4});
                QTRY_VERIFY(sim.module(neighbour).programming);
                check_toolbar_shows_every_programmed_module();
            }
            if (step.endsWith(QLatin1String("fails"))) {
                // Still away: said again, and the program goes on.
                QCOMPARE(Program::messages().size(), ++said);
                QCOMPARE(Program::messages().last().text, stop_failed(1, kModule3MayStillBeProgrammed));
                QVERIFY(sim.module(ours).programming);
            }
        }
        if (road.last() == QLatin1String("Beenden fails"))
            return;
        QTRY_VERIFY(!sim.module(ours).programming);
        QCOMPARE(heard(sim).stops.value(0), 3);
        QCOMPARE(Program::messages().size(), said);
        if (road.last() != QLatin1String("Beenden") && road.last() != QLatin1String("the neighbour switched on")) {
            QVERIFY(!programming_on);
            QVERIFY(!sim.module(neighbour).programming);
            check_toolbar_shows_every_programmed_module();
        }
    }
};

QTEST_MAIN(TestProgrammingEndsE2E)
#include "tst_programming_ends_e2e.moc"
