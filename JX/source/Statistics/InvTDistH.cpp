/*
 * Inverts the t distribution at probability p, storing the value in t.
 */
#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum InvTdist_head(floatnum* p, intnum* n, floatnum* t, errnum* dsperr)
{
    *dsperr = 0;
    return jx::ReportScalar(qxInvTDist(*p, *n, t), t, dsperr);
}
