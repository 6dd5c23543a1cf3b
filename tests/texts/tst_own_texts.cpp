// The program's own messages: a text for every language slot, German worded
// as the messages always read, English, Spanish and Dutch in their own words.
#include "texts/own_texts.h"
#include "texts/text_table.h"
#include "texts/texts.h"

#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

// Lets the enum travel through the test data as a column type; it has to stand outside any
// namespace and before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(OwnText)

namespace
{

// The %n a caller fills, in order.
QStringList placeholders(const QString &text)
{
    // Takes all digits after the percent sign, so "%12" is one mark and not "%1" followed by a 2.
    static const QRegularExpression mark(QStringLiteral("%\\d+"));
    QStringList found;
    for (auto it = mark.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorted because a translation may put its marks in another order: "%2 ... %1" equals "%1 ...
    // %2". Repeats stay in the list, so a mark used twice in one language and once in the other is
    // a difference.
    found.sort();
    return found;
}

// "ü" (U+00FC) passes, "€" (U+20AC) does not.
bool latin1(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xff; });
}

} // namespace

class TestOwnTexts : public QObject
{
    Q_OBJECT

private slots:
    // followsTheRun changes the global language; this puts German back after each row, even a
    // failed one.
    void cleanup() { language_id = 1; }

    void germanWording_data()
    {
        QTest::addColumn<OwnText>("key");
        QTest::addColumn<QString>("german");
        // The literals hold umlauts as UTF-8 bytes, hence fromUtf8. A key without a row here is
        // still tested by everyTextInEverySlot, but its German wording is then not pinned.
        const auto row = [](const char *name, OwnText key, const char *german) {
            QTest::newRow(name) << key << QString::fromUtf8(german);
        };
        row("file not loaded", OwnText::FileNotLoaded, "Die Datei kann nicht geladen werden:");
        row("lcv line", OwnText::LcvLine, "Zeile %1: %2");
        row("no valid entry", OwnText::LcvNoValidEntry, "Kein gültiger Eintrag.");
        row("article too large", OwnText::LcvArticleTooLarge, "Die Artikelnummer der Datei ist zu groß: %1");
        row("LNCV too high", OwnText::LcvLncvTooHigh, "Die Datei enthält LNCV %1; die höchste LNCV ist %2.");
        row("value too large", OwnText::LcvValueTooLarge, "Der Wert von LNCV %1 ist zu groß: %2");
        row("value invalid", OwnText::LcvValueInvalid, "Der Wert von LNCV %1 ist ungültig: %2");
        row("lcv not written", OwnText::LcvNotWritten, "Die Datei wird nicht geschrieben.");
        row("port not set", OwnText::PortNotSet, "Es ist keine Schnittstelle eingestellt.");
        row("port missing", OwnText::PortMissing, "Die Schnittstelle \"%1\" (%2) gibt es nicht.");
        row("port path missing", OwnText::PortPathMissing, "Die Schnittstelle \"%1\" gibt es nicht.");
        // Four marks, the largest number in these rows; each translation must keep all four. The
        // numbering in the text is shifted by one: Com 1 is /dev/ttyS0, Com 3 is /dev/ttyS2.
        row("where to set the port", OwnText::PortWhereToSet,
            "Bitte unter %1 > %2 > %3 oder in %4 unter [ComPort] den Wert ComPort einstellen: eine Nummer n für "
            "/dev/ttyS<n-1> oder den Pfad des Geräts.");
        row("stored options", OwnText::PortStoredOptions,
            "Die gespeicherten Optionen gehen der Datei vor: COMPORT in %1.");
        row("typed port refused", OwnText::PortTypedRefused, "\"%1\" ist weder eine Portnummer noch ein Gerät.");
        row("typed port accepted", OwnText::PortTypedAccepted,
            "Die Liste nimmt eine Nummer von 1 bis %1 (Com n für /dev/ttyS<n-1>) oder den Pfad eines seriellen "
            "Geräts oder eines Links darauf, etwa /dev/ttyUSB0.");
        row("PDF printer", OwnText::PdfPrinter, "PDF-Datei");
        row("PDF save title", OwnText::PdfSaveTitle, "Bericht als PDF-Datei speichern");
        row("PDF filter", OwnText::PdfFilter, "PDF-Dateien (*.pdf)");
        row("file not writable", OwnText::FileNotWritable, "Die Datei kann nicht geschrieben werden:");
        row("printer fault", OwnText::PrinterFault, "Der Drucker meldet einen Fehler.");
        row("article file not converted", OwnText::ArticleFileNotConverted,
            "Die Datei Artikel.dat mit Zeilen der Form Artikel=LNCV kann nicht umgewandelt werden; sie bleibt "
            "unverändert und wird nur bis zur ersten solchen Zeile gelesen:");
        row("article file lines skipped", OwnText::ArticleFileLinesSkipped,
            "Die Datei Artikel.dat enthält Zeilen, die nicht gelesen werden können; sie wurden übergangen:");
        row("article file line", OwnText::ArticleFileLine, "Zeile %1: %2");
        row("article file not written", OwnText::ArticleFileNotWritten,
            "Die Datei %1 konnte nicht geschrieben werden, sie bleibt unverändert.");
        row("settings file", OwnText::SettingsFileNotCreated, "Die Einstellungsdatei kann nicht angelegt werden:");
        row("run-time error with number", OwnText::RuntimeErrorNumber, "Laufzeitfehler %1:");
        row("run-time error", OwnText::RuntimeError, "Laufzeitfehler:");
        row("help file missing", OwnText::HelpFileMissing, "Die Hilfedatei wurde nicht gefunden:");
        row("help viewer missing", OwnText::HelpViewerMissing,
            "Die Hilfedatei kann auf diesem System nicht angezeigt werden, es ist kein Anzeigeprogramm für "
            "CHM-Dateien eingerichtet:");
        row("restart program", OwnText::RestartNotStarted, "Das Programm für den Neustart lässt sich nicht starten:");
        // After C++ escaping the text shows a single backslash between its quotes.
        row("trace name", OwnText::TraceNameWithFolder,
            "Der Name darf keinen Ordner enthalten (kein \"/\", \"\\\" oder \"..\"): %1");
        row("trace file", OwnText::TraceNotOpened, "Die Datei kann nicht geöffnet werden: %1");
    }
    void germanWording()
    {
        QFETCH(OwnText, key);
        QFETCH(QString, german);
        // The language is passed explicitly, so the result does not hang on language_id.
        QCOMPARE(own_text(key, 1), german);
    }

    // French, Czech and Italian show German, as they do for every text; the
    // translated slots word each text their own way and keep what the
    // caller fills in.
    void everyTextInEverySlot_data()
    {
        QTest::addColumn<int>("language");
        for (const int language : kLanguageSlots)
            QTest::addRow("slot %d", language) << language;
    }
    void everyTextInEverySlot()
    {
        QFETCH(int, language);
        // Relies on the keys running from 0 without gaps and on Count standing last. A key added
        // before Count is tested in every slot without a change here.
        for (int k = 0; k < static_cast<int>(OwnText::Count); ++k) {
            const auto key = static_cast<OwnText>(k);
            const QString text = own_text(key, language);
            const QString german = own_text(key, 1);
            // Failure messages start with the key's number, as the loop has no data row of its own
            // to name the key.
            const QByteArray where = QByteArray::number(k) + ": " + text.toUtf8();
            // Trimmed first, so a text of blanks alone counts as missing.
            QVERIFY2(!text.trimmed().isEmpty(), where);
            QVERIFY2(latin1(text), where);
            QVERIFY2(!text.contains(u'\r') && !text.contains(u'\n'), where);
            // A mark lost in translation would leave a caller's value without a place in the
            // message, and an extra one would stay visible as "%3".
            QCOMPARE(placeholders(text), placeholders(german));
            const bool translated =
                std::find(kTranslatedSlots.begin(), kTranslatedSlots.end(), language) != kTranslatedSlots.end();
            // German is named separately so that it is never asked to differ from itself. In a
            // translated slot even a text that happens to read like the German one fails.
            if (language == 1 || !translated)
                QCOMPARE(text, german);
            else
                QVERIFY2(text != german, where);
        }
    }

    // Without a language argument the run's language answers; an id that is
    // no slot gets nothing, as get_text's slots give nothing.
    void followsTheRun_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        // 0 is the state before a language is chosen; it must answer in German and not with the
        // empty text of an unknown id.
        QTest::newRow("undecided: German") << 0 << "Kein gültiger Eintrag.";
        QTest::newRow("English") << 2 << "Not a valid entry.";
        QTest::newRow("Czech") << 7 << "Kein gültiger Eintrag.";
        QTest::newRow("Dutch") << 6 << "Geen geldige invoer.";
    }
    void followsTheRun()
    {
        QFETCH(int, language);
        QFETCH(QString, expected);
        language_id = static_cast<int16_t>(language);
        QCOMPARE(own_text(OwnText::LcvNoValidEntry), expected);
        // The explicit 5 must win over the language set above, in every row. A null and an empty
        // QString compare equal, so either is accepted.
        QCOMPARE(own_text(OwnText::LcvNoValidEntry, 5), QString());
    }
};

// Starts a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(TestOwnTexts)
#include "tst_own_texts.moc"
