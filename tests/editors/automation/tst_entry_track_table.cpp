// The entry manager's track rules without widgets: the category style, the
// marker move, how a memory shows, the index a guard or store reduces to,
// the bypass fill and store, and what the fill shows in the boxes.
#include "editors/automation/tracks/entry_track_table.h"

#include <QtTest>

using namespace tracks;

// Qt Test carries column values in QVariant, so the enums must be known to the meta-type system
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(MemoryShow::Kind)
Q_DECLARE_METATYPE(BypassShow::Kind)

using Memories = std::array<int32_t, 8>;
// The alias is needed for the macro: written out, the comma in std::array<int32_t, 8> would split
// it into two macro arguments.
Q_DECLARE_METATYPE(Memories)

class TestEntryTrackTable : public QObject
{
    Q_OBJECT

private slots:
    void categoryStyle_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<int>("version"); // LNCV 16
        QTest::addColumn<int>("options"); // LNCV 15
        QTest::addColumn<bool>("fifteen");
        QTest::newRow("8151 205/32") << 8151 << 205 << 32 << true;
        // One step below the first row in version, and the next row one step below in options:
        // article 8151 needs both to have fifteen categories.
        QTest::newRow("8151 204/32") << 8151 << 204 << 32 << false;
        QTest::newRow("8151 205/31") << 8151 << 205 << 31 << false;
        // 66666 means no value, yet as a number it is above 205 and also has the bit for 32 set. A
        // plain comparison or bit test would take it for a match, so it must be excluded by
        // itself.
        QTest::newRow("8151 no version") << 8151 << 66666 << 32 << false;
        QTest::newRow("8151 no options") << 8151 << 205 << 66666 << false;
        // The articles 8140, 8141 and 8149 have fifteen categories whatever the two LNCVs hold,
        // even with 0 or no value.
        QTest::newRow("8140") << 8140 << 0 << 0 << true;
        QTest::newRow("8141") << 8141 << 66666 << 66666 << true;
        QTest::newRow("8149") << 8149 << 1 << 1 << true;
        // High values do not help an article outside those groups: 8150 and 8372 stay with four
        // categories.
        QTest::newRow("8150") << 8150 << 300 << 64 << false;
        QTest::newRow("8372") << 8372 << 300 << 64 << false;
    }
    void categoryStyle()
    {
        QFETCH(int, article);
        QFETCH(int, version);
        QFETCH(int, options);
        LncvTable t;
        t[16] = version;
        t[15] = options;
        QFETCH(bool, fifteen);
        QCOMPARE(fifteen_categories(t, article), fifteen);
    }

    void markerMove_data()
    {
        QTest::addColumn<Memories>("before");
        QTest::addColumn<Memories>("after");
        QTest::addColumn<bool>("allExcept");
        // The first marker found changes places with the first memory, so 20003 moves to second
        // place and is not lost. A further marker becomes 0, and the loco 1234 between them stays
        // where it is.
        QTest::newRow("second to first") << Memories{20003, 20000, 1234, 20000, 0, 0, 0, 0}
                                         << Memories{20000, 20003, 1234, 0, 0, 0, 0, 0} << true;
        QTest::newRow("from an empty first")
            << Memories{0, 20000, 0, 0, 0, 0, 0, 0} << Memories{20000, 0, 0, 0, 0, 0, 0, 0} << true;
        // With the marker already in front nothing has to change places; the surplus one is still
        // cleared.
        QTest::newRow("already first") << Memories{20000, 20000, 5, 0, 0, 0, 0, 0}
                                       << Memories{20000, 0, 5, 0, 0, 0, 0, 0} << true;
        QTest::newRow("last") << Memories{7, 0, 0, 0, 0, 0, 0, 20000} << Memories{20000, 0, 0, 0, 0, 0, 0, 7} << true;
        // Without a marker the memories come back untouched and the track does not count as "all
        // except".
        QTest::newRow("none") << Memories{1, 2, 3, 4, 5, 6, 7, 8} << Memories{1, 2, 3, 4, 5, 6, 7, 8} << false;
    }
    void markerMove()
    {
        QFETCH(Memories, before);
        QFETCH(Memories, after);
        QFETCH(bool, allExcept);
        const MarkerMove m = move_marker(before);
        QCOMPARE(m.memories, after);
        QCOMPARE(m.all_except, allExcept);
    }

    void memoryShow_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<MemoryShow::Kind>("four");
        QTest::addColumn<MemoryShow::Kind>("fifteen");
        // 0 in this column means that the number is not compared, since the styles disagree on it
        // or the kind shows none.
        QTest::addColumn<int>("number"); // shown number, where both styles show one
        using K = MemoryShow;
        QTest::newRow("0") << 0 << K::Off << K::Off << 0;
        QTest::newRow("1") << 1 << K::Loco << K::Loco << 1;
        QTest::newRow("9999") << 9999 << K::Loco << K::Loco << 9999;
        // Above 9999 the two styles part: with four categories 12000 is an error, with fifteen it
        // is a loco. 16385 is one too many for both.
        QTest::newRow("12000") << 12000 << K::Error << K::Loco << 0;
        QTest::newRow("16385") << 16385 << K::Error << K::Error << 0;
        QTest::newRow("20000") << 20000 << K::Marker << K::Marker << 0;
        QTest::newRow("20003") << 20003 << K::Category << K::Category << 3;
        QTest::newRow("20010") << 20010 << K::ErrorRed << K::Category << 0;
        // Category 16 is beyond both styles but is reported differently: a red error with four
        // categories, an overflow with fifteen.
        QTest::newRow("20016") << 20016 << K::ErrorRed << K::Overflow << 0;
        QTest::newRow("66666") << 66666 << K::Keep << K::Keep << 0;
        QTest::newRow("-5") << -5 << K::Error << K::Error << 0;
    }
    void memoryShow()
    {
        QFETCH(int, value);
        QFETCH(int, number);
        QFETCH(MemoryShow::Kind, four);
        QFETCH(MemoryShow::Kind, fifteen);
        const MemoryShow in_four = memory_show(value, false);
        const MemoryShow in_fifteen = memory_show(value, true);
        QCOMPARE(in_four.kind, four);
        QCOMPARE(in_fifteen.kind, fifteen);
        // The numbers that exist in one style alone are left out of the column and checked below:
        // 20010 is category 10 and 12000 is loco 12000, both with fifteen categories.
        if (number != 0)
            QCOMPARE(in_four.number, number);
        if (value == 20010)
            QCOMPARE(in_fifteen.number, 10);
        if (value == 12000)
            QCOMPARE(in_fifteen.number, 12000);
    }

    void memoryOfIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("memory");
        QTest::newRow("check box 25") << 25 << 25;
        QTest::newRow("option 253") << 253 << 25;
        QTest::newRow("option 1124") << 1124 << 112;
        // A plain LNCV comes back unchanged. An index made of memory and digit is divided by ten:
        // 1005 / 10 = 100. The plain ones go up to 119, which is why the last row must not become
        // 11.
        QTest::newRow("route b + 2") << 32 << 32;
        QTest::newRow("box 995") << 995 << 99;
        QTest::newRow("box 1005") << 1005 << 100;
        QTest::newRow("list 119") << 119 << 119;
    }
    void memoryOfIndex()
    {
        QFETCH(int, index);
        QFETCH(int, memory);
        QCOMPARE(memory_of_index(index), memory);
    }

    void bypassFill()
    {
        LncvTable t;
        t[13] = 0;
        t[122] = 1234;
        // A switch address of 0 turns the fill off even though LNCV 122 holds a loco; no value in
        // LNCV 13 does the same.
        QVERIFY(!bypass_fill(t).fill);
        t[13] = 66666;
        QVERIFY(!bypass_fill(t).fill);
        t[13] = 12;
        t[120] = 66666;
        // One value of each sort for the six bypass memories, LNCV 122 to 127, in the order of the
        // expected list below.
        const int32_t values[] = {1234, 20003, 20000, 20007, 0, 66666};
        for (int j = 0; j < 6; ++j)
            t[122 + j] = values[j];
        const BypassFill f = bypass_fill(t);
        QVERIFY(f.fill);
        QCOMPARE(f.onoff_address, 12);
        QCOMPARE(f.report_address, 66666);
        // Unlike in a station track, 20000 is no marker here but category 0. 20007 lies beyond the
        // four categories and leaves just the dash, and both 0 and no value keep what the box
        // shows.
        const std::pair<BypassShow::Kind, int> expected[] = {{BypassShow::Loco, 1234},  {BypassShow::Category, 3},
                                                             {BypassShow::Category, 0}, {BypassShow::DashOnly, 0},
                                                             {BypassShow::Keep, 0},     {BypassShow::Keep, 0}};
        for (int j = 0; j < 6; ++j) {
            QCOMPARE(f.entries[static_cast<size_t>(j)].kind, expected[j].first);
            QCOMPARE(f.entries[static_cast<size_t>(j)].number, expected[j].second);
        }
    }

    // The text a box shows once left is the fill's: a loco memory after the
    // marker moved, no text where the fill shows none or keeps the loaded "-".
    void boxTexts_data()
    {
        QTest::addColumn<QString>("values"); // LNCV=value, blank separated
        QTest::addColumn<int>("lncv");       // the box's
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<QString>("text");
        QTest::newRow("loco") << "24=1234" << 24 << false << "1234";
        QTest::newRow("loco 12000, four categories") << "24=12000" << 24 << false << "-";
        QTest::newRow("loco 12000, fifteen categories") << "24=12000" << 24 << true << "12000";
        QTest::newRow("category") << "24=20003" << 24 << false << "-";
        QTest::newRow("no value") << "24=66666" << 24 << false << "-";
        // The marker in 25 changes places with the 77 in 22 before the fill, so the box of 25
        // shows 77 and, in the next row, the box of 22 shows no number.
        QTest::newRow("loco where the marker moves away") << "22=77 25=20000" << 25 << false << "77";
        QTest::newRow("marker moved into its place") << "22=77 25=20000" << 22 << false << "-";
        QTest::newRow("second marker dropped") << "22=20000 25=20000" << 25 << false << "-";
        QTest::newRow("bypass switch address") << "13=300" << 13 << false << "300";
        // With the bypass switched off, the 500 in LNCV 120 is not shown although it is stored.
        QTest::newRow("bypass unused") << "13=0 120=500 122=5" << 120 << false << "-";
        QTest::newRow("bypass report address") << "13=50 120=500" << 120 << false << "500";
        QTest::newRow("bypass report address, no value") << "13=50 120=66666" << 120 << false << "-";
        QTest::newRow("bypass loco") << "13=50 123=33" << 123 << false << "33";
        QTest::newRow("bypass category") << "13=50 123=20002" << 123 << false << "-";
    }
    void boxTexts()
    {
        QFETCH(QString, values);
        QFETCH(int, lncv);
        QFETCH(bool, fifteen);
        QFETCH(QString, text);
        LncvTable t;
        // Clears the table first, so a row needs to name just the LNCVs that matter and the rest
        // count as unused.
        for (int n = 0; n < LncvTable::size(); ++n)
            t[n] = 0;
        for (const QString &pair : values.split(u' ')) {
            const QStringList p = pair.split(u'=');
            t[p[0].toInt()] = p[1].toInt();
        }
        // The bypass has LNCV 13 and those from 120 on; the station tracks lie between. The whole
        // table is passed, because the text can depend on other LNCVs such as the marker's.
        QCOMPARE(lncv == 13 || lncv >= 120 ? bypass_box_text(t, lncv) : loco_box_text(t, lncv, fifteen), text);
    }

    void entryRoute_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("route");
        // 3001 splits into address 300 and state 1. The boxes of the other route kinds get "-".
        QTest::newRow("turnout 300 green") << 3001 << "300"
                                           << "-"
                                           << "-";
        QTest::newRow("feedback 2048 occupied") << 20483 << "2048"
                                                << "-"
                                                << "-";
        // Route 5 of group 2 is the 21st, and 20 / 2 = 10 leads from 2001 to address 2011 with
        // remainder 0, hence 20110.
        QTest::newRow("route 2/5") << 20110 << "-"
                                   << "2"
                                   << "5";
        QTest::newRow("none") << 0 << "-"
                              << "-"
                              << "-";
        // Just above the 16-bit range, and so no route; 66666 in the next row gives the same
        // dashes.
        QTest::newRow("above 65535") << 65536 << "-"
                                     << "-"
                                     << "-";
        QTest::newRow("no value") << 66666 << "-"
                                  << "-"
                                  << "-";
    }
    void entryRoute()
    {
        QFETCH(int, value);
        // entry_route() takes the number apart and entry_texts() turns the parts into box texts;
        // testing them together covers the way from LNCV to page.
        const EntryTexts texts = entry_texts(entry_route(value));
        QTEST(texts.address, "address");
        QTEST(texts.group, "group");
        QTEST(texts.route, "route");
    }

    void bypassStore()
    {
        // A category comes back as it is, whatever number is passed beside it; with 0 in its place
        // the number counts, and 0 for both stays 0.
        QCOMPARE(bypass_store_value(20003, 55), 20003);
        QCOMPARE(bypass_store_value(0, 77), 77);
        QCOMPARE(bypass_store_value(0, 0), 0);
    }
};

// Runs on a QCoreApplication: the rules need no widgets, so this test needs no display either.
QTEST_GUILESS_MAIN(TestEntryTrackTable)
#include "tst_entry_track_table.moc"
