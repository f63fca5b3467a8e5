// The autocorrelation matrix through AutoCorrMtrxH (method 1) on a first block and on a
// continued block, beside one bare cblas_dsyrk forming X^T X of the same data matrix,
// timed in the same run; the counter vs_cblas is the entry point's time over the bare call's.
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "kestrel/linalg.h"
#include "quillon_host.h"

namespace {

template <int Continued>
void EntryPoint(benchmark::State& st)
{
    using Clock = std::chrono::steady_clock;
    const int nx = int(st.range(0)), p = int(st.range(1)), m = p + 1;
    FlNum1DH x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, nx));
    FlNum1DH h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, p));
    FlNum2DH r = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    FlNum2DH X = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    for (int i = 0; i < nx; ++i) (*x)->elt[i] = std::sin(0.37 * i) + 0.1 * std::cos(1.3 * i);
    std::vector<double> xm(size_t(nx) * m), c(size_t(m) * m);
    for (int k = 0; k < nx; ++k)
        for (int i = 0; i < m; ++i) xm[size_t(k) * m + i] = k >= i ? (*x)->elt[k - i] : 0.0;
    sizenum index = 0, prev = nx;
    int32 err = AutoCorrMtrxH(x, h, r, X, p, 1, &index, &prev);
    double entry = 0, bare = 0;
    for (auto _ : st) {
        if (!Continued) index = 0;
        auto t0 = Clock::now();
        err |= AutoCorrMtrxH(x, h, r, X, p, 1, &index, &prev);
        benchmark::DoNotOptimize((*r)->elt);
        auto t1 = Clock::now();
        st.PauseTiming();
        cblas_dsyrk(CblasRowMajor, CblasUpper, CblasTrans, m, nx, 1.0 / nx, xm.data(), m, 0.0, c.data(), m);
        benchmark::DoNotOptimize(c.data());
        bare += std::chrono::duration<double>(Clock::now() - t1).count();
        st.ResumeTiming();
        entry += std::chrono::duration<double>(t1 - t0).count();
        if (index > (1 << 30)) index = nx;
    }
    st.counters["vs_cblas"] = entry / bare;
    if (err != 0) st.SkipWithError("autocorrelation failed");
    qhFreeArray(x);
    qhFreeArray(h);
    qhFreeArray(r);
    qhFreeArray(X);
}

void Shapes(benchmark::internal::Benchmark* b)
{
    b->Args({4096, 8})->Args({4096, 64})->Args({65536, 16});
    b->Unit(benchmark::kMicrosecond)->MinTime(0.5);
}

}  // namespace

BENCHMARK(EntryPoint<0>)->Name("AutoCorrMtrxH/first_block")->Apply(Shapes);
BENCHMARK(EntryPoint<1>)->Name("AutoCorrMtrxH/continued_block")->Apply(Shapes);
