/*
 * Integrates a sampled vector into a single number.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum NumerIntegration_head(FlNum1DH xHandle, floatnum* dt, intnum* choice, floatnum* result, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(xHandle);
    *dsperr = n < 1 ? kx::kEmptyArrayErr : qxNumericIntegration(jx::Data(xHandle), n, *dt, *choice, result);
    // Here a positive code gives NaN too, and the return value stays 0.
    if (*dsperr != 0) jx::SetNaN(result);
    return 0;
}
