/*
 * Forwards calls from the automation mode pages to the main window and to the settings,
 * programming and change-tracking services. Most functions hand straight over to one service.
 * Those for hints, the status bar, the programming commands and closing a page add a step of their
 * own.
 */
#include "editors/automation/modes/main_window_glue.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "platform/main_frame.h"
#include "services/change_tracking.h"
#include "services/programming_state.h"
#include "services/settings.h"

#include <QMdiSubWindow>
#include <QString>

bool programming_is_on()
{
    return programming_on;
}

void refresh_modified_state_now()
{
    update_modified_state();
}

void run_programming_on()
{
    main_frame().run_programming_on();
}

void run_programming_off()
{
    main_frame().run_programming_off();
}

void show_busy_pointer()
{
    busy_pointer();
}

void show_normal_pointer()
{
    normal_pointer();
}

void focus_toolbar_address()
{
    focus_module_address(false);
}

void show_two_module_hint()
{
    show_hint_regardless(100);
}

void show_hint_regardless(int topic)
{
    // Saved rather than assumed false: a call made while Mflag is already true must leave it true.
    const bool saved = Mflag;
    Mflag = true;
    main_frame().show_hint(QString(), topic);
    Mflag = saved;
}

void show_hint(const QString &text, int topic)
{
    main_frame().show_hint(text, topic);
}

void set_status_panel_text(int panel, const QString &text)
{
    set_status_panel(panel, text);
}

void show_status_bar(bool shown)
{
    // The item is looked up by name; if it is missing or no widget, the cast gives null and
    // nothing happens.
    if (auto *bar = qobject_cast<QWidget *>(main_frame().item(QStringLiteral("sbProgrammierung"))))
        bar->setVisible(shown);
}

void enable_main_window(bool enabled)
{
    set_main_window_enabled(enabled);
}

void enable_active_page(bool enabled)
{
    set_active_child_enabled(enabled);
}

void show_programming_off_commands()
{
    // Sets item states only; run_programming_off is not called here.
    set_main_item_enabled(QStringLiteral("cmdAn"), true);
    set_main_item_enabled(QStringLiteral("btn1"), true);
    for (const char *n : {"cmdAus", "btn2", "cmdLNCVladen", "btn3", "cmdSpeichern", "btn4"})
        set_main_item_enabled(QLatin1String(n), false);
}

void close_active_page()
{
    // An active child that is no EditorForm, or none at all, is left alone.
    if (auto *form = qobject_cast<EditorForm *>(active_child_window()))
        close_editor_form(form);
}
