/*
 * Converts two equal-length arrays in place; a size mismatch or core error empties both and shows
 * only in dsperr, as the return is 0.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum RectToPolar1D_head(FlNum1DH xH, FlNum1DH yH, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(xH);
    errnum err = n != jx::Count(yH) ? kx::kSizeMismatchErr
                                    : qxRectToPolar1D(jx::Data(xH), jx::Data(yH), n, jx::Data(xH), jx::Data(yH));
    *dsperr = err;
    if (err != 0) jx::EmptyAll(xH, yH);
    return 0;
}
