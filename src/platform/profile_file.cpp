/*
 * Looks up and rewrites single keys in INI-style text. Nothing is cached: each call loads the
 * whole file again, so changes made by others are seen at the next call. Lines are sorted into
 * sections and keys by the same two helpers for reading and writing. The readers then add their
 * own handling of quotes, length and numbers, while write_string changes one line in the list and
 * saves the whole list.
 */
#include "platform/profile_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace profile
{
namespace
{

// An empty file and one that cannot be opened both give an empty list; only ok tells them apart.
QStringList read_lines(const QString &file, bool *ok = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    // CR LF, LF and a lone CR each end a line.
    static const QRegularExpression line_end(QStringLiteral("\r\n|\r|\n"));
    // Latin-1 maps each byte to one character and back, so the text of untouched lines survives a
    // rewrite, whatever its real encoding.
    QStringList lines = QString::fromLatin1(f.readAll()).split(line_end);
    // A final line break gives no line of its own.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Some editors start a file with a UTF-8 byte order mark, read here as three
// Latin-1 characters: it must not hide the first section.
const QString kByteOrderMark = QString::fromLatin1("\xEF\xBB\xBF");

QString without_mark(const QString &line)
{
    return line.startsWith(kByteOrderMark) ? line.mid(kByteOrderMark.size()) : line;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<QString> section_of(const QString &line)
{
    const QString t = without_mark(line).trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const int close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    // Text after the bracket is ignored: "[ Port ] old" gives "Port".
    return t.mid(1, close - 1).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

std::optional<KeyLine> key_of(const QString &raw)
{
    const QString line = without_mark(raw);
    const int eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    const QString key = line.left(eq).trimmed();
    // A semicolon turns the line into a comment even if it holds an equals sign. Only the first
    // equals sign splits, so "a=b=c" is key "a" with value "b=c".
    if (key.isEmpty() || key.startsWith(u';'))
        return std::nullopt;
    return KeyLine{key, line.mid(eq + 1).trimmed()};
}

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QString> find_value(const QString &file, const QString &section, const QString &key)
{
    const QStringList lines = read_lines(file);
    bool in_section = false;
    for (const QString &line : lines) {
        // Tested before the key, so "[a=b]" counts as a section and not as a key named "[a".
        if (auto s = section_of(line)) {
            in_section = same(*s, section);
            continue;
        }
        if (!in_section)
            continue;
        if (auto k = key_of(line); k && same(k->key, key))
            return k->value;
    }
    return std::nullopt;
}

} // namespace

QString read_string(const QString &file, const QString &section, const QString &key, const QString &def, int size)
{
    QString value = find_value(file, section, key).value_or(def);
    // Quotes go only as a matching pair, from def as well; the length test keeps a lone quote from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    if (size < 1)
        return QString();
    // The quotes are already gone and do not count: with size 255 up to 254 characters of content
    // remain.
    if (value.size() > size - 1)
        value.truncate(size - 1);
    return value;
}

bool has_key(const QString &file, const QString &section, const QString &key)
{
    return find_value(file, section, key).has_value();
}

std::optional<qint64> read_int(const QString &file, const QString &section, const QString &key, qint64 def)
{
    const auto found = find_value(file, section, key);
    if (!found)
        return def;
    const QString v = *found;
    int i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) {
        negative = v[i] == u'-';
        ++i;
    }
    qint64 n = 0;
    // isDigit alone accepts digits of other scripts, for which subtracting '0' gives nonsense.
    // Parsing stops at the first other character, so "12ab" gives 12.
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
        n = n * 10 + (v[i].unicode() - '0');
        // Checked after each digit, so n cannot overflow 64 bits. The limit applies to the size
        // without sign: 4294967295 passes, 4294967296 does not.
        if (n > 0xFFFFFFFFLL)
            return std::nullopt;
    }
    return negative ? -n : n;
}

bool write_string(const QString &file, const QString &section, const QString &key, const QString &value)
{
    bool existed = false;
    QStringList lines = read_lines(file, &existed);
    if (!existed && QFile::exists(file))
        return false; // a file we cannot read must not be replaced by one key
    const QString new_line = key + u'=' + value;

    int section_line = -1;
    int last_key_line = -1; // last key line of the section
    int key_line = -1;
    bool in_section = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (auto s = section_of(lines[i])) {
            if (in_section)
                break; // the first matching section takes the key
            in_section = same(*s, section);
            if (in_section) {
                section_line = i;
                // Starting at the header lets a section without keys take its first one directly
                // below.
                last_key_line = i;
            }
            continue;
        }
        if (!in_section)
            continue;
        if (auto k = key_of(lines[i])) {
            last_key_line = i;
            if (same(k->key, key)) {
                key_line = i;
                lines[i] = (lines[i].startsWith(kByteOrderMark) ? kByteOrderMark : QString()) + k->key + u'=' + value;
                break;
            }
        }
    }
    if (key_line < 0) {
        if (section_line < 0) {
            lines.append(u'[' + section + u']');
            lines.append(new_line);
        } else {
            // Goes after the last key, not at the section's end: with the header at index 4, keys
            // at 5 and 6 and a blank line at 7, the new line becomes 7 and the blank moves down.
            lines.insert(last_key_line + 1, new_line);
        }
    }

    // QSaveFile writes to a temporary file and replaces the old one on commit, so a failure
    // halfway leaves the old contents in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += l.toLatin1();
        bytes += "\r\n";
    }
    out.write(bytes);
    // Also returns false after a failed write, which is why the result of write is not tested
    // above.
    return out.commit();
}

} // namespace profile
