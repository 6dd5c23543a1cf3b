/*
 * Carries out what the commands switch on the main window: menu items, buttons, progress bars,
 * status bar, lamp and the active child window. Items are switched by name through
 * set_main_item_enabled, widgets are found by objectName, and child windows go through the editor
 * framework when they are editor forms. No pointer is kept between calls; window and child are
 * looked up afresh each time, and a missing one is passed over.
 */
#include "mainwindow/command_ui.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/neighbours.h"
#include "mainwindow/main_bar.h"
#include "mainwindow/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

namespace
{

void set_items(std::initializer_list<const char *> names, bool enabled)
{
    for (const char *n : names)
        set_main_item_enabled(QLatin1String(n), enabled);
}

} // namespace

QWidget *main_control(const QString &name)
{
    MainWindow *mw = main_window();
    return mw ? mw->findChild<QWidget *>(name) : nullptr;
}

// Each call sets all four pairs, so the caller has to give the complete state and not only the
// flag that changes.
void set_command_buttons(bool on, bool off, bool read, bool write)
{
    set_items({"cmdAn", "btn1"}, on);
    set_items({"cmdAus", "btn2"}, off);
    set_items({"cmdLNCVladen", "btn3"}, read);
    set_items({"cmdSpeichern", "btn4"}, write);
}

void set_main_menus_enabled(bool enabled)
{
    set_items({"mnuMain_0", "mnuMain_10", "mnuMain_15", "mnuMain_20", "mnuMain_30"}, enabled);
}

void set_file_menu_items_enabled(bool enabled)
{
    set_items({"mnuDatei_10", "mnuDatei_20", "mnuDatei_30"}, enabled);
}

// QProgressBar shows a busy indicator when both limits are 0, and resets itself when its current
// value falls outside the new range.
void set_progress_range(int minimum, int maximum)
{
    MainWindow *mw = main_window();
    if (!mw)
        return;
    for (const char *n : {"progress", "RU_ProgressBar"})
        if (auto *bar = mw->findChild<QProgressBar *>(QLatin1String(n)))
            bar->setRange(minimum, maximum);
}

void set_panel(int panel, const QString &text)
{
    set_status_panel(panel, text);
}

void set_status_bar_visible(bool visible)
{
    if (MainWindow *mw = main_window())
        if (QStatusBar *sb = mw->findChild<QStatusBar *>(QStringLiteral("sbProgrammierung")))
            sb->setVisible(visible);
}

void start_lamp()
{
    if (MainWindow *mw = main_window())
        if (MainBar *bar = mw->main_bar())
            bar->timer()->start();
}

void stop_lamp()
{
    fw::stop_toolbar_lamp();
}

// The cast yields nullptr both for no active child and for a child that is not an editor form, so
// both give the empty tag.
QString active_child_tag()
{
    auto *form = qobject_cast<EditorForm *>(active_child_window());
    return form ? form->tag() : QString();
}

// Editor forms must take the framework's way out; a plain close() is only for other child windows.
void close_active_child_window()
{
    QWidget *child = active_child_window();
    if (auto *form = qobject_cast<EditorForm *>(child))
        close_editor_form(form);
    else if (child)
        child->close();
}

void hide_active_child_window()
{
    QWidget *child = active_child_window();
    if (auto *form = qobject_cast<EditorForm *>(child))
        hide_editor_form(form);
    else if (child)
        child->hide();
}
