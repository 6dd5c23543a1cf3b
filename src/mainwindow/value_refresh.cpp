#include "mainwindow/value_refresh.h"

#include "editors/automation/core/mode_flags.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/input_helpers.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"

#include <optional>

bool is_automation_article(int code)
{
    switch (code) {
    case 8140:
    case 8141:
    case 8149:
    case 8150:
    case 8151:
    case 8372:
        return true;
    default:
        return false;
    }
}

void show_values_in_editor(RefreshCause cause, const LncvTable *before)
{
    // The write shows again what the page showed, but for a value the module
    // refused: what the page said of the values when it showed them is not said
    // again. A read and a file show new values, with what they call for.
    // The start that learnt the address keeps the user's work as the write does.
    const bool keeps_entry = cause == RefreshCause::ModuleWrite || cause == RefreshCause::AddressLearnt;
    std::optional<ui::QuietMessages> quiet;
    if (keeps_entry)
        quiet.emplace();
    // Shown afresh, nothing the fill sets is the user's; the write keeps the
    // user's entry through the refill's own steps.
    std::optional<FillUnderWay> filling;
    if (!keeps_entry || !before)
        filling.emplace();
    // A page not shown now must not come back with what it showed of the old
    // values: it refills from its load state when it is next activated.
    refill_editors_on_activation();
    // An article without a page of its own is edited in the expert table.
    const EditorForm *page = active_editor_page();
    if ((current_form_tag == QLatin1String(kExpertTableTag) && lncv_count <= 512) || expert_view || !page ||
        !editor_registered(page->objectName())) {
        if (keeps_entry && before)
            refill_expert_grid(*before);
        else
            fill_expert_grid();
        return;
    }
    // The mode page must not take the fill of the module's values for a click of the user.
    const bool from_module = is_automation_article(current_article_code) && cause != RefreshCause::FileLoad;
    if (from_module)
        mode_click_armed = false;
    refill_current_editor(keeps_entry ? before : nullptr);
    if (from_module)
        mode_click_armed = true;
}
