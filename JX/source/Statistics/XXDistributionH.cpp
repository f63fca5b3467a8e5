/*
 * Evaluates the chi-square distribution at xx into p, with the status in dsperr.
 */
#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum ChiSquare_head(floatnum* xx, intnum* n, floatnum* p, errnum* dsperr)
{
    *dsperr = 0;
    return jx::ReportScalar(qxXXDist(*xx, *n, p), p, dsperr);
}
