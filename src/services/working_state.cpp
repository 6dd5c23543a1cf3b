/*
 * Defines the tables and numbers of the run as plain globals. The three LNCV tables start out
 * filled with kNoValue by their constructor, whereas the colour table is all zeros until
 * fill_colour_table has run.
 */
#include "services/working_state.h"

LncvTable lncv_values;
LncvTable lncv_values_read;
LncvTable lncv_file_values;
int lncv_file_max_index = kLncvMaxIndex;
int lncv_count = 0;
int current_article_code = 0;
bool queried_module_mismatch = false;
int queried_module_address = 0;
int queried_sw_version = 0;
bool queried_module_gen2 = false;
std::array<int32_t, 21> colour_table{};

void fill_colour_table()
{
    // The cast is needed because braces refuse to narrow an unsigned value with the top bit set.
    // Example of a plain colour: 33023 is 255 + 256*128, so red 255, green 128, blue 0.
    colour_table = {static_cast<int32_t>(0x80000000u | 15u),
                    65535,
                    255,
                    65280,
                    16777088,
                    16711680,
                    16711935,
                    16777215,
                    32896,
                    0,
                    12582912,
                    16744703,
                    8454016,
                    32768,
                    8388736,
                    8388608,
                    128,
                    4210688,
                    33023,
                    12632064,
                    8438015};
}

bool article_list_filled = false;
