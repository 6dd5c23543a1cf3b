// The report's value texts as known answers.
#include "report/report_texts.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QtTest>

namespace
{
// Keeps the expected texts tied to their numbers in the text table, so rewording a text does not
// break a row.
QString T(int n)
{
    return get_text(n);
}
} // namespace

// The formatters take their input as arguments and return strings, so each test is a table of
// inputs and known answers, without a report run or a surface.
class TestReportTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

private slots:
    // Once for the whole class is enough, as no case here changes shared state. It runs before the
    // first data function, which already calls T().
    void initTestCase() { env_ = std::make_unique<TestEnv>(); }

    void loco_selector_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // Zero and the unread mark 66666 both mean no loco and give dashes, whereas values out of
        // range, like 20017 and -1, give an empty string.
        QTest::newRow("0") << 0 << " --- ";
        QTest::newRow("66666") << 66666 << " --- ";
        QTest::newRow("12") << 12 << T(8497) + " 12";
        QTest::newRow("19999") << 19999 << T(8497) + " 19999";
        QTest::newRow("20000") << 20000 << T(8498);
        // Above 20000 the remainder is the category: 20004 gives 4, and 20016 is the last one
        // accepted.
        QTest::newRow("20004") << 20004 << T(8499) + "4";
        QTest::newRow("20016 newer category") << 20016 << T(8499) + "16";
        QTest::newRow("20017") << 20017 << QString();
        QTest::newRow("-1") << -1 << QString();
    }
    void loco_selector()
    {
        QFETCH(int, value);
        QTEST(format_loco_selector(value), "text");
    }

    void trigger_source_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("text");
        // The last digit is the kind of event and the rest the number: 12341 is 1234 with digit 1,
        // while digit 0 picks text 8501.
        QTest::newRow("green 1234") << 12341 << 0 << T(8500) + " 1234" + T(8502);
        // 20000 still counts as an accessory; routes begin at 20010.
        QTest::newRow("red 2000") << 20000 << 0 << T(8500) + " 2000" + T(8501);
        QTest::newRow("route 1/1") << 20010 << 0 << T(8503) + " 1" + T(8504) + " 1";
        // The route rows agree with two steps per ten: 2024 - 2001 = 23, times 2 plus the last
        // digit 1 is 47, and 47 = 2 * 16 + 15 gives 16 and 3, both counted from 1.
        QTest::newRow("route 16/3") << 20241 << 0 << T(8503) + " 16" + T(8504) + " 3";
        QTest::newRow("feedback 2 occupied") << 23 << 0 << T(8505) + " 2" + T(8507);
        QTest::newRow("0") << 0 << 0 << T(8500) + " 0" + T(8501);
        // Digit 4 depends on the context. In context 1 a leading 1 is followed by two key digits,
        // 0 meaning key 10; equal digits, as in 1224, name a single key. Context 2 takes the whole
        // 123 as one number, and context 0 has no text for it.
        QTest::newRow("pair 2+3") << 1234 << 1 << T(8509) + " 2" + T(8510) + " 3";
        QTest::newRow("key 2") << 1224 << 1 << T(8508) + " 2";
        QTest::newRow("key 10") << 1004 << 1 << T(8508) + " 10";
        QTest::newRow("pair 1+10") << 1104 << 1 << T(8509) + " 1" + T(8510) + " 10";
        // The leading digit must be 1 for keys, so 2234 gives nothing.
        QTest::newRow("2234 context 1") << 2234 << 1 << QString();
        QTest::newRow("toggle 123") << 1234 << 2 << T(8511) + " 123" + T(8512);
        QTest::newRow("digit 4, context 0") << 1234 << 0 << QString();
        QTest::newRow("digit 7") << 1237 << 2 << QString();
    }
    void trigger_source()
    {
        QFETCH(int, value);
        QFETCH(int, context);
        QTEST(format_trigger_source(value, context), "text");
    }

    void display_content_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << 5 << T(8464);
        QTest::newRow("1") << 1 << 3 << T(8465) + " 3";
        QTest::newRow("5 all") << 5 << 0 << T(8469);
        QTest::newRow("6 from 9") << 6 << 9 << T(8472) + " 9";
        QTest::newRow("7 all") << 7 << 0 << T(8473);
        // Parameters 1 to 26 become the letters A to Z; anything else is printed as a signed
        // number, which is why 0 has a blank before it and -2 has not.
        QTest::newRow("8 C") << 8 << 3 << T(8475) + "C";
        QTest::newRow("8 Z") << 8 << 26 << T(8475) + "Z";
        QTest::newRow("8 zero as number") << 8 << 0 << T(8475) + " 0";
        QTest::newRow("8 negative as number") << 8 << -2 << T(8475) + "-2";
        QTest::newRow("10") << 10 << 0 << T(8477);
        QTest::newRow("11") << 11 << 0 << QString();
    }
    void display_content()
    {
        QFETCH(int, code);
        QFETCH(int, parameter);
        QTEST(format_display_content(code, parameter), "text");
    }

    void options_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("functions"); // direction, time, switching, timing
        QTest::addColumn<QStringList>("speeds");    // direction, time, unit label
        // The rows agree with these fields: bits 0 and 1 direction, bit 2 action time, bits 3 and
        // 4 switching or unit. 1322 is 5 * 256 + 42, and 42 is binary 101010: direction 2, time 0,
        // switching 1. The high byte gives the timing number 5.
        QTest::newRow("1322") << 1322 << QStringList{T(8486), T(8489), T(8492), T(8495) + " 5" + T(8496)}
                              << QStringList{T(8478), T(8481), T(8484)};
        QTest::newRow("3, steps") << 3 << QStringList{T(8487), T(8489), T(8491), T(8494)}
                                  << QStringList{T(8479), T(8481), T(8483)};
        QTest::newRow("20, toggle, km/h")
            << 20 << QStringList{T(8488), T(8490), T(8493), T(8494)} << QStringList{T(8480), T(8482), T(8485)};
        // 24 sets both bits 3 and 4: switching treats that like 20, but for speeds there is no
        // unit, so the label is empty.
        QTest::newRow("24, no unit") << 24 << QStringList{T(8488), T(8489), T(8493), T(8494)}
                                     << QStringList{T(8480), T(8481), QString()};
    }
    void options()
    {
        QFETCH(int, value);
        const MemoryOptions f = format_function_options(value);
        QTEST((QStringList{f.direction, f.action_time, f.switching, f.timing}), "functions");
        const MemoryOptions s = format_speed_options(value);
        QTEST((QStringList{s.direction, s.action_time, s.unit_label}), "speeds");
    }

    void function_list_and_modes()
    {
        // Bit k stands for function k, so 5 gives f0 and f2, with a blank after each name.
        QCOMPARE(format_function_list(5), QStringLiteral("f0 f2 "));
        QCOMPARE(format_function_list(0), QStringLiteral(" --- "));
        QCOMPARE(format_function_list(-3), QStringLiteral(" --- "));
        // f12 is the last function; bit 13 is ignored.
        QCOMPARE(format_function_list((1 << 12) | (1 << 13)), QStringLiteral("f12 "));
        QCOMPARE(format_operating_mode(10), T(8456));
        QCOMPARE(format_operating_mode(20), T(8457));
        QCOMPARE(format_operating_mode(26), T(8463));
        // Modes 11 to 19 are a gap in the numbering, though the texts run on without one: 10 has
        // 8456 and 20 has 8457.
        for (int code : {11, 12, 19, 27, -1})
            QCOMPARE(format_operating_mode(code), QStringLiteral(" ??? "));
    }
};

QTEST_MAIN(TestReportTexts)
#include "tst_report_texts.moc"
