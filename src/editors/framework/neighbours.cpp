#include "editors/framework/neighbours.h"

#include "mainwindow/main_window.h"
#include "startup/error.h"
#include "startup/working_state.h"

#include <QSettings>
#include <QTimer>

namespace fw
{

void log_line(const QString &) {}
void log(int, const QString &) {}
void trap(const KvError &) {}
void set_lncv_count() {}
void reset_reply_capture() {}
int stop_programming(int, int)
{
    return 0;
}
bool port_open()
{
    return false;
}
void close_port() {}

void write_last_module_registry(int last_module, bool last_view)
{
    QSettings s(QStringLiteral("Morvenhal"), QStringLiteral("Korvista"));
    s.setValue(QStringLiteral("xLastModule"), QString::number(last_module));
    s.setValue(QStringLiteral("xLastView"), last_view ? 1 : 0);
}

QString choose_save_file(const QString &, bool &cancelled)
{
    cancelled = true;
    return QString();
}

void write_values_file(const QString &) {}

void stop_toolbar_lamp()
{
    if (MainWindow *mw = main_window())
        if (auto *t = mw->findChild<QTimer *>(QStringLiteral("tmrMainBar")))
            t->stop();
}

bool opt_expert()
{
    return false;
}
bool opt_expert10()
{
    return false;
}
bool opt_mflag_tabelle()
{
    return false;
}
bool opt_lastview()
{
    return false;
}
int &last_module()
{
    static int v = 0;
    return v;
}

} // namespace fw
