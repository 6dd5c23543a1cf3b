// A start reaches one module or none: a start at 65535 that several modules of
// the article answer leaves none in programming mode and writes nothing, a start
// without an answer is stopped where it went, and a start that learnt the
// module's address shows it on the page at once.
#include "editors/framework/expert_table.h"
#include "modules_on_sim.h"
#include "support/shown_dialogs.h"

#include <QTableWidget>

using namespace cmdtest;

class TestOneModuleStartE2E : public QObject, ModulesOnSim
{
    Q_OBJECT

private slots:
    void init()
    {
        sim_modules_ = 0;
        start_active();
    }
    void cleanup() { stop(); }

    // A start at 65535 that two modules of the article answer, at the start or
    // at a read right after it, on every road that starts: both are stopped at
    // 65535 before one message names them, programming stays off and nothing is
    // written. The address of one of them then starts that one alone.
    void severalModulesAnswer_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("broadcast");
        QTest::newRow("Adresse") << "Adresse" << 7214 << "72140" << 65535;
        QTest::newRow("Adresse, one answer lost") << "lost" << 7214 << "72140" << 65535;
        QTest::newRow("81490 at 65534") << "Adresse" << 8149 << "81490" << 65534;
        QTest::newRow("the page's LNCV 0") << "page" << 8151 << "81510" << 65535;
        QTest::newRow("the expert table's LNCV 0") << "expert" << 7214 << "72140" << 65535;
        QTest::newRow("version button") << "version button" << 8151 << "81510" << 65535;
        QTest::newRow("version query") << "version query" << 8372 << "8372" << 65535;
    }
    void severalModulesAnswer()
    {
        QFETCH(QString, road);
        QFETCH(int, code);
        QFETCH(QString, article);
        QFETCH(int, broadcast);
        LnSim &sim = link_->sim;
        const int first = add_module(code, 3, {{1, 200}, {2, 1}, {16, 205}});
        const int second = add_module(code, 4, {{1, 100}, {2, 1}, {16, 205}});
        if (road == QLatin1String("lost"))
            sim.module(second).start_answer_lost = true;
        note_modules();
        QList<QList<int>> stops_seen;
        note_stops_at_messages(&stops_seen);
        bool query_left_open = false;
        if (road == QLatin1String("version query")) {
            when_modal_shown(QStringLiteral("frmFleischmann"), [&query_left_open](QWidget *query) {
                query_left_open = query_and_cancel(query, QStringLiteral("65535"));
            });
        }
        bool hint_read = code != 8149;
        if (!hint_read) // its hint of two modules shows with the page
            when_modal_shown(QStringLiteral("frmMeldung"), [&hint_read](QWidget *hint) {
                QTest::mouseClick(hint->findChild<QAbstractButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
                hint_read = true;
            });
        double_click_article(article);
        QTRY_VERIFY(hint_read);
        QTRY_COMPARE(QApplication::activeWindow(), main_window());
        if (road == QLatin1String("version query")) {
            QTRY_VERIFY(query_left_open);
        } else {
            QVERIFY(active_editor_page());
            if (road == QLatin1String("page")) {
                // The page holds module 3's values, then 65535 is typed as its LNCV 0.
                switch_on(QStringLiteral("3"));
                click_main_button("btn3");
                click_main_button("btn2");
                QTRY_VERIFY(!sim.module(first).programming);
                sim.clear_log();
                retype_box(page_control<QLineEdit>(QStringLiteral("txtAdrSen"), 0), QString::number(broadcast));
                tab_away();
                QCOMPARE(lncv_values[0], broadcast);
                click_main_button("btn1");
            } else if (road == QLatin1String("expert")) {
                pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
                auto *table = qobject_cast<ExpertTable *>(active_editor_page());
                QVERIFY(table);
                click_table_cell(table->grid(), 0, 0);
                QTest::keyClicks(QApplication::focusWidget(), QString::number(broadcast));
                click_main_button("btn1");
            } else if (road == QLatin1String("version button")) {
                retype_box(module_address_box(), QString::number(broadcast));
                QTest::mouseClick(page_control<QAbstractButton>(QStringLiteral("Command1")), Qt::LeftButton);
            } else {
                switch_on(QString::number(broadcast));
            }
        }

        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text,
                 QStringLiteral("Auf die Adresse %1 antworten mehrere Module: 3, 4. Geben Sie die Adresse eines "
                                "Moduls ein.")
                     .arg(broadcast));
        QCOMPARE(stops_seen, QList<QList<int>>{{65535}});
        QCOMPARE(heard(sim).starts, QList<int>{broadcast});
        QVERIFY(!programming_on);
        QTRY_VERIFY(!sim.module(first).programming && !sim.module(second).programming);
        check_after_step(-1);
        if (road == QLatin1String("version query"))
            return;
        // Nothing is learnt: the box still says what was typed, for the user to mend.
        QCOMPARE(module_address_text(), QString::number(broadcast));
        QCOMPARE(lncv_values[0], broadcast);

        // The user names one of them: it alone is started, written and stopped.
        sim.clear_log();
        retype_box(module_address_box(), QStringLiteral("3"));
        click_main_button("btn1");
        QVERIFY(programming_on);
        QCOMPARE(heard(sim).starts, QList<int>{3});
        check_after_step(first);
        click_main_button("btn3");
        QCOMPARE(lncv_values[1], 200);
        note_modules();
        auto *table = qobject_cast<ExpertTable *>(active_editor_page());
        if (!table) {
            pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
            table = qobject_cast<ExpertTable *>(active_editor_page());
        }
        QVERIFY(table);
        click_table_cell(table->grid(), 0, 1); // LNCV 1
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("222"));
        click_main_button("btn4");
        QCOMPARE(sim.value(first, 1), 222);
        check_after_step(first);
        QTRY_VERIFY(!sim.module(first).programming);
        QCOMPARE(heard(sim).stops, QList<int>{3});
    }

    // A start that went out and got no answer is stopped at the address it went
    // to before its message says so, on every road that starts: a module that
    // heard it does not stay in programming mode.
    void unansweredStartIsStopped_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QList<int>>("stops"); // one after each start, before its message
        QTest::newRow("Adresse 3") << "Adresse" << 7214 << "72140"
                                   << "3" << QList<int>{3};
        QTest::newRow("Adresse 65535") << "Adresse" << 7214 << "72140"
                                       << "65535" << QList<int>{65535};
        // Programming on fails, and the page asks the module once more.
        QTest::newRow("version button") << "version button" << 8151 << "81510"
                                        << "5" << QList<int>{5, 5};
        QTest::newRow("version query") << "version query" << 8372 << "8372"
                                       << "3" << QList<int>{3};
    }
    void unansweredStartIsStopped()
    {
        QFETCH(QString, road);
        QFETCH(int, code);
        QFETCH(QString, article);
        QFETCH(QString, address);
        QFETCH(QList<int>, stops);
        LnSim &sim = link_->sim;
        const int ours = add_module(code, address == QLatin1String("65535") ? 3 : address.toInt(), {{2, 1}});
        const int neighbour = add_module(code, 4, {{2, 1}});
        note_modules();
        sim.options().silent = true; // every answer lost: the modules hear the start
        SimLink::short_waits();
        QList<QList<int>> stops_seen;
        note_stops_at_messages(&stops_seen);
        if (road == QLatin1String("version query")) {
            when_modal_shown(QStringLiteral("frmFleischmann"),
                             [address](QWidget *query) { query_and_cancel(query, address); });
        }
        double_click_article(article);
        if (road == QLatin1String("version button")) {
            retype_box(module_address_box(), address);
            QTest::mouseClick(page_control<QAbstractButton>(QStringLiteral("Command1")), Qt::LeftButton);
        } else if (road == QLatin1String("Adresse")) {
            switch_on(address);
        }
        QTRY_COMPARE(Program::messages().size(), stops.size());
        QList<QList<int>> expected;
        for (int n = 1; n <= stops.size(); ++n)
            expected << stops.mid(0, n);
        QCOMPARE(stops_seen, expected);
        QVERIFY(!programming_on);
        QTRY_VERIFY(!sim.module(ours).programming);
        QVERIFY(!sim.module(neighbour).programming || address == QLatin1String("65535"));
        QTRY_VERIFY(!sim.module(neighbour).programming);
        check_after_step(-1);
    }

    // A start at 65535 learns the module's address: the page shows it where it
    // shows LNCV 0 at once, on a page shown afresh and on one that holds values,
    // and the keyboard stays where it was.
    void learntAddressShownAtOnce_data()
    {
        QTest::addColumn<bool>("read_before"); // the page holds the values read, the keyboard in it
        QTest::newRow("fresh page, keyboard in Adresse") << false;
        QTest::newRow("page with values, keyboard in the page") << true;
    }
    void learntAddressShownAtOnce()
    {
        QFETCH(bool, read_before);
        LnSim &sim = link_->sim;
        const int ours = add_module(8151, 6, {{1, 7}, {2, 1}, {16, 205}});
        note_modules();
        double_click_article(QStringLiteral("81510"));
        QVERIFY(active_editor_page());
        auto *first_sensor = page_control<QLineEdit>(QStringLiteral("txtAdrSen"), 0);
        QVERIFY(first_sensor);
        if (read_before) {
            switch_on(QStringLiteral("6"));
            click_main_button("btn3");
            click_main_button("btn2");
            QTRY_VERIFY(!sim.module(ours).programming);
        }
        retype_box(module_address_box(), QStringLiteral("65535"));
        if (read_before) {
            QCOMPARE(first_sensor->text(), QStringLiteral("65535"));
            click_box(page_control<QLineEdit>(QStringLiteral("txtAdrSen"), 1));
        }
        QWidget *keyboard = QApplication::focusWidget();
        click_main_button("btn1");
        QVERIFY(programming_on);
        QCOMPARE(lncv_values[0], 6);
        QCOMPARE(module_address_text(), QStringLiteral("6"));
        QCOMPARE(first_sensor->text(), QStringLiteral("6"));
        QCOMPARE(QApplication::focusWidget(), keyboard);
        QCOMPARE(Program::messages().size(), 0);
        check_after_step(ours);
    }
};

QTEST_MAIN(TestOneModuleStartE2E)
#include "tst_one_module_start_e2e.moc"
