#include "dialogs/main_window_access.h"

#include <QWidget>

MainWindowAccess main_window_access;

QWidget *main_window_widget()
{
    return main_window_access.window ? main_window_access.window() : nullptr;
}

void set_main_window_enabled_state(bool enabled)
{
    if (QWidget *w = main_window_widget())
        w->setEnabled(enabled);
}

void set_main_panel(int panel, const QString &text)
{
    if (main_window_access.panel)
        main_window_access.panel(panel, text);
}

void main_window_normal_pointer()
{
    if (QWidget *w = main_window_widget())
        w->unsetCursor();
}

bool module_programming_on()
{
    return main_window_access.programming_on && main_window_access.programming_on();
}

void set_article_open(bool open)
{
    if (main_window_access.set_article_open)
        main_window_access.set_article_open(open);
}
