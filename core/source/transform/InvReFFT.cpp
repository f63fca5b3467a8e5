// Inverse real FFT of a Hermitian spectrum given as separate real and imaginary parts.
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/yvfft.h"

errnum qxInvReFFT(floatnum* x, floatnum* y, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) return 0;
    yvfft_table* plan = create_yvfft_table(n);
    if (!plan) return kx::kOutOfMemoryErr;
    // Halfcomplex in y: Re X[k] up to n/2, then Im X[n-j] = -Im X[j] above it.
    const sizenum half = n / 2;
    for (sizenum k = 0; k <= half; ++k) y[k] = x[k];
    for (sizenum k = half + 1; k < n; ++k) y[k] = -y[k];
    errnum err = InvReYVFFT(plan, y, x, 1, 1, n);
    destroy_yvfft_table(plan);
    return err;
}
