#pragma once
// Small builders of the action-memory pages: controls named as array elements
// ("Option1_13"), option buttons with their Tag, numeric boxes showing "-".
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>

namespace memory_page
{
inline QString indexed(const char *name, int index)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

template <class T> T *named(T *w, const char *name, int index = -1)
{
    w->setObjectName(index < 0 ? QString(QLatin1String(name)) : indexed(name, index));
    return w;
}

inline QRadioButton *option(QWidget *parent, QLayout *layout, const char *name, int index, int tag)
{
    auto *b = named(new QRadioButton(parent), name, index);
    b->setProperty("Tag", QString::number(tag));
    layout->addWidget(b);
    return b;
}

inline QLineEdit *dash_box(QWidget *parent, const char *name, int index, int width = 60)
{
    auto *b = named(new QLineEdit(QStringLiteral("-"), parent), name, index);
    b->setMaximumWidth(width);
    return b;
}

// The name and index of a control array element ("Text4_3" gives "Text4", 3).
inline bool split_name(const QObject *o, QString &name, int &index)
{
    const QString n = o->objectName();
    const int cut = static_cast<int>(n.lastIndexOf(QLatin1Char('_')));
    if (cut < 0)
        return false;
    bool ok = false;
    index = n.mid(cut + 1).toInt(&ok);
    name = n.left(cut);
    return ok;
}
} // namespace memory_page
