#pragma once
// frmFahrstufen: the speed-step picker of the automation pages. Shown modally
// over the main window; a chosen step goes into Text6 of the active page, ticks
// Check3 there and runs store_target_braking.
void show_speed_step_picker();
