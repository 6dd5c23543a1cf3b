#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

// A control as the user sees it, to be set so again.
struct ControlState {
    QPointer<QWidget> control;
    bool enabled = true;
    std::optional<bool> checked;
    std::optional<QString> text;
    std::optional<int> index;
};

ControlState state_of(QWidget *w);

// Set again as it was, without the steps its changes would run: the others are set back too.
void set_back(const QList<ControlState> &states);
