/*
 * Passes the dialogs' requests on to the main frame and the programming flags, so that a dialog
 * can do without the main window's own header.
 */
#include "dialogs/main_window_access.h"

#include "platform/main_frame.h"
#include "services/programming_state.h"

QWidget *main_window_widget()
{
    return main_frame().window();
}

void set_main_window_enabled_state(bool enabled)
{
    set_main_window_enabled(enabled);
}

void set_main_panel(int panel, const QString &text)
{
    set_status_panel(panel, text);
}

void main_window_normal_pointer()
{
    reset_main_pointer();
}

bool module_programming_on()
{
    return programming_on;
}

void set_article_open(bool open)
{
    article_open = open;
}
