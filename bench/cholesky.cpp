// EqsByCholeskyDri_head beside one bare dposv on the same system, timed in the same
// run; the counter vs_dposv is the entry point's time over the bare call's (the bare
// call factors and solves a column-major copy in place, the entry point adds its
// checks, the Inf/NaN test, two copies and the transposes of the right-hand side).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

struct System {
    int n;
    FlNum2DH a;
    FlNum1DH b, x;
    explicit System(int n_)
        : n(n_),
          a(static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n_, n_))),
          b(static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n_))),
          x(static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0)))
    {
        // A = M M^T / n + I with M[i][k] = sin(0.37 i + 0.11 k): symmetric positive definite.
        std::vector<double> m(size_t(n) * n);
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k) m[size_t(i) * n + k] = std::sin(0.37 * i + 0.11 * k);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double s = 0;
                for (int k = 0; k < n; ++k) s += m[size_t(i) * n + k] * m[size_t(j) * n + k];
                (*a)->elt[size_t(i) * n + j] = s / n + (i == j);
            }
        for (int i = 0; i < n; ++i) (*b)->elt[i] = std::cos(0.3 * i);
    }
    ~System()
    {
        qhFreeArray(a);
        qhFreeArray(b);
        qhFreeArray(x);
    }
};

void Bare(const System& s, std::vector<double>& a, std::vector<double>& b)
{
    a.assign((*s.a)->elt, (*s.a)->elt + size_t(s.n) * s.n);
    b.assign((*s.b)->elt, (*s.b)->elt + s.n);
    const la_int n = s.n, one = 1;
    la_int info = 0;
    dposv_("L", &n, &one, a.data(), &n, b.data(), &n, &info, 1);
    benchmark::DoNotOptimize(b.data());
}

void BareDposv(benchmark::State& st)
{
    System s(int(st.range(0)));
    std::vector<double> a, b;
    for (auto _ : st) Bare(s, a, b);
}

void EqsByCholeskyDri(benchmark::State& st)
{
    using Clock = std::chrono::steady_clock;
    System s(int(st.range(0)));
    std::vector<double> a, b;
    errnum err = 0;
    double entry = 0, bare = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        EqsByCholeskyDri_head(s.a, s.b, s.x, &err);
        benchmark::DoNotOptimize((*s.x)->elt);
        auto t1 = Clock::now();
        st.PauseTiming();
        Bare(s, a, b);
        bare += std::chrono::duration<double>(Clock::now() - t1).count();
        st.ResumeTiming();
        entry += std::chrono::duration<double>(t1 - t0).count();
    }
    st.counters["vs_dposv"] = entry / bare;
    if (err != 0) st.SkipWithError("solve failed");
}

}  // namespace

BENCHMARK(BareDposv)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(EqsByCholeskyDri)->Name("EqsByCholeskyDri_head")->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
