/*
 * Works out the program's folder and derives from it the global paths that other code reads, then
 * prepares the folders and the version stamp. The order inside set_up_paths matters, because later
 * values are built from earlier ones: the folder comes first, the log file needs the log folder,
 * and the stamp needs both the temporary folder and the version text.
 */
#include "services/app_paths.h"

#include "platform/registry.h"
#include "services/log.h"
#include "services/settings.h"
#include "services/system_services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

QString app_dir, exe_name, registry_key, ini_path, catalogue_conf_path, downloads_dir, pictures_dir, log_dir, log_path,
    temp_dir, version_stamp_path, version_text, help_file_path;

namespace
{
QString g_app_dir_override;

QString program_folder()
{
    // An empty override counts as none; without an application object the current folder serves.
    QString dir = g_app_dir_override;
    if (dir.isEmpty() && QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    dir = QDir::cleanPath(QDir::fromNativeSeparators(dir));
    // A lone "/" stays, so that a program in the root folder still has a path.
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    return dir;
}
} // namespace

void set_app_dir_override(const QString &dir)
{
    g_app_dir_override = dir;
}

QString make_version_text(int major, int minor, int revision)
{
    const QString rev = QString::number(revision);
    if (rev.size() > 1)
        return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(rev.front()).arg(rev.back());
    return QStringLiteral("%1.%2.0.%3").arg(major).arg(minor).arg(revision);
}

QString log_file_name(const QDateTime &start)
{
    // Only the minute is padded to two digits. Two starts within the same minute of the same day
    // get the same name.
    const QLocale loc = QLocale::system();
    return QStringLiteral("%1_%2_%3_%4_KVT.log")
        .arg(start.date().day())
        .arg(loc.monthName(start.date().month(), QLocale::LongFormat))
        .arg(start.time().hour())
        .arg(start.time().minute(), 2, 10, QLatin1Char('0'));
}

QString article_file_path()
{
    return app_dir + QStringLiteral("/Artikel.dat");
}

void set_up_paths()
{
    const QString dir = program_folder();
    delete_old_files(dir + QStringLiteral("/log"), 21, QStringLiteral("log"));

    exe_name = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                            : QStringLiteral("korvista");
    version_text = make_version_text(kVersionMajor, kVersionMinor, kVersionRevision);

    app_dir = dir;
    registry_key = QString::fromLatin1(registry::kProgramKey);
    ini_path = app_dir + QStringLiteral("/KVT.INI");
    catalogue_conf_path = app_dir + QStringLiteral("/KVT.conf");

    downloads_dir = get_downloads_folder();

    // The path is set only after its folder was made, so a throw here leaves pictures_dir and
    // everything below it unset.
    make_directory(app_dir + QStringLiteral("/bilder/"), true);
    pictures_dir = app_dir + QStringLiteral("/bilder/");
    make_directory(app_dir + QStringLiteral("/log/"), true);
    log_dir = app_dir + QStringLiteral("/log/");

    log_path = log_dir + log_file_name(QDateTime::currentDateTime());

    temp_dir = qEnvironmentVariable("TEMP");
    if (temp_dir.isEmpty())
        temp_dir = QDir::tempPath();
    temp_dir = QDir::fromNativeSeparators(temp_dir);
    while (temp_dir.size() > 1 && temp_dir.endsWith(u'/'))
        temp_dir.chop(1);
    version_stamp_path = temp_dir + QStringLiteral("/ver.dat");

    // The stamp is opened for appending, so an old file must go first or its line would stay in
    // front of the new one. A stamp that cannot be opened is passed over silently.
    if (file_exists(version_stamp_path))
        QFile::remove(version_stamp_path);
    QFile stamp(version_stamp_path);
    if (stamp.open(QIODevice::WriteOnly | QIODevice::Append))
        stamp.write(version_text.toLatin1() + "\r\n");
}
