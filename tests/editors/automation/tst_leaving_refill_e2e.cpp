// Leaving an entry over the real link: the page then shows what a fresh fill
// shows for what is held, with no control left shown or ticked that the fill
// hides or clears. Each ends with what the module holds after the toolbar write.
#include "entry_track_fixture.h"
#include "texts/texts.h"
#include "track_link_fixture.h"

using namespace entrytest;
using namespace tracklink;

class TestLeavingRefillE2E : public QObject, LinkedProgram
{
    Q_OBJECT

    // A click on the control as the user makes it, messages answered with OK.
    void click_answering(const QString &name, int index)
    {
        ui::clear_shown();
        click(name, index);
    }

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init()
    {
        start_active();
        Mflag = false;
    }
    void cleanup() { stop(); }

    // 81510 entry manager, track 1 with receiver 55 and loco 1 in memory 1: the
    // address emptied, then the route kind "Kestrion1 Fahrstr." clicked: the guard
    // clears the memory's tick (nothing stored) and hands the keyboard back. Once
    // the address is left, the track shows as its fill shows a track without an
    // address: not used, its address, route and memories hidden, on every tab.
    void trackWithoutAddressLeft()
    {
        const int m = link_->sim.add_module(8151, 7, {{2, 8}, {20, 55}, {22, 20001}});
        read_at_address(2, entry_window(2), 7);
        if (QTest::currentTestFailed())
            return;
        click_track_tab(0);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 20);
        QVERIFY(address);
        click_box(address);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(lncv_values[20], 0);
        click_answering(QStringLiteral("opSchalt1"), 22);
        QCOMPARE(messages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), address);
        QCOMPARE(lncv_values[22], 20001);
        tab_away();
        // The keyboard went on into the memory's route kinds: they stay in view
        // while it is there, the rest shows as the fill shows a track not used.
        QVERIFY(on(QStringLiteral("Option1"), 20));
        QVERIFY(address->isHidden());
        QVERIFY(QApplication::focusWidget()->isVisible());
        // A click on the next track's "Gleis nicht verwenden" takes the keyboard out.
        click_track_tab(1);
        click(QStringLiteral("Option1"), 30);
        click_track_tab(0);
        for (const char *hidden_one : {"txtTavraadr", "Frame6", "SSTab2"})
            QVERIFY2(ctl(QLatin1String(hidden_one), 20)->isHidden(), hidden_one);
        shows_the_fill();
        QCOMPARE(lncv_values[22], 20001);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 20), 0);
        QCOMPARE(link_->sim.value(m, 22), 20001);
    }

    // 81500 block point (LNCV 7 = 8 = 0), programming off: the panel ticked, output
    // 1 made a route of group 1, route 160 refused. Programming switched on takes
    // the values out and leaves that entry as the user has it: the panel ticked,
    // the route kind and group 1, the keyboard in the route box, which shows what
    // is held, also after the expert view and back. Once the entry is left, the
    // page shows what is held: the panel off with both output frames hidden.
    void blockPointPanelShowsWhatIsHeld()
    {
        const int m = link_->sim.add_module(8150, 3, {{2, 7}, {7, 0}, {8, 0}});
        QVERIFY(Program::pick(QStringLiteral("81500")));
        switch_on_at(QStringLiteral("3"));
        click_main_button("btn3");
        click_main_button("btn2");
        QVERIFY(!programming_on);
        QVERIFY(replace_editor_page(QStringLiteral("frmBlo")));
        QVERIFY(!on(QStringLiteral("Check2")));
        click(QStringLiteral("Check2"));
        QVERIFY(on(QStringLiteral("Check2")) && shown(QStringLiteral("Frame6_0")));
        click(QStringLiteral("opSchalt1_2"));
        auto *group = ctl<QLineEdit>(QStringLiteral("txtGruppe_0"));
        auto *route = ctl<QLineEdit>(QStringLiteral("txtStr_0"));
        QVERIFY(group && route);
        retype_box(group, QStringLiteral("1"));
        tab_on();
        ui::clear_shown();
        retype_box(route, QStringLiteral("160"));
        QVERIFY(!messages().isEmpty());
        click_main_button("btn1");
        QVERIFY(programming_on);
        QCOMPARE(lncv_values[7], 0);
        QCOMPARE(lncv_values[8], 0);
        const auto entry_stays = [&] {
            QVERIFY(on(QStringLiteral("Check2")) && shown(QStringLiteral("Frame6_0")));
            QVERIFY(on(QStringLiteral("opSchalt1_2")));
            QCOMPARE(group->text(), QStringLiteral("1"));
            QCOMPARE(QApplication::focusWidget(), route);
            QVERIFY(route->text() != QLatin1String("160"));
        };
        entry_stays();
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        QVERIFY(expert_view);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
        QVERIFY(!expert_view);
        QTRY_COMPARE(QApplication::focusWidget(), route);
        entry_stays();
        leave_entry(ctl(QStringLiteral("Check2")));
        QVERIFY(!on(QStringLiteral("Check2")));
        QVERIFY(ctl(QStringLiteral("Frame6_0"))->isHidden() && ctl(QStringLiteral("Frame6_1"))->isHidden());
        shows_the_fill();
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 7), 0);
        QCOMPARE(link_->sim.value(m, 8), 0);
    }

    // 81510 block point (LNCV 7 = 1000): the panel unticked (LNCV 7 = 8 = 0), the
    // wait box clicked, the panel ticked again, which opens the output frames and
    // stores nothing. Leaving it for the target-braking speed box (whose own step
    // ticks target braking) or the re-arm box shows the panel as held: off, both
    // frames hidden, nothing left open to type an output into.
    void panelTickedAgainThenLeft_data()
    {
        QTest::addColumn<bool>("by_click");
        QTest::newRow("Shift+Tab into the target speed") << false;
        QTest::newRow("a click into the re-arm seconds") << true;
    }
    void panelTickedAgainThenLeft()
    {
        QFETCH(bool, by_click);
        const int m = link_->sim.add_module(8151, 1, {{2, 7}, {7, 1000}, {8, 0}});
        read_at_address(2, "frm81510_1", 1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(on(QStringLiteral("Check2")));
        click(QStringLiteral("Check2"));
        QCOMPARE(lncv_values[7], 0);
        click_box(ctl<QLineEdit>(QStringLiteral("Text12")));
        click(QStringLiteral("Check2"));
        QVERIFY(on(QStringLiteral("Check2")) && shown(QStringLiteral("Frame6_0")));
        if (by_click)
            click_box(ctl<QLineEdit>(QStringLiteral("Text8")));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QVERIFY(!on(QStringLiteral("Check2")));
        QVERIFY(ctl(QStringLiteral("Frame6_0"))->isHidden() && ctl(QStringLiteral("Frame6_1"))->isHidden());
        shows_the_fill();
        QCOMPARE(lncv_values[7], 0);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 7), 0);
        QCOMPARE(link_->sim.value(m, 8), 0);
    }

    // 81510 entry manager, "Gleis 3" not used: "all except" clicked hands the
    // keyboard to the empty receiver address box; "Lokspeicher verwenden" of "Lok 1"
    // asks for the address first and hands it back. The expert view and back keep
    // that entry whole, with what its option opened: the address box, the route and
    // the memories in view, the keyboard in the box, which takes what is typed.
    void viewSwitchKeepsTheTrackInUse_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("empty address") << QString();
        QTest::newRow("5000 refused first") << QStringLiteral("5000");
    }
    void viewSwitchKeepsTheTrackInUse()
    {
        QFETCH(QString, refused);
        const int m = link_->sim.add_module(8151, 2, {{2, 8}});
        read_at_address(2, entry_window(2), 2);
        if (QTest::currentTestFailed())
            return;
        click_track_tab(2);
        click_answering(QStringLiteral("Option1"), 42);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 40);
        QCOMPARE(QApplication::focusWidget(), address);
        if (!refused.isEmpty()) {
            QTest::keyClicks(address, refused);
            QVERIFY(!messages().isEmpty());
            QCOMPARE(lncv_values[40], 0);
        }
        click_answering(QStringLiteral("chkLokverwenden"), 43);
        QCOMPARE(messages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), address);
        const QString typed = address->text();
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        QVERIFY(expert_view);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
        QVERIFY(!expert_view);
        QTRY_COMPARE(QApplication::focusWidget(), address);
        QVERIFY(on(QStringLiteral("Option1"), 42));
        QCOMPARE(address->text(), typed);
        for (const char *open : {"txtTavraadr", "Frame6", "SSTab2"})
            QVERIFY2(shown(QLatin1String(open), 40), open);
        QTest::keyClick(address, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(address, QStringLiteral("17"));
        QCOMPARE(lncv_values[40], 17);
        tab_away();
        QCOMPARE(address->text(), QStringLiteral("17"));
        shows_the_fill();
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 40), 17);
        QCOMPARE(link_->sim.value(m, 42), 20000);
    }

    // 81500 entry manager, "Gleis 3" with receiver 32 and category 1 in memory 1:
    // the address edited back to 32 and left, then "Lok:" of memory 1: "Lok:" is
    // chosen and the emptied loco box takes the keyboard, enabled, as without the
    // edit before; what is typed there is stored and written.
    void lokAfterAnAddressEdit()
    {
        const int m = link_->sim.add_module(8150, 5, {{2, 8}, {40, 32}, {42, 20001}});
        read_at_address(1, entry_window(1), 5);
        if (QTest::currentTestFailed())
            return;
        click_track_tab(2);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 40);
        click_box(address);
        QTest::keyClick(address, Qt::Key_End);
        QTest::keyClick(address, Qt::Key_Backspace);
        QTest::keyClicks(address, QStringLiteral("2"));
        tab_away();
        QCOMPARE(lncv_values[40], 32);
        click_answering(QStringLiteral("optLokadr"), 425);
        QVERIFY(messages().isEmpty());
        auto *loco = ctl<QLineEdit>(QStringLiteral("Text1"), 425);
        QCOMPARE(QApplication::focusWidget(), loco);
        QVERIFY(loco->isEnabled() && on(QStringLiteral("optLokadr"), 425));
        QVERIFY(on(QStringLiteral("chkLokverwenden"), 42));
        QTest::keyClicks(loco, QStringLiteral("5"));
        QCOMPARE(lncv_values[42], 5);
        tab_away();
        QCOMPARE(loco->text(), QStringLiteral("5"));
        shows_the_fill();
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 42), 5);
    }
};

QTEST_MAIN(TestLeavingRefillE2E)
#include "tst_leaving_refill_e2e.moc"
