/*
 * Two thin forwarders: one returns the article_open flag, the other hands a line to the main
 * frame.
 */
#include "editors/modules/display/display_main_window.h"

#include "platform/main_frame.h"
#include "services/programming_state.h"

bool display_article_open()
{
    return article_open;
}

void add_hint_line(const QString &line)
{
    main_frame().add_to_hint(line);
}
