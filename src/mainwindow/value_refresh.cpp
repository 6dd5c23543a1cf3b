#include "mainwindow/value_refresh.h"

#include "editors/automation/core/mode_flags.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/input_helpers.h"
#include "editors/modules/booster/booster_editor.h"
#include "editors/modules/feedback/feedback_editor.h"
#include "editors/modules/key_entry/key_entry_editor.h"
#include "editors/modules/loco_address/loco_address_editor.h"
#include "editors/modules/s88_adapter/s88_editor.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace
{

enum class Family { Booster, Feedback, LocoAddress, KeyEntry, S88, Automation, OwnPage, None };

Family family_of(int code)
{
    switch (code) {
    // Every booster article shares frm72140; each must show what was read or loaded.
    case 7211:
    case 7212:
    case 7213:
    case 7214:
    case 7217:
    case 7218:
        return Family::Booster;
    case 7322:
    case 7323:
    case 7324:
    case 7325:
        return Family::Feedback;
    case 7671:
        return Family::LocoAddress;
    case 7673:
        return Family::KeyEntry;
    case 7678:
        return Family::S88;
    case 8140:
    case 8141:
    case 8149:
    case 8150:
    case 8151:
    case 8372:
        return Family::Automation;
    // Switch panel, light and signal decoders, displays and servo: their pages
    // fill themselves by their tag through the routine they registered.
    case 7430:
    case 7431:
    case 4628:
    case 7434:
    case 7435:
    case 7540:
        return Family::OwnPage;
    default:
        return Family::None;
    }
}

// A read or a file shows the page afresh: where the fill hides or disables the
// control holding the keyboard, the keyboard goes to the page's next control, not
// out of the page.
class KeyboardStaysOnPage
{
public:
    KeyboardStaysOnPage()
    {
        page_ = active_editor_page();
        if (page_)
            holder_ = page_->window()->focusWidget();
        if (holder_ && !page_->isAncestorOf(holder_))
            holder_ = nullptr;
    }
    ~KeyboardStaysOnPage()
    {
        if (!page_ || !holder_ || page_ != active_editor_page())
            return;
        QWidget *now = page_->window()->focusWidget();
        if (now && page_->isAncestorOf(now))
            return;
        if (holder_->isVisible() && holder_->isEnabled() && holder_->focusPolicy() != Qt::NoFocus)
            return; // the command gives it back
        const QuietFocus quiet;
        for (QWidget *w = holder_->nextInFocusChain(); w && w != holder_; w = w->nextInFocusChain())
            if (page_->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
    KeyboardStaysOnPage(const KeyboardStaysOnPage &) = delete;
    KeyboardStaysOnPage &operator=(const KeyboardStaysOnPage &) = delete;

private:
    QPointer<EditorForm> page_;
    QPointer<QWidget> holder_;
};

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
    if (cause == RefreshCause::ModuleWrite && before && !expert_view &&
        current_form_tag != QLatin1String(kExpertTableTag) && family_of(current_article_code) != Family::None) {
        refill_editors_on_activation();
        // The mode page must not take the fill for a click of the user.
        const bool automation = family_of(current_article_code) == Family::Automation;
        if (automation)
            mode_click_armed = false;
        refill_current_editor_keeping_entry(*before);
        if (automation)
            mode_click_armed = true;
        return;
    }
    const FillUnderWay filling;
    const KeyboardStaysOnPage on_page;
    // A page not shown now must not come back with what it showed of the old
    // values: it refills from its load state when it is next activated.
    refill_editors_on_activation();
    if (current_form_tag == QLatin1String(kExpertTableTag) && lncv_count <= 512) {
        fill_expert_grid();
        return;
    }
    const Family family = family_of(current_article_code);
    if (expert_view || family == Family::None) {
        fill_expert_grid();
        return;
    }
    switch (family) {
    case Family::Booster:
        fill_booster_editor();
        break;
    case Family::Feedback:
        fill_feedback_editor();
        break;
    case Family::LocoAddress:
        fill_loco_address_editor();
        break;
    case Family::KeyEntry:
        fill_route_key_editor();
        break;
    case Family::S88:
        fill_s88_adapter_editor();
        break;
    case Family::Automation: {
        // The mode page must not take the fill for a click of the user.
        const bool from_module = cause != RefreshCause::FileLoad;
        if (from_module)
            mode_click_armed = false;
        fill_current_editor();
        if (from_module)
            mode_click_armed = true;
        break;
    }
    case Family::OwnPage:
        fill_current_editor();
        break;
    case Family::None:
        break;
    }
}
