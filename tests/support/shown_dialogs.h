#pragma once
// What the dialog layer was asked to show, by kind.
#include "platform/ui_dialogs.h"

#include <QList>

QList<ui::Shown> shown_of_kind(ui::Shown::Kind kind);
