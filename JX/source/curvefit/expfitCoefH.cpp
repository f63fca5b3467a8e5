// The exponential coefficients without the curve: the plain form (the linearised
// fit) and the form with weights, algorithm, tolerances and a budget.
#include "JX/source/curvefit/ModelFitFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"

// Both entry points call qxExpFit with null curve and MSE pointers, asking for the coefficients
// alone. The code starts as a size mismatch and is replaced only when the lengths agree and the
// core has run.
int32 ExpFitCoef_head(FlNum1DH yHandle, FlNum1DH xHandle, floatnum* amp, floatnum* decay)
{
    const int32 n = jx::Count(xHandle);
    errnum e = kx::kSizeMismatchErr;
    floatnum sa, sb;
    intnum unused = 0;
    if (jx::Count(yHandle) == n)
        e = jxcf::Locked([&] {
            // This form fixes algorithm 0, no initial coefficients, tolerance -1.0, a zero budget
            // held in a local, and 1e-10 as the last tolerance.
            return qxExpFit(jx::Data(xHandle), jx::Data(yHandle), nullptr, n, nullptr, jxcf::Or(amp, sa),
                            jxcf::Or(decay, sb), nullptr, 0, nullptr, -1.0, &unused, 1e-10);
        });
    return jxcf::Settle(e, [] {}, [&] { jx::SetNaN(amp, decay); });
}

int32 ExpFitCoef80_head(FlNum1DH yHandle, FlNum1DH xHandle, FlNum1DH weightH, intnum algorithm, floatnum tol,
                        FlNum1DH initialCoef, floatnum* amp, floatnum* decay, intnum* maxIter, floatnum absTol)
{
    const int32 n = jx::Count(xHandle);
    errnum e = kx::kSizeMismatchErr;
    floatnum sa, sb;
    intnum budget = 0;
    // Three initial values give a start from the first two plus a warning; one value is ignored
    // but still warns; none gives no warning.
    const jxcf::Initial init = jxcf::InitialCoef(initialCoef, 2);
    if (jxcf::SamplesFit(yHandle, xHandle, weightH))
        e = jxcf::Locked([&] {
            return qxExpFit(jx::Data(xHandle), jx::Data(yHandle), jxcf::Weights(weightH), n, nullptr,
                            jxcf::Or(amp, sa), jxcf::Or(decay, sb), nullptr, algorithm, init.coef, tol,
                            jxcf::Or(maxIter, budget), absTol);
        });
    return jxcf::WithWarning(jxcf::Settle(e, [] {}, [&] { jx::SetNaN(amp, decay); }), init);
}
