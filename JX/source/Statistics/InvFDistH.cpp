#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

// xx is the probability and p receives the F value.
errnum InvFDist_head(floatnum* xx, intnum* n, intnum* m, floatnum* p, errnum* dsperr)
{
    *dsperr = 0;
    return jx::ReportScalar(qxInvFDist(*xx, *n, *m, p), p, dsperr);
}
