/*
 * Shows a topic's hint in the main window, raising the global Mflag during the call if asked.
 */
#include "editors/automation/pages/two_sensor_glue.h"

#include "platform/main_frame.h"
#include "services/settings.h"

void show_page_hint(int topic, bool always)
{
    const bool before = Mflag;
    if (always)
        Mflag = true;
    main_frame().clear_hint();
    main_frame().show_hint(QString(), topic);
    Mflag = before;
}
