#include "mainwindow/programming_commands.h"

void programming_on_command() {}
void programming_off_command() {}
void read_module_command() {}
void write_module_command() {}
