// Real combining steps: N halfcomplex spectra of length `columns` (one per row, rows
// iostride*columns apart) become, in place, the halfcomplex spectrum of length
// N*columns. Column 0 is a real DFT, columns j and m-j together form one complex
// column, and for even m the middle column m/2 is a real column times complex twiddles.
#include <cstddef>

#include "yvfft/yvfft_radix.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef ptrdiff_t idx;

const floatnum c3 = -1.5;
const floatnum s3 = 0.8660254037844386;

// In-place complex DFT of a short stack column.
template <int N>
inline void ColumnDFT(floatnum* zRe, floatnum* zIm)
{
    if constexpr (N == 2) {
        floatnum r = zRe[0] - zRe[1], i = zIm[0] - zIm[1];
        zRe[0] += zRe[1];
        zIm[0] += zIm[1];
        zRe[1] = r;
        zIm[1] = i;
    } else if constexpr (N == 3) {
        floatnum sr = zRe[1] + zRe[2], si = zIm[1] + zIm[2];
        floatnum dr = zRe[1] - zRe[2], di = zIm[1] - zIm[2];
        floatnum x0r = zRe[0] + sr, x0i = zIm[0] + si;
        floatnum mr = x0r + c3 * sr, mi = x0i + c3 * si;
        zRe[0] = x0r;
        zIm[0] = x0i;
        zRe[1] = mr + s3 * di;
        zIm[1] = mi - s3 * dr;
        zRe[2] = mr - s3 * di;
        zIm[2] = mi + s3 * dr;
    } else if constexpr (N == 4) {
        floatnum t0r = zRe[0] + zRe[2], t0i = zIm[0] + zIm[2], t1r = zRe[1] + zRe[3], t1i = zIm[1] + zIm[3];
        floatnum t2r = zRe[0] - zRe[2], t2i = zIm[0] - zIm[2], t3r = zRe[1] - zRe[3], t3i = zIm[1] - zIm[3];
        zRe[0] = t0r + t1r;
        zIm[0] = t0i + t1i;
        zRe[2] = t0r - t1r;
        zIm[2] = t0i - t1i;
        zRe[1] = t2r + t3i;
        zIm[1] = t2i - t3r;
        zRe[3] = t2r - t3i;
        zIm[3] = t2i + t3r;
    } else {
        yvk::K<N>::fft(zRe, zIm, zRe, zIm, 1, 1);
    }
}

// Column 0: a real DFT of length N in place.
template <int N>
inline void Column0(floatnum* x, idx d)
{
    if constexpr (N == 2) {
        floatnum a = x[0], b = x[d];
        x[0] = a + b;
        x[d] = a - b;
    } else if constexpr (N == 3) {
        floatnum u0 = x[0], u1 = x[d], u2 = x[2 * d];
        floatnum s = u1 + u2;
        x[0] = u0 + s;
        x[d] = (u0 + s) + c3 * s;
        x[2 * d] = s3 * (u2 - u1);
    } else {
        yvk::K<N>::single(x, x, d, d);
    }
}

// Columns j (a) and m-j (b) with the twiddles of column j.
template <int N>
inline void ColumnPair(floatnum* a, floatnum* b, const floatnum* twRe, const floatnum* twIm, idx d)
{
    floatnum zRe[N], zIm[N];
    zRe[0] = a[0];
    zIm[0] = b[0];
    for (int k = 1; k < N; ++k) {
        floatnum p = a[k * d], q = b[k * d], u = twRe[k - 1], v = twIm[k - 1];
        zRe[k] = p * u - v * q;
        zIm[k] = q * u + v * p;
    }
    ColumnDFT<N>(zRe, zIm);
    for (int q = 0; q < N; ++q) {
        a[q * d] = (2 * q < N) ? zRe[q] : -zIm[q];
        b[q * d] = (2 * q < N - 1) ? zRe[N - 1 - q] : zIm[N - 1 - q];
    }
}

// The middle column m/2 of an even m: real values times their twiddles.
template <int N>
inline void MiddleColumn(floatnum* x, const floatnum* twRe, const floatnum* twIm, idx d)
{
    if constexpr (N == 2) {  // the twiddle is exactly -i
        x[d] = -x[d];
        return;
    }
    floatnum zRe[N], zIm[N];
    zRe[0] = x[0];
    zIm[0] = 0.0;
    for (int k = 1; k < N; ++k) {
        floatnum c = x[k * d];
        zRe[k] = twRe[k - 1] * c;
        zIm[k] = twIm[k - 1] * c;
    }
    ColumnDFT<N>(zRe, zIm);
    for (int q = 0; 2 * q < N; ++q) x[q * d] = zRe[q];
    for (int q = 0; 2 * q < N - 1; ++q) x[(N - 1 - q) * d] = zIm[q];
}

template <int N>
inline void Combine(floatnum* x, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)
{
    const idx m = columns;
    const idx d = (idx)iostride * m;
    Column0<N>(x, d);
    for (idx j = 1; 2 * j < m; ++j)
        ColumnPair<N>(x + j * iostride, x + (m - j) * iostride, twRe + (j - 1) * (N - 1), twIm + (j - 1) * (N - 1),
                      d);
    if (m % 2 == 0 && m > 0) {
        const idx h = m / 2;
        MiddleColumn<N>(x + h * iostride, N == 2 ? nullptr : twRe + (h - 1) * (N - 1),
                        N == 2 ? nullptr : twIm + (h - 1) * (N - 1), d);
    }
}

}  // namespace

#define YV_COMBINE(N)                                                                                   \
    void c2hc_tw_##N(floatnum* x, floatnum* twRe, floatnum* twIm, sizenum iostride, sizenum columns)      \
    {                                                                                                   \
        Combine<N>(x, twRe, twIm, iostride, columns);                                                   \
    }
YV_RADICES(YV_COMBINE)
