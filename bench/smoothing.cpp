// The running median (MedianFilter81_H, n = 10^6, windows 5, 51 and 501) and
// Savitzky-Golay smoothing (SavitzkyGolayFiltH, F = 31, p = 3) beside
// scipy.signal.medfilt and savgol_filter on the same data, timed by
// bench/smoothing_scipy.py in the same run; the ratio is printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Timing.h"
#include "kestrel/filters.h"
#include "quillon_host.h"

namespace {

constexpr int kN = 1000000;

// Builds the signal once and returns the same vector afterwards, so both benchmarks and the file
// for scipy use identical data.
const std::vector<double>& Signal()
{
    static std::vector<double> x = [] {
        std::vector<double> v(kN);
        unsigned s = 12345;
        for (int i = 0; i < kN; ++i) {
            // Unsigned arithmetic wraps, which makes this a reproducible generator modulo 2^32.
            // Sixteen of its middle bits become noise in [-0.15, 0.15) on top of the sine.
            s = s * 1103515245u + 12345u;
            v[i] = std::sin(0.001 * i) + 0.3 * (double((s >> 8) & 0xFFFF) / 65536.0 - 0.5);
        }
        return v;
    }();
    return x;
}

// Copies a vector into a new host array that the caller must release with qhFreeArray. An empty
// vector gives an array of length zero.
FlNum1DH Array(const std::vector<double>& v)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, int32(v.size())));
    for (size_t i = 0; i < v.size(); ++i) (*h)->elt[i] = v[i];
    return h;
}

void BM_MedianFilter81_H(benchmark::State& st)
{
    // Half the window, rounded down, is passed for both sides: 5 gives 2, 51 gives 25 and 501
    // gives 250. With the centre sample that is 2r + 1, the odd window again.
    const sizenum r = sizenum(st.range(0)) / 2;
    FlNum1DH xH = Array(Signal());
    for (auto _ : st) {
        // Without this restore, later iterations would filter data that is already smoothed. The
        // pause keeps the copy out of the time.
        st.PauseTiming();
        std::copy(Signal().begin(), Signal().end(), (*xH)->elt);  // filtered in place
        st.ResumeTiming();
        benchmark::DoNotOptimize(MedianFilter81_H(xH, r, r));
    }
    st.SetItemsProcessed(st.iterations() * kN);
    qhFreeArray(xH);
}

void BM_SavitzkyGolayFiltH(benchmark::State& st)
{
    // w and y start empty and are kept across iterations. The input is not refilled here, unlike
    // in the median benchmark.
    FlNum1DH xH = Array(Signal()), w = Array({}), y = Array({});
    for (auto _ : st) benchmark::DoNotOptimize(SavitzkyGolayFiltH(xH, 3, 31, w, y));
    st.SetItemsProcessed(st.iterations() * kN);
    for (auto h : {xH, w, y}) qhFreeArray(h);
}

// The millisecond unit is more than display: main converts the stored times on that assumption.
// The five repetitions give the reporter runs to choose the best from.
BENCHMARK(BM_MedianFilter81_H)->Arg(5)->Arg(51)->Arg(501)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SavitzkyGolayFiltH)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Hands the signal to the script through a text file and returns its timings by name. If the file
// cannot be opened the map is empty, which main reports as unavailable timings.
std::map<std::string, double> Scipy()
{
    const char* path = "/tmp/kestrel_bench_smoothing.txt";
    FILE* f = std::fopen(path, "w");
    if (!f) return {};
    // Seventeen significant digits are enough for a double to be read back exactly.
    for (double v : Signal()) std::fprintf(f, "%.17g\n", v);
    // Closing flushes the last buffered lines, so it must come before the script reads the file.
    std::fclose(f);
    return kbench::ReadTimings(std::string("/usr/bin/python3 ") + KESTREL_BENCH_DIR + "/smoothing_scipy.py " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The reporter collects the best time under each benchmark's name and has to live until the
    // table is printed.
    kbench::BestRunReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const auto ref = Scipy();
    // The left names must equal the registered ones, including the argument after the slash. A
    // name that does not match makes its row disappear without a message.
    const std::pair<const char*, const char*> pairs[] = {{"BM_MedianFilter81_H/5", "medfilt_5"},
                                                         {"BM_MedianFilter81_H/51", "medfilt_51"},
                                                         {"BM_MedianFilter81_H/501", "medfilt_501"},
                                                         {"BM_SavitzkyGolayFiltH", "savgol_31_3"}};
    std::printf("\nbest of 5 runs each, ns per sample\n%-26s %12s %12s %8s\n", "case", "kestrel ns", "scipy ns",
                "ratio");
    for (const auto& pr : pairs) {
        auto k = rep.best.find(pr.first);
        auto s = ref.find(pr.second);
        // Covers benchmarks left out by a command-line filter as well as missing scipy results.
        if (k == rep.best.end() || s == ref.end()) continue;
        // A call of 20 ms over the million samples is 20 ns per sample. The scipy values are used
        // as they come, already in that unit.
        const double ns = k->second * 1e6 / kN;  // ms per call -> ns per sample
        std::printf("%-26s %12.2f %12.2f %8.2f  (%s; ratio = kestrel / scipy)\n", pr.first, ns, s->second,
                    ns / s->second, pr.second);
    }
    if (ref.empty()) std::printf("scipy timings unavailable (python3-scipy missing?)\n");
    benchmark::Shutdown();
    return 0;
}
