/*
 * Checks how log lines and log file names are built, how logs are trimmed and deleted by age, and
 * what erkenne_fehler does with an error. That handler logs, shows a message and then, depending
 * on the number, ends the program, deletes the catalogue file or closes the editor and the port.
 * Hooks stand in for the clock, the program's end and the port, so a test sees the call without
 * its effect. Hooks, globals and the main window outlast a test, so cleanup resets them.
 */
#include "editors/framework/editor_framework.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/editor_state.h"
#include "services/log.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace
{
// Day, hour, minute and second have one digit each, which shows where a form pads with zero and
// where it does not.
const QDateTime kWhen(QDate(2026, 3, 5), QTime(9, 7, 3));
const QString kStamp = QStringLiteral("5 Mar 2026 09:07:03"); // C locale, 19 columns

// Makes a one-byte file whose modification time lies the given number of days back. A failed check
// leaves this helper but not the calling test.
void touch(const QString &path, int days_ago)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Opened again because setting the time needs an open file, and because data still being
    // written at the close would set the time to now. ReadWrite keeps the content.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-days_ago), QFileDevice::FileModificationTime));
}
} // namespace

class TestLog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        ui::clear_responder();
        ui::clear_shown();
        // The hooks hold lambdas that refer to locals of the finished test; a later call through
        // them would reach dead variables.
        set_end_program_hook({});
        close_port_hook = {};
        current_form_tag.clear();
        destroy_main_window();
        set_log_clock({});
    }

    // Category 0 puts the text straight behind the stamp and drops the extra value. The named
    // categories move the extra to the next print zone, 14 columns wide.
    void line_forms_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("rest"); // after the stamp
        // Stamp (19) + ": COMPORT-ERROR " (16) + "abc" = column 38: blanks to 42.
        QTest::newRow("0 text only") << 0 << " Start" << QVariant(7) << " Start";
        QTest::newRow("1 number") << 1 << "abc" << QVariant(7) << ": COMPORT-ERROR abc     7 ";
        // A number has a column for its sign in front and a blank behind. After four filling
        // blanks, 7 shows one more blank and -7 its minus in that column; a text extra has
        // neither.
        QTest::newRow("1 negative number") << 1 << "abc" << QVariant(-7) << ": COMPORT-ERROR abc    -7 ";
        QTest::newRow("1 text extra") << 1 << "abc" << QVariant("Port") << ": COMPORT-ERROR abc    Port";
        // Column 42 is a zone border: the value moves to the next zone.
        QTest::newRow("2 on a zone border")
            << 2 << "123456789" << QVariant(0) << ": MODUL-ERROR 123456789" + QString(14, u' ') + " 0 ";
        // Stamp 19, ": INI-Datei " 12 and "x" 1 make 32, so ten blanks lead to column 42. The rows
        // below follow the same sum.
        QTest::newRow("13") << 13 << "x" << QVariant(7214) << ": INI-Datei x" + QString(10, u' ') + " 7214 ";
        QTest::newRow("99") << 99 << "" << QVariant(0) << ": 2.te EXE-START " + QString(6, u' ') + " 0 ";
        QTest::newRow("100") << 100 << "t" << QVariant(1.5) << ": SYSTEM t" + QString(13, u' ') + " 1.5 ";
        QTest::newRow("200") << 200 << "t" << QVariant(3) << ": GRAFIK t" + QString(13, u' ') + " 3 ";
        QTest::newRow("500") << 500 << "t" << QVariant(3) << ": DELETE t" + QString(13, u' ') + " 3 ";
        // A category without a name loses its text, "lost" here, and puts the extra directly
        // behind "Modul", without zone or sign column.
        QTest::newRow("3 unnamed") << 3 << "lost" << QVariant(7214) << ": Unerwarteter Fehler im Modul 7214";
        QTest::newRow("42 unnamed") << 42 << "lost" << QVariant("M") << ": Unerwarteter Fehler im Modul M";
        QTest::newRow("35613") << 35613 << "" << QVariant(-1) << ": Unerwarteter Fehler im Modul -1";
    }
    void line_forms()
    {
        QFETCH(int, category);
        QFETCH(QString, text);
        QFETCH(QVariant, extra);
        QFETCH(QString, rest);
        QCOMPARE(format_log_line(kWhen, category, text, extra), kStamp + rest);
    }

    void log_file_names_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("name");
        // Day and hour stay unpadded while the minute has two digits: 9:07 becomes 9_07 and
        // midnight 0_00.
        QTest::newRow("single digits") << kWhen << "5_March_9_07_KVT.log";
        QTest::newRow("two digits") << QDateTime(QDate(2026, 12, 25), QTime(23, 59)) << "25_December_23_59_KVT.log";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 1), QTime(0, 0)) << "1_January_0_00_KVT.log";
    }
    void log_file_names()
    {
        QFETCH(QDateTime, start);
        QFETCH(QString, name);
        QCOMPARE(log_file_name(start), name);
    }

    void lines_go_to_the_open_log()
    {
        TestEnv env;
        // Both lines are written at different moments; a fixed clock gives them the same stamp.
        set_log_clock([] { return kWhen; });
        write_log(0, QString::fromUtf8(" KVT.conf gelöscht? True"));
        write_log_line(QStringLiteral(": sub Main -->no ini file"));
        // Read while nothing has closed the log, so a line has to be in the file when its write
        // call returns. The expected bytes are Latin-1, one byte for the umlaut, with CR LF.
        QFile f(log_path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(),
                 (kStamp + QString::fromUtf8(" KVT.conf gelöscht? True\r\n") + kStamp + ": sub Main -->no ini file\r\n")
                     .toLatin1());
    }

    void trim_keeps_the_tail()
    {
        TestEnv env;
        const QString path = env.dir() + "/big.log";
        QByteArray big(6'000'000, 'a');
        // Marks the end of the file, so the check below can tell a kept tail from a kept
        // beginning.
        big.replace(big.size() - 3, 3, "xyz");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(big);
        f.close();
        // With 1 the file keeps its full length, though it is far larger.
        trim_log_file(path, 1);
        QCOMPARE(QFileInfo(path).size(), qint64(6'000'000));
        trim_log_file(path, 65534);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray cut = f.readAll();
        // The last 65532 bytes plus a CR LF make up the 65534 asked for.
        QCOMPARE(cut.size(), 65532 + 2);
        QVERIFY(cut.endsWith("xyz\r\n"));
    }

    void old_logs_by_age_and_extension()
    {
        TestEnv env;
        const QString dir = env.dir() + "/old";
        QDir().mkpath(dir);
        touch(dir + "/a.log", 22);
        // Exactly 21 days old and kept: a file has to be older than the limit. By the time of the
        // check it is slightly past 21 days, so parts of a day do not count.
        touch(dir + "/b.log", 21);
        touch(dir + "/C.LOG", 40);
        touch(dir + "/d.log.bak", 40);
        touch(dir + "/e.txt", 40);
        touch(dir + "/log", 40); // no dot: the whole name is the extension
        // The two are a.log and log. C.LOG stays because the extension is compared with its case,
        // d.log.bak because the part after the last dot counts.
        QCOMPARE(delete_old_files(dir, 21, "log"), 2);
        QStringList left = QDir(dir).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, (QStringList{"C.LOG", "b.log", "d.log.bak", "e.txt"}));
        QCOMPARE(delete_old_files(dir + "/missing", 21, "log"), 0);
    }

    void error_13_reports_and_ends()
    {
        TestEnv env;
        current_article_code = 7214;
        ui::set_responder({});
        // Neither exit code nor zero, so the check below fails if the hook is not called.
        int ended = -1;
        set_end_program_hook([&](int code) { ended = code; });
        erkenne_fehler(KvError(kErrTypeMismatch, "Registry COMPORT", "Typen unverträglich"));
        QCOMPARE(ended, 1);
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown()[0].text, get_text(8645) + "\r\n" + get_text(8646));
        // Masked, so other bits of the style do not disturb the comparison.
        QCOMPARE(ui::shown()[0].style & 0x70, int(ui::Exclamation));
        QVERIFY(env.log_text().contains(": INI-Datei : Sub erkenne_fehler (Fehler: 13"));
        // The article code is logged as a number, hence the blanks on both sides.
        QVERIFY(env.log_text().contains(" 7214 \r\n"));
    }

    void error_35613_deletes_the_catalogue_and_goes_on()
    {
        TestEnv env;
        current_article_code = 7431;
        // An empty file is enough: what counts is that it is gone after the error.
        QFile conf(catalogue_conf_path);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.close();
        ui::set_responder({});
        bool ended = false;
        set_end_program_hook([&](int) { ended = true; });
        MainWindow *mw = ensure_main_window();
        // Set disabled beforehand to show that the handler makes the window usable again when the
        // program goes on.
        mw->setEnabled(false);
        erkenne_fehler(kErrCatalogue);
        QVERIFY(!ended);
        QVERIFY(!QFile::exists(catalogue_conf_path));
        QVERIFY(mw->isEnabled());
        QCOMPARE(ui::shown()[0].text, get_text(8647) + "\r\n" + get_text(8648));
        QVERIFY(env.log_text().contains(": Unerwarteter Fehler im Modul 7431\r\n"));
    }

    void other_errors_close_the_editor_and_the_port()
    {
        TestEnv env;
        current_article_code = 7214;
        ui::set_responder({});
        bool port_closed = false;
        close_port_hook = [&] { port_closed = true; };
        MainWindow *mw = ensure_main_window();
        mw->show();
        auto *editor = mw->mdi()->addSubWindow(new QWidget);
        editor->show();
        // Activated explicitly, so that the handler finds an active editor whatever the order of
        // window events.
        mw->mdi()->setActiveSubWindow(editor);
        current_form_tag = "72140";
        mw->set_status_panel(1, "Lese LNCV 3");
        // A read disables the toolbar's address box; the handler must give it back.
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        address->setEnabled(false);
        erkenne_fehler(KvError(5, "Modul", "Ungültiger Prozeduraufruf"));
        QVERIFY(address->isEnabled());
        QCOMPARE(ui::shown().size(), 1);
        const QString expected = get_text(8641) + "5" + get_text(8642) + "Modul.\r\n" + get_text(8643) +
                                 QString::fromUtf8("Ungültiger Prozeduraufruf!");
        QCOMPARE(ui::shown()[0].text, expected);
        QCOMPARE(ui::shown()[0].title, get_text(8644) + "5");
        QCOMPARE(ui::shown()[0].style & 0x70, int(ui::Critical));
        QVERIFY(env.log_text().contains(": SYSTEM " + get_text(8641) + "5"));
        // Checked straight after the handler returns, so the editor has to have left the list by
        // then.
        QVERIFY(mw->mdi()->subWindowList().isEmpty());
        QCOMPARE(mw->status_panel(1), QString());
        QVERIFY(port_closed);
    }

    void without_main_window_nothing_breaks()
    {
        TestEnv env;
        ui::set_responder({});
        // Done after the TestEnv is set up, so the handler surely finds no window. The form tag
        // still names an editor, which must not lead it to one; the message appears all the same.
        destroy_main_window();
        current_form_tag = "72140";
        erkenne_fehler(KvError(5, "x", "y"));
        QCOMPARE(ui::shown().size(), 1);
    }
};

// Written out instead of QTEST_MAIN because the locale has to be set before QApplication is built
// and reads it. Otherwise month names such as "Mar" would depend on the machine.
int main(int argc, char **argv)
{
    qputenv("LC_ALL", "C"); // fixed date and time forms
    QApplication app(argc, argv);
    TestLog t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_log.moc"
