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

void centre_over(QWidget *dialog, QWidget *owner)
{
    if (owner)
        dialog->move(owner->frameGeometry().center() - dialog->rect().center());
}
