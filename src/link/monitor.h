#pragma once
// The LocoNet monitor's state, its line texts and its trace file. The window
// frmMonitor (monitor_window.h) shows the lines.
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <functional>

extern bool monitor_window_open;        // keeps the port open when an editor closes
extern bool monitor_hex;                // every message as hexadecimal bytes
extern bool monitor_ascii_hex;          // messages without a text of their own as "HEX: " lines
extern bool monitor_trace_on;           // trace file switched on
extern QString monitor_trace_name;      // name given for the trace file (kept after it is switched off)
extern int32_t monitor_pending_request; // 188 after a switch-state request was shown

// Bytes 0..20 of the last slot-data message of each slot 0..128 (0 where none was seen).
inline constexpr int kMonitorSlots = 129;
inline constexpr int kMonitorSlotPlaces = 21;
using MonitorSlotTable = std::array<std::array<int16_t, kMonitorSlotPlaces>, kMonitorSlots>;
extern MonitorSlotTable monitor_slot_table;

// Two upper-case hexadecimal digits.
QString hex_byte_text(int b);
// The monitor line of one message (the checksum byte included); empty for none.
// Remembers slot data and switch-state requests for the messages that follow.
QString monitor_message_text(const int32_t *bytes, int length);
// A message whose checksum fails: marked as damaged, then every byte.
QString monitor_damaged_text(const int32_t *bytes, int length);
// Every byte as hex_byte_text and a blank.
QString monitor_hex_text(const int32_t *bytes, int length);
// The receiver's hook: formats the message in rx_buffer into the window and the trace.
void format_monitor_message();

// Seconds since midnight as "000000.000" with the locale's decimal separator.
QString monitor_time_stamp(const QTime &time);
// The clock trace stamps come from (tests fix it; an empty function: the real one).
void set_monitor_clock(std::function<QTime()> clock);
QTime monitor_clock();

// The trace file app_dir/<name>.txt, opened for appending. A name holding a
// path separator or "..", or a file that cannot be opened, gives the reason.
bool open_monitor_trace(const QString &name, QString *error);
bool monitor_trace_is_open();
// One line ended with CR LF (nothing while no trace file is open).
void write_monitor_trace(const QString &line);
void close_monitor_trace();
