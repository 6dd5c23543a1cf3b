// The light and signal decoder's output table against known answers: decoding,
// encoding back, the input check, the release of old assignments and the apply
// branches of turnout and switched outputs.
#include "editors/modules/lightsignal/signal_outputs.h"
#include "services/working_state.h"

#include <QLocale>
#include <QtTest>

namespace
{

// "21=100 41=101": LNCVs on an otherwise unread table.
LncvTable lncvs(const QString &values)
{
    // Text pairs set only the LNCVs they name. Which numbers matter can be read off the later
    // rows: 20+n is the switch-on value of output n, 40+n its switch-off value, 60+n its time, and
    // 10+g the kind of group g.
    LncvTable l;
    // Skipping empty parts matters because several callers join strings with a leading or trailing
    // space.
    for (const QString &pair : values.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList p = pair.split(u'=');
        // There is no check of the input: a pair without "=" would index past the end of the list,
        // and text that is not a number would silently become 0.
        l[p[0].toInt()] = p[1].toInt();
    }
    return l;
}

// The reset comes first so that records the decoder does not assign hold the unset defaults which
// the "free" rows expect. The LNCV table is only read, so callers can compare it or encode into it
// afterwards.
OutputTable decoded(const LncvTable &l)
{
    OutputTable t;
    ls::reset_output_table(t);
    ls::decode_signal_outputs(l, t);
    return t;
}

// A negative option stands for "nothing chosen", which clears option_chosen. The boxes (timed,
// blink, gen) and hidden_third keep their defaults, so a caller that needs them sets them on the
// returned entry.
ls::OutputEntry entry(const QString &t0, const QString &t1, const QString &t2, const QString &t3, int option)
{
    ls::OutputEntry e;
    e.text = {t0, t1, t2, t3};
    e.option = option;
    e.option_chosen = option >= 0;
    return e;
}

// A 3-aspect main signal at 10/12 on outputs 1-3 (group kind in LNCV 11).
const char *kSignal3 = "11=101 21=100 41=101 61=0 22=101 42=100 62=0 23=121 43=120 63=0";

} // namespace

// Qt Test runs initTestCase first and then the slots in order of declaration, calling a slot named
// X once for each row of X_data. The tests build their own tables; what outlives a single test is
// the default locale and the installed signal branch.
class TestLightSignalModel : public QObject
{
    Q_OBJECT

private slots:
    // The German default locale writes decimals with a comma. It is set so that the number tests
    // would notice if conversions expected to use a point began to follow the locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void reset_and_clear()
    {
        OutputTable t;
        t[0].Definition = 5;
        t[3].Definition = 22;
        ls::reset_output_table(t);
        // Entry 0 is no output, and a reset has to leave it as it was, while entry 3 returns to a
        // default-constructed record.
        QCOMPARE(t[0].Definition, int16_t(5));
        QVERIFY(t[3] == OutputRecord{});
        QCOMPARE(t[3].Beschreibung, QStringLiteral("-"));

        // Output 5 owns 25, 45 and 65. LNCV 12 (the kind of its group) and 26 (the switch-on value
        // of output 6) are there to show that clearing one output does not spill over.
        LncvTable l = lncvs("12=201 25=250 45=251 65=200 26=7");
        const LncvTable before = l;
        // 0 and 21 lie just outside the outputs 1 to 20. Without a range check, 0 would hit LNCVs
        // 20, 40 and 60, which are not its own, and 21 would hit 41, 61 and 81.
        ls::clear_output_record(t, l, 0);
        ls::clear_output_record(t, l, 21);
        QVERIFY(l == before);
        ls::clear_output_record(t, l, 5);
        QCOMPARE(l[25], 0);
        QCOMPARE(l[45], 0);
        QCOMPARE(l[65], 0);
        QCOMPARE(l[12], 201);
        QCOMPARE(l[26], 7);
    }

    void numbers()
    {
        // The comma is not accepted as a decimal sign, even under the German locale: the expected
        // result is 1.0, not 1.5. A lone "-" counts as 0.
        QCOMPARE(ls::number(QStringLiteral("1,5")), 1.0);
        QCOMPARE(ls::number(QStringLiteral("-")), 0.0);
        QCOMPARE(ls::number(QStringLiteral(".5")), 0.5);
        // In binary floating point 7 * 0.05 comes out slightly above 0.35, so the text has to be
        // rounded and must not show the trailing digits.
        QCOMPARE(ls::decimal_text(7 * 0.05), QStringLiteral("0.35"));
        QCOMPARE(ls::decimal_text(1.5), QStringLiteral("1.5"));
        QCOMPARE(ls::decimal_text(2), QStringLiteral("2"));
        QCOMPARE(ls::comma_text(16 * 0.032), QStringLiteral("0,512"));
        // Halves go to the even neighbour, so 2.5 gives 2, where ordinary rounding would give 3.
        QCOMPARE(ls::round_even(2.5), 2);
        QCOMPARE(ls::round_even(3.5), 4);
        // Times are whole 0.05 s steps: no time leaves a blink digit behind.
        QCOMPARE(ls::time_value(0.35), 70);
        // 0.37 / 0.05 is 7.4, which rounds to 7 steps and is stored as 7 * 10 = 70. A plain 0.37 *
        // 200 would give 74, and the final 4 would be read as a blink function.
        QCOMPARE(ls::time_value(0.37), 70);
        QCOMPARE(ls::time_value(12.75), 2550);
        QCOMPARE(ls::time_value(1.0), 200);
    }

    // A switching value is address * 10 plus a state digit, so 121 means address 12, state 1. Stat
    // carries that digit, while for a signal lamp Status carries its position counted from 0.
    // Definition -1 with address 66666 is the picture of a free output.
    void decode_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("definition");
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("stat");
        QTest::addColumn<double>("time");
        QTest::addColumn<int>("blink");

        QTest::newRow("3-aspect lamp 1") << kSignal3 << 1 << 1 << 10 << 0 << 0 << 0.0 << -1;
        QTest::newRow("3-aspect lamp 2") << kSignal3 << 2 << 1 << 10 << 1 << 1 << 0.0 << -1;
        QTest::newRow("3-aspect lamp 3") << kSignal3 << 3 << 1 << 12 << 2 << 1 << 0.0 << -1;
        QTest::newRow("3-aspect output 4 free") << kSignal3 << 4 << -1 << 66666 << -1 << -1 << 0.0 << -1;
        // A time on one lamp breaks up the signal although LNCV 11 still names kind 1. Outputs 1
        // and 2 mirror each other at address 10 and become a 2-aspect pair (0); output 3 is left
        // over as a simple output (22).
        const QString timed = QString::fromLatin1(kSignal3).replace(QStringLiteral("62=0"), QStringLiteral("62=200"));
        QTest::newRow("timed lamp: pair") << timed << 2 << 0 << 10 << 1 << 1 << 0.0 << -1;
        QTest::newRow("timed lamp: single") << timed << 3 << 22 << 12 << 1 << 1 << 0.0 << 0;
        // The last digit of a group LNCV is the kind. 108 ends in 8, which forms no group, so the
        // mirrored outputs 1 and 2 are read as a pair.
        QTest::newRow("kind 8: no group")
            << "11=108 21=100 41=101 22=101 42=100" << 1 << 0 << 10 << 0 << 0 << 0.0 << -1;
        QTest::newRow("group kind 0") << "12=0 25=100 45=101 26=101 46=100" << 5 << 0 << 10 << 0 << 0 << 0.0 << -1;
        // Two timed outputs form a turnout when they share an address with opposite states: 250
        // and 251 are address 25, states 0 and 1. They need not be neighbours, as 5 and 9 show.
        QTest::newRow("turnout first") << "25=250 45=0 65=200 29=251 49=0 69=200" << 5 << 25 << 25 << 0 << 0 << 1.0
                                       << -1;
        // The partners may have different times. Output 9 reports its own 100 / 200 = 0.5 s, not
        // the 1.0 s of output 5.
        QTest::newRow("turnout second") << "25=250 45=0 65=200 29=251 49=0 69=100" << 9 << 25 << 25 << 1 << 1 << 0.5
                                        << -1;
        QTest::newRow("simple red/green") << "27=301 47=300 67=0" << 7 << 22 << 30 << 1 << 1 << 0.0 << 0;
        QTest::newRow("simple free") << "27=302 47=303 67=1" << 7 << 22 << 30 << 2 << 2 << 0.0 << 1;
        // Compare the rows above, where a stored 0 gives blink 0: leaving LNCV 67 out is expected
        // to give 2, so the two cases must not be merged.
        QTest::newRow("simple, time unread") << "27=302 47=303" << 7 << 22 << 30 << 2 << 2 << 0.0 << 2;
        QTest::newRow("time-limited") << "28=401 48=0 68=200" << 8 << 21 << 40 << 1 << 1 << 1.0 << -1;
        // The time LNCV holds two things: 203 is 200 for 1.0 s plus the blink digit 3. The digit
        // turns definition 21 into 29 and must not leak into the time.
        QTest::newRow("blinking time-limited") << "28=401 48=0 68=203" << 8 << 29 << 40 << 1 << 1 << 1.0 << 3;
        QTest::newRow("unread switch-on") << "48=0 68=200" << 8 << -1 << 66666 << -1 << -1 << 0.0 << -1;
        // Group 5 has no fifth lamp: a four-aspect kind there stays undecoded.
        QTest::newRow("group 5 kind 2") << "15=102 37=100 57=101 38=101 58=100 39=121 59=120 40=131 60=130" << 17 << 0
                                        << 10 << 0 << 0 << 0.0 << -1;
        // A time-limited output never takes a signal lamp as its turnout partner.
        QTest::newRow("no lamp as partner") << QString::fromLatin1(kSignal3) + QStringLiteral(" 29=100 49=0 69=200")
                                            << 9 << 21 << 10 << 0 << 0 << 1.0 << -1;
        // A whole turnout pair keeps its outputs when a 2-aspect signal or a simple
        // output takes its address: their lamps are not its partners.
        const QString turnout = QStringLiteral("23=20480 43=20481 63=2550 24=20481 44=20480 64=2550 ");
        // All four outputs sit at address 2048 with mirrored states, so only the times tell them
        // apart: 3 and 4 carry 2550 (12.75 s) and form the turnout, 6 and 7 carry 0 and form the
        // signal pair.
        const QString pair = turnout + QStringLiteral("26=20480 46=20481 66=0 27=20481 47=20480 67=0");
        QTest::newRow("turnout beside a signal: 3") << pair << 3 << 25 << 2048 << 0 << 0 << 12.75 << -1;
        QTest::newRow("turnout beside a signal: 4") << pair << 4 << 25 << 2048 << 1 << 1 << 12.75 << -1;
        QTest::newRow("signal beside a turnout") << pair << 7 << 0 << 2048 << 1 << 1 << 0.0 << -1;
        QTest::newRow("simple beside a turnout")
            << turnout + QStringLiteral("26=20480 46=20481 66=0") << 6 << 22 << 2048 << 0 << 0 << 0.0 << 0;
        QTest::newRow("lamp keeps its signal") << QString::fromLatin1(kSignal3) + QStringLiteral(" 29=100 49=0 69=200")
                                               << 2 << 1 << 10 << 1 << 1 << 0.0 << -1;
    }

    void decode()
    {
        QFETCH(QString, values);
        QFETCH(int, output);
        const OutputTable t = decoded(lncvs(values));
        const OutputRecord &r = t[static_cast<size_t>(output)];
        // QTEST needs the value to have exactly the type of the data column, hence the casts to
        // int.
        QTEST(int(r.Definition), "definition");
        QTEST(int(r.Adresse), "adresse");
        QTEST(int(r.Status), "status");
        QTEST(int(r.Stat), "stat");
        QTEST(r.Schaltzeit, "time");
        QTEST(int(r.Blinkfunktion), "blink");
    }

    // An output stays as it was where its own LNCVs and what they decode to
    // with the others stay: its editor then keeps what the user chose there.
    void output_unchanged_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("changed"); // set over values
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("unchanged");

        const QString simple = QStringLiteral("27=301 47=300 67=0");
        QTest::newRow("nothing set") << simple << "" << 7 << true;
        // Outputs 17-20 blink from LNCVs 4 and 7, whereas output 7 uses 2 and 5, so this change
        // does not concern it.
        QTest::newRow("generator of outputs 17-20") << simple << "4=7 7=9" << 7 << true;
        QTest::newRow("another output") << simple << "21=500 41=501 28=401" << 7 << true;
        QTest::newRow("fade time and bits") << simple << "8=5 10=100" << 7 << true;
        QTest::newRow("own switch-on") << simple << "27=311" << 7 << false;
        QTest::newRow("own time") << simple << "67=1" << 7 << false;
        // A generator of the output's own bank counts as a change even though 67=0 means that
        // output 7 is not blinking.
        QTest::newRow("own bank's generator") << simple << "5=20" << 7 << false;
        // Output 7 lies in group 2 (outputs 5-8), whose kind is LNCV 12. Going from unread to 0 is
        // already a change.
        QTest::newRow("own group's kind") << simple << "12=0" << 7 << false;
        const QString turnout = QStringLiteral("25=250 45=0 65=200 29=251 49=0 69=200");
        // None of the LNCVs of output 5 are touched, but 261 moves output 9 to address 26. Output
        // 5 loses its turnout partner and so decodes differently.
        QTest::newRow("turnout partner moved") << turnout << "29=261" << 5 << false;
        QTest::newRow("other than the partner") << turnout << "30=261" << 5 << true;
        QTest::newRow("lamp of the same signal") << kSignal3 << "42=110" << 1 << false;
        // Output 17 is the fifth lamp of group 1, so LNCV 11 can change its meaning, although by
        // number it lies in group 5. LNCV 12 belongs to group 2, whose fifth lamp is output 18.
        QTest::newRow("output 17: group 1's kind") << "37=501 57=500"
                                                   << "11=102" << 17 << false;
        QTest::newRow("output 17: group 2's kind") << "37=501 57=500"
                                                   << "12=102" << 17 << true;
    }
    void output_unchanged()
    {
        QFETCH(QString, values);
        QFETCH(QString, changed);
        QFETCH(int, output);
        const LncvTable before = lncvs(values);
        LncvTable now = before;
        const LncvTable set = lncvs(changed);
        // Only LNCVs named in the second string are laid over the first. A value of 0 counts as
        // named and overwrites.
        for (int i = 0; i < LncvTable::size(); ++i)
            if (set[i] != kNoValue)
                now[i] = set[i];
        QTEST(ls::output_unchanged(before, now, output), "unchanged");
    }

    void decode_rates()
    {
        const auto rates = [](const QString &values) {
            const OutputRecord r = decoded(lncvs(values))[8];
            return qMakePair(r.Blinkrate1, r.Blinkrate2);
        };
        // Rates are stored in tenths, so 25 gives 2.5. Bank 1-8 takes generator 1 from LNCV 2 and
        // generator 2 from LNCV 5; blink digit 3 uses both.
        QCOMPARE(rates(QStringLiteral("28=401 48=0 68=203 2=25 5=40")), qMakePair(2.5, 4.0));
        // When both generators are in use and one of them is 0, neither rate is reported.
        QCOMPARE(rates(QStringLiteral("28=401 48=0 68=203 2=25 5=0")), qMakePair(-1.0, -1.0));
        // Digit 1 uses only generator 1, so the out-of-range 300 in LNCV 5 costs the second rate
        // but not the first.
        QCOMPARE(rates(QStringLiteral("28=401 48=0 68=201 2=25 5=300")), qMakePair(2.5, -1.0));
        // An empty table has to leave every record unset, including entry 0.
        for (const OutputRecord &r : decoded(LncvTable{}))
            QVERIFY(r.unset());
    }

    void signal_records()
    {
        // Four-aspect main signal in group 1: its fifth lamp is output 17.
        const OutputTable t = decoded(lncvs("11=102 21=100 41=101 22=101 42=100 23=121 43=120 24=131 44=130"));
        QCOMPARE(int(t[17].Definition), 2);
        QCOMPARE(int(t[17].Status), 4);
        // LNCV 37 is not given, so the fifth lamp belongs to the signal without an address of its
        // own, and this is stored as 0.
        QCOMPARE(t[17].Adresse, 0);
        // The list of outputs and the list of lamp addresses are kept in the records of the single
        // lamps, here read from lamps 2 and 4, so either one describes the whole signal. 121 and
        // 131 supply addresses 12 and 13.
        QCOMPARE(t[2].Aus, (std::array<int32_t, 5>{1, 2, 3, 4, 17}));
        QCOMPARE(t[4].Adresse_n, (std::array<int32_t, 5>{10, 10, 12, 13, 0}));
    }

    // Decoded records encode back to the same LNCVs.
    void round_trip_data()
    {
        // "current" is the output handed to the encoder as the applied one; it selects the group
        // and the generators that may be rewritten.
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("current");
        QTest::newRow("3-aspect") << kSignal3 << 2;
        QTest::newRow("4-aspect with fifth lamp")
            << "11=102 21=100 41=101 61=0 22=101 42=100 62=0 23=121 43=120 63=0 24=131 44=130 64=0 37=0 57=0 77=0" << 1;
        QTest::newRow("4-aspect scheme M")
            << "12=206 25=200 45=0 65=0 26=201 46=0 66=0 27=211 47=0 67=0 28=210 48=0 68=0 "
               "38=0 58=0 78=0"
            << 5;
        // Output 12 holds arbitrary values on purpose. It has position 3 in a distant signal of
        // kind 3, a lamp the encoder does not write, so 999, 888 and 5 must survive.
        QTest::newRow("distant kind 3")
            << "13=303 29=300 49=301 69=0 30=301 50=300 70=0 31=311 51=310 71=0 32=999 52=888 72=5" << 9;
        QTest::newRow("distant kind 7") << "14=407 33=400 53=0 73=0 34=401 54=0 74=0 35=411 55=0 75=0 36=77 56=66 76=5"
                                        << 13;
        QTest::newRow("2-aspect pair") << "26=151 46=150 66=0 29=150 49=151 69=0" << 6;
        QTest::newRow("turnout pair") << "25=250 45=251 65=200 29=251 49=250 69=100" << 5;
        QTest::newRow("simple blinking") << "32=302 52=303 72=1 3=25" << 12;
        QTest::newRow("timed blinking gen 1") << "23=51 43=0 63=71 2=15" << 3;
        QTest::newRow("timed 12.75 s") << "24=61 44=0 64=2550" << 4;
        QTest::newRow("timed both gens") << "28=401 48=0 68=203 2=25 5=40" << 8;
    }

    void round_trip()
    {
        QFETCH(QString, values);
        QFETCH(int, current);
        const LncvTable original = lncvs(values);
        const OutputTable t = decoded(original);
        // Work on a copy of the original, not an empty table, so that LNCVs the encoder must not
        // touch are there to be compared.
        LncvTable l = original;
        // Spoil every LNCV the encoder must write; the lamps it leaves alone stay.
        for (int i = 1; i <= 20; ++i) {
            const OutputRecord &r = t[static_cast<size_t>(i)];
            // For kinds 3, 4 and 7 the lamp with Status 3 is left alone by the encoder; spoiling
            // it would make the comparison fail.
            const bool kept_lamp = (r.Definition == 3 || r.Definition == 4 || r.Definition == 7) && r.Status == 3;
            if (r.unset() || kept_lamp)
                continue;
            // 12345 is above the highest address 2048, so it cannot be mistaken for an output that
            // already holds its address, a case in which the encoder would skip the write.
            l[20 + i] = 12345;
            l[60 + i] = 12345;
            // Simple, timed and turnout outputs and the higher signal kinds get their switch-off
            // value spoiled in any case. For definitions 0 to 4 this is done only for Stat 0 or 1;
            // with other states the value stays, and the test does not ask for it to be rewritten.
            if (r.Definition != 1 && r.Definition != 2 && r.Definition != 3 && r.Definition != 4 && r.Definition != 0)
                l[40 + i] = 12345;
            else if (r.Stat == 0 || r.Stat == 1)
                l[40 + i] = 12345;
        }
        // Only a group LNCV that was read is zeroed. An unread one has to stay unread, otherwise
        // the final comparison would fail.
        if (original[10 + ls::group_of(current)] != kNoValue)
            l[10 + ls::group_of(current)] = 0;
        for (int g : {2, 3, 4, 5, 6, 7})
            if (original[g] != kNoValue)
                l[g] = 0;
        ls::encode_signal_outputs(t, current, l);
        // Comparing 1 to 80 finds stray writes as well as missing ones.
        for (int n = 1; n <= 80; ++n)
            QVERIFY2(l[n] == original[n],
                     qPrintable(QStringLiteral("LNCV %1: %2, expected %3").arg(n).arg(l[n]).arg(original[n])));
    }

    void encode_details()
    {
        // An output whose switch-on LNCV already holds its address keeps its LNCVs.
        OutputTable t = decoded(lncvs(kSignal3));
        LncvTable l = lncvs(kSignal3);
        // Here the switch-on LNCV holds the bare address 10 instead of 100. The 7 in LNCV 41 is a
        // marker that would vanish if the encoder rewrote the output.
        l[21] = 10;
        l[41] = 7;
        ls::encode_signal_outputs(t, 1, l);
        QCOMPARE(l[41], 7);
        // No function: nothing changes.
        const LncvTable before = l;
        ls::encode_signal_outputs(t, 5, l);
        QVERIFY(l == before);

        // The generators: only the applied output, only its own generators, only 1..255.
        t = decoded(lncvs("23=51 43=0 63=71 25=72 45=73 65=1 2=15 5=40"));
        t[5].Blinkrate1 = 9.9; // a stale rate of a higher output
        t[3].Blinkrate1 = 1.5;
        t[3].Blinkrate2 = 0; // "-" in the unused generator's field
        l = lncvs("23=51 43=0 63=71 25=72 45=73 65=1 2=15 5=40");
        l[2] = 0;
        ls::encode_signal_outputs(t, 3, l);
        // 15 comes from the rate 1.5 of output 3. Taking the stale 9.9 of output 5 would have
        // given 99.
        QCOMPARE(l[2], 15);
        QCOMPARE(l[5], 40);
        // Now both generators are in use, but the second rate is 0 and falls below the range, so
        // LNCV 5 keeps its 40.
        t[3].Blinkfunktion = 3;
        ls::encode_signal_outputs(t, 3, l);
        QCOMPARE(l[5], 40);
        // 30.0 would be stored as 300, above 255, and is therefore not written either.
        t[3].Blinkrate2 = 30.0;
        ls::encode_signal_outputs(t, 3, l);
        QCOMPARE(l[5], 40);
    }

    void overview_marks()
    {
        // A 3-aspect signal on 1-3 and a 2-aspect pair on 6 and 9.
        OutputTable t = decoded(lncvs(QString::fromLatin1(kSignal3) + QStringLiteral(" 26=151 46=150 29=150 49=151")));
        // Marks are indexed by output number. Outputs that belong together share a value and free
        // ones have 0.
        std::array<int, 21> marks = ls::colour_marks(t);
        QCOMPARE(marks[1], 1);
        QCOMPARE(marks[3], 1);
        QCOMPARE(marks[6], 3);
        QCOMPARE(marks[9], 3);
        QCOMPARE(marks[4], 0);
        QCOMPARE(marks[20], 0);
        t = decoded(lncvs("28=401 48=0 68=200"));
        QCOMPARE(ls::colour_marks(t)[8], 1);
        t = decoded(lncvs("11=102 21=100 41=101 22=101 42=100 23=121 43=120 24=131 44=130"));
        marks = ls::colour_marks(t);
        // The fifth lamp lies far from the others but has to carry the mark of its signal.
        QCOMPARE(marks[17], marks[2]);

        t = decoded(lncvs(kSignal3));
        // The list holds the lamps of the signal from the first on, whichever lamp was asked for,
        // and is filled up with 0. A turnout output lists only itself, not its partner.
        QCOMPARE(ls::fade_companions(t, 2), (std::array<int, 5>{1, 2, 3, 0, 0}));
        t = decoded(lncvs("25=250 45=0 65=200 29=251 49=0 69=200"));
        QCOMPARE(ls::fade_companions(t, 9), (std::array<int, 5>{9, 0, 0, 0, 0}));
        int second = 0;
        QCOMPARE(ls::description_text(t[9], 9, lncvs("29=251"), &second), 8222);
    }

    void check_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("output");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("boxes"); // t timed, b blink, 1 / 2 generators
        QTest::addColumn<int>("verdict");   // 0 pass, 1 refuse, 2 refuse with message
        const QStringList turnout{"12", "1.5", "7", "7"};
        // The list is taken by value, so each row changes a copy and the shared base texts stay
        // valid.
        const auto with = [](QStringList l, int i, const QString &s) {
            l[i] = s;
            return l;
        };
        QTest::newRow("turnout") << 1 << 6 << turnout << 1 << "" << 0;
        QTest::newRow("time 12.75") << 1 << 6 << with(turnout, 1, "12.75") << 1 << "" << 0;
        // The typed number itself is checked: 12.76 would round to the allowed 255 steps of 0.05
        // s, yet it is refused.
        QTest::newRow("time 12.76") << 1 << 6 << with(turnout, 1, "12.76") << 1 << "" << 1;
        QTest::newRow("time empty") << 1 << 6 << with(turnout, 1, "") << 1 << "" << 1;
        QTest::newRow("time -") << 1 << 6 << with(turnout, 1, "-") << 1 << "" << 1;
        // The check is stricter than the conversion, since ls::number reads ".5" as 0.5.
        QTest::newRow("time .5") << 1 << 6 << with(turnout, 1, ".5") << 1 << "" << 1;
        QTest::newRow("time 0") << 1 << 6 << with(turnout, 1, "0") << 1 << "" << 1;
        QTest::newRow("time 0.03") << 1 << 6 << with(turnout, 1, "0.03") << 1 << "" << 1;
        QTest::newRow("partner self") << 1 << 7 << turnout << 1 << "" << 1;
        QTest::newRow("partner 0") << 1 << 6 << with(turnout, 2, "0") << 1 << "" << 1;
        QTest::newRow("partner 21") << 1 << 6 << with(turnout, 2, "21") << 1 << "" << 1;
        QTest::newRow("address -5") << 1 << 6 << with(turnout, 0, "-5") << 1 << "" << 1;
        QTest::newRow("address 2049") << 1 << 6 << with(turnout, 0, "2049") << 1 << "" << 1;
        QTest::newRow("address 2048") << 1 << 6 << with(turnout, 0, "2048") << 1 << "" << 0;
        // For a switched output the four texts are address, rate 1, rate 2 and time limit. "-"
        // fills the fields not in use, which pass as long as their box is not ticked.
        const QStringList sw{"30", "-", "-", "-"};
        QTest::newRow("switched") << 2 << 3 << sw << 2 << "" << 0;
        QTest::newRow("switched no state") << 2 << 3 << sw << -1 << "" << 1;
        QTest::newRow("switched address -") << 2 << 3 << with(sw, 0, "-") << 2 << "" << 1;
        QTest::newRow("blink no generator") << 2 << 3 << sw << 2 << "b" << 1;
        // The limits 0.1 and 25.5 match the storable range 1 to 255 in tenths.
        QTest::newRow("rate 0.1") << 2 << 3 << with(sw, 1, "0.1") << 2 << "b1" << 0;
        QTest::newRow("rate 0.09") << 2 << 3 << with(sw, 1, "0.09") << 2 << "b1" << 1;
        QTest::newRow("rate 25.5") << 2 << 3 << with(sw, 2, "25.5") << 2 << "b2" << 0;
        QTest::newRow("rate 25.6") << 2 << 3 << with(sw, 2, "25.6") << 2 << "b2" << 1;
        QTest::newRow("both rates, one 30") << 2 << 3 << with(with(sw, 1, "2"), 2, "30") << 2 << "b12" << 1;
        QTest::newRow("time limit -") << 2 << 3 << sw << 2 << "t" << 1;
        QTest::newRow("time limit 0.05") << 2 << 3 << with(sw, 3, "0.05") << 2 << "t" << 1;
        QTest::newRow("time limit 0.1") << 2 << 3 << with(sw, 3, "0.1") << 2 << "t" << 0;
        const QStringList sig{"10", "12", "10", "10"};
        QTest::newRow("kind 1 on 7") << 3 << 7 << sig << 1 << "" << 0;
        // Output 8 is the last of its group 5-8. Kinds 1 and 5 are refused there with a message,
        // while kind 2 passes.
        QTest::newRow("kind 1 on 8") << 3 << 8 << sig << 1 << "" << 2;
        QTest::newRow("kind 5 on 8") << 3 << 8 << sig << 5 << "" << 2;
        QTest::newRow("kind 2 on 8") << 3 << 8 << sig << 2 << "" << 0;
        QTest::newRow("signal address -") << 3 << 7 << with(sig, 1, "-") << 1 << "" << 1;
        QTest::newRow("signal address 0") << 3 << 7 << with(sig, 0, "0") << 3 << "" << 1;
        QTest::newRow("signal address 2049") << 3 << 7 << with(sig, 2, "2049") << 2 << "" << 1;
        // With option 0 the second text is the number of the partner output, not an address. It
        // must lie in 1 to 20 and differ from the output itself.
        QTest::newRow("2-aspect") << 3 << 7 << QStringList{"10", "9", "9", "9"} << 0 << "" << 0;
        QTest::newRow("2-aspect partner 21") << 3 << 7 << QStringList{"10", "21", "21", "21"} << 0 << "" << 1;
        QTest::newRow("2-aspect partner self") << 3 << 7 << QStringList{"10", "7", "7", "7"} << 0 << "" << 1;
        QTest::newRow("2-aspect partner -5") << 3 << 7 << QStringList{"10", "-5", "-5", "-5"} << 0 << "" << 1;
    }

    void check()
    {
        QFETCH(int, function);
        QFETCH(int, output);
        QFETCH(QStringList, texts);
        QFETCH(int, option);
        QFETCH(QString, boxes);
        ls::OutputEntry e = entry(texts[0], texts[1], texts[2], texts[3], option);
        e.timed = boxes.contains(u't');
        e.blink = boxes.contains(u'b');
        e.gen = {boxes.contains(u'1'), boxes.contains(u'2')};
        QTEST(int(ls::check_output_input(function, output, e)), "verdict");
    }

    void check_hidden_third()
    {
        // With the third field hidden, 5000 passes although it is far above the address limit
        // 2048. A 0 in the same field is still refused.
        ls::OutputEntry e = entry("20", "21", "5000", "5000", 6);
        e.hidden_third = true;
        QCOMPARE(ls::check_output_input(ls::Signal, 5, e), ls::Verdict::Pass);
        e.text[2] = QStringLiteral("0");
        QCOMPARE(ls::check_output_input(ls::Signal, 5, e), ls::Verdict::Refuse);
    }

    void release()
    {
        // Turnout on 5 with partner 9, where 9 was the second output of a pair with 12.
        LncvTable l = lncvs("32=151 52=150 29=150 49=151 25=400 45=401");
        OutputTable t = decoded(l);
        QCOMPARE(int(t[9].Definition), 0);
        ls::release_output_assignment(t, l, 5, 25, 9);
        for (int n : {5, 9, 12}) {
            QVERIFY(t[static_cast<size_t>(n)].unset());
            QCOMPARE(l[20 + n], 0);
        }

        // A 3-aspect signal in group 3 frees 9-12 and the turnout partner of 12 (output 2);
        // an unrelated output on the same address (1) keeps its function.
        l = lncvs("21=252 41=253 22=250 42=0 62=200 32=251 52=0 72=200 29=500 49=501 13=0");
        t = decoded(l);
        QCOMPARE(int(t[12].Definition), 25);
        QCOMPARE(int(t[1].Definition), 22);
        ls::release_output_assignment(t, l, 9, 1, 0);
        for (int n : {22, 42, 62, 32, 52, 72, 29})
            QCOMPARE(l[n], 0);
        QCOMPARE(l[21], 252);
        QCOMPARE(int(t[1].Definition), 22);

        // A second 4-aspect signal in group 2 leaves group 1's fifth lamp alone.
        const char *four = "11=102 21=100 41=101 22=101 42=100 23=121 43=120 24=131 44=130 37=0 57=0 77=0";
        l = lncvs(four);
        t = decoded(l);
        // The new signal covers outputs 5-8 and its own fifth lamp 18. Output 17 belongs to group
        // 1 and must not be freed with it.
        ls::release_output_assignment(t, l, 5, 2, 0);
        QCOMPARE(int(t[17].Definition), 2);
        QCOMPARE(l[11], 102);

        // The group LNCV goes when its first output is freed.
        ls::release_output_assignment(t, l, 1, 22, 0);
        QCOMPARE(l[11], 0);
    }

    void apply_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("expected"); // "output:definition,stat,status,time,blink,rate1,rate2"
        // The two outputs of a turnout get opposite states: option 1 gives output 6 Stat 1 and
        // Status 0, its partner 7 the reverse. Both take the same time.
        QTest::newRow("turnout green") << 1 << QStringList{"12", "1.5", "7", "7"} << 1 << ""
                                       << "6:25,1,0,1.5,-1,-1,-1 7:25,0,1,1.5,-1,-1,-1";
        QTest::newRow("turnout red") << 1 << QStringList{"12", "1.5", "7", "7"} << 0 << ""
                                     << "6:25,0,0,1.5,-1,-1,-1 7:25,1,1,1.5,-1,-1,-1";
        QTest::newRow("time-limited") << 2 << QStringList{"30", "-", "-", "2.5"} << 1 << "t"
                                      << "6:21,1,1,2.5,-1,-1,-1";
        QTest::newRow("steady") << 2 << QStringList{"30", "-", "-", "-"} << 3 << ""
                                << "6:22,3,3,0,0,-1,-1";
        // The ticked generators add up to the blink function: 1, 2, or 3 for both. A "-" rate is
        // stored as 0, and without blinking the rates stay at -1.
        QTest::newRow("both generators, rate 2 -") << 2 << QStringList{"30", "2.5", "-", "-"} << 0 << "b12"
                                                   << "6:22,0,0,0,3,2.5,0";
        QTest::newRow("generator 2") << 2 << QStringList{"30", "-", "4", "-"} << 0 << "b2"
                                     << "6:22,0,0,0,2,0,4";
        QTest::newRow("timed blinking") << 2 << QStringList{"30", "1.5", "-", "2"} << 1 << "tb1"
                                        << "6:29,1,1,2,1,1.5,0";
    }

    void apply()
    {
        QFETCH(int, function);
        QFETCH(QStringList, texts);
        QFETCH(int, option);
        QFETCH(QString, boxes);
        QFETCH(QString, expected);
        LncvTable l;
        OutputTable t = decoded(l);
        ls::OutputEntry e = entry(texts[0], texts[1], texts[2], texts[3], option);
        e.timed = boxes.contains(u't');
        e.blink = boxes.contains(u'b');
        e.gen = {boxes.contains(u'1'), boxes.contains(u'2')};
        bool pending = true;
        ls::apply_output_settings(t, l, pending, function, 6, e);
        // Applying uses up the pending flag; the second call below relies on it being false.
        QVERIFY(!pending);
        for (const QString &item : expected.split(u' ')) {
            const int n = item.section(u':', 0, 0).toInt();
            const QStringList f = item.section(u':', 1).split(u',');
            const OutputRecord &r = t[static_cast<size_t>(n)];
            QCOMPARE(int(r.Definition), f[0].toInt());
            QCOMPARE(int(r.Stat), f[1].toInt());
            QCOMPARE(int(r.Status), f[2].toInt());
            QCOMPARE(r.Schaltzeit, f[3].toDouble());
            QCOMPARE(int(r.Blinkfunktion), f[4].toInt());
            QCOMPARE(r.Blinkrate1, f[5].toDouble());
            QCOMPARE(r.Blinkrate2, f[6].toDouble());
            QCOMPARE(r.Adresse, round(ls::number(texts[0])));
        }
        // Not pending: nothing is released or written.
        const OutputTable before = t;
        ls::apply_output_settings(t, l, pending, function, 7, e);
        QVERIFY(t == before);
        // A partner beyond the table is never written.
        pending = true;
        // Output 6 held a function from the first call. It is unset afterwards because the release
        // ran, while the partner 25 kept the new turnout from being written.
        ls::apply_output_settings(t, l, pending, ls::Turnout, 6, entry("12", "1", "25", "25", 0));
        QVERIFY(t[6].unset());
    }

    // A light signal goes to the kind branch that is installed, after the release.
    void signal_branch()
    {
        LncvTable l = lncvs("25=250 45=251 65=200 29=251 49=250 69=100");
        OutputTable t = decoded(l);
        QList<int> calls;
        // The branch notes the kind, the output and the definition of output 9 at the moment it is
        // called, which is how the order of release and branch becomes visible.
        ls::set_signal_apply_branch([&calls](OutputTable &table, int k, int n, const ls::OutputEntry &) {
            calls << k << n << int(table[9].Definition);
        });
        bool pending = true;
        ls::apply_output_settings(t, l, pending, ls::Signal, 6, entry("20", "21", "22", "22", 2));
        // The lambda refers to the local list "calls". It has to be removed before the test ends,
        // or a later apply would call it with a dangling reference.
        ls::set_signal_apply_branch({});
        QCOMPARE(calls, (QList<int>{2, 6, -1})); // output 5's partner 9 was released first
        QCOMPARE(l[25], 0);
        pending = true;
        ls::apply_output_settings(t, l, pending, ls::Signal, 6, entry("20", "21", "22", "22", 2));
        // One call adds three numbers, so a size still at 3 shows that an empty branch is skipped.
        QCOMPARE(calls.size(), 3);
    }

    void delete_output()
    {
        // Two blinking outputs share generator 1 of bank 1-8; output 3 alone uses generator 2.
        LncvTable l = lncvs("23=51 43=0 63=73 25=72 45=73 65=1 2=15 5=40");
        OutputTable t = decoded(l);
        ls::delete_output(t, l, 3, ls::Switched);
        // Blink digit 3 of output 3 used both generators, digit 1 of output 5 only the first. LNCV
        // 2 is still needed and stays, LNCV 5 has lost its last user and is cleared.
        QCOMPARE(l[2], 15);
        QCOMPARE(l[5], 0);
        QCOMPARE(l[23], 0);
        ls::delete_output(t, l, 5, ls::Switched);
        QCOMPARE(l[2], 0);

        // The fifth lamp 18 lies in group 5: that group's LNCV stays.
        l = lncvs("12=202 25=200 45=201 26=201 46=200 27=221 47=220 28=231 48=230 38=0 58=0 78=0 15=5 37=501 57=500");
        t = decoded(l);
        QCOMPARE(int(t[18].Status), 4);
        ls::delete_output(t, l, 18, ls::Signal);
        QCOMPARE(l[15], 5);
        QCOMPARE(l[12], 0); // the signal went with its lamp
        for (int n = 5; n <= 8; ++n)
            QCOMPARE(l[20 + n], 0);
        // Output 17 shares group 5 with the deleted lamp 18 but is not part of the signal, so its
        // value must remain.
        QCOMPARE(l[37], 501);

        // A turnout output takes its partner along.
        l = lncvs("25=250 45=251 65=200 29=251 49=250 69=100");
        t = decoded(l);
        // Deletion starts from the second output of the turnout, to show that the partner is found
        // from either side.
        ls::delete_output(t, l, 9, ls::Turnout);
        QCOMPARE(l[25], 0);
        QCOMPARE(l[29], 0);
        QVERIFY(t[5].unset());
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestLightSignalModel)
#include "tst_lightsignal_model.moc"
