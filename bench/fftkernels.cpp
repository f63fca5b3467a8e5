// Time per call of every DFT kernel: complex out of place and in place, real single
// kernels, and the real row loops per row.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "yvfft/kernels/yvfft_kernels.h"

namespace {

using CxKernel = void (*)(floatnum*, floatnum*, floatnum*, floatnum*, sizenum, sizenum);
using RealSingle = void (*)(floatnum*, floatnum*, sizenum, sizenum);
using RealRows = void (*)(floatnum*, floatnum*, sizenum, sizenum, sizenum);

// The length doubles as the seed, so each run times the same values, and two different lengths
// give two different sequences.
std::vector<double> Random(size_t n)
{
    std::mt19937_64 g(n);
    std::uniform_real_distribution<double> d(-1, 1);
    std::vector<double> v(n);
    for (auto& e : v) e = d(g);
    return v;
}

void BM_Complex(benchmark::State& st, CxKernel fn, int n)
{
    // Asking for n + 1 values gives the imaginary part another seed than the real part; the extra
    // element at the end goes unused at unit stride.
    auto xr = Random(n), xi = Random(n + 1);
    std::vector<double> yr(n), yi(n);
    for (auto _ : st) {
        fn(xr.data(), xi.data(), yr.data(), yi.data(), 1, 1);
        // Handing the output pointer out and then clobbering memory forces the kernel's stores to
        // be carried out; without the pair they could be dropped as dead.
        benchmark::DoNotOptimize(yr.data());
        benchmark::ClobberMemory();
    }
}

void BM_ComplexInPlace(benchmark::State& st, CxKernel fn, int n)
{
    // Scaled by 1/n after each call so the values stay bounded.
    auto xr = Random(n), xi = Random(n + 1);
    const double s = 1.0 / n;
    for (auto _ : st) {
        fn(xr.data(), xi.data(), xr.data(), xi.data(), 1, 1);
        xr[0] *= s;
        xi[0] *= s;
        benchmark::ClobberMemory();
    }
}

void BM_RealSingle(benchmark::State& st, RealSingle fn, int n)
{
    auto x = Random(n);
    std::vector<double> y(n);
    for (auto _ : st) {
        fn(x.data(), y.data(), 1, 1);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
}

void BM_RealRows(benchmark::State& st, RealRows fn, int n)
{
    // The reported time covers all 64 rows, so divide it by 64 for one row. At n = 8 both buffers
    // hold 512 doubles.
    const int rows = 64;
    auto x = Random(static_cast<size_t>(n) * rows);
    std::vector<double> y(x.size());
    for (auto _ : st) {
        fn(x.data(), y.data(), 1, 1, rows);
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * rows);   // items per second = rows per second
}

// N is pasted into the names and is also the buffer length, so the two cannot disagree; it must be
// a literal number. CX(8) registers fft_8 and fft_8_in_place, both with n = 8.
#define CX(N)                                                               \
    BENCHMARK_CAPTURE(BM_Complex, fft_##N, fft_##N, N);                     \
    BENCHMARK_CAPTURE(BM_ComplexInPlace, fft_##N##_in_place, fft_##N, N);
#define SINGLE(N) BENCHMARK_CAPTURE(BM_RealSingle, r2hc_##N##_single, r2hc_##N##_single, N);
// The plain r2hc_N takes a row count, unlike the _single form. The 64 in the label is text only
// and has to follow the constant in BM_RealRows.
#define ROWS(N) BENCHMARK_CAPTURE(BM_RealRows, r2hc_##N##_x64rows, r2hc_##N, N);

CX(3) CX(5) CX(7) CX(8) CX(9) CX(10) CX(11) CX(13) CX(14) CX(16) CX(17) CX(18) CX(19) CX(29) CX(31) CX(32)
CX(37) CX(41) CX(43)
SINGLE(4) SINGLE(5) SINGLE(7) SINGLE(8) SINGLE(9) SINGLE(10) SINGLE(11) SINGLE(13) SINGLE(14) SINGLE(16)
SINGLE(17) SINGLE(18) SINGLE(19) SINGLE(29) SINGLE(31) SINGLE(32) SINGLE(37) SINGLE(41) SINGLE(43)
ROWS(2) ROWS(3) ROWS(4) ROWS(5) ROWS(7) ROWS(8) ROWS(9) ROWS(10) ROWS(11) ROWS(13) ROWS(14) ROWS(16) ROWS(17)
ROWS(18) ROWS(19) ROWS(29) ROWS(31) ROWS(32) ROWS(37) ROWS(41) ROWS(43)

}  // namespace
