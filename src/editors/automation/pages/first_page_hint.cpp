/*
 * Reads LNCV 2 from the shared working values and, for a track-selective mode, replaces the main
 * window's hint with topic 8.
 */
#include "editors/automation/pages/first_page_hint.h"

#include "editors/automation/core/operating_modes.h"
#include "platform/main_frame.h"
#include "services/working_state.h"

void show_track_selective_hint()
{
    if (!is_track_selective_mode(lncv_values[2]))
        return;
    main_frame().clear_hint();
    main_frame().show_hint(QString(), 8);
}
