#include "editors/framework/neighbours.h"

#include "mainwindow/main_bar.h"
#include "mainwindow/main_window.h"
#include "startup/app_paths.h"
#include "startup/catalogue.h"
#include "startup/error.h"
#include "startup/log.h"
#include "startup/settings.h"
#include "startup/working_state.h"

#include <QTimer>
#include <algorithm>

namespace fw
{

void log_line(const QString &text)
{
    write_log_line(text);
}
void log(int category, const QString &text)
{
    write_log(category, text);
}
void trap(const KvError &e)
{
    erkenne_fehler(e);
}

void set_lncv_count()
{
    set_lncv_count_for_article();
    // The tables end at LNCV 2048, whatever a catalogue entry says.
    lncv_count = std::clamp(lncv_count, 0, kLncvMaxIndex);
}

void reset_reply_capture() {}
int stop_programming(int, int)
{
    return 0;
}
bool port_open()
{
    return false;
}
void close_port()
{
    if (close_port_hook)
        close_port_hook();
}

void write_last_module_registry(int last_module, bool last_view)
{
    write_registry_value(1, registry_key, QStringLiteral("xLastModule"), QString::number(last_module), 1);
    write_registry_value(1, registry_key, QStringLiteral("xLastView"), last_view, 3);
}

QString choose_save_file(const QString &, bool &cancelled)
{
    cancelled = true;
    return QString();
}

void write_values_file(const QString &) {}

void stop_toolbar_lamp()
{
    // A lamp stopped in its lit phase would go on showing programming mode.
    if (MainWindow *mw = main_window())
        if (MainBar *bar = mw->main_bar()) {
            bar->timer()->stop();
            bar->show_dark_lamp();
        }
}

} // namespace fw
