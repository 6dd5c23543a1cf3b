#pragma once
// frmFahrstufen: the target-braking speed picked from the 14, 27, 28 or 31
// speed-step table. Modal; a click on a value writes Text6 of the active
// editor page, ticks its Check3 and runs store_target_braking. The caller
// runs update_modified_state afterwards.
void show_speed_step_picker();
