// The report's sections, one table per family: values in, printed lines out.
#include "editors/modules/lightsignal/signal_outputs.h"
#include "report/report_texts.h"
#include "report_helpers.h"
#include "services/app_paths.h"
#include "services/settings.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QtTest>

using Values = QList<QPair<int, int>>;
// Each pair is an LNCV number and its value. The macro lets QtTest carry the list as a data
// column; the alias is needed because the comma in the template arguments would split the macro's
// argument. It must stand at global scope, before the unnamed namespace.
Q_DECLARE_METATYPE(Values)

namespace
{
// Expected lines are built from the same text table the report uses, so the cases check which
// texts are chosen and how they are joined, not their wording.
QString T(int n)
{
    return get_text(n);
}

// Expected logical lines as the engine prints them: long ones in two parts.
QStringList as_printed(const QStringList &lines, int indent = 0)
{
    QStringList out;
    const QString pad(indent, ' ');
    for (const QString &l : lines) {
        // The indent takes its share of the 80 columns. The split is the report's own function, so
        // its correctness is not tested here but in the wrap cases of the engine test.
        const auto [head, tail] = split_report_text(l, 80 - indent);
        out << pad + head;
        if (!tail.isEmpty())
            out << pad + tail;
    }
    return out;
}

void apply(const Values &values)
{
    // Everything is marked unread first, so an LNCV a row does not name has no value. If a number
    // appears twice, the later pair wins.
    lncv_values.fill(kNoValue);
    for (const auto &[n, v] : values)
        lncv_values[n] = v;
}

// expected stands in lines as one block; exact: and nothing else.
void check_lines(const QStringList &lines, const QStringList &expected, bool exact)
{
    // A failing check returns from this helper alone; the calling test function goes on with its
    // next statement.
    if (exact) {
        QCOMPARE(lines, expected);
        return;
    }
    // The block has to be contiguous and in order. If it is longer than the output, the loop is
    // never entered and the case fails with both texts shown.
    for (qsizetype i = 0; i + expected.size() <= lines.size(); ++i)
        if (lines.mid(i, expected.size()) == expected)
            return;
    QFAIL(qPrintable("block not found:\n" + expected.join('\n') + "\nin:\n" + lines.join('\n')));
}

// The line expected at the end of a booster report.
const QString kDash(77, '-');
} // namespace

// Most cases are table rows of article, LNCV values, expected lines and the exact flag, handled by
// run_case(). Cases that need page positions, the output table or KVT.INI have their own
// functions.
class TestReportSections : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

    void add_columns()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("exact");
    }
    // The report is printed inside this call, so any other global it depends on has to be set
    // beforehand.
    void run_case()
    {
        QFETCH(QString, article);
        QFETCH(Values, values);
        QFETCH(QStringList, expected);
        QFETCH(bool, exact);
        apply(values);
        check_lines(report_lines(article), expected, exact);
    }

private slots:
    void init()
    {
        env_ = std::make_unique<TestEnv>();
        reset_run_state();
        // The signal decoder case writes to this global table; without the reset its outputs would
        // carry over into later cases.
        output_table = OutputTable{};
    }

    void small_modules_data()
    {
        add_columns();
        const auto bits = [](std::initializer_list<int> t) {
            QStringList l;
            for (int n : t)
                l << T(n);
            return as_printed(l);
        };
        // Each of the low seven bits picks one of two neighbouring texts: bit k gives 8608 + 2k
        // when clear and one more when set. 5 is binary 101, so bits 0 and 2 give 8609 and 8613,
        // and clear bit 1 gives 8610.
        QTest::newRow("booster LNCV 3 = 5")
            << "72140" << Values{{3, 5}}
            << QStringList{T(8630) + "5)"} + bits({8609, 8610, 8613, 8614, 8616, 8618, 8620}) + QStringList{kDash}
            << false;
        QTest::newRow("booster LNCV 3 = 6")
            << "72110" << Values{{3, 6}} << QStringList{T(8630) + "6)"} + bits({8608, 8611, 8613}) << false;
        QTest::newRow("booster LNCV 3 none")
            << "72110" << Values{} << QStringList{T(8630) + "0)"} + bits({8608, 8610, 8612, 8614, 8616, 8618, 8620})
            << false;
        // 200 is not taken bit by bit, as it has bits 0, 1 and 2 clear. The expected texts are
        // those of 127, all seven set, while the heading keeps the 200.
        QTest::newRow("booster LNCV 3 = 200")
            << "72110" << Values{{3, 200}}
            << QStringList{T(8630) + "200)"} + bits({8609, 8611, 8613, 8615, 8617, 8619, 8621}) << false;
        QTest::newRow("booster LNCV 5 = 13")
            << "72170" << Values{{5, 13}} << QStringList{T(8632) + "13)", T(8623), T(8626), T(8628), kDash} << false;
        // 3 and 15 get no option lines: the heading shows the value and the dashes follow at once,
        // unlike 13 above.
        QTest::newRow("booster LNCV 5 = 3") << "72170" << Values{{5, 3}} << QStringList{T(8632) + "3)", kDash} << false;
        QTest::newRow("booster LNCV 5 = 15")
            << "72170" << Values{{5, 15}} << QStringList{T(8632) + "15)", kDash} << false;
        // A negative value is shown as 0.
        QTest::newRow("booster negative") << "72170" << Values{{1, -4}} << QStringList{T(8629) + "0)", kDash} << false;
        // Unread values appear as 66666 in this section. The second list puts a 0 behind the
        // number, which makes 666660.
        QTest::newRow("feedback 8 unread")
            << "73240" << Values{} << QStringList{T(8375) + " 8 :  66666", "", T(8376) + " 1 :  666660" + T(8377)}
            << false;
        // The unread value is decoded like any other: 66666 ends in binary 010, which agrees with
        // first, second and first choice of the three text pairs.
        QTest::newRow("feedback 8 options of 66666")
            << "73220" << Values{}
            << QStringList{"", T(8380), "   " + T(8381), "   " + T(8384), "   " + T(8385), T(8387) + " 66666"} << false;
        QTest::newRow("feedback 16 lists")
            << "73250" << Values{{16, 7}, {56, 3}} << QStringList{T(8388) + " 16 :  7"} << false;
        // A zero counts as nothing to list here, so the heading stands alone.
        QTest::newRow("76710 empty") << "76710" << Values{{1, 0}} << QStringList{T(8563)} << true;
        QTest::newRow("76710 one") << "76710" << Values{{5, 100}, {81, 3}}
                                   << QStringList{T(8563), T(8564) + "5" + T(8565) + "100"} << true;
        QTest::newRow("table unread") << "76780" << Values{} << QStringList{T(8566)} << true;
        // LNCV 0 is left out of the table, while a negative value is listed as it is.
        QTest::newRow("table user article")
            << "12345" << Values{{0, 9}, {3, -2}} << QStringList{T(8566), T(8567) + "3" + T(8568) + "-2"} << true;
    }
    void small_modules()
    {
        lncv_count = 10;
        run_case();
    }

    void feedback16_empty_line_after_heading()
    {
        apply({});
        RecordingSurface rec;
        report_lines("73230", &rec);
        // The page is read with its three header lines, so index 11 is the ninth report line on
        // page 2.
        const QStringList page2 = rec.page_texts(2);
        QCOMPARE(page2[11], T(8393));
        QCOMPARE(page2[12], QString());
        QCOMPARE(page2[13], "   " + T(8394));
    }

    void panels_and_displays_data()
    {
        add_columns();
        QTest::newRow("switch panel") << "74300" << Values{{10, 1224}, {11, -5}, {135, 50}, {100, 1234}, {103, -7}}
                                      << QStringList{T(8513),
                                                     T(8514) + " 10" + T(8515) + T(8508) + " 2",
                                                     "",
                                                     T(8516),
                                                     "",
                                                     T(8519),
                                                     T(8521) + " 3" + T(8522) + " 5: " + T(8500) + " 5" + T(8501),
                                                     T(8521) + " 10" + T(8522) + " 3: ",
                                                     T(8520) + " 10: " + T(8511) + " 123" + T(8512)}
                                      << true;
        QTest::newRow("switch panel unread")
            << "74300" << Values{} << QStringList{T(8513), "", T(8516), "", T(8519)} << true;
        QTest::newRow("74340 mode 7") << "74340" << Values{{18, 7}, {19, 4}} << QStringList{"", T(8529), T(8534) + " 4"}
                                      << false;
        // Zero in LNCV 16 is replaced by a text of its own, whereas 15 shows its number.
        QTest::newRow("74340 empty memory")
            << "74340" << Values{{16, 0}, {15, 33}}
            << QStringList{T(8524) + " 15" + T(8525) + " 33", T(8526) + " 16" + T(8527)} << false;
        // The heading starts at the margin and its details are indented by 2, so those wrap at 78
        // characters.
        QTest::newRow("74350 clock mode 1")
            << "74350" << Values{{34, 1}, {35, 60}}
            << QStringList{T(8553)} + as_printed({T(8555), T(8556) + " 60" + T(8557)}, 2) << false;
        QTest::newRow("74350 weekday 0") << "74350" << Values{{37, 0}} << QStringList{T(8546), "  " + T(8547)} << false;
        // LNCVs go in pairs, content code and parameter: 1 and 2 for the first entry, 3 and 4 for
        // the second. Parameter 3 becomes the letter C; 27 lies past Z and stays a number.
        QTest::newRow("74350 channel 27 as number")
            << "74350" << Values{{1, 8}, {2, 27}, {3, 8}, {4, 3}}
            << QStringList{T(8536), "  1: " + T(8475) + " 27", "  2: " + T(8475) + "C"} << false;
    }
    void panels_and_displays() { run_case(); }

    void signal_decoder_five_pages()
    {
        // The times are printed with the default locale's decimal sign, hence 0,5 and 1,5 below.
        QLocale::setDefault(QLocale(QLocale::German));
        apply({{21, 17}, {22, 0}});
        output_table[1].Beschreibung = QStringLiteral("Einfahrt");
        // The unread mark 66666 and the negative entry are both printed as 0, giving 2, 3, 0, 0,
        // 0.
        output_table[1].Aus = {2, 3, 66666, 0, -1};
        output_table[1].Schaltzeit = 0.5;
        output_table[1].Blinkrate1 = 1.5;
        output_table[2].Aus = {66666, 66666, 66666, 66666, 7};
        // A negative time also prints as 0. This output has no description either, which shows as
        // a dash, and its LNCV 22 of 0 gives text 8602 instead of a number.
        output_table[2].Schaltzeit = -1;
        const QStringList lines = report_lines("74310");
        // Restored before the checks, because a failing QCOMPARE leaves the function at once.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(print_last_page, 5);
        check_lines(lines,
                    {T(8600) + "1" + T(8601) + "17", "  Einfahrt", T(8603), "  2, 3, 0, 0, 0", T(8604) + "0,5",
                     T(8605) + "0", T(8606) + "1,5", T(8607) + "0", "", T(8600) + "2" + T(8601) + T(8602), "  -",
                     T(8603), "  0, 0, 0, 0, 7", T(8604) + "0"},
                    false);
    }

    void automation_data()
    {
        add_columns();
        // An unread mode is printed as mode 0; the mode texts shown here follow 8446 in order, so
        // mode 3 is 8449.
        QTest::newRow("unread") << "81500" << Values{}
                                << QStringList{T(8401) + T(8446), T(8404), T(8408), T(8409), T(8411)} << true;
        // An unknown mode ends the section after its first line.
        QTest::newRow("mode 27") << "81510" << Values{{2, 27}} << QStringList{T(8401) + " ??? "} << true;
        // LNCVs 0 and 1 are printed in this mode and in mode 1, but not in mode 2, where text 8404
        // takes their place.
        QTest::newRow("mode 3 sensors") << "8372" << Values{{0, 5}, {1, 6}, {2, 3}, {14, 99}, {15, 13}}
                                        << QStringList{T(8401) + T(8449), T(8402) + " 5", T(8403) + " 6", T(8407),
                                                       T(8408),           T(8410),        T(8412),        T(8413)}
                                        << true;
        // Just the low byte counts: 300 - 256 = 44, set right-aligned in eight columns.
        QTest::newRow("re-arming 300") << "81500" << Values{{2, 4}, {10, 300}}
                                       << QStringList{T(8434), "      44" + T(8437), T(8438)} << false;
        // 12 is printed as 2 under text 8420, ten taken off, while 3 in a later row keeps its
        // number under 8419. In the next row LNCV 15 is 32 and the offset is 100, so 115 becomes
        // 15.
        QTest::newRow("category 12") << "81500" << Values{{2, 4}, {12, 12}} << QStringList{T(8420) + " 2"} << false;
        QTest::newRow("category 115, fifteen categories")
            << "81510" << Values{{2, 4}, {12, 115}, {15, 32}, {16, 205}} << QStringList{T(8420) + " 15"} << false;
        QTest::newRow("category 3") << "81500" << Values{{2, 4}, {12, 3}} << QStringList{T(8419) + " 3"} << false;
        // LNCV 7 is read by mode: here just the number without its last digit, 1234, but in mode 4
        // below the full trigger text, where the final 0 also picks text 8501.
        QTest::newRow("mode 7 accessory")
            << "81500" << Values{{2, 7}, {7, 12340}, {8, 20011}}
            << QStringList{T(8428) + " 1234", T(8431), "   " + T(8503) + " 2" + T(8504) + " 1"} << false;
        QTest::newRow("mode 4 accessory") << "81500" << Values{{2, 4}, {7, 12340}}
                                          << QStringList{T(8429), "   " + T(8500) + " 1234" + T(8501)} << false;
        // Memory 3 takes its values from LNCVs 22, 32 and 42: loco selector, function bits (5
        // gives f0 and f2) and options. Memories before it have no values and are skipped, yet the
        // number stays 3.
        const QStringList memory3{"",
                                  T(8570),
                                  T(8571) + " 3:",
                                  T(8572) + T(8498),
                                  T(8573) + "f0 f2 ",
                                  T(8574) + T(8492),
                                  T(8575) + T(8495) + " 5" + T(8496)};
        const Values mem{{22, 20000}, {32, 5}, {42, 1322}};
        // The same option value 1322 yields more or fewer lines by mode: direction and action time
        // in mode 7, direction alone in mode 2, neither in mode 1.
        QTest::newRow("memory 3, mode 7")
            << "81500" << Values{{2, 7}} + mem << memory3 + QStringList{T(8579) + T(8486), T(8580) + T(8489)} << false;
        QTest::newRow("memory 3, mode 2") << "81500" << Values{{2, 2}} + mem
                                          << QStringList{T(8401) + T(8448), T(8404), T(8408), T(8409), T(8411)} +
                                                 memory3 + QStringList{T(8578) + T(8486)}
                                          << true;
        QTest::newRow("memory 3, mode 1")
            << "81500" << Values{{2, 1}} + mem
            << QStringList{T(8401) + T(8447), T(8402) + " 0", T(8403) + " 0", T(8407), T(8408), T(8409), T(8411)} +
                   memory3
            << true;
        // In mode 3, LNCV 25 belongs to the second sensor's group, where memory numbers start
        // again at 1.
        QTest::newRow("mode 3 sensor 2") << "81500" << Values{{2, 3}, {25, 12}}
                                         << QStringList{"", T(8445) + T(8570),
                                                        T(8571) + " 1:", T(8572) + T(8497) + " 12"}
                                         << false;
        // Speed entries are spread over three ranges: 50, 60 and 70 make the first, 51, 61 and 71
        // the second. Option 24 has no unit label, so that line is just the signed number.
        QTest::newRow("speed units, 24 unlabelled")
            << "81500" << Values{{2, 1}, {50, 7}, {60, 80}, {70, 8}, {51, 7}, {61, 50}, {71, 24}}
            << QStringList{T(8582) + " 1:", T(8583) + T(8497) + " 7", T(8484) + " 80",
                           T(8582) + " 2:", T(8583) + T(8497) + " 7", " 50"}
            << false;
        QTest::newRow("exit manager track") << "81500" << Values{{2, 9}, {20, 12}, {21, 20011}}
                                            << QStringList{"",
                                                           T(8371),
                                                           T(8372) + " 1: ",
                                                           T(8373) + " 12",
                                                           T(8370),
                                                           QString(10, ' ') + T(8503) + " 2" + T(8504) + " 1",
                                                           T(8374)}
                                            << false;
        Values loco_slots{{2, 8}, {20, 12}};
        // Eight locos in LNCVs 22 to 29 show the line break after six names; the full line keeps
        // its closing comma and blank. LNCV 21 is not set and prints as accessory 0.
        for (int s = 0; s < 8; ++s)
            loco_slots.append({22 + s, 1001 + s});
        QTest::newRow("loco slots 1001-1008")
            << "81500" << loco_slots
            << QStringList{T(8369), QString(10, ' ') + T(8500) + " 0" + T(8501), T(8374),
                           "    Lok 1001, Lok 1002, Lok 1003, Lok 1004, Lok 1005, Lok 1006, ", "    Lok 1007, Lok 1008"}
            << false;
    }
    void automation() { run_case(); }

    // The speed measurement reads the gauge and its constant from KVT.INI; what
    // is missing there, or cannot be used, comes from the settings template.
    void speed_measurement_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<int>("gauge"); // Spurweite afterwards (it starts at 9)
        QTest::newRow("20 mm") << QByteArray("[Spurweite]\nSpur=2\n[KonstanteA]\nSpur2=1566\n") << " 20" << 2;
        // With no file at all, both gauge and constant come from the template, with the same
        // result as the first row.
        QTest::newRow("no file") << QByteArray() << " 20" << 2;
        QTest::newRow("constant 0") << QByteArray("[Spurweite]\nSpur=2\n[KonstanteA]\nSpur2=0\n") << " 20" << 2;
        QTest::newRow("constant text") << QByteArray("[Spurweite]\nSpur=2\n[KonstanteA]\nSpur2=x\n") << " 20" << 2;
        // Gauge 0 is a valid choice, not a missing one: it is kept, and its constant halves the
        // distance, 31320 / 3132 = 10.
        QTest::newRow("gauge 0") << QByteArray("[Spurweite]\nSpur=0\n[KonstanteA]\nSpur0=3132\n") << " 10" << 0;
        // A gauge outside the known ones is replaced by 2, as is text in the next row.
        QTest::newRow("gauge 7") << QByteArray("[Spurweite]\nSpur=7\n") << " 20" << 2;
        QTest::newRow("gauge text") << QByteArray("[Spurweite]\nSpur=H0\n") << " 20" << 2;
    }
    void speed_measurement()
    {
        QFETCH(QByteArray, ini);
        // A file left by the previous row must go, or the row without a file would read it;
        // removing a file that does not exist does no harm.
        QFile::remove(ini_path);
        if (!ini.isEmpty())
            put_file(ini_path, ini);
        // No row expects 9, so the check at the end proves that the report itself set the gauge.
        Spurweite = 9;
        // 20 * 1566 = 31320, which divided by the constant 1566 gives the distance 20.
        apply({{2, 4}, {14, 20 * 1566}});
        QFETCH(QString, distance);
        check_lines(report_lines("81500"), {T(8405) + distance + T(8406)}, false);
        QTEST(Spurweite, "gauge");
    }
};

QTEST_MAIN(TestReportSections)
#include "tst_report_sections.moc"
