// Rational resampling (RationalResample_H) and constant-rate arbitrary resampling
// (Resample_Const) per output sample, beside scipy.signal.upfirdn with the same filter
// and rate (bench/resample_scipy.py), with the ratios printed after the Google
// Benchmark runs. The arbitrary-rate resampler takes the filter as its prototype,
// oversampled by the interpolation factor, and runs at period M/L.
// KESTREL_BENCH_NO_SCIPY=1 skips the comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Timing.h"
#include "kestrel/resample.h"
#include "support/HostArray.h"

#ifndef KESTREL_SCIPY_SCRIPT
// The build may define another path; this default is relative to the working directory.
#define KESTREL_SCIPY_SCRIPT "bench/resample_scipy.py"
#endif

namespace {

constexpr int kN = 65536;

std::vector<double> Random(int n, unsigned seed)
{
    std::mt19937_64 g(seed);
    std::normal_distribution<double> d;
    std::vector<double> v(n);
    for (double& e : v) e = d(g);
    return v;
}

// L is the interpolation factor, M the decimation factor and taps the filter length. L/M is the
// output rate over the input rate.
struct Setup {
    int L, M, taps;
};
// Benchmark arg: index into these cases.
const Setup kCases[] = {{3, 2, 31}, {3, 2, 255}, {160, 147, 31}, {160, 147, 255}};

// Holds the data and buffers of one rational case across runs, so later runs find the arrays
// already there.
struct Rational {
    Setup c;
    kxtest::RealArray x, h, buf, y;
    int outputs = 1;
    // c is declared before h and therefore initialized first, which lets the filter length come
    // from c.taps.
    explicit Rational(int i) : c(kCases[i]), x(Random(kN, 1)), h(Random(c.taps, 2))
    {
        // One run before measuring yields the true output count, by which PerCall and Row scale
        // their results.
        Run();
        outputs = y.size();
    }
    void Run()
    {
        // Both counters restart at zero, so no run takes its position from the one before.
        sizenum start = 0, held = 0;
        RationalResample_H(x, c.L, c.M, 1, &start, h, buf, &held, y);
    }
};

// Counterpart of Rational with the same signal and filter. Its state and configuration are members
// and carry over from run to run.
struct Arbitrary {
    Setup c;
    kxtest::RealArray x, h, pre, w, y;
    JX_RESAMPLE_STATE_INFO st{};
    JX_RESAMPLE_CONFIG cfg{};
    int outputs = 1;
    explicit Arbitrary(int i) : c(kCases[i]), x(Random(kN, 1)), h(Random(c.taps, 2))
    {
        // The state and configuration refer to this object's own arrays, so they have to be filled
        // in before the first Run and must not outlive the object.
        st.preConditionBufferH = pre;
        st.extractFilterBufferH = w;
        // T is the output spacing in input samples: 3/2 gives 0.667 and 160/147 gives 0.91875.
        // Without the cast the integer division would give 0 here.
        cfg.T = double(c.M) / c.L;
        cfg.prototype_filter.hHandle = h;
        cfg.prototype_filter.max_dec = c.L;
        Run();
        outputs = n;
    }
    // The default initializer takes effect before the constructor body, so n is zero when the
    // first Run receives its address.
    sizenum n = 0;
    void Run() { Resample_Const(x, &st, &cfg, 1, y, &n, 0); }
};

// The object is built before the loop, so data generation and the first run stay out of the time.
// Items are output samples, which makes the reported rate outputs per second.
template <class T>
void PerCall(benchmark::State& s)
{
    T obj(int(s.range(0)));
    for (auto _ : s) {
        obj.Run();
        benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(s.iterations() * obj.outputs);
    s.SetLabel(std::to_string(obj.c.L) + "/" + std::to_string(obj.c.M) + " " + std::to_string(obj.c.taps) +
               " taps");
}
// The ranges are indices into kCases and have to follow its length, as do the loops in main.
BENCHMARK(PerCall<Rational>)->DenseRange(0, 3);
BENCHMARK(PerCall<Arbitrary>)->DenseRange(0, 3);

// Prints one table line. T needs a constructor from a case index, a Run method and an outputs
// count.
template <class T>
void Row(const char* label, int i, const std::map<std::string, double>& ref)
{
    T obj(i);
    // Seconds per call become seconds per output: 1 ms for 98304 outputs is about 10.2 ns.
    const double k = kbench::BestTime<T, &T::Run>(obj, kN) / obj.outputs;
    const Setup& c = kCases[i];
    // The key must match the script's spelling, for example upfirdn/3/2/31.
    auto it = ref.find("upfirdn/" + std::to_string(c.L) + "/" + std::to_string(c.M) + "/" + std::to_string(c.taps));
    // A missing reference becomes 0, and the ratio is then printed as 0 instead of dividing by
    // zero.
    const double s = it == ref.end() ? 0.0 : it->second;
    std::printf("%-26s %4d/%-4d %5d %12.2f %12.2f %8.2f\n", label, c.L, c.M, c.taps, k * 1e9, s * 1e9,
                s > 0 ? k / s : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only the presence of the variable counts, so setting it to 0 also skips the comparison.
    if (std::getenv("KESTREL_BENCH_NO_SCIPY")) return 0;
    // The script starts after the benchmarks have finished, so it does not compete with them for
    // the processor.
    const auto ref = kbench::ReadTimings(std::string("/usr/bin/python3 ") + KESTREL_SCIPY_SCRIPT);
    if (ref.empty()) std::printf("\n(no reference timings: %s failed)\n", KESTREL_SCIPY_SCRIPT);
    std::printf("\n%-26s %9s %5s %12s %12s %8s\n", "per output sample", "L/M", "taps", "kestrel ns", "upfirdn ns",
                "ratio");
    for (int i = 0; i < 4; ++i) Row<Rational>("RationalResample_H", i, ref);
    for (int i = 0; i < 4; ++i) Row<Arbitrary>("Resample_Const (T = M/L)", i, ref);
    std::printf("ratio = kestrel time / scipy.signal.upfirdn time, %d input samples\n", kN);
    return 0;
}
