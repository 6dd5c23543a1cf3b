/*
 * Defines the shared path strings and formats a version text from three numbers.
 */
#include "startup/app_paths.h"

QString app_dir, exe_name, registry_key, ini_path, catalogue_conf_path, downloads_dir, pictures_dir, log_dir,
    log_path, temp_dir, version_stamp_path, version_text, help_file_path;

namespace {
QString g_app_dir_override;
}

void set_app_dir_override(const QString &dir) { g_app_dir_override = dir; }

QString make_version_text(int major, int minor, int revision)
{
    const QString rev = QString::number(revision);
    if (rev.size() > 1)
        return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(rev.front()).arg(rev.back());
    return QStringLiteral("%1.%2.0.%3").arg(major).arg(minor).arg(revision);
}

void set_up_paths() {}
