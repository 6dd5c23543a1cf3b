#pragma once
// The shared work behind the editor contract: loading, the save question on
// closing, unloading (programming off, article cleared), window-size and
// mouse-pointer helpers.
#include "link/monitor.h" // monitor_window_open
#include "platform/main_frame.h"

#include <QString>

extern QString lncv_file_path; // proposed to and returned by the save dialog

void my_form_load();
// cancel: in and out; set when the user keeps the window.
void confirm_editor_close(bool &cancel);
// cancel: read for the log only.
void my_form_unload(bool cancel);
// The programming-on commands (cmdAn, btn1) as a save question leaves them:
// offered only while programming is off, so a kept window in programming mode
// is not started a second time.
void offer_programming_on();
void restore_editor_window_size();
void reset_mouse_pointer();
// The light and signal decoder overview's "Einstellen" buttons.
void show_frm743102();
// A page change inside an article's editor: the current editor window is
// hidden and the registered window shown in its place (its activation fills
// it). Nothing happens, and false comes back, when the window cannot be shown.
bool replace_editor_page(const QString &window);

// Main-window controls and menu items by objectName ("mnuAnsicht_0", "btn1"),
// the article box and the module-address box: set_main_item_enabled,
// main_item_enabled, article_text, set_article_text, module_address_box,
// module_address_text, set_module_address_text (platform/main_frame.h).
