// Windows: Dolph-Chebyshev at 1000 and 10000 samples (its direct O(N^2) cosine
// sum), Kaiser and the 4-term Blackman-Harris cosine sum at 10^5 samples; scipy's
// chebwin (at = 80 dB), kaiser and general_cosine timed by bench/windows_scipy.py
// in the same run, and the ratio printed.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Timing.h"
#include "kestrel/windows.h"
#include "quillon_host.h"

namespace {

// Refills the array with ones before each call, because the window is applied to the handle's own
// data and would otherwise compound on the previous result. The refill is inside the timed loop,
// so its cost is part of the reported time.
template <class Apply>
void Windowed(benchmark::State& st, int n, Apply apply)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    for (auto _ : st) {
        for (int i = 0; i < n; ++i) (*h)->elt[i] = 1.0;
        benchmark::DoNotOptimize(apply(h));
    }
    qhFreeArray(h);
}

void BM_DolChebyWinH(benchmark::State& st)
{
    // The ratio 1e4 is 80 dB, since 20 * log10(10^4) = 80, matching the attenuation given to
    // chebwin.
    Windowed(st, int(st.range(0)), [](FlNum1DH h) { return DolChebyWinH(h, 1e4, 1); });
}
BENCHMARK(BM_DolChebyWinH)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_KaiserH(benchmark::State& st)
{
    Windowed(st, 100000, [](FlNum1DH h) { return KaiserH(h, 8.6); });
}
BENCHMARK(BM_KaiserH)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_AllCosWinH(benchmark::State& st)
{
    Windowed(st, 100000, [](FlNum1DH h) { return AllCosWinH(h, 7, 0); });
}
BENCHMARK(BM_AllCosWinH)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Must outlive the run, as its best map is read afterwards to build the table.
    kbench::BestRunReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // Literal concatenation requires KESTREL_BENCH_DIR to be defined as a quoted string. The
    // script runs after the benchmarks, so the two do not compete for the processor.
    const auto ref = kbench::ReadTimings("/usr/bin/python3 " KESTREL_BENCH_DIR "/windows_scipy.py");
    // The left names are looked up in the reporter's map and the right ones in the script's
    // output, so renaming a benchmark or changing its Arg means updating this table.
    const std::pair<const char*, const char*> pairs[] = {{"BM_DolChebyWinH/1000", "chebwin_1000"},
                                                         {"BM_DolChebyWinH/10000", "chebwin_10000"},
                                                         {"BM_KaiserH", "kaiser_100000"},
                                                         {"BM_AllCosWinH", "general_cosine_100000"}};
    std::printf("\nbest of the repetitions, ms per call\n%-24s %12s %12s %9s\n", "case", "kestrel ms", "scipy ms",
                "ratio");
    for (const auto& pr : pairs) {
        auto k = rep.best.find(pr.first);
        auto s = ref.find(pr.second);
        // Passes over a case with either timing absent, for instance when a benchmark filter left
        // it out.
        if (k == rep.best.end() || s == ref.end()) continue;
        std::printf("%-24s %12.4f %12.4f %9.2f  (%s; ratio = kestrel / scipy)\n", pr.first, k->second, s->second,
                    k->second / s->second, pr.second);
    }
    if (ref.empty()) std::printf("scipy timings unavailable (python3-scipy missing?)\n");
    benchmark::Shutdown();
    return 0;
}
