#include "specialFunc/AmosMachCon.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The program's own tables. Entries 13 and 16 are the largest exponents less one
// (127, 1023), and the double entries are rounded decimals, not the exact IEEE
// values: every derived limit follows from these.
static const int32 kIntTable[16] = {5, 6, 0, 0, 32, 4, 2, 31, 2147483647, 2, 24, -125, 127, 53, -1021, 1023};
static const double kDoubleTable[5] = {2.23e-308, 1.79e+308, 1.11e-16, 2.22e-16, 0.3010299956639812};

extern "C" int32 qxI1mach_(const int32* i__)
{
    int32 i = *i__;
    if (i < 1 || i > 16) return -1;
    return kIntTable[i - 1];
}

extern "C" double qxD1mach_(const int32* i__)
{
    int32 i = *i__;
    if (i < 1 || i > 5) return std::numeric_limits<double>::quiet_NaN();
    return kDoubleTable[i - 1];
}

namespace kx {
namespace amos {

Limits DeriveLimits()
{
    const int32 i4 = 4, i5 = 5, i9 = 9, i14 = 14, i15 = 15, i16 = 16;
    Limits p;
    p.tol = std::max(qxD1mach_(&i4), 1e-18);
    int32 k = std::min(std::abs(qxI1mach_(&i15)), std::abs(qxI1mach_(&i16)));
    double r1m5 = qxD1mach_(&i5);
    p.elim = 2.303 * (k * r1m5 - 3.0);
    double d = r1m5 * (qxI1mach_(&i14) - 1);
    p.dig = std::min(d, 18.0);
    p.alim = p.elim + std::max(-2.303 * d, -41.45);
    p.rl = 1.2 * p.dig + 3.0;
    p.fnul = 10.0 + 6.0 * (p.dig - 3.0);
    p.lim = std::min(0.5 / p.tol, 0.5 * qxI1mach_(&i9));
    return p;
}

}  // namespace amos
}  // namespace kx
