#include "editors/automation/pages/two_sensor_glue.h"

#include "mainwindow/hint_text.h"
#include "startup/settings.h"

void show_page_hint(int topic, bool always)
{
    const bool before = Mflag;
    if (always)
        Mflag = true;
    hint_text.clear();
    show_hint_text(hint_text, topic);
    Mflag = before;
}
