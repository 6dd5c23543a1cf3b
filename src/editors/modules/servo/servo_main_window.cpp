#include "editors/modules/servo/servo_main_window.h"

#include "mainwindow/main_window.h"

QWidget *servo_table_owner()
{
    return main_window();
}

void show_main_window_normal()
{
    if (MainWindow *mw = main_window())
        mw->setWindowState(mw->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}
