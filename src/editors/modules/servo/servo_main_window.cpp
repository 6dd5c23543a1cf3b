#include "editors/modules/servo/servo_main_window.h"

#include "mainwindow/main_window.h"
#include "mainwindow/programming_state.h"

bool module_programming_on()
{
    return programming_on;
}

QWidget *servo_table_owner()
{
    return main_window();
}

void show_main_window_normal()
{
    if (MainWindow *mw = main_window())
        mw->setWindowState(mw->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}
