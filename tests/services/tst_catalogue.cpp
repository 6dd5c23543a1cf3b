/*
 * Writes, counts, loads and extends the article catalogue and compares the results with fixed
 * bytes and numbers, then checks where pictures come from. The services leave their results in
 * globals and in the main window's article box, so both are reset around each test. A test builds
 * its TestEnv before it touches a path, puts a file in place and calls load_catalogue. Where user
 * articles matter, load_article_file follows, because its entries continue at the positions behind
 * the built-in ones.
 */
#include "mainwindow/main_window.h"
#include "platform/error.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/working_state.h"
#include "support/test_env.h"

#include <QComboBox>
#include <QtTest>

namespace
{
// The 25 records at positions 0 to 24, each closed by CR LF, then a quoted end mark without a line
// break. The blank after 8372 belongs to the file; the damaged variants below are made by
// replacing pieces of this text, so its exact spacing matters to them too.
const QByteArray kGolden =
    "72110, 0, 11\r\n72120, 1, 11\r\n72130, 2, 11\r\n72140, 3, 11\r\n72170, 4, 11\r\n72180, 5, 11\r\n"
    "73220, 6, 116\r\n73230, 7, 124\r\n73240, 8, 48\r\n73250, 9, 56\r\n74300, 10, 199\r\n74310, 11, 80\r\n"
    "74340, 12, 21\r\n74350, 13, 43\r\n75400, 14, 2047\r\n76710, 15, 82\r\n76730, 16, 70\r\n76780, 17, 5\r\n"
    "81400, 18, 127\r\n81410, 19, 150\r\n81490, 20, 150\r\n81500, 21, 119\r\n81510, 22, 127\r\n"
    "8372 , 23, 119\r\n39000, 24, 2047\r\n\"###\"";
} // namespace

// Qt Test runs the private slots in the order they stand here. A slot ending in _data supplies the
// rows for the slot of the same name without that ending, which then runs once per row.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row as well as each plain test. The globals outlive a test, so without this
    // a count or an entry from one row would be seen by the next.
    void init()
    {
        catalogue_count = 0;
        catalogue_entries.clear();
        catalogue_article_numbers.clear();
        catalogue_lncv_counts.clear();
        ui::clear_shown();
        ui::set_responder({});
    }
    void cleanup()
    {
        // The TestEnv is a local of the test and is gone by now, so the window outlives it.
        // Dropping the window gives the next test an article box without rows or a picked index
        // left over.
        destroy_main_window();
        ui::clear_responder();
    }

    void built_in_file_golden_bytes()
    {
        TestEnv env;
        QVERIFY(write_catalogue_file());
        // Compares whole bytes, so spacing, CR LF and the missing final line break all count. The
        // path is spelled out here and taken from catalogue_conf_path below, which shows that both
        // lead to one file.
        QCOMPARE(file_bytes(env.app() + "/KVT.conf"), kGolden);
        QCOMPARE(count_lines(catalogue_conf_path), 25);
    }

    void line_count_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        // The record is removed together with its CR LF, which leaves 24 of them. What is counted
        // is CR LF pairs: the end mark has none and adds nothing, one more pair gives 26, and bare
        // LF gives 0.
        QTest::newRow("24") << QByteArray(kGolden).replace("39000, 24, 2047\r\n", "") << 24;
        QTest::newRow("25") << kGolden << 25;
        QTest::newRow("26") << QByteArray(kGolden + "\r\n") << 26;
        QTest::newRow("LF only") << QByteArray(kGolden).replace("\r\n", "\n") << 0;
    }
    void line_count()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        TestEnv env;
        put_file(catalogue_conf_path, bytes);
        QCOMPARE(count_lines(catalogue_conf_path), count);
    }

    void missing_file_counts_zero_and_is_created()
    {
        TestEnv env;
        QVERIFY(!QFile::exists(catalogue_conf_path));
        // Counting has a side effect: a missing file yields 0 but exists afterwards. The order of
        // these checks matters, as the first count changes what the next check finds.
        QCOMPARE(count_lines(catalogue_conf_path), 0);
        QVERIFY(QFile::exists(catalogue_conf_path));
        delete_catalogue_file();
        QVERIFY(!QFile::exists(catalogue_conf_path));
    }

    void load_writes_and_reads_the_built_in_entries()
    {
        TestEnv env;
        // Starts without a file, so this one call has to write the built-in text and then read it
        // back.
        load_catalogue();
        QCOMPARE(file_bytes(catalogue_conf_path), kGolden);
        QCOMPARE(catalogue_count, 25);
        QCOMPARE(catalogue_entries.size(), 25);
        QCOMPARE(catalogue_article_numbers[0], QStringLiteral("72110"));
        // The file holds "8372 " with a padding blank; the loaded number has lost it.
        QCOMPARE(catalogue_article_numbers[23], QStringLiteral("8372"));
        QCOMPARE(catalogue_lncv_counts[23], int16_t(119));
        QCOMPARE(catalogue_lncv_counts[24], int16_t(2047));
        QCOMPARE(catalogue_entries[14].index, int16_t(14));
        // The highest LNCV is text in the entry but an int16_t in catalogue_lncv_counts, so code
        // that changes one has to keep the other in step.
        QCOMPARE(catalogue_entries[14].max_lncv, QStringLiteral("2047"));
        QComboBox *box = main_window()->cmbArtikel();
        QCOMPARE(box->count(), 25);
        // Rows of the box and positions in the catalogue run in parallel: row 11 is the record
        // "74310, 11, 80".
        QCOMPARE(box->itemText(11), QStringLiteral("74310"));
        QCOMPARE(box->currentIndex(), -1); // nothing picked yet
        // No picture files: every entry still has one.
        for (const CatalogueEntry &e : catalogue_entries)
            QVERIFY(!e.picture.isNull());
    }

    void edited_entries_are_read_as_they_stand()
    {
        TestEnv env;
        // An existing file is read and not replaced by the built-in text. The quotes around the
        // number are accepted and dropped, so "72111" in quotes loads as plain 72111.
        put_file(catalogue_conf_path, QByteArray(kGolden).replace("72110, 0, 11", "\"72111\", 0, 12"));
        load_catalogue();
        QCOMPARE(catalogue_article_numbers[0], QStringLiteral("72111"));
        QCOMPARE(catalogue_lncv_counts[0], int16_t(12));
    }

    void unreadable_entry_is_a_catalogue_error_data()
    {
        QTest::addColumn<QByteArray>("replacement");
        QTest::newRow("letters") << QByteArray("73220, 6, viele");
        QTest::newRow("missing field") << QByteArray("73220, 6");
        // The counts are int16_t, which ends at 32767; 70000 has to be refused instead of wrapping
        // to another number.
        QTest::newRow("beyond 16 bits") << QByteArray("73220, 6, 70000");
    }
    void unreadable_entry_is_a_catalogue_error()
    {
        QFETCH(QByteArray, replacement);
        TestEnv env;
        put_file(catalogue_conf_path, QByteArray(kGolden).replace("73220, 6, 116", replacement));
        try {
            load_catalogue();
            // Reached when the load throws nothing. QFAIL records the failure and leaves the
            // function, so the catch block is for the expected error.
            QFAIL("no error");
        } catch (const KvError &e) {
            QCOMPARE(e.number, kErrCatalogue);
        }
    }

    void empty_user_file_leaves_a_spare_position()
    {
        TestEnv env;
        load_catalogue();
        load_article_file(article_file_path());
        QVERIFY(QFile::exists(article_file_path()));
        QCOMPARE(catalogue_count, 25);
        // One more than the count: the last element is a blank spare at index 25. Loops over real
        // articles therefore have to go by catalogue_count, not by the size of the list.
        QCOMPARE(catalogue_entries.size(), 26);
        QVERIFY(catalogue_entries[25].article.isEmpty());
    }

    void old_user_file_is_converted()
    {
        TestEnv env;
        load_catalogue();
        // The old form is article=count, without a position. Loading rewrites the file with the
        // positions 25 and 26, which follow the built-in 0 to 24, and the count becomes 25 + 2 =
        // 27. An article may occur twice: 74310 stays at 11 and is added at 25.
        put_file(article_file_path(), "74310=90\r\n8372=119\r\n");
        load_article_file(article_file_path());
        QCOMPARE(file_bytes(article_file_path()), QByteArray("74310,25,90\r\n8372,26,119\r\n"));
        QCOMPARE(catalogue_count, 27);
        QCOMPARE(catalogue_article_numbers[25], QStringLiteral("74310"));
        QCOMPARE(catalogue_lncv_counts[26], int16_t(119));
        QCOMPARE(main_window()->cmbArtikel()->count(), 27);
        QVERIFY(ui::shown().isEmpty());
    }

    void mixed_old_user_file_stays_with_a_message()
    {
        TestEnv env;
        load_catalogue();
        // An old line between two new ones. Reading ends there: the first line is taken (25 + 1 =
        // 26), the third is not, and the file is not converted.
        const QByteArray mixed = "74310,25,90\r\n76710=82\r\n81510,27,127\r\n";
        put_file(article_file_path(), mixed);
        load_article_file(article_file_path());
        QCOMPARE(file_bytes(article_file_path()), mixed);
        QCOMPARE(catalogue_count, 26);
        QCOMPARE(catalogue_article_numbers[25], QStringLiteral("74310"));
        QCOMPARE(ui::shown().size(), 1);
        QVERIFY(ui::shown()[0].text.contains("Artikel.dat"));
    }

    // A line the catalogue editor would refuse is skipped, named in a message
    // and the log; the lines around it are read.
    void bad_user_lines_are_skipped_with_a_message_data()
    {
        QTest::addColumn<QString>("line");
        // Broken are the separators, the digits, the length, the sign, a leading zero or the
        // count. The counts 0 and 2048 lie just outside what is taken; 2047 occurs in the built-in
        // file.
        for (const char *line : {"Kaputt", "76710,26,x", "7431X,26,90", "abcde,26,90", "1234567,26,90", "-7431,26,90",
                                 "0743,26,90", "99991,26,90", "76710,26,0", "76710,26,2048", "76710,26"})
            QTest::newRow(line) << QString::fromLatin1(line);
    }
    void bad_user_lines_are_skipped_with_a_message()
    {
        QFETCH(QString, line);
        TestEnv env;
        load_catalogue();
        // The bad line stands between two good ones, and the last line ends in a bare LF, which
        // still has to be read.
        const QByteArray file = "74310,25,90\r\n" + line.toLatin1() + "\r\n81510,27,127\n";
        put_file(article_file_path(), file);
        load_article_file(article_file_path());
        QCOMPARE(catalogue_count, 27);
        QCOMPARE(catalogue_article_numbers[25], QStringLiteral("74310"));
        // The file says position 27 but the entry lands at index 26: a skipped line uses up no
        // place, so the lists stay without gaps.
        QCOMPARE(catalogue_article_numbers[26], QStringLiteral("81510"));
        QCOMPARE(main_window()->cmbArtikel()->count(), 27);
        QCOMPARE(ui::shown().size(), 1);
        QVERIFY2(ui::shown()[0].text.endsWith(QStringLiteral("\r\nZeile 2: ") + line), qPrintable(ui::shown()[0].text));
        QVERIFY(env.log_text().contains(QStringLiteral(": Artikel.dat: Eintrag übergangen, Zeile 2: ") + line));
        // The file is left as it was.
        QCOMPARE(file_bytes(article_file_path()), file);
    }

    void huge_damaged_user_file_gives_a_short_message()
    {
        TestEnv env;
        load_catalogue();
        // One line of a million bytes plus 5000 short ones, 5001 refused lines in all. They have
        // to share one message that stays under 2000 characters.
        QByteArray junk = "74310,25,90\r\n" + QByteArray(1000000, '\xfe') + "\r\n";
        for (int i = 0; i < 5000; ++i)
            junk += "x\r\n";
        put_file(article_file_path(), junk);
        load_article_file(article_file_path());
        QCOMPARE(catalogue_count, 26);
        QCOMPARE(ui::shown().size(), 1);
        // Byte 0xfe is a character of its own in Latin-1 but invalid in UTF-8, so this also fixes
        // how the file is decoded.
        QVERIFY(ui::shown()[0].text.contains(QString(100, QChar(0xfe)) + "..."));
        QVERIFY(ui::shown()[0].text.size() < 2000);
        QCOMPARE(file_bytes(article_file_path()), junk);
    }

    void lncv_count_for_article()
    {
        TestEnv env;
        load_catalogue();
        put_file(article_file_path(), "74310,25,90\r\n");
        load_article_file(article_file_path());
        QComboBox *box = main_window()->cmbArtikel();
        // A five-digit article is matched by its first four digits, so 7431 fits 74310 at position
        // 11 (count 80) and at 25 (count 90). With nothing picked in the box the later one wins.
        current_article_code = 7431;
        lncv_count = 0;
        set_lncv_count_for_article();
        QCOMPARE(lncv_count, 90); // the last matching entry
        // A picked row beats the search by code: the code is still 7431, yet the count is now that
        // of row 11.
        box->setCurrentIndex(11);
        set_lncv_count_for_article();
        QCOMPARE(lncv_count, 80);
        box->setCurrentIndex(-1);
        // This article has four digits and is matched whole.
        current_article_code = 8372;
        set_lncv_count_for_article();
        QCOMPARE(lncv_count, 119);
        current_article_code = 9999;
        set_lncv_count_for_article();
        QCOMPARE(lncv_count, 119); // no match: unchanged
        current_article_code = 7540;
        set_lncv_count_for_article();
        QCOMPARE(lncv_count, 2047);
    }

    void append_line_uses_the_next_position()
    {
        TestEnv env;
        load_catalogue();
        // Loaded first so that the next free position is known: 25 entries occupy 0 to 24, and the
        // new line gets 25. It is written without blanks after the commas, unlike the built-in
        // file.
        load_article_file(article_file_path());
        append_catalogue_line("76780", "5", article_file_path());
        QCOMPARE(file_bytes(article_file_path()), QByteArray("76780,25,5\r\n"));
        append_catalogue_line("76780", "5", env.app() + "/no/such/Artikel.dat"); // ignored
    }

    void pictures_from_files_then_leer_then_built_in()
    {
        TestEnv env;
        QImage red(4, 3, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(pictures_dir + "72110.bmp"));
        QImage blue(5, 5, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QCOMPARE(article_picture("72110").size(), QSize(4, 3));
        // Has to be taken before leer.bmp exists, since that file then stands in for an article
        // without a picture. The sizes 4 x 3 and 5 x 5 tell which source was used.
        const QSize built_in = article_picture("72120").size();
        QVERIFY(!built_in.isEmpty());
        QVERIFY(blue.save(pictures_dir + "leer.bmp"));
        QCOMPARE(article_picture("72120").size(), QSize(5, 5));
        // A file that is no image counts as missing and falls through to leer.bmp.
        put_file(pictures_dir + "72130.bmp", "kein Bild");
        QCOMPARE(article_picture("72130").size(), QSize(5, 5));
    }

    // The toolbar's picture files: the folder's own first, else the built-in one.
    void named_pictures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        for (const char *command : {"on", "off", "receive", "send"}) {
            // Four commands with one small and three large pictures each give 16 rows.
            QTest::addRow("%s_32", command) << QStringLiteral("%1_32.bmp").arg(command) << 32;
            for (const char *state : {"", "_over", "_down"})
                QTest::addRow("%s_48%s", command, state) << QStringLiteral("%1_48%2.bmp").arg(command, state) << 48;
        }
    }
    void named_pictures()
    {
        QFETCH(QString, file);
        QFETCH(int, size);
        TestEnv env;
        QCOMPARE(load_picture(file).size(), QSize(size, size));
        // An unreadable file of the right name must not hide the built-in picture.
        put_file(pictures_dir + file, "kein Bild");
        QCOMPARE(load_picture(file).size(), QSize(size, size));
        // 7 x 5 differs from the square built-in sizes, so the result shows both that the folder's
        // file won and that it was not scaled.
        QImage own(7, 5, QImage::Format_RGB32);
        own.fill(Qt::green);
        QVERIFY(own.save(pictures_dir + file, "BMP"));
        QCOMPARE(load_picture(file).size(), QSize(7, 5));
    }

    void unknown_picture_is_null()
    {
        TestEnv env;
        // A name found neither in the folder nor among the built-in pictures gives a null image,
        // so callers have to check for it.
        QVERIFY(load_picture("gibt_es_nicht.bmp").isNull());
        QVERIFY(load_picture(QString()).isNull());
    }
};

// Supplies main with the application object that the combo box needs. The moc file is included
// below because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
