/*
 * Turns a menu click into an action: run_menu_command folds the item and group into one number,
 * and dispatch picks the handler for files, views, the article list, the monitor or a dialog. The
 * file handlers share two tables: lncv_values holds the values being edited, and lncv_values_read
 * is the reference, which a file write moves to the edits. ask_save_changes runs before a file is
 * opened, because the new values would replace the edits; with programming on it also writes them
 * to the module. A KvError thrown in a handler ends up in run_menu_command.
 */
#include "mainwindow/menu_commands.h"

#include "dialogs/about_box.h"
#include "dialogs/main_window_access.h"
#include "dialogs/options_dialog.h"
#include "dialogs/update_check.h"
#include "dialogs/version_query.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/unload_forms.h"
#include "link/lncv_file.h"
#include "link/monitor_window.h"
#include "link/write_changed.h"
#include "mainwindow/command_ui.h"
#include "mainwindow/docking.h"
#include "mainwindow/main_window.h"
#include "mainwindow/programming_commands.h"
#include "mainwindow/value_refresh.h"
#include "platform/error.h"
#include "platform/ui_dialogs.h"
#include "report/print_dialog.h"
#include "services/app_paths.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/system_services.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QDate>
#include <QMdiSubWindow>

namespace
{

// The header of files saved from the menu; the save question passes lncv_file_header instead.
const QString kFileHeader = QStringLiteral(" !! LocoNet-ConfigurationFile !!");

QString code_text()
{
    return QString::number(current_article_code);
}

// The caption the user sees: a saved file's path goes to the MDI frame's title.
QString active_child_caption()
{
    QWidget *child = active_child_window();
    if (!child)
        return QString();
    // A page inside an MDI frame is asked for the frame's title, any other child window for its
    // own.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget()))
        return sub->windowTitle();
    return child->windowTitle();
}

// --- File menu ----------------------------------------------------------------

void open_lncv_file()
{
    // The write leaves the window usable; values loaded during it would be
    // written in part and then taken as written.
    if (module_exchange_running())
        return;
    // A Yes to the save question lets go of the page as the close question
    // does; here the page stays open and shows the file about to be opened.
    const QString form_tag = current_form_tag;
    // A QPointer turns null if the page is destroyed while the question is open, so no dead
    // pointer can be put back below.
    const QPointer<QWidget> page = current_editor_form;
    bool cancel = false;
    ask_save_changes(cancel);
    if (cancel)
        return;
    // Both are empty after a Yes that ran to its end. A No leaves tag and page alone, so there is
    // nothing to put back.
    if (current_form_tag.isEmpty() && !current_editor_form) {
        current_form_tag = form_tag;
        current_editor_form = page;
    }
    // Raised before the read and tested again after it, where it decides whether the page is
    // opened anew.
    values_just_loaded = true;
    if (expert_table_in_use)
        current_form_tag = active_child_tag();
    int result = 0;
    QString path;
    read_lncv_file(result, &path);
    if (result != 0) {
        // A No to the save question above cleared the modified flag; the edits
        // it meant to give up are still here when no file replaced them.
        update_modified_state();
        return;
    }
    // These three articles get their page closed and opened again instead of only refilled. The
    // code is tested after the read, so it is the one in force once the file is loaded.
    if (values_just_loaded &&
        (current_article_code == 8372 || current_article_code == 8150 || current_article_code == 8151)) {
        hide_active_child_window();
        enable_article_views();
    }
    show_values_in_editor(RefreshCause::FileLoad);
    show_file_in_caption(path);
    // The address box follows the file only when LNCV 0 has a value and programming is off; during
    // programming it keeps the address already there.
    if (lncv_values[0] != kNoValue && !programming_on)
        set_module_address_text(QString::number(lncv_values[0]));
    update_modified_state();
    write_log_line(QStringLiteral(": cv-datei geladen: ") + code_text());
}

// The common end of both save commands. An empty path writes no file, but the modified state is
// still worked out again and the item mnuDatei_10 enabled.
void write_menu_file(const QString &path)
{
    if (!path.isEmpty()) {
        // The file takes the edits as its reference; while the module is being
        // programmed they still have to reach the module, so its values stay the
        // reference the module write compares with.
        const LncvTable module_reference = lncv_values_read;
        // The reference is put back only after a successful write during programming. Example: the
        // module holds 5 and the edit is 7; with 7 as reference the later module write would find
        // no difference and leave the 7 out.
        const bool written = write_lncv_file(lncv_values, path, kFileHeader);
        if (written && programming_on)
            lncv_values_read = module_reference;
        if (written)
            values_taken_out();
        set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
    }
    values_modified = false;
    update_modified_state();
    set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
}

// The dialog's result code is dropped here; write_menu_file goes only by whether the path is
// empty.
QString save_dialog(const QString &proposal)
{
    int16_t result = 0;
    return choose_lncv_save_file(proposal, result);
}

void save_lncv_file()
{
    const QString caption = active_child_caption();
    QString path;
    // With article code 7214 the caption has to begin with "72140" for the dialog to appear, with
    // the caption as its proposal. Any other caption leads to a file named Vorlage plus today's
    // date in the program folder, without a question.
    if (caption.left(5) == code_text() + u'0')
        path = save_dialog(caption);
    else
        path =
            app_dir + QStringLiteral("/Vorlage") + file_safe_date_text(QDate::currentDate()) + QStringLiteral(".lcv");
    write_menu_file(path);
    write_log_line(QStringLiteral(": cv datei gespeichert: ") + code_text());
}

// Asks for a name each time, with the caption as proposal, and logs the chosen path too.
void save_lncv_file_as()
{
    const QString path = save_dialog(active_child_caption());
    write_menu_file(path);
    write_log_line(QStringLiteral(": cv datei gespeichert unter: ") + code_text() + u' ' + path);
}

// --- View menu ----------------------------------------------------------------

void show_expert_view()
{
    // Lives until the function returns, so the whole change of windows happens while it exists.
    const ViewSwitch view_switch;
    // The tag has to be read before the active child is hidden; show_form_view later uses it to
    // decide whether there is a page to return to.
    if (expert_table_in_use)
        current_form_tag = active_child_tag();
    hide_active_child_window();
    EditorForm *table = editor_form(QString::fromLatin1(kExpertTableWindow));
    current_editor_form = table;
    show_editor_form(table);
    // The item of the view on show is disabled and the other enabled, so only the change to the
    // other view can be chosen.
    set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), false);
    set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), true);
}

void show_form_view()
{
    const ViewSwitch view_switch;
    hide_active_child_window();
    // A tag means there is an article page to open again. Without one the current page is closed:
    // an EditorForm through close_editor_form, any other widget by its own close.
    if (!current_form_tag.isEmpty()) {
        enable_article_views();
        set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), true);
        set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), false);
        if (current_editor_form)
            current_editor_form->setEnabled(true);
    } else if (auto *form = qobject_cast<EditorForm *>(current_editor_form.data())) {
        close_editor_form(form);
    } else if (current_editor_form) {
        current_editor_form->close();
    }
}

// The hidden bar and the check mark each change to their other state.
void toggle_programming_bar()
{
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // main window is not on screen.
    if (QWidget *bar = main_control(QStringLiteral("Picture1")))
        bar->setVisible(bar->isHidden());
    set_menu_checked(QStringLiteral("mnuAnsicht_40"), !menu_checked(QStringLiteral("mnuAnsicht_40")));
}

// Builds the object names from the numbers, so 25 becomes "mnuAnsicht_25".
void mark_list_items(std::initializer_list<int> items, bool marked)
{
    for (int i : items)
        set_menu_checked(QStringLiteral("mnuAnsicht_") + QString::number(i), marked);
}

// 20 shows or hides the article list; 25 and 30 put it on the left or right.
void article_list_command(int item)
{
    // A click on an item already marked hides the list, whichever of the three it is, and clears
    // all three marks.
    const bool marked = menu_checked(QStringLiteral("mnuAnsicht_") + QString::number(item));
    if (marked) {
        set_article_list_shown(false);
        mark_list_items({20, 25, 30}, false);
        return;
    }
    // A floating list is docked at once, 3 for left and 4 for right; no mark is changed in this
    // branch.
    if (item != 20 && article_list_floating()) {
        dock_article_list(item == 25 ? 3 : 4);
        return;
    }
    set_article_list_shown(true);
    // Both are false while the list is not docked, so item 20 then marks only itself.
    const bool left = hFormDock && hDockLeft;
    const bool right = hFormDock && !hDockLeft;
    if (item == 20) {
        mark_list_items({20}, true);
        if (left || right)
            mark_list_items({left ? 25 : 30}, true);
    } else if (item == 25) {
        mark_list_items({25, 20}, true);
        if (right) {
            mark_list_items({30}, false);
            dock_article_list(3);
        }
    } else {
        // Example: the list is docked on the left and 30 is clicked. 30 and 20 are marked, 25
        // loses its mark and the list docks with 4. If it is already on the right, showing it is
        // enough and no docking follows.
        mark_list_items({30, 20}, true);
        if (left) {
            mark_list_items({25}, false);
            dock_article_list(4);
        }
    }
}

// --- Monitor menu -------------------------------------------------------------

void start_monitor()
{
    // Programming is ended before the monitor window opens.
    if (programming_on)
        programming_off_command();
    set_main_item_enabled(QStringLiteral("mnuMoni_10"), false);
    set_main_item_enabled(QStringLiteral("mnuMoni_20"), true);
    show_monitor_window();
}

void stop_monitor()
{
    set_main_item_enabled(QStringLiteral("mnuMoni_10"), true);
    set_main_item_enabled(QStringLiteral("mnuMoni_20"), false);
    hide_monitor_window();
}

void end_program()
{
    // The same closing steps as the window's close box: save question,
    // programming off, registry values, closing log lines.
    if (MainWindow *mw = main_window())
        mw->close();
}

// The group counts thousands: item 25 of group 15 is 15025, while the file group 0 leaves the item
// as it is. A new menu item needs its own case here, as unlisted numbers do nothing.
void dispatch(int item, int group)
{
    switch (group * 1000 + item) {
    case 10:
        open_lncv_file();
        break;
    case 20:
        save_lncv_file();
        break;
    case 30:
        save_lncv_file_as();
        break;
    case 35:
        show_print_dialog();
        break;
    case 50:
        end_program();
        break;
    case 10010:
        show_options_dialog();
        break;
    case 10030:
        ui::message_box(get_text(8977), ui::OkOnly);
        break;
    case 15000:
        show_expert_view();
        break;
    case 15010:
        show_form_view();
        break;
    case 15020:
    case 15025:
    case 15030:
        article_list_command(item);
        break;
    case 15040:
        toggle_programming_bar();
        break;
    case 20010:
        start_monitor();
        break;
    case 20020:
        stop_monitor();
        break;
    case 30010:
        show_help_contents();
        break;
    case 30015:
        show_help_index();
        break;
    case 30017:
        show_update_window();
        break;
    case 30020:
        show_about_box();
        break;
    default:
        break;
    }
}

} // namespace

void install_dialog_access()
{
    show_version_query_hook = show_version_query;
}

void run_menu_command(int item, int group)
{
    // After a KvError the item mnuDatei_10 is enabled again and the LNCV values are reset before
    // the error is handed on, so edits in memory do not outlast a failed command. Other exceptions
    // pass through.
    try {
        dispatch(item, group);
    } catch (const KvError &e) {
        set_main_item_enabled(QStringLiteral("mnuDatei_10"), true);
        reset_lncv_values();
        erkenne_fehler(e);
    }
}

// No gives up the edits but keeps the page and its tag. Yes saves to a file, and to the module
// during programming, then lets go of the page. Cancel, a closed box, a cancelled file dialog or a
// failed file write set cancel, and the caller must stop.
void ask_save_changes(bool &cancel)
{
    if (!values_modified_now())
        return;
    if (lncv_file_path.isEmpty())
        lncv_file_path = article_text();
    const QString q = get_text(8978) + article_text() + get_text(8979) + kCrLf + get_text(8980);
    const int answer = ui::message_box(q, ui::YesNoCancel | ui::Question);
    // Shared by the three ways of staying: it sets cancel and makes the page and the pointer
    // usable again.
    auto cancelled = [&cancel] {
        cancel = true;
        offer_programming_on();
        if (!current_form_tag.isEmpty())
            set_active_child_enabled(true);
        QCoreApplication::processEvents();
        normal_pointer();
    };
    if (answer == ui::No) {
        cancel = false;
        values_modified = false;
        offer_programming_on();
        expert_table_in_use = programming_on;
        return;
    }
    if (answer != ui::Yes) {
        cancelled();
        return;
    }
    int16_t dialog_result = 0;
    lncv_file_path = choose_lncv_save_file(lncv_file_path, dialog_result);
    if (dialog_result == kSaveCancelled) {
        cancelled();
        return;
    }
    // Stays true when no module write is needed, so the modified flag is then cleared at the end.
    bool module_written = true;
    if (!lncv_file_path.isEmpty()) {
        // The file write makes the edits the new reference; the module still
        // needs them, so its own reference is kept for the write below.
        const LncvTable module_reference = lncv_values_read;
        if (!write_lncv_file(lncv_values, lncv_file_path, lncv_file_header)) {
            // The file could not be written: keep the edits and stay.
            cancelled();
            return;
        }
        set_panel(1, get_text(8981));
        set_panel(2, QString());
        // Page and main window are locked while the module is written, so the values cannot be
        // edited halfway; both are enabled again below, whatever the result.
        set_active_child_enabled(false);
        set_main_window_enabled(false);
        busy_pointer();
        if (programming_on) {
            lncv_values_read = module_reference;
            int result = 0;
            write_changed_lncvs(result);
            report_module_write_failure(result);
            module_written = result == 0;
            if (module_written)
                mark_values_saved();
        }
        normal_pointer();
        set_panel(1, QString());
        set_panel(2, QString());
        set_main_window_enabled(true);
        set_active_child_enabled(true);
        set_file_menu_items_enabled(false);
    }
    current_editor_form = nullptr;
    cancel = false;
    // A failed module write does not cancel the caller, but the values stay marked as modified.
    values_modified = !module_written;
    set_file_menu_items_enabled(false);
    current_form_tag.clear();
    expert_table_in_use = false;
}
