// Taking the entry manager's track table over into the exit manager's page:
// from an LNCV file of the entry manager or read from the module itself.
#include "editors/automation/core/control_access.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/exit_track_page.h"
#include "editors/automation/tracks/track_table.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/neighbours.h"
#include "link/lncv_file.h"
#include "link/lncv_protocol.h"
#include "link/programming_mode.h"
#include "link/toolbar_access.h"
#include "platform/ui_dialogs.h"
#include "services/catalogue.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QLineEdit>
#include <utility>
#include <vector>

using namespace automation;

namespace
{
const QString kCrLf = QStringLiteral("\r\n");

// The exit manager's own switching entries, which neither import takes over:
// the route of every track (b + 1) and the bypass rows. An entry manager's
// loco list there would become switch commands.
bool kept_by_import(int n)
{
    return (n >= 21 && n <= 111 && n % 10 == 1) ||
           (n >= tracks::kFirstBypassEntry && n < tracks::kFirstBypassEntry + tracks::kBypassEntries);
}

// Article code and LNCV count of each attempt to reach the entry manager.
std::vector<std::pair<int, int>> search_order(int code, int count)
{
    using P = std::pair<int, int>;
    if (code == 8150 && count == 119)
        return {P{8150, 119}, P{8372, 119}, P{8372, 120}, P{8151, 120}};
    if (code == 8372 && count == 119)
        return {P{8372, 119}, P{8150, 119}, P{8372, 120}, P{8151, 120}};
    if (code == 8372 && count == 127)
        return {P{8372, 127}, P{8372, 119}, P{8150, 119}, P{8151, 120}};
    if (code == 8151 && count == 127)
        return {P{8151, 127}, P{8150, 119}, P{8372, 119}, P{8372, 120}};
    return {P{code, count}};
}

int leading_number(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    int n = 0;
    while (i < t.size() && t[i].isDigit() && n < 100000)
        n = n * 10 + t[i++].digitValue();
    return n;
}

// Resets the guard against a second import started inside the first.
struct Running {
    bool &flag;
    explicit Running(bool &f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
};
} // namespace

void ExitTrackPage::import_from_file()
{
    if (importing_)
        return;
    Running running(importing_);
    set_lncv_count_for_article();
    const LncvTable before = lncv_values;
    int result = 1;
    read_lncv_file(result);
    if (result != 0)
        return;
    for (int n = 20; n <= lncv_count; ++n)
        if (kept_by_import(n))
            lncv_values[n] = before[n];
    run_refill();
    // The values taken over count as changed: closing the page asks to save them.
    refresh_modified_state_now();
}

void ExitTrackPage::import_from_module()
{
    if (importing_)
        return;
    Running running(importing_);
    const int offset = generation_ == 1 ? 0 : -2288;
    auto text = [offset](int n) { return get_text(n + offset); };
    const QString toolbar_text = module_address_text();
    QLineEdit *entry_box = box("txtAdrEin");
    const QString entry_text = entry_box ? entry_box->text() : QString();

    int result = 0;
    bool saved = false;
    bool values_taken = false;
    bool entry_manager_silent = false;
    int saved_code = current_article_code;
    int saved_count = lncv_count;
    const int toolbar_address = leading_number(toolbar_text);
    if (toolbar_address == 0) {
        result = 99;
    } else {
        set_lncv_count_for_article();
        saved_count = lncv_count;
        saved = true;
        set_status_panel_text(1, text(5073));
        show_busy_pointer();
        QApplication::processEvents();
        // The exit manager in programming mode (every module of the article where its
        // start reached them all); with programming off, the one the box names.
        const bool was_on = programming_is_on();
        const int exit_address = was_on ? programming_mode::stop_address() : toolbar_address;
        const int32_t exit_lncv0 = lncv_values[0];
        // Started again, the exit manager is the one its first start learnt: another
        // module of the article, the entry manager read just now among them, may hear 65535.
        const int exit_named = programming_address; // the one "Adresse" names
        const int restart_address =
            exit_address == programming_mode::kAnyModule && exit_named != 0 ? exit_named : exit_address;
        enable_active_page(false);
        enable_main_window(false);
        const int entry_address = box_value(entry_box);
        if (entry_address == 0) {
            ui::message_box(text(5076), ui::OkOnly | ui::Exclamation);
            enable_main_window(true);
            enable_active_page(true);
            show_normal_pointer();
            show_status_bar(true);
            if (entry_box)
                entry_box->setFocus();
            return;
        }
        LncvCallResult r = kLncvDone;
        if (was_on)
            r = programming_mode::stop();
        else
            stop_module_programming(current_article_code, exit_address, r);
        result = static_cast<int>(r);
        if (result == 0) {
            const auto order = search_order(saved_code, saved_count);
            result = 10;
            for (const auto &[code, count] : order) {
                current_article_code = code;
                lncv_count = count;
                set_status_panel_text(1, code == 8372 ? text(5075) + QString::number(code) + QLatin1Char(']')
                                                      : text(5074) + QString::number(code) + QStringLiteral("0]"));
                int address = entry_address;
                programming_mode::start(current_article_code, address, r);
                if (r == kLncvDone || r == programming_mode::kSeveralModules) {
                    result = static_cast<int>(r);
                    break;
                }
            }
        }
        if (result == 0) {
            show_status_bar(false);
            set_progress_minimum(0);
            // Read into a copy: a read that stops part-way leaves the table as it was.
            LncvTable read = lncv_values;
            const int last = lncv_count;
            for (int n = 20; n <= last && result == 0; ++n) {
                if (kept_by_import(n))
                    continue;
                int32_t value = 0;
                read_lncv(current_article_code, n, value, r);
                set_progress_value(n - 1);
                result = static_cast<int>(r);
                if (result == 0)
                    read[n] = value;
            }
            // The entry manager leaves programming mode also after a failed read.
            const LncvCallResult stop = programming_mode::stop();
            if (result != 0) {
                entry_manager_silent = result == 2;
            } else {
                lncv_values = read;
                values_taken = true;
                result = static_cast<int>(stop);
            }
        }
        lncv_count = saved_count;
        current_article_code = saved_code;
        // Whatever the entry manager did, the exit manager goes back into programming
        // mode as it was; where it does not, programming is off, as the toolbar shows.
        if (was_on && result != kLncvPortFailure && !programming_mode::stop_owed()) {
            int address = restart_address;
            programming_mode::start(current_article_code, address, r);
            if (r == kLncvDone) {
                programming_mode::switched_on(address);
                lncv_values[0] = exit_lncv0;
            } else {
                // An unanswered start was stopped again where it went.
                fw::stop_toolbar_lamp();
                if (result == 0)
                    result = static_cast<int>(r);
            }
        } else if (was_on) {
            fw::stop_toolbar_lamp();
        }
    }
    if (result == 0) {
        set_progress_value(0);
        show_status_bar(true);
        set_status_panel_text(1, text(5089));
        enable_main_window(true);
        show_normal_pointer();
        enable_active_page(true);
        run_refill();
        refresh_modified_state_now();
        return;
    }
    if (saved) {
        current_article_code = saved_code;
        lncv_count = saved_count;
    }
    const QString code = QString::number(result) + QStringLiteral(" !") + kCrLf;
    QString message;
    QString log;
    const bool first = generation_ == 1;
    switch (result) {
    case 1:
        message = text(5077) + code + text(5078) + kCrLf + text(5079) + kCrLf + kCrLf + text(5080);
        log = first ? QStringLiteral(": form ausfahrmanag command2 -->ComPort error: ")
                    : QStringLiteral(": form 81510_5 command2 -->connect error: ");
        break;
    case 2:
        message = text(5081) + code + text(5082) + (entry_manager_silent ? entry_text : toolbar_text) + text(5083);
        log = first ? QStringLiteral(": form ausfahrmanag command2 -->modul error: ")
                    : QStringLiteral(": form 81510_5 command2 -->modul error: ");
        break;
    case programming_mode::kSeveralModules:
        message = programming_mode::several_modules_text();
        log = first ? QStringLiteral(": form ausfahrmanag command2 -->several modules: ")
                    : QStringLiteral(": form 81510_5 command2 -->several modules: ");
        break;
    case 10:
        message = text(5084) + code + text(5085) + entry_text + text(5086);
        log = first ? QStringLiteral(": form ausfahrmanag command2 -->einfahrmanager error: ")
                    : QStringLiteral(": form 81510_5 command2 -->einfahrtmanager error: ");
        break;
    default:
        message = text(5087) + code + text(5088);
        log = first ? QStringLiteral(": form ausfahrmanag command2 -->ausfahrmanager error: ")
                    : QStringLiteral(": form 81510_5 command2 -->ausfahrmanager error: ");
        break;
    }
    ui::message_box(message, ui::OkOnly | ui::Exclamation);
    write_log_line(log + QString::number(result));
    enable_main_window(true);
    enable_active_page(true);
    show_normal_pointer();
    show_status_bar(true);
    if (!programming_is_on())
        show_programming_off_commands();
    set_status_panel_text(1, QString());
    set_status_panel_text(2, QString());
    if (values_taken) {
        // A failure after a complete read: the values stay and are shown.
        run_refill();
        refresh_modified_state_now();
    }
    if (result == 1)
        close_active_page();
}
