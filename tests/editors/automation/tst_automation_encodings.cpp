// Known answers of the pure automation encodings: switch entries, operating
// modes, train categories, speed measurement and general options.
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/core/switch_entry.h"
#include "editors/framework/input_helpers.h"
#include "services/working_state.h"

#include <QtTest>

Q_DECLARE_METATYPE(SwitchEntry::Kind)

class TestAutomationEncodings : public QObject
{
    Q_OBJECT
private slots:
    void switchEntryDecode_data();
    void switchEntryDecode();
    void switchEntryRouteTable();
    void switchEntryUpperRangeHasNoRoutes();
    void switchEntryEncode();
    void modeCodes_data();
    void modeCodes();
    void modeCodesOutsideTable();
    void firstLayoutStore_data();
    void firstLayoutStore();
    void secondLayoutStore();
    void categoryEncodingChoice_data();
    void categoryEncodingChoice();
    void categoryDecode();
    void speedConversion();
    void generalOptionBits_data();
    void generalOptionBits();
    void leadingNumber_data();
    void leadingNumber();
};

void TestAutomationEncodings::switchEntryDecode_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<SwitchEntry::Kind>("kind");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("route");
    using E = SwitchEntry;
    QTest::newRow("no value") << 66666 << E::NoValue << 0 << 0 << 0;
    QTest::newRow("none") << 0 << E::None << 0 << 0 << 0;
    QTest::newRow("1 green no address") << 1 << E::AccessoryGreen << 0 << 0 << 0;
    QTest::newRow("2 free no address") << 2 << E::FeedbackFree << 0 << 0 << 0;
    QTest::newRow("3 occupied no address") << 3 << E::FeedbackOccupied << 0 << 0 << 0;
    QTest::newRow("121 accessory 12 green") << 121 << E::AccessoryGreen << 12 << 0 << 0;
    QTest::newRow("20482 feedback 2048 free") << 20482 << E::FeedbackFree << 2048 << 0 << 0;
    QTest::newRow("20000 accessory 2000 red") << 20000 << E::AccessoryRed << 2000 << 0 << 0;
    QTest::newRow("20001 accessory 2000 green") << 20001 << E::AccessoryGreen << 2000 << 0 << 0;
    QTest::newRow("20002 feedback 2000 free") << 20002 << E::FeedbackFree << 2000 << 0 << 0;
    QTest::newRow("20483 feedback 2048 occupied") << 20483 << E::FeedbackOccupied << 2048 << 0 << 0;
    QTest::newRow("20484 invalid") << 20484 << E::Invalid << 0 << 0 << 0;
    QTest::newRow("20010 route 1/1") << 20010 << E::Route << 2001 << 1 << 1;
    QTest::newRow("20011 route 1/2") << 20011 << E::Route << 2001 << 1 << 2;
    QTest::newRow("20081 route 1/16") << 20081 << E::Route << 2008 << 1 << 16;
    QTest::newRow("20090 route 2/1") << 20090 << E::Route << 2009 << 2 << 1;
    QTest::newRow("20241 route 3/16") << 20241 << E::Route << 2024 << 3 << 16;
    QTest::newRow("20250 invalid") << 20250 << E::Invalid << 0 << 0 << 0;
    QTest::newRow("20251 invalid") << 20251 << E::Invalid << 0 << 0 << 0;
    QTest::newRow("20252 feedback 2025 free") << 20252 << E::FeedbackFree << 2025 << 0 << 0;
    QTest::newRow("20013 feedback 2001 occupied") << 20013 << E::FeedbackOccupied << 2001 << 0 << 0;
    QTest::newRow("15 digit 5 invalid") << 15 << E::Invalid << 0 << 0 << 0;
    QTest::newRow("9 digit 9 invalid") << 9 << E::Invalid << 0 << 0 << 0;
    QTest::newRow("negative invalid") << -10 << E::Invalid << 0 << 0 << 0;
    QTest::newRow("negative digit 2 invalid") << -22 << E::Invalid << 0 << 0 << 0;
    QTest::newRow("65535 invalid") << 65535 << E::Invalid << 0 << 0 << 0;
}

void TestAutomationEncodings::switchEntryDecode()
{
    QFETCH(int, value);
    QFETCH(SwitchEntry::Kind, kind);
    QFETCH(int, address);
    QFETCH(int, group);
    QFETCH(int, route);
    const SwitchEntry e = decode_switch_entry(value);
    QCOMPARE(e.kind, kind);
    if (kind != SwitchEntry::Invalid && kind != SwitchEntry::NoValue) {
        QCOMPARE(e.address, address);
        QCOMPARE(e.group, group);
        QCOMPARE(e.route, route);
    }
}

void TestAutomationEncodings::switchEntryRouteTable()
{
    // Every group and route encodes to a value that decodes back to it, and
    // the 48 route values fill 20010..20241 with digits 0 and 1 only.
    QSet<int> seen;
    for (int g = 1; g <= 3; ++g) {
        for (int r = 1; r <= 16; ++r) {
            const auto v = encode_switch_route(g, r);
            QVERIFY(v.has_value());
            QVERIFY(*v >= 20010 && *v <= 20241);
            QCOMPARE(*v % 10, (r - 1) % 2);
            const SwitchEntry e = decode_switch_entry(*v);
            QCOMPARE(e.kind, SwitchEntry::Route);
            QCOMPARE(e.group, g);
            QCOMPARE(e.route, r);
            seen.insert(*v);
        }
    }
    QCOMPARE(seen.size(), 48);
    QCOMPARE(*encode_switch_route(2, 16), 20161);
    QCOMPARE(*encode_switch_route(3, 16), 20241);
    for (auto [g, r] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 17}, {-1, 3}, {2, -1}})
        QVERIFY2(!encode_switch_route(g, r), qPrintable(QStringLiteral("%1/%2").arg(g).arg(r)));
}

void TestAutomationEncodings::switchEntryUpperRangeHasNoRoutes()
{
    for (int v = 20242; v <= 20483; ++v) {
        const SwitchEntry e = decode_switch_entry(v);
        switch (v % 10) {
        case 0:
        case 1:
            QCOMPARE(e.kind, SwitchEntry::Invalid);
            break;
        case 2:
            QCOMPARE(e.kind, SwitchEntry::FeedbackFree);
            break;
        case 3:
            QCOMPARE(e.kind, SwitchEntry::FeedbackOccupied);
            break;
        default:
            QCOMPARE(e.kind, SwitchEntry::Invalid);
            break;
        }
    }
}

void TestAutomationEncodings::switchEntryEncode()
{
    QCOMPARE(*encode_switch_state(2048, kStateOccupied), 20483);
    QCOMPARE(*encode_switch_state(0, kStateRed), 0);
    QCOMPARE(*encode_switch_state(0, kStateGreen), 1);
    QCOMPARE(*encode_switch_state(17, kStateGreen), 171);
    QVERIFY(!encode_switch_state(-5, kStateRed));
    QVERIFY(!encode_switch_state(5, 4));
    // An address beyond its kind's range would read back as something else
    // (accessory 2001 red is the value of route 1/1).
    QVERIFY(!encode_switch_state(2001, kStateRed));
    QVERIFY(!encode_switch_state(2001, kStateGreen));
    QVERIFY(!encode_switch_state(2049, kStateFree));
    QVERIFY(!encode_switch_state(2049, kStateOccupied));
    QCOMPARE(*encode_switch_state(2000, kStateGreen), 20001);
    // Round trip of every accessory and feedback entry.
    for (int a = 1; a <= 2048; a += 7) {
        for (int d = 0; d <= 3; ++d) {
            if (d < 2 && a > 2000)
                continue;
            const SwitchEntry e = decode_switch_entry(*encode_switch_state(a, d));
            QCOMPARE(e.address, a);
            QCOMPARE(e.state_digit(), d);
        }
    }
}

void TestAutomationEncodings::modeCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("f1"); // first layout: function, sensor, station
    QTest::addColumn<int>("s1");
    QTest::addColumn<int>("b1");
    QTest::addColumn<int>("f2"); // second layout: function, sensor (-2: not offered)
    QTest::addColumn<int>("s2");
    // code, mode_index, editor_kind, first layout, second layout
    const int rows[][8] = {
        {0, 0, -1, 0, 0, -1, 0, 0},      {1, 1, -1, 0, 1, -1, 0, 1},     {2, 2, 3, 1, 0, -1, 1, 0},
        {3, 3, 4, 1, 1, -1, 1, 1},       {4, 4, 0, 2, -1, -1, 2, -1},    {20, 5, 0, 2, -1, -1, 2, -1},
        {5, 6, 0, 3, -1, -1, 3, -1},     {21, 7, 0, 3, -1, -1, 3, -1},   {6, 8, 1, 4, -1, -1, 4, -1},
        {22, 9, 1, 4, -1, -1, 4, -1},    {7, 10, 2, 5, -1, -1, 5, -1},   {23, 11, 2, 6, -1, 0, 5, -1},
        {8, 12, 5, 6, -1, 1, 6, -1},     {24, 13, 5, 6, -1, 1, 6, -1},   {9, 14, 6, 6, -1, 2, 7, -1},
        {25, 15, 6, 6, -1, 2, 7, -1},    {10, 16, 6, 6, -1, 3, 8, -1},   {26, 17, 6, 6, -1, 3, 8, -1},
        {11, 18, 6, -2, -1, -1, 9, -1},  {27, 19, 6, -2, -1, -1, 9, -1}, {12, 20, 6, -2, -1, -1, 10, -1},
        {28, 21, 6, -2, -1, -1, 10, -1},
    };
    for (const auto &r : rows)
        QTest::newRow(qPrintable(QString::number(r[0])))
            << r[0] << r[1] << r[2] << r[3] << r[4] << r[5] << r[6] << r[7];
}

void TestAutomationEncodings::modeCodes()
{
    QFETCH(int, code);
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(int, f1);
    QFETCH(int, s1);
    QFETCH(int, b1);
    QFETCH(int, f2);
    QFETCH(int, s2);
    QCOMPARE(mode_index_for_code(code), std::optional<int>(index));
    QCOMPARE(editor_kind_for_code(code), kind);

    const ModeOptions first = mode_options_first_layout(code);
    QCOMPARE(first.valid, f1 != -2);
    if (first.valid) {
        QCOMPARE(first.funktion, f1);
        QCOMPARE(first.anz_sensor, s1);
        QCOMPARE(first.bahnhof, b1);
        QCOMPARE(first.automatic, code >= 20);
        // Storing what the page shows gives the code back.
        FirstLayoutChoice c;
        c.funktion[static_cast<size_t>(f1)] = true;
        if (s1 >= 0)
            c.sensor[static_cast<size_t>(s1)] = true;
        if (b1 >= 0)
            c.bahnhof[static_cast<size_t>(b1)] = true;
        c.automatic = code >= 20;
        QCOMPARE(first_layout_mode_code(c), std::optional<int>(code));
    }
    const ModeOptions second = mode_options_second_layout(code);
    QVERIFY(second.valid);
    QCOMPARE(second.funktion, f2);
    QCOMPARE(second.anz_sensor, s2);
    QCOMPARE(second.bahnhof, -1);
    QCOMPARE(second.automatic, code >= 20);
    const int ftag = kSecondLayoutFunctionTags[static_cast<size_t>(f2)];
    QCOMPARE(second_layout_mode_code(f2, ftag, s2 < 0 ? 0 : s2, code >= 20), code);
}

void TestAutomationEncodings::modeCodesOutsideTable()
{
    for (int code : {13, 14, 15, 16, 17, 18, 19, 29, 100, 66666, -1}) {
        QVERIFY(!mode_index_for_code(code));
        QCOMPARE(editor_kind_for_code(code), -1);
        QVERIFY(!mode_options_first_layout(code).valid);
        QVERIFY(!mode_options_second_layout(code).valid);
    }
    // The first-generation page does not offer the track-selective modes.
    for (int code : {11, 12, 27, 28})
        QVERIFY(!mode_options_first_layout(code).valid);
}

void TestAutomationEncodings::firstLayoutStore_data()
{
    QTest::addColumn<QList<int>>("functions");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("sensor");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("code"); // -1: none of the rows
    QTest::newRow("block point with auto") << QList<int>{5} << -1 << -1 << true << 23;
    QTest::newRow("station block with auto") << QList<int>{6} << 0 << -1 << true << 23;
    QTest::newRow("block point") << QList<int>{5} << -1 << -1 << false << 7;
    QTest::newRow("station block") << QList<int>{6} << 0 << -1 << false << 7;
    QTest::newRow("station without part") << QList<int>{6} << -1 << -1 << false << -1;
    QTest::newRow("auto alone") << QList<int>{} << -1 << -1 << true << -1;
    QTest::newRow("nothing") << QList<int>{} << -1 << -1 << false << -1;
    QTest::newRow("double sensor, no sensor option") << QList<int>{0} << -1 << -1 << false << -1;
    QTest::newRow("auto wins over sensors") << QList<int>{2} << -1 << 1 << true << 20;
}

void TestAutomationEncodings::firstLayoutStore()
{
    QFETCH(QList<int>, functions);
    QFETCH(int, station);
    QFETCH(int, sensor);
    QFETCH(bool, automatic);
    QFETCH(int, code);
    FirstLayoutChoice c;
    for (int f : functions)
        c.funktion[static_cast<size_t>(f)] = true;
    if (station >= 0)
        c.bahnhof[static_cast<size_t>(station)] = true;
    if (sensor >= 0)
        c.sensor[static_cast<size_t>(sensor)] = true;
    c.automatic = automatic;
    QCOMPARE(first_layout_mode_code(c), code < 0 ? std::nullopt : std::optional<int>(code));
}

void TestAutomationEncodings::secondLayoutStore()
{
    // Automatic adds 16 to the function's Tag whatever the sensor option says.
    QCOMPARE(second_layout_mode_code(0, 0, 1, true), 16);
    QCOMPARE(second_layout_mode_code(10, 12, 0, true), 28);
    // Below index 4 the sensor Tag adds in; from 4 on only the function counts.
    QCOMPARE(second_layout_mode_code(1, 2, 1, false), 3);
    QCOMPARE(second_layout_mode_code(3, 5, 1, false), 6);
    QCOMPARE(second_layout_mode_code(4, 6, 1, false), 6);
}

void TestAutomationEncodings::categoryEncodingChoice_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("lncv16");
    QTest::addColumn<bool>("second");
    QTest::newRow("8150") << 8150 << 40 << 205 << false;
    QTest::newRow("8372") << 8372 << 40 << 205 << false;
    QTest::newRow("8140") << 8140 << 0 << kNoValue << true;
    QTest::newRow("8141") << 8141 << kNoValue << kNoValue << true;
    QTest::newRow("8149") << 8149 << 5 << 100 << true;
    QTest::newRow("8151 205/32") << 8151 << 32 << 205 << true;
    QTest::newRow("8151 203/40") << 8151 << 40 << 203 << false;
    QTest::newRow("8151 205/31") << 8151 << 31 << 205 << false;
    QTest::newRow("8151 no 16") << 8151 << 40 << kNoValue << false;
    QTest::newRow("8151 no 15") << 8151 << kNoValue << 210 << false;
}

void TestAutomationEncodings::categoryEncodingChoice()
{
    QFETCH(int, article);
    QFETCH(int, lncv15);
    QFETCH(int, lncv16);
    QFETCH(bool, second);
    QCOMPARE(uses_second_category_encoding(article, lncv15, lncv16), second);
}

void TestAutomationEncodings::categoryDecode()
{
    using C = CategoryCondition;
    QCOMPARE(decode_category_condition(0, false).kind, C::All);
    QCOMPARE(decode_category_condition(13, false).kind, C::Only);
    QCOMPARE(decode_category_condition(13, false).category, 3);
    QCOMPARE(decode_category_condition(4, false).kind, C::Except);
    QCOMPARE(decode_category_condition(5, false).kind, C::Unshowable);
    QCOMPARE(decode_category_condition(15, false).kind, C::Unshowable);
    QCOMPARE(decode_category_condition(112, true).category, 12);
    QCOMPARE(decode_category_condition(112, true).kind, C::Only);
    QCOMPARE(decode_category_condition(15, true).kind, C::Except);
    QCOMPARE(decode_category_condition(16, true).kind, C::Unshowable);
    QCOMPARE(decode_category_condition(50, true).kind, C::Unshowable);
    QCOMPARE(decode_category_condition(-3, true).kind, C::Unshowable);
}

void TestAutomationEncodings::speedConversion()
{
    QCOMPARE(speed_distance_from_lncv(62640, 1566), 40);
    QCOMPARE(speed_distance_from_lncv(65535, 1566), 41);
    QCOMPARE(speed_distance_from_lncv(0, 1566), 0);
    QCOMPARE(speed_distance_from_lncv(65536, 1566), 0);
    QCOMPARE(speed_distance_from_lncv(5000, 0), 0); // no factor: shown as no measurement
    QCOMPARE(speed_distance_from_lncv(5000, -3), 0);
    QCOMPARE(speed_lncv_from_distance(41, 1566), 64206);
    QVERIFY(!speed_distance_too_large(41, 1566));
    QVERIFY(speed_distance_too_large(42, 1566));
    // Every gauge's largest distance fits, the next one does not.
    for (int factor : {576, 810, 1566, 2160, 2880}) {
        const int max = speed_max_distance_text(factor).toInt();
        QVERIFY(!speed_distance_too_large(max, factor));
        QVERIFY(speed_distance_too_large(max + 1, factor));
        QCOMPARE(speed_distance_from_lncv(speed_lncv_from_distance(max, factor), factor), max);
    }
    QCOMPARE(speed_max_distance_text(1000), QString());
}

void TestAutomationEncodings::generalOptionBits_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("boxes");
    QTest::newRow("8151 45") << 8151 << 45 << QList<int>{0, 1, 2, 4};
    QTest::newRow("8150 2") << 8150 << 2 << QList<int>{};
    QTest::newRow("8140 100") << 8140 << 100 << QList<int>{1, 4, 5};
    QTest::newRow("8150 16 ticks nothing") << 8150 << 16 << QList<int>{};
    QTest::newRow("8150 13") << 8150 << 13 << QList<int>{0, 1, 2};
    QTest::newRow("8372 40") << 8372 << 40 << QList<int>{2};
    QTest::newRow("8151 64 not shown") << 8151 << 64 << QList<int>{};
    QTest::newRow("8149 127") << 8149 << 127 << QList<int>{0, 1, 2, 3, 4, 5};
}

void TestAutomationEncodings::generalOptionBits()
{
    QFETCH(int, article);
    QFETCH(int, value);
    QFETCH(QList<int>, boxes);
    const auto got = general_option_boxes(value, article);
    int stored = 0;
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(got[static_cast<size_t>(i)], boxes.contains(i));
        if (got[static_cast<size_t>(i)] && i <= general_option_store_top_box(article))
            stored += kGeneralOptionTags[static_cast<size_t>(i)];
    }
    // Storing the ticked boxes back keeps every bit the article has a box for.
    int known = 0;
    for (int i = 0; i <= general_option_store_top_box(article); ++i)
        known |= kGeneralOptionTags[static_cast<size_t>(i)];
    QCOMPARE(stored, value & known);
}

void TestAutomationEncodings::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("dash") << "-" << 0;
    QTest::newRow("digits") << "2001" << 2001;
    QTest::newRow("trailing text") << "12abc" << 12;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("letters first") << "x12" << 0;
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    QTest::newRow("huge") << "99999999999999" << std::numeric_limits<int>::max();
}

void TestAutomationEncodings::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(numeric_int(text), value);
}

QTEST_GUILESS_MAIN(TestAutomationEncodings)
#include "tst_automation_encodings.moc"
