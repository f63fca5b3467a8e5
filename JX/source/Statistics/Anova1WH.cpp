/*
 * Runs a one-way ANOVA on a sample and its parallel level array, reporting the code in dsperr
 * while the return value stays 0.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/statistics.h"
#include "statistics/Statistics.h"

errnum Anova1Way_head(FlNum1DH yHandle, sizenum1DH iHandle, sizenum* levels, floatnum* ssa, floatnum* msa,
                      floatnum* f, floatnum* sigA, floatnum* sse, floatnum* mse, floatnum* tss, errnum* dsperr)
{
    *dsperr = 0;
    sizenum n = jx::Count(yHandle);
    errnum code = n != jx::Count(iHandle)
                      ? kx::kSizeMismatchErr
                      : qxANOVA1Way(jx::Data(yHandle), jx::Data(iHandle), n, *levels, ssa, msa, f, sigA, sse, mse, tss);
    // A size mismatch never reaches the core, so this also fills the outputs for that case.
    if (code != 0) jx::SetNaN(ssa, msa, f, sigA, sse, mse, tss);
    *dsperr = code;
    return 0;
}
