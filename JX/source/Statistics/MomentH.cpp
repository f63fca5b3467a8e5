/*
 * Computes the moment of the given order for an array.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/DescriptiveStats.h"

errnum Moment_head(FlNum1DH xH, intnum* order, floatnum* moment, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxMoment(jx::Data(xH), jx::Count(xH), *order, moment);
    // Any nonzero code, positive ones included, discards the result.
    if (err != 0) jx::SetNaN(moment);
    *dsperr = err;
    return 0;
}
