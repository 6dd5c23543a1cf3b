#pragma once
// Bounds of the s88 adapter's LNCVs, one per field for entry and display alike.
struct LncvTable;

// Highest accepted value of LNCV 2 to 5 (the lowest is always 1). The address offset's
// bound follows the module count in LNCV 3; without a count it is below 1.
int s88_upper_bound(int lncv, const LncvTable &values);
bool s88_value_shown(int lncv, int value, const LncvTable &values);
