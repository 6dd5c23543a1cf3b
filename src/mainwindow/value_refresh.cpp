#include "mainwindow/value_refresh.h"

#include "editors/automation/core/mode_flags.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/input_helpers.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"

#include <optional>

namespace
{

enum class Family { PageFill, Automation, None };

// The articles whose page shows the values through the fill it registered;
// the others show them in the expert grid.
Family family_of(int code)
{
    switch (code) {
    case 8140:
    case 8141:
    case 8149:
    case 8150:
    case 8151:
    case 8372:
        return Family::Automation;
    case 7211: // every booster article shares frm72140
    case 7212:
    case 7213:
    case 7214:
    case 7217:
    case 7218:
    case 7322: // feedback modules
    case 7323:
    case 7324:
    case 7325:
    case 7671: // loco address, key entry, s88 adapter
    case 7673:
    case 7678:
    case 7430: // switch panel, light and signal decoders, displays and servo
    case 7431:
    case 4628:
    case 7434:
    case 7435:
    case 7540:
        return Family::PageFill;
    default:
        return Family::None;
    }
}

} // namespace

bool is_automation_article(int code)
{
    return family_of(code) == Family::Automation;
}

void show_values_in_editor(RefreshCause cause, const LncvTable *before)
{
    // The write shows again what the page showed, but for a value the module
    // refused: what the page said of the values when it showed them is not said
    // again. A read and a file show new values, with what they call for.
    std::optional<ui::QuietMessages> quiet;
    if (cause == RefreshCause::ModuleWrite)
        quiet.emplace();
    // Shown afresh, nothing the fill sets is the user's; the write keeps the
    // user's entry through the refill's own steps.
    std::optional<FillUnderWay> filling;
    if (cause != RefreshCause::ModuleWrite || !before)
        filling.emplace();
    // A page not shown now must not come back with what it showed of the old
    // values: it refills from its load state when it is next activated.
    refill_editors_on_activation();
    const Family family = family_of(current_article_code);
    if ((current_form_tag == QLatin1String(kExpertTableTag) && lncv_count <= 512) || expert_view ||
        family == Family::None) {
        fill_expert_grid();
        return;
    }
    // The mode page must not take the fill of the module's values for a click of the user.
    const bool from_module = family == Family::Automation && cause != RefreshCause::FileLoad;
    if (from_module)
        mode_click_armed = false;
    refill_current_editor(cause == RefreshCause::ModuleWrite ? before : nullptr);
    if (from_module)
        mode_click_armed = true;
}
