#pragma once
// The fills of the 30 action memories (declared with the core's entry points,
// run by fill_automation_editor for the pages with Tag "3" and "4") and the
// second-generation block-section page's options row.
#include <cstdint>

// Shows one special-function memory's options value on the second-generation
// block-section page: switching code, timing and execution position. value is
// a scratch copy of LNCV 40 + m.
void fill_special_function_row(int32_t &value, int m);
