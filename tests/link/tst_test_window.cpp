// The developer commands: table dumps in Form1, the serial-chunk logging switch and the slot request.
#include "link/link.h"
#include "link/receiver.h"
#include "link/test_window.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/catalogue.h"
#include "services/working_state.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

// Drives the developer commands by number through dump_test_tables(): 0 and 3 show a table in the
// output window, 50 switches the logging of received bytes, and 60 sends a request over the link.
// The dump texts are checked on their own through test_dump_text(), which needs no window. The
// tables are global state, so init() fills them with known values before each test, and tests
// change just the entries they need.
class TestTestWindow : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

    // The block expected for output i while output_dump_source is null. Unset addresses show as
    // 66666, which lies above the 16-bit range and so cannot be mistaken for a real one.
    static QString block_of_unset_output(int i)
    {
        return QStringLiteral("Ausgaenge(%1)\r\n"
                              "    .Definition = -1\r\n"
                              "    .Adresse = 66666\r\n"
                              "    .Stat = -1\r\n"
                              "    .Schaltzeit = 0\r\n"
                              "    .Blinkfunktion = -1\r\n"
                              "    .Blinkrate1 = -1\r\n"
                              "    .Blinkrate2 = -1\r\n"
                              "    .Beschreibung = -\r\n"
                              "    .Status = -1\r\n"
                              "    .Adresse_1 = 66666\r\n    .Adresse_2 = 66666\r\n    .Adresse_3 = 66666\r\n"
                              "    .Adresse_4 = 66666\r\n    .Adresse_5 = 66666\r\n"
                              "    .Aus_1 = 66666\r\n    .Aus_2 = 66666\r\n    .Aus_3 = 66666\r\n"
                              "    .Aus_4 = 66666\r\n    .Aus_5 = 66666\r\n\r\n")
            .arg(i);
    }
    // Builds a catalogue of the built-in articles followed by the given number of user entries.
    // Article and highest LNCV are derived from the position, so position 25 gives article 70025
    // and 25, and a dump shows which positions it took. catalogue_count leaves out the spare
    // position at the end.
    static void set_user_catalogue(int entries)
    {
        catalogue_entries.clear();
        for (int i = 0; i < kBuiltInArticles + entries; ++i) {
            CatalogueEntry e;
            e.index = static_cast<int16_t>(i);
            e.article = QString::number(70000 + i);
            e.max_lncv = QString::number(i);
            catalogue_entries.append(e);
        }
        catalogue_entries.append(CatalogueEntry{}); // the spare position
        catalogue_count = kBuiltInArticles + entries;
    }

private slots:
    void init()
    {
        env_ = new TestEnv;
        ensure_main_window();
        current_article_code = 6300;
        lncv_count = 0;
        // kNoValue shows as 66666 in the dumps, which keeps an unset LNCV apart from one that
        // holds 0.
        lncv_values.fill(kNoValue);
        lncv_values_read.fill(kNoValue);
        comport_logging = false;
        // outputDump() installs a source of its own; without this line the tests after it would
        // still use it.
        output_dump_source = nullptr;
        set_user_catalogue(0);
        ui::clear_shown();
        ui::set_responder({});
    }
    void cleanup()
    {
        close_port();
        set_comm1(nullptr);
        destroy_main_window();
        ui::clear_responder();
        delete env_;
    }

    void lncvDump_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("LNCV 0 only") << 0
                                     << QStringLiteral(
                                            "Tempfeld Nr.0 Wert = 5 # Arbeitsfeld Nr.0 Wert = 7\r\n\r\n6300");
        QTest::newRow("up to lncv_count") << 2
                                          << QStringLiteral("Tempfeld Nr.0 Wert = 5 # Arbeitsfeld Nr.0 Wert = 7\r\n"
                                                            "Tempfeld Nr.1 Wert = 66666 # Arbeitsfeld Nr.1 Wert = 0\r\n"
                                                            "Tempfeld Nr.2 Wert = 66666 # Arbeitsfeld Nr.2 Wert = "
                                                            "66666\r\n\r\n6300");
    }
    void lncvDump()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        lncv_count = count;
        lncv_values_read[0] = 5;
        lncv_values[0] = 7;
        lncv_values[1] = 0;
        // Lies above the largest count of the data rows, so it must not show up in the text.
        lncv_values[3] = 3;
        QCOMPARE(test_dump_text(0), text);
    }

    void outputDump()
    {
        QString unset;
        for (int i = 1; i <= 20; ++i)
            unset += block_of_unset_output(i);
        QCOMPARE(test_dump_text(1), unset + QStringLiteral("\r\n6300"));

        // Real numbers in the user's notation, without group separators.
        const QLocale before;
        // The default locale applies to the whole process. The old one is put back right after the
        // dump and before the checks, because a failing QVERIFY leaves the function at once.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        output_dump_source = [](int i) {
            OutputDumpRecord r;
            r.definition = static_cast<int16_t>(i);
            r.schaltzeit = 0.05;
            r.blinkrate1 = 1234.5;
            r.beschreibung = QStringLiteral("Weiche");
            // Index 4 is the fifth entry and shows as .Aus_5. Its value is the output's number, so
            // the check below can tell that the 7 stands at the end of block 7, directly before
            // block 8.
            r.aus_n[4] = i;
            return r;
        };
        const QString text = test_dump_text(1);
        QLocale::setDefault(before);
        QVERIFY(text.contains(QStringLiteral("Ausgaenge(20)\r\n    .Definition = 20\r\n")));
        QVERIFY(text.contains(QStringLiteral("    .Schaltzeit = 0,05\r\n")));
        // A group separator would make this 1.234,5.
        QVERIFY(text.contains(QStringLiteral("    .Blinkrate1 = 1234,5\r\n")));
        QVERIFY(text.contains(QStringLiteral("    .Beschreibung = Weiche\r\n")));
        QVERIFY(text.contains(QStringLiteral("    .Aus_5 = 7\r\n\r\nAusgaenge(8)")));
        QVERIFY(!text.contains(QStringLiteral("Ausgaenge(0)")));
    }

    void catalogueDump_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("text");
        // The built-in articles are in the catalogue here too, but the dump leaves them out, so
        // the text is empty.
        QTest::newRow("no user entries") << 0 << QString();
        QTest::newRow("two user entries")
            << 2
            << QStringLiteral(
                   "Index: 25\r\nArtNr: 70025\r\nAnzCV: 25\r\n\r\nIndex: 26\r\nArtNr: 70026\r\nAnzCV: 26\r\n\r\n");
    }
    void catalogueDump()
    {
        QFETCH(int, entries);
        QFETCH(QString, text);
        set_user_catalogue(entries);
        QCOMPARE(test_dump_text(3), text);
    }

    void dumpsShowInForm1()
    {
        // Numbers without a command must neither open the window nor touch the logging switch.
        dump_test_tables(2);
        dump_test_tables(7);
        QCOMPARE(test_output_window(), nullptr);
        QVERIFY(!comport_logging);

        dump_test_tables(0);
        TestOutputWindow *w = test_output_window();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
        // The dump text breaks lines with \r\n, but the window gives its text back with \n alone.
        // The replacement works on a copy because QString::replace changes the string it is called
        // on.
        QCOMPARE(w->text(), QString(test_dump_text(0)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // init() left no user entries, so this dump is empty. The empty text shows that a dump
        // replaces the earlier one in the same window instead of adding to it.
        dump_test_tables(3);
        QCOMPARE(test_output_window(), w);
        QCOMPARE(w->text(), QString());
        // The hidden buttons run the same dumps.
        install_test_buttons();
        auto *button = main_window()->findChild<QPushButton *>(QStringLiteral("cmdTest_0"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Test Arrays"));
        // click() runs the connected slots before it returns, so the text can be checked on the
        // next line.
        button->click();
        QVERIFY(w->text().startsWith(QStringLiteral("Tempfeld Nr.0")));
    }

    void comportLogging()
    {
        // The switch has to work without a menu item too, so the first two calls come before one
        // exists.
        dump_test_tables(50);
        QVERIFY(comport_logging);
        dump_test_tables(50);
        QVERIFY(!comport_logging);
        // With the menu item its check mark shows the state.
        auto *item = new QAction(QStringLiteral("COMPORT-LOGGING"), main_window());
        // The item is a child of the main window and is deleted with it.
        item->setObjectName(QStringLiteral("mnuTest_50"));
        dump_test_tables(50);
        QVERIFY(item->isChecked());
        QVERIFY(comport_logging);
        dump_test_tables(50);
        QVERIFY(!item->isChecked());
        QVERIFY(!comport_logging);
    }

    void slotRequestCarriesOneChecksum()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        dump_test_tables(60);
        // The simulator gets the bytes with a delay, so the test waits for the message before it
        // looks at its content.
        QTRY_COMPARE(link.sim.received().size(), 1);
        // BB xor 44 is FF, so the fourth byte is the checksum. A second one would make the message
        // five bytes long.
        QCOMPARE(link.sim.received().first().toHex(' '), QByteArray("bb 00 00 44"));
        QCOMPARE(link.sim.bad_messages(), 0);
    }

    void comportLoggingWritesWhatArrives()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        dump_test_tables(50);
        link.sim.send(QByteArray::fromHex("837c"));
        QTRY_VERIFY(env_->log_text().contains(QStringLiteral("COMPORT-INHALT")));
        dump_test_tables(50);
        const qsizetype logged = env_->log_text().size();
        link.sim.send(QByteArray::fromHex("827d"));
        // The first message left 83 in this place, so 82 proves that the new one has arrived.
        // Without the wait, an unchanged log could merely mean that nothing had come in yet.
        QTRY_COMPARE(rx_buffer[0], 0x82);
        QCOMPARE(env_->log_text().size(), logged);
    }
};

QTEST_MAIN(TestTestWindow)
#include "tst_test_window.moc"
