/*
 * Tests a contingency table of counts, giving a statistic and its significance.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum Contingency_head(Int2DH tableHandle, floatnum* x, floatnum* sig, errnum* dsperr)
{
    *dsperr = 0;
    // Set before the call, so a negative dimension leaves NaN in both results.
    jx::SetNaN(x, sig);
    sizenum rows = jx::Rows(tableHandle), cols = jx::Cols(tableHandle);
    if (rows < 0 || cols < 0)
        *dsperr = kx::kNegativeCountErr;
    else
        *dsperr = qxContingencyTable(rows, cols, jx::Data(tableHandle), x, sig);
    return 0;
}
