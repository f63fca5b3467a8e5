// Parks: equiripple FIR design over the host band array.
#include <cmath>

#include "JX/source/frame/JXFrame.h"
#include "filters/FIRDesign.h"
#include "kestrel/filters.h"

errnum Parks(intnum* nCoefs, floatnum* fs, BP1DH bpHandle, intnum* fKind, FlNum1DH cHandle, floatnum* ripple,
             intnum* iter, errnum* dsperr)
{
    *dsperr = 0;
    // An infinite sampling rate returns before ripple or cHandle is touched, so both keep their
    // old contents.
    if (std::isinf(*fs)) {
        *dsperr = kx::kFIRParamsErr;
        return 0;
    }
    // Set ahead of the remaining checks so that their early returns leave NaN, not a stale ripple.
    jx::SetNaN(ripple);
    const int32 bands = jx::Count(bpHandle);
    const ZEBBandParams* bp = jx::Data(bpHandle);
    // An infinite band value leaves the old coefficients in place, while the count checks below
    // empty them. NaN passes isinf and reaches the core.
    for (int32 b = 0; b < bands; ++b)
        if (std::isinf(bp[b].amplitude) || std::isinf(bp[b].fLow) || std::isinf(bp[b].fHigh) ||
            std::isinf(bp[b].wRipple)) {
            *dsperr = kx::kFIRParamsErr;
            return 0;
        }
    if (*nCoefs <= 0) {
        *dsperr = kx::kOrderErr;
        jx::Empty(cHandle);
        return 0;
    }
    if (bands <= 0) {
        *dsperr = kx::kBandsErr;
        jx::Empty(cHandle);
        return 0;
    }
    const int32 rc = jx::SetSize(cHandle, *nCoefs);
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        jx::Empty(cHandle);
        return rc;
    }
    *dsperr = qxParks_McClellan(bands, bp, *fs, *fKind, *nCoefs, jx::Data(cHandle), ripple, *iter);
    if (*dsperr != 0) {
        jx::Empty(cHandle);
        // Only running out of memory in the core gives a nonzero return; other design errors show
        // in *dsperr alone.
        return *dsperr == kx::kOutOfMemoryErr ? 2 : 0;
    }
    return 0;
}
