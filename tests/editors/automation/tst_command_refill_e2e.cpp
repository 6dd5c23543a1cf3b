// Commands over the real link while an entry is being made: the toolbar write,
// Save As, the print preview, programming on and off and the save question
// cancelled take the values out as the window shows them, and leave the entry
// the keyboard is in as the user has it (its choice, what it opened, the digits
// typed), with the keyboard in its control. Pages are reached as the user
// reaches them: the article in the list, the module read, "weiter". Each row
// ends with what the module holds after the toolbar write.
#include "command_road_fixture.h"

using namespace commandroad;

class TestCommandRefillE2E : public QObject, CommandRoads
{
    Q_OBJECT

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init() { start_roads(); }
    void cleanup() { stop(); }

    // 81510 block point (LNCV 7 = 1000): the panel unticked, the wait box
    // clicked, the panel ticked again; output 2 made a route ("Kestrion1
    // Fahrstr."), 3 typed into its group box. The command leaves all of that
    // as it is, the keyboard in the group box, and a 5 typed next lands there.
    // What the write sends: LNCV 7 = 0, nothing for the incomplete output 2.
    void panelTickedAgainKeepsItsRoute_data() { command_rows(); }
    void panelTickedAgainKeepsItsRoute()
    {
        QFETCH(int, command);
        const int m = link_->sim.add_module(8151, 1, {{2, 7}, {7, 1000}, {8, 0}});
        read_and_go_on_to(QStringLiteral("81510"), 1, "frm81510_1");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_1"));
        QVERIFY(on(QStringLiteral("Check2")));
        click(QStringLiteral("Check2"));
        click_box(ctl<QLineEdit>(QStringLiteral("Text12")));
        click(QStringLiteral("Check2"));
        QVERIFY(on(QStringLiteral("Check2")) && shown(QStringLiteral("Frame6_1")));
        click(QStringLiteral("opSchalt2_2"));
        auto *group = ctl<QLineEdit>(QStringLiteral("txtGruppe2_0"));
        QCOMPARE(QApplication::focusWidget(), group);
        QTest::keyClicks(group, QStringLiteral("3"));
        QCOMPARE(group->text(), QStringLiteral("3"));

        run_command(Command(command));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(on(QStringLiteral("Check2")));
        QVERIFY(shown(QStringLiteral("Frame6_0")) && shown(QStringLiteral("Frame6_1")));
        QVERIFY(on(QStringLiteral("opSchalt2_2")));
        QCOMPARE(QApplication::focusWidget(), group);
        QCOMPARE(group->text(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        QCOMPARE(group->text(), QStringLiteral("2"));
        QCOMPARE(lncv_values[8], 0);
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, 7), 0);
        QCOMPARE(link_->sim.value(m, 8), 0);
    }

    // The same with output 1 complete (turnout 55 red): output 2 keeps its
    // route kind, its address box disabled; Tab and 5 make route 5 of group 3.
    void routeKindStaysOverTheWrite()
    {
        const int m = link_->sim.add_module(8151, 1, {{2, 7}, {7, 1000}, {8, 0}});
        read_and_go_on_to(QStringLiteral("81510"), 1, "frm81510_1");
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("Check2"));
        click_box(ctl<QLineEdit>(QStringLiteral("Text12")));
        click(QStringLiteral("Check2"));
        click(QStringLiteral("opSchalt1_0"));
        click(QStringLiteral("opRG1_0"));
        retype_box(ctl<QLineEdit>(QStringLiteral("Text2_0")), QStringLiteral("55"));
        QCOMPARE(lncv_values[7], 550);
        click(QStringLiteral("opSchalt2_2"));
        auto *group = ctl<QLineEdit>(QStringLiteral("txtGruppe2_0"));
        QCOMPARE(QApplication::focusWidget(), group);
        QTest::keyClicks(group, QStringLiteral("3"));
        run_command(Command::Write);
        QCOMPARE(link_->sim.value(m, 7), 550);
        QVERIFY(on(QStringLiteral("opSchalt2_2")));
        QVERIFY(!ctl(QStringLiteral("Text2_1"))->isEnabled());
        QCOMPARE(QApplication::focusWidget(), group);
        tab_on();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        const int route = lncv_values[8];
        QVERIFY(route >= 20000);
        tab_away();
        QVERIFY(on(QStringLiteral("opSchalt2_2")));
        shows_the_fill();
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, 8), route);
    }

    // Output 1 a turnout (55 red), programming off: the route kind and group 2
    // chosen, then programming on. Output 1 stays a route with group 2 and the
    // keyboard; Tab and 5 complete it.
    void programmingOnKeepsTheRoute()
    {
        const int m = link_->sim.add_module(8151, 1, {{2, 7}, {7, 550}, {8, 0}});
        read_and_go_on_to(QStringLiteral("81510"), 1, "frm81510_1");
        if (QTest::currentTestFailed())
            return;
        click_main_button("btn2");
        QVERIFY(!programming_on);
        click(QStringLiteral("opSchalt1_2"));
        auto *group = ctl<QLineEdit>(QStringLiteral("txtGruppe_0"));
        QCOMPARE(QApplication::focusWidget(), group);
        QTest::keyClicks(group, QStringLiteral("2"));
        run_command(Command::ProgrammingOn);
        QVERIFY(on(QStringLiteral("opSchalt1_2")));
        QCOMPARE(group->text(), QStringLiteral("2"));
        QVERIFY(group->isEnabled());
        QCOMPARE(QApplication::focusWidget(), group);
        tab_on();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        const int route = lncv_values[7];
        QVERIFY(route >= 20000);
        tab_away();
        shows_the_fill();
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, 7), route);
    }

    // A click into the target-braking box empties it and ticks target braking;
    // after the command the tick stays and a 7 typed is stored and written.
    // The re-arm seconds box with HALT chosen by its click does the same.
    void focusStepsTickStays_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("command");
        for (const int command : {int(Command::Write), int(Command::SaveAs), int(Command::ProgrammingOff)}) {
            const QByteArray c = QByteArray::number(command);
            QTest::newRow("target braking " + c) << "Text6"
                                                 << "Check3" << 9 << "7" << 7 << command;
            QTest::newRow("re-arm " + c) << "Text8"
                                         << "optAutoAktiv_1" << 10 << "30" << 30 << command;
        }
    }
    void focusStepsTickStays()
    {
        QFETCH(QString, box);
        QFETCH(QString, ticked);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(int, written);
        QFETCH(int, command);
        const int m = link_->sim.add_module(8151, 1, {{2, 7}, {7, 0}, {9, 0}, {10, 0}});
        read_and_go_on_to(QStringLiteral("81510"), 1, "frm81510_1");
        if (QTest::currentTestFailed())
            return;
        auto *b = ctl<QLineEdit>(box);
        QVERIFY(!on(ticked));
        click_box(b);
        QVERIFY(on(ticked));
        QCOMPARE(QApplication::focusWidget(), b);
        run_command(Command(command));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(on(ticked));
        QCOMPARE(QApplication::focusWidget(), b);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(lncv_values[lncv], written);
        tab_away();
        shows_the_fill();
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, lncv), written);
    }

    // 81500 entry manager, "Gleis 3" (receiver 17): the address retyped 7 and
    // emptied with Backspace (LNCV 40 = 0 on the way), then "Lokspeicher
    // verwenden" of "Lok 1", whose guard asks for the address first and hands
    // the keyboard back. The track stays laid out as in use: its route and
    // memories shown. 17 typed, the memory's tick takes it.
    void emptiedAddressKeepsTheTrackInUse()
    {
        const int m = link_->sim.add_module(8150, 6, {{2, 8}, {40, 17}});
        read_and_go_on_to(QStringLiteral("81500"), 6, entry_window(1));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(active_editor_page()->objectName(), QLatin1String(entry_window(1)));
        click_track_tab(2);
        // "Lok 1" of the track's memories in front.
        auto *memories = ctl<QTabWidget>(QStringLiteral("SSTab2"), 40);
        QVERIFY(memories);
        int lok1 = 0;
        while (lok1 < memories->count() && !(memories->isTabVisible(lok1) && memories->tabText(lok1).endsWith(u'1')))
            ++lok1;
        QVERIFY(lok1 < memories->count());
        if (memories->currentIndex() != lok1)
            QTest::mouseClick(memories->tabBar(), Qt::LeftButton, {}, memories->tabBar()->tabRect(lok1).center());
        QCOMPARE(memories->currentIndex(), lok1);
        QAbstractButton *use = nullptr;
        for (QAbstractButton *b : memories->currentWidget()->findChildren<QAbstractButton *>())
            if (b->objectName().startsWith(QLatin1String("chkLokverwenden_")))
                use = b;
        QVERIFY(use && !use->isChecked());
        const int lncv = declared_lncvs(use).value(0);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 40);
        retype_box(address, QStringLiteral("7"));
        QTest::keyClick(address, Qt::Key_Backspace);
        QCOMPARE(lncv_values[40], 0);
        ui::clear_shown();
        modtest::click(use);
        QCOMPARE(messages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), address);
        laid_out();
        for (const char *open : {"Frame6", "SSTab2"})
            QVERIFY2(shown(QLatin1String(open), 40), open);
        QVERIFY(use->isVisible() && use->isEnabled());
        QTest::keyClicks(address, QStringLiteral("17"));
        QCOMPARE(lncv_values[40], 17);
        ui::clear_shown();
        modtest::click(use);
        QVERIFY(messages().isEmpty());
        QVERIFY(use->isChecked());
        QCOMPARE(lncv_values[lncv], 20001);
        tab_away();
        shows_the_fill();
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, 40), 17);
        QCOMPARE(link_->sim.value(m, lncv), 20001);
    }

    // 81510 entry manager, track 1 not used: "all except" hands the keyboard to
    // the receiver address, "Lokspeicher verwenden" asks for it and hands it
    // back. The command leaves the track in use with the keyboard in the box; 4
    // typed lands there.
    void trackInUseStaysOverTheCommand_data() { command_rows(); }
    void trackInUseStaysOverTheCommand()
    {
        QFETCH(int, command);
        const int m = link_->sim.add_module(8151, 2, {{2, 8}});
        read_and_go_on_to(QStringLiteral("81510"), 2, entry_window(2));
        if (QTest::currentTestFailed())
            return;
        click_track_tab(0);
        ui::clear_shown();
        click(QStringLiteral("Option1"), 22);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 20);
        QCOMPARE(QApplication::focusWidget(), address);
        click(QStringLiteral("chkLokverwenden"), 23);
        QCOMPARE(messages().size(), 1);
        QCOMPARE(QApplication::focusWidget(), address);
        run_command(Command(command));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(on(QStringLiteral("Option1"), 22));
        for (const char *open : {"txtTavraadr", "Frame6", "SSTab2"})
            QVERIFY2(shown(QLatin1String(open), 20), open);
        QCOMPARE(QApplication::focusWidget(), address);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
        QCOMPARE(lncv_values[20], 4);
        tab_away();
        shows_the_fill();
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, 20), 4);
        QCOMPARE(link_->sim.value(m, 22), 20000);
    }

    // The measurement's tick shows whether LNCV 14 holds a distance at every
    // fill, as the page shown afresh does: read with a distance of 30, then a
    // file or a read with the measurement off clears it, and the write sends
    // what the page shows.
    void measurementTickFollowsTheValues_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("file");
        for (const auto &[article, window] : {std::pair{"81510", "frm81510_0"}, std::pair{"81500", "frmBetriebsart"}}) {
            QTest::addRow("%s, a file opened", article) << article << window << true;
            QTest::addRow("%s, a read", article) << article << window << false;
        }
    }
    void measurementTickFollowsTheValues()
    {
        QFETCH(QString, article);
        QFETCH(QString, window);
        QFETCH(bool, file);
        const int m = link_->sim.add_module(article.left(4).toInt(), 2, {{2, 7}, {14, 30 * 1566}});
        read_and_go_on_to(article, 2, qPrintable(window));
        if (QTest::currentTestFailed())
            return;
        auto *distance = ctl<QLineEdit>(QStringLiteral("Text2"));
        QVERIFY(on(QStringLiteral("chkGeschwindigkeit")));
        QCOMPARE(distance->text(), QStringLiteral("30"));
        if (file) {
            LncvTable values = lncv_values;
            values[14] = 0;
            QVERIFY(write_lncv_file(values, lcv_path_, QStringLiteral("Test")));
            p_->answer(cmdtest::Script{{ui::No}, {lcv_path_}, ui::No});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
        } else {
            link_->sim.set_value(m, 14, 0);
            click_main_button("btn3");
        }
        QCOMPARE(lncv_values[14], 0);
        QVERIFY(!on(QStringLiteral("chkGeschwindigkeit")));
        QCOMPARE(distance->text(), QStringLiteral("8"));
        write_at_the_end();
        QCOMPARE(link_->sim.value(m, 14), 0);
        QVERIFY(!on(QStringLiteral("chkGeschwindigkeit")));
    }

    // A file opened shows the page afresh: where its values hide the control
    // holding the keyboard (track 1's receiver address of a track not used in
    // the file), the keyboard stays on the page and takes the next key there.
    void fileOpenedKeepsTheKeyboardOnThePage()
    {
        link_->sim.add_module(8151, 2, {{2, 8}, {20, 17}, {22, 20000}});
        read_and_go_on_to(QStringLiteral("81510"), 2, entry_window(2));
        if (QTest::currentTestFailed())
            return;
        click_track_tab(0);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 20);
        QVERIFY(address->isVisible());
        LncvTable file = lncv_values;
        file[20] = 0;
        file[22] = 0;
        QVERIFY(write_lncv_file(file, lcv_path_, QStringLiteral("Test")));
        click_box(address);
        QCOMPARE(QApplication::focusWidget(), address);
        p_->answer(cmdtest::Script{{ui::No}, {lcv_path_}, ui::No});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
        QCOMPARE(lncv_values[20], 0);
        QVERIFY(address->isHidden() || !address->isVisible());
        QWidget *now = main_window()->focusWidget();
        QVERIFY(now && active_editor_page()->isAncestorOf(now) && now->isVisible());
        shows_the_fill();
    }
};

QTEST_MAIN(TestCommandRefillE2E)
#include "tst_command_refill_e2e.moc"
