// Filtering with a narrow-band design: the interpolation filter, then the model
// filter acting at every L-th sample; complement types add the delayed input.
#include <cstdint>

#include "filters/FIRDesign.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

// Narrow-band filtering runs the input through the Itaps filter into a scratch buffer, then
// through the model filter, whose taps lie interp samples apart, into y; with interp at 1 a single
// convolution does it. The caller sizes y with the length function: n = 100, Mtaps = 11, Itaps = 5
// and interp = 4 give 10 * 4 + 100 + 4 = 144.
long long NFIROutputLength(sizenum n, sizenum Mtaps, sizenum Itaps, sizenum interp)
{
    if (n < 1 || Mtaps < 1 || Itaps < 0 || interp < 1) return -1;
    if (interp == 1) return static_cast<long long>(n) + Mtaps - 1;
    return (static_cast<long long>(Mtaps) - 1) * interp + n + Itaps - 1;
}

static bool AddsInput(intnum type)
{
    return type == kNFIRBandstop || type == kNFIRComplementLowpass || type == kNFIRComplementHighpass;
}

errnum qxFIRNarrowBandFiltering(const floatnum* x, sizenum n, ZEBCoefStruct c, floatnum* y)
{
    if (c.interp <= 1) {
        const errnum rc = qxConvolve(x, n, c.Mcoef, c.Mtaps, 0, y);
        if (rc != 0) return rc;
        // x is read again after y has been written, so the two must not overlap.
        if (AddsInput(c.fltType)) {
            const int64_t d = static_cast<int64_t>(0.5 * (c.Mtaps - 1));
            for (int64_t i = 0; i < n; ++i) y[d + i] += x[i];
        }
        return 0;
    }
    const int64_t nb = static_cast<int64_t>(n) + c.Itaps - 1;
    if (nb < 1 || !kx::FitsInt32(nb)) return kx::kEmptyArrayErr;
    floatnum* buf = nullptr;
    if (ZEBAllocateMem(&buf, static_cast<size_t>(nb) * sizeof(floatnum)) != 0 || !buf) return kx::kOutOfMemoryErr;
    const errnum rc = qxConvolve(x, n, c.Icoef, c.Itaps, 0, buf);
    if (rc != 0) {
        ZEBDisposeMem(buf);
        return rc;
    }
    qxModelFilter(buf, static_cast<sizenum>(nb), c.Mcoef, c.Mtaps, c.interp, y);
    if (AddsInput(c.fltType)) {
        // Delay of the combined filter: 11 and 5 taps with interp 4 give 0.5 * (10 * 4 + 4) = 22.
        // The product is taken in double to avoid integer overflow.
        const int64_t d =
            static_cast<int64_t>(0.5 * (static_cast<double>(c.Mtaps - 1) * c.interp + c.Itaps - 1));
        for (int64_t i = 0; i < n; ++i) y[d + i] += x[i];
    }
    ZEBDisposeMem(buf);
    return 0;
}
