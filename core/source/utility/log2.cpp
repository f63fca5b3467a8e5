#include "utility/NumericHelpers.h"

sizenum qxLog2(sizenum n)
{
    if (n < 1) return -1;
    sizenum k = 0;
    // Shift the value down rather than a power up, so nothing overflows near INT32_MAX.
    while (n > 1) {
        n >>= 1;
        ++k;
    }
    return k;
}
