/*
 * Gives lower-level code a single way to reach the main window, by way of one global frame
 * pointer. Helpers ask main_frame() for an object and act only if they get one, so they work the
 * same before a window exists. The frame is borrowed, not owned: whoever installs it must take it
 * away with nullptr before it is destroyed, or later calls use a dead object. The busy pointer is
 * state of its own, a flag that pairs each override cursor set here with one restore.
 */
#include "platform/main_frame.h"

#include "platform/keyboard_rule.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWidget>

namespace
{

bool g_busy = false;
// A plain base-class object, whose getters return nullptr; with it main_frame() can hand out a
// reference even when nothing is installed.
MainFrame g_no_frame;
MainFrame *g_frame = nullptr;
std::function<void()> g_factory;

} // namespace

MainFrame &main_frame()
{
    return g_frame ? *g_frame : g_no_frame;
}

void install_main_frame(MainFrame *frame)
{
    g_frame = frame;
}

void set_main_frame_factory(std::function<void()> create)
{
    g_factory = std::move(create);
}

MainFrame &ensure_main_frame()
{
    // The factory returns nothing, so it has to call install_main_frame itself; if it does not,
    // the caller gets the empty frame and the next call runs the factory again.
    if (!g_frame && g_factory)
        g_factory();
    return main_frame();
}

void set_status_panel(int panel, const QString &text)
{
    main_frame().set_status_panel(panel, text);
}

QString status_panel(int panel)
{
    return main_frame().status_panel(panel);
}

void set_main_item_enabled(const QString &name, bool enabled)
{
    QObject *o = main_frame().item(name);
    // QMenu must be tried before QWidget, because it is a QWidget too and would otherwise be
    // disabled itself instead of through its action.
    if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(enabled);
    else if (auto *m = qobject_cast<QMenu *>(o))
        m->menuAction()->setEnabled(enabled); // the title in the menu bar greys out too
    else if (auto *w = qobject_cast<QWidget *>(o))
        w->setEnabled(enabled);
}

bool main_item_enabled(const QString &name)
{
    QObject *o = main_frame().item(name);
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isEnabled();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->menuAction()->isEnabled();
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->isEnabled();
    return false;
}

void set_menu_checked(const QString &name, bool checked)
{
    if (auto *a = qobject_cast<QAction *>(main_frame().item(name))) {
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

bool menu_checked(const QString &name)
{
    auto *a = qobject_cast<QAction *>(main_frame().item(name));
    return a && a->isChecked();
}

QString article_text()
{
    QComboBox *combo = main_frame().article_box();
    return combo ? combo->currentText() : QString();
}

void set_article_text(const QString &text)
{
    QComboBox *combo = main_frame().article_box();
    if (!combo)
        return;
    if (combo->isEditable()) {
        combo->setEditText(text);
        return;
    }
    int i = combo->findText(text, Qt::MatchExactly);
    // In a fixed list an unknown text is appended and picked: with three entries it becomes index
    // 3. An unknown empty text leaves i at -1, which clears the choice.
    if (i < 0 && !text.isEmpty()) {
        combo->addItem(text);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

QLineEdit *module_address_box()
{
    return main_frame().module_address_box();
}

QString module_address_text()
{
    QLineEdit *box = module_address_box();
    return box ? box->text() : QString();
}

void set_module_address_text(const QString &text)
{
    // Locked, the box names the module in programming mode; only its owner changes it.
    if (QLineEdit *box = module_address_box(); box && !box->isReadOnly())
        box->setText(text);
}

void focus_module_address(bool select)
{
    QLineEdit *box = module_address_box();
    if (!box)
        return;
    if (select)
        box->selectAll();
    box->setFocus();
}

void set_main_window_enabled(bool enabled)
{
    set_enabled_keeping_keyboard(main_frame().window(), enabled);
}

bool main_window_enabled()
{
    QWidget *w = main_frame().window();
    return !w || w->isEnabled();
}

void busy_pointer()
{
    // Qt stacks override cursors, and normal_pointer pops only one, so a second push would leave
    // the hourglass standing.
    if (g_busy)
        return;
    g_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void normal_pointer()
{
    // Done before the flag is tested, so that a pointer set by show_main_wait_pointer goes even if
    // busy_pointer never ran.
    reset_main_pointer();
    if (!g_busy)
        return;
    g_busy = false;
    QApplication::restoreOverrideCursor();
}

void show_main_wait_pointer()
{
    if (QWidget *w = main_frame().window())
        w->setCursor(Qt::WaitCursor);
}

void reset_main_pointer()
{
    if (QWidget *w = main_frame().window())
        w->unsetCursor();
}

QMdiSubWindow *active_sub_window()
{
    QMdiArea *mdi = main_frame().mdi_area();
    // Unlike activeSubWindow, this still names the child window while another application is
    // active.
    return mdi ? mdi->currentSubWindow() : nullptr;
}
