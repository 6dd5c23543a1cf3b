#pragma once
// Small helpers the GUI benches share.
#include "editors/framework/editor_registry.h"

#include <QAbstractButton>
#include <QElapsedTimer>

// Milliseconds since the timer started, with sub-millisecond resolution.
inline double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Clicks a button of the active editor page by name (and array index).
inline void click(const QString &name, int index = -1)
{
    if (auto *b = qobject_cast<QAbstractButton *>(find_control(name, index)))
        b->click();
}
