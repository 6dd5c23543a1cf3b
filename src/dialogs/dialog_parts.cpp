/*
 * Builds a separator line that its parent owns, named by index, such as Line1_0.
 */
#include "dialogs/dialog_parts.h"

#include <QFrame>
#include <QWidget>

QFrame *new_separator(QWidget *parent, int index)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line1_%1").arg(index));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
