#pragma once
// Whether the edited values differ from the reference, and the article choice.

// Compares lncv_values with lncv_values_read from 0 to lncv_count; sets
// values_modified and status panel 2 ("DATEN GEÄNDERT" / "DATEN NICHT GEÄNDERT").
void update_modified_state();
// Clears flag when a value differs (and an article is open); never sets it.
void values_unchanged(bool &flag);

// The article combo cmbArtikel: change handling, click (a pick), and Up/Down
// (returns true when the key is to be discarded).
void cmbArtikel_change();
void cmbArtikel_click();
bool cmbArtikel_key(int key);
// Closes the main window's active child window; an editor asks its save question.
void close_active_child();
// Connects cmbArtikel's signals to the handlers above (once per window).
void install_article_choice();
