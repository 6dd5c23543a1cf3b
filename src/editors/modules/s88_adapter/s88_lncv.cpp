/*
 * Computes the limits that entry and display of the adapter's values share.
 */
#include "editors/modules/s88_adapter/s88_lncv.h"

#include "services/working_state.h"

#include <algorithm>

int s88_upper_bound(int lncv, const LncvTable &values)
{
    switch (lncv) {
    case 2:
        return 255;
    case 3:
        return 31;
    case 4: {
        const long long count = std::max(values[3], 0);
        // Count 3 gives 2047 - 48 = 1999. A negative count was raised to 0 above; 66666 gives
        // -1064609, which is held at -1000000.
        const long long bound = 2047 - 16 * count;
        return bound < -1000000 ? -1000000 : static_cast<int>(bound);
    }
    case 5:
        return 2047;
    default:
        return 0;
    }
}

bool s88_value_shown(int lncv, int value, const LncvTable &values)
{
    return value >= 1 && value <= s88_upper_bound(lncv, values);
}
