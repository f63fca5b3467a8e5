/*
 * Runs a three-way ANOVA on a sample with three parallel level arrays, filling an 8 by 4 table and
 * seven significance values. The status goes to dsperr and the return value stays 0.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum ANOVA3Way_head(FlNum1DH yHandle, sizenum1DH aHandle, sizenum1DH bHandle, sizenum1DH cHandle, sizenum* obs,
                      sizenum* aLevel, sizenum* bLevel, sizenum* cLevel, FlNum2DH iHandle, floatnum* sigA,
                      floatnum* sigB, floatnum* sigC, floatnum* sigAB, floatnum* sigAC, floatnum* sigBC,
                      floatnum* sigABC, errnum* dsperr)
{
    *dsperr = 0;
    sizenum n = jx::Count(yHandle);
    errnum code = 0;
    // All three level arrays must match the sample, because the core receives the single length n
    // for the four of them.
    if (n != jx::Count(aHandle) || n != jx::Count(bHandle) || n != jx::Count(cHandle))
        code = kx::kSizeMismatchErr;
    else if (jx::SetSize2D(iHandle, 8, 4) != 0)
        code = kx::kOutOfMemoryErr;
    else
        code = qxANOVA3Way(jx::Data(yHandle), jx::Data(aHandle), jx::Data(bHandle), jx::Data(cHandle), n, *obs,
                           *aLevel, *bLevel, *cLevel, reinterpret_cast<floatnum(*)[4]>(jx::Data(iHandle)), sigA,
                           sigB, sigC, sigAB, sigAC, sigBC, sigABC);
    // Covers the mismatch, the failed resize and a core error alike.
    if (code != 0) {
        jx::Empty(iHandle);
        jx::SetNaN(sigA, sigB, sigC, sigAB, sigAC, sigBC, sigABC);
    }
    *dsperr = code;
    return 0;
}
