#pragma once
// The entry manager's side of the station track table: which category style a
// module gets, the move of the all-except marker, how a loco memory is shown,
// what a memory or bypass control stores, and the bypass fill. No widgets here.
#include "editors/automation/tracks/track_table.h"
#include "services/working_state.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tracks
{

inline constexpr int32_t kAllExceptMarker = 20000;
inline constexpr int kFirstBypassMemory = 122;
inline constexpr int kBypassMemories = 6;

// Fifteen train categories in a list per memory instead of four options:
// 8140, 8141, 8149, or 8151 with software version (LNCV 16) from 205 and the
// category option (LNCV 15) from 32, neither of them 66666.
bool fifteen_categories(const LncvTable &values, int article_code);

// The eight memories of one track after the fill's marker move: the first
// 20000 changes place with the first memory, any further one becomes 0.
struct MarkerMove {
    std::array<int32_t, 8> memories{};
    bool all_except = false;
};
MarkerMove move_marker(const std::array<int32_t, 8> &memories);

// How the fill shows one loco memory.
struct MemoryShow {
    enum Kind {
        Keep,     // 66666: the controls stay as they are
        Off,      // not used
        Marker,   // the all-except marker in the first memory
        Loco,     // "Lok:" with the address
        Category, // category 1..4 (options) or 1..15 (list)
        Error,    // "Fehler" (text 8725), memory cleared
        ErrorRed, // "Fehler" (text 8724), frame caption red, memory cleared
        Overflow  // beyond the last category: message 8866/8867, memory unticked
    };
    Kind kind = Keep;
    int number = 0; // Loco: the address; Category: 1..15
};
MemoryShow memory_show(int32_t value, bool fifteen);

// What a memory's loco box shows: the loco address, else "-".
QString loco_text(const MemoryShow &show);
// The loco box of memory m (LNCV b + 2 to b + 9 of track b) as the fill shows
// it, after its move of the track's marker.
QString loco_box_text(const LncvTable &values, int memory, bool fifteen);

// The route into a track as the entry manager's fill shows it: a value outside
// 1 to 65535 is no entry.
TrackEntry entry_route(int32_t value);

// The loco-memory LNCV a control index names: 10 m + k (from 120) gives m,
// a memory's own index (a list, a check box, the route's b + 2) stays.
int memory_of_index(int index);

// The bypass tab as the fill shows it; nothing when LNCV 13 is not above 0.
struct BypassShow {
    enum Kind { Keep, Loco, Category, DashOnly };
    Kind kind = Keep;
    int number = 0; // Loco: the address; Category: 0..4 (0 selects "Lok:")
};
struct BypassFill {
    bool fill = false;
    int32_t onoff_address = 0;
    int32_t report_address = 0;
    std::array<BypassShow, kBypassMemories> entries{};
};
BypassFill bypass_fill(const LncvTable &values);

// What a bypass box shows, by its LNCV: the switch address (13), the report
// address (120), the loco of a list entry (122 to 127); "-" where the fill
// leaves the box as loaded, shows no loco or the report address has no value
// (a box showing 66666 would refuse to be left).
QString bypass_box_text(const LncvTable &values, int lncv);

// The value an option of the bypass list stores: its Tag, or for the "Lok:"
// option (Tag 0) the address box's value.
int32_t bypass_store_value(int tag, int32_t box_value);

} // namespace tracks
