// Band records to the equiripple engine's plain arrays.
#include <cstddef>
#include <cstdint>

#include "filters/FIRDesign.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

// Splits the band records into separate arrays of amplitudes, weights and edges, runs the
// equiripple engine on them and returns its code unchanged. The arrays live only for this call,
// and each failed allocation frees those made before it.
errnum qxParks_McClellan(sizenum bands, const ZEBBandParams* bParams, floatnum fs, intnum fKind, sizenum n,
                         floatnum* coef, floatnum* ripple, intnum maxiter)
{
    if (n <= 2 || bands <= 0) return kx::kFIRParamsErr;
    const size_t nb = static_cast<size_t>(bands);
    floatnum *amp = nullptr, *weights = nullptr, *freqs = nullptr;
    if (ZEBAllocateMem(&amp, nb * sizeof(floatnum)) != 0 || !amp) return kx::kOutOfMemoryErr;
    if (ZEBAllocateMem(&weights, nb * sizeof(floatnum)) != 0 || !weights) {
        ZEBDisposeMem(amp);
        return kx::kOutOfMemoryErr;
    }
    if (ZEBAllocateMem(&freqs, 2 * nb * sizeof(floatnum)) != 0 || !freqs) {
        ZEBDisposeMem(weights);
        ZEBDisposeMem(amp);
        return kx::kOutOfMemoryErr;
    }
    for (size_t b = 0; b < nb; ++b) {
        amp[b] = bParams[b].amplitude;
        weights[b] = bParams[b].wRipple;
        // Two edges per band, stored in pairs: bands 0 to 100 and 150 to 500 become 0, 100, 150,
        // 500.
        freqs[2 * b] = bParams[b].fLow;
        freqs[2 * b + 1] = bParams[b].fHigh;
    }
    // Kinds beyond 0..2 design an antisymmetric filter without a layout rule; the
    // largest int32 must not overflow on the way.
    const intnum type = fKind < INT32_MAX ? fKind + 1 : 0;
    // The code is kept in rc so that the arrays are freed on failure as well.
    const errnum rc = qxEquiRippleIter(bands, amp, weights, fs, freqs, type, n, coef, ripple, maxiter);
    ZEBDisposeMem(freqs);
    ZEBDisposeMem(weights);
    ZEBDisposeMem(amp);
    return rc;
}
