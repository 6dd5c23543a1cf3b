// The restart program against the real program: it closes the running
// instance through its closing sequence and starts it again.
#include "support/test_env.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace
{

// Resolved against the parent of the test executable's own folder, so the result does not depend
// on the working directory. It needs the application object that QTEST_MAIN creates.
QString built(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absoluteFilePath(QLatin1String(name));
}

// Signal 0 delivers nothing and only checks that the pid exists. Only ESRCH counts as gone: a
// process that may not be signalled (EPERM) still exists, and so does one that has ended but is
// not reaped yet.
bool gone(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The pid in the program's single-instance lock, 0 while there is none.
qint64 lock_owner(const QString &temp)
{
    const QStringList locks = QDir(temp).entryList({QStringLiteral("korvista-*.lock")}, QDir::Files);
    if (locks.isEmpty())
        return 0;
    QFile f(temp + u'/' + locks.first());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The pid stands on the first line. Text that is no number reads as 0, the same as no lock, so
    // polling callers simply try again.
    return f.readLine().trimmed().toLongLong();
}

int count(const QString &haystack, const QString &needle)
{
    return haystack.count(needle);
}

} // namespace

// Each test gets its own TestEnv with copies of both programs. The tests follow the running
// instance from outside, through the pid in its lock file and the lines in its logs.
class TestRestart : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

    // Joins all log files of the program's folder, so a count over the result covers every run of
    // the test, whichever file a run wrote to.
    QString log_texts() const
    {
        QString all;
        const QDir dir(env_->app() + QStringLiteral("/log"));
        for (const QString &name : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                all += QString::fromLatin1(f.readAll());
        }
        return all;
    }
    // Settings, home and temporary files all go into the test's folder. The temp folder set here
    // has to be the one lock_owner() searches, or no instance would be found.
    QProcessEnvironment program_environment() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), env_->dir() + QStringLiteral("/config"));
        e.insert(QStringLiteral("HOME"), env_->dir());
        e.insert(QStringLiteral("TEMP"), env_->temp());
        e.insert(QStringLiteral("TMPDIR"), env_->temp());
        return e;
    }
    // Gives -1 when the restart program cannot be started or does not end within 60 seconds, which
    // matches none of the expected exit codes.
    int run_restart(const QStringList &args)
    {
        QProcess restart;
        restart.setProcessEnvironment(program_environment());
        restart.start(env_->app() + QStringLiteral("/RestartKVT"), args);
        if (!restart.waitForFinished(60000))
            return -1;
        return restart.exitCode();
    }

private slots:
    void init()
    {
        env_ = new TestEnv(TestEnv::Empty);
        if (!QFile::exists(built("korvista")) || !QFile::exists(built("RestartKVT")))
            QSKIP("the program and the restart program are not built");
        QVERIFY(QFile::copy(built("korvista"), env_->app() + QStringLiteral("/korvista")));
        QVERIFY(QFile::copy(built("RestartKVT"), env_->app() + QStringLiteral("/RestartKVT")));
        QFile ini(env_->app() + QStringLiteral("/KVT.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // With a language chosen, start-up does not stop in the language dialog.
        ini.write("[LngPtnr]\r\nLngId=1\r\n");
    }
    void cleanup() { delete env_; }

    void restartsTheRunningProgram()
    {
        QProcess first;
        first.setProcessEnvironment(program_environment());
        first.setWorkingDirectory(env_->app());
        first.start(env_->app() + QStringLiteral("/korvista"));
        QVERIFY(first.waitForStarted());
        const qint64 first_pid = first.processId();
        // The lock carrying this pid shows that the instance is up before the restart program is
        // pointed at it.
        QTRY_COMPARE_WITH_TIMEOUT(lock_owner(env_->temp()), first_pid, 30000);

        QProcess restart;
        restart.setProcessEnvironment(program_environment());
        restart.start(env_->app() + QStringLiteral("/RestartKVT"),
                      {QStringLiteral("TaskID=%1").arg(first_pid), QStringLiteral("TitleID=Korvista")});
        // Reaped at once, as a shell would: an unreaped process still holds the instance lock.
        QVERIFY(first.waitForFinished(30000));
        QVERIFY(restart.waitForFinished(30000));
        QCOMPARE(restart.exitCode(), 0);
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        // It went through its closing sequence: closing lines and registry values.
        QCOMPARE(count(log_texts(), QStringLiteral("Programm Ende")), 1);
        QVERIFY(QFile::exists(env_->dir() + QStringLiteral("/config/Morvenhal/Korvista.conf")));

        // The program runs again, as a new process.
        qint64 second = 0;
        // The lock is read anew at each poll. No lock (0), the first instance's pid or the pid of
        // a dead process all mean keep waiting.
        QTRY_VERIFY_WITH_TIMEOUT((second = lock_owner(env_->temp())) != 0 && second != first_pid && !gone(second),
                                 30000);
        ::kill(static_cast<pid_t>(second), SIGTERM);
        // The test did not start this process itself, so it has no QProcess to wait on and polls
        // the pid.
        QTRY_VERIFY_WITH_TIMEOUT(gone(second), 30000);
        // The logs outlive the restart: one closing line from each of the two runs.
        QCOMPARE(count(log_texts(), QStringLiteral("Programm Ende")), 2);
    }

    void closeRequestWhileStartingEndsTheProgram()
    {
        // No language chosen yet: start-up waits in its language dialog, before any main window.
        QVERIFY(QFile::remove(env_->app() + QStringLiteral("/KVT.INI")));
        QProcess program;
        program.setProcessEnvironment(program_environment());
        program.setWorkingDirectory(env_->app());
        program.start(env_->app() + QStringLiteral("/korvista"));
        QVERIFY(program.waitForStarted());
        // The log is written once the handler is in place; the request waits for the dialog's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!log_texts().isEmpty(), 30000);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        // Kept in a variable because a failing QVERIFY returns at once, and a program that hangs
        // has to be killed before that.
        const bool ended = program.waitForFinished(30000);
        if (!ended)
            program.kill();
        QVERIFY(ended);
        // Death by the signal itself would be reported as CrashExit, so this shows that the
        // program handled the request.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // Code 2 stands for a missing or unreadable task id, code 3 for a valid pid that belongs
        // to another program.
        QTest::newRow("no task id") << QStringList{QStringLiteral("TitleID=Korvista")} << 2;
        QTest::newRow("task id not a number") << QStringList{QStringLiteral("TaskID=abc")} << 2;
        // Another process is never asked to close: here, this test itself.
        QTest::newRow("not the program")
            << QStringList{QStringLiteral("TaskID=%1").arg(QCoreApplication::applicationPid()),
                           QStringLiteral("TitleID=Korvista")}
            << 3;
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QCOMPARE(run_restart(args), code);
        QCOMPARE(lock_owner(env_->temp()), 0); // nothing was started
    }
};

QTEST_MAIN(TestRestart)
#include "tst_restart.moc"
