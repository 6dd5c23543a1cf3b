// Known answers of the action-memory values: train filters and the category
// test, function sets, special-function, speed and switching options, switch
// entries of the switching rows; and the caption numbers of the two-sensor pages.
#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_box_texts.h"
#include "editors/automation/pages/two_sensor_captions.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QSet>
#include <QtTest>

using namespace actions;
// Checks the codecs that pack action settings into LNCV numbers against fixed answers, at the
// borders of the value ranges and at 66666, which stands for no value. Where a slot has a partner
// ending in _data, Qt Test runs the partner first and then the slot once for each table row, so
// column names and types must agree between the two. The metatypes declared here let the enums
// serve as such columns. The caption and message slots at the end look up numbered texts instead
// of decoding values.
Q_DECLARE_METATYPE(actions::TrainFilter::Kind)
Q_DECLARE_METATYPE(actions::DecodedOptions::Status)
Q_DECLARE_METATYPE(actions::RowEntry::Kind)
Q_DECLARE_METATYPE(actions::OptionsCoding)

class TestActionCodecs : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so a single environment serves the whole run and a change
    // made to it by one test would be seen by the next.
    void initTestCase() { env_ = std::make_unique<TestEnv>(); }
    void memoryLncvs();
    void trainFilter_data();
    void trainFilter();
    void categoryLists_data();
    void categoryLists();
    void fillBranch();
    void functionMask();
    void optionsDecode_data();
    void optionsDecode();
    void optionsEncode_data();
    void optionsEncode();
    void speedAndSwitchingOptions();
    void rowEntries_data();
    void rowEntries();
    void routeValues();
    void boxTexts_data();
    void boxTexts();
    void captionRanges_data();
    void captionRanges();
    void captionExceptions();
    void messageAndLayoutTexts();

private:
    std::unique_ptr<TestEnv> env_;
};

// The filter rows come in blocks of ten memories, 30 LNCVs apart: memory 12 gives 20 + 30 + 2 = 52
// and memory 25 gives 20 + 60 + 5 = 85. The value and options rows are checked in the first block,
// at 30 + m and 40 + m.
void TestActionCodecs::memoryLncvs()
{
    QCOMPARE(filter_lncv(0), 20);
    QCOMPARE(filter_lncv(12), 52);
    QCOMPARE(filter_lncv(25), 85);
    QCOMPARE(value_lncv(3), 33);
    QCOMPARE(options_lncv(9), 49);
}

// The valid values leave gaps: 1 to 16384 are loco addresses, 20000 means all trains, and 20001 to
// 20015 are categories numbered value - 20000. 0 and 66666 have kinds of their own and must not
// end up as Invalid. The number stays 0 for every kind but Loco and Category.
void TestActionCodecs::trainFilter_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<TrainFilter::Kind>("kind");
    QTest::addColumn<int>("number");
    using F = TrainFilter;
    QTest::newRow("0 unused") << qint64(0) << F::Unused << 0;
    QTest::newRow("1 loco") << qint64(1) << F::Loco << 1;
    QTest::newRow("16384 loco") << qint64(16384) << F::Loco << 16384;
    QTest::newRow("16385 invalid") << qint64(16385) << F::Invalid << 0;
    QTest::newRow("19999 invalid") << qint64(19999) << F::Invalid << 0;
    QTest::newRow("20000 all") << qint64(20000) << F::All << 0;
    QTest::newRow("20007 category 7") << qint64(20007) << F::Category << 7;
    QTest::newRow("20015 category 15") << qint64(20015) << F::Category << 15;
    QTest::newRow("20016 invalid") << qint64(20016) << F::Invalid << 0;
    QTest::newRow("66666 no value") << qint64(66666) << F::NoValue << 0;
    QTest::newRow("-1 invalid") << qint64(-1) << F::Invalid << 0;
    // Cut to 32 bits this would be 5, a valid loco address, so the range check has to see the full
    // qint64.
    QTest::newRow("2^32+5 not wrapped") << (qint64(1) << 32) + 5 << F::Invalid << 0;
}

void TestActionCodecs::trainFilter()
{
    QFETCH(qint64, value);
    QFETCH(TrainFilter::Kind, kind);
    QFETCH(int, number);
    const TrainFilter f = decode_train_filter(value);
    QCOMPARE(f.kind, kind);
    QCOMPARE(f.number, number);
    // The list index counts from 0 and the categories from 1, hence 20000 + 6 + 1.
    QCOMPARE(category_filter(6), 20007);
}

// Article 8151 has the lists from LNCV 15 = 32 and LNCV 16 = 205 upwards, and 66666 in either
// counts as no value, not as a large number. The rows of the other articles hold LNCVs that would
// give 8151 the opposite answer, which shows that the article alone decides there.
void TestActionCodecs::categoryLists_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("lncv16");
    QTest::addColumn<bool>("lists");
    QTest::newRow("8151 205 15=31") << 8151 << 31 << 205 << false;
    QTest::newRow("8151 205 15=32") << 8151 << 32 << 205 << true;
    QTest::newRow("8151 205 15=33") << 8151 << 33 << 205 << true;
    QTest::newRow("8151 205 15=66666") << 8151 << 66666 << 205 << false;
    QTest::newRow("8151 204 15=48") << 8151 << 48 << 204 << false;
    QTest::newRow("8151 206 15=48") << 8151 << 48 << 206 << true;
    QTest::newRow("8151 66666 15=48") << 8151 << 48 << 66666 << false;
    QTest::newRow("8140") << 8140 << 66666 << 66666 << true;
    QTest::newRow("8141") << 8141 << 0 << 0 << true;
    QTest::newRow("8149") << 8149 << 16 << 100 << true;
    QTest::newRow("8150") << 8150 << 48 << 210 << false;
    QTest::newRow("8372") << 8372 << 48 << 210 << false;
}

void TestActionCodecs::categoryLists()
{
    QFETCH(int, article);
    QFETCH(int, lncv15);
    QFETCH(int, lncv16);
    QFETCH(bool, lists);
    QCOMPARE(fifteen_categories(article, lncv15, lncv16), lists);
}

// For 8151 the LNCV 16 needed depends on the family: 205 is enough for special functions, speed
// needs 206, and switching stays on the first branch even at 300. 8149 takes the second branch
// without any value, while 8150 and 8372 do not take it at 300.
void TestActionCodecs::fillBranch()
{
    using F = Family;
    QVERIFY(second_generation_branch(F::SpecialFunctions, 8151, 205));
    QVERIFY(!second_generation_branch(F::Speed, 8151, 205));
    QVERIFY(second_generation_branch(F::Speed, 8151, 206));
    QVERIFY(!second_generation_branch(F::Switching, 8151, 300));
    QVERIFY(!second_generation_branch(F::SpecialFunctions, 8151, 66666));
    QVERIFY(second_generation_branch(F::Switching, 8149, 66666));
    QVERIFY(!second_generation_branch(F::SpecialFunctions, 8150, 300));
    QVERIFY(!second_generation_branch(F::SpecialFunctions, 8372, 300));
}

// A function set is a mask of 13 bits, so 8191 = 2^13 - 1 is the largest and 8192 is refused. 4097
// = 4096 + 1 holds the lowest and the highest bit.
void TestActionCodecs::functionMask()
{
    QCOMPARE(decode_function_mask(8191).value_or(-1), 8191);
    QCOMPARE(decode_function_mask(4097).value_or(-1), 4097);
    // The empty set is a valid mask; if 0 were refused, value_or would give -1 and the comparison
    // would fail.
    QCOMPARE(decode_function_mask(0).value_or(-1), 0);
    QVERIFY(!decode_function_mask(8192));
    QVERIFY(!decode_function_mask(-1));
}

// A value is a sum: direction 0, 2 or 3, moment 0 or 4, kind 0, 8 or 16, then 32 for timed and 256
// for each second. So 2606 = 10 * 256 + 32 + 8 + 4 + 2.
void TestActionCodecs::optionsDecode_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<OptionsCoding>("coding");
    QTest::addColumn<DecodedOptions::Status>("status");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<int>("seconds");
    using C = OptionsCoding;
    using S = DecodedOptions;
    QTest::newRow("0 off") << 0 << C::FirstBlock << S::Ok << 0 << 0 << 0 << false << 0;
    QTest::newRow("2606 on s1-s2 departure 10 s") << 2606 << C::FirstBlock << S::Ok << 8 << 2 << 4 << true << 10;
    QTest::newRow("32 timed 0 s") << 32 << C::FirstBlock << S::Ok << 0 << 0 << 0 << true << 0;
    QTest::newRow("1 undefined") << 1 << C::FirstBlock << S::UndefinedCode << 0 << 0 << 0 << false << 0;
    // 56 = 32 + 16 + 8 names two kinds at once. Timed is expected false although the 32 is in the
    // value, so a refused value does not pass its flag on.
    QTest::newRow("56 too large") << 56 << C::FirstBlock << S::TooLarge << 0 << 0 << 0 << false << 0;
    QTest::newRow("1320 on 5 s") << 1320 << C::TwoSensor << S::Ok << 8 << 0 << 0 << true << 5;
    // The two-sensor coding knows neither direction nor moment, so the 4 and the 2 used for them
    // in the block codings are undefined here.
    QTest::newRow("4 undefined") << 4 << C::TwoSensor << S::UndefinedCode << 0 << 0 << 0 << false << 0;
    QTest::newRow("2 undefined") << 2 << C::TwoSensor << S::UndefinedCode << 0 << 0 << 0 << false << 0;
    // 40751 = 4 * 8192 + 31 * 256 + 32 + 8 + 4 + 3. The second block puts the position above the
    // seconds, which leaves them five bits and a maximum of 31. The position has no column here;
    // the encoding table covers it with the same number.
    QTest::newRow("40751 second block") << 40751 << C::SecondBlock << S::Ok << 8 << 3 << 4 << true << 31;
    QTest::newRow("-8 too large") << -8 << C::TwoSensor << S::TooLarge << 0 << 0 << 0 << false << 0;
}

void TestActionCodecs::optionsDecode()
{
    QFETCH(int, value);
    QFETCH(OptionsCoding, coding);
    QFETCH(DecodedOptions::Status, status);
    const DecodedOptions d = decode_special_function_options(value, coding);
    QCOMPARE(d.status, status);
    QTEST(d.options.timed, "timed");
    QTEST(d.options.seconds, "seconds");
    // In the rows with a refused value, kind, direction and moment are mere fillers and are not
    // compared; timed and seconds are checked for every status.
    if (status != DecodedOptions::Ok)
        return;
    QTEST(d.options.kind, "kind");
    QTEST(d.options.direction, "direction");
    QTEST(d.options.moment, "moment");
}

// Fields that a coding lacks must drop out of the sum: the two-sensor row with direction 3, moment
// 4 and position 4 still gives 12 * 256 + 32 + 8 = 3112. The first block has no position, so its
// seconds can go beyond 31: 200 * 256 + 47 = 51247.
void TestActionCodecs::optionsEncode_data()
{
    QTest::addColumn<OptionsCoding>("coding");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    using C = OptionsCoding;
    QTest::newRow("second block 40751") << C::SecondBlock << 8 << 3 << 4 << true << 31 << 4 << 40751;
    QTest::newRow("first block 51247") << C::FirstBlock << 8 << 3 << 4 << true << 200 << 0 << 51247;
    QTest::newRow("two-sensor on 12 s") << C::TwoSensor << 8 << 3 << 4 << true << 12 << 4 << 3112;
    QTest::newRow("two-sensor off 10 s") << C::TwoSensor << 0 << 0 << 0 << true << 10 << 0 << 2592;
    // 255 * 256 + 32 + 16 = 65328 is above 32767, so a signed 16-bit result would turn negative.
    QTest::newRow("two-sensor toggle 255 s") << C::TwoSensor << 16 << 0 << 0 << true << 255 << 0 << 65328;
    // The timed bit is written even without a duration; 32 is also the value that decodes to timed
    // with 0 s.
    QTest::newRow("timed no duration") << C::TwoSensor << 0 << 0 << 0 << true << 0 << 0 << 32;
}

void TestActionCodecs::optionsEncode()
{
    QFETCH(OptionsCoding, coding);
    SpecialFunctionOptions o;
    QFETCH(int, kind);
    QFETCH(int, direction);
    QFETCH(int, moment);
    QFETCH(bool, timed);
    QFETCH(int, seconds);
    QFETCH(int, position);
    // The braces fill the members by position, so this list has to follow their order in the
    // struct; two swapped ints would still compile.
    o = {kind, direction, moment, timed, seconds, position};
    // QTEST needs the same type as the column, hence the cast to int.
    QTEST(int(encode_special_function_options(o, coding)), "value");
}

// Speed options add a unit to direction and moment, 8 for percent and 16 for km/h: 14 = 8 + 4 + 2
// and 23 = 16 + 4 + 3. The checks test the optional first, so a refused value fails the test
// instead of being dereferenced.
void TestActionCodecs::speedAndSwitchingOptions()
{
    const auto a = decode_speed_options(14, true);
    QVERIFY(a && a->direction == 2 && a->moment == 4 && a->unit == kUnitPercent);
    const auto b = decode_speed_options(23, true);
    QVERIFY(b && b->direction == 3 && b->moment == 4 && b->unit == kUnitKmh);
    QVERIFY(!decode_speed_options(10, false)); // unit alone on the two-sensor pages
    QCOMPARE(decode_speed_options(16, false)->unit, kUnitKmh);
    // 1, 5 and 9 contain the undefined direction code 1, and 24 = 16 + 8 names two units.
    for (int v : {1, 5, 9, 24})
        QVERIFY2(!decode_speed_options(v, true), qPrintable(QString::number(v)));
    // The limits are inclusive: in steps 127 is still a valid speed and 128 is not.
    QCOMPARE(speed_limit(kUnitSteps), 127);
    QCOMPARE(speed_limit(kUnitPercent), 255);
    QCOMPARE(speed_limit(kUnitKmh), 511);
    const auto s = decode_switching_options(7);
    QVERIFY(s && s->direction == 3 && s->moment == 4);
    // 0 must give a present result, not an empty one. The largest valid sum is 3 + 4 = 7, so 8 is
    // refused below.
    QVERIFY(decode_switching_options(0));
    for (int v : {1, 5, 8})
        QVERIFY(!decode_switching_options(v));
}

// An entry is address * 10 plus a state digit: 0 red, 1 green, 2 free, 3 occupied, so 173 is
// address 17 occupied. Red and green at the addresses 2001 to 2024 mean routes instead, while
// 20012 with its digit 2 remains feedback. The highest entry is 20483, address 2048 occupied.
void TestActionCodecs::rowEntries_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<RowEntry::Kind>("kind");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("route");
    using E = RowEntry;
    QTest::newRow("20012 feedback free 2001") << qint64(20012) << E::Free << 2001 << 0 << 0;
    QTest::newRow("20091 route 2/2") << qint64(20091) << E::Route << 2009 << 2 << 2;
    QTest::newRow("20000 red 2000") << qint64(20000) << E::Red << 2000 << 0 << 0;
    QTest::newRow("20001 green 2000") << qint64(20001) << E::Green << 2000 << 0 << 0;
    QTest::newRow("20483 occupied 2048") << qint64(20483) << E::Occupied << 2048 << 0 << 0;
    // Address 2025 lies just above the route addresses, yet its digit 0 is not read as red again.
    QTest::newRow("20250 invalid") << qint64(20250) << E::Invalid << 0 << 0 << 0;
    QTest::newRow("20484 invalid") << qint64(20484) << E::Invalid << 0 << 0 << 0;
    QTest::newRow("20492 invalid") << qint64(20492) << E::Invalid << 0 << 0 << 0;
    // The digit alone makes this a feedback entry without an address, which must stay distinct
    // from the empty 0.
    QTest::newRow("2 free no address") << qint64(2) << E::Free << 0 << 0 << 0;
    QTest::newRow("170 red 17") << qint64(170) << E::Red << 17 << 0 << 0;
    QTest::newRow("171 green 17") << qint64(171) << E::Green << 17 << 0 << 0;
    QTest::newRow("172 free 17") << qint64(172) << E::Free << 17 << 0 << 0;
    QTest::newRow("173 occupied 17") << qint64(173) << E::Occupied << 17 << 0 << 0;
    QTest::newRow("0 empty") << qint64(0) << E::Empty << 0 << 0 << 0;
    QTest::newRow("-5 empty") << qint64(-5) << E::Empty << 0 << 0 << 0;
    QTest::newRow("66666 empty") << qint64(66666) << E::Empty << 0 << 0 << 0;
}

void TestActionCodecs::rowEntries()
{
    QFETCH(qint64, value);
    const RowEntry e = classify_row_entry(value);
    QTEST(e.kind, "kind");
    QTEST(e.address, "address");
    QTEST(e.group, "group");
    QTEST(e.route, "route");
}

// Routes are numbered through as n = 16 * (group - 1) + route - 1 and share addresses in pairs
// from 2001 on, the state digit being n % 2. Group 2 route 5 gives n = 20, address 2001 + 10 =
// 2011 and the value 20110.
void TestActionCodecs::routeValues()
{
    // Every route reads back as itself.
    for (int g = 1; g <= 3; ++g)
        for (int r = 1; r <= 16; ++r) {
            // A missing value becomes -1, which classifies as Empty, so the check below fails
            // cleanly.
            const int v = row_route_value(g, r).value_or(-1);
            const RowEntry e = classify_row_entry(v);
            QVERIFY(e.kind == RowEntry::Route && e.group == g && e.route == r);
        }
    QCOMPARE(row_route_value(1, 1).value_or(-1), 20010);
    QCOMPARE(row_route_value(2, 5).value_or(-1), 20110);
    QCOMPARE(row_route_value(3, 16).value_or(-1), 20241);
    QCOMPARE(row_route_value(4, 3).value_or(-1), 0); // reads back empty
    // A group or route below 1 gives no value at all, in contrast to group 4, which gives a 0.
    QVERIFY(!row_route_value(0, 5));
    QVERIFY(!row_route_value(2, 0));
    QVERIFY(!row_route_value(2, -1));
}

// What a box shows for a value held; "(left)": the fill leaves the box as it is.
void TestActionCodecs::boxTexts_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    const QList<std::tuple<const char *, qint64, const char *>> rows{
        {"Text1", 55, "55"},
        {"Text1", 16384, "16384"},
        {"Text1", 16385, "-"},
        {"Text1", 0, "-"},
        {"Text1", 20000, "-"},
        {"Text1", 20003, "-"},
        {"Text1", 66666, "-"},
        {"Text4 first", 40 + 25 * 256, "25"},
        {"Text4 first", 8, "-"},
        {"Text4 first", 32, "-"}, // timed, 0 s
        {"Text4 first", 56, "(left)"},
        {"Text4 first", 66666, "-"},
        {"Text4 second", 2 * 8192 + 40 + 3 * 256, "3"},
        {"Text4 second", 2 * 8192 + 3 * 256 + 8, "3"}, // seconds without the timed bit
        {"Text4 second", 70000, "-"},
        {"Text4 two-sensor", 16 + 32 + 200 * 256, "200"},
        {"Text4 two-sensor", 66666, "-"},
        {"Text2", 170, "17"},
        {"Text2", 20483, "2048"},
        {"Text2", 2, ""}, // feedback without an address
        {"Text2", 20110, "-"},
        {"Text2", 20484, "-"},
        {"Text2", 0, "-"},
        {"txtGruppe", 20110, "2"},
        {"txtGruppe", 170, "-"},
        {"txtStr", 20241, "16"},
        {"txtStr", 66666, "-"},
        {"txtWarteadr", 19999, "19999"},
        {"txtWarteadr", 20000, "-"},
        {"txtWarteadr", 0, "-"},
        {"txtWartezeit", 300, "300"},
        {"txtWartezeit", 0, "-"},
        {"txtWartezeit", 66666, "-"},
    };
    // Box and value together name the row, so a failure points to its entry in the list.
    for (const auto &[box, value, text] : rows)
        QTest::addRow("%s %lld", box, static_cast<long long>(value))
            << QString::fromLatin1(box) << value << QString::fromLatin1(text);
}

void TestActionCodecs::boxTexts()
{
    QFETCH(QString, box);
    QFETCH(qint64, value);
    // The keys must be spelled as in the data rows: for an unknown box value() returns an empty
    // function, and calling that throws.
    const QMap<QString, std::function<std::optional<QString>(qint64)>> texts{
        {"Text1", filter_loco_text},
        {"Text4 first", [](qint64 v) { return duration_text(v, OptionsCoding::FirstBlock); }},
        {"Text4 second", [](qint64 v) { return duration_text(v, OptionsCoding::SecondBlock); }},
        {"Text4 two-sensor", [](qint64 v) { return duration_text(v, OptionsCoding::TwoSensor); }},
        {"Text2", row_address_text},
        {"txtGruppe", row_group_text},
        {"txtStr", row_route_text},
        {"txtWarteadr", wait_address_text},
        {"txtWartezeit", wait_seconds_text},
    };
    // No result means that the box keeps its text, and the marker makes this visible. It differs
    // from an empty string, which Text2 expects at 2.
    QTEST(texts.value(box)(value).value_or(QStringLiteral("(left)")), "text");
}

// Both bounds are inclusive: 7379 to 7888 spans 510 numbers, and with one of them unused 509
// captions are expected, which is last - first.
void TestActionCodecs::captionRanges_data()
{
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("frmSensor") << false << 7379 << 7888;
    QTest::newRow("frm81510_9") << true << 4367 << 4880;
}

void TestActionCodecs::captionRanges()
{
    QFETCH(bool, second);
    QFETCH(int, first);
    QFETCH(int, last);
    QSet<int> numbers;
    QSet<QString> targets;
    QStringList missing;
    for (const PageCaption &c : two_sensor_captions(second)) {
        QVERIFY2(c.number >= first && c.number <= last, qPrintable(c.name));
        QVERIFY2(!numbers.contains(c.number), qPrintable(QString::number(c.number)));
        numbers.insert(c.number);
        // The tab is part of the key, so the same name and index may occur once on each tab.
        const QString target = QStringLiteral("%1_%2/%3").arg(c.name).arg(c.index).arg(c.tab);
        QVERIFY2(!targets.contains(target), qPrintable(target));
        targets.insert(target);
        // Differing texts are collected, so one run lists them all with number and expected
        // wording.
        if (get_text(c.number) != c.german)
            missing << QStringLiteral("%1\t%2").arg(c.number).arg(c.german);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    // Every number of the range but the one unused on each page.
    QCOMPARE(numbers.size(), last - first);
}

void TestActionCodecs::captionExceptions()
{
    // Takes the first caption with this name and index, whatever its tab. The -1 equals no
    // expected number, so a missing caption fails its comparison.
    auto number = [](bool second, const char *name, int index) {
        for (const PageCaption &c : two_sensor_captions(second))
            if (c.name == QLatin1String(name) && c.index == index)
                return c.number;
        return -1;
    };
    // Memory 0 swaps its labels and its on/toggle captions.
    QCOMPARE(number(false, "Label2", 6), 7453 + 13);
    QCOMPARE(number(false, "Label3", 0), 7453 + 14);
    // Index 0 is the first option of memory 0, index 5 = 3 * 1 + 2 the third of memory 1. Both
    // have offset 8, counted from bases 16 apart, which shows the swap in memory 0.
    QCOMPARE(number(false, "Option3", 0), 7453 + 8);
    QCOMPARE(number(false, "Option3", 5), 7437 + 8); // memory 1: the rule again
    // Memory 20 orders its switching captions otherwise.
    QCOMPARE(number(false, "Label6", 900), 7621 - 1);
    QCOMPARE(number(false, "opSchalt1", 902), 7621 - 6);
    QCOMPARE(number(true, "opRG1", 900), 4609 - 6);
    QCOMPARE(number(true, "opSchalt1", 902), 4875);
    QCOMPARE(number(true, "opSchalt1", 992), 4876);
    QCOMPARE(number(true, "cmdErklaerung", 9), 4624);
    // The sensor 1 switching block counts its filter options upwards.
    QCOMPARE(number(false, "Option1", 120), 7622);
    QCOMPARE(number(false, "Option1", 0), 7459);
    // The frame index is not the argument itself: 7 leads to frame 17, and frame 7 belongs to 12.
    QCOMPARE(loco_frame_index(7), 17);
    QCOMPARE(loco_frame_index(12), 7);
    QCOMPARE(switching_option_frame_index(0), 2);
}

void TestActionCodecs::messageAndLayoutTexts()
{
    QList<int> numbers{4353, 4354, 7377, 7378, 8672, 8673, 8711, 8712, 8801, 8802,
                       8805, 8806, 8819, 8820, 8825, 8826, 8831, 8832, 8833, 8834};
    for (int n = 4355; n <= 4366; ++n)
        numbers << n;
    for (int n = 8807; n <= 8818; ++n)
        numbers << n;
    for (int n = 1825; n <= 1829; ++n)
        numbers << n;
    for (int n : numbers)
        QVERIFY2(!get_text(n).isEmpty(), qPrintable(QString::number(n)));
    // The first text already ends with the tens digit 5, so only the ones digit is put between the
    // two; inserting 53 would read as 553.
    QCOMPARE(get_text(8819) + QString::number(3) + get_text(8820),
             QStringLiteral("Maximalwert in LNCV 53 überschritten."));
}

// This main creates a QCoreApplication without a GUI, so tests that need widgets cannot go into
// this class.
QTEST_GUILESS_MAIN(TestActionCodecs)
#include "tst_action_codecs.moc"
