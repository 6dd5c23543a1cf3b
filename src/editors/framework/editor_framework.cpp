/*
 * Carries the work the editor pages share: set-up on loading, the save question, the winding down
 * of the article and a page change inside it. EditorForm calls my_form_load() from its load step;
 * on a close request it calls confirm_editor_close() and, unless that sets cancel,
 * my_form_unload(). The two closing steps work on globals: the question reads the article code and
 * article_open, which the unload then clears, so their order matters. replace_editor_page() hides
 * one page and shows another without either closing step. The size and pointer helpers answer a
 * page's resize and mouse-move events.
 */
#include "editors/framework/editor_framework.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/neighbours.h"
#include "platform/error.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

QString lncv_file_path;

namespace
{

void set_file_items_enabled(bool on)
{
    for (const char *n : {"mnuDatei_10", "mnuDatei_20", "mnuDatei_30"})
        set_main_item_enabled(QLatin1String(n), on);
}

void process_pending_events()
{
    // Handlers of queued events run inside this call, in the middle of the closing steps.
    QCoreApplication::processEvents();
}

void default_pointer()
{
    reset_main_pointer();
}

} // namespace

void offer_programming_on()
{
    set_main_item_enabled(QStringLiteral("cmdAn"), !programming_on);
    set_main_item_enabled(QStringLiteral("btn1"), !programming_on);
}

void my_form_load()
{
    // A KvError ends the set-up at the step that threw it and goes to fw::trap(); later steps, the
    // log line among them, are then skipped.
    try {
        fw::set_lncv_count();
        fw::reset_reply_capture();
        set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), true);
        set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), false);
        set_file_items_enabled(true);
        set_main_item_enabled(QStringLiteral("mnuMain_25"), true);
        if (current_editor_form)
            current_editor_form->setWindowState(current_editor_form->windowState() | Qt::WindowMaximized);
        fw::log_line(QStringLiteral(": my_form_load Artnr: ") + QString::number(current_article_code));
    } catch (const KvError &e) {
        fw::trap(e);
    }
}

// Yes and No let the closing go on, anything else sets cancel. With nothing modified no question
// is asked and cancel stays as it came in.
void confirm_editor_close(bool &cancel)
{
    // A box that keeps the user in it keeps the window too.
    if (!show_stored_values()) {
        cancel = true;
        return;
    }
    lncv_file_path.clear();
    // Without an article there is nothing a file could hold (an address typed
    // into the toolbar alone counts as a change).
    if (values_modified_now() && (article_open || current_article_code != 0)) {
        // The article text is the file name proposed to the save dialog.
        lncv_file_path = article_text();
        QString q;
        if (current_article_code == 8372 && queried_module_mismatch)
            q = get_text(8659) + QStringLiteral("\r\n") + get_text(8660) + QStringLiteral("\r\n") + get_text(8661) +
                QStringLiteral("\r\n") + get_text(8662);
        else
            q = get_text(8676) + article_text() + get_text(8677);
        q += QStringLiteral("\r\n") + get_text(8678);
        const int answer = ui::message_box(q, ui::YesNoCancel | ui::Question);
        if (answer == ui::Yes) {
            bool dialog_cancelled = false;
            lncv_file_path = fw::choose_save_file(lncv_file_path, dialog_cancelled);
            if (dialog_cancelled) {
                cancel = true;
                if (!current_form_tag.isEmpty()) {
                    offer_programming_on();
                    set_active_child_enabled(true);
                }
                process_pending_events();
                default_pointer();
                return;
            }
            // An empty path without a cancelled dialog writes nothing, yet the closing goes on as
            // after a save.
            if (!lncv_file_path.isEmpty()) {
                set_status_panel(1, get_text(8663));
                // A file that could not be written keeps the window and its values.
                if (!fw::write_values_file(lncv_file_path)) {
                    cancel = true;
                    set_status_panel(1, QString());
                    process_pending_events();
                    default_pointer();
                    return;
                }
                if (main_frame().window()) {
                    set_main_window_enabled(false);
                    set_status_panel(1, QString());
                    set_status_panel(2, QString());
                    set_main_window_enabled(true);
                    set_article_text(QString());
                }
                set_file_items_enabled(false);
            }
            // The article code stays set here: the registry step below and my_form_unload() still
            // need it.
            current_editor_form = nullptr;
            cancel = false;
            values_modified = false;
            set_file_items_enabled(false);
            current_form_tag.clear();
            expert_table_in_use = false;
        } else if (answer == ui::No) {
            cancel = false;
            offer_programming_on();
            expert_table_in_use = false;
            values_modified = false;
        } else {
            cancel = true;
            // The next save question for 8372 then uses the general text, unless the mismatch is
            // found again.
            queried_module_mismatch = false;
            offer_programming_on();
            process_pending_events();
            default_pointer();
            // The window stays open, so LNCV 0 and the address box return to the address the
            // module was queried under.
            if (current_article_code == 8372 && lncv_values[0] != queried_module_address) {
                lncv_values[0] = queried_module_address;
                set_module_address_text(QString::number(queried_module_address));
            }
        }
    }
    process_pending_events();
    default_pointer();
    // A window kept by Cancel keeps the module in programming mode; so the lamp goes on blinking.
    if (!(cancel && programming_on))
        fw::stop_toolbar_lamp();
    // Reached after No, Cancel or a finished save, but not after the early returns above, which
    // leave the registry value alone.
    if (lastview && article_open) {
        if (current_article_code != 0) {
            const QString code = QString::number(current_article_code);
            // A four-digit code gets a zero appended, so 8372 is stored as 83720; a code of
            // another length, such as 72140, gives 0.
            xLastModule = code.size() == 4 ? (code + u'0').toInt() : 0;
            fw::write_last_module_registry(xLastModule, lastview);
        }
    } else {
        xLastModule = 0;
        fw::write_last_module_registry(xLastModule, lastview);
    }
}

void my_form_unload(bool cancel)
{
    // Comes before the article code and the flags are cleared; a failed stop is reported but does
    // not keep the window open.
    if (programming_on) {
        const int result = fw::stop_programming();
        if (result != 0) {
            // An unplugged interface must not take the program down: say that the
            // module may still be in programming mode and finish closing. The
            // stop stays owed to the next end of programming.
            fw::report_stop_failure(result);
            fw::log_line(QStringLiteral(": my_form_unload Cancel: ") + QString::number(cancel ? -1 : 0));
            fw::programming_window_gone();
        }
    }
    // With lastview set and an article chosen, the value confirm_editor_close() wrote stays in the
    // registry; otherwise it is written here as 0.
    if (!(lastview && current_article_code > 0)) {
        xLastModule = lastview ? current_article_code : 0;
        fw::write_last_module_registry(xLastModule, lastview);
    }
    // Must come before the code is cleared. In memory the plain code is kept, without the zero
    // appended for the registry.
    xLastModule = current_article_code;
    current_article_code = 0;
    values_modified = false;
    article_open = false;

    for (const char *n : {"cmdAn", "cmdAus", "cmdLNCVladen", "cmdSpeichern", "btn1", "btn2", "btn3", "btn4",
                          "mnuDatei_10", "mnuDatei_20", "mnuDatei_30", "mnuAnsicht_0", "mnuAnsicht_10"})
        set_main_item_enabled(QLatin1String(n), false);
    set_module_address_text(QString());
    // Without an article box the status panels and Label2 are left alone too.
    if (QComboBox *box = main_frame().article_box()) {
        box->setEnabled(true);
        set_article_text(QString());
        set_main_item_enabled(QStringLiteral("Label2"), true);
        set_status_panel(1, QString());
        set_status_panel(2, QString());
    }
    expert_table_in_use = false;
    current_editor_form = nullptr;
    current_form_tag.clear();
    // An open monitor window keeps the port open after the article is gone.
    if (!monitor_window_open && fw::port_open())
        fw::close_port();
    set_main_item_enabled(QStringLiteral("mnuMain_25"), true);
    fw::log(0, QStringLiteral(": my_form_unload Artnr: "));
}

void restore_editor_window_size()
{
    if (!main_frame().mdi_area())
        return;
    QMdiSubWindow *sub = nullptr;
    if (EditorForm *page = active_editor_page())
        sub = qobject_cast<QMdiSubWindow *>(page->parentWidget());
    if (!sub)
        sub = active_sub_window();
    if (!sub)
        return;
    // The MDI area resizes a maximised window to a new area size while that
    // window does not report itself maximised: judge its state once it has settled.
    QTimer::singleShot(0, sub, [sub] {
        // The integer divisions give 836 by 622 pixels. As sub is the timer's context object, the
        // call is dropped if the window is destroyed first.
        if (!(sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            sub->resize(12544 / 15, 9344 / 15);
    });
    sub->unsetCursor();
}

void reset_mouse_pointer()
{
    QWidget *mw = main_frame().window();
    // Runs on each mouse move over a page, so the cursor is touched only when the main window has
    // one of its own set.
    if (mw && mw->testAttribute(Qt::WA_SetCursor))
        mw->unsetCursor();
}

void show_frm743102()
{
    replace_editor_page(QStringLiteral("frm743102"));
}

bool replace_editor_page(const QString &window)
{
    // May create the page and run its load step while current_editor_form still points to the old
    // page.
    EditorForm *out = editor_form(window);
    if (!out)
        return false; // never hide a page for one that cannot be shown
    if (auto *f = qobject_cast<EditorForm *>(current_editor_form.data()))
        hide_editor_form(f);
    else if (current_editor_form)
        current_editor_form->hide();
    // Set before showing, because the activation and its fill run inside show_editor_form() and
    // should find the new page as the current one.
    current_editor_form = out;
    show_editor_form(out);
    return true;
}
