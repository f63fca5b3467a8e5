// Deconvolution (spectral path), the cascaded moving sum, the complex modulator and
// unwrapping, each timed beside its outside reference (bench/streaming_scipy.py:
// scipy.signal.deconvolve, numpy.convolve per stage, numpy's exp product,
// numpy.unwrap), with the ratios printed after the Google Benchmark runs.
// KESTREL_BENCH_NO_SCIPY=1 skips the comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Timing.h"
#include "kestrel/timeseries.h"
#include "support/HostArray.h"

#ifndef KESTREL_SCIPY_SCRIPT
// Used when the build does not define the path. It is relative, so the program then has to start
// in the directory that contains bench.
#define KESTREL_SCIPY_SCRIPT "bench/streaming_scipy.py"
#endif

namespace {

std::vector<double> Random(int n, unsigned seed)
{
    std::mt19937_64 g(seed);
    std::normal_distribution<double> d;
    std::vector<double> v(n);
    for (double& e : v) e = d(g);
    return v;
}

// Holds the plain input data. The host arrays are made from it inside Run.
struct Deconv {
    std::vector<double> y, h;
    explicit Deconv(int ny, int nh = 64) : y(Random(ny, 1)), h(Random(nh, 2))
    {
        h[0] = 1.0;
        // With 64 taps the later ones shrink to about 0.0047 times a normal value. Their
        // magnitudes add up to roughly 0.24 on average, well below the leading 1, so the frequency
        // response stays away from zero.
        for (int i = 1; i < nh; ++i) h[i] *= 0.3 / nh;  // no spectral null: spectral path
    }
    void Run()
    {
        // Fresh arrays give each call the original data; building them is part of the measured
        // time.
        kxtest::RealArray yH(y), hH(h);
        errnum e = 0;
        Deconvolution(yH, hH, &e);
    }
};

// Three stages of length 16. The states, the buffer and the counter are members, so a later run
// goes on from where the previous one ended.
struct Cascade {
    kxtest::RealArray x, states;
    kxtest::RealMatrix ibuf;
    sizenum cnt = 0;
    explicit Cascade(int n) : x(Random(n, 3)) {}
    void Run() { ReCascadedMovingAverageH(x, 3, 16, states, ibuf, &cnt, 1); }
};

// Neither x nor phase is reset between runs: each run works on what the last one left in them.
struct Modulator {
    kxtest::CxArray x;
    double phase = 0.3;
    explicit Modulator(int n) : x(std::vector<complexnum>(n, complexnum{1, 0.5})) {}
    void Run() { CxComplexModulatorH(x, 1, 100, &phase); }
};

// p keeps the original phases, and x is the working array made from it. p must be declared first
// because x is initialized from it.
struct Unwrap {
    std::vector<double> p;
    kxtest::RealArray x;
    explicit Unwrap(int n) : p(Random(n, 4)), x(p) {}
    void Run()
    {
        // Unwrapping data that is already unwrapped would leave little to correct, so the original
        // is put back first. The copy counts in the measured time.
        std::copy(p.begin(), p.end(), x.data());
        unWrap85(x, 0);
    }
};

// Run is a template argument, so one harness serves the four types. The argument becomes the
// constructor's length.
BENCHMARK(kbench::Bench<Deconv, &Deconv::Run>)->Arg(4096)->Arg(65536);
BENCHMARK(kbench::Bench<Cascade, &Cascade::Run>)->Arg(100000);
BENCHMARK(kbench::Bench<Modulator, &Modulator::Run>)->Arg(100000);
BENCHMARK(kbench::Bench<Unwrap, &Unwrap::Run>)->Arg(100000);

// Prints one line in milliseconds per call. The caller supplies key and n separately, and the
// length inside the key has to agree with n.
template <class T>
void Row(const char* label, const std::string& key, int n, const std::map<std::string, double>& ref)
{
    T obj(n);
    const double k = kbench::BestTime<T, &T::Run>(obj, n);
    auto it = ref.find(key);
    // Without a reference the column and the ratio both show 0.
    const double s = it == ref.end() ? 0.0 : it->second;
    std::printf("%-34s %8d %12.4f %12.4f %8.2f\n", label, n, k * 1e3, s * 1e3, s > 0 ? k / s : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Tests whether the variable exists, not its value. The benchmarks above have run by then.
    if (std::getenv("KESTREL_BENCH_NO_SCIPY")) return 0;
    const auto ref = kbench::ReadTimings(std::string("/usr/bin/python3 ") + KESTREL_SCIPY_SCRIPT);
    // The table is still printed after this message, with zeros for the reference.
    if (ref.empty()) std::printf("\n(no reference timings: %s failed)\n", KESTREL_SCIPY_SCRIPT);
    std::printf("\n%-34s %8s %12s %12s %8s\n", "kestrel vs reference", "n", "kestrel ms", "ref ms", "ratio");
    // The 64 in the key is the filter length, which comes from the default of Deconv's second
    // constructor parameter. Changing that default means changing the keys too.
    Row<Deconv>("Deconvolution / scipy deconvolve", "deconvolve/4096/64", 4096, ref);
    Row<Deconv>("Deconvolution / scipy deconvolve", "deconvolve/65536/64", 65536, ref);
    Row<Cascade>("3x16 moving sum / numpy convolve", "cascaded/100000", 100000, ref);
    Row<Modulator>("CxComplexModulatorH / numpy exp", "modulator/100000", 100000, ref);
    Row<Unwrap>("unWrap85 / numpy.unwrap", "unwrap/100000", 100000, ref);
    std::printf("ratio = kestrel time / reference time\n");
    return 0;
}
