#include "JX/source/frame/JXFrame.h"
#include "kestrel/numeric.h"
#include "numeric/Numeric.h"

// The coefficients are replaced in place by the roots, sized to the roots found:
// zero highest coefficients lower the degree.
errnum CxPolyRoots_head(CxFlNum1DH polyH, intnum* maxiter, errnum* dsperr)
{
    *dsperr = 0;
    int32 n = jx::Count(polyH);
    if (n <= 0) {
        *dsperr = kx::kEmptyArrayErr;
        jx::Empty(polyH);
        return 0;
    }
    complexnum* data = jx::Data(polyH);
    int32 degree = n - 1;
    while (degree > 0 && data[degree].re == 0.0 && data[degree].im == 0.0) --degree;
    *dsperr = qxCxPolyRoots(data, n, *maxiter, data);
    // A refused shrink would leave a stale coefficient behind the roots.
    if (*dsperr == 0) *dsperr = jx::ResizeErr(jx::SetSize(polyH, degree));
    if (*dsperr != 0) jx::Empty(polyH);
    return 0;
}
