// Windows: Dolph-Chebyshev at 1000 and 10000 samples (its direct O(N^2) cosine
// sum), Kaiser and the 4-term Blackman-Harris cosine sum at 10^5 samples; scipy's
// chebwin (at = 80 dB), kaiser and general_cosine timed by bench/windows_scipy.py
// in the same run, and the ratio printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kestrel/windows.h"
#include "quillon_host.h"

namespace {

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

// Keeps each case's best repetition beside the console output.
class Capture : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const double t = r.GetAdjustedRealTime();
            const std::string name =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            auto it = ms.find(name);
            if (it == ms.end() || t < it->second) ms[name] = t;
        }
    }
};

std::map<std::string, double> Scipy()
{
    std::map<std::string, double> t;
    FILE* p = popen("/usr/bin/python3 " KESTREL_BENCH_DIR "/windows_scipy.py", "r");
    if (!p) return t;
    char name[64];
    double ms;
    while (std::fscanf(p, "%63s %lf", name, &ms) == 2) t[name] = ms;
    pclose(p);
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Capture rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const auto ref = Scipy();
    const std::pair<const char*, const char*> pairs[] = {{"BM_DolChebyWinH/1000", "chebwin_1000"},
                                                         {"BM_DolChebyWinH/10000", "chebwin_10000"},
                                                         {"BM_KaiserH", "kaiser_100000"},
                                                         {"BM_AllCosWinH", "general_cosine_100000"}};
    std::printf("\nbest of the repetitions, ms per call\n%-24s %12s %12s %9s\n", "case", "kestrel ms", "scipy ms",
                "ratio");
    for (const auto& pr : pairs) {
        auto k = rep.ms.find(pr.first);
        auto s = ref.find(pr.second);
        if (k == rep.ms.end() || s == ref.end()) continue;
        std::printf("%-24s %12.4f %12.4f %9.2f  (%s; ratio = kestrel / scipy)\n", pr.first, k->second, s->second,
                    k->second / s->second, pr.second);
    }
    if (ref.empty()) std::printf("scipy timings unavailable (python3-scipy missing?)\n");
    benchmark::Shutdown();
    return 0;
}
