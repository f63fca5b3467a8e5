// The interpolant entry points: a value and an error estimate from two equal-length
// tables, the code through dsperr and NaN outputs on a negative code.
#pragma once
#include <cmath>

#include "JX/source/curvefit/CFFrame.h"

namespace jxcf {

template <class Core>
inline int32 InterpHead(FlNum1DH yaH, FlNum1DH xaH, floatnum* x, floatnum* y, floatnum* errorTest, errnum* dsperr,
                        Core&& core)
{
    const int32 n = jx::Count(yaH);
    errnum e = kx::kSizeMismatchErr;
    if (jx::Count(xaH) == n) {
        floatnum at = x ? *x : NAN;
        e = Locked([&] { return core(jx::Data(xaH), jx::Data(yaH), n, at, y, errorTest); });
    }
    if (e < 0) jx::SetNaN(y, errorTest);
    return ToDsperr(dsperr, e);
}

}  // namespace jxcf
