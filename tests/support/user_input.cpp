#include "user_input.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QtTest>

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
