/*
 * Checks the numbered program texts at three levels: the parser that turns a data file's bytes
 * into entries and errors, the chain of chunks that finds a text by its number, and get_text,
 * which picks the language by the global language_id. Parser tests feed small byte strings or the
 * shipped files to parse_text_file, while lookup tests query the loaded German table or a chain
 * built on the spot. Language, responder, shown messages and the wrong-language hook are global,
 * so cleanup resets them after each test and data row. Expected texts, ranges and counts are
 * written out here, so a deliberate change to the data needs a matching change in this code.
 */
#include "platform/ui_dialogs.h"
#include "support/test_env.h"
#include "texts/text_table.h"
#include "texts/texts.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QtTest>
#include <cstdlib>

namespace
{

// Expected for number 33. It is a different wording from "Maximalwert überschritten!", which
// sharedTexts counts, so the two must not be merged.
const QString kMaxExceeded = QStringLiteral("Maximaler Wert überschritten!");

// The numbers that carry a text, the same in every slot (8177 numbers).
const std::pair<int, int> kTextNumbers[] = {
    {33, 76},     {81, 98},     {113, 188},   {193, 209},   {225, 372},   {385, 399},   {401, 415},   {417, 429},
    {433, 452},   {465, 489},   {497, 798},   {801, 1032},  {1041, 1074}, {1089, 1217}, {1233, 1246}, {1249, 1263},
    {1265, 1359}, {1361, 1504}, {1521, 1531}, {1537, 1612}, {1617, 1627}, {1633, 1709}, {1713, 1770}, {1777, 1816},
    {1825, 2648}, {2657, 2713}, {2721, 2775}, {2785, 3253}, {3265, 3318}, {3329, 4286}, {4289, 4344}, {4353, 4880},
    {4897, 4898}, {4903, 4903}, {4907, 4912}, {4929, 4929}, {4945, 4998}, {5009, 5060}, {5073, 5271}, {5281, 5314},
    {5329, 5381}, {5393, 6104}, {6113, 6124}, {6129, 6179}, {6193, 7040}, {7057, 7061}, {7073, 7078}, {7080, 7082},
    {7089, 7111}, {7121, 7134}, {7137, 7141}, {7153, 7173}, {7185, 7198}, {7201, 7248}, {7265, 7317}, {7345, 7361},
    {7377, 7888}, {7905, 7923}, {7937, 7943}, {7953, 7958}, {7969, 7969}, {7985, 8074}, {8097, 8100}, {8113, 8165},
    {8177, 8230}, {8257, 8257}, {8369, 8638}, {8641, 8648}, {8657, 8682}, {8705, 8871}, {8881, 8935}, {8945, 8966},
    {8977, 8981}, {9000, 9001}, {9015, 9021}, {9041, 9044}};

// Builds parser-like entries from literals, with 0 in place of a line number. Each text is decoded
// on its own, so equal literals start out with separate storage; sharedStorage relies on this to
// show that the chain does the sharing.
QList<TextEntry> entries(std::initializer_list<std::pair<int, const char *>> list)
{
    QList<TextEntry> out;
    for (const auto &[n, t] : list)
        out.append(TextEntry{n, QString::fromUtf8(t), 0});
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase first and
// cleanup after each test function or data row. A slot named like another plus "_data" supplies
// that one's rows.
class TestTexts : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void initTestCase()
    {
        // Child run of defaultEndExitsAtOnce: the default ending must end the process here.
        if (qEnvironmentVariableIsSet("KV_TEXTS_END_CHILD")) {
            ui::set_responder({});
            language_id = 5;
            get_text(33);
            // Reached only if get_text comes back. The 3 differs from the EXIT_FAILURE of the
            // usual platforms, and _Exit ends the process without running destructors or exit
            // handlers.
            std::_Exit(3);
        }
        // cleanup has not run yet at this point, so the language has to be set here. The call
        // below must precede shippedDataFiles, which reads the :/texts paths directly.
        language_id = 1;
        get_text(33); // loads the resources
    }

    // Also runs after a failed check, which leaves its test early. The hook must go because
    // wrongLanguageId installs one that refers to its local counter; kept longer, it would write
    // to a variable that no longer exists.
    void cleanup()
    {
        language_id = 1;
        set_wrong_language_end({});
        ui::clear_responder();
        ui::clear_shown();
    }

    // Every shipped data file must load without a single rejected line, so that
    // a bad merge (conflict markers, a duplicate, a stray number) fails here.
    void shippedDataFiles()
    {
        QStringList files = QDir(QStringLiteral(":/texts")).entryList({QStringLiteral("lng_*.txt")}, QDir::Files);
        // Gives a fixed order to compare with the list below, where an additional lng file fails
        // just as a lost one does.
        files.sort();
        QCOMPARE(files, QStringList({"lng_1.txt", "lng_2.txt", "lng_4.txt", "lng_6.txt"}));
        for (const QString &name : files) {
            const QString path = QStringLiteral(":/texts/") + name;
            const ParsedTextFile parsed = parse_text_file(file_bytes(path), name);
            QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.join(u'\n')));
            // Starting at 0 and asking for strictly greater numbers rejects equal neighbours as
            // well as falling ones: 40, 41, 41 fails at the third entry.
            int previous = 0;
            for (const TextEntry &e : parsed.entries) {
                QVERIFY2(e.number > previous,
                         qPrintable(QStringLiteral("%1:%2: %3 is out of order (keep the file sorted)")
                                        .arg(name)
                                        .arg(e.line)
                                        .arg(e.number)));
                previous = e.number;
            }
        }
    }

    // The German file holds a text for exactly the numbers of the list, each
    // one usable as it stands: not empty, Latin-1 only (files and reports are
    // written in 8-bit text), no tab, and a CR only as part of a CR LF, which
    // only the two explanation texts 83 and 386 carry.
    void germanDataFile()
    {
        // The listed ranges include both ends, so {33, 76} adds 44 numbers.
        QSet<int> wanted;
        for (const auto &[first, last] : kTextNumbers)
            for (int n = first; n <= last; ++n)
                wanted.insert(n);
        // Guards the list itself: a set keeps a number once, so a mistyped bound or two
        // overlapping ranges would normally show up as a different size.
        QCOMPARE(wanted.size(), 8177);
        const ParsedTextFile parsed = parse_text_file(file_bytes(text_file_path(1)), QStringLiteral("lng_1.txt"));
        QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.join(u'\n')));
        QSet<int> present;
        for (const TextEntry &e : parsed.entries) {
            // Prefix for the messages below, giving the line in the file and then the text's
            // number in brackets.
            const QString where = QStringLiteral("lng_1.txt:%1 (%2): ").arg(e.line).arg(e.number);
            present.insert(e.number);
            QVERIFY2(wanted.contains(e.number), qPrintable(where + "number outside the list"));
            QVERIFY2(!e.text.isEmpty(), qPrintable(where + "empty text"));
            for (QChar c : e.text)
                QVERIFY2(c.unicode() <= 0xFF, qPrintable(where + "not Latin-1"));
            QVERIFY2(!e.text.contains(u'\t'), qPrintable(where + "tab"));
            const bool breaks = e.text.contains(u'\r') || e.text.contains(u'\n');
            QVERIFY2(!breaks || e.number == 83 || e.number == 386, qPrintable(where + "line break"));
            // Together the two comparisons tie every CR to a following LF and every LF to a
            // preceding CR. "A\r\nB\n" has one CR, two LFs and one pair, so it passes here and
            // fails on the next line.
            QCOMPARE(e.text.count(u'\r'), e.text.count(QLatin1String("\r\n")));
            QCOMPARE(e.text.count(u'\n'), e.text.count(QLatin1String("\r\n")));
        }
        // Numbers outside the list were already refused in the loop, so an empty difference means
        // both sets are equal.
        const QSet<int> absent = wanted - present;
        // The message may be built even when the check holds, hence the test for emptiness before
        // begin() is dereferenced. A set has no order, so the number shown is an arbitrary
        // example.
        QVERIFY2(absent.isEmpty(), qPrintable(QStringLiteral("no text for %1 numbers, e.g. %2")
                                                  .arg(absent.size())
                                                  .arg(absent.isEmpty() ? 0 : *absent.begin())));
    }

    // The captions that repeat across the pages, with the count of numbers
    // that carry each; a row or page added or lost changes a count.
    void sharedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        const std::pair<const char *, int> rows[] = {
            {"rot", 267},
            {"grün", 267},
            {"belegt", 167},
            {"frei", 166},
            {"&zurück", 22},
            {"Rückmeldung", 163},
            {"Magnetartikel", 163},
            {"Adresse:", 163},
            {"Gruppe 1 bis 3:", 143},
            {"Fahrstr. 1 bis 16:", 103},
            {"Sekunden", 65},
            {"&weiter", 12},
            {"Maximalwert überschritten!", 18},
            {"Zugkategorie 1", 305},
            {"Zugkategorie 2", 301},
            {"Zugkategorie 3", 301},
            {"Zugkategorie 4", 301},
            {"Lok:", 299},
            {"Lokspeicher verwenden", 167},
            {"Welchen Zug läßt der Einfahrtmanager hier einfahren", 173},
            {"Aktionsspeicher verwenden", 128},
            {"Lokadresse", 128},
            {"1.  Magnetartikel oder Rückmeldung (wird durch alle Züge ausgelöst)", 70},
            {"Kestrion Fahrstr.", 50},
        };
        for (const auto &[text, count] : rows)
            QTest::newRow(text) << QString::fromUtf8(text) << count;
    }
    void sharedTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        int found = 0;
        // Only whole texts count, including blanks and the & of an access key: "&zurück" is not
        // found by "zurück", and a longer text containing "rot" adds nothing to "rot".
        for (const TextEntry &e : parse_text_file(file_bytes(text_file_path(1)), QStringLiteral("lng_1.txt")).entries)
            found += e.text == text;
        QCOMPARE(found, count);
    }

    // The error column holds just the start of the expected message: the name passed to the parser
    // ("t"), the line counted from 1, and the reason.
    void parserRejects_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");
        QTest::newRow("no tab") << QByteArray("40 Text\n") << "t:1: no tab";
        QTest::newRow("blank before tab") << QByteArray("40 \tText\n") << "t:1: \"40 \" is not";
        QTest::newRow("sign") << QByteArray("+40\tText\n") << "t:1: \"+40\" is not";
        QTest::newRow("no number") << QByteArray("\tText\n") << "t:1: \"\" is not";
        // 32 and 9045 are the nearest numbers outside the accepted range. The six digits of
        // "123456" are refused as a number already, with a different message from the range error.
        QTest::newRow("32") << QByteArray("32\tText\n") << "t:1: number 32 outside 33..9044";
        QTest::newRow("9045") << QByteArray("9045\tText\n") << "t:1: number 9045 outside";
        QTest::newRow("huge") << QByteArray("123456\tText\n") << "t:1: \"123456\" is not";
        QTest::newRow("second tab") << QByteArray("40\tA\tB\n") << "t:1: a second tab";
        // The doubled backslash in the literal puts a backslash and the letter t into the data,
        // not a tab.
        QTest::newRow("bad escape") << QByteArray("40\tA\\tB\n") << "t:1: a backslash";
        QTest::newRow("lone backslash at end") << QByteArray("40\tA\\\n") << "t:1: a backslash";
        // The byte 0xFC is ü in Latin-1 but can't occur in UTF-8, so a file saved in the wrong
        // encoding is reported.
        QTest::newRow("bad utf-8") << QByteArray("40\t\xfc\n") << "t:1: not UTF-8";
        QTest::newRow("duplicate") << QByteArray("40\tA\n41\tB\r\n40\tA\n") << "t:3: number 40 already on line 1";
        QTest::newRow("conflict marker") << QByteArray("40\tA\n<<<<<<< HEAD\n") << "t:2: no tab";
        QTest::newRow("conflict middle") << QByteArray("=======\n") << "t:1: no tab";
    }
    void parserRejects()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        const ParsedTextFile parsed = parse_text_file(data, QStringLiteral("t"));
        // One fault must give exactly one error, with no follow-up messages for the same line.
        QCOMPARE(parsed.errors.size(), 1);
        QVERIFY2(parsed.errors[0].startsWith(error), qPrintable(parsed.errors[0]));
        for (const TextEntry &e : parsed.entries) // a duplicate keeps the first entry
            QVERIFY(e.text == u"A" || e.text == u"B");
    }

    void parserAccepts_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("40\tText\n") << 40 << "Text";
        QTest::newRow("blanks kept") << QByteArray("40\t  A \n") << 40 << "  A ";
        // The CR belongs to the line end and is dropped, while the blank before it is part of the
        // text and stays.
        QTest::newRow("crlf") << QByteArray("40\tA \r\n") << 40 << "A ";
        QTest::newRow("no final newline") << QByteArray("9044\tIndex: ") << 9044 << "Index: ";
        // The parser takes an empty text without an error; germanDataFile is what forbids it for
        // the German file.
        QTest::newRow("empty text") << QByteArray("33\t\n") << 33 << "";
        // A backslash followed by n in the data becomes CR LF in the text, while the real newline
        // at the end closes the entry.
        QTest::newRow("line breaks") << QByteArray("83\tA \\nB\\n\n") << 83 << "A \r\nB\r\n";
        QTest::newRow("backslash") << QByteArray("40\tA\\\\B\n") << 40 << "A\\B";
        QTest::newRow("comment, blank line") << QByteArray("# x\n\n40\tü\n") << 40 << "ü";
    }
    void parserAccepts()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, number);
        QFETCH(QString, text);
        const ParsedTextFile parsed = parse_text_file(data, QStringLiteral("t"));
        QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.join(u'\n')));
        QCOMPARE(parsed.entries.size(), 1);
        QCOMPARE(parsed.entries[0].number, number);
        QCOMPARE(parsed.entries[0].text, text);
    }

    void germanTexts_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("32") << 32 << QString();
        QTest::newRow("33") << 33 << kMaxExceeded;
        // 76 ends one range of kTextNumbers and 81 starts the next, so 77 is within the limits yet
        // has no text.
        QTest::newRow("77 between blocks") << 77 << QString();
        QTest::newRow("9044") << 9044 << "Index: ";
        QTest::newRow("9045") << 9045 << QString();
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("-1") << -1 << QString();
        // The two ends of the 16-bit signed range; like any number without a text they must give
        // an empty string.
        QTest::newRow("-32768") << -32768 << QString();
        QTest::newRow("32767") << 32767 << QString();
        QTest::newRow("83 three lines") << 83
                                        << "Mit Hilfe dieser Weichenadresse kann das Modul \r\njederzeit veranlasst "
                                           "werden, die zustände aller \r\nangeschlossenen Gleise auszugeben.\r\n";
        QTest::newRow("386 one line") << 386
                                      << "Mit Hilfe dieser Weichenadresse kann das Modul jederzeit veranlasst werden, "
                                         "die zustände aller angeschlossenen Gleise auszugeben.\r\n";
        // Leading blanks are part of the text, and building them by count makes a lost one show
        // up.
        QTest::newRow("7986 17 blanks") << 7986 << QString(17, u' ') + "Sie haben keine Moduladresse angegeben!";
        QTest::newRow("8003 trailing blank") << 8003 << "Com Port Fehler ";
        QTest::newRow("8013 28 blanks") << 8013 << QString(28, u' ') + "Soll die Aktion ausgeführt werden?";
        QTest::newRow("8035 15 blanks") << 8035 << QString(15, u' ') + "Programm Ende";
        QTest::newRow("8043 access key") << 8043 << "&Datei";
        QTest::newRow("8757 first mode") << 8757 << "Doppelsensor";
        QTest::newRow("8765 last of chunk 8") << 8765 << "Aufenthaltsstelle zeitgesteuert";
        QTest::newRow("8766 first of chunk 9") << 8766 << "Aufenthaltsstelle zeitgesteuert mit Blockzustandsmeldung";
        QTest::newRow("8778 last mode") << 8778
                                        << "Ausfahrtsmanager zufällige Gleisfolge mit Blockzustandsmeldung - "
                                           "Gleisselektives schalten";
        QTest::newRow("8882 filter") << 8882 << "LCV Dateien (*.lcv)|*.lcv|";
    }
    void germanTexts()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        language_id = 1;
        QCOMPARE(get_text(number), text);
        // The direct German lookup must agree with get_text under language 1. QString compares
        // null and empty as equal, so either form passes for a number without a text.
        QCOMPARE(lookup_text_lng1(number), text);
        // An unknown number stays silent, unlike an unknown language, which shows a message.
        QVERIFY(ui::shown().isEmpty());
    }

    // Covers 22 consecutive numbers across the border between 8765 and 8766, so both chunks have
    // to answer.
    void modeNamesAreComplete()
    {
        for (int n = 8757; n <= 8778; ++n)
            QVERIFY2(!lookup_text_lng1(n).isEmpty(), qPrintable(QString::number(n)));
    }

    // Each chunk answers exactly its own range; the numbers on both sides of
    // every border go to different chunks.
    void chunkBorders_data()
    {
        // The chunk column is the index into kTextChunkRanges, counted from 0, with -1 when no
        // chunk answers.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("chunk");
        for (int c = 0; c < int(kTextChunkRanges.size()); ++c) {
            const TextChunkRange r = kTextChunkRanges[size_t(c)];
            QTest::addRow("%d first", r.first) << r.first << c;
            QTest::addRow("%d last", r.last) << r.last << c;
        }
        QTest::newRow("32") << 32 << -1;
        QTest::newRow("9045") << 9045 << -1;
        QTest::newRow("-1") << -1 << -1;
    }
    void chunkBorders()
    {
        QFETCH(int, number);
        QFETCH(int, chunk);
        // Holds only the two ends of each range, and each text is its own number, so an answer
        // taken from the wrong entry is visible at once.
        QList<TextEntry> list;
        for (const TextChunkRange r : kTextChunkRanges) {
            list.append(TextEntry{r.first, QString::number(r.first), 0});
            list.append(TextEntry{r.last, QString::number(r.last), 0});
        }
        const TextChain chain(list);
        QCOMPARE(chain.answering_chunk(number), chunk);
        QCOMPARE(chain.lookup(number), chunk < 0 ? QString() : QString::number(number));
        // For the neighbour too, an empty text and "no chunk" must go together. After 9044 comes
        // 9045, where the text is empty and the chunk is -1.
        QCOMPARE(chain.lookup(number + 1).isEmpty(), chain.answering_chunk(number + 1) < 0);
    }

    void shippedBorderChunks()
    {
        // Indexes count from 0, so 7 here is what the row names of germanTexts_data call chunk 8.
        QCOMPARE(text_chain(1).answering_chunk(8765), 7);
        QCOMPARE(text_chain(1).answering_chunk(8766), 8);
        QCOMPARE(text_chain(1).answering_chunk(9044), 8);
        QCOMPARE(text_chain(1).answering_chunk(33), 0);
    }

    void sharedStorage()
    {
        // "Maximalwert überschritten!" under numbers in two chunks of the German table.
        const QString a = lookup_text_lng1(7125), b = lookup_text_lng1(8031), c = lookup_text_lng1(8664);
        QCOMPARE(a, QStringLiteral("Maximalwert überschritten!"));
        QCOMPARE(a, b);
        // Compares addresses, not characters: QString shares its buffer between copies, so equal
        // pointers prove that the text is stored once.
        QCOMPARE(a.constData(), b.constData());
        QCOMPARE(a.constData(), c.constData());
        // The Italian slot holds no copy of its own.
        QCOMPARE(lookup_text_lng8(8031).constData(), a.constData());
        // The counter-check: two numbers with separate storage, so the equal pointers above can't
        // come from every lookup returning the same buffer.
        QVERIFY(lookup_text_lng1(8015).constData() != lookup_text_lng1(8030).constData());
        // Repeats the check on a chain built from separately allocated strings, with "rot" under
        // three numbers far apart.
        const TextChain chain(entries({{40, "rot"}, {41, "grün"}, {1200, "rot"}, {9000, "rot"}}));
        QCOMPARE(chain.lookup(40).constData(), chain.lookup(1200).constData());
        QCOMPARE(chain.lookup(40).constData(), chain.lookup(9000).constData());
    }

    void wrongLanguageId_data()
    {
        QTest::addColumn<int>("id");
        // Includes both limits of int16_t, so the cast in the test keeps each id unchanged.
        for (int id : {5, 9, -1, 16, 32767, -32768})
            QTest::addRow("%d", id) << id;
    }
    void wrongLanguageId()
    {
        QFETCH(int, id);
        int ended = 0;
        // With this hook in place of the default ending, get_text returns and the checks below can
        // run.
        set_wrong_language_end([&] { ++ended; });
        ui::set_responder({});
        language_id = int16_t(id);
        // 8015 has a German text, so the empty result is due to the language id and not to the
        // number.
        QCOMPARE(get_text(8015), QString());
        QCOMPARE(ended, 1);
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown()[0].text, QStringLiteral("Wrong LngId !?!"));
        QCOMPARE(ui::shown()[0].style, int(ui::OkOnly));
        QCOMPARE(ui::shown()[0].title, QStringLiteral("Korvista"));
    }

    // Without a hook the program ends right after the message, cleanly.
    void defaultEndExitsAtOnce()
    {
        QProcess child;
        // Starts from a copy of the whole environment, so the child keeps settings such as library
        // paths and the display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KV_TEXTS_END_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("initTestCase")});
        QVERIFY(child.waitForFinished(30000));
        // Checked before the exit code, which has a meaning only if the child did not crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), EXIT_FAILURE);
    }
};

// Generates main(). The moc output has to be included after it because the Q_OBJECT class is
// defined in a .cpp file and not in a header.
QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
