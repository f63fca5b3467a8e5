/*
 * Evaluates the t distribution at t into p, with the status in err.
 */
#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum TDist_head(floatnum* t, intnum* n, floatnum* p, errnum* err)
{
    *err = 0;
    return jx::ReportScalar(qxTDist(*t, *n, p), p, err);
}
