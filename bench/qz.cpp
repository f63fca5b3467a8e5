// TmiQZ_head (Schur pair, Q^T and Z, no eigenvectors) beside a bare dgges with both
// Schur-vector matrices on the same pencil, in the same run. The counter vs_lapack is
// the entry point's time over the bare call's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fills an n by n matrix from a linear congruential generator in wrapping 64-bit arithmetic. The
// same seed gives the same matrix, so runs can be compared.
std::vector<double> Random(int n, uint64_t x)
{
    std::vector<double> a(size_t(n) * n);
    for (auto& v : a) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fit a double exactly; scaling gives [0, 1) and the shift gives [-0.5,
        // 0.5). A shifted value of 2^52 becomes 0.5 and then 0.
        v = double(x >> 11) * 0x1.0p-53 - 0.5;
    }
    return a;
}

// Returns seconds for the workspace query, the allocation of the workspace and the factorization.
// The copies and result arrays are made before the clock starts.
double BareDgges(const std::vector<double>& a, const std::vector<double>& b, int n)
{
    // dgges overwrites both matrices, so it works on copies and the caller's pencil stays intact
    // for the next iteration.
    std::vector<double> ac = a, bc = b, ar(n), ai(n), be(n), vl(size_t(n) * n), vr(size_t(n) * n);
    const la_int nl = n;
    la_int sdim = 0, info = 0, lw = -1;
    double q = 0;
    auto t0 = Clock::now();
    // With lw = -1 LAPACK only writes the best workspace size to q. Sorting is off ("N"), so
    // neither the selection function nor the logical workspace is referenced and both may be null.
    // The trailing ones are the lengths of the three character arguments.
    dgges_("V", "V", "N", nullptr, &nl, ac.data(), &nl, bc.data(), &nl, &sdim, ar.data(), ai.data(), be.data(),
           vl.data(), &nl, vr.data(), &nl, &q, &lw, nullptr, &info, 1, 1, 1);
    lw = std::max<la_int>(1, la_int(q));
    std::vector<double> work(lw);
    dgges_("V", "V", "N", nullptr, &nl, ac.data(), &nl, bc.data(), &nl, &sdim, ar.data(), ai.data(), be.data(),
           vl.data(), &nl, vr.data(), &nl, work.data(), &lw, nullptr, &info, 1, 1, 1);
    benchmark::DoNotOptimize(ar.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Sums the two times over the same iterations, so their quotient is a ratio of averages: 3 s
// against 2 s gives 1.5.
void TmiQZ(benchmark::State& st)
{
    const int n = int(st.range(0));
    const std::vector<double> a = Random(n, 12345), b = Random(n, 67890);
    // A and B need their full size here because the loop copies n * n doubles straight into their
    // storage. The result arrays start empty and are reused by later iterations.
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    auto B = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    auto Q = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    auto Z = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    auto V = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    auto W = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, 0, 0));
    auto al = static_cast<CxFlNum1DH>(qhNewArray1D(kHostTypeComplexDouble, 0));
    auto be = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    double mine = 0, bare = 0;
    for (auto _ : st) {
        st.PauseTiming();
        // Restores the pencil outside the timed stretch, so each call starts from the same input
        // whatever the last one left there.
        std::memcpy((*A)->elt, a.data(), a.size() * sizeof(double));
        std::memcpy((*B)->elt, b.data(), b.size() * sizeof(double));
        st.ResumeTiming();
        auto t0 = Clock::now();
        int32 e = TmiQZ_head(A, B, Q, Z, al, be, 0, V, W);
        benchmark::DoNotOptimize(e);
        mine += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        // Runs while the benchmark's timer is paused: it enters the counter but not the reported
        // time.
        bare += BareDgges(a, b, n);
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = mine / bare;
    for (void* h : {(void*)A, (void*)B, (void*)Q, (void*)Z, (void*)V, (void*)W, (void*)al, (void*)be}) qhFreeArray(h);
}

}  // namespace

BENCHMARK(TmiQZ)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
