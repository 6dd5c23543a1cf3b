#pragma once
// The module catalogue: the 25 built-in articles of KVT.conf, then the user's
// articles of Artikel.dat, in the arrays below and the main window's cmbArtikel.
#include "services/pictures.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct CatalogueEntry {
    int16_t index = 0; // as written in the line
    QString article;   // article number text (four or five digits)
    QImage picture;    // bilder/<article>.bmp, else bilder/leer.bmp, else built in
    QString max_lncv;  // highest LNCV as written
};

inline constexpr int kBuiltInArticles = 25;

// Indexed by catalogue position; after the user file one spare empty position
// follows the last entry.
extern QList<CatalogueEntry> catalogue_entries;
extern QStringList catalogue_article_numbers;
extern QList<int16_t> catalogue_lncv_counts;
extern int catalogue_count;

// The 25 lines and the quoted end mark, appended to KVT.conf. False when the
// file cannot be written.
bool write_catalogue_file();
// Writes KVT.conf when missing and reads it into positions 0..24 and cmbArtikel
// (creating the main window on first use). Throws KvError 35613 for entries
// that do not read, and KvError 75 when the file cannot be written or read.
void load_catalogue();
// Appends the entries of the user file after catalogue_count (an old
// "article=max" file is converted first; a missing file is created empty).
// Lines that do not read are skipped with a message; the file is kept.
void load_article_file(const QString &path);
// Appends "article,catalogue_count,max" to the file; failures are ignored.
void append_catalogue_line(const QString &article, const QString &max_lncv, const QString &path);
// Rewrites an old "article=max" user file in the current form, indexes from
// catalogue_count. False when it could not be converted (the file stays).
bool convert_article_file(const QString &path, int equals_position);
// lncv_count for the chosen article (127 for a second-generation 8372): the combo box's selection, else the last
// entry whose first four characters equal current_article_code; unchanged when none.
void set_lncv_count_for_article();
// Carriage returns in the file (a missing file is created empty and counts 0).
int count_lines(const QString &path);
void delete_catalogue_file();
// The rules of the catalogue editor, which the user file is read by as well.
// Article numbers are four or five digits, at most 99990.
bool valid_article_number(const QString &text);
// The highest LNCV of an article: digits only, 1 to 2047.
bool valid_max_lncv(const QString &text);
// The highest LNCV of a built-in article as the article box shows it ("8372 "), -1 for none.
int built_in_lncv_count(const QString &article);
