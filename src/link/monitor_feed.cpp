/*
 * Takes each received message from the receive buffer to the window and, if wanted, to the trace
 * file. format_monitor_message trims the window's text, tests the checksum, picks one of three
 * formats and appends the result; the same text goes to the trace behind a time stamp. The clock
 * and the open trace file are kept here between calls, and a null file pointer means that no trace
 * is open.
 */
#include "link/monitor.h"

#include "link/monitor_window.h"
#include "link/receiver.h"
#include "services/app_paths.h"
#include "texts/own_texts.h"

#include <QFile>
#include <memory>

bool monitor_window_open = true;

namespace
{

std::function<QTime()> g_clock;
std::unique_ptr<QFile> g_trace;

} // namespace

void format_monitor_message()
{
    // A closed window ends the tracing of messages too, as this comes before everything else.
    if (!monitor_window_open)
        return;
    const int length = std::clamp(static_cast<int>(rx_length), 0, kRxBufferSize);
    cut_monitor_text();
    QString text;
    if (!loconet_checksum_ok(rx_buffer.data(), length)) {
        // Shown for what it is, and kept out of the slot table and the pending request.
        text = monitor_damaged_text(rx_buffer.data(), length);
        if (monitor_hex)
            append_monitor_text(text);
        else
            append_monitor_line(text);
    } else if (monitor_hex) {
        // HEX output bypasses monitor_message_text, so slot data and requests are not remembered
        // meanwhile.
        text = monitor_hex_text(rx_buffer.data(), length);
        append_monitor_text(text);
    } else {
        text = monitor_message_text(rx_buffer.data(), length);
        append_monitor_line(text);
    }
    if (!text.isEmpty() && monitor_trace_on && !monitor_trace_name.isEmpty())
        write_monitor_trace(monitor_time_stamp(monitor_clock()) + QStringLiteral(" - ") + text);
}

void set_monitor_clock(std::function<QTime()> clock)
{
    g_clock = std::move(clock);
}

QTime monitor_clock()
{
    return g_clock ? g_clock() : QTime::currentTime();
}

bool open_monitor_trace(const QString &name, QString *error)
{
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral(".."))) {
        if (error)
            *error = own_text(OwnText::TraceNameWithFolder).arg(name);
        return false;
    }
    auto file = std::make_unique<QFile>(app_dir + u'/' + name + QStringLiteral(".txt"));
    if (!file->open(QIODevice::Append)) {
        if (error)
            *error =
                own_text(OwnText::TraceNotOpened).arg(file->fileName()) + QStringLiteral("\r\n") + file->errorString();
        return false;
    }
    // Replaced only after a successful open, so a failure leaves a trace already open as it was.
    g_trace = std::move(file);
    return true;
}

bool monitor_trace_is_open()
{
    return g_trace != nullptr;
}

void write_monitor_trace(const QString &line)
{
    if (!g_trace)
        return;
    g_trace->write(line.toLatin1() + "\r\n");
    // Each line reaches the disk at once, so a crash loses none of the trace.
    g_trace->flush();
}

void close_monitor_trace()
{
    g_trace.reset();
}
