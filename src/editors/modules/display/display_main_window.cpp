#include "editors/modules/display/display_main_window.h"

#include "mainwindow/hint_text.h"
#include "mainwindow/programming_state.h"

bool display_article_open()
{
    return article_open;
}

void add_hint_line(const QString &line)
{
    hint_text += line;
}
