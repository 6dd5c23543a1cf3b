#pragma once
// Small builders of the action-memory pages: controls named as array elements
// ("Option1_13"), option buttons with their Tag, numeric boxes showing "-".
#include "editors/framework/input_helpers.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>

class QComboBox;
class QGroupBox;

namespace memory_page
{
inline QString indexed(const char *name, int index)
{
    return QString::fromUtf8(name) + QLatin1Char('_') + QString::number(index);
}

template <class T> T *named(T *w, const char *name, int index = -1)
{
    w->setObjectName(index < 0 ? QString::fromUtf8(name) : indexed(name, index));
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
    type_over_placeholder_dash(b);
    return b;
}

// Wiring of a control the page may lack: a click, or the edits of a numeric
// box whose keys and focus the page filters.
template <class F> void on_click(QObject *page, QAbstractButton *b, F handler)
{
    if (b)
        QObject::connect(b, &QAbstractButton::clicked, page, handler);
}

template <class F> void on_edit(QObject *page, QLineEdit *b, F handler)
{
    if (!b)
        return;
    b->installEventFilter(page);
    QObject::connect(b, &QLineEdit::textEdited, page, handler);
}

// A box left with a number its steps refused: "-", or where the keyboard goes to
// another control of its entry, what its LNCVs hold, so that the control takes
// that and not the 0 of "-".
inline void show_refused_on_leaving(QLineEdit *b)
{
    const auto held = declared_shown(b);
    b->setText(held && keyboard_stays_in_entry(b) ? held() : QStringLiteral("-"));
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
// The groups both action-memory pages build alike for memory m; each fills a
// frame the caller made and placed.
// Train filter: all locos, list, the three category options, one address.
// Gives the category list (only when `lists`), for the caller to show or hide.
QComboBox *add_train_filter(QGroupBox *loco, int m, bool lists);
void add_function_boxes(QGroupBox *functions, int m);
void add_switch_options(QGroupBox *switching, int m);
// The timed switching box; its label's index differs between the pages, and
// its options are read by the rules of the page (block_page or two-sensor).
void add_timing(QGroupBox *timing, int m, int label_index, bool block_page);
void add_speed(QGroupBox *speed, int i);
} // namespace memory_page
