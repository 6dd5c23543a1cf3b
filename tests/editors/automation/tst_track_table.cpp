// The station track table's codec without widgets: route entries as the
// stores write and the fill reads them, the loco summary, the exit manager's
// fill model with its report, and the hints flag of the settings file.
#include "editors/automation/tracks/track_table.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QtTest>

using namespace tracks;

// Pins the number codec of the route entries from three sides: writing them, decoding them, and
// the summary and fill results built on the decoded forms. Each test slot with a data function
// gets its rows from the slot of the same name ending in _data, so the two must agree on column
// names and types. The metatype declaration lets TrackEntry::Form serve as such a column. Tables
// are built in memory and each call gets its whole input as arguments, so the tests don't depend
// on their order.
Q_DECLARE_METATYPE(TrackEntry::Form)

namespace
{
// Builds a sparse table from pairs of LNCV number and value. Numbers not listed keep what an empty
// LncvTable gives for them, which fillTracks relies on for its tenth track.
LncvTable table(std::initializer_list<std::pair<int, int32_t>> values)
{
    LncvTable t;
    for (auto [n, v] : values)
        t[n] = v;
    return t;
}
} // namespace

class TestTrackTable : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

private slots:
    // Runs once before the first test. The environment is shared by all rows and lives as long as
    // the test object.
    void initTestCase() { env_ = std::make_unique<TestEnv>(); }

    void routeValues_data()
    {
        // The column types must match the QFETCH types exactly, or the fetch fails at run time.
        // Hence the explicit QString for values given as plain literals.
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("value"); // -1: nothing stored
        // Routes go in pairs, two to each step of ten. With i = (group - 1) * 16 + route - 1, the
        // value is 20010 + i / 2 * 10 + i % 2. Group 3, route 16 gives i = 47, so 20010 + 230 + 1
        // = 20241.
        QTest::newRow("1,1") << "1"
                             << "1" << 20010;
        QTest::newRow("1,2") << "1"
                             << "2" << 20011;
        QTest::newRow("1,16") << "1"
                              << "16" << 20081;
        QTest::newRow("2,1") << "2"
                             << "1" << 20090;
        QTest::newRow("2,5") << "2"
                             << "5" << 20110;
        QTest::newRow("3,16") << "3"
                              << "16" << 20241;
        // Route 17 is not refused: its index 16 carries over into the next group and gives the
        // same value as group 2, route 1.
        QTest::newRow("1,17 runs on") << "1"
                                      << "17" << 20090;
        // Group 4 yields a real value of 0, not "nothing stored". A caller must keep the two
        // apart, as 0 decodes to no entry.
        QTest::newRow("4,any") << "4"
                               << "7" << 0;
        QTest::newRow("group 0") << "0"
                                 << "5" << -1;
        QTest::newRow("route 0") << "2"
                                 << "0" << -1;
        QTest::newRow("route dash") << "2"
                                    << "-" << -1;
        QTest::newRow("signed route") << "1"
                                      << "-5" << -1;
    }
    void routeValues()
    {
        QFETCH(QString, group);
        QFETCH(QString, route);
        QFETCH(int, value);
        const auto v = switch_route_value(group, route);
        // An absent result is mapped to -1, which no valid row expects, so a stored 0 stays
        // distinguishable from it.
        QCOMPARE(v.has_value() ? *v : -1, value);
    }

    void stateValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("value");
        // The value is address * 10 + state: 12 with state 1 gives 121. The state digits are 0
        // red, 1 green, 2 free and 3 occupied; kind 0 goes with the first two, kind 1 with the
        // last two.
        QTest::newRow("12 red") << 0 << "12" << 0 << 120;
        QTest::newRow("12 green") << 0 << "12" << 1 << 121;
        QTest::newRow("12 occupied") << 1 << "12" << 3 << 123;
        QTest::newRow("12 free") << 1 << "12" << 2 << 122;
        QTest::newRow("2000 green") << 0 << "2000" << 1 << 20001;
        QTest::newRow("2048 occupied") << 1 << "2048" << 3 << 20483;
        // The upper bound depends on the kind: 2048 is refused here for a turnout, while the row
        // above accepts it for feedback.
        QTest::newRow("2048 red is refused") << 0 << "2048" << 0 << -1;
        QTest::newRow("2049 free is refused") << 1 << "2049" << 2 << -1;
        QTest::newRow("minus is refused") << 0 << "-5" << 0 << -1;
        QTest::newRow("empty") << 1 << "" << 2 << -1;
        QTest::newRow("zero") << 0 << "0" << 1 << -1;
    }
    void stateValues()
    {
        QFETCH(int, kind);
        QFETCH(QString, address);
        QFETCH(int, state);
        QFETCH(int, value);
        const auto v = switch_state_value(kind, address, state);
        QCOMPARE(v.has_value() ? *v : -1, value);
    }

    void decode_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<TrackEntry::Form>("form");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("route");
        // Between 20010 and 20241 a last digit of 0 or 1 means a route, so 20010 reads as group 1,
        // route 1 and not as turnout 2001 red. Going back: (20241 - 20010) / 10 = 23 pairs plus 1
        // gives index 47, which is group 3, route 16.
        QTest::newRow("20241") << 20241 << TrackEntry::Route << "" << 3 << 16;
        QTest::newRow("20010") << 20010 << TrackEntry::Route << "" << 1 << 1;
        QTest::newRow("20090") << 20090 << TrackEntry::Route << "" << 2 << 1;
        // Last digits 2 and 3 remain feedback inside the route range, as no route value ends in
        // them: 20012 is address 2001, free.
        QTest::newRow("20012") << 20012 << TrackEntry::FeedbackFree << "2001" << 0 << 0;
        QTest::newRow("20000") << 20000 << TrackEntry::TurnoutRed << "2000" << 0 << 0;
        QTest::newRow("20001") << 20001 << TrackEntry::TurnoutGreen << "2000" << 0 << 0;
        QTest::newRow("20002") << 20002 << TrackEntry::FeedbackFree << "2000" << 0 << 0;
        QTest::newRow("20483") << 20483 << TrackEntry::FeedbackOccupied << "2048" << 0 << 0;
        QTest::newRow("20484") << 20484 << TrackEntry::Invalid << "" << 0 << 0;
        // Decoding is more lenient than writing. Address 0 is refused by switch_state_value, yet 3
        // and 1 still get their form from the last digit; 5 matches no state and is invalid.
        QTest::newRow("3") << 3 << TrackEntry::FeedbackOccupied << "" << 0 << 0;
        QTest::newRow("1") << 1 << TrackEntry::TurnoutGreen << "" << 0 << 0;
        QTest::newRow("5") << 5 << TrackEntry::Invalid << "" << 0 << 0;
        // Negative values, 0 and 66666 mean no entry rather than an invalid one. The difference
        // matters to the fill, which reports invalid track entries but passes over empty ones.
        QTest::newRow("-20") << -20 << TrackEntry::None << "" << 0 << 0;
        QTest::newRow("0") << 0 << TrackEntry::None << "" << 0 << 0;
        QTest::newRow("66666") << 66666 << TrackEntry::None << "" << 0 << 0;
        QTest::newRow("30000") << 30000 << TrackEntry::Invalid << "" << 0 << 0;
        QTest::newRow("20011") << 20011 << TrackEntry::Route << "" << 1 << 2;
        QTest::newRow("20020") << 20020 << TrackEntry::Route << "" << 1 << 3;
        // First step past the last route pair (20240, 20241). It ends in 0 but does not fall back
        // to turnout 2025 red.
        QTest::newRow("20250") << 20250 << TrackEntry::Invalid << "" << 0 << 0;
    }
    void decode()
    {
        QFETCH(int, value);
        QFETCH(TrackEntry::Form, form);
        QFETCH(QString, address);
        QFETCH(int, group);
        QFETCH(int, route);
        const TrackEntry e = decode_track_entry(value);
        QCOMPARE(e.form, form);
        QCOMPARE(e.address, address);
        QCOMPARE(e.group, group);
        QCOMPARE(e.route, route);
    }

    void summary_data()
    {
        QTest::addColumn<int>("track");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        // The summary names what other tracks hold, leaving out the track's own memories. Track 2
        // holds locos 3 and 1234, so these vanish although track 1 also has loco 3. Category 2
        // sits on tracks 1 and 3 but appears once; category 7, the marker 20000 and the invalid
        // 30000 do not appear.
        QTest::newRow("entry, track 2") << 2 << "51"
                                        << "Zugkategorie: 2, Lok: 15000, ";
        QTest::newRow("entry, track 4") << 4 << "51"
                                        << "Lok: 3, Zugkategorie: 2, Lok: 1234, Lok: 15000, ";
        QTest::newRow("exit, track 2") << 2 << "61"
                                       << "Zugkategorie: 2, Lok: 15000, ";
        QTest::newRow("exit, track 1") << 1 << "61"
                                       << "Lok: 1234, Lok: 15000, ";
        QTest::newRow("other tag") << 4 << "6"
                                   << "";
        // Track 11 holds loco 15000 itself, so it is left out here even though track 5 names it
        // too.
        QTest::newRow("bypass tab: track 11") << 11 << "61"
                                              << "Lok: 3, Zugkategorie: 2, Lok: 1234, ";
    }
    void summary()
    {
        QFETCH(int, track);
        QFETCH(QString, tag);
        QFETCH(QString, text);
        // Track 1: loco 3, category 2; track 2: loco 3, 1234; track 3: category 2,
        // all-but marker; track 5: category 7, an invalid 30000 and loco 15000,
        // which track 11's memories (LNCV 122..129) name again.
        const LncvTable t = table({{22, 3},
                                   {23, 20002},
                                   {32, 3},
                                   {33, 1234},
                                   {42, 20002},
                                   {43, 20000},
                                   {62, 20007},
                                   {63, 30000},
                                   {64, 15000},
                                   {122, 15000}});
        QCOMPARE(build_track_summary(t, track, tag), text);
        // Checked for each row's track: an empty table must not turn its unset numbers into loco
        // or category text.
        QVERIFY(build_track_summary(LncvTable(), track, QStringLiteral("61")).isEmpty());
    }

    void fillReport_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<QList<int>>("values"); // pairs LNCV, value
        QTest::addColumn<QString>("report");
        const QString bad = QStringLiteral("Ungültige Werte in LNCV ");
        // LNCV 41 comes last in the input but first in the report: tracks are reported before the
        // bypass. It is reported although LNCV 40, the track's address, is not set.
        QTest::newRow("41 and 122 on 8151") << 8151 << QList<int>{120, 500, 121, 120, 122, 30000, 123, 20010, 41, 7}
                                            << bad + "41 Wert = 7\r\n" + bad + "122 Wert = 30000\r\n";
        // A bypass in use is stricter than a track: 66666 in its entry is reported, whereas an
        // unset track entry is passed over.
        QTest::newRow("empty bypass entry while in use")
            << 8151 << QList<int>{120, 500, 121, 66666, 122, 121, 123, 120} << bad + "121 Wert = 66666\r\n";
        QTest::newRow("bypass not in use") << 8151 << QList<int>{120, 66666, 121, 66666} << QString();
        QTest::newRow("bypass skipped on 8140") << 8140 << QList<int>{120, 500, 121, 66666} << QString();
        // Mode 27 in LNCV 2 overrides the article: 8140 skips the bypass in the row above but
        // fills and checks it here. 123 stays unreported because 120 is turnout 12 red.
        QTest::newRow("track-selective mode fills the bypass")
            << 8140 << QList<int>{2, 27, 120, 500, 121, 66666, 122, 9, 123, 120}
            << bad + "121 Wert = 66666\r\n" + bad + "122 Wert = 9\r\n";
        QTest::newRow("negative route entry is no entry")
            << 8150 << QList<int>{21, -20, 31, 20484} << bad + "31 Wert = 20484\r\n";
    }
    void fillReport()
    {
        QFETCH(int, article);
        QFETCH(QList<int>, values);
        QFETCH(QString, report);
        LncvTable t;
        // Takes the flat list two at a time; the bound i + 1 drops an odd last number instead of
        // reading past the end.
        for (int i = 0; i + 1 < values.size(); i += 2)
            t[values[i]] = values[i + 1];
        QCOMPARE(exit_manager_fill(t, article, false).report, report);
    }

    void fillTracks()
    {
        // Track k has its address in LNCV 10 * k + 10 and its route entry in the next number,
        // while the tracks array counts from 0: tracks[2] is track 3, read from LNCV 40 and 41.
        const LncvTable t = table({{20, 0}, {21, 20241}, {30, 4096}, {40, 17}, {41, 3}, {50, -1}, {120, 5000}});
        const ExitFill f = exit_manager_fill(t, 8151, false);
        // 0 switches a track off and 17 switches it on with that address. 4096 and -1 give Keep,
        // which is neither, so a page has to treat it as a third case.
        QCOMPARE(f.tracks[0].use, ExitTrackFill::Off);
        QCOMPARE(f.tracks[0].entry.form, TrackEntry::Route); // hidden tracks are decoded too
        QCOMPARE(f.tracks[1].use, ExitTrackFill::Keep);
        QCOMPARE(f.tracks[2].use, ExitTrackFill::On);
        QCOMPARE(f.tracks[2].address, 17);
        QCOMPARE(f.tracks[2].entry.form, TrackEntry::FeedbackOccupied);
        QCOMPARE(f.tracks[3].use, ExitTrackFill::Keep);
        QCOMPARE(f.tracks[9].use, ExitTrackFill::Off); // 66666
        QVERIFY(f.bypass.fill && f.bypass.in_use);
        QCOMPARE(f.bypass.address, 5000);
        // Same table, so only the other arguments decide whether the bypass is filled, not the
        // address 5000 in LNCV 120.
        QVERIFY(!exit_manager_fill(t, 8141, false).bypass.fill);
        QVERIFY(exit_manager_fill(t, 8372, true).bypass.fill);
    }

    // One value in the route entry and both track-selective entries of track 2
    // (LNCV 31, 32, 33) in mode 27: what each shows and which are reported.
    void selectiveEntries_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<TrackEntry::Form>("route");     // route entry's form
        QTest::addColumn<TrackEntry::Form>("selective"); // both selective entries' form
        QTest::addColumn<QList<int>>("reported");
        const auto bad = TrackEntry::Invalid;
        QTest::newRow("20010") << 20010 << TrackEntry::Route << TrackEntry::Route << QList<int>{};
        // The selective entries are narrower than the route entry: feedback numbers inside the
        // route range are invalid there, so 20012 is reported for 32 and 33 but not for 31.
        // Feedback beyond the range, such as 20482, is accepted by both.
        QTest::newRow("20012") << 20012 << TrackEntry::FeedbackFree << bad << QList<int>{32, 33};
        QTest::newRow("20015") << 20015 << bad << bad << QList<int>{31, 32, 33};
        QTest::newRow("20241") << 20241 << TrackEntry::Route << TrackEntry::Route << QList<int>{};
        QTest::newRow("20482") << 20482 << TrackEntry::FeedbackFree << TrackEntry::FeedbackFree << QList<int>{};
        QTest::newRow("20483") << 20483 << TrackEntry::FeedbackOccupied << TrackEntry::FeedbackOccupied << QList<int>{};
        QTest::newRow("20484") << 20484 << bad << bad << QList<int>{31, 32, 33};
        QTest::newRow("1") << 1 << TrackEntry::TurnoutGreen << TrackEntry::TurnoutGreen << QList<int>{};
        QTest::newRow("0") << 0 << TrackEntry::None << TrackEntry::None << QList<int>{};
        QTest::newRow("-5") << -5 << TrackEntry::None << TrackEntry::None << QList<int>{};
        QTest::newRow("12345") << 12345 << bad << bad << QList<int>{31, 32, 33};
    }
    void selectiveEntries()
    {
        QFETCH(int, value);
        QFETCH(TrackEntry::Form, route);
        QFETCH(TrackEntry::Form, selective);
        QFETCH(QList<int>, reported);
        // LNCV 30 = 5 puts track 2 in use, and the same value goes into all three entries, so any
        // difference in the result comes from the kind of entry.
        const LncvTable t = table({{2, 27}, {30, 5}, {31, value}, {32, value}, {33, value}});
        const ExitFill f = exit_manager_fill(t, 8151, false);
        QCOMPARE(f.tracks[1].entry.form, route);
        QCOMPARE(f.tracks[1].switching[0].form, selective);
        QCOMPARE(f.tracks[1].switching[1].form, selective);
        QString report;
        // Builds the expected text in rising LNCV order; the fill must report in that order too,
        // as the strings are compared whole.
        for (int n : reported)
            report += report_line(8753, n, 8754, value);
        QCOMPARE(f.report, report);
        // Without the frames (first-generation page) the standard loop runs.
        const ExitFill plain = exit_manager_fill(t, 8150, false, false);
        QVERIFY(!plain.tracks[1].selective);
        // The standard loop looks at LNCV 31 alone and words its lines with 8848 and 8849 instead
        // of 8753 and 8754. For 20012 the report is therefore empty here, though the selective
        // fill reports two lines.
        QCOMPARE(plain.report, reported.contains(31) ? report_line(8848, 31, 8849, value) : QString());
    }

    void iniFlag_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        // Only "false", in any case and with spaces around it, and "0" switch the flag off.
        // Unknown text such as "vielleicht" leaves it on, so a damaged setting does not hide the
        // hints.
        QTest::newRow("True") << "True" << true;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("false") << " false " << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("missing") << "" << true;
        QTest::newRow("garbage") << "vielleicht" << true;
    }
    void iniFlag()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        QCOMPARE(ini_flag_true(value), on);
    }
};

// Runs on a QCoreApplication without a GUI, so code under test here must not create widgets.
QTEST_GUILESS_MAIN(TestTrackTable)
#include "tst_track_table.moc"
