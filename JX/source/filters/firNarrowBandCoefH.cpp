// FIRNarrowCoef_head: designs a narrow-band filter into the host cluster.
#include "JX/source/frame/JXFrame.h"
#include "filters/FIRDesign.h"
#include "kestrel/filters.h"

errnum FIRNarrowCoef_head(floatnum* fsr, floatnum* fp, floatnum* fs, floatnum* fc, floatnum* rp, floatnum* Ar,
                          intnum* fltType, CoefClust* CoefC, errnum* dsperr)
{
    // One handle cannot hold both tap arrays: the second resize would cut the first
    // short under its copy.
    if (jx::SameHandle(CoefC->McoefH, CoefC->IcoefH)) {
        *dsperr = kx::kFIRParamsErr;
        jx::Empty(CoefC->McoefH);
        CoefC->interp = 0;
        return 0;
    }
    ZEBCoefStruct* s = nullptr;
    *dsperr = qxFIRNarrowBandCoef(*fsr, *fp, *fs, *fc, *rp, *Ar, *fltType, &s);
    int32 rc = 0;
    if (*dsperr >= 0 && s) {
        CoefC->interp = s->interp;
        CoefC->fltType = s->fltType;
        rc = jx::SetSize(CoefC->McoefH, s->Mtaps);
        if (rc == 0) rc = jx::SetSize(CoefC->IcoefH, s->Itaps);
        if (rc == 0) {
            for (sizenum i = 0; i < s->Mtaps; ++i) jx::Data(CoefC->McoefH)[i] = s->Mcoef[i];
            for (sizenum i = 0; i < s->Itaps; ++i) jx::Data(CoefC->IcoefH)[i] = s->Icoef[i];
        } else {
            // The failed resize must not read as a successful design.
            *dsperr = kx::kOutOfMemoryErr;
        }
    }
    if (*dsperr < 0 || rc != 0) {
        jx::EmptyAll(CoefC->McoefH, CoefC->IcoefH);
        CoefC->interp = 0;
    }
    qxFreeNFIRMem(s, 0);
    return rc;
}
