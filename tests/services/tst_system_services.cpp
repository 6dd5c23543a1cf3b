/*
 * Checks the helpers for directories, file lengths, full registry paths, window tracking, help and
 * downloads. Messages to the user are not displayed but collected in ui::shown, where the tests
 * count and read them. The help viewer is replaced by a callback, and downloads use a file URL or
 * a local server, so no outside network is needed.
 */
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/settings.h"
#include "services/system_services.h"
#include "support/test_env.h"

#include <QTcpServer>
#include <QtTest>

class TestSystemServices : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test. Emptying the list lets a test compare ui::shown().size() with
    // absolute numbers.
    void init()
    {
        ui::clear_shown();
        ui::set_responder({});
    }
    // Runs after a failed test too. The opener set in help_file_messages captures that function's
    // locals by reference, so it must not stay installed once they are gone.
    void cleanup()
    {
        ui::clear_responder();
        set_file_opener({});
    }

    void make_directory_levels()
    {
        TestEnv env;
        const QString deep = env.dir() + "/a/b/c";
        // One call creates all three missing levels.
        QVERIFY(make_directory(deep, true));
        QVERIFY(QFileInfo(deep).isDir());
        QVERIFY(make_directory(deep + "/", true)); // existing: nothing to do
        // A plain file where a parent folder is needed makes the creation fail on purpose.
        QFile blocker(env.dir() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The second argument chooses how a failure is reported: false returns false, true throws
        // a KvError.
        QVERIFY(!make_directory(env.dir() + "/file/sub", false));
        try {
            make_directory(env.dir() + "/file/sub", true);
            QFAIL("no error");
        } catch (const KvError &e) {
            QCOMPARE(e.source, QStringLiteral("MakeDirectory:"));
            // The path in the message ends with a slash although the caller passed none.
            QCOMPARE(e.description, QString::fromUtf8("Unerwartete Ausnahme bei der Verzeichniserstellung: ") +
                                        env.dir() + "/file/sub/");
        }
    }

    void file_length()
    {
        TestEnv env;
        QCOMPARE(file_length_or_none(env.dir() + "/none"), qint64(-1));
        // A folder gives -1 like a missing file, so a length of 0 can only mean an empty file.
        QCOMPARE(file_length_or_none(env.app()), qint64(-1));
        QCOMPARE(file_length_or_none(version_stamp_path), qint64(9));
    }

    void registry_by_full_path()
    {
        TestEnv env;
        write_registry_value(1, registry_key, "Probe", "Wert", 1);
        // The last part of the path is the value name and is matched without case: "probe" finds
        // "Probe".
        QCOMPARE(read_registry_by_shell("HKEY_CURRENT_USER\\Software\\Morvenhal\\Korvista\\probe"),
                 QStringLiteral("Wert"));
        // The root is respected, so the value stored for the user is not found under the machine
        // root; a text that is no path also reads as empty.
        QCOMPARE(read_registry_by_shell("HKEY_LOCAL_MACHINE\\Software\\Morvenhal\\Korvista\\Probe"), QString());
        QCOMPARE(read_registry_by_shell("Unsinn"), QString());
    }

    void note_window_only_for_shown_titled_windows()
    {
        // A marker value: as long as it stays, note_window has ignored the window.
        main_window_title = "alt";
        main_process_id = 0;
        QWidget w;
        w.setWindowTitle("Korvista");
        // The title is set but the window is not shown yet; the next step tests the reverse, shown
        // without a title.
        note_window(&w); // hidden
        QCOMPARE(main_window_title, QStringLiteral("alt"));
        w.setWindowTitle(QString());
        w.show();
        note_window(&w); // no title
        QCOMPARE(main_window_title, QStringLiteral("alt"));
        w.setWindowTitle("Korvista");
        note_window(&w);
        QCOMPARE(main_window_title, QStringLiteral("Korvista"));
        QCOMPARE(main_process_id, int32_t(QCoreApplication::applicationPid()));
    }

    void help_file_messages()
    {
        TestEnv env;
        help_file_path = env.app() + "/KVT_help_1.chm";
        QString opened;
        // The opener's answer, switched during the test: false acts as a system without a viewer.
        bool can_open = false;
        set_file_opener([&](const QString &p) {
            opened = p;
            return can_open;
        });
        show_help_contents(); // missing file
        QCOMPARE(ui::shown().size(), 1);
        QVERIFY(ui::shown()[0].text.contains("nicht gefunden"));
        // The missing file is noticed before the opener is called.
        QVERIFY(opened.isEmpty());
        QFile chm(help_file_path);
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        // The file now exists and reaches the opener, whose refusal produces the second message.
        show_help_index(); // no viewer
        QCOMPARE(opened, help_file_path);
        QCOMPARE(ui::shown().size(), 2);
        QVERIFY(ui::shown()[1].text.contains("kein Anzeigeprogramm"));
        can_open = true;
        show_help_contents();
        // The count stays at 2, so a successful opening shows no message.
        QCOMPARE(ui::shown().size(), 2);
    }

    void download_to_file()
    {
        TestEnv env;
        const QString source = env.dir() + "/update.txt";
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("neue Version");
        f.close();
        const QString target = env.dir() + "/got.txt";
        QVERIFY(download_update_file(QUrl::fromLocalFile(source).toString(), target, true));
        QFile got(target);
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(got.readAll(), QByteArray("neue Version"));
        QVERIFY(env.log_text().endsWith(": download ok\r\n"));
    }

    void failed_downloads_report_nothing()
    {
        TestEnv env;
        const QString target = env.dir() + "/got.txt";
        QVERIFY(!download_update_file(QUrl::fromLocalFile(env.dir() + "/none.txt").toString(), target, false));
        // A server that never answers: the time-out ends the wait.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QElapsedTimer clock;
        clock.start();
        // The server listens but never replies, so only the time-out of 300 can end the call. The
        // system picks a free port, which avoids clashes with other programs.
        QVERIFY(!download_update_file(QStringLiteral("http://127.0.0.1:%1/kvt.zip").arg(silent.serverPort()), target,
                                      false, 300));
        // The bound lies far above the time-out to allow for slow machines, yet still catches a
        // wait that ignores it.
        QVERIFY(clock.elapsed() < 5000);
        // A failed download must not leave an empty or partial target file behind.
        QVERIFY(!QFile::exists(target));
        QVERIFY(!env.log_text().contains("download ok"));
        QVERIFY(ui::shown().isEmpty());
    }
};

// Supplies the application object, without which the QWidget in the window test could not be
// created.
QTEST_MAIN(TestSystemServices)
#include "tst_system_services.moc"
