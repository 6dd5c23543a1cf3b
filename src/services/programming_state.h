#pragma once
// Flags of the programming commands and the article choice.

// Set only through programming_mode (link/programming_mode.h).
extern bool programming_on;       // the module is in programming mode
extern int programming_address;   // the address it answers at there; 0 while unknown
extern bool values_modified;      // lncv_values differ from lncv_values_read
extern bool article_open;         // an editor of an article is open
extern bool article_pick_pending; // only a pick in the article box opens an editor
extern bool values_just_loaded;   // values about to replace edited ones
extern bool expert_view;          // the expert table is shown
extern bool app_closing;          // the main window is closing
