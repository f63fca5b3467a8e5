// The bounded exponential fit: amplitude, damping and offset within the bounds, the curve over y.
#include <cstdint>

#include "JX/source/curvefit/BoundFitFrame.h"
#include "curveFit/BoundNLFits.h"
#include "kestrel/curvefit.h"

int32 BoundExpFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter, FlNum1DH initCoefH,
                      FlNum1DH minBoundH, FlNum1DH maxBoundH, uint16_t algorithm, floatnum* amplitude,
                      floatnum* damping, floatnum* offset, floatnum* residue)
{
    // The order is fixed by BoundNLFit: the K coefficients first, then the residue in slot K, here
    // slot 3.
    floatnum* const outs[4] = {amplitude, damping, offset, residue};
    // K is 3, so bound arrays of 3 values are accepted, arrays of 2 are refused and two empty ones
    // mean no bounds. The false keeps initial coefficients even if the first is not finite.
    return jxcf::BoundNLFit(yH, xH, weightH, initCoefH, minBoundH, maxBoundH, 3, false, outs,
                            [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* maxB, floatnum* minB,
                                floatnum* init, floatnum* const* o) {
                                // o holds usable pointers even where outs has nulls, and the upper
                                // bounds go before the lower ones.
                                return qxBoundExpFit(x, y, w, n, maxB, minB, algorithm, init, tol, maxIter, nullptr,
                                                     o[0], o[1], o[2], o[3]);
                            });
}
