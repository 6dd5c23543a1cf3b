#pragma once
// The wait-time memories of the second-generation block-section page: memory
// w = 0..7 has its selector (a train filter) in LNCV 110 + w and its wait time
// in seconds in LNCV 120 + w.

namespace actions
{
inline constexpr int kWaitLocoMax = 16382;
inline constexpr int kWaitSecondsMax = 255;

// Whether the article has wait-time selectors: the 81510 family, and 8372 run
// as the second generation (by the rules of 8151).
bool wait_selector_article();
// Whether a wait selector's category comes from its 15-entry list.
bool wait_selector_from_list();
} // namespace actions

// Run by fill_automation_editor for the second-generation pages with Tag "3"
// and "4", which hand them in.
void fill_wait_row_filters();
void fill_wait_row_times();
// index: the seconds box txtWartezeit 120..127, also the LNCV. Stores 1..255;
// anything else is reported, stored as 0 and shown as "-".
void store_wait_time(int index);
