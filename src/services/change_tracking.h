#pragma once
// Whether the edited values differ from the reference.

// Compares lncv_values with lncv_values_read from 0 to lncv_count; sets
// values_modified and status panel 2 ("DATEN GEÄNDERT" / "DATEN NICHT GEÄNDERT").
void update_modified_state();
// Clears flag when a value differs (and an article is open); never sets it.
void values_unchanged(bool &flag);
