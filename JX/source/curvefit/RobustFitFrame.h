// What the least-absolute-residual and bisquare entry points share: the model fits'
// checks, isCoef rule and initial coefficients, and the general fits' checks and
// output sizing (with the in/out weights of the weighted bisquare form).
#pragma once
#include "JX/source/curvefit/ModelFitFrame.h"

namespace jxcf {

// A model fit. core(x, y, w, n, init, meanErr) runs the core with a null curve
// pointer: meanErr is given only when isCoef is 0, so the curve then replaces y.
// nans() sets the coefficient outputs to NaN. logBase, when given, must be > 0.
template <class Core, class NaNs>
int32 RobustModelFit(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, const floatnum* logBase, FlNum1DH initH,
                     int32 ncoef, floatnum* meanErr, intnum isCoef, bool lock, NaNs nans, Core core)
{
    const int32 n = jx::Count(yH);
    auto settle = [&](errnum e) {
        if (e < 0) {
            nans();
            jx::SetNaN(meanErr);
            if (isCoef == 0) jx::Empty(yH);
        }
        return e;
    };
    if (jx::Count(xH) != n || !WeightsFit(weightH, n)) return settle(kx::kSizeMismatchErr);
    if (logBase && *logBase <= 0.0) return settle(kx::kMustBePositiveErr);
    const Initial init = ncoef > 0 ? InitialCoef(initH, ncoef) : Initial{nullptr, false};
    floatnum scratch = 0.0;
    floatnum* err = isCoef == 0 ? Or(meanErr, scratch) : nullptr;
    auto call = [&] { return core(jx::Data(xH), jx::Data(yH), Weights(weightH), n, init.coef, err); };
    const errnum e = lock ? Locked(call) : call();
    return WithWarning(settle(e), init);
}

// A general fit. core(H, row, col, y, w, coef, fit, mse, covar) runs under the lock.
// weightOutH (the weighted bisquare form; its weights are weightH itself) is filled
// with 1.0 when empty, and emptied on a negative code.
template <class Core>
int32 RobustGeneralFit(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, bool weightsOut, intnum flag, FlNum1DH coefH,
                       FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse, Core core)
{
    const int32 row = jx::Rows(HH), col = jx::Cols(HH);
    auto settle = [&](errnum e) {
        if (e < 0) {
            jx::EmptyAll(coefH, BestFitH, CovarH);
            if (weightsOut) jx::Empty(weightH);
            jx::SetNaN(mse);
        }
        return e;
    };
    if (jx::Count(yH) != row || !WeightsFit(weightH, row)) return settle(kx::kSizeMismatchErr);
    // An output given as an input handle (or two outputs as one) would be resized under
    // the core that reads it: refused.
    if (jx::SameHandle(coefH, yH) || jx::SameHandle(coefH, weightH) || jx::SameHandle(BestFitH, yH) ||
        jx::SameHandle(BestFitH, weightH) || jx::SameHandle(coefH, BestFitH) || jx::SameHandle(CovarH, HH) ||
        (weightsOut && jx::SameHandle(weightH, yH)))
        return settle(kx::kSizeMismatchErr);
    errnum e = 0;
    if (weightsOut && jx::Count(weightH) == 0) {
        e = Size(weightH, row);
        if (e != 0) return settle(e);
        for (int32 i = 0; i < row; ++i) jx::Data(weightH)[i] = 1.0;
    }
    e = Size(coefH, col);
    if (e == 0) e = Size(BestFitH, row);
    if (e == 0) e = flag != 0 ? Size2D(CovarH, col, col) : (jx::Empty(CovarH), 0);
    if (e != 0) return settle(e);
    floatnum scratch = 0.0;
    e = Locked([&] {
        return core(jx::Data(HH), row, col, jx::Data(yH), Weights(weightH), jx::Data(coefH), jx::Data(BestFitH),
                    Or(mse, scratch), flag != 0 ? jx::Data(CovarH) : nullptr);
    });
    return settle(e);
}

}  // namespace jxcf
