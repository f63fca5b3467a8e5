// FIR design and narrow-band filtering: Parks at 101 and 1001 taps (scipy.signal.remez
// on the same bands), and FIRnarrowFilter_head on 10^6 samples beside
// scipy.signal.oaconvolve with the pair's combined impulse response. The scipy side
// is timed by bench/firdesign_scipy.py in the same run and the ratio printed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Timing.h"
#include "kestrel/filters.h"
#include "quillon_host.h"

namespace {

// Times FIR design and narrow-band filtering through the library, then prints each best time
// beside a scipy reference. The benchmarks share one lazily built fixture, which holds the
// narrow-band coefficients, the input signal and the pair's combined impulse response. After the
// benchmarks have run, that response goes to a text file for a Python script, whose timings come
// back as a map. Main joins the two sets by fixed name pairs and prints a row only where both
// sides have a time.
constexpr int kN = 1000000;
// Narrow-band case: lowpass at fsr 1000, pass to 10, stop from 12, rp 0.01, 60 dB.
constexpr double kFsr = 1000, kFp = 10, kFs = 12, kRp = 0.01, kAr = 60;

// Copies v into a new host array. The caller owns the handle and releases it with qhFreeArray; an
// empty v gives a zero-length array, which serves as an output for the library calls.
FlNum1DH Array(const std::vector<double>& v)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, int32(v.size())));
    for (size_t i = 0; i < v.size(); ++i) (*h)->elt[i] = v[i];
    return h;
}

// Lowpass 0..0.2 / 0.25..0.5 at fs = 1 (101 taps), 0..0.1 / 0.104..0.5 (1001 taps).
void Design(benchmark::State& st, intnum n, double fpass, double fstop)
{
    // The band array is one header followed by its elements in the same block, so the size adds
    // two ZEBBandParams to the struct.
    BP1D* bp = static_cast<BP1D*>(std::calloc(1, sizeof(BP1D) + 2 * sizeof(ZEBBandParams)));
    bp->dimSize = 2;
    // The first band wants 1 from 0 to fpass, the second 0 from fstop to 0.5, which is half of fs
    // = 1.
    bp->elt[0] = {1, 0, fpass, 1};
    bp->elt[1] = {0, fstop, 0.5, 1};
    FlNum1DH c = Array({});
    for (auto _ : st) {
        // Parks takes these by address, so they are set again on each pass and nothing written to
        // them carries into the next design.
        double fs = 1, ripple;
        intnum kind = 0, iter = 100;
        errnum err;
        Parks(&n, &fs, &bp, &kind, c, &ripple, &iter, &err);
        if (err != 0) st.SkipWithError("design failed");
    }
    qhFreeArray(c);
    std::free(bp);
}
void BM_Parks_101(benchmark::State& st) { Design(st, 101, 0.2, 0.25); }
void BM_Parks_1001(benchmark::State& st) { Design(st, 1001, 0.1, 0.104); }

struct Narrow {
    CoefClust k;
    std::vector<double> x, h;
    Narrow()
    {
        // Both coefficient handles must exist before the design call; their lengths are read back
        // in main as the model and interpolation taps.
        k = {0, 0, Array({}), Array({})};
        double fsr = kFsr, fp = kFp, fs = kFs, fc = 0, rp = kRp, ar = kAr;
        intnum type = 0;
        errnum err;
        FIRNarrowCoef_head(&fsr, &fp, &fs, &fc, &rp, &ar, &type, &k, &err);
        x.resize(kN);
        // One tone on each side of the transition: 0.01 rad per sample at 1000 samples per second
        // is about 1.6, inside the passband to 10, and 0.37 is about 59, beyond the stop edge at
        // 12.
        for (int i = 0; i < kN; ++i) x[i] = std::sin(0.01 * i) + 0.5 * std::sin(0.37 * i);
        // The combined impulse response: the filter run on a unit impulse.
        FlNum1DH one = Array({1.0}), y = Array({});
        FIRnarrowFilter_head(one, &k, y, &err);
        // The output of a one-sample input is as long as the combined response, so its length
        // gives the tap count. It is copied out before y is freed.
        h.assign((*y)->elt, (*y)->elt + (*y)->dimSize);
        qhFreeArray(one);
        qhFreeArray(y);
    }
};
// The fixture is built on the first call and lives until the program exits. The filter benchmark
// makes that call ahead of its timed loop, so the design cost stays out of the measurement.
const Narrow& N()
{
    static Narrow n;
    return n;
}

void BM_FIRnarrowFilter(benchmark::State& st)
{
    FlNum1DH x = Array(N().x), y = Array({});
    // The filter wants a non-const pointer while N() is const, hence the copy. It shares the
    // coefficient handles with the fixture, so they must not be freed here.
    CoefClust k = N().k;
    for (auto _ : st) {
        errnum err;
        FIRnarrowFilter_head(x, &k, y, &err);
        benchmark::DoNotOptimize((*y)->elt);
    }
    st.SetItemsProcessed(st.iterations() * kN);
    qhFreeArray(x);
    qhFreeArray(y);
}

BENCHMARK(BM_Parks_101)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Parks_1001)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FIRnarrowFilter)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Writes the sample count and the taps, then runs the script on them. The format with 17
// significant digits lets each double be read back exactly. An empty map means that the file could
// not be opened or no timings were read.
std::map<std::string, double> Scipy()
{
    const char* path = "/tmp/kestrel_bench_firdesign.txt";
    FILE* f = std::fopen(path, "w");
    if (!f) return {};
    std::fprintf(f, "n %d\nh", kN);
    for (double d : N().h) std::fprintf(f, " %.17g", d);
    std::fprintf(f, "\n");
    std::fclose(f);
    return kbench::ReadTimings(std::string("/usr/bin/python3 ") + KESTREL_BENCH_DIR + "/firdesign_scipy.py " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    kbench::BestRunReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // Run after the benchmarks, so the Python process does not compete with them for the machine.
    const auto ref = Scipy();
    std::printf("\nnarrow-band pair: interp %d, %d model taps, %d interpolation taps, %zu-tap combined response\n",
                N().k.interp, (*N().k.McoefH)->dimSize, (*N().k.IcoefH)->dimSize, N().h.size());
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_Parks_101", "remez_101"}, {"BM_Parks_1001", "remez_1001"}, {"BM_FIRnarrowFilter", "oaconvolve"}};
    std::printf("best of the runs, ms per call\n%-22s %12s %12s %8s\n", "case", "kestrel ms", "scipy ms", "ratio");
    for (const auto& pr : pairs) {
        auto k = rep.best.find(pr.first);
        auto s = ref.find(pr.second);
        // A benchmark left out by a command-line filter, or a missing scipy timing, drops its row
        // instead of dividing by an absent value.
        if (k == rep.best.end() || s == ref.end()) continue;
        std::printf("%-22s %12.3f %12.3f %8.2f  (%s; ratio = kestrel / scipy)\n", pr.first, k->second, s->second,
                    k->second / s->second, pr.second);
    }
    if (ref.empty()) std::printf("scipy timings unavailable (python3-scipy missing?)\n");
    benchmark::Shutdown();
    return 0;
}
