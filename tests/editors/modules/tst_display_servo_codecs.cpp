// The display and servo modules' codings, known answers without any window.
#include "editors/framework/leading_number.h"
#include "editors/modules/display/display_codec.h"
#include "editors/modules/servo/servo_codec.h"

#include <QtTest>
#include <array>

using display::ClockField;
using servo::Kind;

// Checks the pure coding functions of the display and servo modules, which turn typed text and
// LNCV values into stored numbers, list entries and hint numbers. Tables of rows feed most checks,
// while the smaller rules are asserted directly in one method. Nothing here opens a window or
// keeps state between tests, so a failure points at a coding rule and not at a widget. Limits are
// tested on both sides, because what lies beyond them differs by field: some refuse, some store 0,
// some store the no-value number and some clamp the text.
Q_DECLARE_METATYPE(ClockField)
Q_DECLARE_METATYPE(Kind)

namespace
{

// Marks "no value". It lies above 65535, so it cannot collide with a number an unsigned 16-bit
// LNCV holds. The tests use it both as input, for an LNCV without a value, and as the expected
// result of a refused entry.
constexpr int kNo = 66666;

// Gives a plain literal the UTF-16 form that leading_value takes; the row-driven tests convert
// from QString directly instead.
std::u16string u16(const char *s)
{
    return QString::fromUtf8(s).toStdU16String();
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name without that ending and
// runs the latter once per row. QFETCH finds a column by its name and type, so renaming or
// retyping a column means changing both slots.
class TestDisplayServoCodecs : public QObject
{
    Q_OBJECT

private slots:
    // Parsing stops at the first character that cannot continue the number, and text without a
    // leading number gives 0 and not an error. Callers therefore cannot tell "abc" or "-" from a
    // typed 0 by the result alone.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("dash") << "-" << qint64(0);
        QTest::newRow("letters") << "abc" << qint64(0);
        QTest::newRow("digits then letters") << "12ab" << qint64(12);
        QTest::newRow("negative") << "-35" << qint64(-35);
        // Blanks are skipped even between digits, so " 1 2" reads as 12 and not as 1.
        QTest::newRow("blanks") << " 1 2" << qint64(12);
        // Halves round to the even neighbour: 2.5 gives 2 while 3.5 gives 4. Plain rounding up
        // would pass the second row and fail this one.
        QTest::newRow("half down to even") << "2.5" << qint64(2);
        QTest::newRow("half up to even") << "3.5" << qint64(4);
        QTest::newRow("below half") << "0.4" << qint64(0);
        QTest::newRow("beyond 32 bits") << "99999999999" << qint64(99999999999);
        // Numbers too large for 64 bits stop at the limit of the type instead of wrapping, so a
        // later range check still sees them as out of range.
        QTest::newRow("beyond 64 bits") << "999999999999999999999999" << std::numeric_limits<qint64>::max();
        QTest::newRow("far below") << "-999999999999999999999999" << std::numeric_limits<qint64>::min();
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        // The function takes both UTF-16 and narrow text; each row runs through both so that the
        // two forms cannot drift apart.
        QCOMPARE(qint64(leading_number64(text.toStdU16String())), value);
        QCOMPARE(qint64(leading_number64(text.toStdString())), value);
    }

    void modeToListIndex_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("index");   // -1: unwritten
        QTest::addColumn<int>("channel"); // -1: channel box untouched
        QTest::newRow("0 invalid") << 0 << 0 << -1 << -1;
        // For codes 1 to 4 the list index equals the code and the parameter plays no part in the
        // choice.
        for (int c = 1; c <= 4; ++c)
            QTest::addRow("loco %d", c) << c << 100 << c << -1;
        // Codes 5, 6 and 7 each own two neighbouring entries: parameter 0 selects the first, a
        // positive one the second. So 5 with 0 gives entry 5 and 5 with 100 gives entry 6. The
        // no-value number counts as positive, but a negative parameter matches neither entry.
        QTest::newRow("5, 0") << 5 << 0 << 5 << -1;
        QTest::newRow("5, 100") << 5 << 100 << 6 << -1;
        QTest::newRow("5, no value") << 5 << kNo << 6 << -1;
        QTest::newRow("5, negative") << 5 << -1 << -1 << -1;
        QTest::newRow("6, 0") << 6 << 0 << 7 << -1;
        QTest::newRow("6, 100") << 6 << 100 << 8 << -1;
        QTest::newRow("7, 0") << 7 << 0 << 9 << -1;
        QTest::newRow("7, 66666") << 7 << kNo << 10 << -1;
        for (int ch : {1, 2, 3, 4})
            QTest::addRow("8, channel %d", ch) << 8 << ch << 11 << ch;
        // An unknown channel still selects entry 11 but sets the channel box to its index 0. That
        // differs from -1 in this column, which means the box is not touched at all.
        QTest::newRow("8, channel 7") << 8 << 7 << 11 << 0;
        QTest::newRow("8, channel 0") << 8 << 0 << 11 << 0;
        QTest::newRow("9") << 9 << 0 << 12 << -1;
        QTest::newRow("10") << 10 << 0 << 13 << -1;
        QTest::newRow("11 invalid") << 11 << 0 << -1 << -1;
    }
    void modeToListIndex()
    {
        QFETCH(int, code);
        QFETCH(int, parameter);
        QFETCH(int, index);
        QFETCH(int, channel);
        const auto got = display::display_mode_to_list_index(code, parameter);
        QCOMPARE(got.has_value(), index >= 0);
        // Rows for invalid codes end here, since there is no result to read and no entry to look
        // up.
        if (!got)
            return;
        QCOMPARE(got->index, index);
        QCOMPARE(got->channel.value_or(-1), channel);
        // Choosing that entry gives the code back.
        QCOMPARE(display::mode_entry(index)->code, code);
    }

    void modeEntries()
    {
        using display::Parameter;
        // Entries run from 0 to 13, and an index outside them yields nothing, so callers must test
        // the result before using it.
        QVERIFY(!display::mode_entry(14) && !display::mode_entry(-1));
        QCOMPARE(display::mode_entry(5)->parameter, Parameter::Zero);
        QCOMPARE(display::mode_entry(6)->parameter, Parameter::FromBox);
        QCOMPARE(display::mode_entry(11)->parameter, Parameter::Unchanged);
        QVERIFY(display::mode_entry(11)->channel_box && !display::mode_entry(11)->value_box);
        QVERIFY(display::mode_entry(12)->value_dash && display::mode_entry(12)->value_box);
        // Both numbers are the entry plus 1276, so the order of the list entries and the order of
        // their texts must stay in step.
        QCOMPARE(display::mode_entry_text(1), 1277);
        QCOMPARE(display::mode_entry_text(13), 1289);
        // An address outside 0 to 2048 becomes 0 and is not clamped: 2049 gives 0, not 2048. The
        // huge number shows that the check runs before any narrowing to int.
        for (auto [typed, stored] :
             {std::pair<qint64, int>{0, 0}, {1, 1}, {2048, 2048}, {2049, 0}, {-5, 0}, {99999999999, 0}})
            QCOMPARE(display::display_address_to_lncv(typed), stored);
    }

    void clockChecks_data()
    {
        // A test column needs a type known to Qt's meta-type system, which is what the declaration
        // near the top provides for this enum.
        QTest::addColumn<ClockField>("field");
        QTest::addColumn<qint64>("typed");
        QTest::addColumn<int>("message"); // 0: accepted
        QTest::newRow("hour 23") << ClockField::Hour << qint64(23) << 0;
        QTest::newRow("hour 24") << ClockField::Hour << qint64(24) << 1267;
        QTest::newRow("divisor 127") << ClockField::Divisor << qint64(127) << 0;
        QTest::newRow("divisor 128") << ClockField::Divisor << qint64(128) << 1269;
        QTest::newRow("brightness 255") << ClockField::Brightness << qint64(255) << 0;
        QTest::newRow("brightness 300") << ClockField::Brightness << qint64(300) << 1265;
        QTest::newRow("minute 0") << ClockField::Minute << qint64(0) << 0;
        QTest::newRow("minute 60") << ClockField::Minute << qint64(60) << 1266;
        QTest::newRow("sync 256") << ClockField::Sync << qint64(256) << 1268;
        QTest::newRow("sync negative") << ClockField::Sync << qint64(-1) << 1268;
        // 4294967296 is 2 to the power 32, so its low 32 bits are 0. Narrowed before the check, it
        // would pass as hour 0.
        QTest::newRow("hour over 32 bits") << ClockField::Hour << qint64(4294967296) << 1267;
    }
    void clockChecks()
    {
        QFETCH(ClockField, field);
        QFETCH(qint64, typed);
        QFETCH(int, message);
        const display::ClockCheck c = display::check_clock_entry(field, typed);
        QCOMPARE(c.accepted, message == 0);
        QCOMPARE(c.message, message);
        // The value is only compared for accepted entries; a refused one is judged by its message
        // number alone.
        if (c.accepted)
            QCOMPARE(qint64(c.value), typed);
    }

    void clockFillRules()
    {
        // A weekday outside the list falls back to index 0, whereas 7 is still a valid index of
        // its own.
        QCOMPARE(display::weekday_index(9), 0);
        QCOMPARE(display::weekday_index(7), 7);
        // Zero is treated differently by each field: minute 0 is a real value and is shown, while
        // address 0 is hidden and start time 0 is not saved.
        QVERIFY(display::shows_minute(0) && !display::shows_minute(kNo));
        QVERIFY(!display::shows_address(0) && display::shows_address(65535) && !display::shows_address(65536));
        QVERIFY(!display::saves_start_time(kNo) && !display::saves_start_time(0) && display::saves_start_time(5));
        // An unknown mode yields an empty result, which is not the same as mode 0. A caller can
        // thus leave the option buttons alone instead of selecting the first one.
        QVERIFY(!display::clock_mode_option(5) && display::clock_mode_option(4) == 4);
        QVERIFY(display::clock_mode_uses_sync(1) && display::clock_mode_uses_sync(4) &&
                !display::clock_mode_uses_sync(2));
        QCOMPARE(display::clock_field_lncv(ClockField::Brightness), 41);
        QVERIFY(display::receiver_mode_bits(3) == 3 && !display::receiver_mode_bits(7) &&
                !display::receiver_mode_bits(kNo));
    }

    // Fill and store rules per kind of box, with both clamps.
    void servoFields_data()
    {
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value"); // shown by a fill
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        // Two outcomes must be kept apart here: -1 means the entry yields no value to store, while
        // 66666 means the no-value number itself is the result.
        QTest::addColumn<int>("stored");    // -1: nothing stored
        QTest::addColumn<QString>("focus"); // text after entering ("=" unchanged)
        QTest::addColumn<QString>("leave"); // text after leaving
        // An address that is too high stores nothing, yet the box text is already corrected to
        // 2048 on entering. Correcting the text and storing a number are separate steps.
        QTest::newRow("address 0") << 1 << 0 << "0"
                                   << "2049" << -1 << "2048"
                                   << "2048";
        QTest::newRow("address kept") << 13 << kNo << "-"
                                      << "0" << -1 << "-"
                                      << "-";
        QTest::newRow("address 2048") << 4 << 2048 << "2048"
                                      << "2048" << 2048 << "2048"
                                      << "2048";
        QTest::newRow("position 0") << 2 << 0 << "0"
                                    << "0" << kNo << "-"
                                    << "-";
        // A fill shows 500 unclamped although typing accepts at most 455. Typing 456 gives the
        // no-value number, and the box is then corrected to 455.
        QTest::newRow("position 456") << 3 << 500 << "500"
                                      << "456" << kNo << "455"
                                      << "455";
        QTest::newRow("position 455") << 24 << 455 << "455"
                                      << "455" << 455 << "="
                                      << "455";
        QTest::newRow("position negative") << 5 << -3 << "-3"
                                           << "-7" << kNo << "-"
                                           << "-";
        // Rotation texts above the limit stay as they are on entering and become 255 only on
        // leaving, unlike positions, which are corrected at both moments.
        QTest::newRow("rotation 256") << 25 << 70000 << "-"
                                      << "256" << kNo << "="
                                      << "255";
        QTest::newRow("rotation empty") << 26 << 0 << "0"
                                        << "" << 0 << "-"
                                        << "-";
        // The leading zeros matter: the overlong text stores 0 and not 12, although tidying leaves
        // the text itself unchanged.
        QTest::newRow("rotation long") << 27 << 255 << "255"
                                       << "000012" << 0 << "="
                                       << "000012";
        QTest::newRow("feedback 5000") << 31 << 5000 << "-"
                                       << "4097" << kNo << "4096"
                                       << "4096";
        QTest::newRow("feedback 4096") << 34 << 4096 << "4096"
                                       << "4096" << 4096 << "="
                                       << "4096";
        QTest::newRow("output 2049") << 35 << 2049 << "-"
                                     << "2049" << kNo << "2048"
                                     << "2048";
        QTest::newRow("switch time 0") << 40 << 0 << "0"
                                       << "0" << kNo << "-"
                                       << "-";
        QTest::newRow("time constant 300") << 42 << 300 << "-"
                                           << "300" << kNo << "255"
                                           << "255";
        // A delay of 0 is shown by a fill but typed it gives the no-value number, and the dash
        // appears only on leaving.
        QTest::newRow("delay 0") << 61 << 0 << "0"
                                 << "0" << kNo << "="
                                 << "-";
        QTest::newRow("delay 255") << 59 << 1000 << "1000"
                                   << "255" << 255 << "="
                                   << "255";
        QTest::newRow("delay 256") << 64 << kNo << "-"
                                   << "256" << kNo << "="
                                   << "255";
    }
    void servoFields()
    {
        QFETCH(int, lncv);
        QFETCH(int, value);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, focus);
        QFETCH(QString, leave);
        // Each row must name an LNCV that has a kind, because the result is dereferenced without a
        // check; 29, 46 and 65 have none.
        const Kind kind = *servo::kind_of_lncv(lncv);
        const auto s = servo::shown_value(kind, value);
        QCOMPARE(s ? QString::number(*s) : QStringLiteral("-"), shown);
        const servo::Store st = servo::store_entry(kind, typed.toStdString());
        QCOMPARE(st.value.value_or(-1), stored);
        const servo::Tidy f = servo::tidy_box(kind, servo::Moment::Focus, typed.toStdString());
        QCOMPARE(f.text ? QString::fromStdString(*f.text) : QStringLiteral("="), focus);
        // Leaving is tested on the typed text itself and not on the result of entering, so the two
        // moments are independent checks.
        const servo::Tidy l = servo::tidy_box(kind, servo::Moment::Leave, typed.toStdString());
        // No text from tidy_box means the box keeps what it has, so the typed text is the expected
        // one here. The focus check writes "=" for the same case.
        QCOMPARE(l.text ? QString::fromStdString(*l.text) : typed, leave);
    }

    void servoRotationTexts()
    {
        // "256" key by key: 2, 25, then "-" and no value.
        QCOMPARE(*servo::store_entry(Kind::Rotation, "2").value, 2);
        QCOMPARE(*servo::store_entry(Kind::Rotation, "25").value, 25);
        const servo::Store s = servo::store_entry(Kind::Rotation, "256");
        QCOMPARE(*s.value, kNo);
        QCOMPARE(*s.text, std::string("-"));
        // The six characters come back cut to "0000", which is why the row with the same text
        // expects a stored 0.
        QCOMPARE(*servo::store_entry(Kind::Rotation, "000012").text, std::string("0000"));
        QVERIFY(!servo::kind_of_lncv(29) && !servo::kind_of_lncv(46) && !servo::kind_of_lncv(65));
    }

    void positionSteps_data()
    {
        QTest::addColumn<qint64>("v");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("acts");
        // 0 means the step gives no hint. Otherwise the number belongs to the hint's main text,
        // and the detail text lies four above it, so 1367 goes with 1371.
        QTest::addColumn<int>("hint");
        QTest::addColumn<qint64>("result");
        QTest::newRow("plus on empty") << qint64(0) << 1 << true << 1369 << qint64(1);
        QTest::newRow("minus on empty") << qint64(0) << -1 << false << 0 << qint64(0);
        QTest::newRow("minus at 1") << qint64(1) << -1 << true << 1367 << qint64(0);
        QTest::newRow("minus at 99") << qint64(99) << -1 << true << 1367 << qint64(98);
        // The hint for stepping down low values ends between 99 and 100: from 99 the step gives
        // 1367, from 100 it gives none.
        QTest::newRow("minus at 100") << qint64(100) << -1 << true << 0 << qint64(99);
        QTest::newRow("plus at 454") << qint64(454) << 1 << true << 1370 << qint64(455);
        QTest::newRow("plus at 455") << qint64(455) << 1 << false << 0 << qint64(0);
        QTest::newRow("minus at 455") << qint64(455) << -1 << true << 1368 << qint64(454);
    }
    void positionSteps()
    {
        QFETCH(qint64, v);
        QFETCH(int, direction);
        QFETCH(bool, acts);
        QFETCH(int, hint);
        QFETCH(qint64, result);
        const servo::Step s = servo::position_step(v, direction);
        QCOMPARE(s.acts, acts);
        QCOMPARE(s.hint_text, hint);
        if (hint)
            QCOMPARE(s.hint_detail, hint + 4);
        // A step that does not act has no meaningful value, so the result column of those rows is
        // not compared.
        if (acts)
            QCOMPARE(qint64(s.value), result);
    }

    void bitGroupsAndModes()
    {
        // The second argument is the highest value the group can hold. A value above it yields
        // nothing and is not masked down, so 256 with 255 does not turn into 0.
        QVERIFY(!servo::bit_group_bits(256, 255));
        QCOMPARE(*servo::bit_group_bits(129, 255), 129);
        QCOMPARE(*servo::bit_group_bits(5, 63), 5);
        QVERIFY(!servo::bit_group_bits(64, 63));
        QCOMPARE(*servo::bit_group_bits(8, 15), 8);
        QVERIFY(!servo::bit_group_bits(kNo, 15));
        QCOMPARE(servo::table_mode(2), 2);
        QCOMPARE(servo::table_mode(3), 0);
        QCOMPARE(servo::table_option_index(1, 0), 470);
        QCOMPARE(servo::table_option_index(2, 2), 962);
        QCOMPARE(servo::table_option_index(4, 1), 2001);
        QCOMPARE(servo::table_base(3), 1536);
        // A bar shows 0 for an entry outside 0 to 455, so 456 drops to 0 instead of stopping at
        // 455.
        for (auto [entry, bar] : {std::pair{kNo, 0}, {-5, 0}, {456, 0}, {455, 455}, {0, 0}})
            QCOMPARE(servo::bar_value(entry), bar);
    }

    // The interpolation help on the 128 entries of a shown half.
    void ramp_data()
    {
        QTest::addColumn<QList<int>>("before"); // pairs: entry, value
        QTest::addColumn<QList<int>>("anchor"); // index, value
        QTest::addColumn<bool>("help");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("moved");
        QTest::addColumn<QList<int>>("after");    // pairs: entry, value
        QTest::addColumn<QList<int>>("anchored"); // index, value, distance
        // Three bars separate 5 and 8, and 100 divided by 3 gives a whole step of 33. The moved
        // bar therefore ends at 100 + 3 * 33 = 199 and not at 200, and the anchor takes over that
        // 199.
        QTest::newRow("forward") << QList<int>{5, 100} << QList<int>{5, 100} << true << 8 << 200
                                 << QList<int>{5, 100, 6, 133, 7, 166, 8, 199} << QList<int>{8, 199, 3};
        // Going down, the step is -200 / 3 rounded to -67, giving 233, 166 and 99.
        QTest::newRow("backward") << QList<int>{10, 300} << QList<int>{10, 300} << true << 7 << 100
                                  << QList<int>{10, 300, 9, 233, 8, 166, 7, 99} << QList<int>{7, 99, 3};
        // With nothing stored yet the ramp starts at 1 and climbs by 6 a bar, so bar 50 gets 1 +
        // 50 * 6 = 301, one above the moved value.
        QTest::newRow("fresh window") << QList<int>{} << QList<int>{0, 0} << true << 50 << 300
                                      << QList<int>{0, 1, 1, 7, 2, 13, 49, 295, 50, 301} << QList<int>{50, 301, 50};
        // Without the help only the moved bar is written; entry 6 keeps its no-value number and
        // the distance is 0.
        QTest::newRow("help off") << QList<int>{5, 100} << QList<int>{5, 100} << false << 8 << 200
                                  << QList<int>{5, 100, 6, kNo, 8, 200} << QList<int>{8, 200, 0};
        // Moving the anchor bar itself leaves no distance to divide by, so only this entry changes
        // and both neighbours stay.
        QTest::newRow("anchor moved again") << QList<int>{5, 100, 4, 7} << QList<int>{5, 100} << true << 5 << 250
                                            << QList<int>{4, 7, 5, 250, 6, kNo} << QList<int>{5, 250, 0};
        // The step comes from the anchor's value, (100 - 200) / 2 = -50, but the ramp starts from
        // the entry, whose missing value counts as 455. Hence 405 and 355.
        QTest::newRow("backward from no value") << QList<int>{3, kNo} << QList<int>{3, 200} << true << 1 << 100
                                                << QList<int>{3, 455, 2, 405, 1, 355} << QList<int>{1, 355, 2};
        // Half of 55 rounds to 28, so the last bar would reach 456 and is held at 455.
        QTest::newRow("clamped at the top") << QList<int>{0, 400} << QList<int>{0, 400} << true << 2 << 455
                                            << QList<int>{0, 400, 1, 428, 2, 455} << QList<int>{2, 455, 2};
    }
    void ramp()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, anchor);
        QFETCH(bool, help);
        QFETCH(int, bar);
        QFETCH(int, moved);
        QFETCH(QList<int>, after);
        QFETCH(QList<int>, anchored);
        std::array<int, servo::kBars> entries;
        // Filling with the no-value number makes a write to a bar outside the ramp visible, since
        // the expected pairs can name such untouched entries.
        entries.fill(kNo);
        for (int i = 0; i + 1 < before.size(); i += 2)
            entries[size_t(before[i])] = before[i + 1];
        servo::Anchor a{anchor[0], anchor[1], 0};
        servo::store_bar(entries.data(), bar, moved, help, a);
        for (int i = 0; i + 1 < after.size(); i += 2)
            QCOMPARE(entries[size_t(after[i])], after[i + 1]);
        // The anchor is changed by the call: it moves to the bar just set, so the next ramp starts
        // there.
        QCOMPARE(a.index, anchored[0]);
        QCOMPARE(a.value, anchored[1]);
        QCOMPARE(a.distance, anchored[2]);
    }

    void timeStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << "0" << kNo;
        QTest::newRow("empty") << "" << kNo;
        QTest::newRow("256") << "256" << kNo;
        QTest::newRow("letters") << "abc" << kNo;
        QTest::newRow("negative") << "-3" << kNo;
        QTest::newRow("255") << "255" << 255;
        // The lower limit is tested before rounding: 0.4 is above 0, so it is accepted and then
        // rounds to 0, whereas a typed 0 gives the no-value number.
        QTest::newRow("0.4") << "0.4" << 0;
        QTest::newRow("2.5 to even") << "2.5" << 2;
    }
    void timeStep()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QCOMPARE(servo::time_step_entry(text.toStdU16String()), stored);
    }
    void timeStepSeconds()
    {
        // Each unit stands for 0.012 seconds, so 255 * 0.012 = 3.06.
        QCOMPARE(servo::time_step_seconds(255), 3.06);
        // A stored 0 counts as not set, just like the no-value number, so the 0 that "0.4" yields
        // also reads as unset.
        QVERIFY(!servo::time_step_set(0) && !servo::time_step_set(kNo) && servo::time_step_set(1));
        // leading_value keeps the fraction that leading_number64 rounds away.
        QCOMPARE(leading_value(u16("0.4")), 0.4);
    }
};

// This main creates no application object, so tests added here must not use widgets, the clipboard
// or an event loop.
QTEST_APPLESS_MAIN(TestDisplayServoCodecs)
#include "tst_display_servo_codecs.moc"
