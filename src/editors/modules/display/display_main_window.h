#pragma once
// What the display editors need of the main window, in one place.
#include <QString>

bool display_article_open();
// Adds a line to the text the hint dialog shows when it opens next.
void add_hint_line(const QString &line);
