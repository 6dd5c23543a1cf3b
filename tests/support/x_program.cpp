/*
 * Drives the running program through real X input and waits for what each step brings about, for
 * test rows that play a user. The steps find their target through the program's own widgets, turn
 * it into a place on the screen and click there, so what follows comes through the window system.
 * A failed step marks the current test as failed and returns, so a caller has to look at
 * currentTestFailed() before going on. SeenOnRow gathers results over a whole row, while
 * RealMessages answers message boxes from a timer as the row runs.
 */
#include "support/x_program.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/article_list.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "support/x_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QWindow>
#include <QtTest>

using namespace xuser;

bool main_window_up(bool window_manager)
{
    // On a bare server nothing hands the window the keyboard, so a click on the status bar has to.
    // It waits until the window is exposed, since a click before that would miss it.
    if (!window_manager) {
        MainWindow *mw = nullptr;
        if (!wait_for([&] { return (mw = main_window()) && mw->isVisible() && mw->windowHandle()->isExposed(); },
                      20000))
            return false;
        click(mw->statusBar());
    }
    return wait_for([] { return main_window() && main_window()->isActiveWindow(); }, 20000);
}

void double_click_in_list(const QString &article)
{
    ArticleList *panel = article_list_window();
    QVERIFY(panel && panel->isVisible() && !panel->isFloating());
    QPointer<QListWidget> list = panel->list();
    QVERIFY2(wait_for([&] { return !list->findItems(article, Qt::MatchExactly).isEmpty(); }), "not in the list");
    QListWidgetItem *item = list->findItems(article, Qt::MatchExactly).constFirst();
    for (int turn = 0; !list->viewport()->rect().contains(list->visualItemRect(item)) && turn < 50; ++turn) {
        const int was = list->verticalScrollBar()->value();
        // An item whose top is at 190 in a viewport 200 high is cut off below, so button 5 turns
        // the wheel down; one with its top at -10 needs button 4, up.
        const bool down = list->visualItemRect(item).top() > 0;
        xdotool(move_to(list->viewport()->mapToGlobal(list->viewport()->rect().center())) +
                QStringList{QStringLiteral("click"), down ? QStringLiteral("5") : QStringLiteral("4")});
        // The next turn measures the item again, so the list must have moved first.
        QVERIFY2(wait_for([&] { return list->verticalScrollBar()->value() != was; }), "the wheel does not scroll");
    }
    const QPoint p = list->viewport()->mapToGlobal(list->visualItemRect(item).center());
    // xdotool held up between its clicks on a busy machine makes two single
    // clicks of them, as a slow hand does: the user double-clicks again.
    struct DoubleClicks : QObject {
        int n = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            n += e->type() == QEvent::MouseButtonDblClick;
            return false;
        }
    } double_clicks;
    list->viewport()->installEventFilter(&double_clicks);
    for (int tries = 0; double_clicks.n == 0 && tries < 3 && !QTest::currentTestFailed(); ++tries)
        xdotool(move_to(p) + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                         QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    // The double click may have taken the list away with it; the QPointer is null then.
    if (list)
        list->viewport()->removeEventFilter(&double_clicks);
    QVERIFY2(double_clicks.n > 0, "no double click reached the list");
}

bool main_window_active()
{
    return main_window() && main_window()->isActiveWindow();
}

bool page_open(const QString &name)
{
    return wait_for([&] { return active_editor_page() && active_editor_page()->objectName() == name; });
}

void SeenOnRow::check(const QString &what, bool holds, const QString &detail)
{
    // A check that fails does not end the row: "stored last module" with detail "0" is kept as
    // "stored last module (0): no", and only report() turns it into a failure.
    const QString line = detail.isEmpty() ? what : what + QStringLiteral(" (") + detail + u')';
    lines << line + (holds ? QStringLiteral(": yes") : QStringLiteral(": no"));
    if (!holds)
        faults << line;
}

void SeenOnRow::report() const
{
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; ")) + QStringLiteral("\n   seen: ") +
                                          lines.join(QStringLiteral("; "))));
}

bool into_other_application(OtherApplication &app, bool window_manager)
{
    app.start();
    if (QTest::currentTestFailed())
        return false;
    // The count is taken before the click, so that an earlier release is not mistaken for this
    // one.
    const int clicks = app.releases(QStringLiteral("button"));
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"), app.window(),
             QStringLiteral("60"), QStringLiteral("60"), QStringLiteral("click"), QStringLiteral("1")});
    if (!wait_for([&] { return app.releases(QStringLiteral("button")) > clicks; })) {
        QTest::qFail("xev got no click", __FILE__, __LINE__);
        return false;
    }
    // Without a window manager the click moves no keyboard focus, so it is set directly.
    if (!window_manager)
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), app.window()});
    return wait_for([] { return !QApplication::activeWindow(); }, 5000);
}

void pick_menu(const char *item_name)
{
    QAction *item = menu_item(QLatin1String(item_name));
    QVERIFY2(item, item_name);
    QMenu *menu = nullptr;
    for (QObject *o : item->associatedObjects())
        if ((menu = qobject_cast<QMenu *>(o)))
            break;
    QVERIFY(menu);
    QMenuBar *bar = main_window()->menuBar();
    // The geometry is the bar's own, so the item has to be in a menu that hangs directly on the
    // bar.
    click(bar, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY2(wait_for([&] { return menu->isVisible(); }), "the menu did not open");
    click(menu, menu->actionGeometry(item).center());
}

void close_box()
{
    QWidget *corner = main_window()->menuBar()->cornerWidget(Qt::TopRightCorner);
    QVERIFY2(corner && corner->isVisible(), "no close box");
    click(corner, QPoint(corner->width() - 8, corner->height() / 2));
}

RealMessages::RealMessages(bool window_manager, std::function<void(QMessageBox *)> up)
    : window_manager_(window_manager), up_(std::move(up))
{
    ui::clear_responder();
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] { close_one(); });
    poll_.start();
}

RealMessages::~RealMessages()
{
    poll_.stop();
    ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
}

int RealMessages::closed_after_a_while()
{
    wait_for([&] { return closed_ > 0 && !QApplication::activeModalWidget(); });
    // Another 600 ms, some 30 polls, lets a second message turn up and be counted.
    wait_for([] { return false; }, 600);
    return closed_;
}

void RealMessages::close_one()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || (window_manager_ && !box->isActiveWindow()))
        return;
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    if (!ok)
        return;
    // Clicking and waiting can let the timer fire again, which would answer the same box twice.
    poll_.stop();
    QPointer<QMessageBox> shown(box);
    if (up_)
        up_(box);
    click(ok);
    wait_for([&] { return !shown || !shown->isVisible(); });
    ++closed_;
    poll_.start();
}
