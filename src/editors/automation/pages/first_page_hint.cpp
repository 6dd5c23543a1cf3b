#include "editors/automation/pages/first_page_hint.h"

#include "editors/automation/core/operating_modes.h"
#include "mainwindow/hint_text.h"
#include "startup/working_state.h"

void show_track_selective_hint()
{
    if (!is_track_selective_mode(lncv_values[2]))
        return;
    hint_text.clear();
    show_hint_text(QString(), 8);
}
