#pragma once
// Opens the first pages of the automation modes through the editor registry,
// with the article, mode and LNCV state the mode-selection page leaves, and
// drives them as a user does: keys into focused boxes, clicks, Tab.
#include "automation_harness.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/pages/first_page.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_framework.h"
#include "mainwindow/change_tracking.h"
#include "mainwindow/programming_state.h"
#include "startup/settings.h"
#include "startup/working_state.h"

#include <QApplication>
#include <QRadioButton>
#include <QtTest>

namespace fpt
{

// The generation's article for a page: 8150 or 8151 unless the row names one.
inline int default_code(const QString &window)
{
    return window.startsWith(QLatin1String("frm81510")) ? 8151 : 8150;
}

// The page, shown as the article's editor after the mode page's "&weiter".
inline FirstPage *open(const QString &window, int code = 0, int mode = -1)
{
    quiet_offscreen_size_hints();
    MainWindow *mw = ensure_main_window();
    if (!mw->isVisible())
        mw->show();
    QApplication::setActiveWindow(mw);
    if (code == 0)
        code = default_code(window);
    current_article_code = code;
    queried_module_gen2 = code == 8372 && window.startsWith(QLatin1String("frm81510"));
    const FirstPageDescription *d = first_page_description(window);
    if (mode < 0 && d) {
        // A mode of the page's kind: shuttle, timed stop, block point, entry, exit.
        static const int kModes[] = {4, 8, 10, 12, 14};
        mode = kModes[static_cast<int>(d->kind)];
    }
    mode_index = mode;
    load_mode_names();
    auto *page = qobject_cast<FirstPage *>(editor_form(window));
    if (!page)
        return nullptr;
    // The catalogue of the test run holds no automation articles.
    lncv_count = queried_module_gen2 || code != 8150 ? 127 : 119;
    current_editor_form = page;
    show_editor_form(page);
    return page;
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
    Mflag = false;
    lncv_values.fill(kNoValue);
    lncv_values_read.fill(kNoValue);
    answer_messages_with_ok();
}

// Both tables hold the values, as after a module read.
inline void read_values(std::initializer_list<std::pair<int, int>> values)
{
    for (auto [n, v] : values)
        lncv_values[n] = lncv_values_read[n] = v;
}

inline QWidget *ctl(const QString &object_name)
{
    EditorForm *page = active_editor_page();
    return page ? page->control(object_name) : nullptr;
}
inline QLineEdit *box(const QString &object_name)
{
    return qobject_cast<QLineEdit *>(ctl(object_name));
}
inline QAbstractButton *button(const QString &object_name)
{
    return qobject_cast<QAbstractButton *>(ctl(object_name));
}
inline bool on(const QString &object_name)
{
    QAbstractButton *b = button(object_name);
    return b && b->isChecked();
}

// A click on an option or check box, on its indicator.
inline void click(const QString &object_name)
{
    QWidget *w = ctl(object_name);
    QVERIFY2(w, qPrintable(object_name));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// Focus into a box as Tab does, then its text replaced by keys.
inline void focus(const QString &object_name)
{
    QWidget *w = ctl(object_name);
    QVERIFY2(w, qPrintable(object_name));
    w->setFocus(Qt::TabFocusReason);
}
inline void type(const QString &object_name, const QString &keys)
{
    QLineEdit *e = box(object_name);
    QVERIFY2(e, qPrintable(object_name));
    if (!e->hasFocus())
        focus(object_name);
    QTest::keyClicks(e, keys);
}

} // namespace fpt
