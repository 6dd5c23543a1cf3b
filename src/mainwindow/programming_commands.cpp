/*
 * Carries out the four module commands: programming on, programming off, read and write. Switching
 * on opens the port, checks article and address and starts programming mode; reading fills
 * lncv_values and lncv_values_read alike, and writing sends what differs between them and then
 * switches programming off. On, read and write hold a ModuleExchange, so none of them starts while
 * another is waiting for the module. Result codes run through all of it: 0 is success, 1 a link
 * that failed, 2 a module that did not answer. Each failure path has to restore the buttons,
 * status panels and window that its command had locked.
 */
#include "mainwindow/programming_commands.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/neighbours.h"
#include "link/link.h"
#include "link/lncv_file.h"
#include "link/lncv_protocol.h"
#include "link/programming_mode.h"
#include "link/toolbar_access.h"
#include "link/write_changed.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/command_ui.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/value_refresh.h"
#include "platform/error.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <vector>

namespace
{

QString num(int n)
{
    return QString::number(n);
}

void process_events()
{
    QCoreApplication::processEvents();
}

// The articles 7322 to 7325, both ends included. They can be started by key without an address,
// and their read plan begins with LNCV 0.
bool is_feedback_article(int code)
{
    return code >= 7322 && code <= 7325;
}

// LNCV 0 or 16 of an 8372 in memory do not belong to the module the version query confirmed.
bool queried_module_differs()
{
    // One differing value is enough. For articles other than 8372 the answer is false, so the
    // check does not concern them.
    return current_article_code == 8372 &&
           (lncv_values[0] != queried_module_address || lncv_values[16] != queried_sw_version);
}

QString not_queried_text()
{
    // The first two places take the values in memory, the last two those of the version query.
    return own_text(OwnText::ModuleNotQueried)
        .arg(lncv_display_text(lncv_values[0]), lncv_display_text(lncv_values[16]), num(queried_module_address),
             num(queried_sw_version));
}

// The message of a link that cannot send, as the read command shows it.
QString serial_failure_text(int result)
{
    return get_text(8016) + num(result) + QStringLiteral(" !") + kCrLf + get_text(8017) + kCrLf + get_text(8018);
}

// The log line is written once the user has closed the message.
void report(const QString &text, int log_category)
{
    ui::message_box(text, ui::OkOnly | ui::Exclamation);
    write_log(log_category, text, current_article_code);
}

// --- Programming on -----------------------------------------------------------

void on_common_end()
{
    // The window is enabled before the page in it. The page follows only while an article is open.
    set_main_window_enabled(true);
    if (article_open)
        set_active_child_enabled(true);
    normal_pointer();
}

// Reached once programming mode is on. Address 0 stands for a module started by its key, whose
// address is not known yet; the mode is then recorded by article code instead of address.
void on_tail(int address)
{
    write_log(0, QStringLiteral(": Prog-MODE ") + num(current_article_code) + QStringLiteral(" On: ") + num(address));
    start_lamp();
    set_file_menu_items_enabled(true);
    // The first flag is the on button and the second the off button. This pattern, false and three
    // times true, stands for programming on; true and three times false for programming off.
    set_command_buttons(false, true, true, true);
    set_panel(1, get_text(8009));
    if (address == 0)
        programming_mode::switched_on_by_key(current_article_code);
    else
        programming_mode::switched_on(address);
    // The cmdLoeschen button of page 81500 is enabled here because programming is now on; the
    // expert view is left out.
    if (current_form_tag == QLatin1String("81500") && !expert_view)
        if (QWidget *erase = find_control(QStringLiteral("cmdLoeschen")))
            erase->setEnabled(true);
    // An LNCV 0 edited in the expert view gives way to the address in the box. Writing it to both
    // tables means it no longer counts as a change, and field 0 of the table shows it too.
    if (lncv_values[0] != lncv_values_read[0] && expert_view) {
        const int v = numeric_int(module_address_text());
        lncv_values[0] = v;
        lncv_values_read[0] = v;
        if (auto *box = find_control_as<QLineEdit>(QStringLiteral("txtTab"), 0))
            box->setText(num(v));
    }
    on_common_end();
}

// For a user who knows the address: the cursor goes to the address box and programming mode has
// not been started, so the command has to be given again after typing.
void address_tail()
{
    set_main_window_enabled(true);
    set_active_child_enabled(true);
    normal_pointer();
    focus_module_address(false);
    start_lamp();
}

// The texts of the key dialogue as text numbers, except put_in_mode: the articles join a different
// number of texts there, so the caller passes it ready made.
struct KeyDialogue {
    int no_address, ask_address; // "no address given", "do you know it?"
    QString put_in_mode;         // the key instructions and "is it blinking?"
    int confirmed;               // "you can read the module now"
    int retry1, retry2;          // "try again" in two lines
};

// A module whose address the user does not know is put into programming mode
// with its key; no message goes out then.
void run_key_dialogue(const KeyDialogue &d)
{
    // Nothing is sent here: the user reads, answers and works the module's key.
    normal_pointer();
    // Both questions have No as the default button, so pressing Enter does not confirm that a
    // module is blinking.
    const QString q1 = get_text(d.no_address) + kCrLf + kCrLf + get_text(d.ask_address);
    if (ui::message_box(q1, ui::YesNo | ui::Question | ui::DefaultButton2) == ui::Yes) {
        address_tail();
        return;
    }
    if (ui::message_box(d.put_in_mode, ui::YesNo | ui::Question | ui::DefaultButton2) == ui::Yes) {
        ui::message_box(get_text(d.confirmed), ui::OkOnly | ui::Information);
        on_tail(0);
        return;
    }
    ui::message_box(get_text(d.retry1) + kCrLf + get_text(d.retry2), ui::OkOnly | ui::Information);
    set_panel(1, QString());
    on_common_end();
}

// Undoes a start that failed. A failed link closes the editor and disables all four buttons; a
// silent module or several answering ones keep the editor, offer the on button again and put the
// cursor in the address box. Other codes get no message here, only the common end.
void start_failed(int result)
{
    if (result == 1) {
        report(get_text(8003) + num(result) + QStringLiteral(" !") + kCrLf + get_text(8004) + kCrLf + get_text(8005),
               1);
        set_command_buttons(false, false, false, false);
        set_module_address_text(QString());
        set_panel(1, QString());
        set_panel(2, QString());
        close_active_child_window();
        set_main_window_enabled(true);
        stop_lamp();
    } else if (result == 2) {
        stop_lamp();
        process_events();
        report(get_text(8006) + num(result) + QStringLiteral(" !") + kCrLf + get_text(8007) + module_address_text() +
                   get_text(8008),
               2);
        set_command_buttons(true, false, false, false);
        set_panel(1, QString());
        set_panel(2, QString());
        set_main_window_enabled(true);
        focus_module_address(true);
    } else if (result == programming_mode::kSeveralModules) {
        // Every one of them was stopped again: the user names one.
        stop_lamp();
        process_events();
        report(programming_mode::several_modules_text(), 2);
        set_command_buttons(true, false, false, false);
        set_panel(1, QString());
        set_panel(2, QString());
        set_main_window_enabled(true);
        focus_module_address(true);
    }
    normal_pointer();
    set_main_item_enabled(QStringLiteral("mnuMain_20"), true);
    on_common_end();
}

// A link that cannot be opened ends the command before anything is sent; the
// editor stays, so the user can mend the settings and try again.
void link_failed(int result)
{
    if (result != kLinkRefused) // a refused port setting has said why
        report(serial_failure_text(result), 1);
    // With the port closed, the next attempt goes through open_interface again.
    if (port_is_open())
        close_port();
    stop_lamp();
    set_command_buttons(true, false, false, false);
    set_panel(1, QString());
    set_main_item_enabled(QStringLiteral("mnuMain_20"), true);
    on_common_end();
}

// The checks run from the link to the module: port, missing address, article, address value,
// module identity. Only when all have passed does the start go out.
void programming_on_steps()
{
    busy_pointer();
    process_events();
    // Locks the window for the whole command, so each return below has to enable it again, by
    // itself or through the function it calls.
    set_main_window_enabled(false);
    // Comes before the test, so that a port closed here is opened anew.
    close_port_if_gone();
    if (!port_is_open()) {
        int result = 0;
        open_interface(result);
        if (result != 0) {
            link_failed(result);
            return;
        }
    }
    // An empty address box leads to the key dialogue only for 7322 to 7325 and 7430. Other
    // articles go on to the checks below.
    const bool no_address = module_address_text().isEmpty();
    if (no_address && is_feedback_article(current_article_code)) {
        run_key_dialogue({7986, 7987, get_text(7988) + kCrLf + kCrLf + get_text(7989), 7990, 7991, 7992});
        return;
    }
    if (no_address && current_article_code == 7430) {
        run_key_dialogue({7993, 7994, get_text(7995) + kCrLf + get_text(7996) + kCrLf + kCrLf + get_text(7997) + kCrLf,
                          7998, 7999, 8000});
        return;
    }
    // Code 0 means that no article is chosen.
    if (current_article_code == 0) {
        normal_pointer();
        set_main_window_enabled(true);
        ui::message_box(get_text(8001), ui::OkOnly | ui::Information);
        set_panel(1, QString());
        on_common_end();
        return;
    }
    // The address is taken from LNCV 0, not from the box; 0 and kNoValue both count as no address.
    if (lncv_values[0] == 0 || lncv_values[0] == kNoValue) {
        normal_pointer();
        set_main_window_enabled(true);
        ui::message_box(get_text(8002), ui::OkOnly | ui::Information);
        set_panel(1, QString());
        focus_module_address(false);
        on_common_end();
        return;
    }
    if (queried_module_differs()) {
        // The check closes the editor or asks for the module; either way programming stays off.
        if (!module_identity_fits())
            report(not_queried_text(), 0);
        check_module_identity();
        set_main_window_enabled(true);
        set_panel(1, QString());
        normal_pointer();
        return;
    }
    if (!article_open)
        enable_article_views();
    process_events();
    int address = lncv_values[0];
    int result = 0;
    // Copied before the start, because the answer can put another address into LNCV 0. The
    // comparison at the end needs the old value, and the page uses the copy to see what changed.
    const LncvTable before = lncv_values;
    programming_mode::start(current_article_code, address, result);
    if (result != 0) {
        start_failed(result);
        return;
    }
    on_tail(address);
    // Learnt from the answer: the page shows the module's address where it shows LNCV 0.
    if (lncv_values[0] != before[0] && article_open)
        show_values_in_editor(RefreshCause::AddressLearnt, &before);
}

// --- Read module --------------------------------------------------------------

// The LNCVs a module read asks for, in order.
std::vector<int> read_plan(int code, int count)
{
    // Feedback articles start at 0, others at 1, since read_module_steps takes LNCV 0 from the
    // address box. With a count of 199, article 7430 gets 1 to 6, 10 to 29 and 100 to 199, which
    // is 126 numbers. With a count of 99, article 9260 gets 1 to 49, 81 to 84 and 90, which is 54.
    std::vector<int> plan;
    // One more than count, because a plan may run from 0 to count inclusive.
    plan.reserve(static_cast<size_t>(count) + 1);
    const int first = is_feedback_article(code) ? 0 : 1;
    for (int n = first; n <= count; ++n) {
        if (code == 7430 && !((n >= 1 && n <= 6) || (n >= 10 && n <= 29) || (n >= 100 && n <= 199)))
            continue;
        if (code == 9260 && ((n >= 50 && n <= 80) || (n >= 85 && n <= 89) || (n >= 91 && n <= 99)))
            continue;
        plan.push_back(n);
    }
    return plan;
}

// Ends a broken read. The stop is tried first, while the port is still as the read left it; only
// then is the port closed, the buttons and the address emptied and the editor closed. Codes other
// than 1 and 2 get the same treatment without a message.
void read_failed(int result)
{
    // A module that stopped answering may still hear its stop, and a link that
    // failed may be back: the stop goes out over the port as it is now.
    const bool stopped = !programming_mode::stop_owed() || programming_mode::stop() == kLncvDone;
    // The hint about stopping the module is added only when a stop was owed and did not get
    // through.
    const QString still = stopped ? QString() : kCrLf + kCrLf + programming_mode::stop_module_text();
    if (result == 1)
        report(serial_failure_text(result) + still, 1);
    else if (result == 2)
        report(get_text(8019) + num(result) + QStringLiteral(" !") + kCrLf + get_text(8020) + still, 2);
    // Not stopped, the stop stays owed to the next end of programming.
    programming_mode::window_gone();
    set_main_window_enabled(true);
    if (port_is_open())
        close_port();
    set_active_child_enabled(true);
    normal_pointer();
    set_command_buttons(false, false, false, false);
    set_main_item_enabled(QStringLiteral("Text1"), true);
    if (QLineEdit *box = module_address_box())
        box->setEnabled(true);
    set_main_item_enabled(QStringLiteral("Label1"), true);
    set_module_address_text(QString());
    set_panel(1, QString());
    set_panel(2, QString());
    set_main_menus_enabled(true);
    set_progress_value(0);
    set_status_bar_visible(true);
    if (!current_form_tag.isEmpty())
        close_active_child_window();
    process_events();
}

void set_read_controls_enabled(bool enabled)
{
    set_main_item_enabled(QStringLiteral("Label1"), enabled);
    if (QLineEdit *box = module_address_box())
        box->setEnabled(enabled);
}

// Asks before overwriting an edit, locks the controls, reads the planned LNCVs one by one and then
// shows them. The first failing LNCV ends the read through read_failed, which also releases what
// was locked here.
void read_module_steps()
{
    if (!port_is_open()) {
        int result = 0;
        open_interface(result);
        if (result != 0) {
            read_failed(result);
            return;
        }
    }
    if (queried_module_differs()) {
        check_module_identity();
        // The check closes the editor of a module that is not the one in memory.
        if (current_article_code == 0)
            return;
    }
    // An LNCV 2 that differs from its reference is an edit the read would overwrite, so the user
    // is asked first. Anything but OK returns before a control has been locked.
    if (lncv_values[2] != lncv_values_read[2] && lncv_values[2] != kNoValue) {
        const QString q = get_text(8012) + kCrLf + kCrLf + get_text(8013);
        if (ui::message_box(q, ui::OkCancel | ui::Question) != ui::Ok)
            return;
        // Raised so that the page of an automation article is opened anew after the read.
        values_just_loaded = true;
        write_log(500, QStringLiteral("Werte werden geloescht: "), current_article_code);
    }

    // Events keep running while the module is awaited, so the controls are locked first; the block
    // after the read gives them back.
    set_status_bar_visible(false);
    set_progress_range(0, lncv_count);
    set_main_menus_enabled(false);
    busy_pointer();
    set_panel(1, get_text(8014) + num(lncv_values[0]));
    set_command_buttons(false, false, false, false);
    set_read_controls_enabled(false);
    set_main_item_enabled(QStringLiteral("Label2"), false);
    set_main_item_enabled(QStringLiteral("cmbArtikel"), false);
    set_main_window_enabled(false);

    // The box decides which address counts. It goes into both tables, so LNCV 0 does not show up
    // as an edit afterwards.
    const int address = numeric_int(module_address_text());
    lncv_values[0] = address;
    lncv_values_read[0] = address;
    // Article 4628 keeps the count it already has.
    if (current_article_code != 4628)
        fw::set_lncv_count();

    // Taken once, so the plan, the calls and the log line all use the same article although events
    // run in between.
    const int code = current_article_code;
    for (int n : read_plan(code, lncv_count)) {
        int32_t value = 0;
        LncvCallResult result = 0;
        read_lncv(code, n, value, result);
        if (result != 0) {
            read_failed(result);
            return;
        }
        // Value and reference become equal, so an LNCV just read does not count as changed in the
        // next write.
        lncv_values[n] = value;
        lncv_values_read[n] = value;
        set_progress_value(n);
    }
    // A module put into programming mode by its key is the one that answered.
    if (programming_address == 0)
        programming_mode::moved_to(lncv_values[0]);
    // The hook may be unset, hence the test before the call.
    if (code == 7431 && reset_output_table_hook)
        reset_output_table_hook();

    // An automation article's page is closed and opened again when its values were just loaded,
    // unless the expert table is in use. Other pages are only refilled.
    if (!expert_table_in_use && values_just_loaded && is_automation_article(code)) {
        hide_active_child_window();
        enable_article_views();
    }
    show_values_in_editor(RefreshCause::ModuleRead);

    set_panel(1, get_text(8015));
    set_status_bar_visible(true);
    set_progress_value(0);
    set_main_menus_enabled(true);
    set_command_buttons(false, true, true, true);
    set_read_controls_enabled(true);
    set_main_window_enabled(true);
    process_events();
    normal_pointer();
    // Runs after the tables are filled, so the modified state is worked out from the values just
    // read.
    update_modified_state();
    set_active_child_enabled(true);
    write_log(0, QStringLiteral(": modul ") + num(code) + QStringLiteral(" ausgelesen: ") + num(lncv_values[0]));
}

// The commands wait for the module with events running, and the write leaves
// its buttons enabled: a click that arrives meanwhile must not start a second
// exchange in the middle of the first.
bool g_talking_to_module = false;

// Marks the module as busy for as long as the object lives, also when the command returns early or
// throws. Example: a read enters and sets the flag; a click on write meanwhile finds it set, gets
// entered() false and returns, and its destructor leaves the flag for the read to clear.
class ModuleExchange
{
public:
    // entered_ is set from the old flag before the body raises it; the other way round no command
    // could ever enter.
    ModuleExchange() : entered_(!g_talking_to_module) { g_talking_to_module = true; }
    ~ModuleExchange()
    {
        if (entered_)
            g_talking_to_module = false;
    }
    // A copy would clear the flag in its own destructor while the first exchange is still running.
    ModuleExchange(const ModuleExchange &) = delete;
    ModuleExchange &operator=(const ModuleExchange &) = delete;
    bool entered() const { return entered_; }

private:
    bool entered_;
};

} // namespace

// --- The four commands -------------------------------------------------------------

bool module_exchange_running()
{
    // Lets other code, such as the command that opens a file, keep away from the values during an
    // exchange.
    return g_talking_to_module;
}

// Used by the write command and by the save question. Result 0 does nothing, and kLncvUnsent is
// only logged because the user has been told already.
void report_module_write_failure(int result)
{
    if (result == 1) {
        ui::message_box(get_text(8022) + num(result) + QStringLiteral(" !") + kCrLf + get_text(8023) + kCrLf +
                            get_text(8024),
                        ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form MDI cmdspeichern -->ComPort error: ") + num(result));
    } else if (result == 2) {
        ui::message_box(get_text(8025) + num(result) + QStringLiteral(" !") + kCrLf + get_text(8026) +
                            module_address_text() + get_text(8027),
                        ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form MDI cmdspeichern -->Modul error NA: ") + num(result));
    } else if (result == kLncvUnsent) {
        // The write reported which values it could not send.
        write_log_line(QStringLiteral(": form MDI cmdspeichern -->unsent: ") + num(result));
    }
}

void programming_on_command()
{
    // Must be a named object: it holds the exchange until the function returns.
    const ModuleExchange exchange;
    if (!exchange.entered())
        return;
    const KeyboardKept keyboard;
    try {
        programming_on_steps();
    } catch (const KvError &e) {
        stop_lamp();
        normal_pointer();
        erkenne_fehler(e);
    }
}

// Takes no ModuleExchange, because write_module_command calls it while holding one and the stop
// would then never be sent.
void programming_off_command()
{
    try {
        // The toolbar is set to off in advance; the branch for a failed stop below sets it back.
        set_command_buttons(true, false, false, false);
        stop_lamp();
        // These two articles can have a timer tmrTempPower on their page, which must not go on
        // after programming. A missing page or timer is passed over.
        if (!expert_view && (current_article_code == 7214 || current_article_code == 7217))
            if (EditorForm *page = active_editor_page())
                if (auto *timer = page->findChild<QTimer *>(QStringLiteral("tmrTempPower")))
                    timer->stop();
        int result = 0;
        // Address, state and owed stop are noted before the stop, which can change them; the
        // messages, the port and the log line below need the old ones.
        int address = programming_mode::stop_address();
        const bool was_on = programming_on;
        const bool owed = programming_mode::stop_owed();
        if (owed) {
            result = programming_mode::stop();
        } else {
            // Nothing known to be in programming mode: the stop goes to the module the box names.
            if (lncv_values[0] > 0 && lncv_values[0] < programming_mode::kAnyModule)
                address = lncv_values[0];
            stop_module_programming(current_article_code, address, result);
        }
        // Both are needed: a failed stop with programming already off leaves nothing on to show.
        const bool still_on = result != 0 && programming_on;
        if (still_on) {
            // Programming stays on, as the toolbar shows: off again, a close or the
            // program's end sends the stop once more.
            set_command_buttons(false, true, true, true);
            start_lamp();
        } else {
            stop_lamp();
            set_main_item_enabled(QStringLiteral("btn1"), true);
        }
        if (result != 0) {
            // A stop that was owed has its own report; one sent only because of the address in
            // memory gets the plain message with the code.
            if (owed)
                fw::report_stop_failure(result);
            else
                ui::message_box(get_text(8010) + num(result), ui::OkOnly | ui::Critical);
            write_log_line(QStringLiteral(": form MDI cmdAus --> NA: ") + num(result));
        } else {
            set_panel(1, get_text(8011));
            set_panel(2, QString());
            // The port is closed only after a successful stop and only if programming was on
            // before. After a failed stop it stays open for the next attempt.
            if (was_on && port_is_open())
                close_port();
        }
        write_log(0,
                  QStringLiteral(": Prog-MODE ") + num(current_article_code) + QStringLiteral(" OFF: ") + num(address));
    } catch (const KvError &e) {
        stop_lamp();
        set_main_item_enabled(QStringLiteral("btn1"), true);
        erkenne_fehler(e);
    }
}

// Sends a stop that is still outstanding, without touching the toolbar or the port. With none owed
// it does nothing.
void send_stop_owed()
{
    if (!programming_mode::stop_owed())
        return;
    // Read before the stop, so the log line names the module it went to.
    const int code = programming_mode::stop_article_code();
    const int address = programming_mode::stop_address();
    const int result = programming_mode::stop();
    if (result != 0) {
        fw::report_stop_failure(result);
        write_log_line(QStringLiteral(": Prog-MODE ") + num(code) + QStringLiteral(" OFF --> NA: ") + num(result));
        return;
    }
    write_log(0, QStringLiteral(": Prog-MODE ") + num(code) + QStringLiteral(" OFF: ") + num(address));
}

void read_module_command()
{
    const ModuleExchange exchange;
    if (!exchange.entered())
        return;
    const KeyboardKept keyboard;
    try {
        read_module_steps();
    } catch (const KvError &e) {
        normal_pointer();
        // read_module_steps hides the status bar and locks the window, and an exception skips the
        // lines that undo this.
        set_status_bar_visible(true);
        erkenne_fehler(e);
        set_main_window_enabled(true);
    }
}

// Sends the changed values, shows what the module holds and switches programming off, whether or
// not the write succeeded. The edits count as saved only with result 0.
void write_module_command()
{
    const ModuleExchange exchange;
    if (!exchange.entered())
        return;
    const KeyboardKept keyboard;
    try {
        // Set in advance, so that an error or exception on the way leaves the values marked as
        // modified.
        values_modified = true;
        busy_pointer();
        set_panel(1, get_text(8021) + module_address_text());
        set_status_bar_visible(false);
        set_progress_range(0, lncv_count);
        // The main window stays enabled; only the on and off buttons change.
        set_main_item_enabled(QStringLiteral("cmdAn"), false);
        set_main_item_enabled(QStringLiteral("btn1"), false);
        set_main_item_enabled(QStringLiteral("cmdAus"), true);
        set_main_item_enabled(QStringLiteral("btn2"), true);
        int result = 0;
        // The copy lets the page find the values that the write set back: if 300 was refused and
        // the module's 20 returned, before still holds 300.
        const LncvTable before = lncv_values;
        write_changed_lncvs(result);
        // A refused value was set back to the module's: show what the module holds.
        show_values_in_editor(RefreshCause::ModuleWrite, &before);
        report_module_write_failure(result);
        if (result == 0) {
            values_taken_out();
            set_panel(1, get_text(8030));
            values_modified = false;
            write_log(0, QStringLiteral(": in modul ") + num(current_article_code) + QStringLiteral(" gespeichert: ") +
                             num(lncv_values[0]));
        }
        process_events();
        programming_off_command();
        // Cleared once more, because events and the off command have run since the first time.
        if (result == 0)
            values_modified = false;
        // Puts the progress display back to its start before the status bar returns.
        set_progress_range(0, lncv_count);
        set_progress_value(0);
        set_status_bar_visible(true);
        process_events();
        normal_pointer();
        if (result == 0)
            mark_values_saved();
    } catch (const KvError &e) {
        normal_pointer();
        set_status_bar_visible(true);
        erkenne_fehler(e);
    }
}
