// The update check against a local HTTP server in place of the download server.
#include "dialogs/update_check.h"
#include "mainwindow/command_fixture.h"
#include "services/app_paths.h"
#include "services/system_services.h"
#include "support/local_http_server.h"
#include "texts/texts.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace cmdtest;

namespace
{

// Runs the update window against a local HTTP server, from the click on its button to the texts,
// log lines and requests that result. init points the global server address, timeout, download
// folder and file opener at test values; cleanup resets all but the folder, which init sets anew
// for each row. check covers the outcomes that end in a report or in the answer No, install_now
// the answer Yes, and compare the version ordering both rest on. The files are served before the
// click, because the whole check runs inside it.
const QString kFiles = QStringLiteral("/de_DE/service/download/software/");
const QString kCurrent = QStringLiteral("Sie haben die aktuelle Version. Korvista Update beendet!");

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;
    // Made anew for each row, so the number of requests counted belongs to that row alone.
    std::unique_ptr<LocalHttpServer> server_;
    // Paths the program asked to have opened; the replacement opener records them and opens
    // nothing.
    QStringList opened_;
    QString saved_server_;
    int saved_timeout_ = 0;

    // Joins folder and name without a separator, so it gives the right path only once
    // downloads_dir ends in one. init leaves it off, and check calls this after the run, when the
    // separator has been added.
    QString setup_path() const { return downloads_dir + exe_name + QStringLiteral("-Setup.exe"); }

private slots:
    void init()
    {
        p_ = std::make_unique<Program>();
        server_ = std::make_unique<LocalHttpServer>();
        // Has to be running before its address goes into update_server below.
        QVERIFY(server_->start());
        saved_server_ = update_server;
        saved_timeout_ = update_timeout_ms;
        update_server = server_->address();
        // The local server answers at once; only a silent one waits the time out.
        update_timeout_ms = 30000;
        downloads_dir = p_->env->dir() + QStringLiteral("/Downloads"); // without its trailing separator
        QDir().mkpath(downloads_dir);
        opened_.clear();
        set_file_opener([this](const QString &path) {
            opened_ << path;
            return true;
        });
        QCOMPARE(version_text, QStringLiteral("1.6.0.2"));
    }
    void cleanup()
    {
        // The opener holds a pointer to this object and writes to opened_, so it is taken out
        // before anything is torn down.
        set_file_opener({});
        update_server = saved_server_;
        update_timeout_ms = saved_timeout_;
        // The program goes before the server it may still be talking to.
        p_.reset();
        server_.reset();
    }

    void compare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "1.6.0.2"
                               << "1.6.0.2" << 0;
        QTest::newRow("by number, not by text") << "1.6.0.10"
                                                << "1.6.0.2" << 1;
        QTest::newRow("missing parts count 0") << "1.6"
                                               << "1.6.0.0" << 0;
        // The second part decides, 5 against 6; the larger 9s behind it no longer count.
        QTest::newRow("older") << "1.5.9.9"
                               << "1.6.0.2" << -1;
    }
    void compare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compare_versions(version_numbers(a), version_numbers(b)), order);
    }

    void check_data()
    {
        QTest::addColumn<bool>("programming");
        QTest::addColumn<QByteArray>("version_file"); // "-" not served
        QTest::addColumn<bool>("setup_served");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("message"); // the first message box, "" none
        QTest::addColumn<QString>("label");   // Label1 afterwards
        QTest::addColumn<int>("progress");
        QTest::addColumn<bool>("button");      // BtnStartUpdate enabled afterwards
        QTest::addColumn<QString>("log_part"); // "" nothing to look for
        QTest::addColumn<int>("requests");

        const QString a = get_text(7094) + get_text(7097);
        const QString b = get_text(7099) + get_text(7100);
        const QString offer =
            get_text(7104) + QStringLiteral("\r\n") + get_text(7105) + QStringLiteral("\r\n") + get_text(7106);
        // Builds the label text that names the installed version and the one found on the server.
        auto update = [](const char *v) {
            return get_text(7089) + QStringLiteral("1.6.0.2") + get_text(7090) + QLatin1String(v) + get_text(7091);
        };
        // Refused before anything is sent: no request, progress at 0 and the button still enabled,
        // although a newer version is being served.
        QTest::newRow("while programming") << true << QByteArray("1.6.0.3\r\n") << true << false << get_text(7103)
                                           << get_text(7102) << 0 << true << "" << 0;
        // One request, for the version file. The setup program is not fetched, yet progress ends
        // at 3 and the button is enabled again.
        QTest::newRow("equal") << false << QByteArray("1.6.0.1\r\n1.6.0.2\r\n") << true << false << "" << kCurrent << 3
                               << true << ": " + kCurrent << 1;
        QTest::newRow("older") << false << QByteArray("1.6.0.1") << true << false << "" << kCurrent << 3 << true << ""
                               << 1;
        // Two requests, the version file and then the setup program. The log shows the answer No
        // as 7.
        QTest::newRow("1.6.0.10 is newer than 1.6.0.2")
            << false << QByteArray("1.6.0.10\r\n") << true << false << offer << update("1.6.0.10") << 3 << false
            << "7 = 7 spaeter starten" << 2;
        QTest::newRow("trailing blank lines") << false << QByteArray("1.6.0.2\r\n1.6.1.0\r\n\r\n\r\n") << true << false
                                              << offer << update("1.6.1.0") << 3 << false << ": DOWNLOAD ENDE" << 2;
        QTest::newRow("no version file: failure A") << false << QByteArray("-") << true << false << a << get_text(7102)
                                                    << 1 << false << ": " + get_text(7101) + get_text(7095) << 1;
        // An answer without a version number ends like a missing file, with progress at 1 and no
        // request for the setup program.
        QTest::newRow("a file without a version: failure A") << false << QByteArray("<html>\r\n") << true << false << a
                                                             << get_text(7102) << 1 << false << "Fehler(503)" << 1;
        QTest::newRow("no setup file: failure B")
            << false << QByteArray("1.7.0.0\r\n") << false << false << b << update("1.7.0.0") << 2 << false
            << ": " + get_text(7096) + get_text(7098) << 2;
        // The request still arrives and is counted; the check ends when the timeout runs out.
        QTest::newRow("silent server: failure A") << false << QByteArray("1.7.0.0\r\n") << true << true << a
                                                  << get_text(7102) << 1 << false << "Fehler(503)" << 1;
    }
    void check()
    {
        QFETCH(bool, programming);
        QFETCH(QByteArray, version_file);
        QFETCH(bool, setup_served);
        QFETCH(bool, silent);
        QFETCH(QString, message);
        QFETCH(QString, label);
        QFETCH(int, progress);
        QFETCH(bool, button);
        QFETCH(QString, log_part);
        QFETCH(int, requests);
        if (version_file != "-")
            server_->serve(kFiles + QStringLiteral("Korvista.txt"), version_file);
        if (setup_served)
            server_->serve(kFiles + QStringLiteral("Korvista-Setup.exe"), QByteArray("MZ setup"));
        server_->set_silent(silent);
        // Shorter than the 30000 set in init, so this row does not wait half a minute; cleanup
        // restores the saved value.
        if (silent)
            update_timeout_ms = 1500;
        programming_on = programming;
        // No to the offer: the setup program is downloaded but not started.
        p_->answer({{ui::No}, {}});

        frmLive window(main_window());
        window.show();
        QCOMPARE(window.panel(1), QStringLiteral("Status: Wait"));
        // The check is over when click returns, so the comparisons below need no waiting.
        window.start_button()->click();
        // Cleared before the first comparison, because a failing QCOMPARE leaves the function at
        // once and the flag would stay set.
        programming_on = false;

        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.isEmpty() ? QString() : shown.first().text, message);
        QCOMPARE(window.label1()->text(), label);
        QCOMPARE(window.progress()->value(), progress);
        QCOMPARE(window.start_button()->isEnabled(), button);
        QCOMPARE(server_->requests().size(), requests);
        if (!log_part.isEmpty())
            QVERIFY2(p_->env->log_text().contains(log_part), qPrintable(p_->env->log_text()));
        if (message ==
            get_text(7104) + QStringLiteral("\r\n") + get_text(7105) + QStringLiteral("\r\n") + get_text(7106)) {
            // No: where the setup program waits, and the window closes.
            QCOMPARE(file_bytes(setup_path()), QByteArray("MZ setup"));
            QVERIFY(downloads_dir.endsWith(u'/'));
            // value(1) gives an empty entry when there was no second box, so the test fails there
            // and does not read past the list.
            QVERIFY(shown.value(1).text.contains(QStringLiteral("\r\n\r\n   ") +
                                                 QDir::toNativeSeparators(downloads_dir) + QStringLiteral("\r\n\r\n")));
            QVERIFY(!window.isVisible());
        }
        // Holds for every row: neither No nor a failure opens the folder.
        QVERIFY(opened_.isEmpty());
    }

    // Yes: the folder of the setup program is shown and the program ends as
    // its close box ends it: the open editor's save question comes first.
    void install_now()
    {
        server_->serve(kFiles + QStringLiteral("Korvista.txt"), "1.7.0.0\r\n");
        server_->serve(kFiles + QStringLiteral("Korvista-Setup.exe"), "MZ setup");
        QList<int> ended;
        // Records the exit code in ended, so the test can tell whether the program would have
        // ended.
        set_end_program_hook([&ended](int code) { ended << code; });
        QVERIFY(Program::pick(QStringLiteral("76780")));
        // Together with the article picked above this gives the editor an unsaved change, without
        // which no save question would come.
        lncv_values[3] = 7; // an edit not saved
        // Used in order: Yes to the offer, Cancel to the save question.
        p_->answer({{ui::Yes, ui::Cancel}, {}});
        // Set up before the window is shown, since show_update_window returns only after the
        // window has been dealt with.
        click_in_modal(QStringLiteral("frmLive"), QStringLiteral("BtnStartUpdate"));
        show_update_window();
        // Taken out before the checks: the hook refers to the local list ended, and a failing
        // check returns early.
        set_end_program_hook({});

        QCOMPARE(opened_, QStringList{downloads_dir});
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].text.contains(get_text(8978))); // the save question of the open editor
        QVERIFY(main_window()->isVisible());             // cancelled there: the program goes on
        QVERIFY(ended.isEmpty());
        QVERIFY(p_->env->log_text().contains(QStringLiteral("\r\n6 = 6 sofort starten\r\n")));
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
