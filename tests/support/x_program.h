#pragma once
// The program's main window and article list as a user reaches them on a real
// X server (xdotool), for the rows under tests/x11/.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace xuser
{
class OtherApplication;
}

class QMessageBox;

// The main window shown and active: on a bare server nobody hands the keyboard
// to a new window, so the user clicks into it first. False where it never was.
bool main_window_up(bool window_manager);

// The article double-clicked in the article list, scrolled to with the wheel.
void double_click_in_list(const QString &article);

// The program's main window is the active one.
bool main_window_active();
// The module window of that name comes up as the active page (waited for).
bool page_open(const QString &name);

// What a row saw, each against what it should have seen; reported together.
struct SeenOnRow {
    QStringList lines;
    QStringList faults;
    void check(const QString &what, bool holds, const QString &detail = QString());
    // A QtTest failure of the calling test naming the faults, and all it saw.
    void report() const;
};

// A click into another application, which takes the keyboard (on a bare
// server it takes it itself, as one that asks for it on a click does). True
// once the program knows itself inactive.
bool into_other_application(xuser::OtherApplication &app, bool window_manager);

// The menu bar's menu that holds the item ("mnuAllgemein_10"), opened with a
// click; then a click on the item.
void pick_menu(const char *item_name);

// The maximised module window's close box in the menu bar's corner, clicked.
void close_box();

// Messages shown for real while one lives, each closed with a click on its
// button once it is up (active, where a window manager activates it). Then
// the test's own answers again: "Nein" to every question.
class RealMessages
{
public:
    // up: what the user sees while a message is up, before its button is clicked.
    explicit RealMessages(bool window_manager, std::function<void(QMessageBox *)> up = {});
    ~RealMessages();
    RealMessages(const RealMessages &) = delete;
    RealMessages &operator=(const RealMessages &) = delete;

    int closed() const { return closed_; }
    // Waits until one was closed and none is up, and a moment more for another.
    int closed_after_a_while();

private:
    void close_one();

    bool window_manager_;
    std::function<void(QMessageBox *)> up_;
    QTimer poll_;
    int closed_ = 0;
};
