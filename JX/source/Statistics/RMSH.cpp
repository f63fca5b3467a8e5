/*
 * Computes the root mean square of an array.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/DescriptiveStats.h"

errnum RMS_head(FlNum1DH xH, floatnum* rms, errnum* dsperr)
{
    *dsperr = 0;
    errnum err = qxRMS(jx::Data(xH), jx::Count(xH), rms);
    // Positive codes discard the result too.
    if (err != 0) jx::SetNaN(rms);
    *dsperr = err;
    return 0;
}
