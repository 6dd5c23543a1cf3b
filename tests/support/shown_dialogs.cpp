#include "shown_dialogs.h"

QList<ui::Shown> shown_of_kind(ui::Shown::Kind kind)
{
    QList<ui::Shown> r;
    for (const ui::Shown &s : ui::shown())
        if (s.kind == kind)
            r << s;
    return r;
}
