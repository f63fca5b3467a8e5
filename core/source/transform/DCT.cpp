// DCT (orthonormal types II and III) and DST (type I) in one and two dimensions, all
// through real or complex FFTs of the engine on caller-given plans and workspaces.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/FFTScratch.h"
#include "yvfft/yvfft.h"

namespace {

constexpr floatnum kPi = 3.14159265358979323846;
constexpr floatnum kSqrt2 = 1.4142135623730951;

// Element k of a strided array; the offset is formed in the pointer's width.
inline ptrdiff_t At(sizenum k, sizenum stride)
{
    return static_cast<ptrdiff_t>(k) * stride;
}

// The first N inputs, read with the input stride: in place when the input holds
// them, otherwise gathered with that stride into a zero-filled copy of N doubles
// (returned in *copy, to be freed by the caller), then read with unit stride.
errnum SourceOfSize(const floatnum* x, sizenum nx, sizenum istride, sizenum N, const floatnum** src,
                    sizenum* srcStride, floatnum** copy)
{
    *copy = nullptr;
    *src = x;
    *srcStride = istride;
    if (N <= nx) return 0;
    if (AllocScratch(copy, N) != 0) return kx::kOutOfMemoryErr;
    for (sizenum m = 0; m < nx; ++m) (*copy)[m] = x[At(m, istride)];
    std::memset(*copy + nx, 0, static_cast<size_t>(N - nx) * sizeof(floatnum));
    *src = *copy;
    *srcStride = 1;
    return 0;
}

// Calls f(k, c, s) with (c, s) = (cos, sin)(k pi/(sign 2N)) for k = 0..N-1. When the
// scratch holds TwiddleScratch(N) doubles, the values come from two tables of about
// sqrt(N) entries (k = qB + r: e(qB) e(r), within a few ulps of the direct values),
// which spares N sines and cosines; otherwise each is computed directly.
inline int64_t TwiddleScratch(int64_t N)
{
    return 4 * static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(N)))) + 4;
}
template <class F>
void QuarterWaveTwiddles(sizenum N, floatnum sign, floatnum* scratch, int64_t avail, F f)
{
    const floatnum d = sign * 2.0 * N;
    if (N < 64 || TwiddleScratch(N) > avail) {
        for (sizenum k = 0; k < N; ++k) {
            floatnum c, s;
            qxCxExp(0.0, k * kPi / d, &c, &s);
            f(k, c, s);
        }
        return;
    }
    const sizenum B = static_cast<sizenum>(std::ceil(std::sqrt(static_cast<double>(N))));
    const sizenum nq = (N + B - 1) / B;
    floatnum *lc = scratch, *ls = lc + B, *hc = ls + B, *hs = hc + nq;
    for (sizenum r = 0; r < B; ++r) qxCxExp(0.0, r * kPi / d, &lc[r], &ls[r]);
    for (sizenum q = 0; q < nq; ++q) qxCxExp(0.0, static_cast<floatnum>(q) * B * kPi / d, &hc[q], &hs[q]);
    for (sizenum q = 0, k = 0; q < nq; ++q)
        for (sizenum r = 0; r < B && k < N; ++r, ++k)
            f(k, hc[q] * lc[r] - hs[q] * ls[r], hc[q] * ls[r] + hs[q] * lc[r]);
}

// y[k] = Re(X[k] * e_k * s) with e_k = e^(-i pi k/(2N)) scaled by `twice` (1 or 2),
// X read from the halfcomplex spectrum b of length L; then y[0] /= sqrt(2). The
// scratch (avail doubles) is free for the twiddle tables.
void CombineForward(const floatnum* b, sizenum L, floatnum* y, sizenum ostride, sizenum N, floatnum twice,
                    floatnum* scratch, int64_t avail)
{
    const floatnum s = 1.0 / std::sqrt(2.0 * N);
    QuarterWaveTwiddles(N, -1.0, scratch, avail, [&](sizenum k, floatnum er, floatnum ei) {
        floatnum Xr, Xi;
        GetReFFTResult(b, L, k, &Xr, &Xi);
        y[At(k, ostride)] = (Xr * (er * twice) - Xi * (ei * twice)) * s;
    });
    y[0] = y[0] / kSqrt2;
}

// The DST-I of N inputs through the real FFT of the odd extension of length 2N+2;
// forward y[k] = -Im B[k+1]/2, inverse -Im B[k+1]/(N+1).
errnum DSTCore(yvfft_table* tbl, const floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum N,
               floatnum* workspace, bool inverse)
{
    const sizenum L = 2 * N + 2;
    floatnum *a = workspace, *b = workspace + L;
    a[0] = 0.0;
    a[N + 1] = 0.0;
    for (sizenum m = 0; m < N; ++m) {
        const floatnum v = x[At(m, istride)];
        a[m + 1] = v;
        a[L - 1 - m] = -v;  // a[N+2+(N-1-m)] = -x[m]
    }
    errnum err = ReYVFFT(tbl, a, b, 1, 1, L);
    if (err != 0) return err;
    for (sizenum k = 0; k < N; ++k) {
        floatnum re, im;
        GetReFFTResult(b, L, k + 1, &re, &im);
        y[At(k, ostride)] = inverse ? -im / (N + 1.0) : -0.5 * im;
    }
    return 0;
}

// Workspace of a 2-D transform, refused beyond the int32 range like every count.
errnum Workspace2D(sizenum m, sizenum n, int64_t count, floatnum** ws)
{
    *ws = nullptr;
    if (m < 1 || n < 1) return kx::kEmptyArrayErr;
    if (!kx::FitsInt32(static_cast<int64_t>(m) * n) || !kx::FitsInt32(count)) return kx::kOutOfMemoryErr;
    return AllocScratch(ws, count);
}

// A separable 2-D transform of the m x n matrix x into y: row(in, out, ws) transforms
// one row (n values, unit stride), col(in, out, ws) one column (m values, stride n).
// The first pass reads x and writes y, the second works in place in y; the first
// nonzero code ends the transform. One workspace of wsCount doubles serves all lines.
template <class Row, class Col>
errnum Separable(const floatnum* x, floatnum* y, sizenum m, sizenum n, int64_t wsCount, bool rowsFirst, Row row,
                 Col col)
{
    floatnum* ws;
    errnum err = Workspace2D(m, n, wsCount, &ws);
    if (err != 0) return err;
    auto rows = [&](const floatnum* in) {
        errnum e = 0;
        for (sizenum i = 0; i < m && e == 0; ++i) {
            const ptrdiff_t r = static_cast<ptrdiff_t>(i) * n;
            e = row(in + r, y + r, ws);
        }
        return e;
    };
    auto cols = [&](const floatnum* in) {
        errnum e = 0;
        for (sizenum j = 0; j < n && e == 0; ++j) e = col(in + j, y + j, ws);
        return e;
    };
    err = rowsFirst ? rows(x) : cols(x);
    if (err == 0) err = rowsFirst ? cols(y) : rows(y);
    FreeScratch(ws);
    return err;
}

}  // namespace

errnum DCTCoeff(sizenum N, sizenum i, floatnum* re, floatnum* im)
{
    if (N < 0 || i < 0 || i >= N) return kx::kInternalErr;
    if (i == 0) {
        *re = std::sqrt(static_cast<floatnum>(N));
        *im = 0.0;
        return 0;
    }
    const floatnum r = std::sqrt(2.0 * N);
    floatnum c, s;
    qxCxExp(0.0, i * kPi / (2.0 * N), &c, &s);
    *re = r * c;
    *im = r * s;
    return 0;
}

void GetReFFTResult(const floatnum* x, sizenum N, sizenum i, floatnum* Re, floatnum* Im)
{
    const sizenum h = N / 2;
    if (i <= h) {
        *Re = x[i];
        *Im = (i == 0 || i == h) ? 0.0 : x[N - i];
    } else {
        *Re = x[N - i];
        *Im = -x[i];
    }
}

void ZeroPadding2(const floatnum* in, sizenum m1, sizenum n1, floatnum* out, sizenum m2, sizenum n2)
{
    const sizenum rows = std::min(m1, m2), cols = std::min(n1, n2);
    if (cols < 1) return;
    for (sizenum i = 0; i < rows; ++i)
        std::memcpy(out + static_cast<ptrdiff_t>(i) * n2, in + static_cast<ptrdiff_t>(i) * n1,
                    static_cast<size_t>(cols) * sizeof(floatnum));
}

errnum DCT_1D_Odd(yvfft_table* tbl, const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                  floatnum* workspace)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const sizenum L = 2 * n;
    floatnum *a = workspace, *b = workspace + L;
    for (sizenum m = 0; m < n; ++m) {
        const floatnum v = x[At(m, istrade)];
        a[m] = v;
        a[L - 1 - m] = v;
    }
    errnum err = ReYVFFT(tbl, a, b, 1, 1, L);
    if (err != 0) return err;
    CombineForward(b, L, y, ostrade, n, 1.0, a, L);
    return 0;
}

errnum DCT_1D_Even(yvfft_table* tbl, const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                   floatnum* workspace)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum *a = workspace, *b = workspace + n;
    for (sizenum m = 0; m < n / 2; ++m) {
        a[m] = x[At(2 * m, istrade)];
        a[n - 1 - m] = x[At(2 * m + 1, istrade)];
    }
    errnum err = ReYVFFT(tbl, a, b, 1, 1, n);
    if (err != 0) return err;
    CombineForward(b, n, y, ostrade, n, 2.0, a, n);
    return 0;
}

errnum qxDCT_1D(yvfft_table* tbl, const floatnum* x, sizenum nx, floatnum* y, sizenum istrade, sizenum ostrade,
                sizenum nDCTSize, floatnum* workspace)
{
    if (nx < 1) return kx::kEmptyArrayErr;
    if (nDCTSize < 1) return kx::kSecondaryCountErr;
    const floatnum* src;
    sizenum stride;
    floatnum* copy;
    if (SourceOfSize(x, nx, istrade, nDCTSize, &src, &stride, &copy) != 0) return kx::kOutOfMemoryErr;
    errnum err = nDCTSize % 2 ? DCT_1D_Odd(tbl, src, y, stride, ostrade, nDCTSize, workspace)
                              : DCT_1D_Even(tbl, src, y, stride, ostrade, nDCTSize, workspace);
    FreeScratch(copy);
    return err;
}

errnum InvDCT_1D_Odd(const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                     floatnum* workspace, yvfft_table* tbl)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // Halfcomplex form of the Hermitian spectrum Z of length 2N: Z[0] = 2 sqrt(N) x[0],
    // Z[k] = DCTCoeff(N, k) x[k] for 0 < k < N, Z[N] = 0. Above N it holds
    // Im Z[N-k] = Re DCTCoeff(N, k) x[N-k], since DCTCoeff(N, N-k) = i conj DCTCoeff(N, k)
    // up to rounding; only real parts of the weights are needed.
    const sizenum L = 2 * n;
    floatnum *hc = workspace, *z = workspace + L;
    const floatnum r = std::sqrt(2.0 * n);
    QuarterWaveTwiddles(n, 1.0, z, L, [&](sizenum k, floatnum c, floatnum) {
        const floatnum cr = r * c;  // Re DCTCoeff(N, k), k > 0
        if (k == 0) return;
        hc[k] = cr * x[At(k, istrade)];
        hc[n + k] = cr * x[At(n - k, istrade)];
    });
    hc[0] = std::sqrt(static_cast<floatnum>(n)) * (2.0 * x[0]);
    hc[n] = 0.0;
    errnum err = InvReYVFFT(tbl, hc, z, 1, 1, L);
    if (err != 0) return err;
    for (sizenum m = 0; m < n; ++m) y[At(m, ostrade)] = z[m];
    return 0;
}

errnum InvDCT_1D_Even(const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n,
                      floatnum* workspace, yvfft_table* tbl)
{
    if (n < 1) return kx::kEmptyArrayErr;
    floatnum *re = workspace, *im = workspace + n, *vr = workspace + 2 * static_cast<ptrdiff_t>(n),
             *vi = workspace + 3 * static_cast<ptrdiff_t>(n);
    const floatnum r = std::sqrt(2.0 * n);
    QuarterWaveTwiddles(n, 1.0, vr, 2 * static_cast<int64_t>(n), [&](sizenum k, floatnum c, floatnum s) {
        const floatnum v = x[At(k, istrade)];
        re[k] = (r * c) * v;  // DCTCoeff(N, k) x[k]
        im[k] = (r * s) * v;
    });
    re[0] = std::sqrt(static_cast<floatnum>(n)) * x[0];
    im[0] = 0.0;
    errnum err = InvCxYVFFT(tbl, re, im, vr, vi, 1, 1, n);
    if (err != 0) return err;
    for (sizenum m = 0; m < n / 2; ++m) {
        y[At(2 * m, ostrade)] = vr[m];
        y[At(2 * m + 1, ostrade)] = vr[n - 1 - m];
    }
    return 0;
}

errnum qxInvDCT_1D(const floatnum* x, floatnum* y, sizenum istrade, sizenum ostrade, sizenum n, floatnum* workspace,
                   yvfft_table* tbl)
{
    if (n < 1) return kx::kEmptyArrayErr;
    return n % 2 ? InvDCT_1D_Odd(x, y, istrade, ostrade, n, workspace, tbl)
                 : InvDCT_1D_Even(x, y, istrade, ostrade, n, workspace, tbl);
}

errnum qxDST_1D(yvfft_table* tbl, const floatnum* x, sizenum nx, floatnum* y, sizenum istride, sizenum ostride,
                sizenum nDSTSize, floatnum* workspace)
{
    if (nx < 1) return kx::kEmptyArrayErr;
    if (nDSTSize < 1) return kx::kSecondaryCountErr;
    const floatnum* src;
    sizenum stride;
    floatnum* copy;
    if (SourceOfSize(x, nx, istride, nDSTSize, &src, &stride, &copy) != 0) return kx::kOutOfMemoryErr;
    errnum err = DSTCore(tbl, src, y, stride, ostride, nDSTSize, workspace, false);
    FreeScratch(copy);
    return err;
}

errnum qxInvDST_1D(const floatnum* x, floatnum* y, sizenum istride, sizenum ostride, sizenum n, floatnum* workspace,
                   yvfft_table* tbl)
{
    if (n < 1) return kx::kEmptyArrayErr;
    return DSTCore(tbl, x, y, istride, ostride, n, workspace, true);
}

errnum qxDCT_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2)
{
    return Separable(
        x, y, m, n, std::max(DCTWorkspace(m), DCTWorkspace(n)), true,
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxDCT_1D(tbl2, in, n, out, 1, 1, n, ws); },
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxDCT_1D(tbl1, in, m, out, n, n, m, ws); });
}

errnum qxInvDCT_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2)
{
    return Separable(
        x, y, m, n, InvDCTWorkspace(std::max(m, n)), false,
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxInvDCT_1D(in, out, 1, 1, n, ws, tbl2); },
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxInvDCT_1D(in, out, n, n, m, ws, tbl1); });
}

errnum qxDST_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2)
{
    return Separable(
        x, y, m, n, DSTWorkspace(std::max(m, n)), true,
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxDST_1D(tbl2, in, n, out, 1, 1, n, ws); },
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxDST_1D(tbl1, in, m, out, n, n, m, ws); });
}

errnum qxInvDST_2D(const floatnum* x, floatnum* y, sizenum m, sizenum n, yvfft_table* tbl1, yvfft_table* tbl2)
{
    return Separable(
        x, y, m, n, DSTWorkspace(std::max(m, n)), true,
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxInvDST_1D(in, out, 1, 1, n, ws, tbl2); },
        [&](const floatnum* in, floatnum* out, floatnum* ws) { return qxInvDST_1D(in, out, n, n, m, ws, tbl1); });
}
