// Hilbert and Hartley entry points: the transform in place in the host's array, on a
// plan of the array's length kept in the call site's slot.
#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"

namespace {

// A negative result empties the array, except a plan-box failure when
// keepOnPlanFailure is set, which leaves it untouched.
errnum InPlace(FlNum1DH xH, yvfft_table*** tbl, errnum (*core)(floatnum*, sizenum), bool keepOnPlanFailure)
{
    const int32 n = jx::Count(xH);
    errnum err = n < 1 ? kx::kEmptyArrayErr : JX_create_yvfft_table(tbl, n);
    if (err != 0 && n >= 1 && keepOnPlanFailure) return err;
    if (err == 0) err = core(jx::Data(xH), n);
    if (err < 0) jx::Empty(xH);
    return err;
}

}  // namespace

errnum FastHilbertTransformH(FlNum1DH xH, yvfft_table*** tbl)
{
    return InPlace(xH, tbl, qxFastHilbertTransform, false);
}

errnum InvFastHilbertTransformH(FlNum1DH xH, yvfft_table*** tbl)
{
    return InPlace(xH, tbl, qxInvFastHilbertTransform, false);
}

errnum FHTH(FlNum1DH xH, yvfft_table*** tbl)
{
    return InPlace(xH, tbl, qxFHT, false);
}

errnum InvFHTH(FlNum1DH xH, yvfft_table*** tbl)
{
    return InPlace(xH, tbl, qxInvFHT, true);
}
