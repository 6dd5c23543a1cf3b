#pragma once
// A popup menu belongs to the window it was opened in. Where another window of
// the program's own takes the keyboard (one that a command opened while keys
// that came faster than it opened a menu again) or a modal window comes up, a
// menu of any other window closes: it would stand above that window and take
// its keys, which would run the other window's commands.

// From now on, for the whole application.
void close_menus_of_other_windows();
