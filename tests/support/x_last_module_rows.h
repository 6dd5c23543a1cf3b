#pragma once
// The last module on a real X server, started through the program's own entry
// as the README has a new user start it, and driven by the X events a user
// makes (xdotool): a module window closed during a run stays closed whatever
// activates the main window afterwards, and the next start opens the article
// the run stored, by itself. The rows run under a window manager
// (tst_last_module_x11) and without one (tst_last_module_x11_nowm).
#include "support/x_session.h"

#include <QObject>
#include <QString>

class LastModuleRowsX11 : public QObject
{
    Q_OBJECT
public:
    explicit LastModuleRowsX11(QString x_error) : x_error_(std::move(x_error)) {}

private slots:
    void initTestCase();

    // A start with no last module stored: 72140 double-clicked in the article
    // list and closed by its close box; "Allgemein" > "Optionen" left with
    // "Übernehmen" (the option "reopen the last module" kept, or switched off
    // there); another application clicked, then the main window: no module
    // window opens. 72140 opened again and left open as the program closes.
    // The next start opens its booster page by itself, before anything has
    // activated a window; with the option off it opens nothing.
    void reopenedAtTheStartOnly_data();
    void reopenedAtTheStartOnly();

private:
    QString x_error_;
};

int run_last_module_rows(int argc, char **argv, XSession::WindowManager wm);
