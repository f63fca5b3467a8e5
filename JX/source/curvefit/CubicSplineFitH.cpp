// The smoothing cubic spline, written over yH. An empty x stands for 0, 1, ..., n - 1.
#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/Interpolation.h"
#include "curveFit/ModelFitWork.h"
#include "kestrel/curvefit.h"

// Smooths yH in place: the core gets the handle's own data, and empty weights or lambdas become
// null.
int32 CubicSplineFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH lambdaH, floatnum p, floatnum* merit)
{
    const int32 n = jx::Count(yH);
    const int32 nx = jx::Count(xH), nw = jx::Count(weightH), nl = jx::Count(lambdaH);
    errnum e = kx::kSizeMismatchErr;
    // lambdaH holds one value fewer than yH: five samples take four. With no samples, just an
    // empty one passes.
    if ((nx == n || nx == 0) && (nw == n || nw == 0) && (nl == n - 1 || nl == 0)) {
        // Declared outside the inner test so that the generated x outlives the core call.
        kxcf::Work index;
        const floatnum* X = nx ? jx::Data(xH) : nullptr;
        e = 0;
        if (!X && n > 0) {
            e = index.Get(n);
            if (e == 0) {
                for (int32 i = 0; i < n; ++i) index.get()[i] = i;
                X = index.get();
            }
        }
        if (e == 0)
            e = jxcf::Locked([&] {
                return qxCubicSplineFit(jx::Data(yH), n, X, jxcf::Weights(weightH), jxcf::Weights(lambdaH), p, nullptr,
                                        merit);
            });
    }
    return jxcf::Settle(
        e, [&] { jx::Empty(yH); }, [&] { jx::SetNaN(merit); });
}
