// The print dialog by its widgets: paging bounds, no printer, and printing the
// whole report into a PDF file whose text equals the recorded report.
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

    std::unique_ptr<QPrinter> pdf_printer()
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(pdf_);
        return p;
    }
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
        QCOMPARE(d.findChild<QLabel *>(QStringLiteral("D_name_txt"))->text(), get_text(6114) + "PDF");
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

    void no_printer_shows_message_only()
    {
        set_report_printer_factory([] { return std::unique_ptr<QPrinter>(); });
        run_menu_command(35, 0);
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown()[0].text, get_text(6113));
        QCOMPARE(ui::shown()[0].title, QStringLiteral("Korvista"));
        QVERIFY(!QApplication::activeModalWidget());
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
        QVERIFY(d.isVisible());
    }

    // The command-line renderer: a page count for a good file, an exit code and
    // a message for a bad article or file.
    void report2pdf_command_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code"); // the file's article code; 0: no file
        QTest::addColumn<int>("exit");
        QTest::newRow("72140") << "72140" << 7214 << 0;
        QTest::newRow("8372 ") << "8372 " << 8372 << 0;
        QTest::newRow("unknown article") << "99" << 7214 << 2;
        QTest::newRow("file of another module") << "72140" << 8151 << 2;
        QTest::newRow("missing file") << "72140" << 0 << 2;
    }
    void report2pdf_command()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        const QString exe = QStringLiteral(QT_TESTCASE_BUILDDIR "/../report2pdf");
        if (!QFileInfo::exists(exe))
            QSKIP("report2pdf is not built");
        const QString lcv = env_->dir() + QStringLiteral("/in.lcv");
        if (code != 0) {
            LncvTable values;
            values[1] = 7;
            put_file(lcv, lncv_file_bytes(values, QStringLiteral(" !! LocoNet-ConfigurationFile !!"), code));
        }
        QProcess p;
        p.start(exe, {article, lcv, pdf_});
        QVERIFY(p.waitForFinished(30000));
        QTEST(p.exitCode(), "exit");
        if (p.exitCode() != 0)
            QVERIFY(p.readAllStandardError().contains("report2pdf: "));
        else
            QVERIFY(QFileInfo(pdf_).size() > 0);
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
        QVERIFY2(err.contains("Zeile 4: ") && err.contains("\"  0= 66666 ;   1=   7 7 ;"), err.constData());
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
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        table_of(count);
        PrintDialog d(pdf_printer());
        d.activate();
        click(d, "Druck_key");
        QCOMPARE(d.current_page(), 1);
        QTEST(print_last_page, "pages");
        QVERIFY(QFileInfo(pdf_).size() > 0);
        QVERIFY(ui::shown().isEmpty());
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        RecordingSurface rec(true);
        report_lines(QStringLiteral("99999"), &rec);
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf_, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        const QStringList pdf_pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
        // pdftotext ends the last page with a form feed too
        QCOMPARE(pdf_pages.size() - 1, print_last_page);
        for (int page = 1; page <= print_last_page; ++page) {
            QStringList got;
            for (const QString &l : pdf_pages[page - 1].split('\n'))
                if (!l.trimmed().isEmpty())
                    got << l.trimmed();
            QStringList want;
            for (const QString &l : rec.page_texts(page))
                if (!l.trimmed().isEmpty())
                    want << l.trimmed().simplified();
            for (QString &g : got)
                g = g.simplified();
            QCOMPARE(got, want);
        }
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_print_dialog.moc"
