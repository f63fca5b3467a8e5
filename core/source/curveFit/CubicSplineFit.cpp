// Smoothing cubic spline (Reinsch's formulation): the fit f = Y - D^2 Q u where
// (Q' D^2 Q + p R) u = Q' Y is pentadiagonal of order n - 2, D^2 = 6(1 - p)/|w|.
#include <cmath>
#include <cstring>

#include "curveFit/Interpolation.h"
#include "curveFit/ModelFitWork.h"
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"

void Difference(const floatnum* A, sizenum sizeA, floatnum* B)
{
    for (sizenum i = 0; i + 1 < sizeA; ++i) B[i] = A[i + 1] - A[i];
}

namespace {
constexpr floatnum kNaturalEnd = 1e30;

void CopyFit(const floatnum* Y, sizenum n, floatnum* BestFit)
{
    if (BestFit && BestFit != Y) std::memmove(BestFit, Y, static_cast<size_t>(n) * sizeof(floatnum));
}
}  // namespace

errnum qxCubicSplineFit(floatnum* Y, sizenum sizeY, const floatnum* X, floatnum* Weight, floatnum* Lambda,
                        floatnum p, floatnum* BestFit, floatnum* merit)
{
    const sizenum n = sizeY;
    if (n < 2) return kx::kFewerThan2Err;
    if (n == 2) {
        CopyFit(Y, n, BestFit);
        if (merit) *merit = 0.0;
        return 0;
    }
    kxcf::Work work;
    if (p == 1.0) {
        if (errnum e = work.Get(n)) return e;
        if (errnum e = qxSplineDer(const_cast<floatnum*>(X), Y, n, kNaturalEnd, kNaturalEnd, work.get())) return e;
        CopyFit(Y, n, BestFit);
        if (merit) *merit = 0.0;
        return 0;
    }
    const sizenum m = n - 2;
    // s (n), f (n), h (n - 1), D (n), G (3m), T and the interval factors (3m), bands
    // (5m). The right side r and then u live in f until the fit is formed.
    if (errnum e = work.Get(15LL * n - 23)) return e;
    floatnum* s = work.get();
    floatnum* f = s + n;
    floatnum* h = f + n;
    floatnum* D = h + (n - 1);
    floatnum* g0 = D + n;
    floatnum* g1 = g0 + m;
    floatnum* g2 = g1 + m;
    floatnum* td = g2 + m;
    floatnum* to = td + m;
    floatnum* gl = to + m;
    floatnum* bands = gl + m;
    // The n - 1 = m + 1 interval factors gl borrow the first band slot, which is
    // written only after gl has been read.
    Difference(X, n, h);
    for (sizenum i = 0; i < n - 1; ++i)
        if (!(h[i] > 0.0) || !std::isfinite(h[i])) return kx::kXValuesErr;
    if (!(p >= 0.0 && p <= 1.0)) {
        const floatnum a = (X[n - 1] - X[0]) / n;
        p = 8.0 / (8.0 + a * a * a);
    }
    const floatnum s0 = std::sqrt(6.0 * (1.0 - p));
    for (sizenum i = 0; i < n; ++i) {
        if (Weight && Weight[i] == 0.0) return kx::kMustBeNonzeroErr;
        s[i] = Weight ? s0 / std::sqrt(std::fabs(Weight[i])) : s0;
    }
    for (sizenum i = 0; i < n - 1; ++i) {
        if (Lambda && Lambda[i] == 0.0) return kx::kMustBeNonzeroErr;
        gl[i] = Lambda ? h[i] / std::fabs(Lambda[i]) : h[i];
    }
    for (sizenum i = 0; i < m; ++i) {
        g0[i] = s[i] / h[i];
        g1[i] = -(1.0 / h[i] + 1.0 / h[i + 1]) * s[i + 1];
        g2[i] = s[i + 2] / h[i + 1];
        td[i] = 2.0 * (gl[i] + gl[i + 1]) * p;
        to[i] = gl[i + 1] * p;  // T[i][i+1]
    }
    // Right side r (in f) before the bands overwrite gl's borrowed slot.
    floatnum* r = f;
    for (sizenum i = 0; i < m; ++i) r[i] = Y[i] / h[i] - (1.0 / h[i] + 1.0 / h[i + 1]) * Y[i + 1] + Y[i + 2] / h[i + 1];
    // Band k holds A[j - 2 + k][j] at position j.
    floatnum* b0 = bands;
    floatnum* b1 = b0 + m;
    floatnum* b2 = b1 + m;
    floatnum* b3 = b2 + m;
    floatnum* b4 = b3 + m;
    for (sizenum i = 0; i < m; ++i) {
        const floatnum diag = g0[i] * g0[i] + g1[i] * g1[i] + g2[i] * g2[i] + td[i];
        const floatnum up1 = i + 1 < m ? g1[i] * g0[i + 1] + g2[i] * g1[i + 1] + to[i] : 0.0;
        const floatnum up2 = i + 2 < m ? g2[i] * g0[i + 2] : 0.0;
        b2[i] = diag;
        if (i + 1 < m) {
            b1[i + 1] = up1;
            b3[i] = up1;
        }
        if (i + 2 < m) {
            b0[i + 2] = up2;
            b4[i] = up2;
        }
    }
    b0[0] = 0.0;
    if (m > 1) b0[1] = 0.0;
    b1[0] = 0.0;
    if (m >= 1) b3[m - 1] = 0.0;
    if (m >= 1) b4[m - 1] = 0.0;
    if (m >= 2) b4[m - 2] = 0.0;
    if (errnum e = qxBandEqsSetDri(bands, m, 2, 2, r, 1)) return e;
    // f_k = Y_k - s_k (G' u)_k; u lives in r = f, so form the correction in D first.
    for (sizenum k = 0; k < n; ++k) {
        floatnum c = 0.0;
        if (k < m) c += g0[k] * r[k];
        if (k >= 1 && k - 1 < m) c += g1[k - 1] * r[k - 1];
        if (k >= 2) c += g2[k - 2] * r[k - 2];
        D[k] = Y[k] - s[k] * c;
    }
    std::memcpy(f, D, static_cast<size_t>(n) * sizeof(floatnum));
    if (merit) {
        if (errnum e = qxSplineDer(const_cast<floatnum*>(X), f, n, kNaturalEnd, kNaturalEnd, D)) return e;
        floatnum fid = 0.0, rough = 0.0;
        for (sizenum k = 0; k < n; ++k) fid += (Y[k] - f[k]) * (Y[k] - f[k]);
        for (sizenum i = 0; i < n - 1; ++i) {
            const floatnum t = h[i] * (D[i] * D[i] + D[i] * D[i + 1] + D[i + 1] * D[i + 1]) / 3.0;
            rough += Lambda ? std::fabs(Lambda[i]) * t : t;
        }
        *merit = p * fid + (1.0 - p) * rough;
    }
    std::memcpy(BestFit ? BestFit : Y, f, static_cast<size_t>(n) * sizeof(floatnum));
    return 0;
}
