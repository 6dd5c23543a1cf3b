#pragma once
// Program paths, fixed once at start by set_up_paths().
#include <QString>

extern QString app_dir;              // folder of the executable, no trailing separator
extern QString exe_name;
extern QString registry_key;         // "Software\\Morvenhal\\Korvista"
extern QString ini_path;             // app_dir/KVT.INI
extern QString catalogue_conf_path;  // app_dir/KVT.conf
extern QString downloads_dir;
extern QString pictures_dir;         // app_dir/bilder/ (with trailing separator)
extern QString log_dir;              // app_dir/log/
extern QString log_path;
extern QString temp_dir;
extern QString version_stamp_path;
extern QString version_text;         // "1.6.0.2"
extern QString help_file_path;

// Tests point the program folder elsewhere before set_up_paths() runs.
void set_app_dir_override(const QString &dir);
void set_up_paths();
QString make_version_text(int major, int minor, int revision);
