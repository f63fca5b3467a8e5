#include <vector>

#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum histgran_head(FlNum1DH xH, sizenum* intervals, sizenum1DH histH, FlNum1DH axisH, errnum* dsperr)
{
    *dsperr = 0;
    sizenum m = *intervals, n = jx::Count(xH);
    if (n < 1 || m <= 0) {
        *dsperr = kx::kEmptyArrayErr;
        jx::EmptyAll(histH, axisH);
        return 0;
    }
    // The axis may be the sample's own handle: resizing it would move or cut the
    // sample, so count from a copy then.
    std::vector<floatnum> copy;
    if (static_cast<void*>(axisH) == static_cast<void*>(xH)) copy.assign(jx::Data(xH), jx::Data(xH) + n);
    int32 rc = jx::SetSize(axisH, m);
    if (rc == 0) rc = jx::SetSize(histH, m);
    if (rc != 0) {
        *dsperr = kx::kOutOfMemoryErr;
        jx::EmptyAll(histH, axisH);
        return rc;  // the host's own code
    }
    errnum code = qxCalHistogram(copy.empty() ? jx::Data(xH) : copy.data(), n, jx::Data(axisH), jx::Data(histH), m);
    *dsperr = code;
    if (code != 0) jx::EmptyAll(histH, axisH);
    return 0;
}
