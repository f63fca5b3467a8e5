// Per-call cost of the complex Bessel engine's K core, methods for I, Airy Ai and
// the large-order expansions, each on a small cycle of points inside its region,
// beside GSL's real-argument scaled K, I and Ai on the same (real) points; prints
// the ratio engine / GSL at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "specialFunc/AmosComplexBesselAndAiry.h"

#ifdef KESTREL_HAVE_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_airy.h>
#include <gsl/gsl_sf_bessel.h>
#endif

namespace {

// Derived once, before main runs, and then only read: the engine wrappers pass the addresses of
// these fields, so deriving them costs nothing inside a timed call.
const kx::amos::Limits kLim = kx::amos::DeriveLimits();

// The engine takes its arguments by address, so both fields are plain doubles that can be pointed
// at directly.
struct Point {
    double nu, x;
};
// Series (|z| <= 2), Miller with the closed-formula start (2 < |z| < 28.67), Miller
// with the forward-recurrence start, a higher order by forward recurrence.
const Point kK[] = {{0.3, 0.7}, {1.0, 1.9}, {0.25, 5.0}, {2.7, 15.0}, {0.6, 40.0}, {10.4, 100.0}};
const Point kISeries[] = {{0.3, 0.5}, {5.5, 1.7}, {20.0, 2.0}};
const Point kIMiller[] = {{0.4, 3.0}, {2.0, 8.0}, {7.5, 15.0}};
const Point kILarge[] = {{0.0, 25.0}, {1.0, 50.0}, {2.5, 200.0}};
// Ai: the power series, the Bessel route on the right and the continuation on the left (nu unused).
const Point kAiry[] = {{0, 0.6}, {0, 3.0}, {0, 25.0}, {0, -4.0}, {0, -30.0}};
// Large orders: the Debye-type expansions (two members, then recurrence).
const Point kUniform[] = {{90.0, 30.0}, {150.0, 200.0}, {400.0, 100.0}, {1000.0, 1500.0}};

// Selects the routine in EngineI; the lambdas below fix it so that Cycle and BestNs see a function
// of the point alone.
enum Method { kSeries, kMiller, kLargeArg };

// The imaginary part of the argument is zero, so the real part alone is returned. kode = 2 asks
// for the exponentially scaled function, to pair with GSL's scaled K, and n = 1 asks for a single
// order. The underflow count nz is not looked at.
double EngineK(const Point& p)
{
    double zi = 0.0, yr, yi;
    int32 kode = 2, n = 1, nz;
    zbknu_(&p.x, &zi, &p.nu, &kode, &n, &yr, &yi, &nz, &kLim.tol, &kLim.elim, &kLim.alim);
    return yr;
}

// Exactly one of the three tests must match, because yr is set only by the routine that runs. The
// argument lists differ: the Miller routine needs just the tolerance, while the large-argument one
// also takes rl.
double EngineI(Method m, const Point& p)
{
    double zi = 0.0, yr, yi;
    int32 kode = 2, n = 1, nz;
    if (m == kSeries) zseri_(&p.x, &zi, &p.nu, &kode, &n, &yr, &yi, &nz, &kLim.tol, &kLim.elim, &kLim.alim);
    if (m == kMiller) zmlri_(&p.x, &zi, &p.nu, &kode, &n, &yr, &yi, &nz, &kLim.tol);
    if (m == kLargeArg) zasyi_(&p.x, &zi, &p.nu, &kode, &n, &yr, &yi, &nz, &kLim.rl, &kLim.tol, &kLim.elim, &kLim.alim);
    return yr;
}

// id = 0 selects Ai itself and not its derivative. p.nu is ignored, and no limits are passed,
// unlike in the other wrappers.
double EngineAi(const Point& p)
{
    double zi = 0.0, ar, ai;
    int32 id = 0, kode = 2, nz, ierr;
    zairy_(&p.x, &zi, &id, &kode, &ar, &ai, &nz, &ierr);
    return ar;
}

// Calls the large-order expansion directly. It reports in nlast how many orders it left for
// another method; with n = 1 there is one order to do, and the points in kUniform start at order
// 90.
double EngineUniformI(const Point& p)
{
    double zi = 0.0, yr, yi;
    int32 kode = 2, n = 1, nz, nlast;
    zuni1_(&p.x, &zi, &p.nu, &kode, &n, &yr, &yi, &nz, &nlast, &kLim.fnul, &kLim.tol, &kLim.elim, &kLim.alim);
    return yr;
}

// mr = 0 means no continuation into the left half plane, which is enough because the points in
// kUniform have positive x.
double EngineUniformK(const Point& p)
{
    double zi = 0.0, yr, yi;
    int32 kode = 2, n = 1, mr = 0, nz;
    zbunk_(&p.x, &zi, &p.nu, &kode, &mr, &n, &yr, &yi, &nz, &kLim.tol, &kLim.elim, &kLim.alim);
    return yr;
}

// N is deduced from the array, so a table can grow without touching the loop. F is a template
// parameter rather than a function pointer type, which lets the lambdas be inlined.
template <size_t N, typename F>
void Cycle(benchmark::State& st, const Point (&pts)[N], F f)
{
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(f(pts[i]));
        // The index wraps by comparison to keep an integer division out of the timed loop.
        if (++i == N) i = 0;
    }
    st.SetItemsProcessed(st.iterations());
}

void BM_zbknu(benchmark::State& st) { Cycle(st, kK, EngineK); }
void BM_zseri(benchmark::State& st) { Cycle(st, kISeries, [](const Point& p) { return EngineI(kSeries, p); }); }
void BM_zmlri(benchmark::State& st) { Cycle(st, kIMiller, [](const Point& p) { return EngineI(kMiller, p); }); }
void BM_zasyi(benchmark::State& st) { Cycle(st, kILarge, [](const Point& p) { return EngineI(kLargeArg, p); }); }
BENCHMARK(BM_zbknu);
BENCHMARK(BM_zseri);
BENCHMARK(BM_zmlri);
BENCHMARK(BM_zasyi);
void BM_zairy(benchmark::State& st) { Cycle(st, kAiry, EngineAi); }
void BM_zuni1(benchmark::State& st) { Cycle(st, kUniform, EngineUniformI); }
void BM_zbunk(benchmark::State& st) { Cycle(st, kUniform, EngineUniformK); }
BENCHMARK(BM_zairy);
BENCHMARK(BM_zuni1);
BENCHMARK(BM_zbunk);

#ifdef KESTREL_HAVE_GSL
// GSL takes the order first and the argument second, and returns the value directly, so these
// wrappers have the same shape as the engine's and can share Cycle and the point tables.
double GslK(const Point& p) { return gsl_sf_bessel_Knu_scaled(p.nu, p.x); }
double GslI(const Point& p) { return gsl_sf_bessel_Inu_scaled(p.nu, p.x); }
void BM_gsl_Knu_scaled(benchmark::State& st) { Cycle(st, kK, GslK); }
void BM_gsl_Inu_scaled_series(benchmark::State& st) { Cycle(st, kISeries, GslI); }
void BM_gsl_Inu_scaled_miller(benchmark::State& st) { Cycle(st, kIMiller, GslI); }
void BM_gsl_Inu_scaled_large(benchmark::State& st) { Cycle(st, kILarge, GslI); }
BENCHMARK(BM_gsl_Knu_scaled);
BENCHMARK(BM_gsl_Inu_scaled_series);
BENCHMARK(BM_gsl_Inu_scaled_miller);
BENCHMARK(BM_gsl_Inu_scaled_large);
// The order in the table is ignored here as well, so both Ai timings walk the same x values.
double GslAi(const Point& p) { return gsl_sf_airy_Ai_scaled(p.x, GSL_PREC_DOUBLE); }
void BM_gsl_airy_Ai_scaled(benchmark::State& st) { Cycle(st, kAiry, GslAi); }
void BM_gsl_Inu_scaled_uniform(benchmark::State& st) { Cycle(st, kUniform, GslI); }
void BM_gsl_Knu_scaled_uniform(benchmark::State& st) { Cycle(st, kUniform, GslK); }
BENCHMARK(BM_gsl_airy_Ai_scaled);
BENCHMARK(BM_gsl_Inu_scaled_uniform);
BENCHMARK(BM_gsl_Knu_scaled_uniform);

// Best of seven batches, nanoseconds per call over the cycle.
template <size_t N, typename F>
double BestNs(const Point (&pts)[N], F f)
{
    // The count need not be a multiple of N: with six points, 20000 calls give the first two
    // points 3334 calls each and the others 3333, so the average over the cycle is hardly
    // affected.
    const int reps = 20000;
    double best = 1e30, sink = 0;
    for (int round = 0; round < 7; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < reps; ++r) sink += f(pts[r % N]);
        std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        best = std::min(best, d.count() / reps);
    }
    // The sum is consumed here so that the compiler cannot drop the calls whose results feed it.
    benchmark::DoNotOptimize(sink);
    return best * 1e9;
}

void PrintRatios()
{
    // The measurements happen while this array is initialised. Braced initialisers are evaluated
    // left to right, so each engine figure is taken just before the GSL figure it is divided by.
    struct Row {
        const char* name;
        double engine, gsl;
    } rows[] = {
        {"K (zbknu_)", BestNs(kK, EngineK), BestNs(kK, GslK)},
        {"I series (zseri_)", BestNs(kISeries, [](const Point& p) { return EngineI(kSeries, p); }), BestNs(kISeries, GslI)},
        {"I Miller (zmlri_)", BestNs(kIMiller, [](const Point& p) { return EngineI(kMiller, p); }), BestNs(kIMiller, GslI)},
        {"I large x (zasyi_)", BestNs(kILarge, [](const Point& p) { return EngineI(kLargeArg, p); }), BestNs(kILarge, GslI)},
        {"Ai (zairy_)", BestNs(kAiry, EngineAi), BestNs(kAiry, GslAi)},
        {"I large nu (zuni1_)", BestNs(kUniform, EngineUniformI), BestNs(kUniform, GslI)},
        {"K large nu (zbunk_)", BestNs(kUniform, EngineUniformK), BestNs(kUniform, GslK)},
    };
    std::printf("\n%-20s %12s %12s %8s\n", "", "engine ns", "GSL ns", "ratio");
    for (const auto& r : rows) std::printf("%-20s %12.1f %12.1f %8.2f\n", r.name, r.engine, r.gsl, r.engine / r.gsl);
}
#endif

}  // namespace

int main(int argc, char** argv)
{
#ifdef KESTREL_HAVE_GSL
    // GSL's default handler aborts the process on an error, so it is switched off before the first
    // benchmark can call GSL.
    gsl_set_error_handler_off();
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef KESTREL_HAVE_GSL
    // Setting the variable to any value, even an empty one, skips the table.
    if (!std::getenv("KESTREL_BENCH_NO_RATIOS")) PrintRatios();
#endif
    return 0;
}
