// Eigenproblems beside their outside yardsticks in the same run: the complex general
// problem at orders 149 (LAPACK zgeev inside) and 150 (the library's own solver), each
// next to a bare zgeev on the same matrix, and EigenValueVector_head at order 500 next
// to a bare dgeev. The counter vs_lapack is the library's time over the bare call's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/Eigen.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<complexnum> CxMatrix(int n)
{
    std::vector<complexnum> a(size_t(n) * n);
    for (size_t i = 0; i < a.size(); ++i) a[i] = complexnum{std::sin(0.37 * double(i) + 1), std::cos(0.91 * double(i))};
    return a;
}

// The bare call: zgeev with right vectors on a copy (column-major, so on A^T; the
// work is the same).
double BareZgeev(const std::vector<complexnum>& a, int n, int otype)
{
    std::vector<complexnum> copy = a, w(n), vr(otype ? size_t(n) * n : 1), work(4 * size_t(n));
    std::vector<double> rwork(2 * size_t(n));
    const char jl = 'N', jr = otype ? 'V' : 'N';
    const la_int nl = n, lw = 4 * n, one = 1;
    la_int info = 0;
    complexnum dummy{0, 0};
    auto t0 = Clock::now();
    zgeev_(&jl, &jr, &nl, copy.data(), &nl, w.data(), &dummy, &one, vr.data(), otype ? &nl : &one, work.data(), &lw,
           rwork.data(), &info, 1, 1);
    benchmark::DoNotOptimize(w.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void ComplexGeneral(benchmark::State& st)
{
    const int n = int(st.range(0)), otype = int(st.range(1));
    const std::vector<complexnum> a = CxMatrix(n);
    std::vector<complexnum> work = a, w(n), z(size_t(n) * n);
    double mine = 0, bare = 0;
    for (auto _ : st) {
        std::memcpy(static_cast<void*>(work.data()), a.data(), a.size() * sizeof(complexnum));
        auto t0 = Clock::now();
        errnum e = qxCxGenEigenVectorValue(work.data(), n, otype, w.data(), z.data());
        benchmark::DoNotOptimize(e);
        mine += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        bare += BareZgeev(a, n, otype);
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = mine / bare;
}

void RealGeneral(benchmark::State& st)
{
    const int n = int(st.range(0));
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    for (long i = 0; i < long(n) * n; ++i) (*A)->elt[i] = std::sin(0.37 * double(i) + 1);
    auto w = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    auto v = static_cast<CxFlNum2DH>(qhNewArray2D(kHostTypeComplexDouble, 0, 0));
    std::vector<double> copy(size_t(n) * n), wr(n), wi(n), vl(size_t(n) * n), work(4 * size_t(n));
    intnum otype = 1;
    errnum err = 0;
    double mine = 0, bare = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        EigenValueVector_head(A, &otype, w, v, &err);
        mine += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        std::memcpy(copy.data(), (*A)->elt, copy.size() * sizeof(double));
        const char jl = 'V', jr = 'N';
        const la_int nl = n, lw = 4 * n, one = 1;
        la_int info = 0;
        double dummy = 0;
        auto t1 = Clock::now();
        dgeev_(&jl, &jr, &nl, copy.data(), &nl, wr.data(), wi.data(), vl.data(), &nl, &dummy, &one, work.data(), &lw,
               &info, 1, 1);
        bare += std::chrono::duration<double>(Clock::now() - t1).count();
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = mine / bare;
    qhFreeArray(A);
    qhFreeArray(w);
    qhFreeArray(v);
}

}  // namespace

BENCHMARK(ComplexGeneral)->ArgsProduct({{149, 150}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(RealGeneral)->Arg(500)->Unit(benchmark::kMillisecond);
