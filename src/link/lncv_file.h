#pragma once
// LNCV files (.lcv): the whole table of LNCV 0..2048 with the article code of
// the module it was made for. Lines end with CR LF; the file ends with "; ".
#include "services/working_state.h"
#include "texts/own_texts.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

extern int32_t lncv_file_article_code; // article line of the last file parsed; 0 without one
extern QString lncv_file_header;       // header of the last file parsed (with its closing CR)

inline constexpr int16_t kSaveCancelled = 32755; // result code of a cancelled save dialog
inline constexpr int kLncvFileSizeLimit = 65536; // files this long or longer are refused
// Characters of a header line kept: a file saved with the header read last
// stays well below the size limit.
inline constexpr int kLncvHeaderLimit = 1000;

// The file's bytes: version line, header line, article line and all 2049 entries.
// date_text is the version line's date (the short date of the day when empty).
QByteArray lncv_file_bytes(const LncvTable &values, const QString &header, int article_code,
                           const QString &date_text = QString());

// Why a file is refused: the first line that does not read (a damaged entry,
// an LNCV above 2048, a number too large, a value no LNCV can hold), or why
// the file itself cannot be read (line 0). Kept apart from its wording, so the
// user reads it in the run's language and the log in German.
struct LncvFileError {
    int line = 0;
    OwnText reason = OwnText::LcvNoValidEntry;
    QStringList values; // the reason's %1, %2
    QString shown;      // the line in quotes, cut when long
    QString system;     // line 0: the system's words

    bool isEmpty() const { return line == 0 && system.isEmpty(); }
    // "Zeile N: why", a line break and the line (line 0: the system's words);
    // the empty text when nothing is refused.
    QString text(int language) const;
    QString text() const; // in the run's language
};

// What a file holds. Beside comment ("/"), header ("!") and article ("6300:")
// lines, a line holds entries "number = value" ended by ";" (a lone ";" ends
// an empty one), with blanks only around the numbers; "/" after an entry
// starts a comment to the line's end. error is empty when the whole file
// reads; otherwise the file is refused.
struct LncvFileContent {
    LncvTable values; // 66666 for every LNCV the file does not hold
    int32_t article_code = 0;
    QString header;
    LncvFileError error;
};
LncvFileContent parse_lncv_bytes(const QByteArray &bytes);

// What an LNCV can hold: 0..65535, or 66666 for no value.
bool lncv_file_value_valid(int32_t value);

// The save dialog (initial folder app_dir). Returns the chosen path; on cancel
// the empty text and result = kSaveCancelled, otherwise result is left alone.
QString choose_lncv_save_file(const QString &proposal, int16_t &result);
// Writes values to path (replacing the file only once all of it is written);
// a table holding a value no LNCV can hold is refused with a message naming it.
// On success marks the values saved and puts the path into the caption of the
// main window's active child window; on failure shows why.
bool write_lncv_file(const LncvTable &values, const QString &path, const QString &header);
// The caption of the main window's active child window names the file.
void show_file_in_caption(const QString &path);
// lncv_values become the reference for change detection (LNCV 0..lncv_count).
void mark_values_saved();
// The open dialog, the checks and the copy into lncv_values. mode in: 0 a
// normal load, non-zero the import of the exit manager's station-track page
// (tag "61": LNCV 20..lncv_count only); while programming is on a normal
// load leaves LNCV 0, the address of the module being programmed. Out: 2
// cancelled, 1 not loaded, 0 after an import copy; a normal load leaves it as
// passed. path: the file chosen, where one was.
void read_lncv_file(int &mode, QString *path = nullptr);
// Reads path into lncv_file_values, lncv_file_article_code and lncv_file_header.
// A file that cannot be read or is refused leaves them alone and returns false
// with the reason in error.
bool parse_lncv_file(const QString &path, LncvFileError *error = nullptr);

// A date for names of files: the short date form with "/" and "\" made "-".
QString file_safe_date_text(const QDate &date);
