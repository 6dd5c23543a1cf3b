#pragma once
// What the booster's option LNCVs mean. Shared by the editor and the printed report.
#include <array>

// LNCV 3: seven option bits, each shown by an off button (2k) and an on button (2k+1)
// of optBIT_0. valid is false for values the window leaves as they are.
struct BoosterBits {
    bool valid = false;
    std::array<bool, 7> on{}; // bit k set
    // The index of the optBIT_0 button that shows bit k.
    int button(int k) const { return 2 * k + (on[static_cast<size_t>(k)] ? 1 : 0); }
};
BoosterBits decode_booster_lncv3(int value);

// LNCV 5: booster input (optCV5 0..2, -1 = none of them), brake generator (3 or 4) and
// RailCom cutout (5 or 6).
struct BoosterInput {
    bool valid = false;
    int input_button = -1;
    int brake_button = 3;
    int cutout_button = 5;
};
BoosterInput decode_booster_lncv5(int value);

// The Tag weight of each optBIT_0 and optCV5 button.
int booster_bit_tag(int index);
int booster_input_tag(int index);
