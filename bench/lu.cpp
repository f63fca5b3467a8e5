// EqsByLUDri_head and InvMatrixLUDri_head beside the bare LAPACK calls they are
// built on (dgesv; dgetrf + dgetri with lwork = n) on the same n x n data, timed in
// the same run; the counter vs_lapack is the entry point's time over the bare call's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures what the library's LU solve and inverse cost over direct LAPACK calls. Each iteration
// times the entry point, then pauses the benchmark's clock and times the bare routine on a fresh
// copy of the same data, so both see a similar machine load. The two sums of seconds give the
// ratio counter. The shared matrix is a sine pattern with 2 added on the diagonal, which falls at
// every (n + 1)th element: 0, 101, 202 and so on for n = 100.
std::vector<double> Data(int n)
{
    std::vector<double> a(size_t(n) * n);
    for (size_t i = 0; i < a.size(); ++i) a[i] = std::sin(0.37 * double(i)) + (i % (n + 1) == 0 ? 2.0 : 0.0);
    return a;
}

void Solve(benchmark::State& st)
{
    const int n = int(st.range(0));
    const auto src = Data(n);
    auto a = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    auto b = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    auto x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    std::memcpy((*a)->elt, src.data(), sizeof(double) * src.size());
    for (int i = 0; i < n; ++i) (*b)->elt[i] = std::cos(0.3 * i);
    std::vector<double> wa(src.size()), wb(n);
    std::vector<la_int> ipiv(n);
    errnum err = 0;
    double entry = 0, bare = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        // a and b are filled once before the loop, so this call has to leave both unchanged for
        // each pass to solve the same system.
        EqsByLUDri_head(a, b, x, &err);
        entry += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        // dgesv overwrites the matrix with its factors and the right-hand side with the solution,
        // so both are restored before the bare clock starts.
        wa = src;
        std::memcpy(wb.data(), (*b)->elt, sizeof(double) * n);
        la_int N = n, one = 1, info = 0;
        t0 = Clock::now();
        // LAPACK reads by columns and the data is laid out by rows, so this solves the transposed
        // system; the size and the amount of work are the same.
        dgesv_(&N, &one, wa.data(), &N, ipiv.data(), wb.data(), &N, &info);
        bare += std::chrono::duration<double>(Clock::now() - t0).count();
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = entry / bare;
    // err holds the last iteration's result, as the loop does not stop on a failure.
    if (err != 0) st.SkipWithError("solve failed");
    qhFreeArray(a);
    qhFreeArray(b);
    qhFreeArray(x);
}

void Inverse(benchmark::State& st)
{
    const int n = int(st.range(0));
    const auto src = Data(n);
    auto a = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    std::vector<double> wa(src.size()), work(n);
    std::vector<la_int> ipiv(n);
    errnum err = 0;
    double entry = 0, bare = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy((*a)->elt, src.data(), sizeof(double) * src.size());  // inverted in place last time
        st.ResumeTiming();
        // Started after the refill, so the copy counts neither here nor in the benchmark's own
        // time.
        auto t0 = Clock::now();
        InvMatrixLUDri_head(a, &err);
        entry += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        wa = src;
        la_int N = n, info = 0;
        t0 = Clock::now();
        dgetrf_(&N, &N, wa.data(), &N, ipiv.data(), &info);
        // dgetri needs the factors and pivots that dgetrf left in wa and ipiv. The second-last
        // argument is the workspace length, n, which is the least it accepts and matches the size
        // of work.
        dgetri_(&N, wa.data(), &N, ipiv.data(), work.data(), &N, &info);
        bare += std::chrono::duration<double>(Clock::now() - t0).count();
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = entry / bare;
    if (err != 0) st.SkipWithError("inverse failed");
    qhFreeArray(a);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    // The minimum of one second applies to the benchmark's clock, so the paused bare calls make
    // the real run longer.
    b->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

BENCHMARK(Solve)->Name("EqsByLUDri_head")->Apply(Sizes);
BENCHMARK(Inverse)->Name("InvMatrixLUDri_head")->Apply(Sizes);
