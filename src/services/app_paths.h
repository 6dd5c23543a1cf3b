#pragma once
// Program paths, fixed once at start by set_up_paths().
#include <QString>

class QDateTime;

extern QString app_dir;             // folder of the executable, no trailing separator
extern QString exe_name;            // executable's file name without extension
extern QString registry_key;        // "Software\\Morvenhal\\Korvista"
extern QString ini_path;            // app_dir/KVT.INI
extern QString catalogue_conf_path; // app_dir/KVT.conf
extern QString downloads_dir;       // the user's Downloads folder, or empty
extern QString pictures_dir;        // app_dir/bilder/ (with trailing separator)
extern QString log_dir;             // app_dir/log/
extern QString log_path;            // log_dir/<d_MMMM_H_mm>_KVT.log
extern QString temp_dir;            // TEMP, else the system's temporary folder
extern QString version_stamp_path;  // temp_dir/ver.dat
extern QString version_text;        // "1.6.0.2"
extern QString help_file_path;      // app_dir/KVT_help_<language_id>.chm

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 6;
inline constexpr int kVersionRevision = 2;

// Tests point the program folder elsewhere before set_up_paths() runs.
void set_app_dir_override(const QString &dir);
// Sets every path above (but the help file), creates bilder/ and log/, deletes
// logs older than 21 days and rewrites the version stamp. A folder that cannot
// be made throws KvError.
void set_up_paths();
QString make_version_text(int major, int minor, int revision);
// The log file name for a start time: "5_März_9_07_KVT.log" (month in the
// user's language).
QString log_file_name(const QDateTime &start);
// The user catalogue file, app_dir/Artikel.dat.
QString article_file_path();
