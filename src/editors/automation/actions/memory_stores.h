#pragma once
// The stores of the action memories. Each finds its controls by name on the
// active editor page, takes the memory from the tab strips shown, writes only
// lncv_values, shows no message and leaves update_modified_state to its caller.

// --- Two-sensor pages (sstSensor > sstSoGeMa(s) > sstFunktion(3s + kind)) -------
// index: the Option1 index 6m + k of the choice.
void store_sensor_row_filter(int index);
// index: the Check3 index 0..129; stored only while the box's sensor is shown.
void store_sensor_rows_30(int index);
// Switching kind and timing of the special-function memory shown.
void store_sensor_rows_40();
// Value and unit of the speed memory shown.
void store_sensor_speed_rows();

// --- Block-section pages (sstMain > sstSonder / sstGesch / sstMagnet / sstWarte) --
// index: the Option1 index, or a wait memory's optWartezeit / txtWarteadr / cmbKat index.
void store_block_row_filter(int index);
// index: the Check3 index 0..129.
void store_block_rows_30(int index);
// index: the control whose event called it (not read: the memory is the tab shown).
void store_block_special_function(int index);
void store_block_speed_rows();
// index: the state option b or b + 1; kind 0 red/green, 1 occupied/free.
void store_block_row_switch(int index, int kind);
void store_block_magnet_rows();
