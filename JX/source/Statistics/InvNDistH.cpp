/*
 * Inverts the normal distribution: p goes in and x comes out.
 */
#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum InvNdist_head(floatnum* p, floatnum* x, errnum* dsperr)
{
    *dsperr = 0;
    return jx::ReportScalar(qxInvNDist(*p, x), x, dsperr);
}
