/*
 * Lets the toolbar and the article list float or dock, and keeps the list's flags and menu check
 * marks in step. DockPanel replaces the standard title bar with DockTitleBar, which reads the
 * dock's state and redraws itself whenever follow is called. The placement functions fetch the
 * main window through window_with_panels and do nothing, or report a default, until both panels
 * exist. For the list, align_docked_list moves the panel and then calls note_list_placement, which
 * alone writes hFormDock, hDockLeft and the marks.
 */
#include "mainwindow/docking.h"

#include "mainwindow/article_list.h"
#include "mainwindow/main_bar.h"
#include "mainwindow/main_window.h"
#include "services/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace
{

// Grip while docked, caption and close box while floating. Presses and moves
// are left to the dock widget, which drags the panel by them.
class DockTitleBar : public QWidget
{
public:
    explicit DockTitleBar(DockPanel *dock) : QWidget(dock), dock_(dock)
    {
        setObjectName(QStringLiteral("dockTitleBar"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 2, 2, 2);
        row->setSpacing(4);
        caption_ = new QLabel(this);
        QFont f = caption_->font();
        f.setBold(true);
        caption_->setFont(f);
        close_ = new QToolButton(this);
        close_->setAutoRaise(true);
        close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        close_->setIconSize(QSize(10, 10));
        close_->setFocusPolicy(Qt::NoFocus);
        row->addWidget(caption_, 1);
        row->addWidget(close_);
        // Goes through the dock's close(), so DockPanel::closeEvent runs and close_requested can
        // still refuse.
        connect(close_, &QToolButton::clicked, dock_, &QWidget::close);
        connect(dock_, &QWidget::windowTitleChanged, caption_, &QLabel::setText);
        // windowTitleChanged reports only later changes, so the present title has to be copied
        // once.
        caption_->setText(dock_->windowTitle());
        follow();
    }

    // Must run after each change between docked and floating: sizeHint depends on that state, and
    // updateGeometry makes the layout ask for it again.
    void follow()
    {
        const bool floating = dock_->isFloating();
        caption_->setVisible(floating);
        close_->setVisible(floating);
        updateGeometry();
        update();
    }

    // Floating, the bar fits caption and close box but is at least 40 x 22. Docked, it is a narrow
    // grip, 10 wide when vertical or 9 high when horizontal.
    QSize sizeHint() const override
    {
        if (dock_->isFloating())
            return QWidget::sizeHint().expandedTo(QSize(40, 22));
        return vertical() ? QSize(10, 10) : QSize(10, 9);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (dock_->isFloating()) {
            p.fillRect(rect(), palette().color(QPalette::Window).darker(108));
            return;
        }
        // Two grooves along the edge the panel is dragged by.
        const QColor dark = palette().color(QPalette::Mid), light = palette().color(QPalette::Light);
        // Each groove is a dark line with a light one beside it: columns 3/4 and 6/7 of the 10
        // pixel width, or rows 2/3 and 5/6 of the 9 pixel height.
        if (vertical()) {
            for (int x : {3, 6}) {
                p.setPen(dark);
                p.drawLine(x, 3, x, height() - 4);
                p.setPen(light);
                p.drawLine(x + 1, 3, x + 1, height() - 4);
            }
        } else {
            for (int y : {2, 5}) {
                p.setPen(dark);
                p.drawLine(3, y, width() - 4, y);
                p.setPen(light);
                p.drawLine(3, y + 1, width() - 4, y + 1);
            }
        }
    }
    // An ignored mouse event passes on to the parent, the dock widget, which does the dragging;
    // accepting it here would make the panel immovable by its title bar.
    void mousePressEvent(QMouseEvent *e) override { e->ignore(); }
    void mouseMoveEvent(QMouseEvent *e) override { e->ignore(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->ignore(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // Accepted so that the click does not travel on to DockPanel::mouseDoubleClickEvent, which
        // would run double_clicked a second time.
        e->accept();
        if (dock_->double_clicked)
            dock_->double_clicked();
    }

private:
    bool vertical() const { return dock_->features().testFlag(QDockWidget::DockWidgetVerticalTitleBar); }
    DockPanel *dock_;
    QLabel *caption_ = nullptr;
    QToolButton *close_ = nullptr;
};

// Gives the window only when both panels exist, so callers need one null test before they use
// either panel.
MainWindow *window_with_panels()
{
    MainWindow *mw = main_window();
    return mw && mw->main_bar() && mw->article_list_panel() ? mw : nullptr;
}

void set_list_marks(bool shown, bool left, bool right)
{
    set_menu_checked(QStringLiteral("mnuAnsicht_20"), shown);
    set_menu_checked(QStringLiteral("mnuAnsicht_25"), left);
    set_menu_checked(QStringLiteral("mnuAnsicht_30"), right);
}

// A floating panel opens next to the main window's top left corner, never off screen.
void place_floating(QDockWidget *dock, QPoint offset)
{
    // Does nothing for a docked panel, so setFloating(true) has to come first. The offset counts
    // from the MDI area's corner in screen coordinates, since a floating panel is a window of its
    // own.
    MainWindow *mw = main_window();
    if (!mw || !dock->isFloating())
        return;
    const QPoint origin = mw->mdi()->mapToGlobal(QPoint(0, 0)) + offset;
    dock->move(origin);
}

} // namespace

DockPanel::DockPanel(const QString &name, QWidget *parent) : QDockWidget(parent)
{
    setObjectName(name);
    setTitleBarWidget(new DockTitleBar(this));
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) { follow_floating(floating); });
}

// The argument is not needed because the title bar asks the dock itself. The cast is dynamic_cast
// because DockTitleBar has no Q_OBJECT, which qobject_cast requires.
void DockPanel::follow_floating(bool)
{
    if (auto *bar = dynamic_cast<DockTitleBar *>(titleBarWidget()))
        bar->follow();
}

// Without a handler cancel stays false and the panel closes normally. An ignored close event
// leaves the panel open.
void DockPanel::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    if (close_requested)
        close_requested(cancel);
    if (cancel)
        event->ignore();
    else
        QDockWidget::closeEvent(event);
}

void DockPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (double_clicked)
        double_clicked();
}

void DockPanel::changeEvent(QEvent *event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange)
        follow_floating(isFloating());
}

// --- toolbar -----------------------------------------------------------------

void dock_toolbar(int placement)
{
    MainWindow *mw = window_with_panels();
    if (!mw)
        return;
    QDockWidget *bar = mw->main_bar();
    // The area is set to the top even when the toolbar is to float afterwards; addDockWidget is
    // skipped when the top is already its area.
    if (mw->dockWidgetArea(bar) != Qt::TopDockWidgetArea)
        mw->addDockWidget(Qt::TopDockWidgetArea, bar);
    bar->show();
    align_docked_toolbar(placement);
}

void align_docked_toolbar(int placement)
{
    MainWindow *mw = window_with_panels();
    if (!mw)
        return;
    QDockWidget *bar = mw->main_bar();
    if (placement == 1) {
        bar->setFloating(false);
    } else if (placement == 0) {
        // Only a toolbar that was docked is moved; one that already floats stays where the user
        // put it.
        if (!bar->isFloating()) {
            bar->setFloating(true);
            place_floating(bar, QPoint(24, 24));
        }
        bar->show();
    }
}

int toolbar_placement()
{
    MainWindow *mw = window_with_panels();
    return mw && !mw->main_bar()->isFloating() ? 1 : 0;
}

// --- article list --------------------------------------------------------------

void dock_article_list(int placement)
{
    MainWindow *mw = window_with_panels();
    if (!mw)
        return;
    mw->article_list_panel()->show();
    align_docked_list(placement);
}

// Moves nothing, so it can follow a move the user has made. Placement 3 gives hFormDock and
// hDockLeft both true, 4 gives true and false, anything else false and false; the shown mark is
// set in each case.
void note_list_placement(int placement)
{
    if (placement == 3 || placement == 4) {
        hFormDock = true;
        hDockLeft = placement == 3;
        set_list_marks(true, placement == 3, placement == 4);
    } else {
        hFormDock = false;
        hDockLeft = false;
        set_list_marks(true, false, false);
    }
}

void align_docked_list(int placement)
{
    MainWindow *mw = window_with_panels();
    if (!mw)
        return;
    QDockWidget *list = mw->article_list_panel();
    if (placement == 3 || placement == 4) {
        const Qt::DockWidgetArea area = placement == 3 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;
        // setFloating(false) returns the list to its last area, which need not be the wanted one.
        // A floating list last docked on the left, called with 4, first lands on the left and is
        // then moved by addDockWidget to the right.
        list->setFloating(false);
        if (mw->dockWidgetArea(list) != area)
            mw->addDockWidget(area, list);
        list->show();
    } else if (!list->isFloating()) {
        // Reached only from the docked state, so a list that already floats keeps its place and
        // size. The height is raised to at least 360; the width stays.
        list->setFloating(true);
        list->resize(list->width(), std::max(list->height(), 360));
        place_floating(list, QPoint(0, 2));
        list->show();
    }
    note_list_placement(placement);
}

// Docked anywhere but on the right counts as 3. Without the panels the answer is 0, so
// article_list_floating is then true as well.
int article_list_placement()
{
    MainWindow *mw = window_with_panels();
    if (!mw || mw->article_list_panel()->isFloating())
        return 0;
    return mw->dockWidgetArea(mw->article_list_panel()) == Qt::RightDockWidgetArea ? 4 : 3;
}

bool article_list_floating()
{
    return article_list_placement() == 0;
}

void set_article_list_shown(bool shown)
{
    if (MainWindow *mw = window_with_panels())
        mw->article_list_panel()->setVisible(shown);
}

bool article_list_shown()
{
    MainWindow *mw = window_with_panels();
    // isHidden tells the panel's own state; isVisible would also be false while the main window
    // itself is not shown.
    return mw && !mw->article_list_panel()->isHidden();
}

void select_list_item(QListWidget *list, int index, bool select)
{
    if (!list)
        return;
    const int count = list->count();
    // With five items, 0, -1 and 6 all become 5, while 1 to 5 stay. With an empty list count is 0,
    // so index becomes 0 and the next test returns before an item is fetched.
    if (index > count || index < 1)
        index = count;
    if (index < 1)
        return; // an empty list has nothing to show
    // The index counts from 1 and rows from 0, so index 3 means row 2.
    QListWidgetItem *item = list->item(index - 1);
    list->scrollToItem(item);
    if (select) {
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}
