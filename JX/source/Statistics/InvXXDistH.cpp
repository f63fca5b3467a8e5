/*
 * Inverts the chi-square distribution at probability p, storing the value in xx.
 */
#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum InvChiSquare_head(floatnum* p, intnum* n, floatnum* xx, errnum* dsperr)
{
    *dsperr = 0;
    return jx::ReportScalar(qxInvXXDist(*p, *n, xx), xx, dsperr);
}
