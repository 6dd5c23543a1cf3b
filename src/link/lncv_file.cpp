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

LncvFileContent parse_lncv_bytes(const QByteArray &bytes)
{
    LncvFileContent r;
    enum class State { Normal, Value, Header, Comment } state = State::Normal;
    QByteArray s, v;
    int n = 0;
    int skip = 0;
    bool negative = false;

    // A decimal number as a signed 32-bit value; none when it does not fit.
    const auto number = [](const QByteArray &digits) -> std::optional<int32_t> {
        int64_t x = 0;
        for (char d : digits) {
            x = x * 10 + (d - '0');
            if (x > INT32_MAX)
                return std::nullopt;
        }
        return static_cast<int32_t>(x);
    };
    const auto store = [&]() -> bool {
        const std::optional<int32_t> x = number(v);
        if (!x) {
            r.error = QStringLiteral("Der Wert von LNCV %1 ist zu groß: %2").arg(n).arg(shown_number(v));
            return false;
        }
        const int32_t value = negative ? -*x : *x;
        if (!lncv_file_value_valid(value)) {
            r.error = QStringLiteral("Der Wert von LNCV %1 ist ungültig: %2").arg(n).arg(value);
            return false;
        }
        r.values[n] = value;
        v.clear();
        negative = false;
        return true;
    };

    for (const char c : bytes) {
        const bool digit = c >= '0' && c <= '9';
        // Files whose lines end with a line feed alone read like CR LF files.
        const bool line_end = c == '\r' || c == '\n';
        switch (state) {
        case State::Normal:
            if (digit) {
                s += c;
            } else if (c == '=') {
                const std::optional<int32_t> x = number(s);
                if (!x || *x > kLncvMaxIndex) {
                    r.error = QStringLiteral("Die Datei enthält LNCV %1; die höchste LNCV ist %2.")
                                  .arg(shown_number(s))
                                  .arg(kLncvMaxIndex);
                    return r;
                }
                n = *x;
                s.clear();
                v.clear();
                negative = false;
                state = State::Value;
            } else if (c == ':') {
                const std::optional<int32_t> x = number(s);
                if (!x) {
                    r.error = QStringLiteral("Die Artikelnummer der Datei ist zu groß: %1").arg(shown_number(s));
                    return r;
                }
                r.article_code = *x;
                s.clear();
            } else if (c == '/') {
                state = State::Comment;
            } else if (line_end || c == ';') {
                s.clear();
            } else if (c == '!') {
                s.clear();
                skip = 2;
                state = State::Header;
            }
            break;
        case State::Value:
            if (digit) {
                v += c;
            } else if (c == '-' && v.isEmpty()) {
                negative = true;
            } else if (line_end || c == ';' || c == '/') {
                if (!store())
                    return r;
                if (c == ';')
                    s.clear();
                state = c == '/' ? State::Comment : State::Normal;
            }
            break;
        case State::Header:
            if (skip > 0) {
                --skip;
            } else if (c == '\n') {
                state = State::Normal;
            } else if (c == '\r') {
                r.header += QChar(u'\r');
                state = State::Normal;
            } else if (r.header.size() < kLncvHeaderLimit) {
                r.header += QChar(static_cast<uchar>(c));
            }
            break;
        case State::Comment:
            if (line_end)
                state = State::Normal;
            break;
        }
    }
    if (!v.isEmpty())
        store();
    return r;
}

bool parse_lncv_file(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.read(kLncvFileSizeLimit);
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return false;
    }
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
