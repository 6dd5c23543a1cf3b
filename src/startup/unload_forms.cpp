#include "editors/framework/editor_registry.h"
#include "editors/framework/editor_state.h"
#include "startup/working_state.h"

void unload_editor_forms()
{
    // Open windows stay open; whatever is asked for later is created afresh.
    current_editor_form = nullptr;
    forget_editor_forms();
}
