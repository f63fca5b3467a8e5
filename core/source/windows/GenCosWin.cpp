// Cosine-sum windows w(j) = sum_k (-1)^k a_k cos(2 pi k j / n), periodic. Each term
// is carried as a rotating phasor (C, S), so no cosine is evaluated per sample.
#include <cmath>

#include "windows/WindowKernel.h"
#include "windows/Windows.h"

namespace {

template <class T>
errnum GenCosWin(T* x, sizenum n, const floatnum* a, sizenum m, intnum isScaled)
{
    if (n <= 0) return kx::kEmptyArrayErr;
    if (n == 1) return 0;
    if (m <= 0) return kx::kEmptyArrayErr;
    if (m == 1 && a[0] == 1.0) return 0;

    kxwin::Work work(4 * static_cast<int64_t>(m));
    if (work.err() != 0) return work.err();
    floatnum* C = work.get();
    floatnum* S = C + m;
    floatnum* alpha = S + m;
    floatnum* beta = alpha + m;

    const floatnum d = isScaled ? a[0] : 1.0;
    for (sizenum k = 0; k < m; ++k) {
        C[k] = ((k & 1) ? -a[k] : a[k]) / d;
        S[k] = 0.0;
    }
    // 1 - cos and sin of the step angle 2 pi k / n; the first from a half-angle sine
    // keeps its precision for small steps.
    for (sizenum k = 1; k < m; ++k) {
        const floatnum s = std::sin((k * M_PI) / n);
        alpha[k] = (s + s) * s;
        beta[k] = std::sin((k * (2.0 * M_PI)) / n);
    }
    auto sum = [&] {
        floatnum w = C[0];
        for (sizenum k = 1; k < m; ++k) w += C[k];
        return w;
    };

    kxwin::MulBy(x[0], sum());
    const sizenum half = (n - 1) / 2;
    for (sizenum j = 1; j <= half; ++j) {
        for (sizenum k = 1; k < m; ++k) {
            const floatnum c = C[k], s = S[k];
            C[k] = c - (beta[k] * s + alpha[k] * c);
            S[k] = s - (alpha[k] * s - beta[k] * c);
        }
        const floatnum w = sum();
        kxwin::MulBy(x[j], w);
        kxwin::MulBy(x[n - j], w);
    }
    if (n % 2 == 0) {
        for (sizenum k = 1; k < m; ++k) C[k] = C[k] - (beta[k] * S[k] + alpha[k] * C[k]);
        kxwin::MulBy(x[n / 2], sum());
    }
    return 0;
}

template <class T>
errnum AllCosWin(T* x, sizenum n, intnum winType, intnum scaled)
{
    if (n <= 0) return kx::kEmptyArrayErr;
    floatnum coef[7];
    sizenum m = 0;
    qxGenCosWinCoef(winType, coef, &m);
    if (m == 0) return kx::kSelectorErr;
    return GenCosWin(x, n, coef, m, scaled);
}

}  // namespace

errnum qxGenCosWin(floatnum* x, sizenum x_len, const floatnum* a, sizenum a_len, intnum isScaled)
{
    return GenCosWin(x, x_len, a, a_len, isScaled);
}
errnum qxCxGenCosWin(complexnum* x, sizenum x_len, const floatnum* a, sizenum a_len, intnum isScaled)
{
    return GenCosWin(x, x_len, a, a_len, isScaled);
}
errnum qxAllCosWin(floatnum* x, sizenum n, intnum winType, intnum scaled) { return AllCosWin(x, n, winType, scaled); }
errnum qxCxAllCosWin(complexnum* x, sizenum n, intnum winType, intnum scaled)
{
    return AllCosWin(x, n, winType, scaled);
}
