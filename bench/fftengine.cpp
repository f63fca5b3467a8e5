// Times CxYVFFT and ReYVFFT (split complex, halfcomplex real) and, when FFTW 3 is
// available, FFTW's out-of-place complex DFT, R2C and R2HC transforms planned with
// FFTW_MEASURE and with FFTW_ESTIMATE, then prints the ratios engine / FFTW.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Timing.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_lanes.h"
#ifdef KESTREL_HAVE_FFTW3
#include "FftwReference.h"
#endif

namespace {

const int kSizes[] = {64, 1000, 1024, 4096, 10007, 65536, 100000, 1 << 20, 15015, 112404};

struct Engine {
    int n;
    yvfft_table* t;
    // On 64-byte boundaries as FFTW's arrays are, so both run on the same kind of data:
    // on 16-byte ones only, the four-lane steps store across 32-byte boundaries (on an
    // AMD EPYC 15-25 % slower at 1024 and 4096).
    kbench::Aligned64 xr, xi, yr, yi;
    explicit Engine(int n) : n(n), t(create_yvfft_table(n)), xr(n), xi(n), yr(n), yi(n)
    {
        for (int k = 0; k < n; ++k) {
            xr[k] = (k % 7) - 3.0;
            xi[k] = (k % 5) * 0.5;
        }
    }
    ~Engine() { destroy_yvfft_table(t); }
    void Cx() { CxYVFFT(t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n); }
    void Re() { ReYVFFT(t, xr.data(), yr.data(), 1, 1, n); }
};

#ifdef KESTREL_HAVE_FFTW3
struct EngineData {
    static double Re(int k) { return (k % 7) - 3.0; }
    static double Im(int k) { return (k % 5) * 0.5; }
};
using Fftw = kbench::Fftw<EngineData>;
#endif

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(kbench::Bench<Engine, &Engine::Cx>)->Name("CxYVFFT")->Apply(Sizes);
BENCHMARK(kbench::Bench<Engine, &Engine::Re>)->Name("ReYVFFT")->Apply(Sizes);
#ifdef KESTREL_HAVE_FFTW3
BENCHMARK(kbench::Bench<Fftw, &Fftw::Cx>)->Name("fftw_dft")->Apply(Sizes);
BENCHMARK(kbench::Bench<Fftw, &Fftw::R2hc>)->Name("fftw_r2hc")->Apply(Sizes);
BENCHMARK(kbench::Bench<Fftw, &Fftw::R2c>)->Name("fftw_r2c")->Apply(Sizes);

void PrintRatios()
{
    using kbench::BatchTime;
    // Every lane path this machine runs, switched in the same process beside one set
    // of FFTW plans, so the paths are compared on the same data and the same load. The
    // batches of FFTW and of each path alternate within each of seven rounds and each
    // keeps its best: the machine's speed drifts between seconds, and a ratio of two
    // bests taken seconds apart would carry that drift.
    static const char* const kPathNames[] = {"sse2", "avx2", "avx512"};
    const int initial = yvfft_LanePath();
    std::printf("\nratios engine / FFTW, M = FFTW_MEASURE, E = FFTW_ESTIMATE, per lane path of the engine\n");
    std::printf("%9s %7s %10s %7s %7s %10s %8s %8s %8s %8s %9s\n", "n", "path", "Cx us", "Cx/M", "Cx/E", "Re us",
                "Re/r2cM", "Re/r2cE", "Re/hcM", "Re/hcE", "Re/Cx");
    auto keep = [](double& best, double t) { best = std::min(best, t); };
    for (int n : kSizes) {
        Engine e(n);
        Fftw f(n);
        const int reps = kbench::BatchReps(n);
        double fc = 1e30, fcE = 1e30, fr = 1e30, frE = 1e30, f2 = 1e30, f2E = 1e30;
        double ec[kYVLanePaths], er[kYVLanePaths];
        std::fill(ec, ec + kYVLanePaths, 1e30);
        std::fill(er, er + kYVLanePaths, 1e30);
        for (int round = 0; round < 7; ++round) {
            keep(fc, BatchTime<Fftw, &Fftw::Cx>(f, reps));
            keep(fcE, BatchTime<Fftw, &Fftw::CxE>(f, reps));
            keep(fr, BatchTime<Fftw, &Fftw::R2hc>(f, reps));
            keep(frE, BatchTime<Fftw, &Fftw::R2hcE>(f, reps));
            keep(f2, BatchTime<Fftw, &Fftw::R2c>(f, reps));
            keep(f2E, BatchTime<Fftw, &Fftw::R2cE>(f, reps));
            for (int p = kYVLaneSse2; p <= yvfft_LaneBest(); ++p) {
                if (yvfft_ForceLanePath(p) != p) continue;
                keep(ec[p], BatchTime<Engine, &Engine::Cx>(e, reps));
                keep(er[p], BatchTime<Engine, &Engine::Re>(e, reps));
            }
        }
        for (int p = kYVLaneSse2; p <= yvfft_LaneBest(); ++p) {
            if (ec[p] >= 1e30) continue;
            std::printf("%9d %7s %10.2f %7.2f %7.2f %10.2f %8.2f %8.2f %8.2f %8.2f %9.2f\n", n, kPathNames[p],
                        ec[p] * 1e6, ec[p] / fc, ec[p] / fcE, er[p] * 1e6, er[p] / f2, er[p] / f2E, er[p] / fr,
                        er[p] / frE, er[p] / ec[p]);
        }
    }
    yvfft_ForceLanePath(initial);
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef KESTREL_HAVE_FFTW3
    if (!std::getenv("KESTREL_BENCH_NO_RATIOS")) PrintRatios();
#endif
    return 0;
}
