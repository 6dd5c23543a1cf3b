// Known answers of the mode pages' pure tables: general-option enabling and
// family layout by article code, LNCV 2 and LNCV 16; next pages; the feedback
// properties rows; the speed-step tables.
#include "editors/automation/modes/mode_page_rules.h"
#include "services/working_state.h"

#include <QtTest>

namespace
{
// Stands in the rows for an LNCV that holds no value, which is a different input from 0: mode 0
// still gives the boxes a setting, N in LNCV 2 can leave them alone.
constexpr int N = kNoValue;
// "110100": box i enabled where the character is '1'; "-" untouched.
QString boxes_text(const GeneralOptionEnables &e)
{
    // An empty optional means the rule leaves the boxes as they are. It must stay distinct from
    // six disabled boxes, which would read "000000".
    if (!e.boxes)
        return QStringLiteral("-");
    QString s;
    for (bool b : *e.boxes)
        s += b ? u'1' : u'0';
    return s;
}
QString startup_text(const GeneralOptionEnables &e)
{
    // Presence is tested before the value is read, so "-" (no statement) and "off" stay two
    // different answers.
    return !e.startup ? QStringLiteral("-") : *e.startup ? QStringLiteral("on") : QStringLiteral("off");
}
} // namespace

// Qt Test runs each slot that has a matching _data slot once per row, and QFETCH and QTEST find
// the columns by name. Results are flattened to short texts, so one string comparison covers
// several fields and a failure shows them side by side.
class TestModeRules : public QObject
{
    Q_OBJECT
private slots:
    void generalOptionEnables_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lncv2");
        QTest::addColumn<int>("lncv16");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<QString>("startup");
        QTest::newRow("8372 always") << 8372 << N << N << "111000"
                                     << "-";
        QTest::newRow("8372 automatic") << 8372 << 23 << 205 << "111000"
                                        << "-";
        // Without a mode an 814x article leaves the boxes alone, while 8372 above gets the same
        // boxes with or without one.
        QTest::newRow("8140 no mode") << 8140 << N << N << "-"
                                      << "-";
        // Modes 1 and 3 add boxes 5 and 6 to box 1; modes 0 and 2 below leave box 1 alone enabled.
        QTest::newRow("8141 mode 1") << 8141 << 1 << N << "100011"
                                     << "-";
        QTest::newRow("8149 mode 3") << 8149 << 3 << N << "100011"
                                     << "-";
        QTest::newRow("8140 mode 0") << 8140 << 0 << N << "100000"
                                     << "-";
        QTest::newRow("8141 mode 2") << 8141 << 2 << N << "100000"
                                     << "-";
        QTest::newRow("8149 block") << 8149 << 7 << N << "101100"
                                    << "-";
        // The missing mode wins over the software number: 205 would otherwise turn startup on.
        QTest::newRow("8151 no mode") << 8151 << N << 205 << "-"
                                      << "-";
        // No value in LNCV 16 counts as old software, so startup is off just as with 201.
        QTest::newRow("8151 old software, mode 1") << 8151 << 1 << N << "110000"
                                                   << "off";
        QTest::newRow("8151 old software, automatic") << 8151 << 4 << 201 << "111000"
                                                      << "off";
        QTest::newRow("8151 new software, mode 0") << 8151 << 0 << 205 << "110000"
                                                   << "on";
        QTest::newRow("8151 new software, mode 2") << 8151 << 2 << 205 << "110010"
                                                   << "on";
        QTest::newRow("8151 new software, automatic") << 8151 << 23 << 206 << "111110"
                                                      << "on";
        // Pins the border from below: 204 is still old, 205 is new. In mode 23 boxes 4 and 5 are
        // what new software adds, 111000 becoming 111110.
        QTest::newRow("8151 software 204") << 8151 << 23 << 204 << "111000"
                                           << "off";
    }
    void generalOptionEnables()
    {
        QFETCH(int, code);
        QFETCH(int, lncv2);
        QFETCH(int, lncv16);
        const GeneralOptionEnables e = general_option_enables(code, lncv2, lncv16);
        QTEST(boxes_text(e), "boxes");
        QTEST(startup_text(e), "startup");
    }

    void familyLayout_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lncv16");
        // detector wording, speed/software shown, feedback shown, family frames,
        // functions 9/10, software option, Frame4 caption, option 4 caption, mode names
        QTest::addColumn<QString>("layout");
        QTest::newRow("8140") << 8140 << N << "1 0 0 1 1 -1 1658 1661 1647 on";
        QTest::newRow("8141") << 8141 << N << "1 0 1 1 1 -1 1659 1661 1647 on";
        QTest::newRow("8149") << 8149 << 205 << "1 0 1 1 1 -1 1659 1661 1647 on";
        // A missing software number gives the same layout as 204. From 205 on, functions 9/10 and
        // the software option change from 0 to 1; in the 814x rows that option is -1.
        QTest::newRow("8151 old") << 8151 << N << "0 1 0 0 0 0 0 1662 1651 -";
        QTest::newRow("8151 204") << 8151 << 204 << "0 1 0 0 0 0 0 1662 1651 -";
        QTest::newRow("8151 new") << 8151 << 205 << "0 1 0 0 1 1 0 1662 1651 -";
        QTest::newRow("8372 new") << 8372 << 210 << "0 1 0 0 1 1 0 1662 1651 -";
    }
    void familyLayout()
    {
        QFETCH(int, code);
        QFETCH(int, lncv16);
        const FamilyLayout f = family_layout(code, lncv16);
        const QString startup = !f.startup_enabled ? QStringLiteral("-") : *f.startup_enabled ? "on" : "off";
        // The order of the arguments must match the column's text. Qt reads %10 as the tenth
        // marker, not as %1 followed by a zero, and the casts print the flags as 0 or 1.
        const QString got = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                                .arg(int(f.detector_wording))
                                .arg(int(f.speed_and_software_shown))
                                .arg(int(f.feedback_shown))
                                .arg(int(f.family_frames_shown))
                                .arg(int(f.functions_9_10_enabled))
                                .arg(f.software_option)
                                .arg(f.railcom_caption)
                                .arg(f.option4_caption)
                                .arg(f.first_mode_name_text)
                                .arg(startup);
        QTEST(got, "layout");
    }

    void nextPages()
    {
        const QStringList first{"frmPe", "frmAuf", "frmBlo", "frmBlo2", "frmSensor", "frmEinfahr", "frmAusfahr"};
        const QStringList second{"frm81510_8", "frm81510_3", "frm81510_1", "frm81510_2",
                                 "frm81510_9", "frm81510_6", "frm81510_4"};
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(next_page_window(1, k), first[k]);
            QCOMPARE(next_page_window(2, k), second[k]);
        }
        // An index just outside 0 to 6 gives an empty name.
        QVERIFY(next_page_window(1, -1).isEmpty());
        QVERIFY(next_page_window(2, 7).isEmpty());
        // Indexed by i from 0 to 10, so the array needs eleven entries; -1 means no editor kind,
        // and 7 to 10 share kind 6.
        const int kinds[] = {-1, -1, 0, 0, 1, 2, 5, 6, 6, 6, 6};
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(second_generation_editor_kind(i), kinds[i]);
    }

    void feedbackRows_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // In row 133 the last digit is the state and the rest the address: 1231 splits into 123
        // and 1. Any last digit but 0 or 1 leaves the number whole, with state -1.
        QTest::newRow("green") << 133 << 1231 << "123" << 1;
        QTest::newRow("red") << 133 << 1230 << "123" << 0;
        QTest::newRow("other digit") << 133 << 1235 << "1235" << -1;
        // 1 splits into address 0 and state 1, and address 0 shows as empty text. The value 0 is
        // not split at all and shows "-".
        QTest::newRow("green of address 0") << 143 << 1 << "" << 1;
        QTest::newRow("zero") << 143 << 0 << "-" << -1;
        QTest::newRow("negative") << 131 << -4 << "-" << -1;
        QTest::newRow("no value") << 136 << N << "-" << -1;
        // 4001 ends in 1 but stays whole, because the row number decides whether a value is split.
        QTest::newRow("plain row") << 130 << 4001 << "4001" << -1;
    }
    void feedbackRows()
    {
        QFETCH(int, n);
        QFETCH(int, value);
        const FeedbackRowShown s = feedback_row_shown(n, value);
        QTEST(s.text, "text");
        QTEST(s.state, "state");
    }

    void feedbackLimitsAndStores()
    {
        // 0 means accepted, anything else is the number of the message text. The pairs probe the
        // last accepted value and the first refused one, and rows ten apart share a limit, such as
        // 130 and 140.
        QCOMPARE(feedback_limit_message(130, 4095), 0);
        QCOMPARE(feedback_limit_message(140, 4096), 1779);
        QCOMPARE(feedback_limit_message(137, 255), 0);
        QCOMPARE(feedback_limit_message(147, 256), 1781);
        QCOMPARE(feedback_limit_message(134, 2048), 0);
        QCOMPARE(feedback_limit_message(144, 2049), 1783);
        QCOMPARE(feedback_limit_message(150, 2048), 0);
        QCOMPARE(feedback_limit_message(150, 2049), 1777);
        // The reverse of the split above: 123 * 10 + 0 gives 1230. Row 131 ignores the state and
        // stores 25 unchanged, and a negative entry stores nothing.
        QCOMPARE(feedback_store_value(133, 123, 0), std::optional<int32_t>(1230));
        QCOMPARE(feedback_store_value(133, 123, 1), std::optional<int32_t>(1231));
        QCOMPARE(feedback_store_value(131, 25, 0), std::optional<int32_t>(25));
        QCOMPARE(feedback_store_value(131, -25, 0), std::nullopt);
    }

    void speedSteps()
    {
        const struct {
            int steps, last;
        } known[] = {{14, 124}, {27, 121}, {28, 124}, {31, 124}};
        for (const auto &k : known) {
            const std::vector<int> v = speed_step_values(k.steps);
            // The size comes first: a failed QCOMPARE leaves the slot, so front() and back() are
            // not reached on an empty vector.
            QCOMPARE(int(v.size()), k.steps);
            QCOMPARE(v.front(), 2);
            QCOMPARE(v.back(), k.last);
            QVERIFY(std::is_sorted(v.begin(), v.end()));
        }
        // Inner values are pinned because even spacing does not yield them: 14 steps from 2 to 124
        // would put about 58 at index 6, but the table has 57.
        QCOMPARE(speed_step_values(28)[4], 20);
        QCOMPARE(speed_step_values(14)[6], 57);
        QCOMPARE(speed_step_values(27)[13], 62);
        QCOMPARE(speed_step_values(31)[1], 8);
        // An unlisted step count gives an empty vector, not the nearest table.
        QVERIFY(speed_step_values(15).empty());
    }
};

// The rules are plain functions without widgets, so a core application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestModeRules)
#include "tst_mode_rules.moc"
