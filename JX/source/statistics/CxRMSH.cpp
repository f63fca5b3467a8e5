/*
 * Computes a complex array's RMS and hands back NaN on a negative code.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/DescriptiveStats.h"

errnum CxRMS_head(CxNum1DH xH, floatnum* rms)
{
    errnum err = qxCxRMS(jx::Data(xH), jx::Count(xH), rms);
    if (err < 0) jx::SetNaN(rms);
    return err;
}
