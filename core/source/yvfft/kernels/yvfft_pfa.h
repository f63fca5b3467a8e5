// Prime-factor kernels of length 2m (m odd), without twiddle factors: A is the
// m-point transform of x_0, x_2, ..., B that of x_{(m + 2j) mod 2m}, and
// Y_k = A_{k mod m} + (-1)^k B_{k mod m}. The per-index steps expand at compile
// time, so the kernels stay straight-line code.
#pragma once
#include <cstddef>
#include <utility>

#include "yvfft/kernels/yvfft_kernels.h"

using YVRealSub = void (*)(floatnum*, floatnum*, std::ptrdiff_t, std::ptrdiff_t);

template <int m, class T, std::size_t... j>
inline void yvfftGatherOdd(const T* x, std::ptrdiff_t is, T* b, std::index_sequence<j...>)
{
    ((b[j] = x[static_cast<std::ptrdiff_t>((m + 2 * j) % (2 * m)) * is]), ...);
}

template <int m, class T, std::size_t... n>
inline void yvfftButterflies(const T* aRe, const T* aIm, const T* bRe, const T* bIm, T* yRe, T* yIm,
                             std::ptrdiff_t os, std::index_sequence<n...>)
{
    // The even k congruent to n modulo m gets A_n + B_n, the odd one A_n - B_n.
    ((yRe[static_cast<std::ptrdiff_t>(n % 2 ? n + m : n) * os] = aRe[n] + bRe[n],
      yIm[static_cast<std::ptrdiff_t>(n % 2 ? n + m : n) * os] = aIm[n] + bIm[n],
      yRe[static_cast<std::ptrdiff_t>(n % 2 ? n : n + m) * os] = aRe[n] - bRe[n],
      yIm[static_cast<std::ptrdiff_t>(n % 2 ? n : n + m) * os] = aIm[n] - bIm[n]),
     ...);
}

// Sub is an m-point kernel on T (floatnum, or yvv2 for two transforms at once). The
// Inline form is for callers that compile the kernel into their own loop.
template <int m, auto Sub, class T>
__attribute__((always_inline)) inline void yvfftPrimeFactor2Inline(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is,
                                                                   std::ptrdiff_t os)
{
    T aRe[m], aIm[m], bRe[m], bIm[m];
    Sub(xRe, xIm, aRe, aIm, 2 * is, 1);
    yvfftGatherOdd<m>(xRe, is, bRe, std::make_index_sequence<m>());
    yvfftGatherOdd<m>(xIm, is, bIm, std::make_index_sequence<m>());
    Sub(bRe, bIm, bRe, bIm, 1, 1);   // every input is read by now
    yvfftButterflies<m>(aRe, aIm, bRe, bIm, yRe, yIm, os, std::make_index_sequence<m>());
}

template <int m, auto Sub, class T>
inline void yvfftPrimeFactor2(T* xRe, T* xIm, T* yRe, T* yIm, std::ptrdiff_t is, std::ptrdiff_t os)
{
    yvfftPrimeFactor2Inline<m, Sub>(xRe, xIm, yRe, yIm, is, os);
}

// Real case: a and b are halfcomplex spectra of length m; writes X_0 .. X_m of the
// 2m-point spectrum in halfcomplex order, using A_j = conj(A_{m-j}) for j > (m-1)/2.
template <int m, std::size_t k>
inline void yvfftRealButterfly(const floatnum* a, const floatnum* b, floatnum* y, std::ptrdiff_t os)
{
    constexpr bool low = 2 * k < m;
    constexpr std::size_t l = low ? k : m - k;   // stored frequency
    const floatnum ar = a[l], ai = low ? a[m - l] : -a[m - l];
    const floatnum br = b[l], bi = low ? b[m - l] : -b[m - l];
    if (k % 2) {
        y[static_cast<std::ptrdiff_t>(k) * os] = ar - br;
        y[static_cast<std::ptrdiff_t>(2 * m - k) * os] = ai - bi;
    } else {
        y[static_cast<std::ptrdiff_t>(k) * os] = ar + br;
        y[static_cast<std::ptrdiff_t>(2 * m - k) * os] = ai + bi;
    }
}

template <int m, std::size_t... k>
inline void yvfftRealButterflies(const floatnum* a, const floatnum* b, floatnum* y, std::ptrdiff_t os,
                                 std::index_sequence<k...>)
{
    y[0] = a[0] + b[0];
    y[static_cast<std::ptrdiff_t>(m) * os] = a[0] - b[0];
    (yvfftRealButterfly<m, k + 1>(a, b, y, os), ...);
}

template <int m, YVRealSub Sub>
inline void yvfftRealPrimeFactor2(floatnum* x, floatnum* y, std::ptrdiff_t is, std::ptrdiff_t os)
{
    floatnum a[m], b[m];
    Sub(x, a, 2 * is, 1);
    yvfftGatherOdd<m>(x, is, b, std::make_index_sequence<m>());
    Sub(b, b, 1, 1);
    yvfftRealButterflies<m>(a, b, y, os, std::make_index_sequence<m - 1>());
}
