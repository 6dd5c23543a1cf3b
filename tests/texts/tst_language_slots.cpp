// The shipped tables of the translated slots held against the German table and
// against the texts and rules fixed for each language (tests/support/fixtures/texts).
#include "support/test_env.h"
#include "texts/text_table.h"
#include "texts/texts.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QtTest>

namespace
{

using TextMap = QMap<int, QString>;

// Parse errors are only logged here, so callers get whatever entries came through; slotTable
// parses the slot file itself because errors there must fail the row. A number given twice keeps
// its last text. QMap iterates by ascending number.
TextMap text_map(const QByteArray &data, const QString &name)
{
    const ParsedTextFile parsed = parse_text_file(data, name);
    if (!parsed.errors.isEmpty())
        qWarning("%s", qPrintable(parsed.errors.join(u'\n')));
    TextMap out;
    for (const TextEntry &e : parsed.entries)
        out.insert(e.number, e.text);
    return out;
}

// slotTable checks three of the four lists it loads this way for content, since an empty rule list
// would let its rule pass untested. The neutral list may be empty.
QByteArray fixture(const QString &name)
{
    return file_bytes(QStringLiteral(KV_FIXTURES_DIR "/texts/") + name);
}

// "a" or "a-b" per line, '#' starts a comment; a tab may follow with a reason.
QSet<int> number_list(const QByteArray &data)
{
    QSet<int> out;
    for (QByteArray line : data.split('\n')) {
        // The comment is cut before the tab, so a tab inside a comment does no harm. What is left
        // may be blank and is skipped.
        line = line.left(line.indexOf('#') < 0 ? line.size() : line.indexOf('#'));
        line = line.left(line.indexOf('\t') < 0 ? line.size() : line.indexOf('\t')).trimmed();
        if (line.isEmpty())
            continue;
        // A lone number is a range of one: "7" gives a = b = 7, while "40-42" adds 40, 41 and 42.
        // The minus sign is always a separator, so the lists cannot hold negative numbers, and a
        // range whose end is below its start adds nothing.
        const QList<QByteArray> ends = line.split('-');
        const int a = ends[0].toInt(), b = ends.value(1, ends[0]).toInt();
        for (int n = a; n <= b; ++n)
            out.insert(n);
    }
    return out;
}

// A text used by the tables below: "\n" is a line break.
QString unescaped(const QByteArray &field)
{
    // The field is dressed up as a table line so that its escapes are read by the same parser as
    // the shipped texts. The number in front only makes the line complete; the text alone is
    // returned.
    const ParsedTextFile p = parse_text_file("33\t" + field, QString());
    return p.entries.isEmpty() ? QStringLiteral("<bad>") : p.entries[0].text;
}

// German text, slot text, the numbers with that German text that read otherwise,
// and how many numbers carry the slot text for it.
struct SharedRule {
    // Compared with the whole German text, blanks and case included.
    QString german;
    QString text;
    // These must not read the rule's text; slotTable reports an exception that does.
    QSet<int> exceptions;
    // -1 means the number of carriers is not checked; 0 is a real expectation.
    int count = -1;
};

// Fields are separated by tabs: German text, slot text, exceptions, count. With "115,233-235" as
// third field the exceptions are 115, 233, 234 and 235. A '#' opens a comment only at the start of
// a line, because the texts themselves may contain one.
QList<SharedRule> shared_rules(const QByteArray &data)
{
    QList<SharedRule> out;
    for (const QByteArray &line : data.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split('\t');
        SharedRule r{unescaped(f.value(0)), unescaped(f.value(1)), {}, -1};
        QByteArray list = f.value(2);
        // number_list wants one number or range per line, so the commas become line breaks first.
        list.replace(',', '\n');
        r.exceptions = number_list(list);
        // An empty field has to leave -1 in place: toInt() would turn it into 0, and the rule
        // would then demand that no number carries the text.
        if (f.size() > 3 && !f[3].isEmpty())
            r.count = f[3].toInt();
        out << r;
    }
    return out;
}

// Takes the list by value, so sorting leaves the caller's order alone. A list of 41 numbers prints
// the lowest 40 and then " ...", which keeps a failure message readable when a whole table is off.
QString numbers_text(QList<int> list)
{
    std::sort(list.begin(), list.end());
    QStringList s;
    for (int n : list.mid(0, 40))
        s << QString::number(n);
    return s.join(u' ') + (list.size() > 40 ? QStringLiteral(" ...") : QString());
}

// Tests UTF-16 units, so a character outside the basic plane fails through its surrogates. An
// empty text passes; slotTable reports that separately.
bool latin1(const QString &t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// Counts plain spaces only, not tabs or no-break spaces. A text made of blanks alone counts in
// full as leading and again as trailing.
qsizetype leading_blanks(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ')
        ++i;
    return i;
}
qsizetype trailing_blanks(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() && t[t.size() - 1 - i] == u' ')
        ++i;
    return i;
}

// Where a slot may carry a line break; always as CR LF.
bool line_breaks_allowed(const QString &tag, int number)
{
    static const QHash<QString, QSet<int>> allowed{
        {QStringLiteral("de"), {83, 386}},
        {QStringLiteral("en"), {2775, 3021, 4880}},
        {QStringLiteral("es"), {83, 386}},
        {QStringLiteral("nl"), {83, 258}},
    };
    // A tag without an entry gets an empty set, so no number of that language may break. This is a
    // permission, not a demand: English 3021 may carry a break, and slotTable does not complain if
    // it has none.
    return allowed.value(tag).contains(number);
}

} // namespace

// german_ is filled once and only read afterwards. language_id is global to the program: tests
// that set it rely on cleanup to put German back before the next row.
class TestLanguageSlots : public QObject
{
    Q_OBJECT
    TestEnv env_;
    TextMap german_;

private slots:
    void initTestCase()
    {
        language_id = 1;
        german_ = text_map(file_bytes(text_file_path(1)), QStringLiteral("lng_1.txt"));
        // A short or empty German table would weaken every comparison below, as the loops over it
        // would find little or nothing to object to.
        QVERIFY(german_.size() > 8000);
    }
    // Runs after each data row, also when a failed check has left the test function early.
    void cleanup() { language_id = 1; }

    void slotTable_data()
    {
        // The tag picks the fixture files (fixed_en.tsv, same_en.txt and so on) and is the key in
        // line_breaks_allowed, so it must match both.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tag");
        QTest::newRow("English") << 2 << QStringLiteral("en");
        QTest::newRow("Spanish") << 4 << QStringLiteral("es");
        QTest::newRow("Dutch") << 6 << QStringLiteral("nl");
    }
    // One pass over a slot's file; every rule lists all its offenders at once.
    void slotTable()
    {
        QFETCH(int, language);
        QFETCH(QString, tag);
        const QString name = QStringLiteral("lng_%1.txt").arg(language);
        const ParsedTextFile parsed = parse_text_file(file_bytes(text_file_path(language)), name);
        QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.join(u'\n')));
        TextMap slot;
        for (const TextEntry &e : parsed.entries)
            slot.insert(e.number, e.text);

        // The same numbers as the German table: a German number added later needs its entry here.
        QList<int> missing, extra;
        // Checked in both directions. Once both lists are empty the two tables have the same keys,
        // and looking up a slot's number in german_ further down cannot fall back to an empty
        // default.
        for (auto it = german_.cbegin(); it != german_.cend(); ++it)
            if (!slot.contains(it.key()))
                missing << it.key();
        for (auto it = slot.cbegin(); it != slot.cend(); ++it)
            if (!german_.contains(it.key()))
                extra << it.key();
        QVERIFY2(missing.isEmpty(), qPrintable(name + ": no entry for " + numbers_text(missing)));
        QVERIFY2(extra.isEmpty(), qPrintable(name + ": not in the German table " + numbers_text(extra)));

        const TextMap quoted = text_map(fixture(QStringLiteral("fixed_%1.tsv").arg(tag)), tag);
        const QSet<int> same = number_list(fixture(QStringLiteral("same_%1.txt").arg(tag)));
        const QSet<int> neutral = number_list(fixture(QStringLiteral("neutral_%1.txt").arg(tag)));
        const QList<SharedRule> rules = shared_rules(fixture(QStringLiteral("shared_%1.tsv").arg(tag)));
        QVERIFY(!quoted.isEmpty() && !same.isEmpty() && !rules.isEmpty());
        // Texts fixed for the language may place their blanks and markers otherwise.
        QSet<int> fixed;
        // A number is fixed if its text is quoted, or if a shared rule covers its German text and
        // does not except it. Spanish 9044 needs this: it reads "Indi&ce: " for German "Index: ",
        // and the added & would otherwise count as a fault at a join.
        for (auto it = german_.cbegin(); it != german_.cend(); ++it) {
            if (quoted.contains(it.key()))
                fixed.insert(it.key());
            for (const SharedRule &r : rules)
                if (r.german == it.value() && !r.exceptions.contains(it.key()))
                    fixed.insert(it.key());
        }

        QList<int> empty, not_latin1, bad_break, joins, untranslated, translated, misquoted;
        for (auto it = slot.cbegin(); it != slot.cend(); ++it) {
            const int n = it.key();
            // german_.value() returns a temporary; binding it to a const reference keeps it alive
            // for this pass of the loop.
            const QString &t = it.value(), &g = german_.value(n);
            if (t.isEmpty())
                empty << n;
            if (!latin1(t))
                not_latin1 << n;
            const bool has_cr = t.contains(u'\r');
            // Three faults in one test: a CR at a number that may not break, a CR without its LF,
            // and an LF without its CR. "\r\n\n" has one CR and two LF and fails even where breaks
            // are allowed.
            if ((has_cr && !line_breaks_allowed(tag, n)) || t.count(u'\r') != t.count(QStringLiteral("\r\n")) ||
                t.count(u'\n') != t.count(u'\r'))
                bad_break << n;
            // Callers join pieces without blanks of their own.
            if (!fixed.contains(n) && ((leading_blanks(g) > 0) != (leading_blanks(t) > 0) ||
                                        (trailing_blanks(g) > 0) != (trailing_blanks(t) > 0) ||
                                        g.contains(u'&') != t.contains(u'&')))
                joins << n;
            // Equal to German is accepted only for listed numbers. The converse is checked here
            // for the same list and after the loop for the neutral one.
            const bool equal = t == g;
            if (equal && !same.contains(n) && !neutral.contains(n))
                untranslated << n;
            if (!equal && same.contains(n))
                translated << n;
            if (quoted.contains(n) && quoted.value(n) != t)
                misquoted << n;
        }
        // The first rule that fails ends the row, so offenders against the later rules show up
        // only once the earlier ones hold.
        QVERIFY2(empty.isEmpty(), qPrintable("empty: " + numbers_text(empty)));
        QVERIFY2(not_latin1.isEmpty(), qPrintable("not Latin-1: " + numbers_text(not_latin1)));
        QVERIFY2(bad_break.isEmpty(), qPrintable("line break where none belongs: " + numbers_text(bad_break)));
        QVERIFY2(joins.isEmpty(), qPrintable("blank or & at a join differs from German: " + numbers_text(joins)));
        QVERIFY2(untranslated.isEmpty(), qPrintable("German text left: " + numbers_text(untranslated)));
        QVERIFY2(translated.isEmpty(), qPrintable("should read as in German: " + numbers_text(translated)));
        QVERIFY2(misquoted.isEmpty(), qPrintable("differs from the fixed text: " + numbers_text(misquoted)));
        for (int n : neutral)
            QVERIFY2(slot.value(n) == german_.value(n), qPrintable(QStringLiteral("neutral %1").arg(n)));

        // The .lcv reader finds its comment line by the two slashes.
        QVERIFY(slot.value(8931).startsWith(QStringLiteral("//")));

        // Shared texts: every number with the German text reads the slot text, except the listed ones.
        for (const SharedRule &r : rules) {
            QList<int> wrong, exceptions_equal;
            int carrying = 0;
            for (auto it = german_.cbegin(); it != german_.cend(); ++it) {
                if (it.value() != r.german)
                    continue;
                const bool is = slot.value(it.key()) == r.text;
                carrying += is;
                // An exception offends when it reads the rule's text, any other number when it
                // does not. For "rot" -> "rood" with exception 233, a "rood" at 115 counts as
                // carrying, and "rot" at 233 is right and counts nothing.
                if (r.exceptions.contains(it.key()) ? is : !is)
                    (r.exceptions.contains(it.key()) ? exceptions_equal : wrong) << it.key();
            }
            // Both texts go into one arg() call, so a "%2" inside the German text is not taken for
            // a placeholder.
            const QString what = QStringLiteral("\"%1\" -> \"%2\": ").arg(r.german, r.text);
            QVERIFY2(wrong.isEmpty(), qPrintable(what + "other text at " + numbers_text(wrong)));
            QVERIFY2(exceptions_equal.isEmpty(), qPrintable(what + "exception reads it " + numbers_text(exceptions_equal)));
            // Catches what the loop cannot: a number whose German text was changed no longer
            // matches the rule and drops out silently, but the count falls by one.
            if (r.count >= 0)
                QCOMPARE(carrying, r.count);
        }
    }

    // The pass-on chain, the same in every slot.
    void chain_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("empty");
        for (int lng : kLanguageSlots) {
            // Numbers that must yield no text, the two ends of the 16-bit range among them.
            for (int n : {0, 32, 77, 1075, 8990, 9045, -1, -32768, 32767})
                QTest::addRow("%d: %d", lng, n) << lng << n << true;
            // Both ends of each range must have a text, so a bound that is off by one shows.
            for (const TextChunkRange r : kTextChunkRanges) {
                QTest::addRow("%d: %d", lng, r.first) << lng << r.first << false;
                QTest::addRow("%d: %d", lng, r.last) << lng << r.last << false;
            }
        }
    }
    void chain()
    {
        QFETCH(int, language);
        QFETCH(int, number);
        QFETCH(bool, empty);
        language_id = int16_t(language);
        // The copy shows whether get_text has altered the variable passed to it. The last check
        // holds the lookup with an explicit language against the one that follows language_id.
        const int asked = number;
        QCOMPARE(get_text(number).isEmpty(), empty);
        QCOMPARE(number, asked);
        QCOMPARE(lookup_text(language, number), get_text(number));
    }

    void slotAnswers_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        const QString max = QStringLiteral("Maximaler Wert überschritten!");
        for (int lng : {1, 2, 3, 6, 7, 8})
            QTest::addRow("%d: 9044", lng) << lng << 9044 << QStringLiteral("Index: ");
        QTest::newRow("es 9044") << 4 << 9044 << QStringLiteral("Indi&ce: ");
        // Each slot answers 33 itself; French and Czech show the German message, not an empty box.
        QTest::newRow("en 33") << 2 << 33 << QStringLiteral("Maximum value exceeded!");
        QTest::newRow("en 34") << 2 << 34 << QStringLiteral("Exceeded Maximum value!");
        QTest::newRow("fr 33") << 3 << 33 << max;
        QTest::newRow("es 34") << 4 << 34 << QStringLiteral("Excedido el valor máximo !");
        QTest::newRow("nl 33") << 6 << 33 << QStringLiteral("Maximale waarde overschreden!");
        QTest::newRow("cz 34") << 7 << 34 << max;
        QTest::newRow("it 33") << 8 << 33 << max;
        QTest::newRow("en 3021") << 2 << 3021 << QStringLiteral("\r\n\r\nKestrion1 Route");
        QTest::newRow("en 2774") << 2 << 2774 << QStringLiteral("Kestrion1 Route");
        QTest::newRow("nl 258") << 6 << 258 << QStringLiteral("\r\ngroen");
        QTest::newRow("nl 233 stays German") << 6 << 233 << QStringLiteral("rot");
        QTest::newRow("nl 115") << 6 << 115 << QStringLiteral("rood");
        QTest::newRow("nl 8071") << 6 << 8071 << QStringLiteral("Tsjechisch ");
        QTest::newRow("es 7969 stays German") << 4 << 7969 << QStringLiteral("!!! BITTE WARTEN !!!");
        // The expected text is taken from the German lookup, so this row holds French to German
        // whatever the wording is.
        QTest::newRow("fr 83") << 3 << 83 << lookup_text_lng1(83);
    }
    void slotAnswers()
    {
        QFETCH(int, language);
        QFETCH(int, number);
        QFETCH(QString, text);
        language_id = int16_t(language);
        QCOMPARE(get_text(number), text);
    }

    // Spanish 83 and 386 are one text: the sentence and a closing line break.
    void spanishComposite()
    {
        const QString a = lookup_text_lng4(83);
        QCOMPARE(a, lookup_text_lng4(386));
        // Same address, not just same characters: both numbers must hand out one shared buffer,
        // and a separate copy of the sentence would fail here.
        QCOMPARE(a.constData(), lookup_text_lng4(386).constData());
        QVERIFY(a.endsWith(QStringLiteral(".\r\n")));
        // Together with the ending checked above, a single CR means there is no break inside the
        // text.
        QCOMPARE(a.count(u'\r'), 1);
    }

    // French, Czech and Italian are the German table, number for number.
    void germanSlots()
    {
        // The counter is an int because a 16-bit one could never pass 32767 and the loop would not
        // end. Numbers without a text are compared too: empty must meet empty.
        for (int n = -32768; n <= 32767; ++n) {
            const QString g = lookup_text_lng1(n);
            if (lookup_text_lng3(n) != g || lookup_text_lng7(n) != g || lookup_text_lng8(n) != g)
                QFAIL(qPrintable(QStringLiteral("number %1").arg(n)));
        }
    }
};

QTEST_MAIN(TestLanguageSlots)
#include "tst_language_slots.moc"
