/*
 * Answers text numbers in the run's language. get_text() asks run_language() for the id and goes
 * through the lookup function of that slot to text_chain(), which on first use reads the slot's
 * data file, parses it and keeps the finished TextChain. Bad lines are logged and left out, so a
 * damaged file costs single texts and not the whole table. An id that is no slot ends in
 * wrong_language(). A language loader has to be installed before the first text is asked for,
 * since without one the id is fixed to German.
 */
#include "texts/texts.h"

#include "platform/ui_dialogs.h"
#include "texts/text_table.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QtDebug>
#include <cstdlib>
#include <memory>

// 0 means not yet decided; run_language() replaces it on first use.
int16_t language_id = 0;

// Resources compiled into a static library must be registered by hand.
static void init_text_resources()
{
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(texts);
        done = true;
    }
}

namespace
{

// Returns false at the first bad escape and leaves the part read so far in text, so the caller
// must drop it.
bool unescape(const QString &raw, QString &text)
{
    text.clear();
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            text += raw[i];
            continue;
        }
        // Moves on to the character after the backslash; a backslash at the very end has none, and
        // reading on would leave the string.
        if (++i == raw.size())
            return false;
        if (raw[i] == u'n')
            text += QStringLiteral("\r\n");
        else if (raw[i] == u'\\')
            text += u'\\';
        else
            return false;
    }
    return true;
}

} // namespace

ParsedTextFile parse_text_file(const QByteArray &data, const QString &name)
{
    ParsedTextFile result;
    QHash<int, int> seen; // number -> line
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int line_no = i + 1;
        QByteArray line = lines[i];
        // Splitting at LF leaves the CR of a CR LF line behind, where it would become part of the
        // text.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        auto fail = [&](const QString &why) {
            result.errors << QStringLiteral("%1:%2: %3").arg(name).arg(line_no).arg(why);
        };
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            fail(QStringLiteral("no tab between number and text"));
            continue;
        }
        const QByteArray digits = line.left(tab);
        // Five digits cannot overflow an int. Testing the characters also keeps out signs and
        // spaces that toInt() would accept; leading zeros pass, so 00033 is number 33.
        bool plain = !digits.isEmpty() && digits.size() <= 5;
        for (char c : digits)
            plain = plain && c >= '0' && c <= '9';
        if (!plain) {
            fail(QStringLiteral("\"%1\" is not a text number").arg(QString::fromUtf8(digits)));
            continue;
        }
        const int number = digits.toInt();
        if (number < kFirstTextNumber || number > kLastTextNumber) {
            fail(QStringLiteral("number %1 outside %2..%3").arg(number).arg(kFirstTextNumber).arg(kLastTextNumber));
            continue;
        }
        const QByteArray bytes = line.mid(tab + 1);
        if (bytes.contains('\t')) {
            fail(QStringLiteral("a second tab"));
            continue;
        }
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString raw = decode(bytes);
        if (decode.hasError()) {
            fail(QStringLiteral("not UTF-8"));
            continue;
        }
        QString text;
        if (!unescape(raw, text)) {
            fail(QStringLiteral("a backslash that is neither \\n nor \\\\"));
            continue;
        }
        if (const auto it = seen.constFind(number); it != seen.constEnd()) {
            fail(QStringLiteral("number %1 already on line %2").arg(number).arg(it.value()));
            continue;
        }
        // Noted only after the checks above, so a rejected line does not claim its number and a
        // later good line can still supply it.
        seen.insert(number, line_no);
        result.entries.append(TextEntry{number, text, line_no});
    }
    return result;
}

QString text_file_path(int language)
{
    return QStringLiteral(":/texts/lng_%1.txt").arg(language);
}

TextChain::TextChain()
{
    for (size_t c = 0; c < chunks_.size(); ++c) {
        const TextChunkRange r = kTextChunkRanges[c];
        // Both ends count: 1130 to 2194 needs 1065 places.
        chunks_[c] = Chunk{r.first, r.last, std::vector<int32_t>(size_t(r.last - r.first + 1), -1)};
    }
}

TextChain::TextChain(const QList<TextEntry> &entries) : TextChain()
{
    // Maps a text to its pool index while the chain is built, so numbers with the same wording
    // share one stored string.
    QHash<QString, int32_t> stored;
    for (const TextEntry &e : entries) {
        for (Chunk &c : chunks_) {
            if (e.number < c.first || e.number > c.last)
                continue;
            auto it = stored.constFind(e.text);
            if (it == stored.constEnd()) {
                it = stored.insert(e.text, int32_t(pool_.size()));
                pool_.push_back(e.text);
            }
            c.slot[size_t(e.number - c.first)] = it.value();
        }
    }
}

// A range test per chunk and one direct index; a chunk without a text for
// the number hands it on, the last one gives the empty text.
QString TextChain::lookup(int number) const
{
    for (const Chunk &c : chunks_) {
        if (number >= c.first && number <= c.last) {
            // Number 1135 lies in the chunk from 1130 and reads index 5 there.
            const int32_t slot = c.slot[size_t(number - c.first)];
            if (slot >= 0)
                return pool_[size_t(slot)];
        }
    }
    return QString();
}

int TextChain::answering_chunk(int number) const
{
    for (size_t c = 0; c < chunks_.size(); ++c) {
        const Chunk &k = chunks_[c];
        if (number >= k.first && number <= k.last && k.slot[size_t(number - k.first)] >= 0)
            return int(c);
    }
    return -1;
}

namespace
{

// A missing file gives a warning and an empty list; the chain built from it answers with empty
// texts.
QList<TextEntry> read_text_file(int language)
{
    init_text_resources();
    const QString path = text_file_path(language);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("texts: %s is missing", qPrintable(path));
        return {};
    }
    const ParsedTextFile parsed = parse_text_file(f.readAll(), path);
    for (const QString &e : parsed.errors)
        qWarning("texts: %s", qPrintable(e));
    return parsed.entries;
}

const QList<TextEntry> &german_entries()
{
    static const QList<TextEntry> entries = read_text_file(1);
    return entries;
}

std::function<void()> g_wrong_language_end;
void (*g_language_loader)() = nullptr;

// Returns an empty text only if an end handler is installed and itself returns; otherwise the
// process exits here.
QString wrong_language()
{
    const QString message = QStringLiteral("Wrong LngId !?!");
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        ui::message_box(message, ui::OkOnly);
    else // no window system yet: a message box would abort the process
        qCritical("%s", qPrintable(message));
    if (g_wrong_language_end)
        g_wrong_language_end();
    else
        std::exit(EXIT_FAILURE); // at once: static objects close their files, no closing steps
    return QString();
}

} // namespace

const TextChain &text_chain(int language)
{
    // Nine places let ids up to 8 serve as the index directly. A chain stays until the program
    // ends, so references handed out remain valid.
    static std::array<std::unique_ptr<TextChain>, 9> chains;
    static const TextChain none;
    if (!is_valid_language_id(language))
        return none;
    // French, Czech and Italian have no table of their own: they show the German texts.
    if (language == 3 || language == 7 || language == 8)
        language = 1;
    std::unique_ptr<TextChain> &chain = chains[size_t(language)];
    if (!chain) // each slot is complete in itself: no text of another slot stands in
        chain = std::make_unique<TextChain>(language == 1 ? german_entries() : read_text_file(language));
    return *chain;
}

bool is_valid_language_id(int id)
{
    switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

QString lookup_text(int language, int number)
{
    return text_chain(language).lookup(number);
}

QString lookup_text_lng1(int number)
{
    return text_chain(1).lookup(number);
}
QString lookup_text_lng2(int number)
{
    return text_chain(2).lookup(number);
}
QString lookup_text_lng3(int number)
{
    return text_chain(3).lookup(number);
}
QString lookup_text_lng4(int number)
{
    return text_chain(4).lookup(number);
}
QString lookup_text_lng6(int number)
{
    return text_chain(6).lookup(number);
}
QString lookup_text_lng7(int number)
{
    return text_chain(7).lookup(number);
}
QString lookup_text_lng8(int number)
{
    return text_chain(8).lookup(number);
}

void no_op() {}

void set_wrong_language_end(std::function<void()> end)
{
    g_wrong_language_end = std::move(end);
}

void set_language_loader(void (*load)())
{
    g_language_loader = load;
}

int run_language()
{
    if (language_id == 0) {
        // Without a start sequence (tools, unit tests) nobody is asked: German.
        if (g_language_loader)
            g_language_loader();
        else
            language_id = 1;
    }
    // Read again after the loader has run, because the loader returns nothing and reports its
    // choice through language_id. If it leaves 0, get_text() ends in wrong_language().
    return language_id;
}

QString get_text(int number)
{
    switch (run_language()) {
    case 1:
        return lookup_text_lng1(number);
    case 2:
        return lookup_text_lng2(number);
    case 3:
        return lookup_text_lng3(number);
    case 4:
        return lookup_text_lng4(number);
    case 6:
        return lookup_text_lng6(number);
    case 7:
        return lookup_text_lng7(number);
    case 8:
        return lookup_text_lng8(number);
    default:
        return wrong_language();
    }
}
