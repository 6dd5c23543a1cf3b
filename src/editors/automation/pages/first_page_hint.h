#pragma once
// The one place where the first pages reach the main window's hint dialog.

// Hint topic 8 (switching outputs not evaluated) while LNCV 2 names a
// track-selective mode; nothing while hints are off.
void show_track_selective_hint();
