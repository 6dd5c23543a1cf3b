#include "app/editor_families.h"

#include "editors/automation/modes/mode_editors.h"
#include "editors/automation/pages/block_section_page.h"
#include "editors/automation/pages/entry_track_page.h"
#include "editors/automation/pages/exit_track_page.h"
#include "editors/automation/pages/first_page.h"
#include "editors/automation/pages/two_sensor_page.h"
#include "editors/framework/editor_registry.h"
#include "editors/modules/booster/booster_editor.h"
#include "editors/modules/display/display_editors.h"
#include "editors/modules/feedback/feedback_editor.h"
#include "editors/modules/key_entry/key_entry_editor.h"
#include "editors/modules/lightsignal/lightsignal_editor.h"
#include "editors/modules/loco_address/loco_address_editor.h"
#include "editors/modules/s88_adapter/s88_editor.h"
#include "editors/modules/servo/servo_editor.h"
#include "editors/modules/switchpanel/switchpanel_editor.h"

// One line per editor family; each family's function registers its windows
// with register_editor(). Keep the families in this order to ease merging.
void register_editor_families()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Module editors (booster, feedback, small modules, switch panel, decoders, displays, servo).
    register_booster_editors();
    register_feedback_editors();
    register_loco_address_editors();
    register_key_entry_editors();
    register_s88_editors();
    register_switchpanel_editors();
    register_lightsignal_editors();
    register_display_editors();
    register_servo_editors();

    // Automation editors (both generations).
    register_automation_mode_editors();
    register_automation_first_pages();
    register_two_sensor_editors();
    register_exit_track_editors();
    register_block_section_editors();
    register_entry_track_editors();
}
