/*
 * Computes the median of an array.
 */
#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum Median_head(FlNum1DH xH, floatnum* median, errnum* dsperr)
{
    *dsperr = 0;
    sizenum n = jx::Count(xH);
    // The core is skipped for an empty sample; ReportScalar then writes the NaN.
    errnum code = n < 1 ? kx::kEmptyArrayErr : qxMedian(jx::Data(xH), n, median);
    return jx::ReportScalar(code, median, dsperr);
}
