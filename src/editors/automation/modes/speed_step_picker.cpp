#include "editors/automation/modes/speed_step_picker.h"

// Stand-in until the picker window is built: choosing nothing changes nothing.
void show_speed_step_picker() {}
