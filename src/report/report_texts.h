#pragma once
// The words the report gives single LNCV values. Pure functions.
#include <QString>
#include <cstdint>

// A train filter or loco slot.
QString format_loco_selector(int64_t value);
// A switch entry; context 1 words digit 4 as switch-panel keys, 2 as an
// accessory to toggle, 0 not at all.
QString format_trigger_source(int64_t value, int context);
// The content of a display memory from its code and parameter.
QString format_display_content(int64_t code, int64_t parameter);
// The automation modules' operating mode by its code, " ??? " for an unknown one.
QString format_operating_mode(int64_t code);
// "f0 f2 " for the bits 5; " --- " for none.
QString format_function_list(int64_t bits);

struct MemoryOptions {
    QString direction;
    QString action_time;
    QString unit_label; // speeds: by the unit bits; empty for an unknown unit
    QString switching;  // special functions
    QString timing;     // special functions
};
MemoryOptions format_speed_options(int64_t value);
MemoryOptions format_function_options(int64_t value);
