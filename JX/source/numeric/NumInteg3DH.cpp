#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

// Size words {rows, cols, pages}; a null handle reads as an empty grid.
errnum NumerIntegration3D_head(FlNum3DH xHandle, FlNum1DH dxHandle, uint16_t choice, floatnum* result)
{
    const bool have = xHandle && *xHandle;
    errnum err = qxNumericIntegration3D(have ? (*xHandle)->elt : nullptr, have ? (*xHandle)->rows : 0,
                                        have ? (*xHandle)->cols : 0, have ? (*xHandle)->pages : 0,
                                        jx::Data(dxHandle), jx::Count(dxHandle), choice, result);
    if (err < 0) jx::SetNaN(result);
    return err;
}
