#pragma once
// An X server (Xvfb, on a display it chooses itself, so that tests can run in
// parallel) with a window manager (openbox) on it, or bare, for the tests under
// tests/x11/ that run the program on a real X server. Both end with the
// object, and with the test process should that die first.
//
//     int main(int argc, char **argv) {
//         XSession x;                       // before the QApplication
//         if (x.error().isEmpty()) qputenv("DISPLAY", x.display());
//         ...
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QObject;

class XSession
{
public:
    // Without a window manager nobody activates, stacks or closes windows but
    // the programs themselves.
    enum class WindowManager { Openbox, None };

    // Returns once the window manager has taken the screen, or with error() set.
    explicit XSession(WindowManager wm = WindowManager::Openbox);
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    QString error() const { return error_; }
    QByteArray display() const { return display_; } // ":N"
    bool has_window_manager() const { return wm_kind_ == WindowManager::Openbox; }

private:
    class Child;
    void start_server();
    void start_window_manager();

    QTemporaryDir dir_;           // the logs, and the window manager's home
    std::unique_ptr<Child> xvfb_; // declared first: stopped last
    std::unique_ptr<Child> wm_;
    WindowManager wm_kind_;
    QByteArray display_;
    QString error_;
};

// A main() of the rows on a real X server: the session, the application on it,
// and the rows of the functions named, its share, of the test object that make
// returns (told the session's error, "" where it runs, and whether it has a
// window manager); test functions or rows named on the command line instead.
// CTest runs each row of the share as a test of its own: -share lists the
// share's functions, -datatags the rows of all, both without an X server.
int run_x11_rows(int argc, char **argv, XSession::WindowManager wm, const QStringList &functions,
                 const std::function<std::unique_ptr<QObject>(const QString &x_error, bool window_manager)> &make);
