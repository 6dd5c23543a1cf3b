#pragma once
// The program's entry: runs the start-up sequence and the event loop.
#include <QString>

int Main(int argc, char **argv);

// The start-up sequence up to the shown main window, for the given command
// line (the arguments after the program, joined by blanks). -1 when the
// program goes on into its event loop, otherwise the exit code (a second
// instance, a failure that ends the start).
int run_startup(const QString &command_line);

// Flags only written to the start lines.
extern bool running_as_admin;
extern bool is_wow64; // on this platform: the system is a 64-bit one

// Start-up steps that tests reach one by one.
bool remove_damaged_catalogue(); // deletes KVT.conf unless it holds 25 CRs; true when deleted
void trim_run_log();             // a log beyond 5,000,000 bytes keeps its last 65532 characters
void write_start_lines(bool catalogue_deleted);
