#pragma once
// The few procedures of the surrounding units the framework calls, in one place.
#include <QString>

struct KvError;
struct LncvTable;

namespace fw
{
void log_line(const QString &text); // ": place event" with date and time
void log(int category, const QString &text);
void trap(const KvError &e); // the central error handler
void set_lncv_count();       // for current_article_code
void reset_reply_capture();
int stop_programming();         // 0: every module a start reached was sent its stop
void programming_window_gone(); // the stop could not go out; it stays owed
// "Fehler beim verlassen des Programmiermodus: " with the result, and that the
// module may still be in programming mode.
void report_stop_failure(int result);
bool port_open();
void close_port();
void write_last_module_registry(int last_module, bool last_view);
// The LNCV save dialog: returns the path; cancelled sets cancelled.
QString choose_save_file(const QString &proposal, bool &cancelled);
bool write_values_file(const QString &path); // false: not written (reported)
void stop_toolbar_lamp();
} // namespace fw
