#include "mainwindow/menu_commands.h"

void run_menu_command(int, int) {}
void enable_article_views() {}
void ask_save_changes(bool &) {}
