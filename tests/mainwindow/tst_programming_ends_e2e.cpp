// Two modules of one article on the module simulator: every module that a
// start reaches leaves programming mode at every end of programming, and no
// road starts a second module while one is in programming mode. After every
// road no module is in programming mode that the toolbar does not show.
#include "command_fixture.h"
#include "editors/framework/expert_table.h"
#include "mainwindow/main_window.h"
#include "platform/main_frame.h"
#include "support/user_input.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QTableWidget>
#include <QTimer>

using namespace cmdtest;

namespace
{

using Lncvs = QMap<int, int>;

const QString kMayStillBeProgrammed = QStringLiteral("\r\n\r\nDas Modul ist womöglich noch im Programmiermodus.");

QString stop_failed(int result)
{
    return get_text(8010) + QString::number(result) + kMayStillBeProgrammed;
}

bool toolbar_shows_programming()
{
    auto *off = main_window()->findChild<QAbstractButton *>(QStringLiteral("btn2"));
    auto *lamp = main_window()->findChild<QTimer *>(QStringLiteral("tmrMainBar"));
    return programming_on && off && off->isEnabled() && lamp && lamp->isActive();
}

} // namespace

class TestProgrammingEndsE2E : public QObject, ProgramOnSim
{
    Q_OBJECT

    // No module is in programming mode that the toolbar does not show, and the
    // box names one that is.
    // A stop has no answer: the simulator takes it a moment later.
    void check_toolbar_shows_every_programmed_module()
    {
        const auto shown = [this] {
            for (int i = 0; i < sim_modules_; ++i) {
                const LnSim::Module &m = link_->sim.module(i);
                if (m.programming && (!toolbar_shows_programming() || module_address_text().isEmpty()))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 5000);
        QList<int> programmed;
        for (int i = 0; i < sim_modules_; ++i)
            if (link_->sim.module(i).programming)
                programmed << link_->sim.module(i).address;
        if (!programmed.isEmpty())
            QVERIFY2(programmed.contains(module_address_text().toInt()), qPrintable(module_address_text()));
    }
    int add_module(int code, int address, Lncvs values = {})
    {
        ++sim_modules_;
        return link_->sim.add_module(code, address, values);
    }
    // The address typed into the toolbar's box and programming switched on.
    static void switch_on(const QString &address)
    {
        click_box(module_address_box());
        QTest::keyClicks(QApplication::focusWidget(), address);
        click_main_button("btn1");
    }
    static void end_program()
    {
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_50")));
        QTRY_VERIFY(!main_window()->isVisible());
    }

    int sim_modules_ = 0;

private slots:
    void init()
    {
        sim_modules_ = 0;
        start_active();
    }
    void cleanup() { stop(); }

    // "Adresse" 65535 starts every module of the article; whatever ends
    // programming then stops them all at 65535, though a read learnt one address.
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
            {"both silent", "Modul auslesen"},
        };
        for (const QStringList &road : roads)
            QTest::addRow("%s", qPrintable(road.join(QStringLiteral(", ")))) << road;
    }
    void startToEveryModule()
    {
        QFETCH(QStringList, road);
        LnSim &sim = link_->sim;
        const int first = add_module(7214, 3, {{1, 200}, {2, 17}});
        const int second = add_module(7214, 4, {{1, 100}, {2, 18}});
        double_click_article(QStringLiteral("72140"));
        QVERIFY(active_editor_page());
        switch_on(QStringLiteral("65535"));
        QVERIFY(programming_on);
        QTRY_VERIFY(sim.module(first).programming && sim.module(second).programming);
        // The box names the module that answered, and takes no typing.
        const int answered = lncv_values[0];
        QVERIFY2(answered == 3 || answered == 4, qPrintable(QString::number(answered)));
        QCOMPARE(module_address_text(), QString::number(answered));
        check_toolbar_shows_every_programmed_module();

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
            } else if (step == QLatin1String("both silent")) {
                sim.options().silent = true;
                SimLink::short_waits();
            }
            if (step != QLatin1String("Beenden"))
                check_toolbar_shows_every_programmed_module();
        }
        QTRY_VERIFY(!sim.module(first).programming && !sim.module(second).programming);
        QCOMPARE(heard(sim).stops, QList<int>{65535});
        QCOMPARE(heard(sim).starts, QList<int>());
        QVERIFY(!programming_on);
        if (road.contains(QStringLiteral("Beenden")))
            return;
        const bool failed = road.contains(QStringLiteral("both silent"));
        QCOMPARE(Program::messages().size(), failed ? 1 : 0);
        if (road.last() == QLatin1String("Modul aus") || road.last() == QLatin1String("Modul speichern")) {
            // Programming off: the box names the module that answered, which the next start reaches.
            QCOMPARE(module_address_text(), QString::number(answered));
            QVERIFY(!module_address_box()->isReadOnly());
            QVERIFY(p_->env->log_text().contains(QStringLiteral(": Prog-MODE 7214 OFF: 65535")));
            sim.clear_log();
            click_main_button("btn1");
            QCOMPARE(heard(sim).starts, QList<int>{answered});
            QTRY_VERIFY(sim.module(answered == 3 ? first : second).programming);
            QVERIFY(!sim.module(answered == 3 ? second : first).programming);
            check_toolbar_shows_every_programmed_module();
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
        QCOMPARE(Program::messages().first().text, stop_failed(1));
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
                QCOMPARE(Program::messages().last().text, stop_failed(1));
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
