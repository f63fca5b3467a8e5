// The bounded logarithmic fit: amplitude and scale within the bounds, the curve over y.
#include <cstdint>

#include "JX/source/curvefit/BoundFitFrame.h"
#include "curveFit/BoundNLFits.h"
#include "kestrel/curvefit.h"

// Fits the bounded logarithmic model by giving BoundNLFit the handles, a coefficient count of 2
// and a lambda that calls the core.
int32 BoundLogFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum tol, intnum* maxIter, FlNum1DH initCoefH,
                       FlNum1DH minBoundH, FlNum1DH maxBoundH, uint16_t algorithm, floatnum logBase,
                       floatnum* amplitude, floatnum* scale, floatnum* residue)
{
    // The order is a contract: the lambda reads o[0], o[1] and o[2] as amplitude, scale and
    // residue.
    floatnum* const outs[3] = {amplitude, scale, residue};
    return jxcf::BoundNLFit(yH, xH, weightH, initCoefH, minBoundH, maxBoundH, 2, false, outs,
                            [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum* maxB, floatnum* minB,
                                floatnum* init, floatnum* const* o) {
                                // maxB precedes minB, the reverse of the head's bound arguments;
                                // both are floatnum*, so a swap would still compile.
                                return qxBoundLogFit(x, y, w, n, maxB, minB, algorithm, logBase, init, tol, maxIter,
                                                     nullptr, o[0], o[1], o[2]);
                            });
}
