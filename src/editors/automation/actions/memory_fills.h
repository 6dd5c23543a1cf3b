#pragma once
// The fills of the 30 action memories (run by fill_automation_editor for the
// pages with Tag "3" and "4", which hand them in) and the second-generation
// block-section page's options row.
#include "editors/automation/actions/action_codecs.h"

#include <cstdint>

// How the fills read the special-function options on a block-section page
// (block_page) or a two-sensor page, for the module shown.
actions::OptionsCoding special_function_coding(bool block_page);

void fill_special_function_filters();
void fill_special_function_bits();
void fill_special_function_options();
void fill_speed_row_filters();
void fill_speed_row_values();
void fill_speed_row_options();
void fill_magnet_row_filters();
void fill_magnet_row_switches();
void fill_magnet_row_options();

// Shows one special-function memory's options value on the second-generation
// block-section page: switching code, timing and execution position. value is
// a scratch copy of LNCV 40 + m.
void fill_special_function_row(int32_t &value, int m);
