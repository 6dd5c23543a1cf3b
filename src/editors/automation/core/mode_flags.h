#pragma once
// Flags of the mode-selection pages that the main window and the hint routine touch.

// While false a click on a function option of the second generation's mode
// page only arms it; the read command and the main window's activation clear it.
extern bool mode_click_armed;
// Set by the second generation's mode page when it loads; the two-module
// hint (topic 100) clears it.
extern bool two_module_hint_pending;
