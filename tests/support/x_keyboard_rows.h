#pragma once
// The keyboard on a real X server: the program started through its own entry
// beside the module simulator, driven by nothing but the X events a user makes
// (xdotool). The rows run under a window manager (tst_keyboard_x11) and, where
// a road goes differently on a bare server, without one (tst_keyboard_x11_nowm).
#include "support/x_session.h"

#include <QObject>
#include <QString>
#include <QStringList>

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

    // A number the box's leaving step refuses (above 4095) stops every command
    // that would leave the box or take the values out: its message comes once,
    // the page and the keyboard stay, and what the keys stored on the way (500
    // of a typed 5000) reaches no module and no file. Mended, the write sends it.
    void refusedNumberStopsCommands_data();
    void refusedNumberStopsCommands();

    // The same number (5000) in a track's receiver address, every message shown
    // for real and answered with a click: the key's, then, once another
    // application took the keyboard, the one of the leave that a click on the
    // next tab tries. Under that message the box shows 5000 and the module
    // holds what it held; the tab stays. The user types 600 over it, the
    // toolbar write sends 600.
    void refusedLeaveKeepsTypedNumber_data();
    void refusedLeaveKeepsTypedNumber();

    // The exit manager's import without an entry-manager address: its message,
    // answered with a click, hands the keyboard to the address box; 17 typed
    // there (at once, or after a click into the box) is stored, stays once the
    // box is left, and the toolbar write sends it. The same with a track's
    // receiver address being typed when the import is clicked, on both
    // generations' pages reached with "weiter" from the mode as read.
    void importHandsTheAddressBox_data();
    void importHandsTheAddressBox();

    // The entry manager's track 3: its receiver address edited back to what it
    // held (End, Backspace, 2) and left with Tab, then a click on "Lok:" of
    // loco memory 1: the option is chosen, the loco box open and holding the
    // keyboard (not the toolbar's address); 5 typed there is stored, stays once
    // the box is left, and the toolbar write sends it.
    void lokTakesTheKeyboardAfterAnAddressEdit();

    // 81510's sensor distance at 20 mm (H0): "-5" typed shows 5, the minus
    // turned away; Tab brings the minimum message, answered with a click, and
    // the keyboard stays in the box showing 5, the module's distance held. 30
    // typed over it is stored once Tab leaves, and the toolbar write sends it.
    void distanceBelowMinimumKeepsTheBox();

    // A value typed and not left, then cells set in the expert view: where none
    // is the box's own LNCV, the box keeps what was typed (the output editor its
    // kind too); where one is, it shows the new value, also in a window of its
    // own. Keys next, the toolbar write: the module holds what the window
    // shows, its neighbour is untouched.
    void typedValueOverExpertCells_data();
    void typedValueOverExpertCells();

    // A file opened by Ctrl+O over changed values, the save question answered
    // either way: the page shows the file's values, its title the file's name,
    // and a view switch after it asks nothing.
    void fileOpenedOverChanges_data();
    void fileOpenedOverChanges();

    // 75400's position table, a window owned by the main window: with the main
    // window maximised, a click into the page leaves the table above its owner,
    // which the window manager is told; minimised with the main window, it comes
    // back with it.
    void ownedWindowStaysAbove();

    // "Adresse" while module 3 is in programming mode: a click into it, keys and
    // Return change nothing and switch no module on. Programming off, the box
    // takes typing again, and Return there switches on the module typed (4).
    void adresseWhileProgramming_data();
    void adresseWhileProgramming();

private:
    QString x_error_;
};

// A test's main(): the X session, the application on it, and the rows of the
// functions named, its share; test functions or rows named on the command line
// instead. CTest runs each row of the share as a test of its own, so that each
// stays well inside the time limit beside other work: -share lists the share's
// functions, -datatags the rows of all, both without an X server.
int run_keyboard_rows(int argc, char **argv, XSession::WindowManager wm, const QStringList &functions);
