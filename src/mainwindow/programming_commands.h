#pragma once
// The four commands that talk to a module as a whole; the click handlers of
// the main window's cmdAn, cmdAus, cmdLNCVladen and cmdSpeichern.

void programming_on_command();
void programming_off_command();
void read_module_command();
void write_module_command();

// True while one of the commands waits for the module.
bool module_exchange_running();

// The message and log line of a module write that ended with result 1 (serial
// port) or 2 (no answer); the log line only for 4 (values unsent, which the
// write reported itself); nothing for 0.
void report_module_write_failure(int result);

// Sends a stop still owed to a module that a start reached (one whose stop
// failed before); where it fails again, says that the module may still be in
// programming mode.
void send_stop_owed();
