#include "editors/framework/unload_forms.h"

#include "editors/framework/editor_registry.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"

void unload_editor_forms()
{
    // Open windows stay open; whatever is asked for later is created afresh.
    current_editor_form = nullptr;
    forget_editor_forms();
}

void reset_lncv_values()
{
    const int first = programming_on ? 1 : 0;
    for (int i = first; i <= lncv_file_max_index; ++i) {
        lncv_values[i] = kNoValue;
        lncv_values_read[i] = kNoValue;
        lncv_file_values[i] = kNoValue;
    }
    unload_editor_forms();
}
