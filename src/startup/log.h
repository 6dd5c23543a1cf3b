#pragma once
// The run's log file and the central error handler.
#include "startup/error.h"
#include <QString>
#include <QVariant>

// Writes one line: date and time, then the category's form (0 = text only).
void write_log(int category, const QString &text, const QVariant &extra = QVariant());
// Writes date and time followed by text straight to the open log (": place event").
void write_log_line(const QString &text);
bool open_log_for_run();
void close_log();
void trim_log_file(const QString &path, int n);
int delete_old_files(const QString &folder, int days, const QString &extension);
// Reports a trapped error and brings the user interface back to a usable state.
void erkenne_fehler(const KvError &error);
void erkenne_fehler(int number);
