/*
 * Makes three automation pages known to the editor registry, each with its window name, Tag,
 * factory and the shared fill_automation_editor.
 */
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/modes/feedback_properties.h"
#include "editors/automation/modes/mode_editors.h"
#include "editors/automation/modes/mode_page.h"
#include "editors/framework/editor_registry.h"

void register_automation_mode_editors()
{
    provide_page_fill(PageFill::FeedbackProperties, &fill_feedback_properties);
    // Both generations share the Tag and the class; the constructor argument, 1 here and 2 below,
    // selects window name and controls.
    register_editor({QStringLiteral("frmBetriebsart"), QStringLiteral("81500"), [] { return new ModePage(1); },
                     &fill_automation_editor});
    register_editor({QStringLiteral("frm81510_0"), QStringLiteral("81500"), [] { return new ModePage(2); },
                     &fill_automation_editor});
    register_editor({QStringLiteral("frm81510_10"), QStringLiteral("100"),
                     [] { return static_cast<EditorForm *>(new FeedbackPropertiesPage); }, &fill_automation_editor});
}
