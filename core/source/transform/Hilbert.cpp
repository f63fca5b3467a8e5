// Hilbert and Hartley transforms of a real signal, in place, through the real FFT.
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

// Scratch of n doubles and a reference to the cached plan of length n, or -20001
// with neither held.
errnum TakeScratchAndPlan(sizenum n, floatnum** scratch, yvfft_table** plan)
{
    *plan = nullptr;
    if (AllocScratch(scratch, n) != 0) return kx::kOutOfMemoryErr;
    *plan = create_yvfft_table(n);
    if (*plan) return 0;
    FreeScratch(*scratch);
    *scratch = nullptr;
    return kx::kOutOfMemoryErr;
}

}  // namespace

errnum qxFastHilbertTransform(floatnum* x, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) {
        x[0] = 0.0;
        return 0;
    }
    floatnum* hc;
    yvfft_table* plan;
    if (TakeScratchAndPlan(n, &hc, &plan) != 0) return kx::kOutOfMemoryErr;
    errnum err = ReYVFFT(plan, x, hc, 1, 1, n);
    if (err == 0) {
        // X[k] times -i at positive frequencies; DC and Nyquist dropped.
        hc[0] = 0.0;
        if (n % 2 == 0) hc[n / 2] = 0.0;
        for (sizenum k = 1; k <= (n - 1) / 2; ++k) {
            const floatnum re = hc[k];
            hc[k] = hc[n - k];
            hc[n - k] = -re;
        }
        err = InvReYVFFT(plan, hc, x, 1, 1, n);
    }
    destroy_yvfft_table(plan);
    FreeScratch(hc);
    return err;
}

errnum qxInvFastHilbertTransform(floatnum* x, sizenum n)
{
    errnum err = qxFastHilbertTransform(x, n);
    if (err != 0) return err;
    for (sizenum i = 0; i < n; ++i) x[i] = -x[i];
    return 0;
}

errnum qxFHT(floatnum* x, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) return 0;
    floatnum* hc;
    yvfft_table* plan;
    if (TakeScratchAndPlan(n, &hc, &plan) != 0) return kx::kOutOfMemoryErr;
    errnum err = ReYVFFT(plan, x, hc, 1, 1, n);
    if (err == 0) {
        // H[k] = Re X[k] - Im X[k]; H[n-k] = Re X[k] + Im X[k].
        x[0] = hc[0];
        for (sizenum k = 1; k <= (n - 1) / 2; ++k) {
            x[k] = hc[k] - hc[n - k];
            x[n - k] = hc[n - k] + hc[k];
        }
        if (n % 2 == 0) x[n / 2] = hc[n / 2];
    }
    destroy_yvfft_table(plan);
    FreeScratch(hc);
    return err;
}

errnum qxInvFHT(floatnum* x, sizenum n)
{
    errnum err = qxFHT(x, n);
    if (err != 0) return err;
    const floatnum s = 1.0 / n;
    for (sizenum i = 0; i < n; ++i) x[i] *= s;
    return 0;
}
