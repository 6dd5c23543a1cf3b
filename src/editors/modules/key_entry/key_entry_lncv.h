#pragma once
// What the key-entry module's LNCVs mean. Shared by the editor and the printed report.
#include <optional>
#include <utility>

// LNCV 3: how routes are set; first = optBit0 index, second = optBit1 index.
// No value or 0 chooses the feedback options; 4 and above leave the window as it is.
std::optional<std::pair<int, int>> decode_route_options(int value);
// From the chosen indexes (-1 = none chosen in that pair): 0 to 3.
int encode_route_options(int bit0, int bit1);

// The message number a route address box answers with (0 = accepted), LNCV 3 as stored.
// The limit of 48 holds only while key-memory routes are set in the command station.
int route_entry_message(int value, int lncv3);
