/*
 * Translates LNCV 3 into two option indexes and back, and checks route addresses against the limit
 * it sets.
 */
#include "editors/modules/key_entry/key_entry_lncv.h"

std::optional<std::pair<int, int>> decode_route_options(int value)
{
    if (value < 1 || value > 66665)
        return std::pair{0, 0};
    if (value > 3)
        return std::nullopt;
    // 2 gives {0, 1} and 3 gives {1, 1}.
    return std::pair{value & 1, (value >> 1) & 1};
}

int encode_route_options(int bit0, int bit1)
{
    if (bit0 < 0 || bit1 < 0)
        return 0;
    return (bit0 == 1 ? 1 : 0) + (bit1 == 1 ? 2 : 0);
}

int route_entry_message(int value, int lncv3)
{
    if (value < 1 || value > 2048)
        return 1539;
    if ((lncv3 == 2 || lncv3 == 3) && value > 48)
        return 1538;
    return 0;
}
