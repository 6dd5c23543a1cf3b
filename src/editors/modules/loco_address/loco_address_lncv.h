#pragma once
// The loco-address-to-accessory module: LNCV k (1..80) is the accessory address that
// function key f1 of loco address k switches; 1 written to LNCV 82 clears the module.
inline constexpr int kLocoAddressBoxes = 80;
inline constexpr int kLocoClearLncv = 82;
