// FIRCoefs: windowless FIR design into a host array; the code goes to err.
#include "JX/source/frame/JXFrame.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"

errnum FIRCoefs(floatnum* fs, floatnum* fl, floatnum* fh, intnum* taps, FlNum1DH coefH, intnum* type, errnum* err)
{
    *err = 0;
    if (*taps <= 0) {
        *err = kx::kOrderErr;
        jx::Empty(coefH);
        return 0;
    }
    const int32 rc = jx::SetSize(coefH, *taps);
    if (rc != 0) {
        *err = kx::kOutOfMemoryErr;
        jx::Empty(coefH);
        return rc;
    }
    // the caller sees the type that was used
    if (*type < 0) *type = 0;
    if (*type > 3) *type = 3;
    *err = qxFIRCoef(*type, *fs, *fl, *fh, *taps, jx::Data(coefH));
    if (*err != 0) jx::Empty(coefH);
    return 0;
}
