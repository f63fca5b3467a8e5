/*
 * Reduces an array to one sign: _ValidSign demands that every element share it, while
 * _DominativeSign takes a majority, which ExpPowerFit uses to orient its curve.
 */
#include "curveFit/ModelFits.h"

intnum _ValidSign(const floatnum* x, sizenum n)
{
    const intnum s = x[0] > 0.0 ? 1 : x[0] < 0.0 ? -1 : 0;
    if (s == 0) return 0;
    for (sizenum i = 1; i < n; ++i)
        if (!(s > 0 ? x[i] > 0.0 : x[i] < 0.0)) return 0;
    return s;
}

intnum _DominativeSign(const floatnum* x, sizenum n)
{
    sizenum neg = 0, pos = 0;
    for (sizenum i = 0; i < n; ++i) {
        if (x[i] < 0.0) ++neg;
        if (x[i] > 0.0) ++pos;
    }
    // Zeros do not vote, and a tie gives 1.
    return neg > pos ? -1 : 1;
}
