/*
 * Keeps the list of known articles with their highest LNCV, in memory and in two text files.
 * load_catalogue reads the built-in table from KVT.conf, writing that file first if it is absent;
 * load_article_file then adds the user's own articles behind it, converting files in the older "="
 * form on the way. Both fill the same parallel arrays and the main window's article box, so a
 * position means the same article in all of them. The LNCV count of the current article is later
 * looked up by that position, or by its code.
 */
#include "services/catalogue.h"

#include "platform/error.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/pictures.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

// These three lists run in parallel and are changed in size only together; catalogue_count is the
// number of filled positions. After load_article_file has read its file they hold one blank
// position more.
QList<CatalogueEntry> catalogue_entries;
QStringList catalogue_article_numbers;
QList<int16_t> catalogue_lncv_counts;
int catalogue_count = 0;

namespace
{

// Article, index and highest LNCV, in the form KVT.conf is written in. The number of lines must
// match kBuiltInArticles.
const char *const kBuiltInLines[kBuiltInArticles] = {
    "72110, 0, 11",   "72120, 1, 11",   "72130, 2, 11",   "72140, 3, 11",   "72170, 4, 11",
    "72180, 5, 11",   "73220, 6, 116",  "73230, 7, 124",  "73240, 8, 48",   "73250, 9, 56",
    "74300, 10, 199", "74310, 11, 80",  "74340, 12, 21",  "74350, 13, 43",  "75400, 14, 2047",
    "76710, 15, 82",  "76730, 16, 70",  "76780, 17, 5",   "81400, 18, 127", "81410, 19, 150",
    "81490, 20, 150", "81500, 21, 119", "81510, 22, 127", "8372 , 23, 119", "39000, 24, 2047"};

void size_arrays(int positions)
{
    // Growing keeps the entries already there; shrinking drops those at the end.
    catalogue_entries.resize(positions);
    catalogue_article_numbers.resize(positions);
    catalogue_lncv_counts.resize(positions);
}

// The fields of a line: split at commas, blanks in front dropped, a quoted
// field without its quotes.
QStringList fields_of(const QString &line)
{
    QStringList fields;
    int i = 0;
    const int n = line.size();
    // Running up to and including n gives a comma at the end its empty last field: "a," yields "a"
    // and "". An empty line yields one empty field, so callers may read f[0] without a size check.
    while (i <= n) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        QString field;
        if (i < n && line[i] == u'"') {
            const int close = line.indexOf(u'"', i + 1);
            field = close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
            i = close < 0 ? n : close + 1;
            // Commas inside the quotes belong to the field; anything between the closing quote and
            // the next comma is dropped.
            const int comma = line.indexOf(u',', i);
            i = comma < 0 ? n + 1 : comma + 1;
        } else {
            const int comma = line.indexOf(u',', i);
            field = (comma < 0 ? line.mid(i) : line.mid(i, comma - i)).trimmed();
            i = comma < 0 ? n + 1 : comma + 1;
        }
        fields.append(field);
    }
    return fields;
}

QStringList read_lines(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    // Splitting at the line feed leaves an empty last line when the file ends with one, so callers
    // skip blank lines. The ok flag tells an unreadable file from an empty one.
    QStringList lines = QString::fromLatin1(f.readAll()).split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return lines;
}

std::optional<int16_t> lncv_number(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // Larger numbers are refused rather than wrapped by the cast: 70000 gives no value.
    if (!ok || v < 0 || v > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(v);
}

QComboBox *article_box()
{
    return ensure_main_frame().article_box();
}

// Position i must already exist, so size_arrays has to run first.
void put_entry(int i, const QString &article, int16_t index, const QString &max_lncv, int16_t count)
{
    CatalogueEntry &e = catalogue_entries[i];
    e.article = article;
    e.index = index;
    e.max_lncv = max_lncv;
    e.picture = article_picture(article);
    catalogue_article_numbers[i] = article;
    catalogue_lncv_counts[i] = count;
}

// Adds an item without choosing it: only a pick by the user selects an article.
void add_to_box(QComboBox *box, const QString &article)
{
    if (!box)
        return;
    // A QComboBox that was empty makes its first item current by itself; putting back the earlier
    // index, -1 then, undoes that.
    const int before = box->currentIndex();
    box->addItem(article);
    if (box->currentIndex() != before)
        box->setCurrentIndex(before);
}

// A damaged file may hold megabytes in one line: a line as messages (in the
// run's language) and the log (German) show it, with its number.
QString shown_line(int number, const QString &line, int language)
{
    constexpr int kMaxWidth = 100;
    return own_text(OwnText::ArticleFileLine, language)
        .arg(QString::number(number), line.size() > kMaxWidth ? line.left(kMaxWidth) + QStringLiteral("...") : line);
}

// ... or thousands of lines: the message shows enough of them to find the fault.
QString shown_lines(const QStringList &lines)
{
    constexpr int kMaxLines = 10;
    QStringList shown = lines.mid(0, kMaxLines);
    if (lines.size() > kMaxLines)
        shown.append(QStringLiteral("..."));
    return shown.join(QStringLiteral("\r\n"));
}

bool digits_only(const QString &text)
{
    // The test for empty text is needed because all_of is true for an empty range. Signs and
    // blanks, which toInt would accept, are refused here.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool write_catalogue_file()
{
    QFile f(app_dir + QStringLiteral("/KVT.conf"));
    // Appending leaves existing content in place, so a fresh table needs the old file removed
    // beforehand.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const char *line : kBuiltInLines)
        bytes += QByteArray(line) + "\r\n";
    // This end mark stops load_catalogue. It has no line end, which keeps it out of the total of
    // count_lines.
    bytes += "\"###\"";
    // The write may only have reached the buffer; flush brings out errors such as a full disk.
    return f.write(bytes) == bytes.size() && f.flush();
}

void load_catalogue()
{
    // On a reload this cuts off the user's articles, which load_article_file has to add again.
    size_arrays(kBuiltInArticles);
    if (!file_exists(catalogue_conf_path)) {
        write_catalogue_file();
        size_arrays(kBuiltInArticles);
        // The result of writing is judged by whether the file now exists; a damaged table shows up
        // while its lines are read below.
        if (!file_exists(catalogue_conf_path))
            throw KvError(75, QStringLiteral("load_catalogue"),
                          QStringLiteral("KVT.conf kann nicht geschrieben werden: ") + catalogue_conf_path);
    }
    bool ok = false;
    const QStringList lines = read_lines(catalogue_conf_path, &ok);
    if (!ok)
        throw KvError(75, QStringLiteral("load_catalogue"),
                      QStringLiteral("KVT.conf kann nicht gelesen werden: ") + catalogue_conf_path);
    QComboBox *box = article_box();
    if (box)
        box->clear();
    int i = 0;
    for (const QString &line : lines) {
        if (i >= kBuiltInArticles || line.trimmed().isEmpty())
            continue;
        const QStringList f = fields_of(line);
        if (f[0] == QLatin1String("###"))
            break;
        const auto count = f.size() >= 3 ? lncv_number(f[2]) : std::nullopt;
        const auto index = f.size() >= 3 ? lncv_number(f[1]) : std::nullopt;
        // One unreadable entry ends the whole load, unlike in the user's file, where such a line
        // is skipped. The box has already been cleared and may hold the earlier entries by then.
        if (f[0].isEmpty() || !count || !index)
            throw KvError(kErrCatalogue, QStringLiteral("load_catalogue"),
                          QStringLiteral("KVT.conf: Eintrag nicht lesbar: ") + line);
        add_to_box(box, f[0]);
        put_entry(i, f[0], *index, f[2], *count);
        catalogue_count = ++i;
    }
}

// Rewrites "article=highest" lines as "article,position,highest", numbered on from the present
// catalogue: with 25 entries loaded, "12345=100" becomes "12345,25,100".
bool convert_article_file(const QString &path, int equals_position)
{
    Q_UNUSED(equals_position) // every line is split at its own "="
    bool ok = false;
    const QStringList lines = read_lines(path, &ok);
    if (!ok)
        return false;
    QByteArray out;
    int position = catalogue_count;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const int eq = line.indexOf(u'=');
        // Returning here leaves the file untouched, as nothing is written before every line has
        // been converted.
        if (eq < 0)
            return false;
        out += (line.left(eq).trimmed() + u',' + QString::number(position++) + u',' + line.mid(eq + 1).trimmed())
                   .toLatin1() +
               "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the original only in commit, so a failed
    // write does not cost the user the old list.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(out);
    return f.commit();
}

void load_article_file(const QString &path)
{
    // Entries are added behind the present ones, so load_catalogue must run before each call; a
    // second call on its own would list the user's articles twice.
    int i = catalogue_count;
    // One position is kept ready for the next entry, here and after each one added.
    size_arrays(i + 1);
    if (!QFile::exists(path)) {
        QFile create(path);
        (void)create.open(QIODevice::WriteOnly);
    }
    bool ok = false;
    QStringList lines = read_lines(path, &ok);
    if (!ok)
        return;
    bool converted = false;
    QStringList bad;
    QComboBox *box = article_box();
    for (int k = 0; k < lines.size(); ++k) {
        const QString &line = lines[k];
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = fields_of(line);
        if (const int eq = f[0].indexOf(u'='); eq >= 0) {
            // One conversion per load: a "=" still found in the first field afterwards ends the
            // reading instead of converting forever.
            if (converted)
                break;
            if (!convert_article_file(path, eq + 1)) {
                ui::message_box(own_text(OwnText::ArticleFileNotConverted) + QStringLiteral("\r\n") +
                                    QDir::toNativeSeparators(path),
                                ui::Exclamation);
                break;
            }
            converted = true;
            // This replaces the list that line refers into, so line must not be used from here on.
            lines = read_lines(path, &ok);
            if (!ok)
                break;
            // The loop's increment turns this into 0, so the converted file is read from its first
            // line.
            k = -1;
            continue;
        }
        // What the catalogue editor would refuse to enter is not listed either.
        bool index_ok = false;
        const int index = f.size() >= 3 ? f[1].toInt(&index_ok) : 0;
        // The size test comes first because a short line has no f[2].
        if (f.size() < 3 || !valid_article_number(f[0]) || !valid_max_lncv(f[2]) || !index_ok || index < INT16_MIN ||
            index > INT16_MAX) {
            bad.append(shown_line(k + 1, line, run_language()));
            write_log_line(QStringLiteral(": Artikel.dat: Eintrag übergangen, ") + shown_line(k + 1, line, 1));
            continue;
        }
        add_to_box(box, f[0]);
        // Both casts keep their value: the index was checked against the int16_t range and the
        // highest LNCV is at most 2047.
        put_entry(i, f[0], static_cast<int16_t>(index), f[2], static_cast<int16_t>(f[2].toInt()));
        catalogue_count = ++i;
        size_arrays(catalogue_count + 1);
    }
    // Position catalogue_count is left blank as the end of the list: 25 built-in and 2 user
    // articles fill 0 to 26, and 27 stays empty.
    catalogue_entries[catalogue_count] = CatalogueEntry{};
    catalogue_article_numbers[catalogue_count].clear();
    catalogue_lncv_counts[catalogue_count] = 0;
    if (!bad.isEmpty())
        ui::message_box(own_text(OwnText::ArticleFileLinesSkipped) + QStringLiteral("\r\n") + shown_lines(bad),
                        ui::Exclamation);
}

// Adds to the file only; the lists and catalogue_count stay as they are, so a second call before a
// reload writes the same position number again.
void append_catalogue_line(const QString &article, const QString &max_lncv, const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((article + u',' + QString::number(catalogue_count) + u',' + max_lncv).toLatin1() + "\r\n");
}

void set_lncv_count_for_article()
{
    // A second-generation 8372 has LNCVs up to 127, the catalogue entry only
    // those of the first generation.
    if (current_article_code == 8372 && queried_module_gen2) {
        lncv_count = 127;
        return;
    }
    // -1 means no count was found, and lncv_count then keeps its earlier value.
    int count = -1;
    QComboBox *box = main_frame().article_box();
    const int selected = box ? box->currentIndex() : -1;
    // Only the catalogue's own items map to a count; a text put into the box
    // beside them ("8372 ") is looked up by its code.
    if (selected >= 0 && selected < catalogue_count && selected < catalogue_lncv_counts.size()) {
        count = catalogue_lncv_counts[selected];
    } else {
        for (int i = 0; i < catalogue_entries.size(); ++i) {
            const CatalogueEntry &e = catalogue_entries[i];
            if (e.article.isEmpty())
                continue;
            bool ok = false;
            // Codes are the first four characters: "72110" is compared as 7211 and "8372 " as
            // 8372. If several entries share a code, the last one with a readable highest LNCV
            // decides.
            const int code = e.article.left(4).trimmed().toInt(&ok);
            if (ok && code == current_article_code) {
                if (const auto n = lncv_number(e.max_lncv))
                    count = *n;
            }
        }
    }
    if (count >= 0)
        lncv_count = std::min(count, kLncvMaxIndex);
}

int count_lines(const QString &path)
{
    // ReadWrite creates a missing file, which then counts 0 lines; ReadOnly is the second try for
    // a write-protected one.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) && !f.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    char block[16384];
    qint64 got;
    // Carriage returns are counted, so a last line without one is left out: a freshly written
    // KVT.conf gives 25.
    while ((got = f.read(block, sizeof block)) > 0)
        count += static_cast<int>(std::count(block, block + got, '\r'));
    return count;
}

void delete_catalogue_file()
{
    // The next load_catalogue finds no file and writes the built-in table anew.
    QFile::remove(app_dir + QStringLiteral("/KVT.conf"));
}

bool valid_article_number(const QString &text)
{
    constexpr int kMaxArticle = 99990;
    // The length is checked before toInt, so the number cannot overflow. "0721" fails on its
    // leading zero and "99991" on the upper limit.
    return digits_only(text) && (text.size() == 4 || text.size() == 5) && text.front() != u'0' &&
           text.toInt() <= kMaxArticle;
}

bool valid_max_lncv(const QString &text)
{
    constexpr int kMaxLncv = 2047;
    // Leading zeros are allowed within four digits: "0100" passes as 100, while "0" and "2048" are
    // refused.
    return digits_only(text) && text.size() <= 4 && text.toInt() >= 1 && text.toInt() <= kMaxLncv;
}

int built_in_lncv_count(const QString &article)
{
    for (const char *line : kBuiltInLines) {
        const QStringList f = QString::fromLatin1(line).split(QLatin1Char(','));
        // The article must equal the first field exactly, blanks included; -1 reports that no line
        // matched.
        if (f.size() == 3 && f[0] == article)
            return f[2].trimmed().toInt();
    }
    return -1;
}
