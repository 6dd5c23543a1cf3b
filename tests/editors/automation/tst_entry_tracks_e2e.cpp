// The entry manager's track pages against simulated entry managers of both
// generations over the real link on a pseudo-terminal: read (markers moved by
// the fill), edit, write back, save to an LNCV file and load it again; a
// bypass box refused at a key changes nothing: once left, it shows what was held;
// a bypass report address without value shows "-" and lets the keyboard go.
// A route into a track made over its kind, group and route boxes takes what was
// typed into them, also over the expert view and back; a route number refused
// keeps the route held. The guard that asks for a track's receiver address
// first hands the keyboard back to the address box, which takes what is typed
// there; a box showing a value the user did not type lets the keyboard go.
// Each ends with what the module and a saved file hold.
#include "entry_track_fixture.h"
#include "texts/texts.h"
#include "track_link_fixture.h"

#include <QTabBar>

using namespace entrytest;
using namespace tracklink;

namespace
{

// A click on the button or tab that shows text, as the user finds it.
void click_option_showing(const QString &text)
{
    for (auto *option : active_editor_page()->findChildren<QRadioButton *>())
        if (option->text() == text && option->isVisible()) {
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            QVERIFY(option->isChecked());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no option ") + text));
}

void click_tab_showing(const QString &tabs, const QString &text)
{
    auto *strip = ctl<QTabWidget>(tabs);
    QVERIFY(strip);
    for (int i = 0; i < strip->count(); ++i)
        if (strip->tabText(i) == text) {
            QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(i).center());
            QCOMPARE(strip->currentIndex(), i);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no tab ") + text));
}

// From the mode page to the bypass tab of frm81510_7, as the user goes there.
void go_to_bypass_tab()
{
    click_option_showing(QStringLiteral("Einfahrmanager Bahnhof"));
    click(QStringLiteral("cmdWeiter"));
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_6"));
    click(QStringLiteral("cmdWeiter"));
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_7"));
    click_tab_showing(QStringLiteral("SSTab1"), QStringLiteral("Umfahrgleis"));
}

void bypass_article_rows()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<int>("code");
    QTest::newRow("81510") << "81510" << 8151;
    QTest::newRow("81400") << "81400" << 8140;
}

} // namespace

class TestEntryTracksE2E : public QObject, LinkedProgram
{
    Q_OBJECT

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init()
    {
        start_active();
        Mflag = false;
    }
    void cleanup() { stop(); }

    void readEditWriteSaveLoad_data() { generation_rows(); }
    void readEditWriteSaveLoad()
    {
        QFETCH(int, generation);
        const bool second = generation == 2;
        const int m = link_->sim.add_module(second ? 8151 : 8150, 5,
                                            {{2, 1},
                                             {13, 9},
                                             {20, 17},
                                             {21, 121},
                                             {22, 20003},
                                             {23, 20000},
                                             {24, 1234},
                                             {25, 20000},
                                             {30, 0},
                                             {40, 44},
                                             {41, 20110},
                                             {42, 7},
                                             {120, 500},
                                             {122, 20002},
                                             {123, 33}});
        read_at_address_5(generation, entry_window(generation));
        if (QTest::currentTestFailed())
            return;

        // The fill moved the marker to the first memory and dropped the second one.
        QCOMPARE(lncv_values[22], 20000);
        QCOMPARE(lncv_values[23], 20003);
        QCOMPARE(lncv_values[25], 0);
        QVERIFY(values_modified);
        QVERIFY(on(QStringLiteral("Option1"), 22) && !tab_shown(20, 0));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("17"));
        QVERIFY(on(QStringLiteral("opRG1"), 21));
        QVERIFY(on(QStringLiteral("optLokadr"), 233));
        QCOMPARE(text(QStringLiteral("Text1"), 245), QStringLiteral("1234"));
        QCOMPARE(text(QStringLiteral("Text3"), 20), QStringLiteral("Lok: 7, "));
        QVERIFY(on(QStringLiteral("Option1"), 30));
        QCOMPARE(text(QStringLiteral("txtGruppe"), 42), QStringLiteral("2"));
        if (second) {
            QVERIFY(on(QStringLiteral("Check1")));
            QCOMPARE(text(QStringLiteral("Text5"), 13), QStringLiteral("9"));
            QCOMPARE(text(QStringLiteral("Text4"), 120), QStringLiteral("500"));
            QVERIFY(on(QStringLiteral("optUmfahrgleis"), 1222));
            QCOMPARE(text(QStringLiteral("txtIndivid"), 1230), QStringLiteral("33"));
        }

        show_tab(1);
        click(QStringLiteral("Option1"), 33);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
        click(QStringLiteral("chkLokverwenden"), 32);
        if (second) {
            show_tab(10);
            type_into(QStringLiteral("txtIndivid"), 1230, QStringLiteral("77"));
        }
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 30), 42);
        QCOMPARE(link_->sim.value(m, 32), 20001);
        QCOMPARE(link_->sim.value(m, 22), 20000);
        QCOMPARE(link_->sim.value(m, 23), 20003);
        QCOMPARE(link_->sim.value(m, 25), 0);
        if (second)
            QCOMPARE(link_->sim.value(m, 123), 77);
        QVERIFY(!values_modified);

        const QString path = p_->env->dir() + QStringLiteral("/entry.lcv");
        LncvTable saved;
        save_and_close(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Program::pick(article(generation)));
        QVERIFY(replace_editor_page(QLatin1String(entry_window(generation))));
        load_and_compare(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("42"));
        QVERIFY(on(QStringLiteral("Option1"), 33) && on(QStringLiteral("chkLokverwenden"), 32));
        QVERIFY(on(QStringLiteral("Option1"), 22) && !tab_shown(20, 0));
        if (second)
            QCOMPARE(text(QStringLiteral("txtIndivid"), 1230), QStringLiteral("77"));
    }

    // The module at address 4 uses its bypass track (LNCV 13 = 50). A number
    // above the box's limit brings the message at its last key; the prefixes its
    // keys before stored on the way (3, 30, 300) go again: the LNCV holds what
    // it held before. Once left, the box shows that, and the module and a file get it.
    void refusedBypassNumberShowsTheHeldOne_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("held");
        for (const auto &[article, code] : {std::pair{"81510", 8151}, std::pair{"81400", 8140}}) {
            QTest::addRow("%s bypass switch address", article)
                << article << code << "Text5" << 13 << "3000" << 3333 << 50;
            QTest::addRow("%s bypass report address", article)
                << article << code << "Text4" << 120 << "5000" << 3331 << 77;
        }
    }
    void refusedBypassNumberShowsTheHeldOne()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        QFETCH(QString, box);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(int, message);
        QFETCH(int, held);
        const int m = link_->sim.add_module(code, 4, {{13, 50}, {120, 77}});
        QVERIFY(Program::pick(article));
        switch_on_at(QStringLiteral("4"));
        click_main_button("btn3");
        QVERIFY(!values_modified);
        go_to_bypass_tab();
        if (QTest::currentTestFailed())
            return;
        QPointer<QLineEdit> edit = ctl<QLineEdit>(box, lncv);
        QVERIFY(edit && edit->isVisible());

        ui::clear_shown();
        retype_box(edit, typed);
        QCOMPARE(messages(), QStringList{get_text(message)});
        QCOMPARE(lncv_values[lncv], held);
        tab_away();
        QCOMPARE(edit->text(), QString::number(held));

        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, lncv), held);
        QCOMPARE(edit->text(), QString::number(held));
        const QString path = p_->env->dir() + QStringLiteral("/bypass.lcv");
        p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], held);
        QCOMPARE(edit->text(), QString::number(held));
    }

    // The module at 4 uses its bypass track (LNCV 13 = 12) with report address 77;
    // a file naming no report address is loaded over it. The report address box
    // shows "-" for that and is left for the switch address box beside it as any
    // box showing "-" is: no message, the keyboard goes. Nothing of it reaches the
    // module, which keeps its 77.
    void bypassReportAddressWithoutValue_data() { bypass_article_rows(); }
    void bypassReportAddressWithoutValue()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        const int m = link_->sim.add_module(code, 4, {{13, 12}, {120, 77}});
        QVERIFY(Program::pick(article));
        switch_on_at(QStringLiteral("4"));
        click_main_button("btn3");
        LncvTable file = lncv_values;
        file[120] = kNoValue;
        const QString path = p_->env->dir() + QStringLiteral("/no_report_address.lcv");
        QVERIFY(write_lncv_file(file, path, QStringLiteral("Test")));
        p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
        QCOMPARE(lncv_values[120], kNoValue);
        go_to_bypass_tab();
        if (QTest::currentTestFailed())
            return;
        auto *report = ctl<QLineEdit>(QStringLiteral("Text4"), 120);
        auto *accessory = ctl<QLineEdit>(QStringLiteral("Text5"), 13);
        QVERIFY(report && report->isVisible() && accessory && accessory->isVisible());
        QCOMPARE(report->text(), QStringLiteral("-"));
        QCOMPARE(accessory->text(), QStringLiteral("12"));

        ui::clear_shown();
        click_box(report);
        QCOMPARE(QApplication::focusWidget(), report);
        click_box(accessory);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(QApplication::focusWidget(), accessory);
        QCOMPARE(report->text(), QStringLiteral("-"));
        QCOMPARE(lncv_values[120], kNoValue);

        click_main_button("btn4");
        QCOMPARE(messages(), QStringList());
        QCOMPARE(link_->sim.value(m, 120), 77);
        QCOMPARE(link_->sim.value(m, 13), 12);
        QCOMPARE(report->text(), QStringLiteral("-"));
    }

    // The entry manager at 6 with track 1 in use, its route entry holding group 3
    // route 16 (20241): "Magnetartikel", the route kind, group 2, then route 5.
    void routeMadeAnewTakesTheTypedGroup_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("by_tab");
        for (bool by_tab : {false, true})
            for (int generation : {1, 2})
                QTest::addRow("%s, %s", generation == 1 ? "81500" : "81510", by_tab ? "Tab" : "click")
                    << generation << by_tab;
    }
    void routeMadeAnewTakesTheTypedGroup()
    {
        QFETCH(int, generation);
        QFETCH(bool, by_tab);
        const int m = held_route(generation, 20241);
        route_made_anew(kRouteEntry, by_tab);
        if (QTest::currentTestFailed())
            return;
        written_and_saved(*this, m, kRouteEntry.lncv, 20110);
    }

    void refusedRouteKeepsTheHeldOne_data() { generation_rows(); }
    void refusedRouteKeepsTheHeldOne()
    {
        QFETCH(int, generation);
        const int m = held_route(generation, 20241);
        route_refused(kRouteEntry);
        if (QTest::currentTestFailed())
            return;
        written_and_saved(*this, m, kRouteEntry.lncv, 20241);
    }

    // The route entry holding an accessory (121).
    void routeKeptOverTheExpertView()
    {
        const int m = held_route(2, 121);
        route_kept_over_the_expert_view(kRouteEntry);
        if (QTest::currentTestFailed())
            return;
        written_and_saved(*this, m, kRouteEntry.lncv, 20110);
    }

    // 81500 and 81510 entry managers, track 3 with receiver 44: 7 typed over it,
    // Backspace (LNCV 40 = 0), then "Lokspeicher verwenden" of its first memory
    // clicked: the guard asks for the address and hands the keyboard back to the
    // box, whose entry stays as the user had it (the track in use). What is then
    // typed there, at once or after a click into the box, is stored, shown once
    // left and written; left without typing, the module gets no address.
    void guardHandsTheAddressBack_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("how"); // "keys", "click" into the box first, "none" typed
        for (int generation : {1, 2})
            for (const char *how : {"keys", "click", "none"})
                QTest::addRow("%d, %s", generation, how) << generation << QString::fromLatin1(how);
    }
    void guardHandsTheAddressBack()
    {
        QFETCH(int, generation);
        QFETCH(QString, how);
        const int m = link_->sim.add_module(generation == 2 ? 8151 : 8150, 3, {{2, 8}, {40, 44}});
        read_at_address(generation, entry_window(generation), 3);
        if (QTest::currentTestFailed())
            return;
        click_track_tab(2);
        QVERIFY(on(QStringLiteral("Option1"), 43));
        auto *address = ctl<QLineEdit>(QStringLiteral("txtTavraadr"), 40);
        QVERIFY(address);
        retype_box(address, QStringLiteral("7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(lncv_values[40], 0);

        ui::clear_shown();
        click(QStringLiteral("chkLokverwenden"), 42);
        QCOMPARE(messages(), QStringList{get_text(generation == 2 ? 3339 : 6197)});
        QCOMPARE(QApplication::focusWidget(), address);
        QVERIFY(!on(QStringLiteral("chkLokverwenden"), 42));
        // The entry the keyboard came back to is as the user left it.
        QVERIFY(on(QStringLiteral("Option1"), 43) && !on(QStringLiteral("Option1"), 40));
        QVERIFY(address->isVisible());

        if (how == QLatin1String("none")) {
            leave_entry(address);
            QCOMPARE(lncv_values[40], 0);
            click_main_button("btn4");
            QCOMPARE(link_->sim.value(m, 40), 0);
            return;
        }
        if (how == QLatin1String("click"))
            click_box(address);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
        QCOMPARE(address->text(), QStringLiteral("17"));
        QCOMPARE(lncv_values[40], 17);
        leave_entry(address);
        QCOMPARE(address->text(), QStringLiteral("17"));
        QVERIFY(on(QStringLiteral("Option1"), 43) && address->isVisible());
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 40), 17);
    }

    // 81510 entry manager whose module holds a bypass report address its box
    // refuses (5000): the box shows it, and a click into it and on into the track
    // number beside it lets the keyboard go without a message, as the user typed
    // nothing there; so does the value kept after 6000 typed and refused.
    void valueTheUserDidNotTypeKeepsNobody()
    {
        const int m = link_->sim.add_module(8151, 7, {{2, 8}, {13, 12}, {120, 5000}});
        read_at_address(2, entry_window(2), 7);
        if (QTest::currentTestFailed())
            return;
        click_track_tab(10);
        auto *report = ctl<QLineEdit>(QStringLiteral("Text4"), 120);
        auto *track = ctl<QLineEdit>(QStringLiteral("Text5"), 13);
        QVERIFY(report && track);
        QCOMPARE(report->text(), QStringLiteral("5000"));
        ui::clear_shown();
        click_box(report);
        click_box(track);
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u'\n')));
        QCOMPARE(QApplication::focusWidget(), track);

        // 6000 typed is refused at its key: what the box shows then is the
        // program's, which lets the keyboard go as the fill's text does.
        ui::clear_shown();
        retype_box(report, QStringLiteral("6000"));
        QCOMPARE(messages().size(), 1);
        QCOMPARE(lncv_values[120], 5000);
        click_box(track);
        QCOMPARE(messages().size(), 1);
        QCOMPARE(report->text(), QStringLiteral("5000"));
        retype_box(report, QStringLiteral("300"));
        click_box(track);
        QCOMPARE(lncv_values[120], 300);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 120), 300);
    }

private:
    static constexpr RouteEntry kRouteEntry{"opSchalt1", 20, 22, "txtGruppe", "txtStr", 22, 21, 0};

    int held_route(int generation, int entry)
    {
        const int m = link_->sim.add_module(generation == 2 ? 8151 : 8150, 6, {{2, 1}, {20, 5}, {21, entry}});
        read_at_address(generation, entry_window(generation), 6);
        laid_out();
        return m;
    }
};

QTEST_MAIN(TestEntryTracksE2E)
#include "tst_entry_tracks_e2e.moc"
