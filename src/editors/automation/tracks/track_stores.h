#pragma once
// Stores of the station track pages that reach their controls on the active
// editor page (the route entry's store lives with the automation core).
class QLineEdit;

// The receiver address of track b: on the exit page ("61") the number in
// txtTavraadr(b) while Check1(b) is ticked; on the entry page ("51") by the
// chosen track option (index b, b + 2 or b + 3).
void store_manager_track_address(int index);

// A track-selective switch entry from a pair of boxes into LNCV index: kind 0
// (state 0 red, else green) or 1 (state 2 free, else occupied) from the address
// in first; kind 2 from the route number in first and the group in second. An
// entry that is incomplete, beyond its address limit or one the page could not
// show again (a feedback at 2001 to 2023 reads as a route there) stores
// nothing: false.
bool encode_switch_entry(int index, int kind, const QLineEdit *first, const QLineEdit *second, int state);
