#pragma once
// Opens module editors through the article dispatch, as a pick in the article box does.
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace modtest
{

inline EditorForm *open_article(const QString &article)
{
    MainWindow *mw = ensure_main_window();
    if (!mw->isVisible())
        mw->show();
    QComboBox *combo = mw->cmbArtikel();
    if (combo->findText(article) < 0)
        combo->addItem(article);
    combo->setCurrentText(article);
    open_editor_for_article();
    auto *form = qobject_cast<EditorForm *>(current_editor_form.data());
    if (form)
        show_editor_form(form);
    return form;
}

inline void close_all()
{
    ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
    while (EditorForm *page = active_editor_page())
        if (!close_editor_form(page))
            break;
    for (EditorForm *f : loaded_editor_forms())
        close_editor_form(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    current_editor_form = nullptr;
    programming_on = false;
    lncv_values.fill(kNoValue);
    lncv_values_read.fill(kNoValue);
    ui::clear_shown();
}

// Both tables hold the values, as after a module read.
inline void read_values(std::initializer_list<std::pair<int, int>> values)
{
    for (auto [n, v] : values)
        lncv_values[n] = lncv_values_read[n] = v;
}

template <class T = QWidget> T *ctl(const QString &name, int index = -1)
{
    return qobject_cast<T *>(find_control(name, index));
}

inline bool chosen(const QString &name, int index)
{
    auto *r = ctl<QRadioButton>(name, index);
    return r && r->isChecked();
}

// Replaces a box's text by typing, as a user does.
inline void type_into(const QString &name, int index, const QString &text)
{
    auto *e = ctl<QLineEdit>(name, index);
    QVERIFY2(e, qPrintable(name));
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

// Clicks an option or check box on its indicator (a stretched button's middle may lie
// beyond its text).
inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}
inline void click(const QString &name, int index = -1)
{
    click(ctl(name, index));
}

inline QStringList messages()
{
    QStringList out;
    for (const ui::Shown &s : ui::shown())
        out << s.text;
    return out;
}

} // namespace modtest
