// Which clicks and keys move the keyboard out of a box: every real move runs the
// box's leaving step once, before what the move does; a click on nothing runs
// none; a leaving step that keeps the keyboard stops the move.
#include "platform/keyboard_rule.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QDialog>
#include <QShortcutEvent>
#include <QTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <utility>

namespace
{

// The steps of a box as the editors have them: entering and leaving are logged;
// a number above 4095 is refused on leaving and the box keeps the keyboard.
class Steps : public QObject
{
public:
    Steps(QLineEdit *box, QStringList &log) : QObject(box), box_(box), log_(log) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            log_ << QStringLiteral("enter %1").arg(box_->objectName());
        } else if (event->type() == QEvent::FocusOut && !refusing_) {
            log_ << QStringLiteral("leave %1").arg(box_->objectName());
            if (box_->text().toInt() > 4095) {
                refusing_ = true;
                log_ << QStringLiteral("refused");
                box_->setFocus();
                refusing_ = false;
            }
        }
        return false;
    }

private:
    QLineEdit *box_;
    QStringList &log_;
    bool refusing_ = false;
};

// A main window with one maximised editor page, as the program shows it.
struct Page {
    QStringList log;
    QMainWindow window;
    QWidget *page = new QWidget;
    QGroupBox *frame = new QGroupBox(QStringLiteral("Rahmen"));
    QLabel *label = new QLabel(QStringLiteral("Der Ausfahrmanager berücksichtigt"));
    QLineEdit *box = new QLineEdit;
    QLineEdit *other = new QLineEdit;
    QLabel *buddy = new QLabel(QStringLiteral("&Adresse"));
    QPushButton *button = new QPushButton(QStringLiteral("&zurück"));
    QTabWidget *tabs = new QTabWidget;
    QLineEdit *tab_box = new QLineEdit;
    QWidget *empty = new QWidget;
    QMenu *menu = nullptr;
    int pressed = 0;

    Page()
    {
        box->setObjectName(QStringLiteral("box"));
        other->setObjectName(QStringLiteral("other"));
        tab_box->setObjectName(QStringLiteral("tab_box"));
        new Steps(box, log);
        new Steps(other, log);
        new Steps(tab_box, log);
        buddy->setBuddy(other);
        QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
        auto *inner = new QVBoxLayout(frame);
        inner->addWidget(label);
        inner->addWidget(box);
        auto *track = new QWidget;
        (new QVBoxLayout(track))->addWidget(tab_box);
        tabs->addTab(track, QStringLiteral("Gleis 1"));
        tabs->addTab(new QWidget, QStringLiteral("Gleis 2"));
        empty->setMinimumHeight(60);
        auto *layout = new QVBoxLayout(page);
        for (QWidget *w : {static_cast<QWidget *>(frame), static_cast<QWidget *>(buddy), static_cast<QWidget *>(other),
                           static_cast<QWidget *>(tabs), static_cast<QWidget *>(button), empty})
            layout->addWidget(w);
        menu = window.menuBar()->addMenu(QStringLiteral("Allgem&ein"));
        menu->addAction(QStringLiteral("&Optionen"));
        auto *mdi = new QMdiArea;
        QMdiSubWindow *sub = mdi->addSubWindow(page);
        window.setCentralWidget(mdi);
        window.resize(500, 600);
        sub->showMaximized();
        window.show();
        window.activateWindow();
    }

    // Clicked into, typed into and not left.
    bool typed(QLineEdit *into, const QString &text)
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        QTest::mouseClick(into, Qt::LeftButton);
        if (QApplication::focusWidget() != into)
            return false;
        QTest::keyClick(into, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(into, text);
        log.clear();
        return into->text() == text;
    }
};

// Runs what the user does meanwhile on the first leaving step of a box, before the
// box's own step; counts the times the box is let go.
class WhileLeaving : public QObject
{
public:
    WhileLeaving(QLineEdit *box, std::function<void()> meanwhile) : QObject(box), meanwhile_(std::move(meanwhile))
    {
        box->installEventFilter(this);
    }
    int let_go = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == left_event())
            ++let_go;
        if (event->type() == QEvent::FocusOut && meanwhile_)
            std::exchange(meanwhile_, nullptr)();
        return false;
    }

private:
    std::function<void()> meanwhile_;
};

void click_in(QWidget *w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

} // namespace

class TestKeyboardRule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The rule comes with the program's library, as in the program.
        const QFocusEvent click(QEvent::FocusIn, Qt::MouseFocusReason);
        QVERIFY(moves_keyboard(&click));
    }

    // A click on a frame, a label or an empty part of the page takes the keyboard
    // nowhere: no step runs and the next key types on where the caret stood.
    void clickOnNothingIsNoMove_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("label") << "label";
        QTest::newRow("frame") << "frame";
        QTest::newRow("empty part of the page") << "empty";
        QTest::newRow("the page's window frame") << "sub";
    }
    void clickOnNothingIsNoMove()
    {
        QFETCH(QString, where);
        Page p;
        QVERIFY(p.typed(p.box, QStringLiteral("12")));
        QWidget *target = where == "label" ? p.label : where == "frame" ? p.frame : p.empty;
        QPoint at;
        if (where == "sub") {
            target = p.page->parentWidget();
            at = QPoint(target->width() - 3, target->height() - 3);
        } else if (where == "frame") {
            at = QPoint(3, p.frame->height() - 3);
        }
        click_in(target, at);
        QCOMPARE(QApplication::focusWidget(), p.box);
        QCOMPARE(p.log, QStringList());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QCOMPARE(p.box->text(), QStringLiteral("123"));
        QCOMPARE(p.log, QStringList());
    }

    // Clicking another box, Tab and a label's access key leave the box once.
    void realMovesLeaveOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Tab") << "tab";
        QTest::newRow("label's access key") << "buddy";
    }
    void realMovesLeaveOnce()
    {
        QFETCH(QString, how);
        Page p;
        QVERIFY(p.typed(p.box, QStringLiteral("12")));
        if (how == "click")
            click_in(p.other);
        else if (how == "tab")
            QTest::keyClick(p.box, Qt::Key_Tab);
        else
            QTest::keyClick(p.box, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(p.log.value(0), QStringLiteral("leave box"));
        QCOMPARE(p.log.count(QStringLiteral("leave box")), 1);
    }

    // A button's access key and a click on a tab leave the box before the button
    // is pressed or the tab changes; where the box keeps the keyboard, neither happens.
    void controlActsOnlyAfterTheLeave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("acts");
        for (const char *how : {"access key", "tab"}) {
            QTest::addRow("%s, accepted", how) << how << "500" << true;
            QTest::addRow("%s, refused", how) << how << "5000" << false;
        }
    }
    void controlActsOnlyAfterTheLeave()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(bool, acts);
        Page p;
        QLineEdit *box = how == "tab" ? p.tab_box : p.box;
        QVERIFY(p.typed(box, typed));
        QStringList seen;
        QObject::connect(p.button, &QPushButton::clicked, [&] { seen = p.log; });
        QObject::connect(p.tabs, &QTabWidget::currentChanged, [&] { seen = p.log; });
        if (how == "tab") {
            QTabBar *bar = p.tabs->tabBar();
            click_in(bar, bar->tabRect(1).center());
        } else {
            QTest::keyClick(box, Qt::Key_Z, Qt::AltModifier);
        }
        const bool acted =
            how == "tab" ? p.tabs->currentIndex() == 1 : QTest::qWaitFor([&] { return p.pressed > 0; }, 500);
        QCOMPARE(acted, acts);
        QCOMPARE(p.log.count(QStringLiteral("leave %1").arg(box->objectName())), 1);
        if (acts) {
            QCOMPARE(seen.value(0), QStringLiteral("leave %1").arg(box->objectName()));
        } else {
            QCOMPARE(QApplication::focusWidget(), box);
            QCOMPARE(box->text(), typed);
        }
    }

    // A window of the program's own opens over a menu the user asked for by keys
    // (the options, asked for twice at once): the menu closes, and once the window
    // is closed the keyboard is back in the box, not on the menu bar.
    void windowOverAMenuLeavesTheKeyboardInTheBox()
    {
        Page p;
        QVERIFY(p.typed(p.box, QStringLiteral("12")));
        QTest::keyClick(p.box, Qt::Key_E, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([&] { return p.menu->isVisible(); }));
        QDialog options(&p.window);
        QTimer::singleShot(0, &options, [&] {
            p.menu->close();
            QTimer::singleShot(50, &options, &QDialog::reject);
            options.exec();
        });
        QVERIFY(QTest::qWaitFor([&] { return !p.menu->isVisible() && !options.isVisible(); }));
        p.window.activateWindow(); // as the window manager does below a closed window
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        QCOMPARE(QApplication::focusWidget(), p.box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QCOMPARE(p.box->text(), QStringLiteral("123"));
        QCOMPARE(p.log, QStringList());
    }

    // The click that brings the window back from another one reaches it before
    // its activation where no window manager comes between: a click into another
    // box leaves the box first; a click on nothing leaves it holding the keyboard.
    void clickIntoTheInactiveWindow_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("holder"); // once the window is active again
        QTest::addColumn<QStringList>("log");
        QTest::newRow("another box") << "other"
                                     << "12"
                                     << "other" << QStringList{"leave box", "enter other"};
        QTest::newRow("nothing") << "label"
                                 << "12"
                                 << "box" << QStringList{};
        QTest::newRow("refused") << "other"
                                 << "5000"
                                 << "box" << QStringList{"leave box", "refused"};
        // A tab takes no keyboard on a click: the box is left all the same.
        QTest::newRow("tab") << "tab"
                             << "12"
                             << "" << QStringList{"leave tab_box"};
        QTest::newRow("tab, refused") << "tab"
                                      << "5000"
                                      << "tab_box" << QStringList{"leave tab_box", "refused"};
    }
    void clickIntoTheInactiveWindow()
    {
        QFETCH(QString, where);
        QFETCH(QString, typed);
        QFETCH(QString, holder);
        QFETCH(QStringList, log);
        Page p;
        QVERIFY(p.typed(where == "tab" ? p.tab_box : p.box, typed));
        QWidget elsewhere;
        elsewhere.setGeometry(600, 0, 200, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QCOMPARE(p.log, QStringList());

        if (where == "tab")
            click_in(p.tabs->tabBar(), p.tabs->tabBar()->tabRect(1).center());
        else
            click_in(where == "other" ? static_cast<QWidget *>(p.other) : p.label);
        p.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        if (where == "tab") {
            QCOMPARE(p.tabs->currentIndex(), holder.isEmpty() ? 1 : 0);
            if (!holder.isEmpty())
                QCOMPARE(QApplication::focusWidget()->objectName(), holder);
        } else {
            QCOMPARE(QApplication::focusWidget()->objectName(), holder);
        }
        p.log.removeAll(QStringLiteral("enter box"));
        p.log.removeAll(QStringLiteral("enter tab_box"));
        QCOMPARE(p.log, log);
    }

    // The window comes back while the leaving step of a box runs (its message
    // turns the event loop, as without a window manager when the click that
    // tried to leave brought the window back): the step runs once, and the box
    // that keeps the keyboard is not let go, so it keeps what was typed.
    void windowBackWhileTheBoxDecides()
    {
        Page p;
        QVERIFY(p.typed(p.tab_box, QStringLiteral("5000")));
        QWidget elsewhere;
        elsewhere.setGeometry(600, 0, 200, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        bool back = false;
        auto *watch = new WhileLeaving(p.tab_box, [&] {
            p.window.activateWindow();
            back = QTest::qWaitForWindowActive(&p.window);
        });

        click_in(p.tabs->tabBar(), p.tabs->tabBar()->tabRect(1).center());
        QVERIFY(back);
        QCOMPARE(p.tabs->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), p.tab_box);
        p.log.removeAll(QStringLiteral("enter tab_box"));
        QCOMPARE(p.log, (QStringList{"leave tab_box", "refused"}));
        QCOMPARE(watch->let_go, 0);
        QCOMPARE(p.tab_box->text(), QStringLiteral("5000"));
    }

    // A command that takes the values out asks the box holding the keyboard
    // first: its leaving step runs once, the box keeps the keyboard with its
    // caret, and a refused number stops the command. Asked again for the same
    // text (a command within a command), the step does not run again.
    void commandAsksTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<bool>("lets_go");
        QTest::addColumn<QStringList>("log");
        for (bool inactive : {false, true}) {
            const char *where = inactive ? "window inactive" : "window active";
            QTest::addRow("accepted, %s", where) << "500" << inactive << true << QStringList{"leave box"};
            QTest::addRow("refused, %s", where) << "5000" << inactive << false << QStringList{"leave box", "refused"};
        }
    }
    void commandAsksTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, inactive);
        QFETCH(bool, lets_go);
        QFETCH(QStringList, log);
        Page p;
        QVERIFY(p.typed(p.box, typed));
        p.box->setCursorPosition(1);
        QWidget elsewhere;
        if (inactive) {
            elsewhere.setGeometry(600, 0, 200, 100);
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        }
        QCOMPARE(box_lets_go(p.box), lets_go);
        p.log.removeAll(QStringLiteral("enter box"));
        QCOMPARE(p.log, log);
        QCOMPARE(p.window.focusWidget(), p.box);
        QCOMPARE(p.box->text(), typed);
        QCOMPARE(p.box->cursorPosition(), 1);
        QCOMPARE(box_lets_go(p.box), lets_go);
        QCOMPARE(p.log.count(QStringLiteral("leave box")), lets_go ? 1 : 2);
        if (!inactive) {
            // Typed into again: left again.
            QTest::keyClick(p.box, Qt::Key_End);
            QTest::keyClicks(p.box, QStringLiteral("1"));
            box_lets_go(p.box);
            QCOMPARE(p.log.count(QStringLiteral("leave box")), lets_go ? 2 : 3);
        }
    }

    // A click whose move out of the box was refused does nothing where it landed.
    void refusedClickDoesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("acts");
        QTest::newRow("accepted") << "500" << true;
        QTest::newRow("refused") << "5000" << false;
    }
    void refusedClickDoesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, acts);
        Page p;
        QVERIFY(p.typed(p.box, typed));
        click_in(p.button);
        QCOMPARE(p.pressed, acts ? 1 : 0);
        QCOMPARE(p.log.count(QStringLiteral("leave box")), 1);
        QCOMPARE(QApplication::focusWidget(), acts ? static_cast<QWidget *>(p.button) : p.box);
    }

    // A shortcut that comes while a modal window of the program is up, before
    // it took the keyboard, is the modal window's: the window beneath does nothing.
    void shortcutBeneathAModalWindow()
    {
        Page p;
        QVERIFY(p.typed(p.box, QStringLiteral("12")));
        QAction save(QStringLiteral("&Speichern"));
        save.setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        p.window.addAction(&save);
        int saved = 0;
        QObject::connect(&save, &QAction::triggered, [&] { ++saved; });
        QShortcutEvent key(save.shortcut(), 1);
        QDialog message(&p.window);
        message.setModal(true);
        message.show();
        QCoreApplication::sendEvent(&save, &key);
        QCOMPARE(saved, 0);
        message.hide();
        QCoreApplication::sendEvent(&save, &key);
        QCOMPARE(saved, 1);
    }
};

QTEST_MAIN(TestKeyboardRule)
#include "tst_keyboard_rule.moc"
