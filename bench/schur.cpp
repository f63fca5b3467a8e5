// Schur80_head (orderOpt 0: LAPACK's order; 4: sorted by descending modulus through
// the bubble of exchanges) beside a bare dgees with Schur vectors on the same matrix,
// in the same run. The counter vs_lapack is the entry point's time over the bare call's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double BareDgees(const std::vector<double>& a, int n)
{
    std::vector<double> copy = a, wr(n), wi(n), vs(size_t(n) * n);
    std::vector<la_logical> bwork(n);
    const char jv = 'V', sn = 'N';
    const la_int nl = n;
    la_int sdim = 0, info = 0, lw = -1;
    double q = 0;
    auto t0 = Clock::now();
    dgees_(&jv, &sn, nullptr, &nl, copy.data(), &nl, &sdim, wr.data(), wi.data(), vs.data(), &nl, &q, &lw,
           bwork.data(), &info, 1, 1);
    lw = std::max<la_int>(1, la_int(q));
    std::vector<double> work(lw);
    dgees_(&jv, &sn, nullptr, &nl, copy.data(), &nl, &sdim, wr.data(), wi.data(), vs.data(), &nl, work.data(), &lw,
           bwork.data(), &info, 1, 1);
    benchmark::DoNotOptimize(wr.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void Schur80(benchmark::State& st)
{
    const int n = int(st.range(0)), order = int(st.range(1));
    std::vector<double> a(size_t(n) * n);
    // A full-rank pseudo-random matrix, so the ordering has real work to do.
    uint64_t x = 12345;
    for (auto& v : a) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        v = double(x >> 11) * 0x1.0p-53 - 0.5;
    }
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    auto Q = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    auto ev = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    double mine = 0, bare = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy((*A)->elt, a.data(), a.size() * sizeof(double));
        st.ResumeTiming();
        auto t0 = Clock::now();
        int32 e = Schur80_head(A, 1, order, Q, ev);
        benchmark::DoNotOptimize(e);
        mine += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        bare += BareDgees(a, n);
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = mine / bare;
    qhFreeArray(A);
    qhFreeArray(Q);
    qhFreeArray(ev);
}

}  // namespace

BENCHMARK(Schur80)->ArgsProduct({{100, 500}, {0, 4}})->Unit(benchmark::kMillisecond);
