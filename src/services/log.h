#pragma once
// The run's log file and the central error handler.
#include "platform/error.h"
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

// Writes one line: date and time, then the category's form (0 = text only;
// 1, 2, 13, 99, 100, 200, 500 = named, the extra value in the next 14-column
// print zone; any other = ": Unerwarteter Fehler im Modul " and the extra value).
void write_log(int category, const QString &text, const QVariant &extra = QVariant());
// Writes date and time followed by text straight to the open log (": place event").
void write_log_line(const QString &text);
// Writes text as a line of its own, without date and time.
void write_log_text(const QString &text);
// The line write_log writes at that moment (without CR LF).
QString format_log_line(const QDateTime &when, int category, const QString &text, const QVariant &extra);
// Date and time as a log line begins with, in the user's locale formats.
QString log_date_text(const QDate &d);
QString log_time_text(const QTime &t);
// The locale's word for a flag, as start lines write it.
QString log_flag_text(bool b);

// Creates the log file (opened for appending and closed again).
void create_log_file();
// Opens log_path for appending for the rest of the run.
bool open_log_for_run();
void close_log();
bool log_is_open();
// Tests fix the clock log lines are stamped with (an empty function: the real one).
void set_log_clock(std::function<QDateTime()> clock);

// Keeps the last n - 2 characters of the file, followed by CR LF; nothing when n < 2.
void trim_log_file(const QString &path, int n);
// Deletes the files of the folder whose extension is exactly extension and
// whose last change lies more than days calendar days back. The number deleted;
// 0 on any failure.
int delete_old_files(const QString &folder, int days, const QString &extension);

// Reports a trapped error and brings the user interface back to a usable state.
// 13 ends the program after its message; 35613 deletes KVT.conf.
void erkenne_fehler(const KvError &error);
void erkenne_fehler(int number);

// Set by the link: closes the serial port when it is open (the error handler's
// last step). Empty while no link exists.
extern std::function<void()> close_port_hook;
