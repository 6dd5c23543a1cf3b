// The print dialog by its widgets: paging bounds, no printer (a PDF file in its
// place), and printing the whole report into a PDF file whose text equals the
// recorded report; the command-line renderer likewise.
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "link/lncv_file.h"
#include "mainwindow/menu_commands.h"
#include "report/print_dialog.h"
#include "support/shown_dialogs.h"
#include "report_helpers.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

// The article box of a main window, all the dialog reads of it.
class ArticleFrame : public MainFrame
{
public:
    ArticleFrame() { box.setEditable(true); }
    QComboBox *article_box() const override { return &box; }
    mutable QComboBox box;
};

class TestPrintDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env_;
    ArticleFrame frame_;
    QString pdf_;

    std::unique_ptr<QPrinter> pdf_printer() { return pdf_file_printer(pdf_); }
    static void click(PrintDialog &d, const char *name)
    {
        QTest::mouseClick(d.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    // A generic table of count values: heading + count report lines.
    static void table_of(int count)
    {
        lncv_count = 300;
        set_values({});
        for (int i = 1; i <= count; ++i)
            lncv_values[i] = 1000 + i;
    }
    // Each page's lines with text, blanks simplified.
    static QStringList page_lines(const QStringList &lines)
    {
        QStringList out;
        for (const QString &l : lines)
            if (!l.trimmed().isEmpty())
                out << l.simplified();
        return out;
    }
    // What the report of article prints, page by page.
    static QList<QStringList> recorded_pages(const QString &article)
    {
        RecordingSurface rec(true);
        print_report(rec, 0, article);
        const int pages = rec.lines.empty() ? 1 : rec.lines.back().page;
        QList<QStringList> out;
        for (int page = 1; page <= pages; ++page)
            out << page_lines(rec.page_texts(page));
        return out;
    }
    static int pdf_page_count(const QString &pdf) { return int(file_bytes(pdf).count("/Type /Page\n")); }
    static QString pdftotext() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }
    // The PDF's text page by page, as pdftotext reads it.
    static QList<QStringList> pdf_pages(const QString &pdf)
    {
        QProcess p;
        p.start(pdftotext(), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(20000))
            return {};
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
        pages.removeLast(); // pdftotext ends the last page with a form feed too
        QList<QStringList> out;
        for (const QString &page : pages)
            out << page_lines(page.split(u'\n'));
        return out;
    }
    // A test's last check: the PDF holds the pages of the article's report,
    // each with its text (compared where pdftotext is installed).
    static void compare_pdf_with_report(const QString &pdf, const QString &article)
    {
        const QList<QStringList> want = recorded_pages(article);
        QCOMPARE(pdf_page_count(pdf), want.size());
        if (pdftotext().isEmpty())
            QSKIP("pdftotext is not installed: the pages' text is not compared");
        const QList<QStringList> got = pdf_pages(pdf);
        QCOMPARE(got.size(), want.size());
        for (int page = 0; page < want.size(); ++page)
            QCOMPARE(got[page], want[page]);
    }

private slots:
    void init()
    {
        env_ = std::make_unique<TestEnv>();
        reset_run_state();
        pdf_ = env_->dir() + QStringLiteral("/out.pdf");
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
        ui::clear_shown();
        install_main_frame(&frame_);
        frame_.box.setEditText(QStringLiteral("99999"));
    }
    void cleanup()
    {
        ui::clear_responder();
        set_report_printer_factory({});
        install_main_frame(nullptr);
    }

    void paging_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("next x3 on three pages")
            << QStringList{"Vorschau_key_0", "Vorschau_key_0", "Vorschau_key_0"} << QList<int>{2, 3, 3};
        QTest::newRow("previous on page 1") << QStringList{"Vorschau_key_1"} << QList<int>{1};
        QTest::newRow("next, previous") << QStringList{"Vorschau_key_0", "Vorschau_key_1"} << QList<int>{2, 1};
    }
    void paging()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, pages);
        table_of(100); // 101 report lines: 3 pages
        PrintDialog d(pdf_printer());
        d.activate();
        QCOMPARE(d.current_page(), 1);
        QCOMPARE(print_last_page, 3);
        QVERIFY(!d.findChild<QLabel *>(QStringLiteral("Vorsch"))->pixmap().isNull());
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("D_name_txt"))->text(), get_text(6114) + "PDF-Datei");
        for (int i = 0; i < keys.size(); ++i) {
            click(d, qPrintable(keys[i]));
            QCOMPARE(d.current_page(), pages[i]);
        }
    }

    // The file menu's "&Drucken" (item 35).
    void menu_opens_dialog_on_page_1()
    {
        table_of(100);
        set_report_printer_factory([this] { return pdf_printer(); });
        int page = 0;
        when_modal_shown(QStringLiteral("frmDruck"), [&page](QWidget *w) {
            page = static_cast<PrintDialog *>(w)->current_page();
            w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        run_menu_command(35, 0);
        QCOMPARE(page, 1);
        QCOMPARE(print_last_page, 3);
        QVERIFY(ui::shown().isEmpty());
    }

    // Without a printer the dialog prints into a PDF file: named where the
    // printer's name stands, paged as on a printer, and "&Drucken" asks for the
    // file (.pdf added when the typed name has none).
    void no_printer_prints_into_pdf_file_data()
    {
        QTest::addColumn<QString>("typed");   // the save dialog's answer; empty: cancelled
        QTest::addColumn<QString>("written"); // the file written; empty: none
        QTest::newRow("name without suffix") << "bericht"
                                             << "bericht.pdf";
        QTest::newRow("suffix in capitals") << "Bericht.PDF"
                                            << "Bericht.PDF";
        QTest::newRow("cancelled") << ""
                                   << "";
    }
    void no_printer_prints_into_pdf_file()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        table_of(100);
        set_report_printer_factory([] { return std::unique_ptr<QPrinter>(); });
        const QString dir = env_->dir() + u'/';
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); },
                           [&](const ui::Shown &) { return typed.isEmpty() ? QString() : dir + typed; }});
        QString name, title;
        int page = 0;
        when_modal_shown(QStringLiteral("frmDruck"), [&](QWidget *w) {
            auto *d = static_cast<PrintDialog *>(w);
            name = d->findChild<QLabel *>(QStringLiteral("D_name_txt"))->text();
            title = d->windowTitle();
            click(*d, "Vorschau_key_0");
            page = d->current_page();
            click(*d, "Druck_key");
            click(*d, "Command1");
        });
        run_menu_command(35, 0);
        QCOMPARE(name, get_text(6114) + "PDF-Datei");
        QCOMPARE(title, get_text(6115) + "PDF-Datei");
        QCOMPARE(page, 2);
        QCOMPARE(shown_of_kind(ui::Shown::SaveFile).size(), 1);
        QVERIFY(shown_of_kind(ui::Shown::Message).isEmpty());
        QCOMPARE(QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files),
                 written.isEmpty() ? QStringList() : QStringList{written});
        if (!written.isEmpty())
            compare_pdf_with_report(dir + written, QStringLiteral("99999"));
    }

    void printer_failure_keeps_dialog_open()
    {
        table_of(3);
        pdf_ = env_->dir() + QStringLiteral("/missing/folder/out.pdf");
        PrintDialog d(pdf_printer());
        d.show();
        d.activate();
        click(d, "Druck_key");
        QCOMPARE(ui::shown().size(), 1);
        QVERIFY(ui::shown()[0].style & ui::Critical);
        QVERIFY(ui::shown()[0].text.contains(pdf_));
        QVERIFY(d.isVisible());
    }

    // The command-line renderer: for a good file the PDF holds what the dialog
    // prints; otherwise exit code 2 and one line saying why.
    void report2pdf_command_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QByteArray>("file"); // FILE's bytes; none: no file
        QTest::addColumn<QString>("out");     // OUT below the test's folder
        QTest::addColumn<QString>("message"); // part of the one error line; empty: success
        const auto lcv = [](int code) {
            LncvTable values;
            values[1] = 7;
            return lncv_file_bytes(values, QStringLiteral(" !! LocoNet-ConfigurationFile !!"), code);
        };
        QTest::newRow("72140") << "72140" << lcv(7214) << "out.pdf"
                               << "";
        QTest::newRow("8372 ") << "8372 " << lcv(8372) << "out.pdf"
                               << "";
        QTest::newRow("empty article, FILE not read") << "" << QByteArray() << "out.pdf"
                                                      << "";
        QTest::newRow("unknown article") << "99" << lcv(7214) << "out.pdf"
                                         << "unknown article";
        QTest::newRow("file of another module") << "72140" << lcv(8151) << "out.pdf"
                                                << "article code 8151";
        QTest::newRow("missing file") << "72140" << QByteArray() << "out.pdf"
                                      << "cannot read";
        QTest::newRow("text file") << "72140" << QByteArray("hello world\n") << "out.pdf"
                                   << "is not an LNCV file";
        QTest::newRow("refused by the reader") << "72140" << QByteArray("7214:\r\n5000=1;\r\n") << "out.pdf"
                                               << "is not an LNCV file";
        QTest::newRow("folder not writable") << "72140" << lcv(7214) << "missing/folder/out.pdf"
                                             << "cannot write";
    }
    void report2pdf_command()
    {
        QFETCH(QString, article);
        QFETCH(QByteArray, file);
        QFETCH(QString, out);
        QFETCH(QString, message);
        const QString exe = QStringLiteral(QT_TESTCASE_BUILDDIR "/../report2pdf");
        if (!QFileInfo::exists(exe))
            QSKIP("report2pdf is not built");
        const QString lcv = env_->dir() + QStringLiteral("/in.lcv");
        if (!file.isNull())
            put_file(lcv, file);
        const QString pdf = env_->dir() + u'/' + out;
        QProcess p;
        p.start(exe, {article, lcv, pdf});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (!message.isEmpty()) {
            QCOMPARE(p.exitCode(), 2);
            QCOMPARE(err.count(u'\n'), 1);
            QVERIFY2(err.startsWith(QStringLiteral("report2pdf: ")) && err.contains(message), qPrintable(err));
            QVERIFY(!QFileInfo::exists(pdf));
            return;
        }
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(err, QString());
        if (!file.isNull()) {
            parse_lncv_file(lcv);
            lncv_values = lncv_file_values;
        }
        compare_pdf_with_report(pdf, article);
    }

    // A damaged entry refuses the file here as in the file-open command.
    void report2pdf_refuses_damaged_file()
    {
        const QString exe = QStringLiteral(QT_TESTCASE_BUILDDIR "/../report2pdf");
        if (!QFileInfo::exists(exe))
            QSKIP("report2pdf is not built");
        const QString lcv = env_->dir() + QStringLiteral("/in.lcv");
        LncvTable values;
        values[1] = 7;
        put_file(lcv, lncv_file_bytes(values, QString(), 7214).replace("  1=     7 ", "  1=   7 7 "));
        QProcess p;
        p.start(exe, {QStringLiteral("72140"), lcv, pdf_});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        const QByteArray err = p.readAllStandardError();
        // A command-line tool: its messages, the reader's included, are English, on one line.
        QVERIFY2(err.contains(": In line 4: Not a valid entry. \"  0= 66666 ;   1=   7 7 ;"), err.constData());
        QCOMPARE(err.count('\n'), 1);
        QVERIFY(!err.contains('\r'));
        QVERIFY(!QFileInfo::exists(pdf_));
    }

    // The PDF holds print_last_page pages, none blank after the last, and the
    // text of each is what the recorder got for that page.
    void print_to_pdf_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("three pages") << 100 << 3;
        QTest::newRow("last line fills page 2") << 85 << 2;
    }
    void print_to_pdf()
    {
        QFETCH(int, count);
        table_of(count);
        PrintDialog d(pdf_printer());
        d.activate();
        click(d, "Druck_key");
        QCOMPARE(d.current_page(), 1);
        QTEST(print_last_page, "pages");
        QVERIFY(ui::shown().isEmpty());
        compare_pdf_with_report(pdf_, QStringLiteral("99999"));
    }

    // Lines and columns stand where the report's measures put them in Courier
    // New's metrics: the face itself, or Liberation Mono in its place.
    void report_font_has_courier_metrics()
    {
        const QString family = QFontInfo(report_font(10)).family();
        QVERIFY2(family == QStringLiteral("Courier New") || family == QStringLiteral("Liberation Mono"),
                 qPrintable(family + QStringLiteral(": install fonts-liberation")));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_print_dialog.moc"
