// FIRnarrowFilter_head: a real signal through a narrow-band design.
#include "JX/source/filters/NarrowBandFrame.h"
#include "kestrel/filters.h"

errnum FIRnarrowFilter_head(FlNum1DH xH, CoefClust* coefC, FlNum1DH yH, errnum* dsperr)
{
    *dsperr = 0;
    const int32 n = jx::Count(xH);
    if (n <= 0) {
        *dsperr = kx::kEmptyArrayErr;
        return 0;
    }
    ZEBCoefStruct s;
    int64_t len = 0;
    // A cluster that cannot describe a design is refused before yH is touched.
    if ((*dsperr = jxf::ReadCluster(coefC, n, &s, &len)) != 0) return 0;
    if (jx::SameHandle(yH, xH) || jx::SameHandle(yH, coefC->McoefH) || jx::SameHandle(yH, coefC->IcoefH)) {
        *dsperr = kx::kFIRParamsErr;
        return 0;
    }
    const int32 rc = jx::SetSize(yH, len);
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        jx::Empty(yH);
        return rc;
    }
    *dsperr = qxFIRNarrowBandFiltering(jx::Data(xH), n, s, jx::Data(yH));
    if (*dsperr != 0) jx::Empty(yH);
    return 0;
}
