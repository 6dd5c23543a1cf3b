/*
 * Starts Xvfb, and openbox where asked for, as child processes, and runs QtTest functions against
 * that display. The constructor works in stages: tools looked up, temporary folder checked, server
 * started, window manager started. A stage that fails leaves its reason in error_, and the later
 * ones are skipped. The window manager needs the display name the server stage read, so that order
 * is fixed. run_x11_rows puts the outcome into the environment before it makes the QApplication,
 * and hands the error to the test object.
 */
#include "x_session.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace
{

// What the tests on the server run, and the Debian packages that bring it.
const char *const kTools[] = {"Xvfb", "openbox", "xprop", "xdotool", "wmctrl", "xev"};
const char *const kPackages = "xvfb openbox xdotool wmctrl x11-utils";

// Searches PATH; an empty result means not found, which the constructor counts as missing.
std::string tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name)).toStdString();
}

// At most the last 600 bytes of a log, to be quoted in an error; empty where the file can't be
// opened.
QString tail_of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(f.readAll().right(600)).trimmed();
}

} // namespace

// A process that goes when the test goes: stopped at the end, and by the
// kernel should the test die first.
class XSession::Child
{
public:
    ~Child() { stop(); }

    // Output goes to log; keep_fd stays open in the child.
    bool start(const std::string &path, const std::vector<std::string> &args, const std::vector<std::string> &env,
               const std::string &log, int keep_fd = -1)
    {
        // The argument and environment arrays are built before the fork, so the child has nothing
        // left to allocate: it makes system calls alone until execve.
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> all_env(env);
        for (char **e = environ; *e; ++e)
            all_env.emplace_back(*e); // the first of a name counts: ours come first
        // Pointers are taken once all_env is complete, since a growing vector may move its strings
        // and leave earlier pointers dangling.
        std::vector<char *> envp;
        for (const std::string &e : all_env)
            envp.push_back(const_cast<char *>(e.c_str()));
        envp.push_back(nullptr);
        // Close-on-exec applies to this descriptor, not to the copies dup2 makes, so the new
        // program holds the log as stdout and stderr alone. Where the open fails, it writes to the
        // test's own output.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The death signal covers a parent that dies after prctl. One that died between fork
            // and prctl shows here as a changed parent id, which is why the id was taken before
            // the fork.
            if (::getppid() != parent)
                ::_exit(127);
            if (out >= 0) {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
            }
            // Cleared in the child alone: the test's own copy keeps close-on-exec, so other
            // programs it starts don't inherit the descriptor.
            if (keep_fd >= 0)
                ::fcntl(keep_fd, F_SETFD, 0);
            ::execve(path.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        if (out >= 0)
            ::close(out);
        // True says that the fork worked. A failed execve shows later, as a child that ended with
        // 127.
        return pid_ > 0;
    }

    // Also reaps a child that has ended and forgets its pid, so that stop() can't signal a number
    // the kernel has since given to another process.
    bool running()
    {
        if (pid_ <= 0)
            return false;
        if (::waitpid(pid_, nullptr, WNOHANG) == 0)
            return true;
        pid_ = -1;
        return false;
    }

    void stop()
    {
        if (!running())
            return;
        ::kill(pid_, SIGTERM);
        // Up to 200 waits of 10 ms, so about 2 s to end on SIGTERM. A child reaped in this loop
        // makes the next waitpid return -1 rather than 0, which skips the SIGKILL.
        for (int i = 0; i < 200 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            ::usleep(10000);
        if (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

XSession::XSession(WindowManager wm) : xvfb_(std::make_unique<Child>()), wm_(std::make_unique<Child>()), wm_kind_(wm)
{
    QStringList missing;
    // A bare session does without openbox, so its absence counts only where the window manager was
    // asked for.
    for (const char *name : kTools)
        if (tool(name).empty() && (wm == WindowManager::Openbox || std::strcmp(name, "openbox") != 0))
            missing << QLatin1String(name);
    if (!missing.isEmpty()) {
        error_ = QStringLiteral("missing on this machine: %1 (./test.sh has tools/setup.sh install the packages %2)")
                     .arg(missing.join(QStringLiteral(", ")), QLatin1String(kPackages));
        return;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder for the X server's logs");
        return;
    }
    start_server();
    if (error_.isEmpty() && wm == WindowManager::Openbox)
        start_window_manager();
}

// Defined here, where Child is a complete type, as the unique_ptr members need to delete it.
XSession::~XSession() = default;

void XSession::start_server()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error_ = QStringLiteral("no pipe for Xvfb's display number");
        return;
    }
    const QString log = dir_.filePath(QStringLiteral("xvfb.log"));
    const bool started = xvfb_->start(
        tool("Xvfb"),
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"},
        {}, log.toStdString(), fds[1]);
    ::close(fds[1]);
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    // Reads a byte at a time up to the newline that ends the number. With the test's write end
    // closed above, a server that dies gives end of file at once instead of using up the 20 s.
    while (started && !number.endsWith('\n') && !deadline.hasExpired()) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            break;
        char c = 0;
        if (::read(fds[0], &c, 1) != 1)
            break; // Xvfb went away
        number += c;
    }
    ::close(fds[0]);
    if (!number.endsWith('\n')) {
        error_ = QStringLiteral("Xvfb named no display: %1").arg(tail_of(log));
        return;
    }
    // "7\n" becomes ":7".
    display_ = ':' + number.trimmed();
}

void XSession::start_window_manager()
{
    const QString log = dir_.filePath(QStringLiteral("openbox.log"));
    const std::string home = dir_.path().toStdString();
    // openbox keeps its files in a home of its own, not the user's.
    if (!wm_->start(tool("openbox"), {"openbox", "--sm-disable"},
                    {"DISPLAY=" + display_.toStdString(), "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                     "XDG_CACHE_HOME=" + home + "/cache", "XDG_DATA_HOME=" + home + "/data"},
                    log.toStdString())) {
        error_ = QStringLiteral("openbox did not start");
        return;
    }
    // The root window carries this property once a window manager has taken over; xprop then
    // prints "window id #" and the id, the text looked for below.
    const std::string check =
        tool("xprop") + " -display " + display_.toStdString() + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // Asked on every turn, so an openbox that ends early is reported with its log straight
        // away, not after the deadline.
        if (!wm_->running()) {
            error_ = QStringLiteral("openbox ended: %1").arg(tail_of(log));
            return;
        }
        if (FILE *f = ::popen(check.c_str(), "r")) {
            char line[256] = {};
            const bool got = std::fgets(line, sizeof line, f) != nullptr;
            ::pclose(f);
            if (got && std::strstr(line, "window id #"))
                return;
        }
        ::usleep(20000);
    }
    error_ = QStringLiteral("openbox did not take the screen within 20 s");
}

int run_x11_rows(int argc, char **argv, XSession::WindowManager wm, const QStringList &functions,
                 const std::function<std::unique_ptr<QObject>(const QString &x_error, bool window_manager)> &make)
{
    // Listing needs no X server: the rows of a session follow from its window manager alone.
    const auto given = [argc, argv](const char *option) {
        return std::any_of(argv + 1, argv + argc, [option](const char *a) { return qstrcmp(a, option) == 0; });
    };
    if (given("-share")) {
        for (const QString &f : functions)
            std::printf("%s\n", qPrintable(f));
        return 0;
    }
    if (given("-datatags")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const std::unique_ptr<QObject> test = make(QString(), wm == XSession::WindowManager::Openbox);
        return QTest::qExec(test.get(), argc, argv);
    }

    // The server and its window manager outlive the application.
    XSession x(wm);
    // QApplication picks its platform plugin and display when constructed, so both variables must
    // be set before it.
    if (x.error().isEmpty()) {
        qputenv("DISPLAY", x.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // to report the missing server as a failure
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> test = make(x.error(), x.has_window_manager());
    QStringList args = QCoreApplication::arguments();
    const QMetaObject *rows = test->metaObject();
    const bool named = std::any_of(args.cbegin() + 1, args.cend(), [rows](const QString &a) {
        // Reduces an argument to a slot signature: "moduleErrorKeepsTheKeyboard:Escape" gives
        // "moduleErrorKeepsTheKeyboard()". Options match no method, so a command line of options
        // alone still runs the whole share.
        const QByteArray slot = a.section(u':', 0, 0).section(u'(', 0, 0).toLatin1() + "()";
        return rows->indexOfMethod(slot.constData()) >= 0;
    });
    if (!named)
        args += functions;
    return QTest::qExec(test.get(), args);
}
