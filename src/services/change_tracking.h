#pragma once
// Whether the edited values differ from the reference.

// Compares lncv_values with lncv_values_read from 0 to lncv_count; sets
// values_modified and status panel 2 ("DATEN GEÄNDERT" / "DATEN NICHT GEÄNDERT").
void update_modified_state();
// What every save question goes by: while an article is open the modified
// state is brought up to date from the tables first (as panel 2 then shows it),
// so that no edit stored without a refresh and no earlier answer leaves the
// flag behind the tables.
bool values_modified_now();
// Clears flag when a value differs (and an article is open); never sets it.
void values_unchanged(bool &flag);
