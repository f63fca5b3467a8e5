// Times CxYVFFT and ReYVFFT (split complex, halfcomplex real) and, when FFTW 3 is
// available, FFTW's out-of-place complex DFT and R2HC transform planned with
// FFTW_MEASURE, then prints the ratio engine / FFTW for every size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Timing.h"
#include "yvfft/yvfft.h"
#ifdef KESTREL_HAVE_FFTW3
#include <fftw3.h>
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
struct Fftw {
    int n;
    fftw_complex *ci, *co;
    double *ri, *ro;
    fftw_plan pc, pr;
    explicit Fftw(int n) : n(n)
    {
        ci = fftw_alloc_complex(n);
        co = fftw_alloc_complex(n);
        ri = fftw_alloc_real(n);
        ro = fftw_alloc_real(n);
        pc = fftw_plan_dft_1d(n, ci, co, FFTW_FORWARD, FFTW_MEASURE);
        pr = fftw_plan_r2r_1d(n, ri, ro, FFTW_R2HC, FFTW_MEASURE);
        for (int k = 0; k < n; ++k) {
            ci[k][0] = ri[k] = (k % 7) - 3.0;
            ci[k][1] = (k % 5) * 0.5;
        }
    }
    ~Fftw()
    {
        fftw_destroy_plan(pc);
        fftw_destroy_plan(pr);
        fftw_free(ci);
        fftw_free(co);
        fftw_free(ri);
        fftw_free(ro);
    }
    void Cx() { fftw_execute(pc); }
    void Re() { fftw_execute(pr); }
};
#endif

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(kbench::Bench<Engine, &Engine::Cx>)->Name("CxYVFFT")->Apply(Sizes);
BENCHMARK(kbench::Bench<Engine, &Engine::Re>)->Name("ReYVFFT")->Apply(Sizes);
#ifdef KESTREL_HAVE_FFTW3
BENCHMARK(kbench::Bench<Fftw, &Fftw::Cx>)->Name("fftw_dft")->Apply(Sizes);
BENCHMARK(kbench::Bench<Fftw, &Fftw::Re>)->Name("fftw_r2hc")->Apply(Sizes);

void PrintRatios()
{
    using kbench::BestTime;
    std::printf("\n%9s %12s %12s %8s %12s %12s %8s\n", "n", "CxYVFFT us", "fftw us", "ratio", "ReYVFFT us",
                "r2hc us", "ratio");
    for (int n : kSizes) {
        Engine e(n);
        Fftw f(n);
        double ec = BestTime<Engine, &Engine::Cx>(e, n), fc = BestTime<Fftw, &Fftw::Cx>(f, n);
        double er = BestTime<Engine, &Engine::Re>(e, n), fr = BestTime<Fftw, &Fftw::Re>(f, n);
        std::printf("%9d %12.2f %12.2f %8.2f %12.2f %12.2f %8.2f\n", n, ec * 1e6, fc * 1e6, ec / fc, er * 1e6,
                    fr * 1e6, er / fr);
    }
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
