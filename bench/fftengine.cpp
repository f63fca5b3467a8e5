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
    std::vector<double> xr, xi, yr, yi;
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
    using kbench::BestTime;
    // Every lane path this machine runs, switched in the same process beside one set
    // of FFTW plans, so the paths are compared on the same data and the same load.
    static const char* const kPathNames[] = {"sse2", "avx2", "avx512"};
    const int initial = yvfft_LanePath();
    std::printf("\nratios engine / FFTW, M = FFTW_MEASURE, E = FFTW_ESTIMATE, per lane path of the engine\n");
    std::printf("%9s %7s %10s %7s %7s %10s %8s %8s %8s %8s %9s\n", "n", "path", "Cx us", "Cx/M", "Cx/E", "Re us",
                "Re/r2cM", "Re/r2cE", "Re/hcM", "Re/hcE", "Re/Cx");
    for (int n : kSizes) {
        Engine e(n);
        Fftw f(n);
        double fc = BestTime<Fftw, &Fftw::Cx>(f, n), fcE = BestTime<Fftw, &Fftw::CxE>(f, n);
        double fr = BestTime<Fftw, &Fftw::R2hc>(f, n), frE = BestTime<Fftw, &Fftw::R2hcE>(f, n);
        double f2 = BestTime<Fftw, &Fftw::R2c>(f, n), f2E = BestTime<Fftw, &Fftw::R2cE>(f, n);
        for (int p = kYVLaneSse2; p <= yvfft_LaneBest(); ++p) {
            if (yvfft_ForceLanePath(p) != p) continue;
            double ec = BestTime<Engine, &Engine::Cx>(e, n), er = BestTime<Engine, &Engine::Re>(e, n);
            std::printf("%9d %7s %10.2f %7.2f %7.2f %10.2f %8.2f %8.2f %8.2f %8.2f %9.2f\n", n, kPathNames[p],
                        ec * 1e6, ec / fc, ec / fcE, er * 1e6, er / f2, er / f2E, er / fr, er / frE, er / ec);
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
