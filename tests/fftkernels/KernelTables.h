// The kernels under test and a long-double reference DFT.
#pragma once
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <vector>

#include "yvfft/kernels/yvfft_kernels.h"

namespace fftk {

using CxKernel = void (*)(floatnum*, floatnum*, floatnum*, floatnum*, sizenum, sizenum);
using RealSingle = void (*)(floatnum*, floatnum*, sizenum, sizenum);
using RealRows = void (*)(floatnum*, floatnum*, sizenum, sizenum, sizenum);

struct CxCase { int n; CxKernel fn; };
struct SingleCase { int n; RealSingle fn; };
struct RowsCase { int n; RealRows fn; };

inline const std::vector<CxCase>& ComplexKernels()
{
    static const std::vector<CxCase> k = {
#define FFTK_CX(N) {N, fft_##N},
#include "KernelList.inc"
    };
    return k;
}
inline const std::vector<SingleCase>& SingleKernels()
{
    static const std::vector<SingleCase> k = {
#define FFTK_SINGLE(N) {N, r2hc_##N##_single},
#include "KernelList.inc"
    };
    return k;
}
inline const std::vector<RowsCase>& RowKernels()
{
    static const std::vector<RowsCase> k = {
#define FFTK_ROWS(N) {N, r2hc_##N},
#include "KernelList.inc"
    };
    return k;
}

// Direct DFT, forward sign, unscaled, with twiddles reduced exactly in the index.
inline std::vector<std::complex<long double>> ReferenceDFT(const std::vector<double>& re, const std::vector<double>& im)
{
    const int n = static_cast<int>(re.size());
    const long double pi = 3.141592653589793238462643383279502884L;
    std::vector<std::complex<long double>> y(n);
    for (int k = 0; k < n; ++k) {
        std::complex<long double> s = 0;
        for (int j = 0; j < n; ++j) {
            const long double a = -2 * pi * static_cast<long double>((static_cast<long>(j) * k) % n) / n;
            s += std::complex<long double>(re[j], im[j]) * std::complex<long double>(std::cos(a), std::sin(a));
        }
        y[k] = s;
    }
    return y;
}

// Promised accuracy, normwise relative: a few units in the last place times log2 N,
// for every length (29, 31 and 43 too, whose products on residue differences keep
// their forms' coefficients and multipliers small).
inline double Tolerance(int n) { return 4.0 * DBL_EPSILON * std::log2(static_cast<double>(n)); }

inline std::vector<double> RandomValues(std::mt19937_64& g, std::size_t n)
{
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<double> v(n);
    for (auto& e : v) e = d(g);
    return v;
}

}  // namespace fftk
