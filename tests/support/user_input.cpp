#include "user_input.h"

#include "mainwindow/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>

void click_main_button(const char *name)
{
    auto *b = main_window() ? main_window()->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
    QVERIFY2(b, name);
    QVERIFY2(b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

void pick_menu_item(QAction *item)
{
    QVERIFY(item);
    QMenu *menu = nullptr;
    for (QObject *o : item->associatedObjects())
        if ((menu = qobject_cast<QMenu *>(o)))
            break;
    QVERIFY(menu);
    QMenuBar *bar = nullptr;
    for (QObject *o : menu->menuAction()->associatedObjects())
        if ((bar = qobject_cast<QMenuBar *>(o)))
            break;
    QVERIFY(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void click_table_cell(QTableWidget *grid, int row, int column)
{
    const QPoint p = grid->visualRect(grid->model()->index(row, column)).center();
    QWidget *under = grid->viewport()->childAt(p);
    if (under)
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(grid->viewport(), p));
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents(); // what is due before the user's next key
}

void retype_box(QLineEdit *box, const QString &text)
{
    QVERIFY(box && box->isEnabled() && box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCoreApplication::processEvents(); // the selection a click leaves behind
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    else
        QTest::keyClicks(QApplication::focusWidget(), text);
}

void tab_away()
{
    QWidget *from = QApplication::focusWidget();
    QVERIFY(from);
    QTest::keyClick(from, Qt::Key_Tab);
    QVERIFY(!from->hasFocus());
}
