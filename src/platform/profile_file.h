#pragma once
// Profile files (KVT.INI): "[section]" lines and "key=value" lines. Section and
// key names compare without case; every other line of the file is kept as it
// stands. Files are 8-bit text (ISO 8859-1) with CR LF; LF alone reads too. A
// UTF-8 byte order mark before the first line is passed over and kept.
#include <QString>
#include <optional>

namespace profile
{

// The value of the key, blanks around it and one pair of enclosing quotes
// removed, cut to size - 1 characters; def when the file, section or key is missing.
QString read_string(const QString &file, const QString &section, const QString &key, const QString &def = QString(),
                    int size = 255);

// True when the section holds the key, whatever its value.
bool has_key(const QString &file, const QString &section, const QString &key);

// Leading decimal number of the value (optional sign); a value without digits
// reads as 0, a missing key as def. std::nullopt when the number does not fit 32 bits.
std::optional<qint64> read_int(const QString &file, const QString &section, const QString &key, qint64 def = 0);

// Writes the key, creating file, section and key as needed; an existing key
// keeps its own spelling. False when the file cannot be written.
bool write_string(const QString &file, const QString &section, const QString &key, const QString &value);

} // namespace profile
