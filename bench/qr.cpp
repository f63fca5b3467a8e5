// QRDecH (full form, with and without column pivoting) beside the bare LAPACK calls it
// stands on, dgeqp3 + dorgqr on a column-major copy, timed in the same run; the
// counter vs_lapack is the entry point's time over the bare calls'.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

struct Operands {
    int n;
    FlNum2DH a, q, r;
    Int2DH p;
    explicit Operands(int size)
        : n(size),
          a(static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, size, size))),
          q(static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0))),
          r(static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0))),
          p(static_cast<Int2DH>(qhNewArray2D(kHostTypeInt32, 0, 0)))
    {
        for (long i = 0; i < long(n) * n; ++i) (*a)->elt[i] = std::sin(0.37 * i) + 0.01 * (i % 7);
    }
    ~Operands()
    {
        qhFreeArray(a);
        qhFreeArray(q);
        qhFreeArray(r);
        qhFreeArray(p);
    }
};

// The bare route: column-major copy, dgeqp3, dorgqr (workspaces queried once).
struct Bare {
    int n;
    std::vector<double> w, tau, work;
    std::vector<la_int> jpvt;
    explicit Bare(int size) : n(size), w(size_t(size) * size), tau(size), jpvt(size)
    {
        la_int m = n, lw = -1, info = 0;
        double q1 = 0, q2 = 0;
        dgeqp3_(&m, &m, w.data(), &m, jpvt.data(), tau.data(), &q1, &lw, &info);
        dorgqr_(&m, &m, &m, w.data(), &m, tau.data(), &q2, &lw, &info);
        work.resize(size_t(std::max(q1, q2)));
    }
    void Run(const double* a)
    {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) w[size_t(j) * n + i] = a[size_t(i) * n + j];
        std::fill(jpvt.begin(), jpvt.end(), 0);
        la_int m = n, lw = la_int(work.size()), info = 0;
        dgeqp3_(&m, &m, w.data(), &m, jpvt.data(), tau.data(), work.data(), &lw, &info);
        dorgqr_(&m, &m, &m, w.data(), &m, tau.data(), work.data(), &lw, &info);
        benchmark::DoNotOptimize(w.data());
    }
};

// Each iteration times the entry point, then (off the benchmark's clock) the bare
// calls on the same matrix, so that both see the same machine load.
template <int Pivot>
void EntryPoint(benchmark::State& st)
{
    using Clock = std::chrono::steady_clock;
    const int n = int(st.range(0));
    Operands o(n);
    Bare bare(n);
    double entry = 0, ref = 0;
    int32 code = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        code |= QRDecH(o.a, Pivot, 0, o.p, o.q, o.r);
        benchmark::DoNotOptimize((*o.q)->elt);
        auto t1 = Clock::now();
        st.PauseTiming();
        bare.Run((*o.a)->elt);
        ref += std::chrono::duration<double>(Clock::now() - t1).count();
        st.ResumeTiming();
        entry += std::chrono::duration<double>(t1 - t0).count();
    }
    st.counters["vs_lapack"] = entry / ref;
    if (code != 0) st.SkipWithError("QRDecH failed");
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0); }

}  // namespace

BENCHMARK(EntryPoint<1>)->Name("QRDecH/pivot")->Apply(Sizes);
BENCHMARK(EntryPoint<0>)->Name("QRDecH/no_pivot")->Apply(Sizes);
