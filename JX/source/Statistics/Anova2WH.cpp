/*
 * Runs a two-way ANOVA on a sample with two parallel level arrays, filling a 4 by 4 table and
 * three significance values.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum Anova2Way_head(FlNum1DH yHandle, sizenum1DH aHandle, sizenum1DH bHandle, sizenum* obs, sizenum* aLevels,
                      sizenum* bLevels, FlNum2DH iHandle, floatnum* sigA, floatnum* sigB, floatnum* sigAB,
                      errnum* dsperr)
{
    *dsperr = 0;
    sizenum n = jx::Count(yHandle);
    errnum code = 0;
    // Lengths are compared before the table is resized; the 4 columns must match the row type
    // floatnum[4] that the core is given.
    if (n != jx::Count(aHandle) || n != jx::Count(bHandle))
        code = kx::kSizeMismatchErr;
    else if (jx::SetSize2D(iHandle, 4, 4) != 0)
        code = kx::kOutOfMemoryErr;
    else
        code = qxANOVA2Way(jx::Data(yHandle), jx::Data(aHandle), jx::Data(bHandle), n, *obs, *aLevels, *bLevels,
                           reinterpret_cast<floatnum(*)[4]>(jx::Data(iHandle)), sigA, sigB, sigAB);
    // A half-filled table is never left beside an error code.
    if (code != 0) {
        jx::Empty(iHandle);
        jx::SetNaN(sigA, sigB, sigAB);
    }
    *dsperr = code;
    return 0;
}
