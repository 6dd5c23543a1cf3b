#pragma once
// Switch-entry stores of the other pages (kind 0 accessory, 1 feedback, 2 route).
// Row m of an action-memory page: index 900 + 10 m (route boxes) or the index
// of the set state option; writes LNCV 90 + m.
void store_row_switch_address(int index, int kind);
// Station track t (b = 20 + 10 t): the set option's index b or b + 1, or b + 2
// for the route boxes; writes LNCV b + 1.
void store_manager_switch_entry(int index, int kind);
// Bypass entry r = 121..123: the set option's index 10 r or 10 r + 1, or
// 10 r + 2 for the route boxes; writes LNCV r.
void store_bypass_switch_address(int index, int kind);
