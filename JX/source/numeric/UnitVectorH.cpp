#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

namespace {

// The four unit-vector entry points: -20003 for an empty array, and on a negative
// code the array emptied and the norm NaN.
template <class Handle, class Core>
errnum UnitVectorFrame(Handle xH, floatnum p, floatnum* norm, Core core)
{
    int32 n = jx::Count(xH);
    errnum err = n < 1 ? kx::kEmptyArrayErr : core(jx::Data(xH), n, p, norm, 1);
    if (err < 0) {
        jx::Empty(xH);
        jx::SetNaN(norm);
    }
    return err;
}

}  // namespace

errnum unitVector_head(FlNum1DH xH, floatnum* norm, errnum* dsperr)
{
    *dsperr = 0;
    *dsperr = UnitVectorFrame(xH, 2.0, norm, qxUnitVector);
    return 0;
}

errnum unitVector80_head(FlNum1DH xH, floatnum p, floatnum* norm, errnum* dsperr)
{
    *dsperr = 0;
    *dsperr = UnitVectorFrame(xH, p, norm, qxUnitVector);
    return 0;
}

errnum CxUnitVector_head(CxFlNum1DH xH, floatnum* norm) { return UnitVectorFrame(xH, 2.0, norm, qxCxUnitVector); }

errnum CxUnitVector80_head(CxFlNum1DH xH, floatnum p, floatnum* norm)
{
    return UnitVectorFrame(xH, p, norm, qxCxUnitVector);
}
