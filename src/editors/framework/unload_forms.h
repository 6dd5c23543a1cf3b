#pragma once
// Clearing the working tables lets go of the editor windows too.

// Sets the three tables to 66666 (from LNCV 1 while programming is on), then
// unload_editor_forms().
void reset_lncv_values();
// Drops the hold on the editor windows; open windows stay open.
void unload_editor_forms();
