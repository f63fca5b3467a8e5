// Least-squares B-spline curve: control points out, the fitted points over yH.
#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/Interpolation.h"
#include "kestrel/curvefit.h"

// The degree must be at least 1 and below numCP: degree 3 with numCP 4 passes since 4 - 1 is not
// below 3, while numCP 3 is refused. That comparison is done in 64 bits so the subtraction cannot
// wrap.
int32 BSplineFit_head(FlNum2DH yH, FlNum1DH weightH, FlNum1DH paraH, sizenum degree, sizenum numCP, int32 method,
                      FlNum2DH controlpointH, floatnum* mse)
{
    const int32 rows = jx::Rows(yH), cols = jx::Cols(yH);
    // Parameters and weights are optional: a count of 0 becomes a null pointer for the core, and
    // any other count must equal the rows of yH.
    const int32 np = jx::Count(paraH), nw = jx::Count(weightH);
    errnum e = 0;
    if ((np != rows && np != 0) || (nw != rows && nw != 0))
        e = kx::kSizeMismatchErr;
    else if (degree <= 0)
        e = kx::kOrderErr;
    else if (static_cast<int64_t>(numCP) - 1 < degree)
        e = kx::kOrderTooLargeErr;
    else if (jx::SameHandle(controlpointH, yH))
        // Sizing the control points would move the data under the fit.
        e = kx::kInconsistentSizesErr;
    if (e == 0) {
        // A failed resize returns the host's code at once, bypassing Settle, so yH and mse keep
        // their values.
        if (const int32 host = jx::SetSize2D(controlpointH, numCP, cols)) return host;
        e = jxcf::Locked([&] {
            return qxLSBSplineCurveFit_CP_nD(np ? jx::Data(paraH) : nullptr, jx::Data(yH),
                                             nw ? jx::Data(weightH) : nullptr, rows, cols, degree, numCP - 1,
                                             static_cast<intnum>(static_cast<uint32_t>(method) & 0xFFFFu), nullptr,
                                             jx::Data(controlpointH), mse);
        });
    }
    return jxcf::Settle(
        e, [&] { jx::EmptyAll(yH, controlpointH); }, [&] { jx::SetNaN(mse); });
}
