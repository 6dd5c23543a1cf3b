/*
 * Checks how the program's options travel between the INI file, the registry store and the global
 * option variables. A test typically seeds the file or the store inside a fresh TestEnv, calls
 * read_ini_settings or load_or_save_settings, and compares the globals afterwards. Stored options
 * win over the file's, except the gauge and its constant, which come from the file or, failing
 * that, from the built-in template. The globals outlive a test, so many tests first preset them to
 * values that differ from the expected result.
 */
#include "mainwindow/main_window.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "services/app_paths.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QSettings>
#include <QtTest>

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, so a main window created in
    // one does not carry its size or state into the next.
    void cleanup() { destroy_main_window(); }

    void template_golden_bytes()
    {
        TestEnv env;
        // The template writer is expected to replace 0 with 1, both in the global and in the LngId
        // line of the file.
        language_id = 0;
        QVERIFY(!file_exists(ini_path));
        QVERIFY(write_ini_template());
        QCOMPARE(language_id, int16_t(1));
        // The comparison is byte for byte, so section order, key spelling, CRLF line ends and the
        // blank lines between sections all matter. The last section ends without a blank line.
        // Adding an option to the template means extending this text too.
        const QByteArray golden =
            "[LngPtnr]\r\nLngId=1\r\n\r\n"
            "[INTERFACE]\r\nLNinterface=True\r\nLN_USB=True\r\n\r\n"
            "[ComPort]\r\nComPort=3\r\nBaud=19200\r\n\r\n"
            "[Spurweite]\r\nSpur=2\r\n\r\n"
            "[KonstanteA]\r\nSpur0=2880\r\nSpur1=2160\r\nSpur2=1566\r\nSpur3=810\r\nSpur4=576\r\n\r\n"
            "[KonstanteB]\r\nSpur0=0.04608\r\nSpur1=0.12528\r\nSpur2=0.1728\r\nSpur3=0.1931\r\nSpur4=0.2304\r\n\r\n"
            "[Meldungen]\r\nflag=True\r\nmFlag_einfahr=True\r\nmFlag_tabelle=True\r\n\r\n"
            "[Experte]\r\nexpert=False\r\nexpert10=True\r\n\r\n"
            "[LastView]\r\nlastview=True\r\n";
        QCOMPARE(file_bytes(env.app() + "/KVT.INI"), golden);
        // The template's keys read back through the profile layer.
        QCOMPARE(read_ini_value(ini_path, "Meldungen", "Flag"), QStringLiteral("True"));
        // Section and key are both matched without case: the file holds KonstanteA and Spur2.
        QCOMPARE(read_ini_value(ini_path, "KONSTANTEA", "spur2"), QStringLiteral("1566"));
    }

    void old_versions_read_the_template_keys()
    {
        TestEnv env;
        QVERIFY(write_ini_template());
        // Each flag starts as the opposite of its template value, so a flag that read_ini_settings
        // fails to set shows up. This is why expert alone starts as true.
        Mflag = expert10 = lastview = LNinterface = LN_USB = Mflag_tabelle = Mflag_einfahr = false;
        expert = true;
        read_ini_settings();
        QVERIFY(Mflag && Mflag_tabelle && Mflag_einfahr && expert10 && lastview && LNinterface && LN_USB);
        QVERIFY(!expert);
        QCOMPARE(ComPort, QStringLiteral("3"));
        QCOMPARE(Spurweite, 2);
        QCOMPARE(KonstanteA, 1566); // "Spur" followed by the gauge
    }

    void template_keeps_the_chosen_language()
    {
        TestEnv env;
        // A language already chosen is kept, unlike the 0 above that becomes 1: 7 is written as
        // LngId=7.
        language_id = 7;
        QVERIFY(write_ini_template());
        QCOMPARE(read_ini_value(ini_path, "LngPtnr", "LngId"), QStringLiteral("7"));
    }

    void ini_values_round_trip()
    {
        TestEnv env;
        QCOMPARE(read_ini_value(ini_path, "ComPort", "ComPort"), QString()); // no file
        // write_ini_value reports success as 0 and failure as 1, so its result must not be tested
        // like a bool.
        QCOMPARE(write_ini_value(ini_path, "ComPort", "ComPort", "4"), 0);
        // The write accepts 300 characters, but the read below gives back only 254 of them. Longer
        // values are cut without an error code.
        QCOMPARE(write_ini_value(ini_path, "Text", "Long", QString(300, u'x')), 0);
        QCOMPARE(read_ini_value(ini_path, "comport", "COMPORT"), QStringLiteral("4"));
        QCOMPARE(read_ini_value(ini_path, "Text", "Long"), QString(254, u'x'));
        // The folder does not exist, and the write fails instead of creating it.
        QCOMPARE(write_ini_value(env.app() + "/missing/KVT.INI", "A", "b", "c"), 1);
    }

    // What the program reads of KVT.INI: a key the file leaves out, or leaves
    // empty, is the template's; the language id has no template value.
    void left_out_keys_read_as_the_template_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The rows share this file: a gauge of 4, a flag that is present but empty, and no
        // constants.
        const QByteArray some = "[Spurweite]\r\nSpur=4\r\n[Meldungen]\r\nFlag=\r\n";
        QTest::newRow("in the file") << some << "Spurweite"
                                     << "Spur"
                                     << "4";
        // The whole section is missing here, not just the key, and the template still supplies
        // 576.
        QTest::newRow("left out") << some << "KonstanteA"
                                  << "Spur4"
                                  << "576";
        // An empty value counts as left out, so Flag= reads as True, and the lookup still ignores
        // case.
        QTest::newRow("empty, other case") << some << "meldungen"
                                           << "FLAG"
                                           << "True";
        // Empty bytes mean that the test writes no file at all.
        QTest::newRow("no file") << QByteArray() << "Spurweite"
                                 << "Spur"
                                 << "2";
        QTest::newRow("language id") << QByteArray() << "LngPtnr"
                                     << "LngId"
                                     << "";
        // With neither a file entry nor a template entry the result is an empty string.
        QTest::newRow("no template key") << some << "Text"
                                         << "Long"
                                         << "";
    }
    void left_out_keys_read_as_the_template()
    {
        TestEnv env;
        QFETCH(QByteArray, ini);
        QFETCH(QString, section);
        QFETCH(QString, key);
        if (!ini.isEmpty())
            put_file(ini_path, ini);
        // QTEST compares the result with the named column of the current row.
        QTEST(ini_setting(section, key), "value");
    }

    // A gauge or constant the program cannot use reads as the template's, at
    // start-up and wherever the file is read during the run (pages, report).
    void unusable_gauge_and_constant_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("gauge");
        QTest::addColumn<int>("constant");
        QTest::addColumn<bool>("logged");
        QTest::newRow("H0") << QByteArray("[Spurweite]\r\nSpur=H0\r\n") << 2 << 1566 << true;
        // The template has constants for gauges 0 to 4 only, so 9 falls back to gauge 2 and
        // thereby to constant 1566.
        QTest::newRow("beyond 4") << QByteArray("[Spurweite]\r\nSpur=9\r\n") << 2 << 1566 << true;
        QTest::newRow("negative") << QByteArray("[Spurweite]\r\nSpur=-1\r\n") << 2 << 1566 << true;
        // Cutting 2.5 down to 2 would give the same pair; only the expected log entry shows that
        // the value was rejected.
        QTest::newRow("fraction") << QByteArray("[Spurweite]\r\nSpur=2.5\r\n") << 2 << 1566 << true;
        // The constant is looked up after the gauge has been replaced: 9 becomes 2, so Spur2=1600
        // applies and Spur9=5 is ignored.
        QTest::newRow("gauge 9's constant unused")
            << QByteArray("[Spurweite]\r\nSpur=9\r\n[KonstanteA]\r\nSpur2=1600\r\nSpur9=5\r\n") << 2 << 1600 << true;
        // A bad constant does not discard a good gauge. Gauge 1 stays and takes its own template
        // constant, 2160, not the 1566 of gauge 2.
        QTest::newRow("constant 0") << QByteArray("[Spurweite]\r\nSpur=1\r\n[KonstanteA]\r\nSpur1=0\r\n") << 1 << 2160
                                    << true;
        QTest::newRow("constant text") << QByteArray("[Spurweite]\r\nSpur=4\r\n[KonstanteA]\r\nSpur4=abc\r\n") << 4
                                       << 576 << true;
        QTest::newRow("constant negative")
            << QByteArray("[Spurweite]\r\nSpur=3\r\n[KonstanteA]\r\nSpur3=-810\r\n") << 3 << 810 << true;
        // 8192 is refused while 8191 in the last row is accepted, which pins the upper limit from
        // both sides.
        QTest::newRow("constant too large for 8 mm")
            << QByteArray("[Spurweite]\r\nSpur=0\r\n[KonstanteA]\r\nSpur0=8192\r\n") << 0 << 2880 << true;
        // An empty entry gives the template value just as a missing one does, but it is logged.
        // Compare the row with the gauge left out, which expects no log entry.
        QTest::newRow("constant empty") << QByteArray("[Spurweite]\r\nSpur=2\r\n[KonstanteA]\r\nSpur2=\r\n") << 2
                                        << 1566 << true;
        QTest::newRow("gauge empty") << QByteArray("[Spurweite]\r\nSpur=\r\n") << 2 << 1566 << true;
        QTest::newRow("gauge left out") << QByteArray("[LngPtnr]\r\nLngId=1\r\n") << 2 << 1566 << false;
        QTest::newRow("own constant") << QByteArray("[Spurweite]\r\nSpur=0\r\n[KonstanteA]\r\nSpur0=8191\r\n") << 0
                                      << 8191 << false;
    }
    void unusable_gauge_and_constant()
    {
        QFETCH(QByteArray, ini);
        TestEnv env;
        put_file(ini_path, ini);
        // Clears what an earlier row left behind. No row expects a constant of 0, so KonstanteA
        // must really be set by the calls below.
        Spurweite = KonstanteA = 0;
        // Start-up: the file's options, then the main window's reading of the stored ones.
        read_ini_settings();
        load_or_save_settings("lesen");
        QTEST(Spurweite, "gauge");
        QTEST(KonstanteA, "constant");
        // The functions that read the file directly must agree with the globals; otherwise two
        // places in the program could convert with different constants.
        QTEST(ini_gauge(), "gauge");
        QTEST(ini_gauge_constant(ini_gauge()), "constant");
        // The column is compared in both directions: usable files must also leave this text out of
        // the log.
        QTEST(env.log_text().contains(QStringLiteral(" ungueltig, es gilt die Vorlage: ")), "logged");
    }

    // Nothing stored yet: the window values read as false or 0, the article list
    // docks on the left, the options keep what KVT.INI gave them, the window
    // keeps its size.
    void first_run_keeps_the_file_options_and_the_window()
    {
        TestEnv env;
        // The options start as true because a load that took missing entries for false would clear
        // them. The window values below start opposite to their expected results: lastview must
        // drop to false and both dock flags must rise to true.
        LN_USB = LNinterface = expert = expert10 = Mflag = Mflag_tabelle = Mflag_einfahr = true;
        lastview = true;
        hFormDock = hDockLeft = false;
        // 5 is no valid gauge and no template constant, so the expected 2, 1566 and 0 can only
        // come from the load.
        KonstanteA = Spurweite = xLastModule = 5;
        ComPort = "3";
        MainWindow *mw = ensure_main_window();
        mw->resize(900, 700);
        load_or_save_settings("lesen");
        QVERIFY(registry_settings_loaded);
        QVERIFY(LN_USB && LNinterface && expert && expert10 && Mflag && Mflag_tabelle && Mflag_einfahr);
        QVERIFY(!lastview && hFormDock && hDockLeft);
        QCOMPARE(Spurweite, 2); // the gauge and its constant are always the file's
        QCOMPARE(KonstanteA, 1566);
        QCOMPARE(xLastModule, 0);
        QCOMPARE(ComPort, QStringLiteral("3"));
        // With no stored size the load must leave the window alone rather than shrink it to 0.
        QCOMPARE(mw->size(), QSize(900, 700));
        // A stored value still replaces the file's.
        QSettings("Morvenhal", "Korvista").setValue("LN-USB", "False");
        // Only LN_USB has a stored value now, so it alone turns false; LNinterface has none and
        // keeps true.
        load_or_save_settings("lesen");
        QVERIFY(!LN_USB && LNinterface);
    }

    void registry_round_trip()
    {
        TestEnv env;
        MainWindow *mw = ensure_main_window();
        mw->resize(1000, 750);
        LN_USB = true;
        LNinterface = false;
        KonstanteA = 1566;
        Spurweite = 2;
        ComPort = "3";
        expert = false;
        expert10 = true;
        Mflag = true;
        Mflag_tabelle = false;
        Mflag_einfahr = true;
        hFormDock = true;
        hDockLeft = true;
        // The mode word picks the direction: "schreiben" stores the globals and the window size,
        // "lesen" loads them.
        load_or_save_settings("schreiben");
        // Value names compare without case: written "hDockleft", read "hDockLeft".
        QSettings s("Morvenhal", "Korvista");
        QCOMPARE(s.value("hDockleft").toString(), QStringLiteral("True"));
        // Sizes are stored at 15 units per pixel: a width of 1000 gives 15000, and the load must
        // divide by the same factor to get 1000 back.
        QCOMPARE(s.value("mBreite").toInt(), 15000);
        // Everything reset here must come back through the load. Without this step the checks
        // below would pass on the old values.
        LN_USB = Mflag = expert10 = hDockLeft = hFormDock = false;
        KonstanteA = Spurweite = 0;
        ComPort.clear();
        mw->resize(10, 10);
        load_or_save_settings("lesen");
        QVERIFY(LN_USB && !LNinterface && expert10 && Mflag && !Mflag_tabelle && Mflag_einfahr);
        QVERIFY(hFormDock && hDockLeft);
        // No INI file exists here, so this pair is the template's; it equals the stored one.
        QCOMPARE(KonstanteA, 1566);
        QCOMPARE(Spurweite, 2);
        QCOMPARE(ComPort, QStringLiteral("3"));
        QCOMPARE(mw->size(), QSize(1000, 750));
        load_or_save_settings("anders"); // unknown modes do nothing
    }

    void last_module_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QVariant>("written");
        // Without an open article nothing is written, so the entry stays missing; the invalid
        // QVariant stands for that.
        QTest::newRow("no editor open") << false << 7214 << QVariant();
        // The stored 7214 has four digits and is not written. The current article code 7431 takes
        // its place with a zero appended: 7431 * 10 = 74310.
        QTest::newRow("article code becomes number") << true << 7214 << QVariant(74310);
        // A number that already has five digits is written as it is, and the current article code
        // is ignored.
        QTest::newRow("five digits stay") << true << 72140 << QVariant(72140);
    }
    void last_module()
    {
        QFETCH(bool, open);
        QFETCH(int, stored);
        QFETCH(QVariant, written);
        TestEnv env;
        lastview = true;
        article_open = open;
        xLastModule = stored;
        current_article_code = 7431;
        load_or_save_settings("schreiben");
        // Reset before the comparisons, because a failing QCOMPARE leaves the function at once and
        // later tests would then start with an article open.
        article_open = false;
        const QVariant got = read_registry_value(1, registry_key, "xlastmodule");
        QCOMPARE(got.isValid(), written.isValid());
        if (written.isValid()) {
            QCOMPARE(got.toInt(), written.toInt());
            QCOMPARE(read_registry_value(1, registry_key, "xLastView").toInt(), 1);
        }
    }

    void flags_read_without_case_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("flag");
        // Surrounding spaces are ignored, and -1 counts as true just as 1 does.
        for (const char *t : {"True", "true", "TRUE", " True ", "-1", "1"})
            QTest::addRow("%s", t) << QString::fromLatin1(t) << true;
        // The quotes in the row name keep the row with the empty string recognisable in the test
        // output.
        for (const char *t : {"False", "false", "FALSE", "0", ""})
            QTest::addRow("'%s'", t) << QString::fromLatin1(t) << false;
    }
    void flags_read_without_case()
    {
        QFETCH(QString, stored);
        QFETCH(bool, flag);
        TestEnv env;
        QCOMPARE(write_ini_value(ini_path, "Experte", "expert", stored), 0);
        // The same text is checked along both routes, first converted directly from the INI file
        // and then, below, loaded from the registry store.
        QCOMPARE(value_to_flag(read_ini_value(ini_path, "EXPERTE", "Expert"), "KVT.INI expert"), flag);
        QVERIFY(write_registry_value(1, registry_key, "EXPERTE", stored, 1));
        // Starts as the opposite of the expected flag, so a load that skips the entry fails.
        expert = !flag;
        load_or_save_settings("lesen");
        QCOMPARE(expert, flag);
    }

    // A stored option that does not convert reads as the template's value and
    // says so in the log; the start goes on.
    void values_that_do_not_convert_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("read"); // what the option holds then
        QTest::newRow("flag") << "EXPERTE"
                              << "ja"
                              << "False";
        // The fallback is the option's own template value, not simply false: this flag is True in
        // the template, while EXPERTE above is False.
        QTest::newRow("hint flag") << "Mflag"
                                   << "vielleicht"
                                   << "True";
        QTest::newRow("port") << "COMPORT"
                              << "drei"
                              << "3";
    }
    void values_that_do_not_convert()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, read);
        TestEnv env;
        Spurweite = 2;
        // Both flags start opposite to their template values, so keeping the old value instead of
        // falling back would be noticed.
        expert = true;
        Mflag = false;
        QVERIFY(write_registry_value(1, registry_key, name, value, 1));
        load_or_save_settings("lesen");
        QVERIFY(registry_settings_loaded);
        // Brings all three options into text form, so one comparison serves every row, whichever
        // option it names.
        const QMap<QString, QString> options{
            {"EXPERTE", flag_text(expert)}, {"Mflag", flag_text(Mflag)}, {"COMPORT", ComPort}};
        QCOMPARE(options.value(name), read);
        const QString log = env.log_text();
        // The log entry must name the option, the rejected text and the value used instead. On
        // failure the whole log is printed.
        QVERIFY2(log.contains(": Einstellung Registry " + name + "=\"" + value + "\" ungueltig") && log.contains(read),
                 qPrintable(log));
    }

    // The gauge pair a close stored never replaces the file's: the page, the
    // report and the module convert with the pair KVT.INI gives.
    void stored_gauge_pair_gives_way_to_the_file_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("gauge");
        QTest::addColumn<int>("constant");
        QTest::newRow("no gauge in the file") << QByteArray("[LngPtnr]\r\nLngId=1\r\n") << 2 << 1566;
        QTest::newRow("unusable gauge") << QByteArray("[Spurweite]\r\nSpur=abc\r\n") << 2 << 1566;
        QTest::newRow("gauge 0 with its own constant")
            << QByteArray("[Spurweite]\r\nSpur=0\r\n[KonstanteA]\r\nSpur0=3000\r\n") << 0 << 3000;
        // File and store agree on gauge 1 here, so only the constant tells them apart: 2000 from
        // the file, 2160 from the store.
        QTest::newRow("the stored gauge, the file's constant")
            << QByteArray("[Spurweite]\r\nSpur=1\r\n[KonstanteA]\r\nSpur1=2000\r\n") << 1 << 2000;
    }
    void stored_gauge_pair_gives_way_to_the_file()
    {
        QFETCH(QByteArray, ini);
        TestEnv env;
        put_file(ini_path, ini);
        // The stored pair is valid in itself, the template's own values for gauge 1. It must lose
        // because the file has precedence, not because it is unusable.
        QVERIFY(write_registry_value(1, registry_key, "Spurweite", "1", 1));
        QVERIFY(write_registry_value(1, registry_key, "KonstanteA", "2160", 1));
        // Confirms the set-up: the store counts as holding options, so this is not the first-run
        // case.
        QVERIFY(options_stored());
        load_or_save_settings("lesen");
        QTEST(Spurweite, "gauge");
        QTEST(KonstanteA, "constant");
    }

    void device_path_as_port()
    {
        TestEnv env;
        // A port need not be a number. A device path is taken over unchanged, whereas a plain word
        // such as "drei" falls back to the template.
        QVERIFY(write_registry_value(1, registry_key, "COMPORT", "/dev/ttyUSB0", 1));
        load_or_save_settings("lesen");
        QCOMPARE(ComPort, QStringLiteral("/dev/ttyUSB0"));
    }

    void registry_helpers()
    {
        QCOMPARE(registry_root_prefix(1), QStringLiteral("HKEY_CURRENT_USER\\"));
        QCOMPARE(registry_root_prefix(5), QStringLiteral("HKEY_CURRENT_CONFIG\\"));
        // Root numbers outside the known range give an empty prefix rather than an error; type
        // numbers behave the same way below.
        QCOMPARE(registry_root_prefix(6), QString());
        QCOMPARE(registry_type_name(3), QStringLiteral("REG_DWORD"));
        QCOMPARE(registry_type_name(0), QString());
        TestEnv env;
        QVERIFY(!write_registry_value(2, registry_key, "x", 1, 3)); // no machine-wide store here
        // A key that was never written reads as an invalid QVariant, which callers can tell apart
        // from a stored empty text.
        QVERIFY(!read_registry_value(1, "Software\\Other", "x").isValid());
    }

    void file_exists_is_false_for_folders()
    {
        TestEnv env;
        // The folder does exist; the answer is false because only files count.
        QVERIFY(!file_exists(env.app()));
        QVERIFY(!file_exists(env.app() + "/nothing"));
        QVERIFY(file_exists(version_stamp_path));
    }
};

// Supplies main with the application object that the main window needs. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
