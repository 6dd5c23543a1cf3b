#pragma once
// The menu dispatcher: every menu item hands its (item, group) here.

// group: 0 file, 10 general, 15 view, 20 monitor, 30 help; other pairs do nothing.
void run_menu_command(int item, int group);
// Re-opens the editor page of the current article.
void enable_article_views();
// cancel is left alone when nothing was modified.
void ask_save_changes(bool &cancel);
// Hooks the version query into the dialogs (called when the main window is created).
void install_dialog_access();
