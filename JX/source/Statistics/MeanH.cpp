/*
 * Computes the mean of an array.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/DescriptiveStats.h"

errnum Mean_head(FlNum1DH xH, floatnum* mean, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(xH);
    // An empty sample is answered here with NaN, without calling qxMean.
    if (n < 1) {
        *dsperr = kx::kEmptyArrayErr;
        jx::SetNaN(mean);
        return 0;
    }
    *dsperr = qxMean(jx::Data(xH), n, mean);
    return 0;
}
