/*
 * Compares the edited LNCV table with its reference, index by index. The result goes into
 * values_modified and status panel 2, or into a flag of the caller's that is only ever cleared.
 */
#include "services/change_tracking.h"

#include "platform/main_frame.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <algorithm>

void update_modified_state()
{
    // Every value counts, 0 and 66666 included: the first difference decides.
    const int bound = std::clamp(lncv_count, 0, kLncvMaxIndex);
    // The bound is inclusive: an lncv_count of 3 compares indexes 0 to 3.
    bool changed = false;
    for (int n = 0; n <= bound; ++n) {
        if (lncv_values[n] != lncv_values_read[n]) {
            changed = true;
            break;
        }
    }
    values_modified = changed;
    set_status_panel(2, get_text(changed ? 9000 : 9001));
}

bool values_modified_now()
{
    // Without an article the stored flag is returned as it stands.
    if (article_open || current_article_code != 0)
        update_modified_state();
    return values_modified;
}

void values_unchanged(bool &flag)
{
    if (current_article_code == 0)
        return;
    const int bound = std::clamp(lncv_count, 0, kLncvMaxIndex);
    for (int n = 0; n <= bound; ++n) {
        if (lncv_values[n] != lncv_values_read[n]) {
            flag = false;
            return;
        }
    }
}
