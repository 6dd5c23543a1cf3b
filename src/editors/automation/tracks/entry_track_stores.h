#pragma once
// Stores of the entry manager's station-track page that reach their controls
// on the active editor page.

// Loco memory m from a control index: a category option 10 m + k (its Tag),
// the loco box 10 m + 5 (its number), or in the fifteen-category style the
// list cmbKat(m) (list index + 20001).
void store_entry_train_filter(int index);

// Bypass list entry L = 122..127 from optUmfahrgleis(10 L + k): a category's
// Tag, or for "Lok:" (10 L, also txtIndivid's index) the box's number.
void store_bypass_track(int index);
