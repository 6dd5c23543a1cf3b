// The keyboard stays where the user put it: a command or a window of the
// program's own (the options, the batch aid, the reset dialog, the monitor, the
// toolbar's on and write) gives it back to the widget that held it, caret and
// selection as they were. Above all it never lands in the toolbar's address
// box, where the next digit would re-address the module at the write.
#include "dialogs/options_dialog.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/input_helpers.h"
#include "linked_program.h"
#include "services/settings.h"
#include "support/shown_dialogs.h"
#include "memory_page_fixture.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

using namespace linked;
using namespace modetest;

namespace
{

constexpr int kAddress = 3;

// The module read from the simulator, and the widget the user puts the keyboard into.
struct Start {
    int article_code;
    QMap<int, int> module;
    const char *box; // the widget's name
    int index;
    const char *typed; // typed into it when it is a box
};

Start start_of(const QString &module)
{
    if (module == QLatin1String("72140"))
        return {7214, {{4, 37}}, "txtWartezeit", -1, "4"};
    if (module == QLatin1String("74310"))
        return {7431, {{10, 50}}, "cmdProgHilfe", -1, nullptr};
    if (module == QLatin1String("81500"))
        return {8150, {{14, 31320}, {16, 205}}, "cmdLoeschen", -1, nullptr};
    // Servo 1 in table mode: its position table opens.
    if (module == QLatin1String("75400"))
        return {7540, {{47, 1}, {51, 2}}, "cmdTabelle", 470, nullptr};
    return {0, {}, "", -1, nullptr};
}

// A window of the program's own, shown over the main window, as the user sees it: active.
QWidget *shown_window(const char *name)
{
    QWidget *w = nullptr;
    [&] { QTRY_VERIFY((w = shown_window(QString::fromLatin1(name)))); }();
    if (w) {
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
    return w;
}

void click_button_of(QWidget *window, const char *name)
{
    auto *b = window ? window->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
    QVERIFY2(b && b->isEnabled() && b->isVisible(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Closes a window of the program's own as the user does: its button, its close
// box (the window manager's close request) or Escape.
void close_window(QWidget *window, const QString &way, const char *button)
{
    QVERIFY(window);
    QPointer<QWidget> w(window);
    if (way == QLatin1String("button")) {
        click_button_of(window, button);
    } else if (way == QLatin1String("close box")) {
        QCloseEvent close;
        QCoreApplication::sendEvent(window, &close);
        if (close.isAccepted())
            window->hide();
    } else {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
    }
    QTRY_VERIFY(!w || !w->isVisible());
    // The window manager activates the window below.
    QApplication::setActiveWindow(main_window());
    QCoreApplication::processEvents();
}

} // namespace

class TestKeyboardComesBackE2E : public QObject, LinkedProgram
{
    Q_OBJECT

private slots:
    void init()
    {
        memtest::quiet_platform_notes();
        start_active();
    }
    void cleanup() { stop(); }

    // After each of them the next key goes where the user was typing: the box
    // keeps its text and caret, the address box and LNCV 0 stay, and the write
    // sends no new address.
    void keyboardComesBack_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("what"); // what takes the keyboard for a while
        QTest::addColumn<QString>("way");  // how it ends
        QTest::newRow("options, Übernehmen") << "72140"
                                             << "options"
                                             << "button";
        QTest::newRow("options, Abbrechen") << "72140"
                                            << "options"
                                            << "cancel";
        QTest::newRow("options, close box") << "72140"
                                            << "options"
                                            << "close box";
        QTest::newRow("options, Escape") << "72140"
                                         << "options"
                                         << "Escape";
        QTest::newRow("on") << "72140"
                            << "on"
                            << "";
        QTest::newRow("monitor, menu") << "72140"
                                       << "monitor"
                                       << "menu";
        QTest::newRow("monitor, close box") << "72140"
                                            << "monitor"
                                            << "close box";
        QTest::newRow("batch aid, close box") << "74310"
                                              << "batch aid"
                                              << "close box";
        QTest::newRow("batch aid, Escape") << "74310"
                                           << "batch aid"
                                           << "Escape";
        QTest::newRow("reset dialog, Abbrechen") << "81500"
                                                 << "reset"
                                                 << "button";
        QTest::newRow("position table time step, write") << "75400"
                                                         << "position table"
                                                         << "write";
    }
    void keyboardComesBack()
    {
        QFETCH(QString, module);
        QFETCH(QString, what);
        QFETCH(QString, way);
        const Start at = start_of(module);
        const int m = link_->sim.add_module(at.article_code, kAddress, at.module);
        QVERIFY(Program::pick(module));
        switch_on_at(QString::number(kAddress));
        click_main_button("btn3");
        QVERIFY(!values_modified);
        QLineEdit *address = module_address_box();

        // Where the user puts the keyboard.
        QPointer<QWidget> holder = ctl(QLatin1String(at.box), at.index);
        QVERIFY(holder);
        if (auto *box = qobject_cast<QLineEdit *>(holder.data())) {
            retype_box(box, QLatin1String(at.typed));
        } else {
            // The press gives the button the keyboard, the release opens its window.
            QTest::mousePress(holder, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), holder.data());
            QTest::mouseRelease(holder, Qt::LeftButton);
        }
        if (what == QLatin1String("position table")) {
            QWidget *table = shown_window("frmServoTabelle");
            QVERIFY(table);
            holder = table->findChild<QLineEdit *>(QStringLiteral("txtZeit"));
            QVERIFY(holder);
            retype_box(static_cast<QLineEdit *>(holder.data()), QStringLiteral("5"));
        }
        auto *box = qobject_cast<QLineEdit *>(holder.data());
        const QString text = box ? box->text() : QString();
        const int caret = box ? box->cursorPosition() : 0;

        if (what == QLatin1String("options")) {
            pick_menu_item(menu_item(QStringLiteral("mnuAllgemein_10")));
            QWidget *dialog = shown_window("frmOptionen");
            if (way == QLatin1String("button")) {
                // Übernehmen takes a change: another gauge.
                QTabBar *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->tabBar();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
                auto *other =
                    dialog->findChild<QAbstractButton *>(QStringLiteral("opSpurweite_%1").arg((Spurweite + 1) % 5));
                QVERIFY(other);
                QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(8, other->height() / 2));
            }
            close_window(dialog, way == QLatin1String("cancel") ? QStringLiteral("button") : way,
                         way == QLatin1String("cancel") ? "cmdCancel" : "cmdOK");
        } else if (what == QLatin1String("on")) {
            click_main_button("btn4"); // the write ends programming
            QVERIFY(!programming_on);
            click_main_button("btn1");
            QVERIFY(programming_on);
        } else if (what == QLatin1String("monitor")) {
            pick_menu_item(menu_item(QStringLiteral("mnuMoni_10")));
            QWidget *monitor = shown_window("frmMonitor");
            if (way == QLatin1String("menu")) {
                // The user clicks the main window: the window system activates it.
                main_window()->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(main_window()));
                pick_menu_item(menu_item(QStringLiteral("mnuMoni_20")));
                QTRY_VERIFY(!monitor->isVisible());
                QCoreApplication::processEvents();
            } else {
                close_window(monitor, way, nullptr);
            }
        } else if (what == QLatin1String("batch aid")) {
            close_window(shown_window("frm743103"), way, nullptr);
        } else if (what == QLatin1String("reset")) {
            close_window(shown_window("frmRESET"), way, "cmdCancel");
        } else if (what == QLatin1String("position table")) {
            click_main_button("btn4");
            QCOMPARE(link_->sim.value(m, 51), 5);
            // Programming on again for the next write, the keyboard still in the table.
            click_main_button("btn1");
            QVERIFY(programming_on);
        }
        QVERIFY(holder);
        QCOMPARE(QApplication::focusWidget(), holder.data());
        if (box && box->text() != text) {
            // A refill rewrote it: the next key types over what the module holds.
            QCOMPARE(box->selectedText(), box->text());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
            QCOMPARE(box->text(), QStringLiteral("7"));
        } else if (box) {
            QCOMPARE(box->cursorPosition(), caret);
            QVERIFY(!box->hasSelectedText());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
            QCOMPARE(box->text(), text + u'7');
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        }
        QCOMPARE(address->text(), QString::number(kAddress));
        QCOMPARE(lncv_values[0], kAddress);
        if (!programming_on)
            click_main_button("btn1");
        QVERIFY(programming_on);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 0), kAddress);
        if (module == QLatin1String("72140"))
            QCOMPARE(link_->sim.value(m, 4), numeric_int(box->text()));
    }
};

QTEST_MAIN(TestKeyboardComesBackE2E)
#include "tst_keyboard_comes_back_e2e.moc"
