#include <cstring>

#include "JX/source/numeric/NumericFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "utility/ZEBMemoryAllocate.h"

errnum PolyEv(FlNum1DH inArray, FlNum1DH Coeff, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(inArray), m = jx::Count(Coeff);
    if (n < 1 || m < 1) return jx::FinishInPlace(inArray, kx::kEmptyArrayErr, dsperr);
    // The same handle as points and coefficients: the values written over the points
    // would become the coefficients of the later points, so read the coefficients from a copy.
    const floatnum* a = jx::Data(Coeff);
    floatnum* copy = nullptr;
    errnum err = 0;
    if (jx::SameHandle(inArray, Coeff)) {
        err = ZEBAllocateMem(&copy, static_cast<size_t>(m) * sizeof(floatnum));
        if (err == 0) a = static_cast<const floatnum*>(std::memcpy(copy, a, static_cast<size_t>(m) * sizeof(floatnum)));
    }
    if (err == 0) err = qxPolyEv1D(jx::Data(inArray), n, a, m, jx::Data(inArray));
    ZEBDisposeMem(copy);
    return jx::FinishInPlace(inArray, err, dsperr);
}
