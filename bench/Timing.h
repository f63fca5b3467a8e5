// Timing helpers shared by the benchmarks: a Google Benchmark body that times one
// member call of an object built for the size, and a best-of-batches timer for the
// ratio tables printed after the runs.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace kbench {

template <class T, void (T::*F)()>
void Bench(benchmark::State& st)
{
    T obj((int)st.range(0));
    for (auto _ : st) {
        (obj.*F)();
        benchmark::ClobberMemory();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}

// Best of seven timed batches of about 2^22/n calls, in seconds per call.
template <class T, void (T::*F)()>
double BestTime(T& obj, int n)
{
    int reps = std::max(1, (1 << 22) / n);
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < reps; ++r) (obj.*F)();
        std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        best = std::min(best, d.count() / reps);
    }
    return best;
}

}  // namespace kbench
