#pragma once
// The main-window services of the two-sensor pages, in one place.

// Shows the hint of a topic with an empty text (hint_text emptied first). While
// always is set the hint shows even with hints switched off; the user's hint
// option is as it was afterwards.
void show_page_hint(int topic, bool always);
