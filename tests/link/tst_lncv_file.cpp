// LNCV files: the exact bytes, the parser, the open and save dialogs and their refusals.
#include "editors/framework/editor_form.h"
#include "editors/framework/neighbours.h"
#include "link/lncv_file.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "support/shown_dialogs.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QtTest>

using Cells = QList<QPair<int, int>>; // lncv -> value
// The data tables below carry these two types in their columns, and QTest passes column values
// through the meta-type system.
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(LncvTable)

namespace
{
// Begins with a blank of its own. With the one after "!:" the file shows two, and the parser
// removes just one, so the header comes back unchanged.
const QString kMenuHeader = QStringLiteral(" !! LocoNet-ConfigurationFile !!");

// Cells that are not listed stay without a value. Comparing with such a table therefore also
// proves that nothing else was set.
LncvTable table_with(const Cells &cells)
{
    LncvTable t;
    for (const auto &[lncv, value] : cells)
        t[lncv] = value;
    return t;
}

} // namespace

// Follows LNCV values from table to bytes to file and back. lncv_file_bytes() and
// parse_lncv_bytes() are tested on plain data; parse_lncv_file() leaves its result in the
// lncv_file_ globals, read_lncv_file() takes values on into lncv_values, and write_lncv_file()
// saves and marks the values as saved. All of them work on global state, so init() resets it
// before every test row, and file dialogs are answered from chosen_.
class TestLncvFile : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;
    // Empty stands for a cancelled dialog. The responder reads it when a dialog is asked for, so a
    // test can change it between two calls.
    QString chosen_; // what the file dialogs answer

    QString path(const QString &name) const { return env_->app() + u'/' + name; }
    // The file dialogs are recorded in the same list, so counting messages needs this filter.
    static QList<ui::Shown> messages() { return shown_of_kind(ui::Shown::Message); }

private slots:
    void init()
    {
        env_ = new TestEnv;
        ensure_main_window()->show(); // the MDI area activates children only when shown
        // Files must carry this article code to be loaded, and write_lncv_file() puts it into the
        // files it saves.
        current_article_code = 6300;
        // The highest LNCV that loading and saving copy: the tests use 40 as the last one inside
        // and 41 as the first one outside.
        lncv_count = 40;
        values_modified = false;
        lncv_values.fill(kNoValue);
        lncv_values_read.fill(kNoValue);
        lncv_file_values.fill(kNoValue);
        lncv_file_header.clear();
        lncv_file_article_code = 0;
        chosen_.clear();
        ui::clear_shown();
        // Every message is answered with Ok and every file dialog with chosen_. The lambda holds
        // this, so cleanup() removes the responder again.
        ui::set_responder(
            {[](const ui::Shown &) { return int(ui::Ok); }, [this](const ui::Shown &) { return chosen_; }});
    }
    void cleanup()
    {
        // acrossLanguages() returns early when a check fails and would then leave its language to
        // the next test.
        language_id = 1;
        destroy_main_window();
        ui::clear_responder();
        delete env_;
    }

    // The size adds up as follows: 53 + 37 + 7 = 97 bytes for the three head lines, 2049 entries
    // of 13 bytes, and one byte more for each of the 1049 entries from 1000 up, which gives 97 +
    // 26637 + 1049 = 27783.
    void goldenBytes()
    {
        const LncvTable t = table_with({{0, 12}});
        const QByteArray bytes = lncv_file_bytes(t, kMenuHeader, 6300, QStringLiteral("12.12.2026"));
        QCOMPARE(bytes.size(), 27783);
        const QByteArray head = "// Erzeugt mit Korvista Ver. 1.6.2 am 12.12.2026 //\r\n"
                                "!:  !! LocoNet-ConfigurationFile !!\r\n"
                                "6300:\r\n"
                                "  0=    12 ;   1= 66666 ;   2= 66666 ;   3= 66666 ;   4= 66666 \r\n"
                                "  5= 66666 ; ";
        QCOMPARE(bytes.left(head.size()), head);
        QVERIFY(bytes.contains("\r\n995= 66666 ; 996= 66666 ; 997= 66666 ; 998= 66666 ; 999= 66666 \r\n"
                               "1000= 66666 ; "));
        // The last line holds just four entries, since 2049 = 409 * 5 + 4, so the file ends with a
        // separator and no line end.
        QVERIFY(bytes.endsWith("\r\n2045= 66666 ; 2046= 66666 ; 2047= 66666 ; 2048= 66666 ; "));
        // Three line ends belong to the head lines and 409 to the full lines of five entries.
        QCOMPARE(bytes.count("\r\n"), 3 + 409);
    }

    // The number is right-aligned to three places and the value, after a blank, to five. Longer
    // ones widen the entry and are not cut. An entry whose number leaves 4 when divided by 5 ends
    // its line, such as 9 or 1234; the others end with a semicolon.
    void entryLayout_data()
    {
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("zero") << 1 << 0 << QByteArray("  1=     0 ; ");
        QTest::newRow("end of a line") << 9 << 65535 << QByteArray("  9= 65535 \r\n");
        QTest::newRow("no value") << 7 << kNoValue << QByteArray("  7= 66666 ; ");
        // The formatter writes out-of-range values as they are. Refusing them is left to
        // write_lncv_file(), see invalidValueIsNotWritten().
        QTest::newRow("negative keeps its sign") << 7 << -5 << QByteArray("  7=    -5 ; ");
        QTest::newRow("wider than the field") << 12 << 1234567 << QByteArray(" 12= 1234567 ; ");
        QTest::newRow("four-digit number") << 1234 << 3 << QByteArray("1234=     3 \r\n");
    }
    void entryLayout()
    {
        QFETCH(int, lncv);
        QFETCH(int, value);
        QFETCH(QByteArray, entry);
        const QByteArray bytes = lncv_file_bytes(table_with({{lncv, value}}), QString(), 1, QStringLiteral("d"));
        QVERIFY2(bytes.contains(entry), bytes.mid(bytes.indexOf('=', 60) - 40, 200).constData());
    }

    void roundTrip_data()
    {
        QTest::addColumn<LncvTable>("table");
        QTest::addColumn<QString>("header");
        QTest::newRow("no values") << LncvTable() << kMenuHeader;
        // Zero is a real value and must not be confused with an LNCV that has none.
        LncvTable zeros;
        zeros.fill(0);
        QTest::newRow("all zero, empty header") << zeros << QString();
        LncvTable random;
        auto *gen = QRandomGenerator::global();
        // Every seventh LNCV has no value, the rest lie between 0 and 65535, since the bound
        // itself is excluded.
        for (int i = 0; i <= kLncvMaxIndex; ++i)
            random[i] = i % 7 == 0 ? kNoValue : int(gen->bounded(65536));
        QTest::newRow("random values, 8-bit header") << random << QStringLiteral("Größe ÄÖÜ");
        // Covers the lowest and highest LNCV with the highest value, and next to the end an LNCV
        // without a value, which goes through the file as 66666.
        QTest::newRow("limits") << table_with({{0, 65535}, {1, 0}, {2048, 65535}, {2047, kNoValue}})
                                << QStringLiteral("x");
    }
    void roundTrip()
    {
        QFETCH(LncvTable, table);
        QFETCH(QString, header);
        const QString file = path(QStringLiteral("round.lcv"));
        QVERIFY(write_lncv_file(table, file, header));
        QVERIFY(parse_lncv_file(file));
        QCOMPARE(lncv_file_values, table);
        QCOMPARE(lncv_file_article_code, 6300);
        // Lines are split at the line feed, so the header read from a CR LF file keeps its
        // carriage return. Writing that header back must not add a second one, which the repeat
        // below checks.
        QCOMPARE(lncv_file_header, header + u'\r');
        // The close question writes that header back: the file reads the same again.
        QVERIFY(write_lncv_file(table, file, lncv_file_header));
        QVERIFY(parse_lncv_file(file));
        QCOMPARE(lncv_file_header, header + u'\r');
        QCOMPARE(lncv_file_values, table);
    }

    // A file's first line is the comment text of the language it was saved in;
    // any other language reads it all the same.
    void acrossLanguages_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<int>("loaded");
        for (int lng : {2, 4, 6}) {
            QTest::addRow("%d -> German", lng) << lng << 1;
            QTest::addRow("German -> %d", lng) << 1 << lng;
        }
    }
    // The first line is compared before language_id changes, because get_text() answers in the
    // current language.
    void acrossLanguages()
    {
        QFETCH(int, saved);
        QFETCH(int, loaded);
        const LncvTable table = table_with({{0, 6300}, {1, 12}, {2, 65535}, {17, 0}});
        const QString file = path(QStringLiteral("lang.lcv"));
        language_id = int16_t(saved);
        QVERIFY(write_lncv_file(table, file, kMenuHeader));
        const QByteArray bytes = file_bytes(file);
        QVERIFY(bytes.startsWith(get_text(8931).toLatin1()));
        language_id = int16_t(loaded);
        QVERIFY(parse_lncv_file(file));
        language_id = 1;
        QCOMPARE(lncv_file_values, table);
        QCOMPARE(lncv_file_header, kMenuHeader + u'\r');
        QCOMPARE(lncv_file_article_code, 6300);
    }

    void parser_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("article");
        QTest::addColumn<QString>("header");
        QTest::addColumn<Cells>("cells");   // expected values; every other LNCV has none
        QTest::addColumn<QString>("error"); // part of the refusal; empty when the file reads

        QTest::newRow("comment, header and article lines")
            << QByteArray("// Erzeugt mit 1.6.2 //\r\n!: Kopf\r\n6300:\r\n  0=    12 ;   1= 5 \r\n") << 6300
            << QStringLiteral("Kopf\r") << Cells{{0, 12}, {1, 5}} << QString();
        // Without carriage returns the header has none at its end either. The /x after an entry is
        // skipped as a comment.
        QTest::newRow("line feeds alone")
            << QByteArray("// Erzeugt mit //\n!: Kopf\n6300:\n  0=    12 ;   1= 5 \n  2= 7 ; /x\n  3= 9 ; ") << 6300
            << QStringLiteral("Kopf") << Cells{{0, 12}, {1, 5}, {2, 7}, {3, 9}} << QString();
        QTest::newRow("no article line") << QByteArray("  0= 3 ; ") << 0 << QString() << Cells{{0, 3}} << QString();
        QTest::newRow("missing entries have no value")
            << QByteArray("6300:\r\n  5= 1 ; ") << 6300 << QString() << Cells{{5, 1}} << QString();
        QTest::newRow("last entry without ; or line end")
            << QByteArray("1:\r\n 4= 44") << 1 << QString() << Cells{{4, 44}} << QString();
        // Everything from the slash to the line end is ignored, so 6 is missing from the expected
        // cells, while 7 on the next line is read.
        QTest::newRow("blanks and tabs around the numbers, comment after an entry")
            << QByteArray("1:\r\n\t4 =\t44 ;5=5;  / 6= 6 ; x\r\n 7 = 7") << 1 << QString()
            << Cells{{4, 44}, {5, 5}, {7, 7}} << QString();
        // A lone ";" ends an entry that holds nothing; "/" after an entry starts a comment.
        QTest::newRow("lone ; between entries") << QByteArray("6300:\r\n  0= 1 ;; 1= 2 ; ;  2= 3 \r\n") << 6300
                                                << QString() << Cells{{0, 1}, {1, 2}, {2, 3}} << QString();
        QTest::newRow("lines that begin with ;") << QByteArray("6300:\r\n;  2= 8 ; \r\n;\r\n ;; 3= 9\r\n") << 6300
                                                 << QString() << Cells{{2, 8}, {3, 9}} << QString();
        QTest::newRow("; after the last entry") << QByteArray("6300:\r\n2047= 4 ; 2048= 5 ; ; ") << 6300 << QString()
                                                << Cells{{2047, 4}, {2048, 5}} << QString();
        // The slash needs no blank before it: 4= 10/ gives 10, and the 5= 11 behind it is part of
        // the comment.
        QTest::newRow("comment after an entry")
            << QByteArray("6300:\r\n  2=     8 / Adresse\r\n  3= 9 ;  4= 10/ 5= 11 ; \r\n") << 6300 << QString()
            << Cells{{2, 8}, {3, 9}, {4, 10}} << QString();
        QTest::newRow("comment after the article line")
            << QByteArray("7214: / x\r\n  1= 3 ; ") << 7214 << QString() << Cells{{1, 3}} << QString();
        QTest::newRow("a comment line of 60000 characters")
            << QByteArray("//") + QByteArray(60000, 'x') + "\r\n6300:\r\n 1= 2 ; " << 6300 << QString() << Cells{{1, 2}}
            << QString();
        // 65535 is the highest value. 66666 is accepted as the mark for no value, while 65536 is
        // refused in a row below.
        QTest::newRow("65535 and no value")
            << QByteArray("1:\r\n 1= 65535 ; 2= 66666 ; ") << 1 << QString() << Cells{{1, 65535}} << QString();
        QTest::newRow("LNCV above 2048") << QByteArray("1:\r\n 3= 1 ; 2049= 5 ; ") << 0 << QString() << Cells{}
                                         << QStringLiteral("Zeile 2: Die Datei enthält LNCV 2049");
        // Too large for 32 bits. It must be refused under the number as typed and not wrap round
        // into some valid LNCV.
        QTest::newRow("LNCV number overflows")
            << QByteArray("1:\r\n99999999999= 5 ; ") << 0 << QString() << Cells{} << QStringLiteral("LNCV 99999999999");
        QTest::newRow("value overflows") << QByteArray("1:\r\n 8= 99999999999 ; ") << 0 << QString() << Cells{}
                                         << QStringLiteral("LNCV 8");
        QTest::newRow("value above 65535")
            << QByteArray("1:\r\n 6= 65536 ; ") << 0 << QString() << Cells{} << QStringLiteral("LNCV 6");
        QTest::newRow("value above 65535 before a comment")
            << QByteArray("1:\r\n 6= 65536 / x") << 0 << QString() << Cells{}
            << QStringLiteral("Zeile 2: Der Wert von LNCV 6 ist ungültig: 65536\r\n\" 6= 65536 / x\"");
        QTest::newRow("LNCV above 2048 after a lone ;")
            << QByteArray("1:\r\n; 2049= 1 ; ") << 0 << QString() << Cells{}
            << QStringLiteral("Zeile 2: Die Datei enthält LNCV 2049; die höchste LNCV ist 2048.");

        QTest::newRow("article code overflows")
            << QByteArray("99999999999:\r\n") << 0 << QString() << Cells{} << QStringLiteral("99999999999");
        // A refusal names the number without flooding the message with it.
        const QByteArray digits(60000, '7');
        // parser() limits a refusal to fewer than 200 characters, so the 60000 digits have to be
        // shortened, but their beginning must still be shown.
        QTest::newRow("LNCV number of a whole line")
            << QByteArray("1:\r\n") + digits + "= 5 ; " << 0 << QString() << Cells{} << QStringLiteral("LNCV 7777");
        QTest::newRow("value of a whole line")
            << QByteArray("1:\r\n 8= ") + digits + " ; " << 0 << QString() << Cells{} << QStringLiteral("LNCV 8");
        QTest::newRow("article code of a whole line") << digits + ":\r\n"
                                                      << 0 << QString() << Cells{} << QStringLiteral("7777");
    }
    void parser()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, article);
        QFETCH(QString, header);
        QFETCH(Cells, cells);
        QFETCH(QString, error);
        const LncvFileContent c = parse_lncv_bytes(bytes);
        const QString refusal = c.error.text(1);
        if (!error.isEmpty()) {
            QVERIFY2(refusal.contains(error), qPrintable(refusal));
            QVERIFY2(refusal.size() < 200, qPrintable(refusal.left(300)));
            return;
        }
        QVERIFY2(c.error.isEmpty(), qPrintable(refusal));
        QCOMPARE(c.article_code, article);
        QCOMPARE(c.header, header);
        QCOMPARE(c.values, table_with(cells));
    }

    // A damaged entry refuses the whole file: the message names its line and shows it.
    void damagedEntries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("shown");
        const QByteArray head = "// Erzeugt mit //\r\n!: Kopf\r\n6300:\r\n  0= 1 ;   1= 2 \r\n";
        // Bytes that cannot be printed are shown as hex in angle brackets, here FF as <FFh>.
        QTest::newRow("cut short") << head + "xx=\xff" << 5 << "\"xx=<FFh>\"";
        QTest::newRow("sign before the number") << head + " -5= 100 ; " << 5 << "\" -5= 100 ; \"";
        QTest::newRow("sign before the value") << head + "  7=    -5 ; " << 5 << "\"  7=    -5 ; \"";
        QTest::newRow("blank between digits") << head + "  5 5= 3 ; " << 5 << "\"  5 5= 3 ; \"";
        // The length is given because the array would otherwise end at the NUL: 3 characters, the
        // NUL and 7 more make 11. The literal is split so that the 5 after \0 is not taken as part
        // of the octal escape.
        QTest::newRow("NUL between digits") << head + QByteArray("  5\0"
                                                                 "5= 3 ; ",
                                                                 11)
                                            << 5 << "\"  5<00h>5= 3 ; \"";
        QTest::newRow("letter after the value") << head + "  4= 1a ; " << 5 << "\"  4= 1a ; \"";
        QTest::newRow("no number before =") << head + "= 4 ; " << 5 << "\"= 4 ; \"";
        QTest::newRow("no value after =") << head + "  9= ; " << 5 << "\"  9= ; \"";
        QTest::newRow("number and ;") << head + "  5 ; 6= 1 ; " << 5 << "\"  5 ; 6= 1 ; \"";
        QTest::newRow("; before =") << head + "  ;= 4 ; " << 5 << "\"  ;= 4 ; \"";
        QTest::newRow("comment in place of a value") << head + "  9= / 8" << 5 << "\"  9= / 8\"";
        QTest::newRow("letter before a comment") << head + "  2= 8 x / Adresse" << 5 << "\"  2= 8 x / Adresse\"";
        QTest::newRow("damaged article line before a comment")
            << QByteArray("72 14: / x\r\n  0= 1 ; ") << 1 << "\"72 14: / x\"";
        QTest::newRow("byte above 127 before an entry") << head + "\x80 0= 1 ; " << 5 << "\"<80h> 0= 1 ; \"";
        QTest::newRow("a line of text") << QByteArray("6300:\r\nKopf\r\n  0= 1 ; ") << 2 << "\"Kopf\"";
        // Only a comment may follow the article code on its line, see the matching row in
        // parser_data().
        QTest::newRow("entry on the article line") << QByteArray("6300: 0= 1 ; ") << 1 << "\"6300: 0= 1 ; \"";
        QTest::newRow("line feeds alone count lines")
            << QByteArray("// x\n!: h\n6300:\n 0= 1 ;\n\n 1= 1 1 ;\n") << 6 << "\" 1= 1 1 ;\"";
        // The line is over 7000 characters long, so the message has to quote an excerpt that
        // starts near the damage and not at the start of the line.
        QTest::newRow("a long line shows the damaged entry")
            << head + QByteArray(" 1= 1 ;").repeated(1000) + " 2= 2x ; 3= 3 ;" << 5 << " 2= 2x ; 3= 3 ;\"";
    }
    void damagedEntries()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, shown);
        const LncvFileContent c = parse_lncv_bytes(bytes);
        QCOMPARE(c.error.line, line);
        const QString refusal = c.error.text(1);
        QVERIFY2(refusal.startsWith(QStringLiteral("Zeile %1: ").arg(line)), qPrintable(refusal));
        // The message is one line with the reason, then the quoted text. Only the end of the quote
        // is compared, because a long line may be cut at its front.
        const QString quoted = refusal.mid(refusal.indexOf(QStringLiteral("\r\n")) + 2);
        QVERIFY2(quoted.startsWith(u'"') && quoted.endsWith(shown), qPrintable(refusal));
        QVERIFY2(refusal.size() < 200, qPrintable(refusal));
    }

    // The mode goes in and the result comes out through the same variable: 0 is loaded, 1 refused
    // and 2 cancelled. An import away from the station-track page also returns 1, but loads the
    // values and shows no message.
    void readFile_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: the dialog is cancelled
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("tag"); // of the active child window
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Cells>("loaded"); // lncv_values afterwards (others stay 66666)

        // The numbers sit at the edges: 19 and 20 at the start of the import range, 40 and 41 at
        // lncv_count.
        const QByteArray file = "6300:\r\n  0= 1 ;  5= 55 ; 19= 19 ; 20= 20 ; 40= 40 ; 41= 41 ; ";
        QTest::newRow("cancelled") << QByteArray() << 0 << QString() << 2 << QString() << Cells{};
        QTest::newRow("normal load up to lncv_count")
            << file << 0 << QString() << 0 << QString() << Cells{{0, 1}, {5, 55}, {19, 19}, {20, 20}, {40, 40}};
        // With mode 1 and a child window tagged 61, loading starts at LNCV 20, so 0, 5 and 19 stay
        // without a value.
        QTest::newRow("import on the station-track page")
            << file << 1 << QStringLiteral("61") << 0 << QString() << Cells{{20, 20}, {40, 40}};
        QTest::newRow("import elsewhere loads normally") << file << 1 << QStringLiteral("62") << 1 << QString()
                                                         << Cells{{0, 1}, {5, 55}, {19, 19}, {20, 20}, {40, 40}};
        QTest::newRow("another article") << QByteArray("6301:\r\n  0= 1 ; ") << 0 << QString() << 1 << get_text(8886)
                                         << Cells{};
        QTest::newRow("no article line") << QByteArray("  0= 1 ; ") << 0 << QString() << 1 << get_text(8886) << Cells{};
        QTest::newRow("refused entry") << QByteArray("6300:\r\n  0= 1 ; 3000= 2 ; ") << 0 << QString() << 1
                                       << QStringLiteral("LNCV 3000") << Cells{};
        QByteArray limit = file + "\r\n//";
        // Pads the file with a comment to exactly 65535 bytes, the largest size accepted. The
        // values stay the same, so the row one byte longer differs in size alone.
        limit.append(65535 - limit.size(), 'x');
        QTest::newRow("65535 bytes") << limit << 0 << QString() << 0 << QString()
                                     << Cells{{0, 1}, {5, 55}, {19, 19}, {20, 20}, {40, 40}};
        QTest::newRow("65536 bytes") << limit + 'x' << 0 << QString() << 1
                                     << QStringLiteral("Die Datei ist größer als erlaubt.") << Cells{};
    }
    void readFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, mode);
        QFETCH(QString, tag);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(Cells, loaded);
        if (!bytes.isEmpty()) {
            chosen_ = path(QStringLiteral("in.lcv"));
            put_file(chosen_, bytes);
        }
        // The import looks at the tag of the active child window, so the form must really be the
        // current one before the file is read.
        if (!tag.isEmpty()) {
            QMdiSubWindow *sub = main_window()->mdi()->addSubWindow(new EditorForm(QStringLiteral("frmX"), tag));
            main_window()->mdi()->setActiveSubWindow(sub);
            QCOMPARE(main_window()->mdi()->currentSubWindow(), sub);
        }
        const LncvTable read_before = lncv_values_read;
        int code = mode;
        read_lncv_file(code);
        QCOMPARE(code, result);
        QCOMPARE(lncv_values, table_with(loaded));
        // Loading leaves lncv_values_read as it was; saving is what brings it up to date, see
        // writeMarksSavedAndCaptions().
        QCOMPARE(lncv_values_read, read_before);
        QCOMPARE(ui::shown().first().kind, ui::Shown::OpenFile);
        QCOMPARE(ui::shown().first().title, QStringLiteral("LCV öffnen..."));
        const QList<ui::Shown> shown = messages();
        if (message.isEmpty()) {
            QVERIFY(shown.isEmpty());
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().text.contains(message), qPrintable(shown.first().text));
            QCOMPARE(shown.first().title, QStringLiteral("Korvista"));
        }
    }

    // The close question writes the header of the file read last into the
    // files it saves: whatever that header held, those files read back.
    void headerWrittenBack_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("second"); // a further header line, edited in by hand
        QTest::newRow("ISO 8859-1") << QByteArray("Gr\xf6\xdf"
                                                  "e")
                                    << QByteArray();
        // The two-byte characters are not decoded: each byte is carried as a character of its own
        // and written back as the same byte.
        QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xb6\xc3\x9f"
                                             "e")
                               << QByteArray();
        QTest::newRow("NUL and control bytes") << QByteArray("a\0b\x01\x7f", 5) << QByteArray();
        // This header fits into a file that can be read, but with some 27700 bytes of entries it
        // would exceed the 65535 allowed. It therefore has to be shortened before it is written.
        QTest::newRow("a line nearly as long as a file may be") << QByteArray(60000, 'h') << QByteArray();
        // The second line contains an =. Written back without its "!:" it would be taken for a
        // damaged entry and the saved file refused.
        QTest::newRow("two header lines")
            << QByteArray(" !! LocoNet-ConfigurationFile !!") << QByteArray("!: Adresse 5206=Nord\r\n");
    }
    // What the close question's save writes (the header of the file read last)
    // opens again with the same values; the header comes back as one line.
    void headerWrittenBack()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, second);
        chosen_ = path(QStringLiteral("in.lcv"));
        put_file(chosen_, "!: " + header + "\r\n" + second + "6300:\r\n  0= 1 ; ");
        int code = 0;
        read_lncv_file(code);
        QCOMPARE(code, 0);
        QCOMPARE(lncv_values[0], 1);
        // Everything up to and including the first carriage return. If there were none, indexOf()
        // would give -1, the text would be empty and the next check would fail.
        const QString first = lncv_file_header.left(lncv_file_header.indexOf(u'\r') + 1);
        QVERIFY(first.endsWith(u'\r'));

        const QString out = path(QStringLiteral("out.lcv"));
        QVERIFY(write_lncv_file(lncv_values, out, lncv_file_header));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Short headers come back byte for byte.
        if (header.size() <= kLncvHeaderLimit)
            QVERIFY(bytes.contains("\r\n!: " + header + "\r\n6300:\r\n"));
        chosen_ = out;
        // code is still 0 from the first load, so this is a normal load again.
        read_lncv_file(code);
        QCOMPARE(code, 0);
        QVERIFY2(messages().isEmpty(), qPrintable(messages().value(0).text));
        // The shortened header is the same after the second load, so saving and loading again
        // takes nothing more away.
        QCOMPARE(lncv_file_header, first);
        QCOMPARE(lncv_values[0], 1);
    }

    void refusalsAreLogged()
    {
        chosen_ = path(QStringLiteral("nowhere.lcv"));
        int code = 0;
        read_lncv_file(code);
        QCOMPARE(code, 1);
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, QStringLiteral("Die angegebene Datei existiert nicht."));
        QCOMPARE(messages().first().style, ui::Critical);
        // The message leaves out the path, so the log is where the chosen file can be found.
        QVERIFY(env_->log_text().contains(QStringLiteral(": Die angegebene Datei existiert nicht: ") + chosen_));

        chosen_ = path(QStringLiteral("big.lcv"));
        put_file(chosen_, QByteArray(70000, ' '));
        read_lncv_file(code);
        QCOMPARE(code, 1);
        QVERIFY(env_->log_text().contains(QStringLiteral(": Datei zu gross: 70000")));
    }

    void unreadableChoice_data()
    {
        QTest::addColumn<bool>("folder"); // else a file without read permission
        QTest::addColumn<QString>("message");
        // A folder exists, but it is not a file and gets the same message as a missing one.
        QTest::newRow("a folder") << true << QStringLiteral("Die angegebene Datei existiert nicht.");
        QTest::newRow("no read permission") << false << QStringLiteral("Die Datei kann nicht geladen werden:");
    }
    void unreadableChoice()
    {
        QFETCH(bool, folder);
        QFETCH(QString, message);
        chosen_ = path(QStringLiteral("in.lcv"));
        if (folder) {
            QVERIFY(QDir().mkpath(chosen_));
        } else {
            put_file(chosen_, "6300:\r\n  0= 1 ; ");
            QVERIFY(QFile::setPermissions(chosen_, QFileDevice::WriteOwner));
            // Some users, such as root, can read the file in spite of its permissions. The row is
            // then skipped, as no refusal could be expected.
            QFile probe(chosen_);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads files without read permission");
        }
        // A mark that must survive, showing that a failed load leaves the current values alone.
        lncv_values[0] = 9;
        int code = 0;
        read_lncv_file(code);
        QCOMPARE(code, 1);
        QCOMPARE(lncv_values[0], 9);
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().first().text.startsWith(message), qPrintable(messages().first().text));
        QCOMPARE(messages().first().style, ui::Critical);
    }

    void refusedFileKeepsLastParse()
    {
        chosen_ = path(QStringLiteral("good.lcv"));
        put_file(chosen_, "!: Kopf\r\n6300:\r\n  1= 11 ; ");
        int code = 0;
        read_lncv_file(code);
        QCOMPARE(lncv_values[1], 11);
        // The entry for LNCV 1 is valid and comes before the refused 70000. That neither 12 nor
        // the new header appears afterwards shows that a file is taken over whole or not at all.
        put_file(chosen_, "!: Anders\r\n6300:\r\n  1= 12 ; 2=  70000 ; ");
        read_lncv_file(code);
        QCOMPARE(code, 1);
        QCOMPARE(lncv_values[1], 11);
        QCOMPARE(lncv_file_values[1], 11);
        QCOMPARE(lncv_file_header, QStringLiteral("Kopf\r"));
    }

    void saveDialog()
    {
        int16_t result = 7;
        chosen_ = path(QStringLiteral("mine"));
        QCOMPARE(choose_lncv_save_file(QStringLiteral("63000"), result), path(QStringLiteral("mine.lcv")));
        // The result is written only on cancelling. After a successful choice the caller's own
        // value, here 7, is still there.
        QCOMPARE(result, int16_t(7));
        QCOMPARE(ui::shown().last().kind, ui::Shown::SaveFile);
        QCOMPARE(ui::shown().last().title, QStringLiteral("LCV Speichern unter..."));
        chosen_.clear();
        QCOMPARE(choose_lncv_save_file(QStringLiteral("63000"), result), QString());
        QCOMPARE(result, kSaveCancelled);
        // The framework's save question reaches the same dialog and writer.
        bool cancelled = false;
        QCOMPARE(fw::choose_save_file(QStringLiteral("63000"), cancelled), QString());
        QVERIFY(cancelled);
        lncv_values[3] = 33;
        // The framework's function takes no table; it saves the current lncv_values, hence the 33
        // set before.
        fw::write_values_file(path(QStringLiteral("fw.lcv")));
        QVERIFY(parse_lncv_file(path(QStringLiteral("fw.lcv"))));
        QCOMPARE(lncv_file_values[3], 33);
    }

    // A name typed without a suffix gets the filter's, in the program's
    // dialog as in Qt's, whose overwrite question then names that file.
    void saveAsSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("real_dialog");
        QTest::addColumn<bool>("existing");
        QTest::newRow("no suffix") << "mine"
                                   << "mine.lcv" << false << false;
        QTest::newRow("its suffix") << "mine.lcv"
                                    << "mine.lcv" << false << false;
        QTest::newRow("another suffix") << "mine.bak"
                                        << "mine.bak" << false << false;
        // A dot in the folder name is no suffix, so .lcv is still added.
        QTest::newRow("a dot in the folder only") << "v1.2/mine"
                                                  << "v1.2/mine.lcv" << false << false;
        QTest::newRow("real dialog") << "mine"
                                     << "mine.lcv" << true << false;
        QTest::newRow("real dialog, the file there") << "mine"
                                                     << "mine.lcv" << true << true;
    }
    void saveAsSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(bool, real_dialog);
        QFETCH(bool, existing);
        QVERIFY(QDir().mkpath(path(QStringLiteral("v1.2"))));
        if (existing)
            put_file(path(saved), "old");
        chosen_ = path(typed);
        QString overwrite_question;
        if (real_dialog) {
            // Without a responder the call opens Qt's own file dialog, which the timer below then
            // operates.
            ui::clear_responder();
            // Types the name and accepts; answers Qt's overwrite question.
            QTimer::singleShot(0, this, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                name->setText(typed);
                // Queued before Return is pressed, since the overwrite question blocks inside that
                // key press. When the file does not exist there is no message box and the lambda
                // does nothing.
                QTimer::singleShot(0, this, [&] {
                    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                        overwrite_question = box->text();
                        box->button(QMessageBox::Yes)->click();
                    }
                });
                QTest::keyClick(name, Qt::Key_Return);
            });
        }
        int16_t result = 7;
        // The real dialog is given the bare name, so the folder of the result comes from the
        // proposed path.
        QCOMPARE(choose_lncv_save_file(path(QStringLiteral("63000")), result), path(saved));
        QCOMPARE(result, int16_t(7));
        // Stays empty without an existing file. With one, the question must name mine.lcv and not
        // the mine that was typed, or it would ask about the wrong file.
        QCOMPARE(overwrite_question.contains(saved), existing);
    }

    // A successful save copies the values up to lncv_count to lncv_values_read, clears
    // values_modified and titles the active child window with the path.
    void writeMarksSavedAndCaptions()
    {
        auto *sub = main_window()->mdi()->addSubWindow(new QWidget);
        main_window()->mdi()->setActiveSubWindow(sub);
        sub->setWindowTitle(QStringLiteral("frm"));
        lncv_values[0] = 5;
        lncv_values[40] = 40;
        lncv_values[41] = 41;
        values_modified = true;
        const QString file = path(QStringLiteral("Saved.lcv"));
        QVERIFY(write_lncv_file(lncv_values, file, kMenuHeader));
        QVERIFY(!values_modified);
        QCOMPARE(lncv_values_read[0], 5);
        QCOMPARE(lncv_values_read[40], 40);
        QCOMPARE(lncv_values_read[41], kNoValue); // beyond lncv_count
        QCOMPARE(main_window()->status_panel(2), QStringLiteral("DATEN GESPEICHERT!"));
        QCOMPARE(sub->windowTitle(), file); // letter case kept: Save as proposes it
        QVERIFY(messages().isEmpty());
    }

    void writeFailureKeepsStateAndFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/x.lcv");
        QTest::newRow("a folder in place of the file") << QStringLiteral("folder.lcv");
    }
    // Every effect of a successful save must be absent: the values still count as modified, the
    // read values and the title are unchanged, and the wait cursor is gone again.
    void writeFailureKeepsStateAndFile()
    {
        QFETCH(QString, name);
        // Makes a folder under the name that the second row wants to save as a file.
        QVERIFY(QDir(env_->app()).mkpath(QStringLiteral("folder.lcv")));
        auto *sub = main_window()->mdi()->addSubWindow(new QWidget);
        main_window()->mdi()->setActiveSubWindow(sub);
        sub->setWindowTitle(QStringLiteral("frm"));
        values_modified = true;
        lncv_values[1] = 1;
        QVERIFY(!write_lncv_file(lncv_values, path(name), QString()));
        QVERIFY(values_modified);
        QCOMPARE(lncv_values_read[1], kNoValue);
        QCOMPARE(sub->windowTitle(), QStringLiteral("frm"));
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().style, ui::Exclamation);
        QCOMPARE(messages().first().title, QStringLiteral("Korvista"));
        QVERIFY(main_window()->cursor().shape() != Qt::WaitCursor);
    }

    // Values are valid from 0 to 65535, or kNoValue for none. The whole table is checked and not
    // just the part up to lncv_count, as the row for 2048 shows.
    void invalidValueIsNotWritten_data()
    {
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value");
        QTest::newRow("negative") << 7 << -5;
        QTest::newRow("above 65535") << 40 << 65536;
        QTest::newRow("beyond lncv_count") << 2048 << 70000;
    }
    void invalidValueIsNotWritten()
    {
        QFETCH(int, lncv);
        QFETCH(int, value);
        const QString file = path(QStringLiteral("kept.lcv"));
        put_file(file, "6300:\r\n  1= 1 ; ");
        lncv_values[lncv] = value;
        values_modified = true;
        QVERIFY(!write_lncv_file(lncv_values, file, QString()));
        QVERIFY(values_modified);
        QCOMPARE(messages().size(), 1);
        QVERIFY(messages().first().text.contains(QStringLiteral("LNCV %1").arg(lncv)));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old content is intact, so the values are checked before the existing file is
        // touched.
        QCOMPARE(f.readAll(), QByteArray("6300:\r\n  1= 1 ; "));
    }

    // The text is meant for file names. Some locales write dates with slashes, such as 12/5/26 in
    // the US, which would be read as folders.
    void fileSafeDates_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("German") << QStringLiteral("de_DE");
        QTest::newRow("US") << QStringLiteral("en_US");
        QTest::newRow("British") << QStringLiteral("en_GB");
        QTest::newRow("Japanese") << QStringLiteral("ja_JP");
    }
    void fileSafeDates()
    {
        QFETCH(QString, locale);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString text = file_safe_date_text(QDate(2026, 12, 5));
        // The default locale is global to the program, so it is put back before the checks, which
        // leave the function when they fail.
        QLocale::setDefault(before);
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(u'/') && !text.contains(u'\\'), qPrintable(text));
    }
};

QTEST_MAIN(TestLncvFile)
#include "tst_lncv_file.moc"
