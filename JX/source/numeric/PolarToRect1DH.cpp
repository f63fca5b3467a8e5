/*
 * Converts polar pairs to rectangular ones in place.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum PolarToRect1D_head(FlNum1DH magH, FlNum1DH phH, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(magH), m = jx::Count(phH);
    errnum err = 0;
    if (n < 1 || m < 1) err = kx::kEmptyArrayErr;
    // Overrides the empty code: lengths 0 and 3 report a size mismatch, 0 and 0 an empty array.
    if (n != m) err = kx::kSizeMismatchErr;
    if (err == 0) err = qxPolarToRect1D(jx::Data(magH), jx::Data(phH), n, jx::Data(magH), jx::Data(phH));
    *dsperr = err;
    if (err != 0) jx::EmptyAll(magH, phH);
    return 0;
}
