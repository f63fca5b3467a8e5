// The polynomial fits: least squares without and with fixed terms and weights, and
// the bisquare and least-absolute-residual forms. The curve always goes to BestFitH.
#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/PolyFitBounds.h"
#include "kestrel/curvefit.h"

namespace {

// Five entry points pack their arguments into one struct and hand it to a single routine, which
// checks sizes, order and handle sharing, sizes both outputs and then runs the core under the
// lock. The member defaults describe the plain fit, and the two iterative forms overwrite them
// afterwards. The entry points fill the struct by position, so the member order must match their
// brace lists.
struct PolyArgs {
    FlNum1DH xH, yH, weightH;
    intnum order, algorithm;
    Int1DH specOrderH;
    FlNum1DH specCoefH, BestFitH, CoefH;
    floatnum* mse;
    intnum method = 0;
    floatnum tolerance = -1.0, absTol = -1.0;
    intnum* maxIter = nullptr;
    bool wantErr = true;
};

// The checks run before either output is resized, and each exit passes through settle, which
// supplies the clean-up for both output arrays and mse.
int32 PolyFit(const PolyArgs& a)
{
    auto settle = [&](errnum e) {
        return jxcf::Settle(
            e, [&] { jx::EmptyAll(a.BestFitH, a.CoefH); }, [&] { jx::SetNaN(a.mse); });
    };
    const int32 n = jx::Count(a.yH);
    const int32 nSpec = jx::Count(a.specOrderH);
    if (!jxcf::SameLength(a.xH, n) || !jxcf::WeightsFit(a.weightH, n) || nSpec != jx::Count(a.specCoefH))
        return settle(kx::kSizeMismatchErr);
    if (a.order < 0) return settle(kx::kNegativePolyOrderErr);
    // The order + 1 coefficients less the nSpec fixed ones must not outnumber the samples. With n
    // = 3, order 3 is refused (3 >= 3), but with one fixed term it passes (2 < 3).
    if (int64_t(a.order) - nSpec >= n) return settle(kx::kOrderTooLargeErr);
    // An output given as an input handle would be resized under the core: refused.
    if (jx::SameHandle(a.BestFitH, a.xH) || jx::SameHandle(a.BestFitH, a.yH) || jx::SameHandle(a.BestFitH, a.weightH) ||
        jx::SameHandle(a.CoefH, a.xH) || jx::SameHandle(a.CoefH, a.yH) || jx::SameHandle(a.CoefH, a.weightH) ||
        jx::SameHandle(a.CoefH, a.BestFitH) || jx::SameHandle(a.BestFitH, a.specCoefH) ||
        jx::SameHandle(a.CoefH, a.specCoefH))
        return settle(kx::kSizeMismatchErr);
    errnum e = jxcf::Size(a.BestFitH, n);
    // Order 2 needs 3 coefficients; the sum is widened first so that a huge order cannot wrap.
    if (e == 0) e = jxcf::Size(a.CoefH, int64_t(a.order) + 1);
    if (e != 0) return settle(e);
    e = jxcf::Locked([&] {
        // Data pointers are taken only now, because sizing an output may move its block. With
        // wantErr false the core gets a null mse even if the caller gave one.
        return qxPolyFit(jx::Data(a.xH), jx::Data(a.yH), jxcf::Weights(a.weightH), n, a.order, a.algorithm,
                         nSpec > 0 ? jx::Data(a.specOrderH) : nullptr, nSpec > 0 ? jx::Data(a.specCoefH) : nullptr,
                         nSpec, jx::Data(a.BestFitH), jx::Data(a.CoefH), a.wantErr ? a.mse : nullptr, a.method,
                         a.tolerance, a.absTol, a.maxIter);
    });
    return settle(e);
}

}  // namespace

int32 PolyFit_head(FlNum1DH xH, FlNum1DH yH, intnum Order, intnum algorithm, FlNum1DH BestFitH, FlNum1DH CoefH,
                   floatnum* mse)
{
    return PolyFit({xH, yH, nullptr, Order, algorithm, nullptr, nullptr, BestFitH, CoefH, mse});
}

int32 PolyFit80_head(FlNum1DH xH, FlNum1DH yH, intnum Order, intnum algorithm, Int1DH specOrderH,
                     FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH, floatnum* mse)
{
    return PolyFit({xH, yH, nullptr, Order, algorithm, specOrderH, specCoefH, BestFitH, CoefH, mse});
}

int32 PolyFit81_head(FlNum1DH xH, FlNum1DH yH, intnum Order, FlNum1DH weightH, intnum algorithm, Int1DH specOrderH,
                     FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH, floatnum* mse)
{
    return PolyFit({xH, yH, weightH, Order, algorithm, specOrderH, specCoefH, BestFitH, CoefH, mse});
}

int32 BiPolyFit_head(FlNum1DH xH, FlNum1DH yH, intnum Order, FlNum1DH weightH, intnum algorithm, Int1DH specOrderH,
                     FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH, floatnum* mse, floatnum tol,
                     intnum* maxIter, intnum isCoef)
{
    // The list stops at mse, so absTol keeps its -1.0 here.
    PolyArgs a{xH, yH, weightH, Order, algorithm, specOrderH, specCoefH, BestFitH, CoefH, mse};
    a.method = 2;
    a.tolerance = tol;
    a.maxIter = maxIter;
    // Any nonzero isCoef withholds mse from the core.
    a.wantErr = isCoef == 0;
    return PolyFit(a);
}

int32 LARPolyFit_head(FlNum1DH xH, FlNum1DH yH, intnum Order, FlNum1DH weightH, intnum algorithm, Int1DH specOrderH,
                      FlNum1DH specCoefH, FlNum1DH BestFitH, FlNum1DH CoefH, floatnum* mse, floatnum tolerance,
                      intnum* maxIter, floatnum absTol, intnum isCoef)
{
    PolyArgs a{xH, yH, weightH, Order, algorithm, specOrderH, specCoefH, BestFitH, CoefH, mse};
    a.method = 1;
    a.tolerance = tolerance;
    a.absTol = absTol;
    a.maxIter = maxIter;
    a.wantErr = isCoef == 0;
    return PolyFit(a);
}
