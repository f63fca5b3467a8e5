/*
 * Integrates a 2-D grid into a single number.
 */
#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

errnum NumerIntegration2D_head(FlNum2DH xHandle, FlNum1DH dxHandle, uint16_t choice, floatnum* result)
{
    errnum err = qxNumericIntegration2D(jx::Data(xHandle), jx::Rows(xHandle), jx::Cols(xHandle), jx::Data(dxHandle),
                                        jx::Count(dxHandle), choice, result);
    // Only errors give NaN; a positive code keeps the core's result.
    if (err < 0) jx::SetNaN(result);
    return err;
}
