// Times the entry points DCT_1DH, InvDCT_1DH and DST_1DH (host arrays, plan slot,
// per-call workspace) and, when FFTW 3 is available, FFTW's REDFT10, REDFT01 and
// RODFT00 plans (FFTW_MEASURE) of the same lengths, then prints the ratio
// entry point / FFTW for every size. FFTW's transforms are unnormalised; the scaling
// the library applies costs one pass over the output.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kestrel/transform.h"
#include "Timing.h"
#include "quillon_host.h"
#ifdef KESTREL_HAVE_FFTW3
#include <fftw3.h>
#endif

namespace {

const int kSizes[] = {64, 1000, 1024, 4096, 65536, 1 << 20};

// Has the same method names as Fftw below, so Bench and BestTime can drive either type. Input and
// output are separate arrays, and each transform keeps its own plan slot for the life of the
// object.
struct Library {
    int n;
    FlNum1DH x, y;
    yvfft_table **sd = nullptr, **si = nullptr, **ss = nullptr;
    explicit Library(int n)
        : n(n), x(static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n))),
          y(static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n)))
    {
        // A repeatable pattern of period 35, the same as in Fftw, so both sides transform equal
        // data; for k = 8 it gives 1 - 3 + 0.75 = -1.25.
        for (int k = 0; k < n; ++k) (*x)->elt[k] = (k % 7) - 3.0 + (k % 5) * 0.25;
    }
    ~Library()
    {
        // The host's cleanups run first, while the arrays still exist.
        qhRunCleanups();
        qhFreeArray(x);
        qhFreeArray(y);
    }
    // The slot is passed by address, so what the call stores there is still present at the next
    // one.
    void Dct() { DCT_1DH(x, y, 0, &sd); }
    void InvDct() { InvDCT_1DH(x, y, &si); }
    void Dst() { DST_1DH(x, y, 0, &ss); }
};

#ifdef KESTREL_HAVE_FFTW3
struct Fftw {
    int n;
    double *in, *out;
    fftw_plan p10, p01, p00;
    explicit Fftw(int n) : n(n), in(fftw_alloc_real(n)), out(fftw_alloc_real(n))
    {
        // Planning with FFTW_MEASURE overwrites the arrays, so the input is filled only after all
        // three plans exist.
        p10 = fftw_plan_r2r_1d(n, in, out, FFTW_REDFT10, FFTW_MEASURE);
        p01 = fftw_plan_r2r_1d(n, in, out, FFTW_REDFT01, FFTW_MEASURE);
        p00 = fftw_plan_r2r_1d(n, in, out, FFTW_RODFT00, FFTW_MEASURE);
        for (int k = 0; k < n; ++k) in[k] = (k % 7) - 3.0 + (k % 5) * 0.25;
    }
    ~Fftw()
    {
        // Plans are destroyed before the buffers they were made for.
        fftw_destroy_plan(p10);
        fftw_destroy_plan(p01);
        fftw_destroy_plan(p00);
        fftw_free(in);
        fftw_free(out);
    }
    void Dct() { fftw_execute(p10); }
    void InvDct() { fftw_execute(p01); }
    void Dst() { fftw_execute(p00); }
};
#endif

void Sizes(benchmark::internal::Benchmark* b)
{
    // Each size reaches Bench as range(0), which it uses both to build the object and to count the
    // items processed.
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(kbench::Bench<Library, &Library::Dct>)->Name("DCT_1DH")->Apply(Sizes);
BENCHMARK(kbench::Bench<Library, &Library::InvDct>)->Name("InvDCT_1DH")->Apply(Sizes);
BENCHMARK(kbench::Bench<Library, &Library::Dst>)->Name("DST_1DH")->Apply(Sizes);
#ifdef KESTREL_HAVE_FFTW3
BENCHMARK(kbench::Bench<Fftw, &Fftw::Dct>)->Name("fftw_REDFT10")->Apply(Sizes);
BENCHMARK(kbench::Bench<Fftw, &Fftw::InvDct>)->Name("fftw_REDFT01")->Apply(Sizes);
BENCHMARK(kbench::Bench<Fftw, &Fftw::Dst>)->Name("fftw_RODFT00")->Apply(Sizes);

// Every figure is the best of seven batches of about 2^22 / n calls: 65536 calls for n = 64, but
// only 4 for n = 2^20.
void PrintRatios()
{
    using kbench::BestTime;
    std::printf("\n%9s %11s %11s %7s %11s %11s %7s %11s %11s %7s\n", "n", "DCT us", "REDFT10", "ratio",
                "InvDCT us", "REDFT01", "ratio", "DST us", "RODFT00", "ratio");
    for (int n : kSizes) {
        // Both objects are built anew for each size and before any timing, so FFTW's planning is
        // not part of its figures.
        Library l(n);
        Fftw f(n);
        // The library and FFTW are timed one after the other for each transform, which keeps the
        // two halves of a ratio close together in time.
        const double a = BestTime<Library, &Library::Dct>(l, n), fa = BestTime<Fftw, &Fftw::Dct>(f, n);
        const double b = BestTime<Library, &Library::InvDct>(l, n), fb = BestTime<Fftw, &Fftw::InvDct>(f, n);
        const double c = BestTime<Library, &Library::Dst>(l, n), fc = BestTime<Fftw, &Fftw::Dst>(f, n);
        std::printf("%9d %11.2f %11.2f %7.2f %11.2f %11.2f %7.2f %11.2f %11.2f %7.2f\n", n, a * 1e6, fa * 1e6,
                    a / fa, b * 1e6, fb * 1e6, b / fb, c * 1e6, fc * 1e6, c / fc);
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
    // The table repeats the timing outside Google Benchmark, so command-line filters do not
    // shorten it; setting this variable to any value skips it.
    if (!std::getenv("KESTREL_BENCH_NO_RATIOS")) PrintRatios();
#endif
    return 0;
}
