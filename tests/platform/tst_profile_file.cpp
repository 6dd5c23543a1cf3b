/*
 * Feeds hand-written INI bytes to the profile functions and checks what they read, convert or
 * write back. The larger tests are table-driven: a _data function supplies the rows, and the
 * function of the same name runs once per row, first putting that row's bytes into the shared
 * file. Written files are compared byte for byte, so line ends, comments, byte order mark and line
 * order count as much as the value.
 */
#include "platform/profile_file.h"
#include "support/test_env.h"

#include <QtTest>

class TestProfileFile : public QObject
{
    Q_OBJECT
    TestEnv env_;
    // One path serves all rows, so each row must put its own bytes there before it reads or
    // writes.
    QString ini() const { return env_.app() + QStringLiteral("/hand.ini"); }

private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // LngId stands in two sections with different values, 2 and 7, so a search that ignores
        // sections shows up. The escape \xfc ends before the h, which is no hex digit, and gives
        // one byte.
        const QByteArray base = "; Kommentar\r\n[LngPtnr]\r\nLngId=2\r\n\r\n[Meldungen]\r\n  Flag = True  \r\n"
                                "Name=\"mit Anf\xfchrung\"\r\n[Other]\r\nLngId=7\r\n";
        QTest::newRow("exact") << base << "LngPtnr"
                               << "LngId"
                               << "2";
        QTest::newRow("section and key without case") << base << "lngptnr"
                                                      << "LNGID"
                                                      << "2";
        QTest::newRow("blanks around key and value") << base << "Meldungen"
                                                     << "flag"
                                                     << "True";
        // The single byte FC must come back as ü, which means the file is not read as UTF-8.
        QTest::newRow("quotes removed, 8-bit text") << base << "Meldungen"
                                                    << "Name" << QString::fromUtf8("mit Anführung");
        // The sections before and after [Meldungen] both have LngId; neither may answer for it.
        QTest::newRow("key of another section") << base << "Meldungen"
                                                << "LngId"
                                                << "";
        QTest::newRow("missing section") << base << "Nix"
                                         << "LngId"
                                         << "";
        QTest::newRow("LF line ends") << QByteArray("[A]\nb=c\n") << "a"
                                      << "B"
                                      << "c";
        QTest::newRow("last line without break") << QByteArray("[A]\r\nb=c") << "A"
                                                 << "b"
                                                 << "c";
        // Keys match without case, so b and B are the same key and the first value, 1, wins.
        QTest::newRow("first of two equal keys") << QByteArray("[A]\r\nb=1\r\nB=2\r\n") << "A"
                                                 << "b"
                                                 << "1";
        // Only the first equals sign separates key from value.
        QTest::newRow("value with equals sign") << QByteArray("[A]\r\nb=x=y\r\n") << "A"
                                                << "b"
                                                << "x=y";
        QTest::newRow("CR line ends") << QByteArray("[A]\rb=c\r[B]\rb=d\r") << "B"
                                      << "b"
                                      << "d";
        // The zero bytes are added as separate arrays because a plain string literal would end at
        // the first one.
        QTest::newRow("binary junk around")
            << (QByteArray(1, '\0') + "\xff\x01junk\r\n[A]\r\n" + QByteArray(1, '\0') + "=\x02\r\nb=c\r\n\xfe\xfe")
            << "A"
            << "b"
            << "c";
        // The first [A] lacks the key, so the search has to go on past [B] to the second [A].
        QTest::newRow("key in a repeated section") << QByteArray("[A]\r\nx=1\r\n[B]\r\n[A]\r\nb=2\r\n") << "A"
                                                   << "b"
                                                   << "2";
        QTest::newRow("very long line before") << QByteArray("[A]\r\nz=" + QByteArray(200000, 'z') + "\r\nb=c") << "A"
                                               << "b"
                                               << "c";
        // Without skipping the three mark bytes, the first line would not begin with a bracket and
        // the section would be missed.
        QTest::newRow("byte order mark before the first section")
            << QByteArray("\xEF\xBB\xBF[Spurweite]\r\nSpur=1\r\n") << "Spurweite"
            << "Spur"
            << "1";
        // A value of 300 characters comes back as its first 254.
        QTest::newRow("cut to 254") << QByteArray("[A]\r\nb=" + QByteArray(300, 'x') + "\r\n") << "A"
                                    << "b" << QString(254, u'x');
    }
    void reads()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        put_file(ini(), file);
        QCOMPARE(profile::read_string(ini(), section, key), expected);
    }

    void missing_file_gives_default()
    {
        QCOMPARE(profile::read_string(env_.app() + "/none.ini", "A", "b", "dflt"), QStringLiteral("dflt"));
        // The default comes back as a filled optional, so a missing file is not reported like a
        // number that does not fit.
        QCOMPARE(profile::read_int(env_.app() + "/none.ini", "A", "b", 0), std::optional<qint64>(0));
    }

    void reads_integers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("fits");
        QTest::newRow("plain") << QByteArray("5") << qint64(5) << true;
        QTest::newRow("leading digits") << QByteArray("12abc") << qint64(12) << true;
        // A key that is present but has no digits reads as 0, not as the caller's default.
        QTest::newRow("no digits") << QByteArray("abc") << qint64(0) << true;
        QTest::newRow("empty") << QByteArray("") << qint64(0) << true;
        QTest::newRow("negative") << QByteArray("-3") << qint64(-3) << true;
        // 99999999999 is above the 32-bit range, so the result is an empty optional instead of a
        // cut-off number.
        QTest::newRow("beyond 32 bits") << QByteArray("99999999999") << qint64(0) << false;
    }
    void reads_integers()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        QFETCH(bool, fits);
        put_file(ini(), "[LngPtnr]\r\nLngId=" + value + "\r\n");
        // The default 42 differs from every expected value, so a key wrongly taken as missing is
        // noticed.
        const auto got = profile::read_int(ini(), "lngptnr", "lngid", 42);
        QCOMPARE(got.has_value(), fits);
        // An empty optional must not be dereferenced, so the value is compared only when the row
        // expects one.
        if (fits)
            QCOMPARE(*got, expected);
    }

    void writes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        const QByteArray base = "; kept\r\n[A]\r\nx=1\r\nKey=old\r\n\r\n[B]\r\ny=2\r\n";
        // KEY finds the line Key=old; only the value changes and the file's own spelling stays.
        QTest::newRow("replace keeps spelling and other lines")
            << base << "a"
            << "KEY" << QByteArray("; kept\r\n[A]\r\nx=1\r\nKey=new\r\n\r\n[B]\r\ny=2\r\n");
        // The new line goes directly below Key=old, ahead of the blank line that separates [A]
        // from [B].
        QTest::newRow("new key after the section's last key")
            << base << "A"
            << "z" << QByteArray("; kept\r\n[A]\r\nx=1\r\nKey=old\r\nz=new\r\n\r\n[B]\r\ny=2\r\n");
        QTest::newRow("new section at the end") << base << "C"
                                                << "k" << QByteArray(base + "[C]\r\nk=new\r\n");
        QTest::newRow("LF file comes back CR LF") << QByteArray("[A]\nx=1\n") << "A"
                                                  << "x" << QByteArray("[A]\r\nx=new\r\n");
        // All lines get the new ending, those of the untouched [B] too, and the last line gains
        // the break it lacked.
        QTest::newRow("CR file comes back CR LF") << QByteArray("[A]\rx=1\r[B]\ry=2") << "A"
                                                  << "x" << QByteArray("[A]\r\nx=new\r\n[B]\r\ny=2\r\n");
        // If the mark hid the header, the writer would append a second [A] at the end.
        QTest::newRow("byte order mark kept, no second section") << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << "A"
                                                                 << "x" << QByteArray("\xEF\xBB\xBF[A]\r\nx=new\r\n");
        // The first x=1 stands before any section, so it belongs to none and must stay as it is.
        QTest::newRow("byte order mark before a key line") << QByteArray("\xEF\xBB\xBFx=1\r\n[A]\r\nx=2\r\n") << "A"
                                                           << "x" << QByteArray("\xEF\xBB\xBFx=1\r\n[A]\r\nx=new\r\n");
        // With no key to follow, the new line goes right below the header, before [B].
        QTest::newRow("empty section") << QByteArray("[A]\r\n[B]\r\n") << "A"
                                       << "k" << QByteArray("[A]\r\nk=new\r\n[B]\r\n");
    }
    void writes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        put_file(ini(), before);
        QVERIFY(profile::write_string(ini(), section, key, "new"));
        QCOMPARE(file_bytes(ini()), after);
    }

    void write_creates_the_file()
    {
        const QString path = env_.app() + QStringLiteral("/fresh.ini");
        QVERIFY(profile::write_string(path, "LngPtnr", "LngId", QString::fromUtf8("ä")));
        // A new file starts with the section header, and ä is written as the single byte E4.
        QCOMPARE(file_bytes(path), QByteArray("[LngPtnr]\r\nLngId=\xe4\r\n"));
    }

    void write_into_missing_folder_fails()
    {
        // The writer creates a missing file but not missing folders, and reports this by returning
        // false.
        QVERIFY(!profile::write_string(env_.app() + "/no/such/dir/x.ini", "A", "b", "c"));
    }
};

// Nothing here needs a window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profile_file.moc"
