#pragma once
// The light and signal decoder's windows driven through the whole program: the
// program started, the overview's rows read, controls of the active page used.
#include "mainwindow/command_fixture.h"

#include <QAbstractButton>
#include <QLabel>

namespace lstest
{

// A program whose questions are answered Yes, its main window being activated.
inline std::unique_ptr<cmdtest::Program> start_program()
{
    auto p = std::make_unique<cmdtest::Program>();
    p->answer(cmdtest::Script{{}, {}, ui::Yes});
    ensure_main_window()->activateWindow();
    return p;
}

// The overview's function text of an output.
inline QString row(int output)
{
    auto *l = cmdtest::page_control<QLabel>(QStringLiteral("lblAnzeige"), output - 1);
    return l ? l->text() : QStringLiteral("<none>");
}

// Clicks a button or option on its indicator.
inline void click_on(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

inline void click_page(const QString &name, int index = -1)
{
    click_on(cmdtest::page_control(name, index));
}

// Replaces a box's text by typing, as a user does.
inline void type_page(const QString &name, int index, const QString &text)
{
    auto *e = cmdtest::page_control<QLineEdit>(name, index);
    QVERIFY2(e, qPrintable(name));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

} // namespace lstest
