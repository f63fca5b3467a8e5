// Dolph-Chebyshev window: the inverse DFT of the Chebyshev-polynomial spectrum,
// summed directly (O(N^2) cosines), normalised to a peak of 1.
#include <cmath>

#include "utility/NumericHelpers.h"
#include "windows/WindowKernel.h"
#include "windows/Windows.h"

namespace {

// arr[k] = cos(initPhase + k*delta), k < n, by the three-term recurrence.
void cosArray(floatnum initPhase, floatnum delta, sizenum n, floatnum* arr)
{
    if (n < 1) return;
    arr[0] = std::cos(initPhase);
    if (n < 2) return;
    arr[1] = std::cos(initPhase + delta);
    const floatnum c2 = std::cos(delta) + std::cos(delta);
    for (sizenum k = 2; k < n; ++k) arr[k] = arr[k - 1] * c2 - arr[k - 2];
}

// The symmetric window of length N before normalisation; its largest value in
// *maxCoef (-inf when the work array cannot be had).
errnum DolphCheyCoef(floatnum* coef, floatnum* maxCoef, int64_t N, floatnum s)
{
    *maxCoef = -INFINITY;
    const floatnum order = static_cast<floatnum>(N - 1);
    const floatnum x0 = std::cosh(qxArcCosh(s) / order);
    const int64_t m = (N - 1) / 2;
    const floatnum c = order / 2.0;
    kxwin::Work W(m);
    if (W.err() != 0) return W.err();
    cosArray(M_PI / N, M_PI / N, static_cast<sizenum>(m), W.get());
    for (int64_t k = 0; k < m; ++k) {
        // Chebyshev polynomial T_{N-1}; W[k]*x0 is positive here.
        const floatnum y = W[k] * x0;
        W[k] = std::fabs(y) <= 1.0 ? std::cos(order * std::acos(y)) : std::cosh(order * qxArcCosh(y));
    }
    const floatnum omega = 2.0 * M_PI / N;
    for (int64_t j = 0; j <= (N - 1) / 2; ++j) {
        floatnum S = 0.0;
        for (int64_t k = 1; k <= m; ++k) S += W[k - 1] * std::cos(((j - c) * k) * omega);
        const floatnum v = (s + S + S) / N;
        coef[j] = v;
        coef[N - 1 - j] = v;
        if (v > *maxCoef) *maxCoef = v;
    }
    return 0;
}

template <class T>
errnum DolphChebyshevWin(T* x, sizenum nx, floatnum s, intnum sym)
{
    if (nx < 1) return kx::kEmptyArrayErr;
    if (nx == 1) return 0;
    if (s < 1.0) s = 1.0;
    const int64_t N = sym ? nx : static_cast<int64_t>(nx) + 1;
    kxwin::Work coef(N);
    if (coef.err() != 0) return coef.err();
    floatnum peak;
    const errnum err = DolphCheyCoef(coef.get(), &peak, N, s);
    if (err != 0) return err;
    const floatnum r = 1.0 / peak;
    for (sizenum i = 0; i < nx; ++i) kxwin::MulBy(x[i], r * coef[i]);
    return 0;
}

}  // namespace

errnum qxDolphChebyshevWin(floatnum* x, sizenum nx, floatnum s, intnum sym)
{
    return DolphChebyshevWin(x, nx, s, sym);
}
errnum qxCxDolphChebyshevWin(complexnum* x, sizenum nx, floatnum s, intnum sym)
{
    return DolphChebyshevWin(x, nx, s, sym);
}
