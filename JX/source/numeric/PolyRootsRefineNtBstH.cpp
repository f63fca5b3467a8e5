/*
 * Refines two lists of approximate roots of one polynomial, each with its own iteration limit and
 * tolerance, into one output.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

// Any code other than 0, the empty-polynomial warning included, empties the output.
errnum PolyRootsNtBst_head(FlNum1DH polyH, FlNum1DH NtRootsH, intnum NtMaxIter, floatnum NtTol, CxFlNum1DH BstRootsH,
                           intnum BstMaxIter, floatnum BstTol, CxFlNum1DH RootsH)
{
    int32 n = jx::Count(polyH);
    errnum err = 0;
    if (n <= 0) {
        err = kx::kEmptyPolyWarn;
    } else {
        int32 nNt = jx::Count(NtRootsH), nBst = jx::Count(BstRootsH);
        // A negative count is taken as an empty list, so it cannot shrink the total below.
        if (nNt < 0) nNt = 0;
        if (nBst < 0) nBst = 0;
        const floatnum* nt = nNt > 0 ? jx::Data(NtRootsH) : nullptr;
        const complexnum* bst = nBst > 0 ? jx::Data(BstRootsH) : nullptr;
        // Room for both lists together, 4 and 3 giving 7; the core writes straight into this
        // block, so it is sized first.
        err = jx::ResizeErr(jx::SetSize(RootsH, static_cast<int64_t>(nNt) + nBst));
        if (err == 0) {
            sizenum nRoots = 0;
            err = qxPolyRootsNtBst(jx::Data(polyH), n, nt, nNt, NtMaxIter, NtTol, bst, nBst, BstMaxIter, BstTol,
                                   jx::Data(RootsH), &nRoots);
        }
    }
    if (err != 0) jx::Empty(RootsH);
    return err;
}
