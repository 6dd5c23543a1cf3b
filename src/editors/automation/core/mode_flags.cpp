#include "editors/automation/core/mode_flags.h"

bool mode_click_armed = false;
bool two_module_hint_pending = false;
