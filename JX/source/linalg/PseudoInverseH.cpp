// Pseudo-inverses in place: the rows x cols matrix becomes its cols x rows
// pseudo-inverse in the same storage.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/SVDCores.h"

namespace {

template <class MBlock, class Core>
int32 PinvInPlace(MBlock** aH, floatnum* tol, errnum* dsperr, ZEBMutex* mutex, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH);
    if (m < 1 || n < 1) {
        jxla::Empty(aH);
        d.Set(kx::kEmptyArrayErr);
        return 0;
    }
    // Input and output share one block, which works out because m x n and n x m hold the same
    // number of elements. tol is dereferenced here, so it must not be null once the matrix is
    // non-empty.
    errnum e = jxla::Locked(mutex, [&] { return core(jx::Data(aH), m, n, *tol, jx::Data(aH)); });
    // The dimensions are swapped only on success: a 2 x 3 matrix becomes 3 x 2 over the same six
    // elements, with no resize.
    if (e == kx::kNoErr) {
        (*aH)->rows = n;
        (*aH)->cols = m;
    } else {
        jxla::Empty(aH);
    }
    d.Set(e);
    return 0;
}

}  // namespace

int32 PseudoInverse_head(FlNum2DH aH, floatnum* tol, errnum* dsperr)
{
    return PinvInPlace(aH, tol, dsperr, &gZEBMutex_2010, qxPseudoInverse);
}

int32 CxPseudoInverse_head(CxFlNum2DH aH, floatnum* tol, errnum* dsperr)
{
    return PinvInPlace(aH, tol, dsperr, &gZEBMutex, qxCxPseudoInverse);
}
