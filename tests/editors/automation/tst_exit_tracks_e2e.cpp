// The exit manager's track pages against simulated exit managers of both
// generations over the real link on a pseudo-terminal: read, edit, write
// back, save to an LNCV file and load it again. A switching entry made over
// several of its controls takes what was typed into them; a number refused
// changes nothing; each ends with what the module and a saved file hold. The
// report of invalid bypass rows comes where a fill shows the page, never when
// an entry is left.
#include "track_link_fixture.h"

using namespace exittest;
using namespace tracklink;

namespace
{

// The route entry of track 1 on both pages, entry 2 of track 1's track-selective
// switching and the bypass row 122 on the second generation's page.
const RouteEntry kEntries[] = {
    {"opSchalt1", 20, 22, "txtGruppe", "txtStr", 22, 21, 0},
    {"opSelekt2", 23, 223, "txtSelektGruppe2", "txtSelektStr2", 23, 23, 0},
    {"opUmfahr", 1220, 1222, "txtGruppeUmfahr", "txtStrUmfahr", 1222, 122, 10},
};

void entry_rows(bool both_ways)
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("by_tab");
    const char *names[] = {"route entry", "track-selective entry 2", "bypass row 122"};
    for (bool by_tab : {false, true}) {
        if (by_tab && !both_ways)
            continue;
        const char *way = both_ways ? (by_tab ? ", Tab" : ", click") : "";
        QTest::addRow("81500 %s%s", names[0], way) << 1 << 0 << by_tab;
        for (int e = 0; e < 3; ++e)
            QTest::addRow("81510 %s%s", names[e], way) << 2 << e << by_tab;
    }
}

} // namespace

class TestExitTracksE2E : public QObject, LinkedProgram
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
                                             {31, 20110},
                                             {32, 44},
                                             {40, 4096},
                                             {41, 7},
                                             {120, 500},
                                             {121, 120},
                                             {122, 20241},
                                             {123, 33}});
        read_at_address_5(generation, window(generation));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!values_modified);

        QVERIFY(on(QStringLiteral("Check1"), 20));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("17"));
        QVERIFY(on(QStringLiteral("opRG1"), 21));
        QCOMPARE(text(QStringLiteral("Text2"), 20), QStringLiteral("12"));
        QVERIFY(!on(QStringLiteral("Check1"), 30));
        QCOMPARE(text(QStringLiteral("txtGruppe"), 32), QStringLiteral("2"));
        QCOMPARE(text(QStringLiteral("txtStr"), 32), QStringLiteral("5"));
        QCOMPARE(text(QStringLiteral("Text3"), 20), QStringLiteral("Lok: 44, "));
        QCOMPARE(text(QStringLiteral("txtAdrEin")), QStringLiteral("9"));
        QVERIFY(on(QStringLiteral("chkAusEin")));
        if (second) {
            QVERIFY(on(QStringLiteral("Check1"), 120));
            QCOMPARE(text(QStringLiteral("txtCV20"), 120), QStringLiteral("500"));
            QVERIFY(on(QStringLiteral("opRG"), 1210));
            QCOMPARE(text(QStringLiteral("txtGruppeUmfahr"), 1222), QStringLiteral("3"));
            QCOMPARE(text(QStringLiteral("txtUmfahr"), 1230), QStringLiteral("3"));
            QVERIFY(on(QStringLiteral("opBelfr"), 1230));
        }

        show_tab(1);
        click(QStringLiteral("Check1"), 30);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
        show_tab(0);
        type_into(QStringLiteral("Text2"), 20, QStringLiteral("15"));
        QCOMPARE(lncv_values[21], 151);
        QVERIFY(values_modified);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 30), 42);
        QCOMPARE(link_->sim.value(m, 21), 151);
        QCOMPARE(link_->sim.value(m, 41), 7); // an invalid value is shown nowhere and kept
        QVERIFY(!values_modified);

        const QString path = p_->env->dir() + QStringLiteral("/exit.lcv");
        LncvTable saved;
        save_and_close(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Program::pick(article(generation)));
        QVERIFY(replace_editor_page(QLatin1String(window(generation))));
        QVERIFY(!on(QStringLiteral("Check1"), 20));
        load_and_compare(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("42"));
        QCOMPARE(text(QStringLiteral("Text2"), 20), QStringLiteral("15"));
        QVERIFY(on(QStringLiteral("opRG1"), 21));
        QCOMPARE(text(QStringLiteral("txtStr"), 32), QStringLiteral("5"));
        if (second)
            QCOMPARE(text(QStringLiteral("txtCV20"), 120), QStringLiteral("500"));
    }

    // 81510 (or 81500) at 6 in the track-selective mode 27 (81500: mode 1), each
    // entry holding group 3 route 16 (20241).
    void routeMadeAnewTakesTheTypedGroup_data() { entry_rows(true); }
    void routeMadeAnewTakesTheTypedGroup()
    {
        QFETCH(int, generation);
        QFETCH(int, entry);
        QFETCH(bool, by_tab);
        const RouteEntry &e = kEntries[entry];
        const int m = held_routes(generation, 20241);
        route_made_anew(e, by_tab);
        if (QTest::currentTestFailed())
            return;
        written_and_saved(*this, m, e.lncv, 20110);
    }

    void refusedRouteKeepsTheHeldOne_data() { entry_rows(false); }
    void refusedRouteKeepsTheHeldOne()
    {
        QFETCH(int, generation);
        QFETCH(int, entry);
        const RouteEntry &e = kEntries[entry];
        const int m = held_routes(generation, 20241);
        route_refused(e);
        if (QTest::currentTestFailed())
            return;
        written_and_saved(*this, m, e.lncv, 20241);
    }

    void halfMadeRouteShowsTheHeldOne_data() { entry_rows(false); }
    void halfMadeRouteShowsTheHeldOne()
    {
        QFETCH(int, generation);
        QFETCH(int, entry);
        const RouteEntry &e = kEntries[entry];
        const int m = held_routes(generation, 20241);
        half_made_route_left(e);
        if (QTest::currentTestFailed())
            return;
        written_and_saved(*this, m, e.lncv, 20241);
    }

    // The entries hold an accessory (121, address 12 "grün").
    void routeKeptOverTheExpertView_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("81510 route entry") << 0;
        QTest::newRow("81510 bypass row 122") << 2;
    }
    void routeKeptOverTheExpertView()
    {
        QFETCH(int, entry);
        const RouteEntry &e = kEntries[entry];
        const int m = held_routes(2, 121);
        route_kept_over_the_expert_view(e);
        if (QTest::currentTestFailed())
            return;
        written_and_saved(*this, m, e.lncv, 20110);
    }

    // The bypass tab's report address (LNCV 120 = 500) and route group: a number
    // the box cannot take, with or without a message, leaves what was held.
    void refusedBypassNumberKeepsTheHeldOne_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("messages");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("held");
        QTest::newRow("report address 4094") << "txtCV20" << 120 << 120 << "4094" << 0 << "500" << 500;
        QTest::newRow("route group 10") << "txtGruppeUmfahr" << 1222 << 122 << "10" << 1 << "2" << 20110;
    }
    void refusedBypassNumberKeepsTheHeldOne()
    {
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(int, messages);
        QFETCH(QString, shown);
        QFETCH(int, held);
        const int m = held_routes(2, 20110);
        click_track_tab(10);
        auto *edit = ctl<QLineEdit>(box, index);
        QVERIFY(edit);
        ui::clear_shown();
        retype_box(edit, typed);
        QCOMPARE(exittest::messages().size(), messages);
        QCOMPARE(lncv_values[lncv], held);
        leave_entry(edit);
        QCOMPARE(edit->text(), shown);
        written_and_saved(*this, m, lncv, held);
        QCOMPARE(edit->text(), shown);
    }

    // The bypass track put into use with its switching rows empty: the report of
    // the invalid rows is the fill's, so no leave of an entry on the page, nor the
    // click on "?" beside the report address, brings it.
    void bypassReportNotAtLeave()
    {
        const int m = link_->sim.add_module(8151, 3, {{2, 9}, {120, 0}, {121, 0}, {122, 0}, {123, 0}});
        read_at_address(2, window(2), 3);
        if (QTest::currentTestFailed())
            return;
        Mflag = true;
        HintWatch watch;
        watch.arm();
        click_track_tab(10);
        click(QStringLiteral("Check1"), 120);
        auto *address = ctl<QLineEdit>(QStringLiteral("txtCV20"), 120);
        QVERIFY(address && address->isVisible());
        retype_box(address, QStringLiteral("500"));
        QCOMPARE(lncv_values[120], 500);
        tab_away();
        QVERIFY2(!watch.seen, qPrintable(watch.text));
        // A track's receiver address on "Gleis 2", typed into and left.
        click_track_tab(1);
        click(QStringLiteral("Check1"), 30);
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtTavraadr"), 30));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        tab_away();
        QVERIFY2(!watch.seen, qPrintable(watch.text));
        QCOMPARE(lncv_values[30], 9);
        click_track_tab(10);
        // "?" shows its explanation, no report first.
        click(QStringLiteral("cmdErklaerung"), 120);
        QVERIFY(watch.seen);
        QVERIFY2(!watch.text.contains(QStringLiteral("LNCV 121")), qPrintable(watch.text));
        // The write shows again what the page showed: its report came with the
        // page and does not come again.
        HintWatch after_write;
        after_write.arm();
        ui::clear_shown();
        click_main_button("btn4");
        QVERIFY2(!after_write.seen, qPrintable(after_write.text));
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u'\n')));
        QVERIFY(!programming_on);
        QCOMPARE(link_->sim.value(m, 120), 500);
    }

private:
    // The exit manager at 6 read onto its track page: track 1 used (receiver 5),
    // its entries, the second generation's bypass (report address 500) and its
    // row 122 holding entry.
    int held_routes(int generation, int entry)
    {
        const int m = link_->sim.add_module(
            generation == 2 ? 8151 : 8150, 6,
            {{2, generation == 2 ? 27 : 1}, {20, 5}, {21, entry}, {23, entry}, {120, 500}, {122, entry}});
        read_at_address(generation, window(generation), 6);
        laid_out();
        return m;
    }
};

QTEST_MAIN(TestExitTracksE2E)
#include "tst_exit_tracks_e2e.moc"
