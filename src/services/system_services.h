#pragma once
// Small services over the platform: rights, folders, files, the help file,
// downloads and the end of the program.
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

extern QString main_window_title; // filled by note_window for the restart program
extern int32_t main_process_id;

// True when the program runs with administrator rights (effective user root).
bool user_is_admin();
// True on a 64-bit system (logged at start as "64Bit OS").
bool system_is_64bit();
// Creates every missing level of the folder. On failure: throws KvError with
// the source "MakeDirectory:" when raise_errors is set, else returns false.
bool make_directory(const QString &path, bool raise_errors);
// The file's length in bytes, -1 when it cannot be read.
qint64 file_length_or_none(const QString &path);
// The user's Downloads folder, or an empty text when there is none.
QString get_downloads_folder();
// A registry value by its full path ("HKEY_CURRENT_USER\...\name"), empty on any failure.
QString read_registry_by_shell(const QString &full_path);
// Notes the window's title and the process id when it is visible, framed and titled.
void note_window(QWidget *window);

// Open the program's help file (help_file_path); where it is missing or no
// viewer opens it, a message says so.
void show_help_contents();
void show_help_index();

// Downloads the address into the file, waiting at most timeout_ms; ": download ok"
// is logged on success. Failures report nothing: the result is false.
bool download_update_file(const QString &address, const QString &file, bool clear_cache, int timeout_ms = 30000);

// Ends the program at once, without the main window's closing steps (the log
// is closed). Tests replace the ending with a hook that records it.
void end_program_now(int exit_code = 0);
void set_end_program_hook(std::function<void(int)> hook);
// Opens a file or folder with the desktop's opener; false when none opens it.
bool open_in_viewer(const QString &path);
// Tests replace what opens a file in its viewer (default: the desktop's opener).
void set_file_opener(std::function<bool(const QString &)> opener);
