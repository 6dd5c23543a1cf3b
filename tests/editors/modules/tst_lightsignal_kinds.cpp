// The eight light-signal kinds against known answers: the records each kind writes,
// the LNCVs the encoder makes of them on an all-zero module, the signal read back
// from every lamp; the ascending addressing and the batch command value.
#include "editors/modules/lightsignal/signal_kinds.h"
#include "services/working_state.h"

#include <QRegularExpression>
#include <QtTest>
#include <set>

namespace
{

// Builds the editor input for one apply. The third text is also used as the fourth, and the colour
// stays -1 unless a row gives one. For signals the texts are addresses or a partner output, and
// for a turnout they are address, switching time and partner output.
ls::OutputEntry entry(int k, const QString &a, const QString &b, const QString &c, int colour = -1)
{
    ls::OutputEntry e;
    e.text = {a, b, c, c};
    e.option = k;
    e.option_chosen = true;
    e.option5 = colour;
    // Kind 6 works with two addresses, so its third text is flagged as hidden. The records rows
    // pass 99 there and expect 41, the second address, on the fourth lamp instead.
    e.hidden_third = k == 6;
    return e;
}

QString joined(const std::array<int32_t, 5> &v)
{
    QStringList s;
    for (int x : v)
        s << QString::number(x);
    return s.join(u',');
}

// "n:Definition/Adresse/Adresse_0/Stat/Status/Adresse_1..5/Aus_1..5" of every set record.
QString dump(const OutputTable &t)
{
    QStringList out;
    // Slot 0 is left out because outputs count from 1. Unset records add no text, so an empty
    // result means that no output was written, which the rows with a refused partner rely on.
    for (int n = 1; n <= ls::kOutputs; ++n) {
        const OutputRecord &r = t[static_cast<size_t>(n)];
        if (r.unset())
            continue;
        out << QStringLiteral("%1:%2/%3/%4/%5/%6/%7/%8")
                   .arg(n)
                   .arg(r.Definition)
                   .arg(r.Adresse)
                   .arg(r.Adresse_0)
                   .arg(r.Stat)
                   .arg(r.Status)
                   .arg(joined(r.Adresse_n), joined(r.Aus));
    }
    return out.join(u' ');
}

// The records of a group signal: one "adr/adr0/stat/status" per lamp, on outputs.
QString group(int k, const std::vector<int> &outputs, const QStringList &lamps, const QString &addresses,
              const QString &aus)
{
    // The lamps list runs parallel to the outputs and must be at least as long. Address list and
    // output list are the same in every record, so each lamp names the whole signal. The first
    // lamp of kind 1 on output 5 becomes "5:1/10/10/0/0/10,10,11,0,0/5,6,7,0,0".
    QStringList out;
    for (size_t i = 0; i < outputs.size(); ++i)
        out << QStringLiteral("%1:%2/%3/%4/%5").arg(outputs[i]).arg(k).arg(lamps[int(i)], addresses, aus);
    return out.join(u' ');
}

// Builds a module image from "number=value" pairs; LNCVs that are not named stay 0.
LncvTable module(const QString &values)
{
    LncvTable l;
    l.fill(0);
    // Skipping empty parts lets "" stand for an all-zero module. Without it the split would yield
    // one empty part, and p[1] would be out of range.
    for (const QString &pair : values.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList p = pair.split(u'=');
        l[p[0].toInt()] = p[1].toInt();
    }
    return l;
}

} // namespace

// Three levels are tested: records() calls the apply step alone and looks at the table, encoded()
// and untouched_outputs_keep() run apply and encode together and look at the LNCVs and the table
// decoded from them, and the last two pairs check the address helpers without any table.
class TestLightSignalKinds : public QObject
{
    Q_OBJECT

private slots:
    // Registers the signal branch once, before any test runs. The tests that go through
    // apply_and_encode with ls::Signal depend on it, while records() calls the same function
    // directly.
    void initTestCase() { ls::set_signal_apply_branch(&ls::apply_signal_kind); }

    // Each row gives the edited output and the complete table expected afterwards, so a record
    // written to a wrong output fails as well as a wrong or absent one.
    void records_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("expected");

        const QStringList ab = {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
        const QStringList main3 = {QStringLiteral("10/10/0/0"), QStringLiteral("10/10/1/1"),
                                   QStringLiteral("11/11/1/2")};
        // Whichever output of the group is edited, the result is the same signal on 5, 6 and 7:
        // the lamps keep their fixed places and do not start at the edited output.
        for (int n : {5, 6, 7})
            QTest::addRow("kind 1 on %d", n)
                << 1 << n << ab << -1 << group(1, {5, 6, 7}, main3, "10,10,11,0,0", "5,6,7,0,0");
        // Kinds 5 and 7 use the same lamps as kind 1 but store 0 as switch-off address.
        const QStringList marklin3 = {QStringLiteral("10/0/0/0"), QStringLiteral("10/0/1/1"),
                                      QStringLiteral("11/0/1/2")};
        QTest::newRow("kind 5 on 7") << 5 << 7 << ab << -1
                                     << group(5, {5, 6, 7}, marklin3, "10,10,11,0,0", "5,6,7,0,0");
        QTest::newRow("kind 7 on 6") << 7 << 6 << ab << -1
                                     << group(7, {5, 6, 7}, marklin3, "10,10,11,0,0", "5,6,7,0,0");
        // Editing the fourth output of the block, 8, adds it to the signal: it gets its own record
        // with status 3, and the output list grows to 5,6,7,8. Kind 7 edited on 6 stops at three
        // lamps.
        QTest::newRow("kind 7 on its fourth output")
            << 7 << 8 << ab << -1
            << group(7, {5, 6, 7, 8}, marklin3 + QStringList{QStringLiteral("66666/66666/0/3")}, "10,10,11,0,0",
                     "5,6,7,8,0");

        const QStringList main4 = {QStringLiteral("10/10/0/0"), QStringLiteral("10/10/1/1"),
                                   QStringLiteral("11/11/1/2"), QStringLiteral("12/12/1/3"), QStringLiteral("0/0/0/4")};
        // A five-lamp signal takes a block of four plus one output from 17 to 20, and either part
        // selects the other. Output 17 belongs to 1-4, 18 to 5-8 and 20 to 13-16: for 20 the block
        // starts at 4 * (20 - 17) + 1 = 13.
        QTest::newRow("kind 2 from 17") << 2 << 17 << ab << -1
                                        << group(2, {1, 2, 3, 4, 17}, main4, "10,10,11,12,0", "1,2,3,4,17");
        QTest::newRow("kind 2 from 20") << 2 << 20 << ab << -1
                                        << group(2, {13, 14, 15, 16, 20}, main4, "10,10,11,12,0", "13,14,15,16,20");
        QTest::newRow("kind 2 on a fourth output")
            << 2 << 8 << ab << -1 << group(2, {5, 6, 7, 8, 18}, main4, "10,10,11,12,0", "5,6,7,8,18");
        const QStringList marklin4 = {QStringLiteral("40/0/0/0"), QStringLiteral("40/0/1/1"),
                                      QStringLiteral("41/0/1/2"), QStringLiteral("41/0/0/3"),
                                      QStringLiteral("0/0/0/4")};
        const QStringList ab40 = {QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("99")};
        QTest::newRow("kind 6 on 2") << 6 << 2 << ab40 << -1
                                     << group(6, {1, 2, 3, 4, 17}, marklin4, "40,40,41,41,0", "1,2,3,4,17");
        QTest::newRow("kind 6 from 20") << 6 << 20 << ab40 << -1
                                        << group(6, {13, 14, 15, 16, 20}, marklin4, "40,40,41,41,0", "13,14,15,16,20");

        // The second address is deliberately not the first plus one, so a lamp address computed by
        // counting up instead of taken from the entry would show: the third lamp must get 20, not
        // 11.
        const QStringList apart = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("10")};
        const QStringList distant = {QStringLiteral("10/10/0/0"), QStringLiteral("10/10/1/1"),
                                     QStringLiteral("20/20/1/2"), QStringLiteral("0/0/0/3")};
        QTest::newRow("kind 3 on 6, addresses apart")
            << 3 << 6 << apart << -1 << group(3, {5, 6, 7, 8}, distant, "10,10,20,0,0", "5,6,7,8,0");
        QTest::newRow("kind 4 on 8") << 4 << 8 << apart << -1
                                     << group(4, {5, 6, 7, 8}, distant, "10,10,20,0,0", "5,6,7,8,0");
        // For kinds 3 and 4 the outputs 17-20 form an ordinary block of four, unlike kinds 2 and
        // 6, where each of them is the fifth lamp of another block.
        QTest::newRow("kind 3 on 18") << 3 << 18 << apart << -1
                                      << group(3, {17, 18, 19, 20}, distant, "10,10,20,0,0", "17,18,19,20,0");

        const auto pair = [](const QString &a, const QString &p) { return QStringList{a, p, p}; };
        // In a two-lamp signal the chosen colour goes to the edited output and the partner gets
        // the opposite one. With green on 3, output 3 has Stat 1 and output 12 has Stat 0. The
        // output list starts with the edited output, so editing 14 with partner 2 gives 14,2
        // although the dump prints output 2 first.
        QTest::newRow("kind 0 on 3 with 12, green")
            << 0 << 3 << pair("7", "12") << 1 << "3:0/7/7/1/0/7,7,0,0,0/3,12,0,0,0 12:0/7/7/0/1/7,7,0,0,0/3,12,0,0,0";
        QTest::newRow("kind 0 on 14 with 2, red")
            << 0 << 14 << pair("7", "2") << 0 << "2:0/7/7/1/1/7,7,0,0,0/14,2,0,0,0 14:0/7/7/0/0/7,7,0,0,0/14,2,0,0,0";
        QTest::newRow("kind 0 on 17 with 20")
            << 0 << 17 << pair("5", "20") << 0
            << "17:0/5/5/0/0/5,5,0,0,0/17,20,0,0,0 20:0/5/5/1/1/5,5,0,0,0/17,20,0,0,0";
        // A partner below 1, above 20 or equal to the edited output is refused, and the table must
        // then stay completely unset.
        for (const char *p : {"-3", "21", "0", "9"})
            QTest::addRow("kind 0 on 9 with %s", p) << 0 << 9 << pair("5", p) << 0 << "";
    }

    void records()
    {
        QFETCH(int, k);
        QFETCH(int, n);
        QFETCH(QStringList, fields);
        QFETCH(int, colour);
        QFETCH(QString, expected);
        OutputTable t;
        ls::reset_output_table(t);
        ls::apply_signal_kind(t, k, n, entry(k, fields[0], fields[1], fields[2], colour));
        QCOMPARE(dump(t), expected);
    }

    // The expected LNCVs follow one layout. Output n has its switch-on value in 20 + n, its
    // switch-off value in 40 + n and its time in 60 + n; a switching value is address * 10 + Stat.
    // Each block of four also has a head LNCV from 11 on, holding address * 10 + kind. For kind 2
    // on output 3 that gives 11=102, and lamp 4 on address 12 gives 24=121 and 44=120.
    void encoded_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("lncvs");
        QTest::addColumn<QList<int>>("lamps");

        QTest::newRow("kind 2 on 3") << "" << 2 << 3 << QStringList{"10", "11", "12"} << -1
                                     << "11=102 21=100 22=101 23=111 24=121 41=101 42=100 43=110 44=120 37=0 57=0 77=0"
                                     << QList<int>{1, 2, 3, 4, 17};
        // Output 18 leads to block 5-8, whose head is LNCV 12. Lamps 3 and 4 share address 41 and
        // differ only in the last digit, 411 and 410.
        QTest::newRow("kind 6 on 18") << "" << 6 << 18 << QStringList{"40", "41", "42"} << -1
                                      << "12=406 25=400 26=401 27=411 28=410" << QList<int>{5, 6, 7, 8, 18};
        QTest::newRow("kind 3 on 18") << "" << 3 << 18 << QStringList{"10", "11", "10"} << -1
                                      << "15=103 37=100 38=101 39=111 57=101 58=100 59=110 40=0"
                                      << QList<int>{17, 18, 19, 20};
        QTest::newRow("kind 0 on 14 with 2")
            << "" << 0 << 14 << QStringList{"7", "2", "2"} << 0 << "34=70 54=71 22=71 42=70" << QList<int>{2, 14};
        // Outputs 2 and 12 start as a turnout pair on address 5. The signal needs only 9-11, but
        // its block includes 12, so 12 is cleared, and its partner 2 has to go with it even though
        // it lies in another block.
        QTest::newRow("kind 1 on 9 over a turnout pair")
            << "22=50 42=51 62=200 32=51 52=50 72=200" << 1 << 9 << QStringList{"30", "31", "31"} << -1
            << "13=301 29=300 30=301 31=311 49=301 50=300 51=310 22=0 42=0 62=0 32=0 52=0 72=0"
            << QList<int>{9, 10, 11};
        QTest::newRow("kind 5 on 2") << "" << 5 << 2 << QStringList{"30", "31", "30"} << -1
                                     << "11=305 21=300 22=301 23=311 41=0 42=0 43=0" << QList<int>{1, 2, 3};
        // The fourth lamp has no LNCV value of its own, 28 is 0, yet reading back must still
        // report output 8 as part of the signal.
        QTest::newRow("kind 7 on its fourth output")
            << "" << 7 << 8 << QStringList{"10", "11", "10"} << -1 << "12=107 25=100 26=101 27=111 45=0 46=0 47=0 28=0"
            << QList<int>{5, 6, 7, 8};
        QTest::newRow("kind 4 on 13") << "" << 4 << 13 << QStringList{"8", "9", "8"} << -1
                                      << "14=84 33=80 34=81 35=91 53=81 54=80 55=90 36=0" << QList<int>{13, 14, 15, 16};
    }

    // From an all-zero module: apply, encode, then every lamp read back names the signal.
    void encoded()
    {
        QFETCH(QString, before);
        QFETCH(int, k);
        QFETCH(int, n);
        QFETCH(QStringList, fields);
        QFETCH(int, colour);
        QFETCH(QString, lncvs);
        QFETCH(QList<int>, lamps);
        LncvTable l = module(before);
        OutputTable t;
        ls::reset_output_table(t);
        // The table has to match the module before the apply, otherwise pairs already stored
        // there, such as the turnout on 2 and 12, would be unknown to it.
        ls::decode_signal_outputs(l, t);
        bool pending = true;
        ls::apply_and_encode(t, l, pending, ls::Signal, n, entry(k, fields[0], fields[1], fields[2], colour));
        for (const QString &pair : lncvs.split(u' ')) {
            const QStringList p = pair.split(u'=');
            QVERIFY2(l[p[0].toInt()] == p[1].toInt(),
                     qPrintable(pair + QStringLiteral(" got %1").arg(l[p[0].toInt()])));
        }

        // Decoding into a second, freshly reset table makes sure that only the LNCVs carry the
        // signal over, not what the apply step left in t.
        OutputTable back;
        ls::reset_output_table(back);
        ls::decode_signal_outputs(l, back);
        const std::set<int> signal(lamps.begin(), lamps.end());
        for (int x : lamps) {
            const OutputRecord &r = back[static_cast<size_t>(x)];
            QCOMPARE(r.Definition, int16_t(k));
            // Unused places in the output list are dropped and the rest is compared as a set, so
            // order and repetitions do not matter. What counts is that each lamp names exactly the
            // outputs of the signal.
            std::set<int> named;
            for (int a : r.Aus)
                if (ls::valid_output(a))
                    named.insert(a);
            QVERIFY2(named == signal, qPrintable(QString::number(x) + u' ' + joined(r.Aus)));
            // What the apply step stored as switch-off address is what reopening shows.
            if (k == 0 || k == 1 || k == 5)
                QCOMPARE(r.Adresse_0, t[static_cast<size_t>(x)].Adresse_0);
        }
    }

    // Applies one after the other, each on the table the overview decodes afresh:
    // an output no apply touched keeps its function, its time and its LNCVs,
    // whatever address the others get.
    void untouched_outputs_keep_data()
    {
        // Time is held as seconds * 200, so 12.75 s is 2550 and the loose pair's 2551 reads back
        // as 12.755. That pair also has 44=0, where an editor-made turnout would hold 20480; both
        // values must survive an apply on output 10.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("kept");      // LNCVs as they must end
        QTest::addColumn<QString>("functions"); // "output:Definition/Schaltzeit" after the last apply

        // 3/4 a turnout on 2048, "rot", 12.75 s; then 6/7 a 2-aspect signal on 2048; then 10 simple.
        QTest::newRow("turnout, then a signal on its address")
            << ""
            << "23=20480 43=20481 63=2550 24=20481 44=20480 64=2550 26=20480 46=20481 27=20481 47=20480"
            << "3:25/12.75 4:25/12.75 6:0/0 7:0/0";
        // A pair the module holds in a way the editor would not write stays as held.
        QTest::newRow("loose turnout pair") << "23=20480 43=20481 63=2550 24=20481 44=0 64=2551"
                                            << "23=20480 43=20481 63=2550 24=20481 44=0 64=2551"
                                            << "3:25/12.75 4:25/12.755";
    }
    void untouched_outputs_keep()
    {
        QFETCH(QString, before);
        QFETCH(QString, kept);
        QFETCH(QString, functions);
        LncvTable l = module(before);
        OutputTable t;
        // The module image l lives on between calls while the table is rebuilt from it each time.
        // Anything the LNCVs fail to hold is therefore lost before the next apply, which is the
        // situation under test.
        const auto apply = [&](int function, int n, const ls::OutputEntry &e) {
            ls::reset_output_table(t);
            ls::decode_signal_outputs(l, t);
            bool pending = true;
            ls::apply_and_encode(t, l, pending, function, n, e);
        };
        // Only the row with an empty start creates its outputs by applying them; the other one
        // brings its pair along in the LNCVs.
        if (before.isEmpty()) {
            apply(ls::Turnout, 3, entry(0, QStringLiteral("2048"), QStringLiteral("12.75"), QStringLiteral("4")));
            apply(ls::Signal, 6, entry(0, QStringLiteral("2048"), QStringLiteral("7"), QStringLiteral("7"), 0));
        }
        ls::OutputEntry simple = entry(1, QStringLiteral("50"), QStringLiteral("-"), QStringLiteral("-"));
        apply(ls::Switched, 10, simple);
        // Shows that the last apply really took effect, 50 * 10 + 1 = 501; without it the kept
        // values could pass simply because nothing was written.
        QCOMPARE(l[30], 501);
        for (const QString &pair : kept.split(u' ')) {
            const QStringList p = pair.split(u'=');
            QVERIFY2(l[p[0].toInt()] == p[1].toInt(),
                     qPrintable(pair + QStringLiteral(" got %1").arg(l[p[0].toInt()])));
        }
        ls::reset_output_table(t);
        ls::decode_signal_outputs(l, t);
        for (const QString &f : functions.split(u' ')) {
            const QStringList p = f.split(QRegularExpression(QStringLiteral("[:/]")));
            const OutputRecord &r = t[p[0].toUInt()];
            // qFuzzyCompare is not usable against 0, and outputs 6 and 7 have time 0, so 1 is
            // added on both sides.
            QVERIFY2(r.Definition == p[1].toInt() && qFuzzyCompare(1 + r.Schaltzeit, 1 + p[2].toDouble()),
                     qPrintable(f + QStringLiteral(" got %1/%2").arg(r.Definition).arg(r.Schaltzeit)));
        }
    }

    // The typed field fixes the value and the others count up or down from it by position: 12 in
    // the middle of three gives 11 and 13. With two fields the third is never filled, and text
    // without a number fills nothing.
    void ascending_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // "" for a field left alone

        QTest::newRow("two, first") << 2 << 0 << "5" << QStringList{"", "6", ""};
        QTest::newRow("two, second") << 2 << 1 << "5" << QStringList{"4", "", ""};
        QTest::newRow("three, first") << 3 << 0 << "10" << QStringList{"", "11", "12"};
        QTest::newRow("three, middle") << 3 << 1 << "12" << QStringList{"11", "", "13"};
        QTest::newRow("three, last") << 3 << 2 << "12" << QStringList{"10", "11", ""};
        QTest::newRow("negative") << 2 << 0 << "-4" << QStringList{"", "-3", ""};
        QTest::newRow("empty") << 3 << 0 << "" << QStringList{"", "", ""};
        QTest::newRow("minus only") << 2 << 1 << "-" << QStringList{"", "", ""};
    }

    void ascending()
    {
        QFETCH(int, fields);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const std::array<QString, 3> got = ls::ascending_addresses(fields, index, text);
        for (size_t i = 0; i < 3; ++i) {
            // A field to be left alone must be a null string, not merely an empty one. This needs
            // its own check because QString compares null and empty as equal.
            QCOMPARE(got[i].isNull(), expected[int(i)].isEmpty());
            QCOMPARE(got[i], expected[int(i)].isEmpty() ? QString() : expected[int(i)]);
        }
    }

    // The command value is address * 10 + code, so address 5 with code 1 gives 51. Whole numbers
    // outside 1 to 2028, even ones too long for a 64-bit integer, give the bare code, whereas text
    // that is no whole number gives no value.
    void batch_value_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: refused

        QTest::newRow("turnouts from 5") << 1 << "5" << 51;
        QTest::newRow("signals from 2028") << 2 << "2028" << 20282;
        QTest::newRow("consumers from 2028") << 3 << "2028" << 20283;
        QTest::newRow("2029") << 2 << "2029" << 2;
        QTest::newRow("0") << 3 << "0" << 3;
        QTest::newRow("negative") << 1 << "-5" << 1;
        QTest::newRow("very long") << 1 << "123456789012345678901" << 1;
        QTest::newRow("fraction") << 1 << "5.5" << -1;
        QTest::newRow("text") << 1 << "x" << -1;
        QTest::newRow("empty") << 2 << "" << -1;
    }

    void batch_value()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<int> v = ls::batch_value(code, text);
        QCOMPARE(v.value_or(-1), expected);
    }
};

QTEST_MAIN(TestLightSignalKinds)
#include "tst_lightsignal_kinds.moc"
