// The entry manager's track rules without widgets: the category style, the
// marker move, how a memory shows, the index a guard or store reduces to,
// and the bypass fill and store.
#include "editors/automation/tracks/entry_track_table.h"

#include <QtTest>

using namespace tracks;

Q_DECLARE_METATYPE(MemoryShow::Kind)
Q_DECLARE_METATYPE(BypassShow::Kind)

using Memories = std::array<int32_t, 8>;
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
        QTest::newRow("8151 204/32") << 8151 << 204 << 32 << false;
        QTest::newRow("8151 205/31") << 8151 << 205 << 31 << false;
        QTest::newRow("8151 no version") << 8151 << 66666 << 32 << false;
        QTest::newRow("8151 no options") << 8151 << 205 << 66666 << false;
        QTest::newRow("8140") << 8140 << 0 << 0 << true;
        QTest::newRow("8141") << 8141 << 66666 << 66666 << true;
        QTest::newRow("8149") << 8149 << 1 << 1 << true;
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
        QTest::newRow("second to first") << Memories{20003, 20000, 1234, 20000, 0, 0, 0, 0}
                                         << Memories{20000, 20003, 1234, 0, 0, 0, 0, 0} << true;
        QTest::newRow("from an empty first")
            << Memories{0, 20000, 0, 0, 0, 0, 0, 0} << Memories{20000, 0, 0, 0, 0, 0, 0, 0} << true;
        QTest::newRow("already first") << Memories{20000, 20000, 5, 0, 0, 0, 0, 0}
                                       << Memories{20000, 0, 5, 0, 0, 0, 0, 0} << true;
        QTest::newRow("last") << Memories{7, 0, 0, 0, 0, 0, 0, 20000} << Memories{20000, 0, 0, 0, 0, 0, 0, 7} << true;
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
        QTest::addColumn<int>("number"); // shown number, where both styles show one
        using K = MemoryShow;
        QTest::newRow("0") << 0 << K::Off << K::Off << 0;
        QTest::newRow("1") << 1 << K::Loco << K::Loco << 1;
        QTest::newRow("9999") << 9999 << K::Loco << K::Loco << 9999;
        QTest::newRow("12000") << 12000 << K::Error << K::Loco << 0;
        QTest::newRow("16385") << 16385 << K::Error << K::Error << 0;
        QTest::newRow("20000") << 20000 << K::Marker << K::Marker << 0;
        QTest::newRow("20003") << 20003 << K::Category << K::Category << 3;
        QTest::newRow("20010") << 20010 << K::ErrorRed << K::Category << 0;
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
        QVERIFY(!bypass_fill(t).fill);
        t[13] = 66666;
        QVERIFY(!bypass_fill(t).fill);
        t[13] = 12;
        t[120] = 66666;
        const int32_t values[] = {1234, 20003, 20000, 20007, 0, 66666};
        for (int j = 0; j < 6; ++j)
            t[122 + j] = values[j];
        const BypassFill f = bypass_fill(t);
        QVERIFY(f.fill);
        QCOMPARE(f.onoff_address, 12);
        QCOMPARE(f.report_address, 66666);
        const std::pair<BypassShow::Kind, int> expected[] = {{BypassShow::Loco, 1234},  {BypassShow::Category, 3},
                                                             {BypassShow::Category, 0}, {BypassShow::DashOnly, 0},
                                                             {BypassShow::Keep, 0},     {BypassShow::Keep, 0}};
        for (int j = 0; j < 6; ++j) {
            QCOMPARE(f.entries[static_cast<size_t>(j)].kind, expected[j].first);
            QCOMPARE(f.entries[static_cast<size_t>(j)].number, expected[j].second);
        }
    }

    void bypassStore()
    {
        QCOMPARE(bypass_store_value(20003, 55), 20003);
        QCOMPARE(bypass_store_value(0, 77), 77);
        QCOMPARE(bypass_store_value(0, 0), 0);
    }
};

QTEST_GUILESS_MAIN(TestEntryTrackTable)
#include "tst_entry_track_table.moc"
