// Known answers of the module decoders and encoders that editors and report share.
#include "editors/framework/field_binding.h"
#include "editors/modules/booster/booster_lncv.h"
#include "editors/modules/feedback/feedback_lncv.h"
#include "editors/modules/feedback/switch_commands.h"
#include "editors/modules/key_entry/key_entry_lncv.h"
#include "editors/modules/s88_adapter/s88_lncv.h"
#include "services/working_state.h"

#include <QtTest>

// Checks, with literal numbers and texts, how stored LNCV values turn into chosen options,
// addresses and messages, and how entries turn back into values. Qt Test calls a function ending
// in _data first and then runs its namesake once per row, fetching columns by name and type, so
// the column declarations and the QFETCH lines have to agree. Functions without such a partner
// hold their cases inline. 66666 recurs as an input that must not be taken for an ordinary number.
// The tests share no members, but startupTexts changes the process-wide default locale.
class TestModuleLncv : public QObject
{
    Q_OBJECT
private slots:
    void boosterLncv3_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("buttons"); // chosen optBIT_0 per bit 0..6
        // Buttons come in pairs: bit k chooses button 2k when clear and 2k + 1 when set. In 5 the
        // bits 0 and 2 are set, which gives 1 and 5, while the clear bits 1 and 3 give 2 and 6.
        QTest::newRow("5") << 5 << true << QList<int>{1, 2, 5, 6, 8, 10, 12};
        // Seven bits reach only 127, yet 200 counts as valid. Masking would give 200 & 127 = 72,
        // which is bits 3 and 6 alone; expected instead are bits 1 to 6 set and bit 0 clear.
        QTest::newRow("200 greedy") << 200 << true << QList<int>{0, 3, 5, 7, 9, 11, 13};
        QTest::newRow("127") << 127 << true << QList<int>{1, 3, 5, 7, 9, 11, 13};
        // The loop over the buttons runs for as many entries as the list has, so an empty list
        // checks the valid flag only.
        QTest::newRow("0 no value") << 0 << false << QList<int>{};
        QTest::newRow("66666") << 66666 << false << QList<int>{};
    }
    void boosterLncv3()
    {
        QFETCH(int, value);
        QFETCH(bool, valid);
        QFETCH(QList<int>, buttons);
        const BoosterBits b = decode_booster_lncv3(value);
        QCOMPARE(b.valid, valid);
        for (int k = 0; k < buttons.size(); ++k)
            QCOMPARE(b.button(k), buttons[k]);
    }

    void boosterLncv5_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("brake");
        QTest::addColumn<int>("cutout");
        // 13 is 1 + 4 + 8: input 1 adds 1, brake button 4 adds 4 and cutout button 6 adds 8.
        // Buttons 3 and 5 are the choices that add nothing.
        QTest::newRow("13") << 13 << true << 1 << 4 << 6;
        // With both low bits set the value matches neither input 1 nor input 2. It stays valid,
        // but no input button is chosen, which is written as -1.
        QTest::newRow("3 no input") << 3 << true << -1 << 3 << 5;
        QTest::newRow("2") << 2 << true << 2 << 3 << 5;
        QTest::newRow("0") << 0 << false << -1 << 3 << 5;
        QTest::newRow("66666") << 66666 << false << -1 << 3 << 5;
    }
    void boosterLncv5()
    {
        QFETCH(int, value);
        QFETCH(bool, valid);
        QFETCH(int, input);
        QFETCH(int, brake);
        QFETCH(int, cutout);
        const BoosterInput in = decode_booster_lncv5(value);
        QCOMPARE(in.valid, valid);
        // The button columns of an invalid row are not compared; only the flag counts there.
        if (!valid)
            return;
        QCOMPARE(in.input_button, input);
        QCOMPARE(in.brake_button, brake);
        QCOMPARE(in.cutout_button, cutout);
    }

    // A tag is what a chosen button adds to the value, so encoding is a plain sum over one button
    // per group. Going from 5 to 6 in the last group turns 6 into 14, a difference of 8.
    void boosterTags()
    {
        // Clicking 2, then 4, then 6 with 3 and 5 chosen: 2, 6, 14.
        auto sum = [](std::initializer_list<int> chosen) {
            int s = 0;
            for (int i : chosen)
                s += booster_input_tag(i);
            return s;
        };
        QCOMPARE(sum({2, 3, 5}), 2);
        QCOMPARE(sum({2, 4, 5}), 6);
        QCOMPARE(sum({2, 4, 6}), 14);
        // Buttons 12 and 13 belong to bit 6: the odd one adds 1 << 6 = 64, the even one nothing.
        // This is the numbering the rows of boosterLncv3 expect from button(k).
        QCOMPARE(booster_bit_tag(13), 64);
        QCOMPARE(booster_bit_tag(12), 0);
    }

    // Option group i is bit i, so 5, binary 101, decodes to 1, 0, 1 and {1, 0, 0} encodes to 1.
    // Three groups reach 7 at most, which is why 9 is invalid.
    void feedbackLncv20()
    {
        const FeedbackOptions five = decode_feedback_lncv20(5);
        QVERIFY(five.valid);
        QCOMPARE(five.chosen, (std::array<int, 3>{1, 0, 1}));
        QCOMPARE(decode_feedback_lncv20(0).chosen, (std::array<int, 3>{0, 0, 0}));
        QVERIFY(!decode_feedback_lncv20(66666).valid);
        QVERIFY(!decode_feedback_lncv20(9).valid);
        QCOMPARE(encode_feedback_lncv20({1, 1, 1}), 7);
        QCOMPARE(encode_feedback_lncv20({1, 0, 0}), 1);
        // A group without a chosen option gives 0.
        QCOMPARE(encode_feedback_lncv20({1, 1, std::nullopt}), 0);
    }

    // The stored number counts halves: 3 reads as 1,5 and 255 as 127,5. The slider text keeps one
    // decimal and shows 1,0 for 1 as well as for 2. The fill text drops the decimal of a whole
    // number, so 6 gives 3.
    void startupTexts()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(startup_time_slider_text(1), QStringLiteral("1,0"));
        QCOMPARE(startup_time_slider_text(2), QStringLiteral("1,0"));
        QCOMPARE(startup_time_slider_text(3), QStringLiteral("1,5"));
        QCOMPARE(startup_time_slider_text(255), QStringLiteral("127,5"));
        QCOMPARE(startup_time_fill_text(7), QStringLiteral("3,5"));
        QCOMPARE(startup_time_fill_text(6), QStringLiteral("3"));
        // A file may hold more than the slider reaches: still a plain number.
        QCOMPARE(startup_time_fill_text(3001), QStringLiteral("1500,5"));
        // German grouping would write 2.000; the plain digits are expected.
        QCOMPARE(startup_time_fill_text(4000), QStringLiteral("2000"));
        // The default locale holds for the whole process, so it is set to C before the next test
        // functions run.
        QLocale::setDefault(QLocale::c());
    }

    void switchCommandDecode_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        // The last digit is the colour, 1 for green and 0 for red, and the digits before it are
        // the address: 121 is 12 green, 250 is 25 red.
        QTest::newRow("121") << 121 << int(SwitchCommand::Green) << "12";
        QTest::newRow("250") << 250 << int(SwitchCommand::Red) << "25";
        // Nothing stands before the colour digit here. That is still a green command, with an
        // empty address and not "0".
        QTest::newRow("1") << 1 << int(SwitchCommand::Green) << "";
        QTest::newRow("10") << 10 << int(SwitchCommand::Red) << "1";
        // A last digit of 5 names no colour, so the command is invalid and has no address. 0, -5
        // and 66666 are a separate case, no command at all, although 66666 does not end in a
        // colour digit either.
        QTest::newRow("125") << 125 << int(SwitchCommand::Invalid) << "";
        QTest::newRow("0") << 0 << int(SwitchCommand::None) << "";
        QTest::newRow("-5") << -5 << int(SwitchCommand::None) << "";
        QTest::newRow("66666") << 66666 << int(SwitchCommand::None) << "";
    }
    void switchCommandDecode()
    {
        QFETCH(int, value);
        QFETCH(int, kind);
        QFETCH(QString, address);
        const SwitchCommand c = decode_switch_command(value);
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.address, address);
    }

    void switchCommandEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("cut");
        QTest::newRow("12 green") << "12" << 1 << 121 << "";
        QTest::newRow("12 red") << "12" << 0 << 120 << "";
        // An empty address still yields the colour digit, and the resulting 1 decodes back to
        // green without an address. A dash or a negative number gives 0, which decodes to no
        // command.
        QTest::newRow("empty green") << "" << 1 << 1 << "";
        QTest::newRow("dash green") << "-" << 1 << 0 << "";
        QTest::newRow("-12 green") << "-12" << 1 << 0 << "";
        QTest::newRow("no colour") << "12" << -1 << 66666 << "";
        // The text is cut to four characters before encoding: 20481 becomes 2048, and 2048 * 10 +
        // 0 is 20480. The shortened text comes back through the third argument, which stays empty
        // in the rows where nothing is cut.
        QTest::newRow("five chars") << "20481" << 0 << 20480 << "2048";
        // Pasted text: the address is the number it begins with; no number, no command.
        QTest::newRow("12ab green") << "12ab" << 1 << 121 << "";
        QTest::newRow("3x red") << "3x" << 0 << 30 << "";
        QTest::newRow("ab green") << "ab" << 1 << 0 << "";
    }
    void switchCommandEncode()
    {
        QFETCH(QString, text);
        QFETCH(int, colour);
        QFETCH(int, value);
        QFETCH(QString, cut);
        QString got_cut;
        QCOMPARE(encode_switch_command(text, colour, &got_cut), value);
        QCOMPARE(got_cut, cut);
    }

    // For 7322 the checks fit four runs of eight numbers that start 16 apart: 61 to 68, 77 to 84,
    // 93 to 100 and 109 to 116. For 7323 they fit the unbroken range 61 to 124. Another article
    // number gives an empty list.
    void switchCommandLayout()
    {
        const auto eight = switch_command_lncvs(7322);
        QCOMPARE(eight.size(), size_t(32));
        QCOMPARE(eight.front(), 61);
        QCOMPARE(eight[8], 77);
        QCOMPARE(eight.back(), 116);
        QVERIFY(std::find(eight.begin(), eight.end(), 69) == eight.end());
        const auto sixteen = switch_command_lncvs(7323);
        QCOMPARE(sixteen.size(), size_t(64));
        QCOMPARE(sixteen.back(), 124);
        QVERIFY(switch_command_lncvs(7324).empty());
    }

    void switchCommandReport()
    {
        LncvTable t;
        t[62] = 125;
        t[61] = 121;
        t[109] = 259;
        t[70] = 125; // not a command LNCV of the 8-input module
        const QStringList eight = switch_command_report(7322, t);
        QCOMPARE(eight, (QStringList{QStringLiteral("Ungültiger Wert(125) in LNCV 62.\r\n"),
                                     QStringLiteral("Ungültiger Wert(259) in LNCV 109.\r\n")}));
        // The 16-input module does use LNCV 70, so its 125 is reported as well and makes the third
        // line.
        QCOMPARE(switch_command_report(7323, t).size(), 3);
    }

    // The first option is bit 0 and the second bit 1, so 2 decodes to {0, 1}. 0 and 66666 both
    // fall back to {0, 0}, while 7 yields no pair at all.
    void routeOptions()
    {
        QCOMPARE(decode_route_options(2), (std::pair{0, 1}));
        QCOMPARE(decode_route_options(3), (std::pair{1, 1}));
        QCOMPARE(decode_route_options(0), (std::pair{0, 0}));
        QCOMPARE(decode_route_options(66666), (std::pair{0, 0}));
        QVERIFY(!decode_route_options(7));
        QCOMPARE(encode_route_options(1, 1), 3);
        QCOMPARE(encode_route_options(0, 1), 2);
        // Without a first choice the result is 0, not the 2 that the second option would add by
        // itself.
        QCOMPARE(encode_route_options(-1, 1), 0);
    }

    void routeTest_data()
    {
        QTest::addColumn<int>("lncv3");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("message");
        // 66666 has bit 1 set, as 2 and 3 do, but must allow the full 1 to 2048 like 0 and 1.
        // Testing the bit without first ruling out 66666 would break these rows.
        for (int l3 : {0, 1, 66666}) {
            const QByteArray n = QByteArray::number(l3);
            QTest::newRow(n + " 1") << l3 << 1 << 0;
            QTest::newRow(n + " 49") << l3 << 49 << 0;
            QTest::newRow(n + " 2048") << l3 << 2048 << 0;
            QTest::newRow(n + " 2049") << l3 << 2049 << 1539;
            QTest::newRow(n + " 0") << l3 << 0 << 1539;
        }
        for (int l3 : {2, 3}) {
            const QByteArray n = QByteArray::number(l3);
            QTest::newRow(n + " 48") << l3 << 48 << 0;
            // With 2 or 3 the limit drops to 48. 49 then gets its own message 1538, but 2049 still
            // gets 1539, so the general range takes precedence over the lower limit.
            QTest::newRow(n + " 49") << l3 << 49 << 1538;
            QTest::newRow(n + " 2049") << l3 << 2049 << 1539;
        }
    }
    void routeTest()
    {
        QFETCH(int, lncv3);
        QFETCH(int, value);
        QFETCH(int, message);
        QCOMPARE(route_entry_message(value, lncv3), message);
    }

    // The bound of LNCV 4 depends on the count in LNCV 3, each unit taking 16 off 2047: a count of
    // 4 leaves 2047 - 64 = 1983. With 66666 as the count no value from 1 up fits, so the 1 is not
    // shown.
    void s88Bounds()
    {
        LncvTable t;
        t[3] = 66666;
        QVERIFY(s88_upper_bound(4, t) < 1);
        QVERIFY(!s88_value_shown(4, 1, t));
        t[3] = 4;
        QCOMPARE(s88_upper_bound(4, t), 2047 - 64);
        QVERIFY(s88_value_shown(4, 1983, t));
        QVERIFY(!s88_value_shown(4, 1984, t));
        QVERIFY(s88_value_shown(3, 31, t)); // entry and display share one bound
        QVERIFY(!s88_value_shown(3, 32, t));
        QVERIFY(s88_value_shown(5, 2047, t));
        QVERIFY(!s88_value_shown(5, 2048, t));
        QVERIFY(!s88_value_shown(2, 256, t));
        // A count below 0 (from a file) lifts no offset beyond the highest address.
        t[3] = -3;
        QCOMPARE(s88_upper_bound(4, t), 2047);
    }

    // The refusal rules of the field binder, one per kind of window.
    void entryRules_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown"); // "" = text unchanged
        QTest::addColumn<int>("message");
        const int q = int(fb::Invalid::QuestionMark), cut = int(fb::Invalid::CutTo4), dz = int(fb::Invalid::DashZero),
                  dr = int(fb::Invalid::DashRefocus);
        QTest::newRow("question ok") << q << "255" << 255 << "" << 0;
        QTest::newRow("question over") << q << "256" << 0 << "?" << 34;
        QTest::newRow("question empty") << q << "" << 0 << "?" << 34;
        QTest::newRow("question dash") << q << "-" << 0 << "?" << 34;
        QTest::newRow("refocus zero") << dr << "0" << 0 << "-" << 34;
        // The limit of 255 set on the field does not apply under this rule: 65534 passes and 65535
        // is cut to its first four characters, 6553, without a message.
        QTest::newRow("cut 65534") << cut << "65534" << 65534 << "" << 0;
        QTest::newRow("cut 65535") << cut << "65535" << 6553 << "6553" << 0;
        QTest::newRow("cut six digits") << cut << "123456" << 1234 << "1234" << 0;
        QTest::newRow("cut negative") << cut << "-12" << 0 << "" << 0;
        QTest::newRow("dashzero 65534") << dz << "65534" << 65534 << "" << 0;
        QTest::newRow("dashzero 65535") << dz << "65535" << 0 << "-" << 0;
        // The number is only 1, but six characters are too many, so this rule looks at the length
        // of the text and not just at its value.
        QTest::newRow("dashzero six digits") << dz << "000001" << 0 << "-" << 0;
    }
    void entryRules()
    {
        QFETCH(int, rule);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, shown);
        QFETCH(int, message);
        fb::Field f;
        f.lncv = 4;
        f.hi = 255;
        f.message = 34;
        f.invalid = fb::Invalid(rule);
        const fb::Entry e = fb::evaluate_entry(f, text, LncvTable{});
        QCOMPARE(e.value, value);
        // No replacement text means that the box keeps what was typed; it is compared as an empty
        // string, matching the empty column.
        QCOMPARE(e.text.value_or(QString()), shown);
        QCOMPARE(e.message, message);
    }

    // Parsing stops at the first character that does not fit. The placeholders "-" and "?" count
    // as 0, and a number too large for int stops at INT_MAX instead of wrapping round.
    void leadingNumber()
    {
        QCOMPARE(fb::leading_number(QStringLiteral("12ab")), 12);
        QCOMPARE(fb::leading_number(QStringLiteral("-7")), -7);
        QCOMPARE(fb::leading_number(QStringLiteral("-")), 0);
        QCOMPARE(fb::leading_number(QStringLiteral("?")), 0);
        QCOMPARE(fb::leading_number(QStringLiteral("99999999999999999999")), INT_MAX);
    }
};

// No widget is created here, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestModuleLncv)
#include "tst_module_lncv.moc"
