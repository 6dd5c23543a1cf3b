#pragma once
// What the dialog layer was asked to show, by kind.
#include "platform/ui_dialogs.h"

#include <QList>

QList<ui::Shown> shown_of_kind(ui::Shown::Kind kind);

class QWidget;
#include <functional>

// Runs act on the next modal window named window once it is shown (checked
// every few milliseconds, up to a minute); act may close it.
void when_modal_shown(const QString &window, std::function<void(QWidget *)> act);
// The visible window of the program's own of that name; nullptr where none is shown.
QWidget *shown_window(const QString &name);
// Clicks the button of that name in the next modal window named window.
void click_in_modal(const QString &window, const QString &button);
