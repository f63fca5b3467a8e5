// Tridiagonal LU and its solves. The pivots stay LAPACK's 1-based interchanges.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/QR.h"

namespace {

// The solves hand the pivots to LAPACK, which indexes the right-hand side with
// them: a host vector that no factorisation could have produced is refused.
bool PivotsValid(const sizenum* pvt, int32 n)
{
    for (int32 i = 0; i + 1 < n; ++i)
        if (pvt[i] != i + 1 && pvt[i] != i + 2) return false;
    return true;
}

// The size checks of both solves; 0 or the code that refuses the call.
errnum CheckFactor(FlNum1DH lH, FlNum1DH diagH, FlNum1DH superDiagH, FlNum1DH superDiag2H, sizenum1DH pvtH,
                   int32 bLen)
{
    const int32 n = jxla::Len(diagH);
    if (n <= 2) return kx::kFewerThan3Err;
    if (jxla::Len(lH) != n - 1 || jxla::Len(superDiagH) != n - 1 || jxla::Len(superDiag2H) != n - 2 ||
        jxla::Len(pvtH) != n || bLen != n)
        return kx::kInconsistentSizesErr;
    if (!PivotsValid(jx::Data(pvtH), n)) return kx::kIndexRangeErr;
    return kx::kNoErr;
}

}  // namespace

int32 TriDiagLU_head(FlNum1DH subDiagH, FlNum1DH diagH, FlNum1DH superDiagH, FlNum1DH superDiag2H, sizenum1DH pvtH)
{
    const int32 n = jxla::Len(diagH);
    errnum e = kx::kNoErr;
    if (n < 3)
        e = kx::kFewerThan3Err;
    else if (jxla::Len(subDiagH) != n - 1 || jxla::Len(superDiagH) != n - 1)
        e = kx::kInconsistentSizesErr;
    // An output that is also one of the inputs would be resized under the core.
    else if (jx::SameHandle(superDiag2H, subDiagH) || jx::SameHandle(superDiag2H, diagH) ||
             jx::SameHandle(superDiag2H, superDiagH) || jx::SameHandle(pvtH, subDiagH) ||
             jx::SameHandle(pvtH, diagH) || jx::SameHandle(pvtH, superDiagH) || jx::SameHandle(pvtH, superDiag2H))
        e = kx::kInconsistentSizesErr;
    else if (jxla::Size1D(superDiag2H, n - 2) != 0 || jxla::Size1D(pvtH, n) != 0)
        e = kx::kOutOfMemoryErr;
    else
        e = jxla::Locked(&gZEBMutex, [&] {
            return qxTriDiagLU(n, jx::Data(subDiagH), jx::Data(diagH), jx::Data(superDiagH), jx::Data(superDiag2H),
                               jx::Data(pvtH));
        });
    if (e < 0) jxla::EmptyAll(subDiagH, diagH, superDiagH, superDiag2H, pvtH);
    return e;
}

int32 TriDiagEqsByLU_head(intnum trans, FlNum1DH lH, FlNum1DH diagH, FlNum1DH superDiagH, FlNum1DH superDiag2H,
                          sizenum1DH pvtH, FlNum1DH bH)
{
    errnum e = CheckFactor(lH, diagH, superDiagH, superDiag2H, pvtH, jxla::Len(bH));
    if (e == kx::kNoErr) {
        const int32 n = jxla::Len(diagH);
        e = jxla::Locked(&gZEBMutex, [&] {
            return qxTriDiagEqsByLU(trans, n, jx::Data(lH), jx::Data(diagH), jx::Data(superDiagH),
                                    jx::Data(superDiag2H), jx::Data(pvtH), jx::Data(bH), n);
        });
    }
    if (e < 0) jxla::Empty(bH);
    return e;
}

int32 TriDiagEqsSetByLU_head(intnum trans, FlNum1DH lH, FlNum1DH diagH, FlNum1DH superDiagH, FlNum1DH superDiag2H,
                             sizenum1DH pvtH, FlNum2DH bH)
{
    errnum e = CheckFactor(lH, diagH, superDiagH, superDiag2H, pvtH, jxla::Rows(bH));
    // No right-hand sides: nothing to solve, bH stays as it is.
    if (e == kx::kNoErr && jxla::Cols(bH) > 0) {
        const int32 n = jxla::Len(diagH), nrhs = jxla::Cols(bH), ldb = jxla::Rows(bH);
        e = jxla::Locked(&gZEBMutex, [&] {
            return qxTriDiagEqsSetByLU(trans, n, nrhs, jx::Data(lH), jx::Data(diagH), jx::Data(superDiagH),
                                       jx::Data(superDiag2H), jx::Data(pvtH), jx::Data(bH), ldb);
        });
    }
    if (e < 0) jxla::Empty(bH);
    return e;
}
