/*
 * Fetches the main window from the frame at each call, keeping no pointer.
 */
#include "editors/modules/servo/servo_main_window.h"

#include "platform/main_frame.h"

#include <QWidget>

QWidget *servo_table_owner()
{
    return main_frame().window();
}

void show_main_window_normal()
{
    // Other state bits, such as full screen, stay set.
    if (QWidget *mw = main_frame().window())
        mw->setWindowState(mw->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}
