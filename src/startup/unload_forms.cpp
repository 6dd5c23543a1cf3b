#include "startup/working_state.h"

void unload_editor_forms() {}
