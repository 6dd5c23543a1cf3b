#pragma once
// Opens the first pages of the automation modes through the editor registry,
// with the article, mode and LNCV state the mode-selection page leaves, and
// drives them as a user does: keys into focused boxes, clicks, Tab.
#include "automation_harness.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/pages/first_page.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/input_helpers.h"
#include "editors/modules/module_editor_fixture.h"
#include "mainwindow/article_choice.h"
#include "services/change_tracking.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QHash>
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

// Every window closed without saving, the run's tables and hints back to none.
inline void close_all()
{
    modtest::close_all();
    Mflag = false;
    answer_messages_with_ok();
}

using modtest::read_values;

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

inline Qt::Key key_of(const QString &name)
{
    static const QHash<QString, Qt::Key> keys{
        {"Backspace", Qt::Key_Backspace}, {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},
        {"Space", Qt::Key_Space},         {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},
        {"Left", Qt::Key_Left},           {"x", Qt::Key_X},          {"Home", Qt::Key_Home}};
    return keys.value(name, Qt::Key_unknown);
}

// Runs one step of a sequence; false (with a message) when a check fails.
// Steps: "type BOX KEYS", "key [CONTROL] KEY", "clear BOX", "click CONTROL",
// "focus CONTROL", "leave CONTROL" (Tab until out of its entry); checks:
// "lncv N V", "msg N" (or "-": none; clears them), "text BOX T" ("~" empty),
// "focus? CONTROL" (it holds the keyboard), "selected BOX", "on|off CONTROL", "shown|hidden CONTROL", "modified 0|1".
inline bool run_step(const QString &step, QString &why)
{
    const QStringList t = step.split(u' ');
    const QString &op = t[0];
    auto arg = [&](int i) { return i < t.size() ? (t[i] == QLatin1String("~") ? QString() : t[i]) : QString(); };
    if (op == QLatin1String("type")) {
        type(t[1], arg(2));
    } else if (op == QLatin1String("key")) {
        QWidget *w = t.size() > 2 ? ctl(t[1]) : QApplication::focusWidget();
        if (t.size() > 2 && !w->hasFocus())
            w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key_of(t.size() > 2 ? t[2] : t[1]));
    } else if (op == QLatin1String("clear")) {
        focus(t[1]);
        box(t[1])->selectAll();
        QTest::keyClick(box(t[1]), Qt::Key_Backspace);
    } else if (op == QLatin1String("leave")) {
        // Tab on until the keyboard is outside the control's entry.
        QWidget *from = ctl(t[1]);
        for (int i = 0; i < 40 && same_entry(from, QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (same_entry(from, QApplication::focusWidget()))
            why = QStringLiteral("Tab does not leave the entry");
    } else if (op == QLatin1String("click")) {
        click(t[1]);
    } else if (op == QLatin1String("focus")) {
        focus(t[1]);
    } else if (op == QLatin1String("lncv")) {
        const int n = t[1].toInt();
        if (lncv_values[n] != t[2].toInt())
            why = QStringLiteral("LNCV %1 is %2").arg(n).arg(lncv_values[n]);
    } else if (op == QLatin1String("msg")) {
        const QStringList want = t[1] == QLatin1String("-") ? QStringList{} : QStringList{range_text(t[1].toInt())};
        if (shown_messages() != want)
            why = QStringLiteral("messages: ") + shown_messages().join(QLatin1String(" | "));
        ui::clear_shown();
    } else if (op == QLatin1String("text")) {
        if (box(t[1])->text() != arg(2))
            why = QStringLiteral("%1 shows \"%2\"").arg(t[1], box(t[1])->text());
    } else if (op == QLatin1String("focus?")) {
        if (QApplication::focusWidget() != ctl(t[1]))
            why = QStringLiteral("the keyboard is elsewhere");
    } else if (op == QLatin1String("selected")) {
        if (box(t[1])->selectedText() != box(t[1])->text() || box(t[1])->text().isEmpty())
            why = t[1] + QStringLiteral(" not selected whole");
    } else if (op == QLatin1String("on") || op == QLatin1String("off")) {
        if (on(t[1]) != (op == QLatin1String("on")))
            why = t[1] + QStringLiteral(" is ") + (on(t[1]) ? "on" : "off");
    } else if (op == QLatin1String("shown") || op == QLatin1String("hidden")) {
        if (ctl(t[1])->isHidden() == (op == QLatin1String("shown")))
            why = t[1] + QStringLiteral(" wrongly shown or hidden");
    } else if (op == QLatin1String("modified")) {
        if (values_modified != (t[1] == QLatin1String("1")))
            why = QStringLiteral("values_modified is %1").arg(values_modified);
    } else {
        why = QStringLiteral("unknown step");
    }
    if (!why.isEmpty())
        why = step + QStringLiteral(": ") + why;
    return why.isEmpty();
}

} // namespace fpt
