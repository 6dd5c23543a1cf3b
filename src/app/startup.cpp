/*
 * Brings the program up and runs it until its exit code is known. Main sees to a QApplication and
 * the close handler, then calls run_startup, which registers the hooks and turns faults into exit
 * code 1. The steps themselves stand in sequence, where order matters: paths come before the files
 * found through them, the log before the lines written to it, the language before the texts. A
 * code of 0 or above ends the program at once; -1 sends Main into the event loop.
 */
#include "app/startup.h"

#include "app/editor_families.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/unload_forms.h"
#include "link/programming_mode.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "platform/close_request.h"
#include "platform/error.h"
#include "platform/single_instance.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/language.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <memory>

bool running_as_admin = false;
bool is_wow64 = false;

namespace
{
constexpr qint64 kLogTrimAbove = 5'000'000;
constexpr int kLogTrimLength = 65534;
} // namespace

bool remove_damaged_catalogue()
{
    // The count must match exactly, so a file with one line too many is deleted just like one cut
    // short.
    if (count_lines(catalogue_conf_path) == kBuiltInArticles)
        return false;
    delete_catalogue_file();
    return true;
}

void trim_run_log()
{
    // The limit itself is still allowed: 5,000,000 bytes stay as they are, 5,000,001 are trimmed.
    if (file_length_or_none(log_path) > kLogTrimAbove)
        trim_log_file(log_path, kLogTrimLength);
}

void write_start_lines(bool catalogue_deleted)
{
    // One reading of the clock serves both date and time, so the two cannot fall on different
    // sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    write_log(0, QStringLiteral(" Last Run: ") + log_date_text(now.date()) + u'-' + log_time_text(now.time()) +
                     QStringLiteral("  Version: ") + version_text + QStringLiteral(" 64Bit OS: ") +
                     log_flag_text(is_wow64));
    write_log(0, QStringLiteral(" User hat Adminrechte: ") + log_flag_text(running_as_admin));
    write_log(0, QString::fromUtf8(" KVT.conf gelöscht? ") + log_flag_text(catalogue_deleted));
    write_log(0, QStringLiteral(" INI->: ") + ini_path);
    write_log(0, QStringLiteral(" Bilder->: ") + pictures_dir);
    write_log(0, QStringLiteral(" LOG->: ") + log_path);
    write_log(0, QStringLiteral(" Temp->: ") + temp_dir);
    write_log(0, QStringLiteral(" Vers.->: ") + version_stamp_path);
}

namespace
{

// Returns the exit code 0, which Main hands back without an event loop. The log is closed here
// because Main's own closing comes only after that loop.
int refuse_second_instance()
{
    ui::message_box(get_text(9015), ui::Critical, QStringLiteral("Korvista"));
    const QDateTime now = QDateTime::currentDateTime();
    write_log(99,
              log_date_text(now.date()) + u' ' + log_time_text(now.time()) +
                  QStringLiteral(": Das Programm kann nur einmal gestartet werden!"),
              0);
    close_log();
    return 0;
}

// Loads the catalogue, with one second try after a catalogue fault. The second load stands outside
// the try block, so a fault there goes up to run_startup.
void load_catalogue_or_renew()
{
    try {
        load_catalogue();
    } catch (const KvError &e) {
        if (e.number != kErrCatalogue)
            throw;
        // The error handler deletes the damaged file; the built-in one replaces it.
        erkenne_fehler(e);
        load_catalogue();
    }
}

int sequence(const QString &line)
{
    set_command_line(line);
    set_up_paths();
    create_log_file();
    // The log is not yet open for the run at this point, so the result is kept for
    // write_start_lines.
    const bool catalogue_deleted = remove_damaged_catalogue();
    running_as_admin = user_is_admin();
    is_wow64 = system_is_64bit();
    // Trimming comes before the log is opened for the run, so the file is not cut while lines are
    // being written to it.
    trim_run_log();
    open_log_for_run();
    write_start_lines(catalogue_deleted);

    load_language_id();
    load_qt_translation(language_id);
    no_op();
    // The name depends on language_id, so it is built after load_language_id: language 1 gives
    // KVT_help_1.chm.
    help_file_path = app_dir + QStringLiteral("/KVT_help_%1.chm").arg(language_id);

    // The lock is tried only now because a refusal needs the texts and the open log. It still
    // comes before the catalogue is loaded and the main window is made.
    if (!single_instance::acquire(single_instance::lock_path(app_dir, temp_dir)))
        return refuse_second_instance();

    expert_view = false;
    programming_mode::reset();
    lncv_file_max_index = kLncvMaxIndex;
    article_pick_pending = false;
    reset_lncv_values();
    article_open = false;
    values_modified = false;
    monitor_window_open = true;
    fill_colour_table();

    load_catalogue_or_renew();

    if (!file_exists(ini_path)) {
        write_log_line(QStringLiteral(": sub Main -->no ini file"));
        // One try: a folder that takes no file must not hold the start.
        if (!write_ini_template())
            ui::message_box(own_text(OwnText::SettingsFileNotCreated) + QStringLiteral("\r\n") + ini_path,
                            ui::Exclamation);
    }
    // User articles take the places after the built-in ones, so this load has to follow that of
    // the catalogue.
    load_article_file(article_file_path());

    // Until a run has stored its options (a first run), KVT.INI gives them.
    if (QString::compare(version_text, QLatin1String("1.5.0.5")) <= 0 || !options_stored())
        read_ini_settings();

    MainWindow *mw = ensure_main_window();
    install_article_choice();
    mw->show();
    // The first thing the run does once it is up, with or without a window
    // manager: no activation of the window waits for it.
    QTimer::singleShot(0, mw, [mw] { mw->reopen_last_module(); });
    return -1;
}

// A fault before the language is known is told in German.
int message_language()
{
    return is_valid_language_id(language_id) ? language_id : 1;
}

} // namespace

int run_startup(const QString &command_line_text)
{
    // Registered ahead of sequence, because that creates the main window and asks for the last
    // module to be reopened.
    create_main_window_on_demand();
    set_language_loader(load_language_id);
    register_editor_families();
    try {
        return sequence(command_line_text);
    } catch (const KvError &e) {
        if (e.number == kErrTypeMismatch) {
            erkenne_fehler(e);
            return 1;
        }
        ui::message_box(own_text(OwnText::RuntimeErrorNumber, message_language()).arg(e.number) +
                            QStringLiteral("\r\n") + e.description,
                        ui::Critical);
    } catch (const std::exception &e) {
        ui::message_box(own_text(OwnText::RuntimeError, message_language()) + QStringLiteral("\r\n") +
                            QString::fromLocal8Bit(e.what()),
                        ui::Critical);
    }
    close_log();
    return 1;
}

int Main(int argc, char **argv)
{
    // An application made here lives until Main returns; one that the caller already made is used
    // and left alone.
    std::unique_ptr<QApplication> owned;
    if (!QCoreApplication::instance())
        owned = std::make_unique<QApplication>(argc, argv);
    // A request from outside (the restart program) closes as the user's close
    // does; one that comes during start-up waits for the event loop. One that
    // reaches a start-up dialog, before there is a window to close, ends the program.
    install_close_request_handler([] {
        if (MainWindow *mw = main_window())
            mw->close();
        else
            end_program_now(0);
    });
    // mid(1) drops the program's own name, so the arguments "a" and "b" arrive as "a b".
    const int code = run_startup(QCoreApplication::arguments().mid(1).join(u' '));
    if (code >= 0)
        return code;
    const int result = QApplication::exec();
    close_log();
    // The lock is given up last: a new instance cannot get in while this one still has its log
    // open.
    single_instance::release();
    return result;
}
