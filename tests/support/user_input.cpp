/*
 * Plays a user's clicks and keys with QTest events sent to the program's widgets. A click is aimed
 * at a point in the target's own coordinates, taken from the geometry it has at that moment. Keys
 * go to whichever widget holds the focus, so a box is clicked before it is typed into. A failed
 * check returns only from the helper it stands in.
 */
#include "user_input.h"

#include "mainwindow/article_list.h"
#include "mainwindow/docking.h"
#include "mainwindow/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

void click_main_button(const char *name)
{
    auto *b = main_window() ? main_window()->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
    QVERIFY2(b, name);
    QVERIFY2(b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

void click_editor_close_box()
{
    QWidget *corner = main_window() ? main_window()->menuBar()->cornerWidget(Qt::TopRightCorner) : nullptr;
    QVERIFY(corner && corner->isVisible());
    // 8 pixels in from the right edge at half height: (52, 10) in a corner 60 by 20.
    QTest::mouseClick(corner, Qt::LeftButton, {}, QPoint(corner->width() - 8, corner->height() / 2));
}

void double_click_article(const QString &article)
{
    dock_article_list(3);
    article_list_filled = false;
    ArticleList *panel = article_list_window();
    panel->activate();
    QVERIFY(!panel->isFloating() && panel->isVisible());
    QListWidget *list = panel->list();
    QListWidgetItem *item = list->findItems(article, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(article));
    list->scrollToItem(item);
    // Measured after the scroll, as the item's rectangle is in viewport coordinates and moves with
    // the list.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void pick_menu_item(QAction *item)
{
    QVERIFY(item);
    QMenu *menu = nullptr;
    // The first menu that holds the item is used, then the first menu bar that holds that menu's
    // own action; an item of a submenu that sits on no bar fails the check.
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
    // The event needs the child's own coordinates: viewport point (110, 50) over a box at (100,
    // 40) becomes (10, 10).
    if (under)
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(grid->viewport(), p));
    else
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QCoreApplication::processEvents(); // what is due before the user's next key
}

bool scroll_cell_into_view(QTableWidget *grid, const QModelIndex &at,
                           const std::function<bool(QScrollBar *, const QPoint &)> &click_arrow)
{
    const auto in_view = [&] { return grid->viewport()->rect().contains(grid->visualRect(at)); };
    // At most 40 clicks for each bar, horizontal first; a click that moves nothing ends that bar's
    // turn.
    for (QScrollBar *bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()})
        for (int turn = 0; turn < 40 && !in_view(); ++turn) {
            // 4 pixels inside the right or bottom end: a horizontal bar 200 wide is clicked at x =
            // 196.
            const QPoint arrow = bar->orientation() == Qt::Horizontal ? QPoint(bar->width() - 4, bar->height() / 2)
                                                                      : QPoint(bar->width() / 2, bar->height() - 4);
            if (!click_arrow(bar, arrow))
                break;
        }
    return in_view();
}

void click_box(QLineEdit *box)
{
    QVERIFY(box && box->isEnabled() && box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCoreApplication::processEvents(); // the selection a click leaves behind
    QCOMPARE(QApplication::focusWidget(), box);
}

void retype_box(QLineEdit *box, const QString &text)
{
    click_box(box);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text sends no key and would leave the old text selected, so Backspace
    // deletes it.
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

void tab_on()
{
    QWidget *from = QApplication::focusWidget();
    QVERIFY(from);
    // The press moves the focus, so the receiver of the release is looked up between the two;
    // tab_away() sends both to the old widget.
    QTest::keyPress(from, Qt::Key_Tab);
    QWidget *to = QApplication::focusWidget();
    QVERIFY(to && to != from);
    QTest::keyRelease(to, Qt::Key_Tab);
    QCoreApplication::processEvents();
}
