#pragma once
// The program's windows on a real X server, started through its own entry
// beside the module simulator and driven by the X events a user makes
// (xdotool): every window comes up at the size its layout asks for, as X
// reports it when the window is mapped, and a dialog keeps the keyboard after
// its own messages. The rows run under a window manager (tst_window_size_x11)
// and without one (tst_window_size_x11_nowm).
#include "support/x_session.h"

#include <QObject>
#include <QString>

class WindowRowsX11 : public QObject
{
    Q_OBJECT
public:
    explicit WindowRowsX11(QString x_error) : x_error_(std::move(x_error)) {}

private slots:
    void initTestCase();

    // From a fresh start, a window opened and closed again and again, by the
    // road a user takes: 8372's version query (left with Abbrechen, with
    // Escape, or answered so that its page opens and is closed with the close
    // box), module windows double-clicked in the article list one after the
    // other. Every window of the program's own is mapped at the size its
    // layout asks for and stays at it; every module window is first painted
    // maximised, filling the window area.
    void firstShowingAtLayoutSize_data();
    void firstShowingAtLayoutSize();

    // The query asked for a module that does not answer: its "Modul Fehler"
    // message, shown for real and answered with a click, gives the keyboard
    // back to the address box. The user types the right address over the
    // wrong one and presses Enter (the page of the module's generation opens),
    // or leaves with Escape (no page, the article box empty).
    void moduleErrorKeepsTheKeyboard_data();
    void moduleErrorKeepsTheKeyboard();

private:
    QString x_error_;
};

int run_window_rows(int argc, char **argv, XSession::WindowManager wm);
