#include "link/lncv_file.h"

#include "services/app_paths.h"
#include "texts/texts.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <optional>

int32_t lncv_file_article_code = 0;
QString lncv_file_header;

namespace
{

constexpr int kLargestValue = 65535;

// A number as a message shows it: a whole line of digits would bury the message.
QString shown_number(const QByteArray &digits)
{
    constexpr int kShown = 20;
    return digits.size() <= kShown ? QString::fromLatin1(digits)
                                   : QString::fromLatin1(digits.left(kShown)) + QStringLiteral("...");
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

void skip_blanks(const QByteArray &line, qsizetype &i)
{
    while (i < line.size() && is_blank(line[i]))
        ++i;
}

// The digits from i on; i moves past them.
QByteArray digits_at(const QByteArray &line, qsizetype &i)
{
    const qsizetype from = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    return line.mid(from, i - from);
}

// A decimal number as a signed 32-bit value; none when it does not fit.
std::optional<int32_t> decimal(const QByteArray &digits)
{
    int64_t x = 0;
    for (const char d : digits) {
        x = x * 10 + (d - '0');
        if (x > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int32_t>(x);
}

// A line as a message shows it, in quotes: bytes that are no printable ASCII
// as "<hex>h", and a long line cut to the part from at on.
QString shown_line(const QByteArray &line, qsizetype at)
{
    constexpr int kShown = 80;
    constexpr int kBefore = 10;
    const qsizetype from = line.size() > kShown ? std::max<qsizetype>(0, at - kBefore) : 0;
    QString text = from > 0 ? QStringLiteral("...") : QString();
    qsizetype i = from;
    for (; i < line.size() && text.size() < kShown; ++i) {
        const auto c = static_cast<uchar>(line[i]);
        if (c >= 0x20 && c < 0x7f)
            text += QChar(c);
        else
            text += QStringLiteral("<%1h>").arg(QString::number(c, 16).toUpper().rightJustified(2, u'0'));
    }
    if (i < line.size())
        text += QStringLiteral("...");
    return u'"' + text + u'"';
}

void append_entry(QByteArray &out, int lncv, int32_t value)
{
    char entry[40];
    const int n = std::snprintf(entry, sizeof entry, "%3d= %5d ", lncv, static_cast<int>(value));
    out.append(entry, n);
    out.append(lncv % 5 == 4 ? "\r\n" : "; ", 2);
}

} // namespace

bool lncv_file_value_valid(int32_t value)
{
    return (value >= 0 && value <= kLargestValue) || value == kNoValue;
}

QString file_safe_date_text(const QDate &date)
{
    QString text = QLocale().toString(date, QLocale::ShortFormat);
    text.replace(u'/', u'-');
    text.replace(u'\\', u'-');
    return text;
}

QByteArray lncv_file_bytes(const LncvTable &values, const QString &header, int article_code, const QString &date_text)
{
    const QString date =
        date_text.isEmpty() ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) : date_text;
    QByteArray out;
    out.reserve(28000);
    const QString version = get_text(8931) + QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) +
                            u'.' + QString::number(kVersionRevision) + QStringLiteral(" am ") + date +
                            QStringLiteral(" //");
    out += version.toLatin1() + "\r\n";
    // A header read from a file with several "!" lines holds line breaks; its
    // further lines would come back as LNCV entries.
    qsizetype end = header.size();
    for (const QChar c : {QChar(u'\r'), QChar(u'\n')})
        if (const qsizetype at = header.indexOf(c); at >= 0)
            end = std::min(end, at);
    const QString first_line = header.left(end);
    out += QStringLiteral("!: ").toLatin1() + first_line.toLatin1() + "\r\n";
    out += QByteArray::number(article_code) + ":\r\n";
    for (int i = 0; i <= kLncvMaxIndex; ++i)
        append_entry(out, i, values[i]);
    return out;
}

QString LncvFileError::text(int language) const
{
    if (line == 0)
        return system;
    QString why = own_text(reason, language);
    for (const QString &v : values)
        why = why.arg(v);
    return own_text(OwnText::LcvLine, language).arg(QString::number(line), why) + QStringLiteral("\r\n") + shown;
}

QString LncvFileError::text() const
{
    return text(run_language());
}

LncvFileContent parse_lncv_bytes(const QByteArray &bytes)
{
    LncvFileContent r;
    int line_number = 0;
    QByteArray line;
    // Why line is refused, with its number and the line itself (from at on
    // when the line is too long to show whole).
    const auto refuse = [&](OwnText why, qsizetype at, const QStringList &values = {}) {
        r.error = LncvFileError{line_number, why, values, shown_line(line, at), QString()};
    };
    // One line: comments, header lines, the article line and entries, each ended by ";".
    const auto read_line = [&](bool ended_by_cr) -> bool {
        const qsizetype end = line.size();
        qsizetype i = 0;
        while (true) {
            const qsizetype start = i;
            skip_blanks(line, i);
            if (i == end)
                return true;
            if (line[i] == '/')
                return true; // a comment to the end of the line
            if (line[i] == ';') {
                ++i; // ends an entry that holds nothing
                continue;
            }
            if (line[i] == '!') {
                // "!: " and the header text; a line read with its CR keeps it.
                i = std::min(i + 3, end);
                const qsizetype room = std::max<qsizetype>(0, kLncvHeaderLimit - r.header.size());
                r.header += QString::fromLatin1(line.mid(i, room));
                if (ended_by_cr)
                    r.header += QChar(u'\r');
                return true;
            }
            const QByteArray number = digits_at(line, i);
            skip_blanks(line, i);
            const char mark = i < end ? line[i] : '\0';
            if (number.isEmpty() || (mark != '=' && mark != ':')) {
                refuse(OwnText::LcvNoValidEntry, start);
                return false;
            }
            ++i;
            QByteArray value;
            if (mark == '=') {
                skip_blanks(line, i);
                value = digits_at(line, i);
            }
            skip_blanks(line, i);
            if ((mark == '=' && value.isEmpty()) || (i < end && line[i] != ';' && line[i] != '/')) {
                refuse(OwnText::LcvNoValidEntry, start);
                return false;
            }
            const std::optional<int32_t> x = decimal(number);
            if (mark == ':') {
                if (!x) {
                    refuse(OwnText::LcvArticleTooLarge, start, {shown_number(number)});
                    return false;
                }
                r.article_code = *x;
            } else {
                if (!x || *x > kLncvMaxIndex) {
                    refuse(OwnText::LcvLncvTooHigh, start, {shown_number(number), QString::number(kLncvMaxIndex)});
                    return false;
                }
                const std::optional<int32_t> v = decimal(value);
                if (!v) {
                    refuse(OwnText::LcvValueTooLarge, start, {QString::number(*x), shown_number(value)});
                    return false;
                }
                if (!lncv_file_value_valid(*v)) {
                    refuse(OwnText::LcvValueInvalid, start, {QString::number(*x), QString::number(*v)});
                    return false;
                }
                r.values[*x] = *v;
            }
            if (i == end || line[i] == '/') // a comment to the end of the line
                return true;
            ++i; // the ";"
        }
    };

    // Lines end with CR LF, CR or LF alone.
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n || line_number == 0) {
        qsizetype e = i;
        while (e < n && bytes[e] != '\r' && bytes[e] != '\n')
            ++e;
        ++line_number;
        line = bytes.mid(i, e - i);
        const bool cr = e < n && bytes[e] == '\r';
        if (!read_line(cr))
            return r;
        i = e + 1;
        if (cr && i < n && bytes[i] == '\n')
            ++i;
        if (e >= n)
            break;
    }
    return r;
}

bool parse_lncv_file(const QString &path, LncvFileError *error)
{
    QFile f(path);
    const auto unreadable = [&] {
        if (error) {
            *error = LncvFileError();
            error->system = f.errorString();
        }
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return unreadable();
    const QByteArray bytes = f.read(kLncvFileSizeLimit);
    if (f.error() != QFileDevice::NoError)
        return unreadable();
    LncvFileContent content = parse_lncv_bytes(bytes);
    if (!content.error.isEmpty()) {
        if (error)
            *error = content.error;
        return false;
    }
    lncv_file_values = content.values;
    lncv_file_article_code = content.article_code;
    lncv_file_header = content.header;
    return true;
}
