#include "editors/automation/core/control_access.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "platform/ui_dialogs.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>

namespace automation
{

QWidget *active_page()
{
    return active_editor_page();
}

QString page_tag(const QWidget *page)
{
    if (const auto *form = qobject_cast<const EditorForm *>(page))
        return form->tag();
    return page ? page->property("Tag").toString() : QString();
}

QWidget *control(QWidget *page, const QString &name, int index)
{
    const auto *form = qobject_cast<const EditorForm *>(page);
    return form ? form->control(name, index) : nullptr;
}

QLineEdit *text_box(QWidget *page, const char *name, int index)
{
    return qobject_cast<QLineEdit *>(control(page, QString::fromUtf8(name), index));
}

QAbstractButton *button(QWidget *page, const char *name, int index)
{
    return qobject_cast<QAbstractButton *>(control(page, QString::fromUtf8(name), index));
}

QAbstractSlider *slider(QWidget *page, const char *name, int index)
{
    return qobject_cast<QAbstractSlider *>(control(page, QString::fromUtf8(name), index));
}

QLabel *label(QWidget *page, const char *name, int index)
{
    return qobject_cast<QLabel *>(control(page, QString::fromUtf8(name), index));
}

int tag_value(const QObject *control)
{
    return control ? numeric_int(control->property("Tag").toString()) : 0;
}

void set_text(QLineEdit *box, const QString &text)
{
    if (box)
        box->setText(text);
}

void set_text(QLineEdit *box, int number)
{
    set_text(box, QString::number(number));
}

void set_label(QLabel *l, const QString &text)
{
    if (l)
        l->setText(text);
}

void set_enabled(QWidget *w, bool enabled)
{
    if (w)
        w->setEnabled(enabled);
}

void set_shown(QWidget *w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

void set_on(QAbstractButton *b, bool on)
{
    fb::set_checked(b, on);
}

bool is_on(const QAbstractButton *b)
{
    return b && b->isChecked();
}

void set_slider(QAbstractSlider *s, int value)
{
    if (s)
        s->setValue(value);
}

int box_value(const QLineEdit *box)
{
    return box ? numeric_int(box->text()) : 0;
}

void select_whole(QLineEdit *box)
{
    if (!box)
        return;
    box->setCursorPosition(0);
    box->setSelection(0, static_cast<int>(box->text().size()));
}

void range_message(const QString &text)
{
    ui::message_box(text, ui::OkOnly | ui::Critical);
}

void refuse_entry(QLineEdit *box, const QString &text, const QString &message)
{
    box->setText(text);
    select_whole(box);
    range_message(message);
}

} // namespace automation
