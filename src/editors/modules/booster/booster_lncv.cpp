#include "editors/modules/booster/booster_lncv.h"

namespace
{
bool is_shown_value(int v)
{
    return v >= 1 && v <= 66665;
}
} // namespace

// Greedy from the top: a value above 127 sets every bit its remainder reaches, which is
// what the module's own configuration software has always displayed.
BoosterBits decode_booster_lncv3(int value)
{
    BoosterBits b;
    if (!is_shown_value(value))
        return b;
    b.valid = true;
    b.on[0] = (value % 2) != 0;
    int r = value;
    for (int k = 6; k >= 1; --k) {
        const int w = 1 << k;
        if (w <= r) {
            b.on[static_cast<size_t>(k)] = true;
            r -= w;
        }
    }
    return b;
}

BoosterInput decode_booster_lncv5(int value)
{
    BoosterInput in;
    if (!is_shown_value(value))
        return in;
    in.valid = true;
    int r = value;
    if (8 <= r) {
        in.cutout_button = 6;
        r -= 8;
    }
    if (4 <= r) {
        in.brake_button = 4;
        r -= 4;
    }
    in.input_button = r <= 2 ? r : -1;
    return in;
}

int booster_bit_tag(int index)
{
    return index % 2 == 0 ? 0 : 1 << (index / 2);
}

int booster_input_tag(int index)
{
    static constexpr int tags[7] = {0, 1, 2, 0, 4, 0, 8};
    return index >= 0 && index < 7 ? tags[index] : 0;
}
