#pragma once
// The user's hands on a real X server (xdotool), for the tests under tests/x11/.
// Each call returns once what it sent has reached a window: this program (an
// application filter counts the keys and buttons it gets) or the other
// application; the test then reads what it did. The event loop turns all the
// while, so the program answers as it does for a user. Failures are QtTest
// failures of the calling test.
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace xuser
{

// Turns the event loop until done holds; false when ms passed first.
bool wait_for(const std::function<bool()> &done, int ms = 10000);

// Starts counting what reaches the program: once, after the QApplication is made.
void watch_arrivals();

// xdotool with these arguments.
void xdotool(const QStringList &args);
// Keys by xdotool's names ("ctrl+a", "Escape", "5"), pressed and released in turn;
// pace_ms from one press to the next (half of it to the release), -1: xdotool's own.
void press(const QStringList &keys, int pace_ms = -1);
void type(const QString &text);
// A left click at a screen position, and on a widget (its middle, or local).
void click_at(QPoint global);
void click(QWidget *widget, std::optional<QPoint> local = {});
// xdotool's words that move the pointer to a screen position.
QStringList move_to(QPoint global);
// A window of the program as xdotool and wmctrl name it.
QString window_id(QWidget *window);
// The whole screen as the user sees it, saved as a PNG where KV_X11_SHOTS names
// a folder (name: the test function, its row and what); the path, else "".
QString screenshot(const QString &what);

// Another application: xev, whose window reports every key and button it gets.
// While one runs, press() also returns once a key reached it.
class OtherApplication
{
public:
    OtherApplication();
    ~OtherApplication();
    OtherApplication(const OtherApplication &) = delete;
    OtherApplication &operator=(const OtherApplication &) = delete;

    // Starts it and waits for its window.
    void start();
    QString window() const { return window_; }
    // How many releases it got of the key (keysym name, "8") or of a button ("button").
    int releases(const QString &name);

private:
    const QByteArray &output(); // all it printed so far
    QProcess process_;
    QByteArray out_;
    QString window_;
};

} // namespace xuser
