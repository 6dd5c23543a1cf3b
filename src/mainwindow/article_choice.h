#pragma once
// The article combo cmbArtikel: change handling, click (a pick), and Up/Down
// (returns true when the key is to be discarded).
void cmbArtikel_change();
void cmbArtikel_click();
bool cmbArtikel_key(int key);
// Closes the main window's active child window; an editor asks its save question.
void close_active_child();
// Connects cmbArtikel's signals to the handlers above (once per window).
void install_article_choice();
