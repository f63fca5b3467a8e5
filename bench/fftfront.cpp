// Cost of the 1-D FFT front ends: each host entry point (plan box lookup, output
// resize, interleaved data, halfcomplex expansion) timed beside the bare engine on
// split 64-byte aligned arrays of the same length and, when FFTW 3 is available, beside FFTW's
// out-of-place complex DFT, R2C and R2HC plans (FFTW_MEASURE and FFTW_ESTIMATE) on
// the same data. Prints the ratios front end / FFTW and the front ends' share over
// the bare engine (the part a caller pays beyond the transform itself).
//
// On a shared machine wall-clock shares are noisy; instruction counts are not:
//   valgrind --tool=callgrind --toggle-collect=Measured bench_fftfront --count WHAT n
// counts one call (plan warm, output of its size; `--count WHAT n reps` then makes reps
// more calls, for perf stat or strace of the steady state) of WHAT: cx, re (the bare engine),
// cxh, reh, hch (CxYVFFTH, ReYVFFTH, ReYVFFTHCH), icxh (InvCxYVFFTH), cxh80, icxh80
// (CxYVFFTH80 centred, InvCxYVFFTH80 from a centred spectrum; the inverse engine: icx), cxin and
// cxinh (the engine on interleaved input into split output, as CxYVFFTH calls it on the
// wide paths, the input on a 64-byte boundary or 8 bytes past one as the host's are), cx16
// (the engine writing arrays on 16-byte boundaries only); cx64 is cx's former name.
// `bench_fftfront --shares [n ...]` prints only the shares, from alternating batches
// of engine and front end. The shares moved with code placement: on an AMD EPYC, the
// engine's code moved by 48 bytes mod 64 took CxIn at 1024 from +2..3 % to +9..10 %
// (CxYVFFTH with it) at the same instruction counts. The four-lane units' functions
// now lie on 64-byte boundaries, whatever the code before them; a change inside them
// still moves their loops, so it is judged by instruction counts too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Timing.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "yvfft/yvfft.h"
#ifdef KESTREL_HAVE_FFTW3
#include "FftwReference.h"
#endif

namespace {

const int kSizes[] = {64, 1000, 1024, 4096, 10007, 15015, 65536, 100000, 112404, 1 << 20};

double ReValue(int k) { return std::sin(0.1 * k) + 0.3 * std::cos(0.77 * k); }
double ImValue(int k) { return std::cos(0.37 * k); }

// The bare engine at its best: split arrays at unit stride, every one on a 64-byte
// boundary (as the wide front ends' scratch is, so the twiddle steps store in place),
// a held plan. The front ends' shares are set against it.
struct Engine {
    int n;
    yvfft_table* t;
    kbench::Aligned64 xr, xi, yr, yi, xc, xh;
    explicit Engine(int n)
        : n(n), t(create_yvfft_table(n)), xr(n), xi(n), yr(n), yi(n), xc(2 * (size_t)n), xh(2 * (size_t)n + 1)
    {
        for (int k = 0; k < n; ++k) {
            xr[k] = xc[2 * k] = xh[2 * k + 1] = ReValue(k);
            xi[k] = xc[2 * k + 1] = xh[2 * k + 2] = ImValue(k);
        }
    }
    ~Engine() { destroy_yvfft_table(t); }
    void Cx() { CxYVFFT(t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n); }
    // The output on 16-byte boundaries only (a std::vector's), where the four-lane twiddle
    // steps cannot store in place: what the shares were set against before.
    std::vector<double> yv = std::vector<double>(2 * (size_t)n);
    void Cx16() { CxYVFFT(t, xr.data(), xi.data(), yv.data(), yv.data() + n, 1, 1, n); }
    // Interleaved input into the split aligned output, as the complex front ends run the
    // wide paths: what their engine call costs beyond the split one, before their own
    // passes. On a 64-byte boundary, or (CxInHost) 8 bytes past one, where the host's
    // arrays lie (8 past a 16-byte boundary: half the leaves' 32-byte loads cross a line).
    void CxIn() { CxYVFFT(t, xc.data(), xc.data() + 1, yr.data(), yi.data(), 2, 1, n); }
    void CxInHost() { CxYVFFT(t, xh.data() + 1, xh.data() + 2, yr.data(), yi.data(), 2, 1, n); }
    void Re() { ReYVFFT(t, xr.data(), yr.data(), 1, 1, n); }
    void InvCx() { InvCxYVFFT(t, xr.data(), xi.data(), yr.data(), yi.data(), 1, 1, n); }
};

// The host entry points with a warm plan slot and an output already of the right size.
struct Front {
    int n;
    CxNum1DH cx, cy;
    FlNum1DH rx, ry;
    yvfft_table** slot = nullptr;
    explicit Front(int n) : n(n)
    {
        cx = static_cast<CxNum1DH>(qhNewArray1D(kHostTypeComplexDouble, n));
        cy = static_cast<CxNum1DH>(qhNewArray1D(kHostTypeComplexDouble, n));
        rx = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
        ry = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
        for (int k = 0; k < n; ++k) {
            (*cx)->elt[k] = complexnum{ReValue(k), ImValue(k)};
            (*rx)->elt[k] = ReValue(k);
        }
    }
    ~Front()
    {
        qhRunCleanups();
        for (void* h : {(void*)cx, (void*)cy, (void*)rx, (void*)ry}) qhFreeArray(h);
    }
    void Cx() { CxYVFFTH(cx, cy, &slot); }
    void Re() { ReYVFFTH(rx, cy, &slot); }
    void Hc() { ReYVFFTHCH(rx, ry, &slot); }
    // The centred forms: zero frequency at n/2 out, taken from n/2 in.
    void Cx80() { CxYVFFTH80(cx, cy, &slot, 0, n, 1); }
    void InvCx() { InvCxYVFFTH(cx, cy, &slot); }
    void InvCx80() { InvCxYVFFTH80(cx, cy, &slot, 1); }
};

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(kbench::Bench<Engine, &Engine::Cx>)->Name("CxYVFFT")->Apply(Sizes);
BENCHMARK(kbench::Bench<Front, &Front::Cx>)->Name("CxYVFFTH")->Apply(Sizes);
BENCHMARK(kbench::Bench<Engine, &Engine::Re>)->Name("ReYVFFT")->Apply(Sizes);
BENCHMARK(kbench::Bench<Front, &Front::Re>)->Name("ReYVFFTH")->Apply(Sizes);
BENCHMARK(kbench::Bench<Front, &Front::Hc>)->Name("ReYVFFTHCH")->Apply(Sizes);

#ifdef KESTREL_HAVE_FFTW3
struct FrontData {
    static double Re(int k) { return ReValue(k); }
    static double Im(int k) { return ImValue(k); }
};
using Fftw = kbench::Fftw<FrontData>;

BENCHMARK(kbench::Bench<Fftw, &Fftw::Cx>)->Name("fftw_dft")->Apply(Sizes);
BENCHMARK(kbench::Bench<Fftw, &Fftw::R2c>)->Name("fftw_r2c")->Apply(Sizes);
BENCHMARK(kbench::Bench<Fftw, &Fftw::R2hc>)->Name("fftw_r2hc")->Apply(Sizes);
#endif

void PrintRatios()
{
    using kbench::BestTime;
#ifdef KESTREL_HAVE_FFTW3
    std::printf("\nfront end / FFTW (M = FFTW_MEASURE, E = FFTW_ESTIMATE): CxYVFFTH / dft, ReYVFFTH / r2c,"
                " ReYVFFTHCH / r2hc\n");
    std::printf("%8s %10s %6s %6s %10s %6s %6s %10s %6s %6s\n", "n", "CxH us", "/M", "/E", "ReH us", "/M", "/E",
                "HcH us", "/M", "/E");
#else
    std::printf("\nfront ends (FFTW not found: no outside ratios)\n%8s %10s %10s %10s\n", "n", "CxH us", "ReH us",
                "HcH us");
#endif
    std::vector<double> over[3];
    for (int n : kSizes) {
        Engine e(n);
        Front h(n);
        const double ec = BestTime<Engine, &Engine::Cx>(e, n), er = BestTime<Engine, &Engine::Re>(e, n);
        const double hc = BestTime<Front, &Front::Cx>(h, n), hr = BestTime<Front, &Front::Re>(h, n);
        const double hh = BestTime<Front, &Front::Hc>(h, n);
        over[0].push_back(hc / ec - 1);
        over[1].push_back(hr / er - 1);
        over[2].push_back(hh / er - 1);
#ifdef KESTREL_HAVE_FFTW3
        Fftw f(n);
        const double fc = BestTime<Fftw, &Fftw::Cx>(f, n), fcE = BestTime<Fftw, &Fftw::CxE>(f, n);
        const double fr = BestTime<Fftw, &Fftw::R2c>(f, n), frE = BestTime<Fftw, &Fftw::R2cE>(f, n);
        const double fh = BestTime<Fftw, &Fftw::R2hc>(f, n), fhE = BestTime<Fftw, &Fftw::R2hcE>(f, n);
        std::printf("%8d %10.2f %6.2f %6.2f %10.2f %6.2f %6.2f %10.2f %6.2f %6.2f\n", n, hc * 1e6, hc / fc, hc / fcE,
                    hr * 1e6, hr / fr, hr / frE, hh * 1e6, hh / fh, hh / fhE);
#else
        std::printf("%8d %10.2f %10.2f %10.2f\n", n, hc * 1e6, hr * 1e6, hh * 1e6);
#endif
    }
    std::printf("\nfront end over the bare engine on split aligned arrays (front / engine - 1, in %%)\n");
    std::printf("%8s %10s %10s %10s\n", "n", "CxYVFFTH", "ReYVFFTH", "ReYVFFTHCH");
    for (size_t i = 0; i < sizeof kSizes / sizeof kSizes[0]; ++i)
        std::printf("%8d %9.1f%% %9.1f%% %9.1f%%\n", kSizes[i], 100 * over[0][i], 100 * over[1][i], 100 * over[2][i]);
}

// Seconds per call of one batch of reps calls.
template <class T, void (T::*F)()>
double Batch(T& obj, int reps)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r) (obj.*F)();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// The shares alone, robust to a busy machine: batches of the engine and of each front
// end alternate, so drift of the machine's speed touches both alike, and the median
// of 15 paired ratios is printed. Every share is over the engine's best call (split,
// 64-byte aligned arrays; for the inverses the engine's inverse on them): the front
// ends' own cost, including what their engine call pays for the host's layout (CxIn,
// CxInHost) beyond that best call.
void PrintShares(const std::vector<int>& sizes)
{
    std::printf("%8s %10s %10s %10s %10s %10s %10s %10s %10s %10s   (median of 15 alternating batches, over the"
                " engine on split 64-byte aligned arrays, - 1; CxIn, CxInHost: the engine on interleaved input on"
                " a 64-byte boundary or 8 bytes past one, as the host's arrays lie; Cx16: the engine writing"
                " arrays on 16-byte boundaries only)\n",
                "n", "CxYVFFTH", "CxH80 ctr", "InvCxYVFFTH", "InvCxH80", "ReYVFFTH", "ReYVFFTHCH", "CxIn", "CxInHost",
                "Cx16");
    for (int n : sizes) {
        Engine e(n);
        Front h(n);
        const int reps = std::max(1, (1 << 21) / n);
        std::vector<double> s[9];
        e.Cx(), e.CxIn(), e.CxInHost(), e.Cx16(), e.Re(), e.InvCx();
        h.Cx(), h.Re(), h.Hc(), h.Cx80(), h.InvCx(), h.InvCx80();
        for (int round = 0; round < 15; ++round) {
            const double ec = Batch<Engine, &Engine::Cx>(e, reps), hc = Batch<Front, &Front::Cx>(h, reps);
            const double hc80 = Batch<Front, &Front::Cx80>(h, reps);
            const double ei = Batch<Engine, &Engine::InvCx>(e, reps), hu = Batch<Front, &Front::InvCx>(h, reps);
            const double hi = Batch<Front, &Front::InvCx80>(h, reps);
            const double er = Batch<Engine, &Engine::Re>(e, reps), hr = Batch<Front, &Front::Re>(h, reps);
            const double hh = Batch<Front, &Front::Hc>(h, reps);
            const double ex = Batch<Engine, &Engine::CxIn>(e, reps), eh = Batch<Engine, &Engine::CxInHost>(e, reps);
            const double ev = Batch<Engine, &Engine::Cx16>(e, reps);
            const double r[9] = {hc / ec, hc80 / ec, hu / ei, hi / ei, hr / er, hh / er, ex / ec, eh / ec, ev / ec};
            for (int i = 0; i < 9; ++i) s[i].push_back(r[i] - 1);
        }
        for (auto& v : s) std::sort(v.begin(), v.end());
        std::printf("%8d", n);
        for (auto& v : s) std::printf(" %9.1f%%", 100 * v[7]);
        std::printf("\n");
    }
}

// reps calls in a row after a warm one (for perf stat or strace of the steady state);
// reps 0 only counts the measured one under callgrind.
int reps = 0;

// Runs call(obj) where callgrind's --toggle-collect can find it.
extern "C" __attribute__((noinline)) void Measured(void (*call)(void*), void* obj) { call(obj); }

template <class T, void (T::*F)()>
int CountOnce(int n)
{
    T obj(n);
    // Twice warm: the plan slot filled, the output sized, the pages touched.
    (obj.*F)();
    (obj.*F)();
    Measured([](void* o) { (static_cast<T*>(o)->*F)(); }, &obj);
    for (int r = 0; r < reps; ++r) (obj.*F)();
    return 0;
}

int Count(const char* what, int n)
{
    if (!std::strcmp(what, "cx")) return CountOnce<Engine, &Engine::Cx>(n);
    if (!std::strcmp(what, "re")) return CountOnce<Engine, &Engine::Re>(n);
    if (!std::strcmp(what, "cxh")) return CountOnce<Front, &Front::Cx>(n);
    if (!std::strcmp(what, "reh")) return CountOnce<Front, &Front::Re>(n);
    if (!std::strcmp(what, "hch")) return CountOnce<Front, &Front::Hc>(n);
    if (!std::strcmp(what, "icx")) return CountOnce<Engine, &Engine::InvCx>(n);
    if (!std::strcmp(what, "cxin")) return CountOnce<Engine, &Engine::CxIn>(n);
    if (!std::strcmp(what, "cxinh")) return CountOnce<Engine, &Engine::CxInHost>(n);
    if (!std::strcmp(what, "cx16")) return CountOnce<Engine, &Engine::Cx16>(n);
    if (!std::strcmp(what, "cx64")) return CountOnce<Engine, &Engine::Cx>(n);  // cx's former name
    if (!std::strcmp(what, "cxh80")) return CountOnce<Front, &Front::Cx80>(n);
    if (!std::strcmp(what, "icxh")) return CountOnce<Front, &Front::InvCx>(n);
    if (!std::strcmp(what, "icxh80")) return CountOnce<Front, &Front::InvCx80>(n);
    std::fprintf(stderr, "--count: cx, cx16, re, icx, cxin, cxinh, cxh, reh, hch, cxh80, icxh or icxh80\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if ((argc == 4 || argc == 5) && !std::strcmp(argv[1], "--count")) {
        if (argc == 5) reps = std::atoi(argv[4]);
        return Count(argv[2], std::atoi(argv[3]));
    }
    if (argc >= 2 && !std::strcmp(argv[1], "--shares")) {
        std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
        if (argc > 2) sizes.clear();
        for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
        PrintShares(sizes);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("KESTREL_BENCH_NO_RATIOS")) PrintRatios();
    return 0;
}
