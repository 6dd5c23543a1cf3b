// The second generation's own steps of frm81510_0: the mode and sensor
// choice, the family layout and the module-wide options.
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/mode_page_fields.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/modes/mode_page.h"
#include "editors/automation/modes/mode_page_rules.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/neighbours.h"
#include "link/lncv_protocol.h"
#include "link/programming_mode.h"
#include "platform/ui_dialogs.h"
#include "services/log.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSlider>

using namespace automation;

namespace
{
const QString kCrLf = QStringLiteral("\r\n");

// Messages of the software-version read: 2 the link cannot send, 3 no module.
void report_version_read_failure(int result)
{
    const QString code = QString::number(result);
    if (result == kLncvPortFailure) {
        ui::message_box(get_text(1635) + code + QStringLiteral(" !") + kCrLf + get_text(1636) + kCrLf + get_text(1637),
                        ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form 81510 cmdSW read -->ComPort error: ") + code);
    } else if (result == kLncvNoAnswer) {
        ui::message_box(get_text(1638) + code + QStringLiteral(" !") + kCrLf + get_text(1639) + module_address_text() +
                            get_text(1640),
                        ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form 81510 cmdSW read -->modul error: ") + code);
    } else if (result == programming_mode::kSeveralModules) {
        // This result has its own full text, so no code number is put into the message.
        ui::message_box(programming_mode::several_modules_text(), ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form 81510 cmdSW read -->several modules: ") + module_address_text());
    }
}
} // namespace

void ModePage::set_AllgOptions()
{
    // Works from the values held in lncv_values, so a caller that changes LNCV 2 or 16 must do so
    // before the call. Only the enabled state changes here; the check marks are left to
    // uncheck_disabled_options.
    const GeneralOptionEnables e = general_option_enables(current_article_code, lncv_values[2], lncv_values[16]);
    if (e.boxes)
        for (int i = 0; i < 6; ++i)
            set_enabled(btn("chkAllgOpt", i), (*e.boxes)[static_cast<size_t>(i)]);
    if (e.startup)
        for (const char *name : {"Frame8", "Label6", "Slider1"})
            set_enabled(control(QLatin1String(name)), *e.startup);
}

void ModePage::uncheck_disabled_options()
{
    // Judges by the enabled state at the moment of the call, so enables that set_AllgOptions sets
    // later have no effect on this pass.
    for (int i = 0; i < 6; ++i) {
        QAbstractButton *b = btn("chkAllgOpt", i);
        if (b && !b->isEnabled())
            set_on(b, false);
    }
}

void ModePage::function_chosen_second(int i)
{
    const bool family = is_814x_family(current_article_code);
    // The sensor group starts cleared and disabled for every function. Functions 0 and 1 enable
    // the two options again below, while the address boxes wait until sensor_chosen_second gets
    // option 1.
    for (int k = 0; k < 2; ++k) {
        set_on(btn("opAnzSensor", k), false);
        set_enabled(btn("opAnzSensor", k), false);
        set_enabled(control(QStringLiteral("Label2"), k), false);
        set_enabled(box("txtAdrSen", k), false);
    }
    // Outside the family, new software takes neither branch and leaves options 9 and 10 as they
    // stand.
    if (family)
        enable_functions_9_10(true);
    else if (!has_new_software(lncv_values[16]))
        enable_functions_9_10(false);
    if (i == 0 || i == 1) {
        set_on(btn("chkAuto"), false);
        for (int k = 0; k < 2; ++k) {
            set_enabled(btn("opAnzSensor", k), true);
            // Function 0 gives the two options the help numbers 933 and 934, function 1 gives them
            // 935 and 936.
            btn("opAnzSensor", k)->setProperty("helpContextId", (i == 0 ? 933 : 935) + k);
        }
        // Forgets the kind of an earlier function until a sensor option sets 3 or 4.
        if (family)
            editor_kind = -1;
    } else {
        // Function 4, for example, gives kind 1, which next_page_window turns into frm81510_3.
        editor_kind = second_generation_editor_kind(i);
    }
    uncheck_disabled_options();
    // Functions 0 and 1 still need a sensor option, so their next button stays disabled for now.
    set_enabled(btn("cmdWeiter"), i > 1);
    set_AllgOptions();
}

void ModePage::sensor_chosen_second(int i)
{
    // Option 1 works with two addresses; option 0 disables both boxes and shows a dash in them.
    const bool two = i == 1;
    for (int k = 0; k < 2; ++k) {
        set_enabled(control(QStringLiteral("Label2"), k), two);
        set_enabled(box("txtAdrSen", k), two);
        if (!two)
            set_text(box("txtAdrSen", k), QStringLiteral("-"));
    }
    set_enabled(btn("chkGeschwindigkeit"), !two);
    if (two) {
        // The first address is the module's own, taken from the toolbar text and not from an LNCV.
        // The second comes from LNCV 1; when that is missing or 0, the box keeps the text it has.
        set_text(box("txtAdrSen", 0), module_address_text());
        const int second_address = lncv_values[1];
        if (second_address != kNoValue && second_address != 0)
            set_text(box("txtAdrSen", 1), second_address);
    }
    // Kind 4 leads to frm81510_9 and kind 3 to frm81510_2.
    editor_kind = two ? 4 : 3;
    uncheck_disabled_options();
    select_whole(box("txtAdrSen", 0));
    set_AllgOptions();
    // Function 0 has no next page even with a sensor option chosen, so the button is enabled for
    // the other functions only.
    set_enabled(btn("cmdWeiter"), !chosen("opFunktion", 0));
}

void ModePage::block_message_clicked()
{
    // chkAuto does not go together with functions 0 and 1; function_chosen_second clears it for
    // them too. It is cleared before the store, so that the store finds the corrected box.
    if (is_on(btn("chkAuto")) && (chosen("opFunktion", 0) || chosen("opFunktion", 1)))
        set_on(btn("chkAuto"), false);
    store_mode_user();
}

void ModePage::update_next_for_addresses()
{
    const int a = box_value(box("txtAdrSen", 0));
    const int b = box_value(box("txtAdrSen", 1));
    // Two sensors need two different addresses, neither of them 0: 12 and 13 enable the button, 12
    // and 12 do not. Function 0 keeps it disabled whatever the boxes hold.
    set_enabled(btn("cmdWeiter"), a != 0 && b != 0 && a != b && chosen("opFunktion", 1));
}

void ModePage::apply_family_layout()
{
    const FamilyLayout f = family_layout(current_article_code, lncv_values[16]);
    // The detector texts are only ever set here; without the flag the labels keep the wording they
    // have.
    if (f.detector_wording) {
        set_label(label(this, "Label2", 0), get_text(1645));
        set_label(label(this, "Label2", 1), get_text(1646));
        btn("opAnzSensor", 0)->setText(get_text(1644));
        btn("opAnzSensor", 1)->setText(get_text(1657));
    }
    set_shown(control(QStringLiteral("Frame10")), f.speed_and_software_shown);
    set_shown(control(QStringLiteral("Frame6")), f.speed_and_software_shown);
    // An empty optional skips the loop, so the enables made by set_AllgOptions are not
    // overwritten.
    if (f.startup_enabled)
        for (const char *name : {"Frame8", "Label6", "Slider1"})
            set_enabled(control(QLatin1String(name)), *f.startup_enabled);
    if (f.railcom_caption) {
        QLabel *explanation = label(this, "lblRailCom");
        set_label(explanation, get_text(f.railcom_caption));
        set_shown(explanation, true);
    }
    for (const char *name : {"cmdRueckmelder", "Text", "Label9"})
        set_shown(control(QLatin1String(name)), f.feedback_shown);
    btn("chkAllgOpt", 4)->setText(get_text(f.option4_caption));
    set_shown(control(QStringLiteral("Frame4")), f.family_frames_shown);
    set_shown(control(QStringLiteral("Frame5")), f.family_frames_shown);
    enable_functions_9_10(f.functions_9_10_enabled);
    if (f.software_option >= 0) {
        // The opposite option is cleared first: for software option 1 that is index 0, for 0 it is
        // index 1.
        set_on(btn("optSWversion", 1 - f.software_option), false);
        set_on(btn("optSWversion", f.software_option), true);
    }
    // Four consecutive texts fill the shared mode_names: 1647 to 1650 for the 814x family, 1651 to
    // 1654 for the other articles.
    for (int k = 0; k < 4; ++k)
        mode_names[static_cast<size_t>(k)] = get_text(f.first_mode_name_text + k);
}

void ModePage::enable_functions_9_10(bool enabled)
{
    set_enabled(btn("opFunktion", 9), enabled);
    set_enabled(btn("opFunktion", 10), enabled);
}

// The fill disables the two options for an old software version; on the 814x
// family they do not depend on it, so a read or a file load enables them again
// as the activation does.
void ModePage::after_refill()
{
    if (generation_ == 2 && is_814x_family(current_article_code))
        enable_functions_9_10(true);
}

// --- Module options ------------------------------------------------------------

void ModePage::general_option_clicked(int i)
{
    if (generation_ == 2 && i == 3) {
        QAbstractButton *option = btn("chkAllgOpt", 3);
        bool accepted = false;
        // Whether LNCV 1 holds a value decides here, not the check mark. Without one the user is
        // asked for a number; with one nothing is accepted, so the block below drops the value and
        // clears the option.
        if (lncv_values[1] == kNoValue) {
            const QString answer = ui::input_box(get_text(1660));
            const int v = numeric_int(answer);
            // An answer outside the range, such as 0 or 65536, ends like a refusal: option off,
            // LNCV 1 without a value and a dash in its box.
            if (v >= 1 && v <= 65535) {
                lncv_values[1] = v;
                set_text(box("txtAdrSen", 1), v);
                accepted = true;
            }
        }
        if (!accepted) {
            set_on(option, false);
            lncv_values[1] = kNoValue;
            set_text(box("txtAdrSen", 1), QStringLiteral("-"));
        }
    }
    // Runs after the option and LNCV 1 are settled, so a refused box 3 is stored as cleared.
    store_general_options();
    refresh_modified_state_now();
}

void ModePage::software_option_clicked(int i)
{
    if (current_article_code != 8151)
        return;
    const bool new_software = i == 1;
    if (new_software) {
        // The current and the read value are set together, so choosing the version leaves no
        // difference between the two for LNCV 16.
        lncv_values[16] = lncv_values_read[16] = 205;
    } else {
        lncv_values[16] = lncv_values_read[16] = kNoValue;
        set_on(btn("chkAllgOpt", 4), false); // categories of the new software
        set_on(btn("chkAllgOpt", 3), false); // report from LNCV 1
        set_label(label(this, "Label6"), get_text(1642));
        set_label(label(this, "Label8"), get_text(1655));
        set_slider(slider(this, "Slider1"), 0);
        set_slider(slider(this, "Slider2"), 0);
    }
    // Must follow the change of LNCV 16, from which it derives the enables.
    set_AllgOptions();
    // Repeated explicitly because set_AllgOptions leaves these controls untouched while LNCV 2 has
    // no value.
    for (const char *name : {"Frame8", "Label6", "Slider1"})
        set_enabled(control(QLatin1String(name)), new_software);
    enable_functions_9_10(new_software);
    show_startup_time();
    store_general_options();
    refresh_modified_state_now();
}

void ModePage::read_software_version()
{
    // Message boxes and processEvents below let events run, so another request could arrive before
    // this one has finished.
    if (reading_version_)
        return;
    // The page and its button can be destroyed while the programming commands or dialogs run. Both
    // are therefore held by guarded pointers, and members are used only after a check.
    QPointer<ModePage> self(this);
    QAbstractButton *button = btn("Command1");
    QPointer<QAbstractButton> command(button);
    reading_version_ = true;
    set_enabled(button, false);
    show_busy_pointer();
    int address = numeric_int(module_address_text());
    if (address <= 0 || address > 65535) { // no module can have it
        show_normal_pointer();
        ui::message_box(get_text(1633) + QStringLiteral("0 !") + kCrLf + get_text(1634), ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form 81510 cmdSW read -->keine Adresse eingegeben: 0"));
    } else {
        const int code = current_article_code;
        // The module in programming mode is asked as it is; with programming off,
        // programming on starts the one the box names, and off stops it again.
        const bool was_on = programming_is_on();
        // Comparing this count afterwards tells a start made during this call from an older one,
        // whose finding of several modules must not count now.
        const int starts_before = programming_mode::starts_made();
        if (!was_on)
            run_programming_on();
        // A programming command that failed has said why, and may have closed
        // the page and ended the article. Where it did not, the page asks the
        // module once more and says what came of it.
        const bool still_open = self && current_article_code == code;
        // Preset to done so that the read goes ahead without a start when programming is already
        // on.
        LncvCallResult r = kLncvDone;
        bool started_here = false;
        // Several modules at the address: programming on said so; asked again they would answer again.
        const bool several =
            programming_mode::starts_made() != starts_before && programming_mode::last_start_found_several();
        if (still_open && !several && !programming_is_on()) {
            programming_mode::start(code, address, r);
            // Remembers a start made directly here, which must be ended by a direct stop further
            // down.
            started_here = r == kLncvDone;
        }
        if (!still_open || several) {
            show_normal_pointer();
        } else if (r != kLncvDone) {
            show_normal_pointer();
            report_version_read_failure(r);
        } else {
            int32_t v = 0;
            LncvCallResult rr = kLncvPortFailure;
            read_lncv(code, 16, v, rr);
            // The read may have outlived the page or the article; its value must not land in the
            // data of another one.
            if (rr == kLncvDone && self && current_article_code == code) {
                lncv_values[16] = lncv_values_read[16] = v;
                set_on(btn("optSWversion", v > 201 ? 0 : 1), false);
                set_on(btn("optSWversion", v > 201 ? 1 : 0), true);
            }
            show_normal_pointer();
            if (rr != kLncvDone)
                report_version_read_failure(rr);
            // Programming ends the way it began: the start made here by stop, run_programming_on
            // by run_programming_off. If it was already on before the call, it stays on.
            if (started_here) {
                // One that cannot go out stays owed to the next end of programming.
                if (const LncvCallResult stopped = programming_mode::stop(); stopped != kLncvDone)
                    fw::report_stop_failure(stopped);
            } else if (!was_on)
                run_programming_off();
            QCoreApplication::processEvents();
            // The events just processed may have closed the page or brought another to the front,
            // so the refill runs only if this page is still the active one.
            if (rr == kLncvDone && self && active_editor_page() == self)
                fill_automation_editor();
        }
    }
    show_normal_pointer();
    focus_toolbar_address();
    // Reached on every path after the guard was set, including a bad address or a failed read, so
    // the next request is not blocked.
    if (self)
        reading_version_ = false;
    if (command)
        command->setEnabled(true);
}

void ModePage::startup_slider_moved(int v)
{
    // At 0 or below, LNCV 19 becomes 0 and Label6 is not touched here.
    if (v <= 0) {
        lncv_values[19] = 0;
        return;
    }
    lncv_values[19] = v;
    // From 2 on, the label shows half the slider value in the user's number format: 3 is shown as
    // 1.5 or 1,5. A value of 1 is shown as 1 with a text of its own. LNCV 19 keeps the undivided
    // slider value.
    const QString shown = v >= 2 ? QLocale().toString(v / 2.0) + get_text(1643) : QString::number(v) + get_text(1663);
    set_label(label(this, "Label6"), shown);
}

void ModePage::restart_slider_moved(int v)
{
    set_label(label(this, "Label8"), QString::number(v) + get_text(1656));
    // The label shows the slider value as it is, while LNCV 18 never gets less than 0.
    lncv_values[18] = v > 0 ? v : 0;
}

void ModePage::railcom_key_up(bool valid_bytes)
{
    const int v = box_value(box(valid_bytes ? "Text1" : "Text"));
    // While the entry is outside 1 to 255, for instance 0 or 256, the LNCV keeps its last accepted
    // value.
    if (v < 1 || v > kLargestRailComBytes)
        return;
    lncv_values[valid_bytes ? 17 : 14] = v;
    refresh_modified_state_now();
}

void ModePage::open_feedback_properties()
{
    replace_editor_page(QStringLiteral("frm81510_10"));
}
