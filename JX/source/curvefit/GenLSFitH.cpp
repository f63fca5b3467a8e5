// The general linear least-squares fit, with standard deviations or with weights.
#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/CurveFit.h"
#include "kestrel/curvefit.h"

namespace {

// Fits yH to the columns of HH by linear least squares, with an optional covariance matrix.
// GenLSFit_head converts standard deviations to weights first, GenLSFit80_head passes its weights
// through, and both meet in GenLSFit. There weightH serves the alias check alone; the values come
// from weight and weightCount.
int32 GenLSFit(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, int32 weightCount, const floatnum* weight,
               bool weightAllocFailed,
               intnum algorithm, intnum flag, FlNum1DH coefH, FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse)
{
    const int32 row = jx::Rows(HH), col = jx::Cols(HH);
    auto settle = [&](errnum e) {
        return jxcf::Settle(
            e, [&] { jx::EmptyAll(coefH, BestFitH, CovarH); }, [&] { jx::SetNaN(mse); });
    };
    // Weights may be longer than the data: with 10 rows, 0 or 12 are accepted and 9 refused.
    if (jx::Count(yH) != row || (weightCount != 0 && weightCount < row)) return settle(kx::kSizeMismatchErr);
    // An output given as an input handle (or two outputs as one) would be resized under
    // the core that reads it: refused.
    if (jx::SameHandle(coefH, yH) || jx::SameHandle(coefH, weightH) || jx::SameHandle(BestFitH, yH) ||
        jx::SameHandle(BestFitH, weightH) || jx::SameHandle(coefH, BestFitH) || jx::SameHandle(CovarH, HH))
        return settle(kx::kSizeMismatchErr);
    // Tested after the sizes, so a mismatch is reported ahead of a failed allocation.
    if (weightAllocFailed) return settle(kx::kOutOfMemoryErr);
    // A 100 by 3 HH gives 3 coefficients, a 100-point fit and a 3 by 3 covariance.
    errnum e = jxcf::Size(coefH, col);
    if (e == 0) e = jxcf::Size(BestFitH, row);
    if (e == 0) {
        if (flag != 0)
            e = jxcf::Size2D(CovarH, col, col);
        else
            jx::Empty(CovarH);
    }
    if (e != 0) return settle(e);
    floatnum* covar = flag != 0 ? jx::Data(CovarH) : nullptr;
    e = jxcf::Locked([&] {
        return qxGenLSFit(jx::Data(HH), row, col, jx::Data(yH), weightCount > 0 ? weight : nullptr, jx::Data(coefH),
                          jx::Data(BestFitH), mse, covar, algorithm);
    });
    return settle(e);
}

}  // namespace

int32 GenLSFit_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH sdH, intnum algorithm, intnum flag, FlNum1DH coefH,
                    FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse)
{
    const int32 n = jx::Count(sdH);
    // Only the length is checked before converting: a short array is refused first.
    const bool shortSD = n != 0 && n < jx::Rows(HH);
    // A short array is not converted, but its real length still goes to GenLSFit, which refuses
    // it. w owns the block and must live until that call returns. A deviation of 2 gives weight
    // 0.25.
    jxcf::WeightsFromSD w(shortSD ? nullptr : jx::Data(sdH), shortSD ? 0 : n);
    return GenLSFit(HH, yH, sdH, n, w.Data(), w.Failed(), algorithm, flag, coefH, BestFitH, CovarH, mse);
}

int32 GenLSFit80_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag, FlNum1DH coefH,
                      FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse)
{
    return GenLSFit(HH, yH, weightH, jx::Count(weightH), jx::Data(weightH), false, algorithm, flag, coefH, BestFitH, CovarH,
                    mse);
}
