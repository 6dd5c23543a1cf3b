#pragma once
// The mode pages opened as the user opens them: a pick in the article box of
// a program with its catalogue and main window; the controls driven by mouse
// and keyboard.
#include "../../mainwindow/command_fixture.h"
#include "../modules/module_editor_fixture.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/modes/mode_page.h"
#include "editors/framework/editor_dispatch.h"
#include "services/programming_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>

namespace modetest
{
using cmdtest::Program;

using modtest::ctl;
using modtest::type_into;

inline QAbstractButton *btn(const QString &name, int index = -1)
{
    return ctl<QAbstractButton>(name, index);
}
inline bool on(const QString &name, int index = -1)
{
    QAbstractButton *b = btn(name, index);
    return b && b->isChecked();
}
inline bool enabled(const QString &name, int index = -1)
{
    QWidget *w = ctl(name, index);
    return w && w->isEnabled();
}
inline bool shown(const QString &name, int index = -1)
{
    QWidget *w = ctl(name, index);
    return w && w->isVisibleTo(w->window());
}

// A click where the user clicks an option or check box: on its indicator.
inline void click(const QString &name, int index = -1)
{
    QWidget *w = ctl(name, index);
    QVERIFY2(w, qPrintable(name + QString::number(index)));
    QVERIFY2(w->isEnabled() && w->isVisible(), qPrintable(name + QString::number(index)));
    if (qobject_cast<QPushButton *>(w))
        QTest::mouseClick(w, Qt::LeftButton);
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// The texts of the message boxes shown so far.
inline QStringList messages()
{
    QStringList l;
    for (const ui::Shown &s : Program::messages())
        l << s.text;
    return l;
}

// The page of an article picked in the article box.
inline ModePage *open_article(const QString &article)
{
    return qobject_cast<ModePage *>(Program::pick(article));
}

// Article 8372 after the version query: its page opened by window name.
inline ModePage *open_8372(bool gen2)
{
    set_article_text(QStringLiteral("8372 "));
    current_article_code = 8372;
    queried_module_gen2 = gen2;
    lncv_count = gen2 ? 127 : 119;
    article_open = true;
    auto *page =
        qobject_cast<ModePage *>(editor_form(gen2 ? QStringLiteral("frm81510_0") : QStringLiteral("frmBetriebsart")));
    current_editor_form = page;
    show_editor_form(page);
    return page;
}

// Both tables hold the values, as after a module read; the page shows them.
inline void read_values(std::initializer_list<std::pair<int, int>> values)
{
    for (auto [n, v] : values)
        lncv_values[n] = lncv_values_read[n] = v;
    fill_current_editor();
    update_modified_state();
}

// A modal window that the code under test opens is handled by act once it
// shows; the watch ends with the returned timer's deletion.
inline QTimer *when_modal_shows(std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
    return timer;
}

// A page registered under a window name, standing in for a page of another family.
inline void register_stand_in(const QString &window, const QString &tag)
{
    register_editor({window, tag, [window, tag] { return new EditorForm(window, tag); }, nullptr});
}

} // namespace modetest
