/*
 * Forwards the framework's calls to the link, the services and the main window. Many functions
 * pass their arguments straight on; a few adapt them, by limiting the LNCV count, turning a dialog
 * result into a flag, or filling in the shared table and header for a file. They keep no state of
 * their own and work on the program's global values.
 */
#include "editors/framework/neighbours.h"

#include "platform/error.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/log.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/own_texts.h"
#include "texts/texts.h"
// The link behind the framework's calls.
#include "link/link.h"
#include "link/lncv_file.h"
#include "link/lncv_protocol.h"
#include "link/programming_mode.h"
#include "link/receiver.h"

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
    // The lookup sets the global count, so the limit has to come after it; a count of 3000 becomes
    // 2048 and a negative one 0.
    set_lncv_count_for_article();
    // The tables end at LNCV 2048, whatever a catalogue entry says.
    lncv_count = std::clamp(lncv_count, 0, kLncvMaxIndex);
}

void reset_reply_capture()
{
    ::reset_reply_capture();
}
int stop_programming()
{
    return programming_mode::stop();
}
void programming_window_gone()
{
    programming_mode::window_gone();
}
void report_stop_failure(int result)
{
    ui::message_box(get_text(8010) + QString::number(result) + QStringLiteral("\r\n\r\n") +
                        programming_mode::stop_module_text(),
                    ui::OkOnly | ui::Critical);
}
bool port_open()
{
    return port_is_open();
}
void close_port()
{
    ::close_port();
}

void write_last_module_registry(int last_module, bool last_view)
{
    write_registry_value(1, registry_key, QStringLiteral("xLastModule"), QString::number(last_module), 1);
    write_registry_value(1, registry_key, QStringLiteral("xLastView"), last_view, 3);
}

QString choose_save_file(const QString &proposal, bool &cancelled)
{
    int16_t result = 0;
    const QString path = choose_lncv_save_file(proposal, result);
    // Only cancelling sets the flag; any other result leaves it false, and the caller has just the
    // path to go by.
    cancelled = result == kSaveCancelled;
    return path;
}

bool write_values_file(const QString &path)
{
    return write_lncv_file(lncv_values, path, lncv_file_header);
}

void stop_toolbar_lamp()
{
    main_frame().stop_lamp();
}

} // namespace fw
