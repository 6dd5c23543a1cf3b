// The report's frame: wrapping, paging, header, the notice page, the dispatch
// and the preview drawing exactly the printout's page.
#include "report/report_sections.h"
#include "report_helpers.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QtTest>

// The cases drive either ReportRun directly, through run_lines(), or the whole print_report(), and
// read back what a RecordingSurface noted, so no real printer is needed. Inputs and results such
// as lncv_values and print_last_page are globals shared by the tests. QtTest calls init() before
// each data row, so every row starts from a fresh state.
class TestReportEngine : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;

    // count report lines on a printer run; the texts given replace line k.
    static RecordingSurface run_lines(int count, const QMap<int, QString> &special = {}, int indent = 0)
    {
        // The run holds a pointer to this surface, so the surface is declared first and outlives
        // it.
        RecordingSurface rec(true);
        ReportRun run;
        run.target = &rec;
        run.to_printer = true;
        run.report_indent = indent;
        for (int k = 1; k <= count; ++k)
            run.print_line(special.value(k, QStringLiteral("line %1").arg(k)));
        // Close before handing the recording back: paging() expects exactly one ended document in
        // it.
        run.close();
        return rec;
    }

private slots:
    void init()
    {
        env_ = std::make_unique<TestEnv>();
        reset_run_state();
        // The page count is a global that survives a report, so a value left by an earlier case
        // could otherwise pass for this one's result.
        print_last_page = 0;
    }

    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("tail");
        const QString a80(80, 'a');
        QTest::newRow("80 fit") << a80 << 80 << a80 << QString();
        // 59 + 1 + 21 = 81 characters, one too many for 80. The break falls on the blank, which
        // the head loses, and the tail gets a blank at its end.
        QTest::newRow("81, blank at 60") << QString(59, 'b') + ' ' + QString(21, 'c') << 80 << QString(59, 'b')
                                         << QString(21, 'c') + ' ';
        // Without a blank to break at, the head takes width - 1 = 79 characters, not 80, and the
        // rest goes to the tail.
        QTest::newRow("100 no blank") << QString(79, 'd') + QString(21, 'e') << 80 << QString(79, 'd')
                                      << QString(21, 'e') + ' ';
        // The blank right after the seventh character counts as a break point, so the head may
        // fill the whole width.
        QTest::newRow("width 7") << "aaa bbb ccc" << 7 << "aaa bbb"
                                 << "ccc ";
        // One call makes at most two parts: the tail here is far longer than the width of 3 and
        // still stays whole.
        QTest::newRow("tail not wrapped again") << "a b c d e f g h i" << 3 << "a b"
                                                << "c d e f g h i ";
    }
    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        const auto [head, tail] = split_report_text(text, width);
        QTEST(head, "head");
        QTEST(tail, "tail");
    }

    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("last_page_line"); // page line of the last report line
        QTest::addColumn<int>("new_pages");
        QTest::newRow("43 lines") << 43 << 1 << 46 << 1;
        QTest::newRow("44 lines") << 44 << 2 << 4 << 1;
        QTest::newRow("86 lines") << 86 << 2 << 46 << 2;
    }
    void paging()
    {
        QFETCH(int, count);
        const RecordingSurface rec = run_lines(count);
        QTEST(print_last_page, "pages");
        QTEST(rec.lines.back().line, "last_page_line");
        QTEST(rec.new_pages, "new_pages");
        QCOMPARE(rec.end_docs, 1);
        // every page starts with both header lines
        const QStringList last = rec.page_texts(print_last_page);
        // No article was given to the run, and the header shows 0 in its place. signed_text() puts
        // a blank before numbers that are not negative.
        QVERIFY(last[0].startsWith(get_text(8597) + " 0" + get_text(8598) + signed_text(int64_t{print_last_page})));
        QCOMPARE(last[1], get_text(8599) + " 0");
    }

    void wrap_on_last_line()
    {
        const QString long_text = QString(70, 'x') + ' ' + QString(20, 'y');
        const RecordingSurface rec = run_lines(44, {{43, long_text}});
        const QStringList p1 = rec.page_texts(1);
        QCOMPARE(p1.size(), 47);
        QCOMPARE(p1[45], QString(70, 'x'));
        QCOMPARE(p1[46], QString(20, 'y') + ' ');
        QCOMPARE(rec.page_texts(2)[3], QStringLiteral("line 44"));
    }

    void indent_applies_to_both_parts()
    {
        // The text has 79 characters and would fit into 80, but an indent of 2 leaves 78, so it is
        // split at the blank.
        const QString text = QString(60, 'x') + ' ' + QString(18, 'y');
        const RecordingSurface rec = run_lines(1, {{1, text}}, 2);
        QCOMPARE(rec.page_texts(1)[3], "  " + QString(60, 'x'));
        QCOMPARE(rec.page_texts(1)[4], "  " + QString(18, 'y') + ' ');
    }

    void header_and_notice()
    {
        lncv_values[0] = 12;
        RecordingSurface rec(true);
        print_report(rec, 0, QStringLiteral("72140"));
        QCOMPARE(rec.lines[0].text, get_text(8597) + " 72140" + get_text(8598) + " 1 ---");
        QCOMPARE(rec.lines[1].text, get_text(8599) + " 12");
        QCOMPARE(rec.lines[0].x, 1.5);
        QCOMPARE(rec.lines[0].y, 1.0);

        // An empty article gives the notice page: a single line without header. The 5 set here
        // must survive, since the notice is not counted as a report page.
        print_last_page = 5;
        RecordingSurface notice(true);
        print_report(notice, 0, QString());
        QCOMPARE(notice.lines.size(), size_t{1});
        QCOMPARE(notice.lines[0].text, get_text(8569));
        QVERIFY(qAbs(notice.lines[0].x - 8.3295) < 1e-9);
        QVERIFY(qAbs(notice.lines[0].y - 14.2) < 1e-9);
        QCOMPARE(notice.end_docs, 1);
        QCOMPARE(print_last_page, 5);
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<void *>("section");
        // Function pointers are passed through void * because QtTest columns need a type known to
        // the meta-object system.
        const auto s = [](ReportSection f) { return reinterpret_cast<void *>(f); };
        QTest::newRow("72140") << "72140" << s(print_booster_section);
        QTest::newRow("72180") << "72180" << s(print_booster_section);
        QTest::newRow("73220") << "73220" << s(print_feedback8_section);
        QTest::newRow("73250") << "73250" << s(print_feedback16_section);
        QTest::newRow("8372") << "8372" << s(print_automation_section);
        QTest::newRow("81510") << "81510" << s(print_automation_section);
        QTest::newRow("81400") << "81400" << s(print_lncv_table_section);
        // The article is compared as it stands: with a trailing blank it no longer matches 8372
        // and falls back to the LNCV table, like the unlisted 81400.
        QTest::newRow("8372 blank") << "8372 " << s(print_lncv_table_section);
        QTest::newRow("74300") << "74300" << s(print_switch_panel_section);
        QTest::newRow("74310") << "74310" << s(print_signal_decoder_section);
        QTest::newRow("74340") << "74340" << s(print_display74340_section);
        QTest::newRow("74350") << "74350" << s(print_display74350_section);
        QTest::newRow("76710") << "76710" << s(print_loco_accessory_section);
        QTest::newRow("76780") << "76780" << s(print_lncv_table_section);
    }
    void dispatch()
    {
        QFETCH(QString, article);
        QFETCH(void *, section);
        QCOMPARE(reinterpret_cast<void *>(report_section_for(article)), section);
    }

    void preview_page_equals_printout_page()
    {
        lncv_count = 200;
        set_values({});
        // An unlisted article prints the LNCV table: one heading and 100 value lines make 101
        // lines, at 43 a page 43 + 43 + 15, so three pages.
        for (int i = 1; i <= 100; ++i)
            lncv_values[i] = i;
        RecordingSurface printer(true);
        print_report(printer, 0, QStringLiteral("99999"));
        QCOMPARE(print_last_page, 3);
        // Cleared so that the 3 expected below must come from the preview run and not from the
        // printout before it.
        print_last_page = 0;
        // The preview shows page 2 but still has to count the whole report, and it must neither
        // request pages nor end a document.
        RecordingSurface preview(false, 2);
        print_report(preview, 2, QStringLiteral("99999"));
        QCOMPARE(print_last_page, 3);
        QCOMPARE(preview.page_texts(2), printer.page_texts(2));
        QCOMPARE(preview.new_pages, 0);
        QCOMPARE(preview.end_docs, 0);
    }

    void number_texts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("signed_form");
        QTest::addColumn<QString>("joined");
        QTest::newRow("5") << 5.0 << " 5"
                           << "5";
        QTest::newRow("-5") << -5.0 << "-5"
                            << "-5";
        QTest::newRow("0") << 0.0 << " 0"
                           << "0";
        // The two formatters differ in more than the leading blank: under a German locale
        // signed_text() keeps the point, while joined_value() writes a comma.
        QTest::newRow("half") << 0.5 << " 0.5"
                              << "0,5";
        QTest::newRow("-1.25") << -1.25 << "-1.25"
                               << "-1,25";
    }
    void number_texts()
    {
        // The default locale belongs to the whole process, so it is set back to C after the
        // checks.
        QLocale::setDefault(QLocale(QLocale::German));
        QFETCH(double, value);
        QTEST(signed_text(value), "signed_form");
        QTEST(joined_value(value), "joined");
        QLocale::setDefault(QLocale::c());
    }
};

// The class sits in a .cpp file, so the moc output with its meta-object code has to be included
// below.
QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
