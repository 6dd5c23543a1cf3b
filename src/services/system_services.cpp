/*
 * Wraps what the program needs from the desktop, the file system and the network in free
 * functions. Two replaceable callbacks at file scope, one for opening files and one for ending the
 * process, are consulted first; while they are empty, the desktop's opener and an immediate exit
 * are used. Failure mostly shows in the return value, but the help display puts up a message and
 * folder creation can throw on request.
 */
#include "services/system_services.h"

#include "platform/error.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/settings.h"
#include "texts/own_texts.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

QString main_window_title;
int32_t main_process_id = 0;

namespace
{
std::function<void(int)> g_end_hook;
std::function<bool(const QString &)> g_opener;

bool open_with_desktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void show_help_file()
{
    const QString path = help_file_path;
    if (path.isEmpty() || !file_exists(path)) {
        ui::message_box(own_text(OwnText::HelpFileMissing) + QStringLiteral("\r\n") + QDir::toNativeSeparators(path),
                        ui::Exclamation);
        return;
    }
    const bool opened = g_opener ? g_opener(path) : open_with_desktop(path);
    if (!opened)
        ui::message_box(own_text(OwnText::HelpViewerMissing) + QStringLiteral("\r\n") + QDir::toNativeSeparators(path),
                        ui::Exclamation);
}
} // namespace

bool user_is_admin()
{
    return ::geteuid() == 0;
}

bool system_is_64bit()
{
    // Pointer size settles it for a 64-bit build; a 32-bit build falls back on the CPU name, such
    // as x86_64 or arm64.
    return sizeof(void *) == 8 || QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}

bool make_directory(const QString &path, bool raise_errors)
{
    QString p = QDir::fromNativeSeparators(path);
    // The loop leaves out the last part of the split, so the closing slash is what gets the
    // deepest folder created: a/b/ splits into a, b and an empty text.
    if (!p.endsWith(u'/'))
        p += u'/';
    const QStringList parts = p.split(u'/');
    QString made;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        made += parts[i] + u'/';
        if (parts[i].isEmpty() && i == 0)
            continue; // the root of an absolute path
        const QFileInfo fi(made);
        if (fi.isDir())
            continue;
        // A file standing where a folder is needed counts as failure. mkdir creates one level
        // only, hence the walk from the top down; levels made before a failure stay on disk.
        if (fi.exists() || !QDir().mkdir(made)) {
            if (raise_errors)
                throw KvError(75, QStringLiteral("MakeDirectory:"),
                              QStringLiteral("Unerwartete Ausnahme bei der Verzeichniserstellung: ") +
                                  QDir::toNativeSeparators(p));
            return false;
        }
    }
    return true;
}

qint64 file_length_or_none(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists() || fi.isDir() || !fi.isReadable())
        return -1;
    return fi.size();
}

QString get_downloads_folder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return QString();
    return dir;
}

QString read_registry_by_shell(const QString &full_path)
{
    for (int root = 1; root <= 5; ++root) {
        const QString prefix = registry_root_prefix(root);
        if (!full_path.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = full_path.mid(prefix.size());
        // The text after the last backslash is the value's name: Software\App\Path reads Path
        // under Software\App.
        const int cut = rest.lastIndexOf(u'\\');
        if (cut < 0)
            return QString();
        return read_registry_value(root, rest.left(cut), rest.mid(cut + 1)).toString();
    }
    return QString();
}

void note_window(QWidget *window)
{
    // A window that fails this test leaves the title and process id noted earlier in place.
    if (!window || !window->isVisible() || window->windowTitle().isEmpty() ||
        window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    main_window_title = window->windowTitle();
    main_process_id = static_cast<int32_t>(QCoreApplication::applicationPid());
}

void show_help_contents()
{
    show_help_file();
}
void show_help_index()
{
    show_help_file();
}

bool download_update_file(const QString &address, const QString &file, bool clear_cache, int timeout_ms)
{
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    // Override cursors form a stack, so this call needs the matching restore below on every way
    // out.
    if (gui)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(address)};
    if (clear_cache)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // This limit restarts whenever bytes move, so a slow but steady transfer could outlast it; the
    // timer below caps the total time.
    request.setTransferTimeout(timeout_ms);
    QNetworkReply *reply = nam.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // abort also makes the reply emit finished, so a timeout leaves the loop by the same path and
    // shows up as a reply error.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeout_ms);
    // A reply that has already finished will not emit the signal again, and the loop would then
    // wait forever.
    if (!reply->isFinished())
        loop.exec();
    timer.stop();

    bool ok = reply->error() == QNetworkReply::NoError;
    if (ok) {
        // Only HTTP replies carry a status; for other schemes the reply's error alone decides.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() >= 400)
            ok = false;
    }
    if (ok) {
        // QSaveFile writes to a temporary file and replaces the target on commit, so a failed
        // write leaves an existing file untouched.
        QSaveFile out(file);
        ok = out.open(QIODevice::WriteOnly) && out.write(reply->readAll()) >= 0 && out.commit();
    }
    reply->deleteLater();

    if (gui)
        QGuiApplication::restoreOverrideCursor();
    if (ok)
        write_log_line(QStringLiteral(": download ok"));
    return ok;
}

void end_program_now(int exit_code)
{
    close_log();
    if (g_end_hook) {
        // With a hook set, control returns to the caller, unlike the real ending.
        g_end_hook(exit_code);
        return;
    }
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered output is
    // written out here.
    std::fflush(nullptr);
    std::_Exit(exit_code);
}

void set_end_program_hook(std::function<void(int)> hook)
{
    g_end_hook = std::move(hook);
}
bool open_in_viewer(const QString &path)
{
    return g_opener ? g_opener(path) : open_with_desktop(path);
}

void set_file_opener(std::function<bool(const QString &)> opener)
{
    // An empty function brings back the desktop's opener.
    g_opener = std::move(opener);
}
