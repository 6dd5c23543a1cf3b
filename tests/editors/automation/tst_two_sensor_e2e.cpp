// The two-sensor switching pages end to end: a simulated 81510 read over the
// real link on a pseudo-terminal, edited on frm81510_9 and written back; an
// LNCV file saved from frmSensor and loaded again. The controls of one LNCV are
// one entry: a unit takes the speed typed, the route box the group typed, over
// the expert view too; the module and a file saved get what the user typed.
#include "editors/automation/pages/two_sensor_page.h"
#include "editors/framework/editor_framework.h"
#include "link/lncv_file.h"
#include "linked_program.h"
#include "memory_page_fixture.h"

#include <QTabWidget>

using namespace linked;
using namespace memtest;
using namespace memtest::sensor;

namespace
{
// An 81510 at address 5 in two-sensor switching, software 2.0.5.
const QMap<int, int> k81510{{0, 5},      {2, 2},      {15, 1},   {16, 205}, {20, 20000}, {30, 5},
                            {40, 8},     {55, 20003}, {65, 100}, {75, 8},   {80, 20000}, {90, 171},
                            {86, 12000}, {96, 20110}, {25, 0},   {35, 0},   {45, 0}};
} // namespace

// Runs the pages against the linked program: LNCVs come from the simulated module or are put into
// lncv_values, the page edits them, and the result is checked in the module or in a file loaded
// again. QObject stands first among the bases because moc requires it. QtTest runs init and
// cleanup around each test row, also after a failed check, so a started program is stopped before
// the next one starts.
class TestTwoSensorE2E : public QObject, MemoryPageOnSim
{
    Q_OBJECT

private slots:
    void init()
    {
        quiet_platform_notes();
        start_active();
    }
    void cleanup() { stop(); }

    void readEditWrite81510()
    {
        const int m = link_->sim.add_module(8151, 5, k81510);
        QVERIFY(open_article(QStringLiteral("81510")));
        switch_on_at(QStringLiteral("5"));
        click_main_button("btn3");
        QVERIFY(!values_modified);
        // The page is entered directly instead of through its mode page, so the kind that goes
        // with it is set by hand before the page is built.
        editor_kind = 4;
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_9")));
        // LNCV 30 holds 5, bits 0 and 2, so the first and third function boxes are ticked and the
        // second is not. LNCV 40 holds 8, which is the first state option.
        QVERIFY(on("Check1", 0) && on("Check3", 0) && on("Check3", 2) && !on("Check3", 1) && on("Option3", 0));
        QVERIFY(on("Option1", 6 * 15 + 3)); // category 3, four-category layout A
        QCOMPARE(text_of("Text3", 17), QStringLiteral("100"));
        QVERIFY(on("Option6", 16));
        // LNCV 90 holds the address times ten plus a digit for the state: 171 is address 17 with
        // digit 1, green, the second option of the row.
        QVERIFY(on("opRG1", 901));
        QCOMPARE(text_of("Text2", 900), QStringLiteral("17"));
        QCOMPARE(text_of("txtGruppe", 960), QStringLiteral("2"));
        QCOMPARE(text_of("txtStr", 960), QStringLiteral("5"));
        QCOMPARE(text_of("Text1", 26), QStringLiteral("12000"));

        // A memory is brought to the front before its controls are used, since mouse and keyboard
        // need them visible.
        show_memory(0);
        click("Check3", 1);
        show_memory(20);
        type_into("Text2", 900, "25");
        show_memory(5);
        click("Check1", 5);
        show_memory(15);
        type_into("Text3", 17, "120");
        QVERIFY(values_modified);
        // The second function box adds bit 1, so 5 becomes 7. Address 25 with green kept gives
        // 251, and memory 5 switched on without a choice takes 20000, all locos.
        QCOMPARE(lncv_values[30], 7);
        QCOMPARE(lncv_values[90], 251);
        QCOMPARE(lncv_values[25], 20000);
        QCOMPARE(lncv_values[65], 120);

        click_main_button("btn4");
        for (int n : {25, 30, 65, 90})
            QCOMPARE(link_->sim.value(m, n), lncv_values[n]);
        // Memory 26 was only looked at, so its route must come through the write unchanged.
        QCOMPARE(link_->sim.value(m, 96), 20110);
        QVERIFY(!values_modified);
    }

    void fileRoundTripFrmSensor()
    {
        QVERIFY(open_article(QStringLiteral("81500")));
        // Both tables get the same numbers, so the values start out equal to those read. Memories
        // 13 and 22 start switched on, memory 0 off.
        for (auto [n, v] :
             std::initializer_list<std::pair<int, int>>{{20, 0}, {53, 20000}, {63, 0}, {73, 0}, {82, 20000}, {92, 0}})
            lncv_values[n] = lncv_values_read[n] = v;
        editor_kind = 4;
        QVERIFY(replace_editor_page(QStringLiteral("frmSensor")));
        show_memory(0);
        click("Check1", 0);
        click("Option3", 2);
        click("Check2", 0);
        type_into("Text4", 0, "10");
        show_memory(13);
        click("Option6", 10);
        type_into("Text3", 11, "200");
        show_memory(22);
        click("opSchalt1", 921);
        click("opBelfr1", 920);
        type_into("Text2", 920, "77");
        QCOMPARE(lncv_values[20], 20000);
        // The seconds sit in the high byte: 10 * 256, plus 16 for the third state option and 32
        // for the ticked duration, makes 2608.
        QCOMPARE(lncv_values[40], 10 * 256 + 16 + 32);
        QCOMPARE(lncv_values[63], 200);
        QCOMPARE(lncv_values[73], 8);
        QCOMPARE(lncv_values[92], 773);

        const QString path = p_->env->dir() + QStringLiteral("/sensor.lcv");
        QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
        // The copy is taken before the form closes, because closing empties lncv_values and
        // nothing would be left to compare with.
        const LncvTable saved = lncv_values;
        p_->answer(cmdtest::Script{{}, {}, ui::No});
        QVERIFY(close_editor_form(active_editor_page()));
        // With the table emptied, the values compared further down can only have come from the
        // file.
        QCOMPARE(lncv_values[20], kNoValue);

        QVERIFY(open_article(QStringLiteral("81500")));
        editor_kind = 4;
        QVERIFY(replace_editor_page(QStringLiteral("frmSensor")));
        p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
        int mode = 0;
        read_lncv_file(mode);
        // The page was opened before the file was loaded, so it has to be filled again to show the
        // new values.
        fill_current_editor();
        for (int n : {20, 40, 53, 63, 73, 82, 92})
            QCOMPARE(lncv_values[n], saved[n]);
        QVERIFY(on("Check1", 0) && on("Option3", 2) && on("Check2", 0));
        QCOMPARE(text_of("Text4", 0), QStringLiteral("10"));
        QVERIFY(on("Option6", 10));
        QCOMPARE(text_of("Text3", 11), QStringLiteral("200"));
        QVERIFY(on("opSchalt1", 921) && on("opBelfr1", 920));
        QCOMPARE(text_of("Text2", 920), QStringLiteral("77"));
    }

    // Speed memory 0 at 20 in speed steps: 200 typed is too much for speed steps;
    // "%" then reads the box, where 200 is valid.
    void unitTakesTheTypedSpeed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Tab, arrow") << "Tab, arrow";
    }
    void unitTakesTheTypedSpeed()
    {
        QFETCH(QString, how);
        const int m = read_page(8151, {{2, 2}, {16, 205}, {50, 20000}, {60, 20}, {70, 0}}, 4, "frm81510_9");
        // A failed check inside a helper ends only the helper, so the returned module number
        // decides here whether the test goes on.
        QVERIFY(m >= 0);
        show_memory(10);
        QVERIFY(on("Option6", 0));
        auto *speed = ctl<QLineEdit>("Text3", 2);
        retype_box(speed, "200");
        // The 2 and the 20 typed on the way are valid speed steps, the 200 is not, so the 20 held
        // before stays.
        QCOMPARE(lncv_values[60], 20);
        if (how == QLatin1String("click")) {
            click("Option6", 1);
        } else {
            tab_on();
            // Tab enters the unit's group at its checked option, and the arrow key then moves on
            // to the percent option and chooses it.
            QCOMPARE(QApplication::focusWidget(), btn("Option6", 0));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        QVERIFY(on("Option6", 1));
        QCOMPARE(speed->text(), QStringLiteral("200"));
        QCOMPARE(lncv_values[60], 200);
        QCOMPARE(lncv_values[70], 8);
        tab_out_of_entry(speed);
        QCOMPARE(speed->text(), QStringLiteral("200"));
        written_and_saved(m, 60, 200);
        QCOMPARE(link_->sim.value(m, 70), 8);
    }

    // Switching memory 25 holding group 3, route 16; 81400's holding a turnout.
    void routeTypedOverARoute_data() { route_rows(); }
    void routeTypedOverARoute()
    {
        // The shared check knows nothing of this page's tabs, so it is handed the step that brings
        // memory 25 to the front.
        route_typed_over_a_route(4, "frm81510_9", [] { show_memory(25); });
    }
    void routeKindOverTheExpertView()
    {
        route_kind_over_the_expert_view(4, "frm81510_9", [] { show_memory(25); });
    }
};

QTEST_MAIN(TestTwoSensorE2E)
#include "tst_two_sensor_e2e.moc"
