/*
 * Evaluates the F distribution at f into p, with the status in error.
 */
#include "JX/source/Statistics/ScalarReport.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum FDist_head(floatnum* f, intnum* n, intnum* m, floatnum* p, errnum* error)
{
    *error = 0;
    return jx::ReportScalar(qxFDist(*f, *n, *m, p), p, error);
}
