// The switch panel's LNCV format: layout, routes, the address-row patterns of aids
// 1 and 2, the key functions of aid 3 and the lamp conditions of aid 4, and the
// caption numbers of the windows.
#include "editors/modules/switchpanel/switchpanel_codec.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QSet>
#include <QtTest>

#include <array>
#include <map>

using namespace sp;

namespace
{

using Table = std::array<int32_t, 2049>;

// Builds a table in which no LNCV holds a value, so a test can fill in just the cells it is about.
// Index n stands for LNCV n, from 0 to 2048. The fill is needed because a plain std::array of
// int32_t starts with indeterminate contents.
Table empty_table()
{
    Table t;
    t.fill(kNoValue);
    return t;
}

// Handed to the refusal message builders as their source of texts by number. It yields UTF-8,
// which q() turns back into a QString, so umlauts such as the one in "für" survive the trip.
std::string text_of(int n)
{
    return get_text(n).toStdString();
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

using Cells = std::map<int, int>;
// Lets QTest carry the expected cells through a data column, which stores them by metatype. The
// alias is needed because the comma in std::map<int, int> would split the macro's argument, and
// the declaration has to stand outside any namespace block.
Q_DECLARE_METATYPE(Cells)

class TestSwitchPanelCodec : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    // Pins the LNCV numbers. A key function sits at 100 + 10 * start + target, with key 10 counted
    // as digit 0: keys 3 then 10 give 130, keys 10 then 3 give 103. Lamp conditions follow the
    // same digit rule from 10 (on) and 20 (off).
    void layout()
    {
        QCOMPARE(single_key_lncv(10), 100);
        // A single key is stored as itself pressed twice, so key 9 lands on 199 and key 10 on 100.
        QCOMPARE(single_key_lncv(9), 199);
        QCOMPARE(key_lncv(10, 3), 103);
        QCOMPARE(key_lncv(3, 10), 130);
        QCOMPARE(lamp_on_lncv(10), 10);
        QCOMPARE(lamp_off_lncv(10), 20);
        // An entry is number * 10 + code, and Toggle is code 4. The number may be an LNCV as well
        // as an address, which is how a lamp condition names a key: LNCV 100 becomes 1004.
        QCOMPARE(entry(key_lncv(10, 10), Toggle), 1004);
        QCOMPARE(entry(key_lncv(1, 2), Toggle), 1124);
    }

    // Routes are packed two to an address from 2001 upwards, 16 to a group. With n = (group - 1) *
    // 16 + route - 1 the value is 20010 + (n / 2) * 10 + n % 2. Route 3/16 has n = 47, so 20010 +
    // 230 + 1 = 20241, the highest one.
    void routes_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("value");
        QTest::newRow("1/1") << 1 << 1 << 20010;
        QTest::newRow("1/2") << 1 << 2 << 20011;
        QTest::newRow("2/5") << 2 << 5 << 20110;
        QTest::newRow("3/16") << 3 << 16 << 20241;
    }
    void routes()
    {
        QFETCH(int, group);
        QFETCH(int, route);
        QFETCH(int, value);
        QCOMPARE(route_entry(group, route), value);
        // Read back by aid 3 as the same route.
        const KeyFunction f = decode_key_function(111, value);
        QCOMPARE(f.kind, Kind::Route);
        QCOMPARE(f.group, group);
        QCOMPARE(f.route, route);
    }

    // Row r of aid 1 joins keys 2r + 1 and 2r + 2. The first key and its lamp-on condition take
    // red (code 0), the second pair green (code 1), and the lamp-off cells the opposite colour.
    // Row 0 with address 123 therefore puts 1230 in 11, 22 and 111, and 1231 in 12, 21 and 122.
    void rowStores_data()
    {
        QTest::addColumn<int>("aid"); // 1 or 2
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<Cells>("cells");
        QTest::newRow("aid 1 row 0, 123") << 1 << 0 << 123 << false << Cells{{11, 1230}, {12, 1231},  {21, 1231},
                                                                             {22, 1230}, {111, 1230}, {122, 1231}};
        QTest::newRow("aid 1 row 4, 5") << 1 << 4 << 5 << false
                                        << Cells{{19, 50}, {10, 51}, {29, 51}, {20, 50}, {199, 50}, {100, 51}};
        QTest::newRow("aid 1 row 2, 2048") << 1 << 2 << 2048 << false << Cells{{15, 20480}, {16, 20481},  {25, 20481},
                                                                               {26, 20480}, {155, 20480}, {166, 20481}};
        // One above the top address 2048. The 7s are the test's own filling, so these cells must
        // come out untouched.
        QTest::newRow("aid 1 row 4, 2049")
            << 1 << 4 << 2049 << true << Cells{{19, 7}, {10, 7}, {29, 7}, {20, 7}, {199, 7}, {100, 7}};
        // Address 0 clears the row: plain zeros go into its cells, not the 0/1 colour pattern that
        // address 0 would give by calculation.
        QTest::newRow("aid 1 row 1, 0") << 1 << 1 << 0 << false
                                        << Cells{{13, 0}, {14, 0}, {23, 0}, {24, 0}, {133, 0}, {144, 0}};
        // Row r of aid 2 is key r + 1 alone: lamp on at red, lamp off at green, and the key itself
        // toggling. Row 9 is key 10, so its cells are 10, 20 and 100.
        QTest::newRow("aid 2 row 9, 7") << 2 << 9 << 7 << false << Cells{{10, 70}, {20, 71}, {100, 74}};
        QTest::newRow("aid 2 row 0, 2048") << 2 << 0 << 2048 << false << Cells{{11, 20480}, {21, 20481}, {111, 20484}};
        QTest::newRow("aid 2 row 0, 2049") << 2 << 0 << 2049 << true << Cells{{11, 7}, {21, 7}, {111, 7}};
        // A negative address is treated as 0 and clears the row instead of being refused.
        QTest::newRow("aid 2 row 3, -4") << 2 << 3 << -4 << false << Cells{{14, 0}, {24, 0}, {144, 0}};
    }
    // Runs one store on a prefilled table, then checks three things: the listed cells hold the
    // expected values, no other cell changed, and the stored row reads back as the same address.
    void rowStores()
    {
        QFETCH(int, aid);
        QFETCH(int, row);
        QFETCH(int, address);
        QFETCH(bool, refused);
        QFETCH(Cells, cells);
        const RowAid &a = aid == 1 ? key_pair_aid() : single_key_aid();
        Table t;
        // 7 works as a marker because no row store yields it: the values written are 0 or end in
        // code 0, 1 or 4.
        t.fill(7);
        QCOMPARE(store_row(a, row, address, t) == RowStore::Refused, refused);
        int changed = 0;
        // Counting over the whole table catches a store that strays outside its row, which the
        // check of the listed cells alone would miss.
        for (int n = 0; n < 2049; ++n)
            changed += t[static_cast<size_t>(n)] != 7;
        for (auto [n, v] : cells)
            QCOMPARE(t[static_cast<size_t>(n)], v);
        // Expected values equal to the marker are not counted, since such a cell cannot be told
        // from an untouched one. A refused store must change nothing at all.
        QCOMPARE(changed, refused ? 0 : static_cast<int>(std::count_if(cells.begin(), cells.end(), [](auto c) {
                     return c.second != 7;
                 })));
        // A cleared row is left out because zeros count as no values and yield no address to read
        // back.
        if (!refused && address > 0)
            QCOMPARE(fitting_address(a, row, t).value_or(-1), address);
    }

    // Covers the two questions asked of row 0: which address its cells agree on, and whether they
    // hold anything. Together they tell an empty row from one with foreign data, as both give no
    // address.
    void rowFits_data()
    {
        QTest::addColumn<int>("aid");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("address"); // -1: the row does not fit
        QTest::addColumn<bool>("has_values");
        // The colour pattern alone is enough to fit: 0, 1, 1, 0, 0, 1 is address 0 with its codes,
        // and the 1s make it count as having values. Compare the row of zeros below.
        QTest::newRow("0 pattern") << 1 << Cells{{11, 0}, {12, 1}, {21, 1}, {22, 0}, {111, 0}, {122, 1}} << 0 << true;
        QTest::newRow("aid-2 data in aid 1") << 1 << Cells{{11, 50}, {21, 51}, {111, 54}} << -1 << true;
        // One filled cell out of six is enough for the row to have values, though it matches no
        // complete pattern.
        QTest::newRow("stray switch-off") << 1 << Cells{{22, 30}} << -1 << true;
        // Zeros mean the same as no values here, so this row has no address, not address 0.
        QTest::newRow("zeros") << 1 << Cells{{11, 0}, {12, 0}, {21, 0}, {22, 0}, {111, 0}, {122, 0}} << -1 << false;
        QTest::newRow("no values") << 2 << Cells{} << -1 << false;
        QTest::newRow("aid-1 data in aid 2")
            << 2 << Cells{{11, 50}, {12, 51}, {21, 51}, {22, 50}, {111, 50}, {122, 51}} << -1 << true;
        QTest::newRow("aid 2 fits") << 2 << Cells{{11, 50}, {21, 51}, {111, 54}} << 5 << true;
    }
    void rowFits()
    {
        QFETCH(int, aid);
        QFETCH(Cells, cells);
        QFETCH(int, address);
        QFETCH(bool, has_values);
        const RowAid &a = aid == 1 ? key_pair_aid() : single_key_aid();
        Table t = empty_table();
        for (auto [n, v] : cells)
            t[static_cast<size_t>(n)] = v;
        // The tables hold cells of row 0 only, so that row is asked for. An absent address becomes
        // -1, which no stored address can equal.
        QCOMPARE(fitting_address(a, 0, t).value_or(-1), address);
        QCOMPARE(row_has_values(a, 0, t), has_values);
    }

    // Combinations are the key cells whose start and target differ. LNCV 100 and 111 are single
    // keys and must neither count as combinations nor be cleared with them, while 123 is keys 2
    // then 3.
    void combinations()
    {
        Table t = empty_table();
        t[100] = 51;
        t[111] = 0;
        QVERIFY(!combinations_set(t));
        t[123] = 20;
        QVERIFY(combinations_set(t));
        clear_combinations(t);
        QVERIFY(!combinations_set(t));
        QCOMPARE(t[123], 0);
        QCOMPARE(t[100], 51); // single keys stay
        // Clearing writes 0 even to a combination that had no value before.
        QCOMPARE(t[130], 0);
    }

    // The LNCV gives the keys and the value gives the function. The last digit of the value is the
    // state: 0 red, 1 green, 2 free, 3 occupied, 4 toggle. The rest is the address, so 53 in LNCV
    // 101 is feedback 5 occupied, for key 10 then key 1.
    void keyFunctionDecodes_data()
    {
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kind");         // Kind; -1 refused, -2 empty
        QTest::addColumn<QList<int>>("shown"); // start, target, address, state or start, target, group, route
        QTest::addColumn<QString>("message");
        const QString wrong = get_text(8138);
        QTest::newRow("key 10, accessory 2 red")
            << 100 << 20 << int(Kind::Accessory) << QList<int>{10, 10, 2, Red} << "";
        QTest::newRow("route 1/1") << 111 << 20010 << int(Kind::Route) << QList<int>{1, 1, 1, 1} << "";
        // Address 2030 lies above the route range, which ends at 2024, so its red stays an
        // accessory state.
        QTest::newRow("2030 red is an accessory")
            << 122 << 20300 << int(Kind::Accessory) << QList<int>{2, 2, 2030, Red} << "";
        // Inside the route range only codes 0 and 1 mean routes. Toggle is code 4, so 20014 stays
        // accessory 2001.
        QTest::newRow("2001 toggle is an accessory")
            << 123 << 20014 << int(Kind::Accessory) << QList<int>{2, 3, 2001, Toggle} << "";
        QTest::newRow("10 then 1, feedback 5 occupied")
            << 101 << 53 << int(Kind::Feedback) << QList<int>{10, 1, 5, Occupied} << "";
        QTest::newRow("feedback 2048 free")
            << 145 << 20482 << int(Kind::Feedback) << QList<int>{4, 5, 2048, Free} << "";
        QTest::newRow("empty") << 100 << 66666 << -2 << QList<int>{} << "";
        // 0 is read as empty, unlike the lamp conditions, where address 0 is a valid entry.
        QTest::newRow("zero") << 100 << 0 << -2 << QList<int>{} << "";
        // The last digit 5 is no known state. The message names both keys for a combination and
        // one key for a single key, with different texts around them; numbers carry a leading
        // blank, hence the two blanks after the comma.
        QTest::newRow("134 = 25") << 134 << 25 << -1 << QList<int>{}
                                  << wrong + " 134" + get_text(8135) + " 3,  4" + get_text(8137);
        QTest::newRow("105 = 27") << 105 << 27 << -1 << QList<int>{}
                                  << wrong + " 105" + get_text(8135) + " 10,  5" + get_text(8137);
        // The state digit is good, but address 2050 is above 2048.
        QTest::newRow("100 = 20500") << 100 << 20500 << -1 << QList<int>{}
                                     << wrong + " 100" + get_text(8134) + " 10" + get_text(8136);
        // Code 3 would be occupied, but the address part is 0, which a key function may not have
        // with a state.
        QTest::newRow("100 = 3") << 100 << 3 << -1 << QList<int>{}
                                 << wrong + " 100" + get_text(8134) + " 10" + get_text(8136);
    }
    void keyFunctionDecodes()
    {
        QFETCH(int, lncv);
        QFETCH(int, value);
        QFETCH(int, kind);
        QFETCH(QList<int>, shown);
        QFETCH(QString, message);
        const KeyFunction f = decode_key_function(lncv, value);
        // Empty and refused entries return early, because the fields compared further down are
        // only expected for a shown function.
        if (kind == -2) {
            QCOMPARE(f.status, KeyFunction::Empty);
            return;
        }
        if (kind == -1) {
            QCOMPARE(f.status, KeyFunction::Refused);
            QCOMPARE(q(key_refusal_message(lncv, f, text_of)), message);
            return;
        }
        QCOMPARE(f.status, KeyFunction::Shown);
        QCOMPARE(int(f.kind), kind);
        const QList<int> got = f.kind == Kind::Route ? QList<int>{f.start, f.target, f.group, f.route}
                                                     : QList<int>{f.start, f.target, f.address, f.state};
        QCOMPARE(got, shown);
    }

    // Separates three results of what the user entered: a value to store, a message, or neither,
    // when the entry is merely incomplete.
    void keyFunctionStores_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("value");   // -1 nothing
        QTest::addColumn<int>("message"); // 0 none
        const int acc = int(Kind::Accessory), fbk = int(Kind::Feedback), rte = int(Kind::Route);
        QTest::newRow("12 green") << acc << int(Green) << "12"
                                  << "-"
                                  << "-" << 121 << 0;
        QTest::newRow("12 toggle") << acc << int(Toggle) << "12"
                                   << "-"
                                   << "-" << 124 << 0;
        // An accessory without a chosen state is stored as red, code 0, so address 12 gives 120.
        QTest::newRow("12 no state") << acc << -1 << "12"
                                     << "-"
                                     << "-" << 120 << 0;
        QTest::newRow("204") << acc << int(Red) << "204"
                             << "-"
                             << "-" << 2040 << 0;
        QTest::newRow("2049") << acc << int(Red) << "2049"
                              << "-"
                              << "-" << -1 << 8117;
        QTest::newRow("long run of digits") << acc << int(Red) << "99999999999999999999"
                                            << "-"
                                            << "-" << -1 << 8117;
        // A typed 0 is an error with its message, while the empty box and the dash below are
        // silently ignored.
        QTest::newRow("0 typed") << acc << int(Red) << "0"
                                 << "-"
                                 << "-" << -1 << 8117;
        QTest::newRow("empty") << acc << int(Red) << ""
                               << "-"
                               << "-" << -1 << 0;
        QTest::newRow("dash") << fbk << int(Free) << "-"
                              << "-"
                              << "-" << -1 << 0;
        QTest::newRow("5 occupied") << fbk << int(Occupied) << "5"
                                    << "-"
                                    << "-" << 53 << 0;
        QTest::newRow("5 free") << fbk << int(Free) << "5"
                                << "-"
                                << "-" << 52 << 0;
        // Feedback has no default state, so nothing is stored until one is chosen.
        QTest::newRow("feedback without state") << fbk << -1 << "5"
                                                << "-"
                                                << "-" << -1 << 0;
        // The address is checked before the missing state, so the message comes even though
        // nothing could be stored yet.
        QTest::newRow("feedback 2049") << fbk << -1 << "2049"
                                       << "-"
                                       << "-" << -1 << 8119;
        QTest::newRow("route 2/5") << rte << -1 << "-"
                                   << "2"
                                   << "5" << 20110 << 0;
        QTest::newRow("route 3/16") << rte << -1 << "-"
                                    << "3"
                                    << "16" << 20241 << 0;
        QTest::newRow("route box dash") << rte << -1 << "-"
                                        << "2"
                                        << "-" << -1 << 0;
        // An emptied route box is refused as a bad route number, whereas the dash means that no
        // route has been chosen yet.
        QTest::newRow("route box emptied") << rte << -1 << "-"
                                           << "2"
                                           << "" << -1 << 8123;
        QTest::newRow("group 4") << rte << -1 << "-"
                                 << "4"
                                 << "1" << -1 << 8121;
        QTest::newRow("route 17") << rte << -1 << "-"
                                  << "1"
                                  << "17" << -1 << 8123;
        QTest::newRow("no kind") << int(Kind::None) << -1 << "12"
                                 << "-"
                                 << "-" << -1 << 0;
    }
    void keyFunctionStores()
    {
        QFETCH(int, kind);
        QFETCH(int, state);
        QFETCH(QString, address);
        QFETCH(QString, group);
        QFETCH(QString, route);
        QFETCH(int, value);
        QFETCH(int, message);
        // Turns box text into a number by its digits alone. Both "" and "-" give 0, the same as a
        // typed 0, which is why the blank and dash flags are set separately from the text.
        auto number = [](const QString &s) {
            long long v = 0;
            // The cap keeps a long run of digits from overflowing: v never exceeds 2^40, so v * 10
            // + 9 fits in a long long. The result is then cut to INT_MAX, still far above any
            // valid address.
            for (QChar c : s)
                if (c.isDigit())
                    v = std::min(v * 10 + c.digitValue(), 1LL << 40);
            return static_cast<int>(std::min<long long>(v, INT_MAX));
        };
        KeyFunctionFields f;
        f.kind = Kind(kind);
        f.state = state;
        f.address = number(address);
        f.address_blank = address.isEmpty() || address == "-";
        f.group = number(group);
        f.route = number(route);
        f.group_dash = group == "-";
        f.route_dash = route == "-";
        const Outcome out = key_function_outcome(f);
        QCOMPARE(out.value.value_or(-1), value);
        QCOMPARE(out.message ? out.message->text : 0, message);
        // A message's title text directly follows its body text in numbering, for example 8117 and
        // 8118.
        if (out.message)
            QCOMPARE(out.message->title, message + 1);
    }

    // Lamp conditions use the same state digits, except that code 4 means keys: the part before it
    // is then a key LNCV. 1234 is LNCV 123, keys 2 then 3. The refusal texts differ for switching
    // on and switching off.
    void lampDecodes_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kind");         // LampKind; -2 empty
        QTest::addColumn<QList<int>>("shown"); // address, state or start, target, combination
        QTest::addColumn<int>("refusal");      // first text number, 0 none
        QTest::newRow("11 = 51") << true << 51 << int(LampKind::Accessory) << QList<int>{5, Green} << 0;
        QTest::newRow("20 = 20483") << false << 20483 << int(LampKind::Feedback) << QList<int>{2048, Occupied} << 0;
        QTest::newRow("13 = 1004") << true << 1004 << int(LampKind::Keys) << QList<int>{10, 10, 0} << 0;
        QTest::newRow("13 = 1014") << true << 1014 << int(LampKind::Keys) << QList<int>{10, 1, 1} << 0;
        QTest::newRow("23 = 1234") << false << 1234 << int(LampKind::Keys) << QList<int>{2, 3, 1} << 0;
        QTest::newRow("1554 single") << true << 1554 << int(LampKind::Keys) << QList<int>{5, 5, 0} << 0;
        QTest::newRow("1 = address 0 green") << true << 1 << int(LampKind::Accessory) << QList<int>{0, Green} << 0;
        // The state digit chooses the refusal: 1 is an accessory state, so this is an accessory
        // address above 2048, while 20492 below ends in 2 and is refused as feedback.
        QTest::newRow("12 = 20491") << true << 20491 << int(LampKind::None) << QList<int>{} << 8141;
        QTest::newRow("off 20492") << false << 20492 << int(LampKind::None) << QList<int>{} << 8156;
        QTest::newRow("14 = 2004") << true << 2004 << int(LampKind::Keys) << QList<int>{} << 8147;
        // Key LNCVs run from 100 to 199, so 99 is just below the range, as 200 in the row above is
        // just past it.
        QTest::newRow("14 = 994") << true << 994 << int(LampKind::Keys) << QList<int>{} << 8147;
        QTest::newRow("24 = 2004") << false << 2004 << int(LampKind::Keys) << QList<int>{} << 8159;
        QTest::newRow("15 = 7") << true << 7 << int(LampKind::None) << QList<int>{} << 8150;
        QTest::newRow("off code 9") << false << 129 << int(LampKind::None) << QList<int>{} << 8162;
        QTest::newRow("empty") << true << 66666 << -2 << QList<int>{} << 0;
    }
    void lampDecodes()
    {
        QFETCH(bool, on);
        QFETCH(int, value);
        QFETCH(int, kind);
        QFETCH(QList<int>, shown);
        QFETCH(int, refusal);
        const LampCondition c = decode_lamp_condition(on, value);
        if (kind == -2) {
            QCOMPARE(c.status, LampCondition::Empty);
            return;
        }
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.status == LampCondition::Refused ? c.refusal_group : 0, refusal);
        if (refusal)
            return;
        // The combination flag is true only when start and target differ, so 1554 shows key 5
        // alone.
        const QList<int> got = c.kind == LampKind::Keys ? QList<int>{c.start, c.target, int(c.combination)}
                                                        : QList<int>{c.address, c.state};
        QCOMPARE(got, shown);
    }

    // The LNCV and output numbers in the message come from the arguments, not from the decoded
    // condition, and each carries a leading blank. The third text of the refusal's group is the
    // box title.
    void lampRefusalMessage()
    {
        const LampCondition c = decode_lamp_condition(true, 20491);
        QCOMPARE(q(lamp_refusal_message(13, 3, c, text_of)),
                 QStringLiteral("Falscher Wert in LNCV  13 für das Einschalten von Lampenausgang  3"));
        const LampCondition off = decode_lamp_condition(false, 7);
        QCOMPARE(q(lamp_refusal_message(20, 10, off, text_of)),
                 QStringLiteral("Falscher Wert in LNCV  20 für das Ausschalten von Lampenausgang  10"));
        QCOMPARE(get_text(off.refusal_group + 2), QStringLiteral("Fehler"));
    }

    // The way back from the fields to a value: number * 10 + code for addresses, and a key LNCV
    // with code 4 for keys. An incomplete choice stores nothing and shows no message.
    void lampStores_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("address");
        QTest::addColumn<QList<int>>("keys"); // start, target, ticked
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("message");
        const int acc = int(LampKind::Accessory), fbk = int(LampKind::Feedback), keys = int(LampKind::Keys);
        QTest::newRow("125 green") << acc << int(Green) << 125 << QList<int>{0, 0, 0} << 1251 << 0;
        QTest::newRow("2040 red") << acc << int(Red) << 2040 << QList<int>{0, 0, 0} << 20400 << 0;
        QTest::newRow("2049 red") << acc << int(Red) << 2049 << QList<int>{0, 0, 0} << -1 << 8125;
        // Address 0 is stored as 0 without complaint, whereas a typed 0 in a key function is
        // refused.
        QTest::newRow("0") << acc << -1 << 0 << QList<int>{0, 0, 0} << 0 << 0;
        QTest::newRow("no state: red") << acc << -1 << 7 << QList<int>{0, 0, 0} << 70 << 0;
        QTest::newRow("feedback 2049") << fbk << int(Free) << 2049 << QList<int>{0, 0, 0} << -1 << 8127;
        QTest::newRow("feedback free") << fbk << int(Free) << 5 << QList<int>{0, 0, 0} << 52 << 0;
        QTest::newRow("feedback no state") << fbk << -1 << 5 << QList<int>{0, 0, 0} << -1 << 0;
        QTest::newRow("key 10") << keys << -1 << 0 << QList<int>{10, 0, 0} << 1004 << 0;
        QTest::newRow("3 then 7") << keys << -1 << 0 << QList<int>{3, 7, 1} << 1374 << 0;
        // Ticked with the same key twice gives the single-key value 1554, so reading it back shows
        // the tick gone.
        QTest::newRow("5 then 5") << keys << -1 << 0 << QList<int>{5, 5, 1} << 1554 << 0;
        // Without the tick the start key is used twice, giving LNCV 133 and not 137.
        QTest::newRow("unticked ignores target") << keys << -1 << 0 << QList<int>{3, 7, 0} << 1334 << 0;
        QTest::newRow("no start key") << keys << -1 << 0 << QList<int>{0, 0, 0} << -1 << 0;
        QTest::newRow("no target key") << keys << -1 << 0 << QList<int>{3, 0, 1} << -1 << 0;
        QTest::newRow("no kind") << int(LampKind::None) << -1 << 5 << QList<int>{0, 0, 0} << -1 << 0;
    }
    void lampStores()
    {
        QFETCH(int, kind);
        QFETCH(int, state);
        QFETCH(int, address);
        QFETCH(QList<int>, keys);
        QFETCH(int, value);
        QFETCH(int, message);
        LampConditionFields f;
        f.kind = LampKind(kind);
        f.state = state;
        f.address = address;
        f.start = keys[0];
        f.target = keys[1];
        f.combination = keys[2] != 0;
        const Outcome out = lamp_condition_outcome(f);
        QCOMPARE(out.value.value_or(-1), value);
        QCOMPARE(out.message ? out.message->text : 0, message);
        if (out.message)
            QCOMPARE(out.message->title, message + 1);
    }

    void captions_data()
    {
        QTest::addColumn<int>("window");
        for (int w = 0; w < 5; ++w)
            QTest::newRow(QByteArray::number(w)) << w;
    }
    // Each window uses each of its numbers once, and each has a German text.
    void captions()
    {
        QFETCH(int, window);
        const std::vector<Caption> all[] = {start_window_captions(), key_pair_aid().captions, single_key_aid().captions,
                                            key_function_captions(), lamp_captions()};
        const std::vector<Caption> &c = all[window];
        QSet<int> numbers;
        QSet<QString> controls;
        for (const Caption &x : c) {
            QVERIFY2(!numbers.contains(x.text), qPrintable(QString::number(x.text)));
            numbers.insert(x.text);
            // A control is identified by name and index together, since the controls of an array
            // share one name.
            const QString name = q(x.control) + '_' + QString::number(x.index);
            QVERIFY2(!controls.contains(name), qPrintable(name));
            controls.insert(name);
            QVERIFY2(!get_text(x.text).isEmpty(), qPrintable(QString::number(x.text)));
        }
    }

    // Spot checks against numbers that are easy to mix up. The index of an option is 10 * tab +
    // option, so 201 is option 1 of tab 20 and 22 is option 2 of tab 2.
    void captionNumbers()
    {
        auto number = [](const std::vector<Caption> &c, const char *control, int index) {
            for (const Caption &x : c)
                if (x.control == control && x.index == index)
                    return x.text;
            // A control without a caption gives 0, which equals none of the expected numbers, so
            // its comparison fails.
            return 0;
        };
        const auto keys = key_function_captions();
        QCOMPARE(number(keys, "opSchalt1", 200), 788);
        // Text numbers do not rise with the index: option 0 has 788 and option 1 has 787, so one
        // cannot be calculated from the other.
        QCOMPARE(number(keys, "opSchalt1", 201), 787);
        QCOMPARE(number(keys, "opSchalt1", 202), 789);
        QCOMPARE(number(keys, "opRG1", 22), 534);
        QCOMPARE(number(keys, "opBelfr1", 10), 527);
        QCOMPARE(number(keys, "chkVerwenden", 10), 518);
        QCOMPARE(number(keys, "chkVerwenden", 200), 499);
        QCOMPARE(get_text(788), QStringLiteral("Magnetartikel"));
        QCOMPARE(get_text(534), QStringLiteral("umschalten"));
        const auto lamps = lamp_captions();
        QCOMPARE(number(lamps, "Label1", 20), 1020);
        QCOMPARE(number(lamps, "lblAus", 20), 909);
        QCOMPARE(number(lamps, "Label1", 100), 932);
        QCOMPARE(number(lamps, "lblAus", 100), 821);
        QCOMPARE(number(lamps, "clr_ausg", 10), 811);
        QCOMPARE(number(lamps, "clr_ausg", 100), 802);
        QCOMPARE(get_text(909), QStringLiteral("Adresse:"));
        QCOMPARE(number(key_pair_aid().captions, "Label2", 14), 435);
        QCOMPARE(get_text(435), QStringLiteral("Taster/Lampe 9 = rot ; Taster/Lampe 10 = grün"));
        QCOMPARE(number(single_key_aid().captions, "Label2", 19), 467);
        QCOMPARE(get_text(467), QStringLiteral("Lampe 10"));
    }
};

// Runs with a QCoreApplication, as the codec needs no widgets or display.
QTEST_GUILESS_MAIN(TestSwitchPanelCodec)
#include "tst_switchpanel_codec.moc"
