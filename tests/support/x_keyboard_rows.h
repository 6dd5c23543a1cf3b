#pragma once
// The keyboard on a real X server: the program started through its own entry
// beside the module simulator, driven by nothing but the X events a user makes
// (xdotool). The rows run under a window manager (tst_keyboard_x11) and, where
// a road goes differently on a bare server, without one (tst_keyboard_x11_nowm).
#include "support/x_session.h"

#include <QObject>
#include <QString>

class KeyboardRowsX11 : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardRowsX11(QString x_error) : x_error_(std::move(x_error)) {}

private slots:
    void initTestCase();

    // A road away from the box and back, then one digit: it lands in the box, the
    // keyboard is still there, the address is still 3, and the write sends what
    // the window shows to the module at 3 alone.
    void nextDigitLandsInTheBox_data();
    void nextDigitLandsInTheBox();

    // A way of leaving the box, or one that only seems to: the box's leaving step
    // runs once before what the way does, or not at all; its messages come as
    // often as that; and the write sends what the user ends with.
    void leavingStepRunsOnce_data();
    void leavingStepRunsOnce();

    // A file opened by Ctrl+O over changed values, the save question answered
    // either way: the page shows the file's values, its title the file's name,
    // and a view switch after it asks nothing.
    void fileOpenedOverChanges_data();
    void fileOpenedOverChanges();

private:
    QString x_error_;
};

// A test's main(): the X session, the application on it, and the rows.
int run_keyboard_rows(int argc, char **argv, XSession::WindowManager wm);
