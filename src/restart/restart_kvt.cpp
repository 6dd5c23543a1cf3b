// RestartKVT: started by the program's language switch with " TaskID=<pid>"
// and " TitleID=<title>". Asks that instance to close through its normal
// closing sequence, waits for it to end and starts the program again, so that
// the new language takes effect. Exit codes: 0 restarted, 1 the instance did
// not end (the user kept it open), 2 bad arguments, 3 the process is not this
// program, 4 the program could not be started.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#endif

namespace
{

constexpr int kWaitForCloseMs = 120'000; // the save question of an open editor may take the user a while

QString program_path()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/korvista.exe");
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/korvista");
#endif
}

void say(const QString &text)
{
    std::fprintf(stderr, "RestartKVT: %s\n", text.toLocal8Bit().constData());
}

// The value after key up to the next " TaskID=" / " TitleID=" or the end.
QString value_of(const QString &line, const QString &key)
{
    const int at = line.indexOf(key);
    if (at < 0)
        return QString();
    const int from = at + key.size();
    int end = line.size();
    for (const QString &other : {QStringLiteral(" TaskID="), QStringLiteral(" TitleID=")}) {
        const int next = line.indexOf(other, from);
        if (next >= 0 && next < end)
            end = next;
    }
    return line.mid(from, end - from).trimmed();
}

#ifdef Q_OS_UNIX
bool process_gone(qint64 pid)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return errno == ESRCH;
    // A process that has ended but was not yet reaped by its parent counts as gone.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray s = stat.readAll();
        const int close = s.lastIndexOf(')');
        if (close >= 0 && close + 2 < s.size() && (s[close + 2] == 'Z' || s[close + 2] == 'X'))
            return true;
    }
    return false;
}

// Only the program of this folder is asked to close, never another process.
bool is_our_program(qint64 pid)
{
    const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(pid));
    const QString target = exe.symLinkTarget();
    if (target.isEmpty())
        return false;
    return QFileInfo(target).canonicalFilePath() == QFileInfo(program_path()).canonicalFilePath();
}
#endif

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
#ifdef Q_OS_UNIX
    // A reader of our messages that went away must not end the restart.
    ::signal(SIGPIPE, SIG_IGN);
#endif
    const QString line = u' ' + QCoreApplication::arguments().mid(1).join(u' ');
    bool ok = false;
    const qint64 pid = value_of(line, QStringLiteral(" TaskID=")).toLongLong(&ok);
    const QString title = value_of(line, QStringLiteral(" TitleID="));
    if (!ok || pid <= 0) {
        say(QStringLiteral("usage: RestartKVT TaskID=<process id> TitleID=<window title>"));
        return 2;
    }
#ifdef Q_OS_UNIX
    if (!process_gone(pid)) {
        if (!is_our_program(pid)) {
            say(QStringLiteral("process %1 is not %2; nothing done").arg(pid).arg(program_path()));
            return 3;
        }
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        QDeadlineTimer deadline(kWaitForCloseMs);
        while (!process_gone(pid)) {
            if (deadline.hasExpired()) {
                say(QStringLiteral("\"%1\" (%2) is still running; not restarted").arg(title).arg(pid));
                return 1;
            }
            QThread::msleep(50);
        }
    }
#else
    Q_UNUSED(title);
    say(QStringLiteral("closing another instance is not supported on this system"));
    return 1;
#endif
    // The new instance outlives this program and whoever reads its output:
    // it keeps no pipe of ours (it writes its own log).
    QProcess program;
    program.setProgram(program_path());
    program.setWorkingDirectory(QCoreApplication::applicationDirPath());
    program.setStandardInputFile(QProcess::nullDevice());
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    if (!program.startDetached()) {
        say(QStringLiteral("cannot start %1").arg(program_path()));
        return 4;
    }
    return 0;
}
