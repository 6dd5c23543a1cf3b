// First pages end to end: an 81510 read from the module simulator over the
// real link, edited on its block-point page and written back; LNCV files
// loaded into the pages of both generations, edited through the widgets,
// saved and read back.
#include "first_page_fixture.h"

#include "link/lncv_file.h"
#include "link/write_changed.h"
#include "support/sim_link.h"
#include "support/test_env.h"

using namespace fpt;

namespace
{

// Each value goes into both the edited and the as-read table, so right after a read the two agree
// and only later edits make them differ. A failed QCOMPARE returns from this function before the
// page is filled.
void read_module()
{
    for (int n = 1; n <= 19; ++n) {
        int32_t v = kNoValue;
        LncvCallResult r = 1;
        read_lncv(current_article_code, n, v, r);
        QCOMPARE(r, kLncvDone);
        lncv_values[n] = lncv_values_read[n] = v;
    }
    // The fill comes after the loop so that the page is built from the complete set of 19 values.
    fill_current_editor();
}

// The steps run in order on one page, each building on the state the last one left, and the first
// that fails ends the run with its reason.
void run_steps(const QStringList &steps)
{
    for (const QString &step : steps) {
        QString why;
        QVERIFY2(run_step(step, why), qPrintable(why));
    }
}

} // namespace

// The class keeps one test environment for all its tests; its directory takes the file saved in
// the round trip.
class TestFirstPageLink : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void initTestCase() { ensure_main_window()->show(); }
    // Qt Test runs init and cleanup around every data row too, so each row opens its page with
    // those of the row before closed.
    void init() { close_all(); }
    void cleanup() { close_all(); }

    void blockPointReadEditWrite()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        // The steps below show how packed values split up: 20161 in LNCV 7 appears as group 2 and
        // route 16, and 103 in LNCV 12 as category option 1 with 3 in Text9.
        const int m = link.sim.add_module(8151, 12,
                                          {{2, 7},
                                           {3, 1},
                                           {4, 30},
                                           {5, 10},
                                           {6, 2000},
                                           {7, 20161},
                                           {8, 121},
                                           {9, 40},
                                           {10, 286},
                                           {11, 25},
                                           {12, 103},
                                           {15, 45},
                                           {16, 210}});
        QVERIFY(open(QStringLiteral("frm81510_1"), 8151, 10));
        // The session is opened at address 12, where the simulated module sits, before the first
        // LNCV is read.
        LncvCallResult r = 1;
        int address = 12;
        start_module_programming(8151, address, r);
        QCOMPARE(r, kLncvDone);
        programming_on = true;
        read_module();
        QVERIFY(shown_messages().isEmpty());
        run_steps({"text Text3 2000", "on opSchalt1_2", "text txtGruppe_0 2", "text txtStr_0 16", "text Text4 2016",
                   "on opZugKat_1", "text Text9 3", "text Text5 12", "modified 0"});

        // LNCV 6 anew, output 1 a feedback, the category extended to 12.
        run_steps({"clear Text3", "type Text3 1999", "click opSchalt1_1", "click opBelfr1_1", "type Text2_0 77",
                   "type Text9 12", "lncv 6 1999", "lncv 7 772", "lncv 12 112", "modified 1", "msg -"});
        // Clearing the log here leaves out the requests of the reading, so the count of 3 below
        // stands for the writes of LNCV 6, 7 and 12 alone.
        link.sim.clear_log();
        write_changed_lncvs(r);
        QCOMPARE(r, kLncvDone);
        QCOMPARE(link.sim.value(m, 6), 1999);
        // The 77 typed for the feedback stands in front of the last digit 2, giving 772; the
        // category 12 on top of 100 gives 112.
        QCOMPARE(link.sim.value(m, 7), 772);
        QCOMPARE(link.sim.value(m, 12), 112);
        // LNCV 8 was not edited and must still hold its starting value.
        QCOMPARE(link.sim.value(m, 8), 121);
        QCOMPARE(link.sim.requests(), 3);

        // Read again: the page shows what the module now holds.
        read_module();
        run_steps({"text Text3 1999", "on opBelfr1_1", "text Text2_0 77", "text Text9 12", "msg -"});
    }

    void fileRoundTrip_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("expected"); // LNCV 3..12 after the edits
        // 45 typed into Text7 lands in LNCV 4, the second number of the list, and 9 in Text2_0
        // becomes 93 in LNCV 7.
        QTest::newRow("81500 timed stop")
            << "frmAuf"
            << "automation_8150.lcv"
            << QStringList{"text Text7 30",      "on opRichtung_2",      "text Text2_0 125", "type Text7 45",
                           "click opRichtung_0", "click optAutoAktiv_0", "type Text2_0 9",   "lncv 7 93"}
            << QList<int>{0, 45, 10, 100, 93, 0, 40, 0, 12, 3};
        // Each check box click is followed at once by a look at its LNCV, 7 and then 11, which
        // must drop to 0.
        QTest::newRow("81500 exit manager")
            << "frmAusfahr"
            << "automation_8150.lcv"
            << QStringList{"on opRichtung_2", "clear Text12", "type Text12 200", "click Check2",
                           "lncv 7 0",        "click Check1", "lncv 11 0"}
            << QList<int>{2, 30, 200, 100, 0, 0, 40, 45, 0, 3};
        // This row expects a message from the fill, so its first step deals with it before any
        // edit; the test ends by requiring that none is left.
        QTest::newRow("81510 entry manager")
            << "frm81510_6"
            << "automation_8151.lcv"
            << QStringList{"msg 8794",      "text Text1 0", "type Text1 2048", "click opZugKat_2",
                           "type Text10 7", "click Check3", "lncv 9 0"}
            << QList<int>{1, 30, 10, 2000, 20161, 121, 0, 286, 2048, 7};
    }

    void fileRoundTrip()
    {
        QFETCH(QString, window);
        QFETCH(QString, fixture);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, expected);
        QVERIFY(open(window));
        const QString in = QStringLiteral(KV_FIXTURES_DIR "/") + fixture;
        // The answers are set before the read, which asks through dialogs: Ok for the message and
        // the fixture's path for the file.
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, [in](const ui::Shown &) { return in; }});
        int mode = 0;
        read_lncv_file(mode);
        QCOMPARE(lncv_file_article_code, current_article_code);
        fill_current_editor();
        run_steps(steps);
        // The whole range is compared, not only the edited LNCVs, so an edit that spills into a
        // neighbour shows up; expected[0] belongs to LNCV 3.
        for (int n = 3; n <= 12; ++n)
            QVERIFY2(lncv_values[n] == expected[n - 3],
                     qPrintable(QStringLiteral("LNCV %1 is %2").arg(n).arg(lncv_values[n])));

        const QString out = env_.dir() + QStringLiteral("/saved.lcv");
        QVERIFY(write_lncv_file(lncv_values, out, QStringLiteral("Test")));
        // Parsing fills lncv_file_values, a table apart from lncv_values, so the comparison below
        // is with what was really written to the file.
        QVERIFY(parse_lncv_file(out));
        for (int n = 3; n <= 12; ++n)
            QCOMPARE(lncv_file_values[n], lncv_values[n]);
        QVERIFY(shown_messages().isEmpty());
    }
};

QTEST_MAIN(TestFirstPageLink)
#include "tst_first_page_link.moc"
