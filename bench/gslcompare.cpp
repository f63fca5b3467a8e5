// 2F1 and I_r beside GSL on the same points: ns per call of each, and the ratio
// (ours / GSL) printed after the Google Benchmark table. Built only where GSL is
// installed (Debian's libgsl-dev).
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_bessel.h>
#include <gsl/gsl_sf_hyperg.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "kestrel/specialfunc.h"

namespace {

std::vector<double> Spread(double lo, double hi)
{
    std::vector<double> v(64);
    for (int i = 0; i < 64; ++i) v[i] = lo + (hi - lo) * (i + 0.5) / 64;
    return v;
}

double Ours2F1(double x)
{
    double v;
    JX_Gauss_2011(x, 0.5, 1.5, 2.5, &v);
    return v;
}
double Gsl2F1(double x) { return gsl_sf_hyperg_2F1(0.5, 1.5, 2.5, x); }
double OursIr(double x)
{
    double v;
    JX_BesselIr(2.5, x, &v);
    return v;
}
double GslIr(double x) { return gsl_sf_bessel_Inu(2.5, x); }

struct Range {
    const char* name;
    double lo, hi;
    double (*ours)(double);
    double (*ref)(double);
};
const Range kRanges[] = {
    {"2F1 x in [-0.9, 0.9]", -0.9, 0.9, Ours2F1, Gsl2F1},
    {"2F1 x in [-0.9, -0.5]", -0.9, -0.5, Ours2F1, Gsl2F1},
    {"2F1 x in [0.5, 0.9]", 0.5, 0.9, Ours2F1, Gsl2F1},
    {"I_2.5 x in (0, 100]", 1e-3, 100, OursIr, GslIr},
    {"I_2.5 x in [50, 100]", 50, 100, OursIr, GslIr},
};

void Cycle(benchmark::State& state, double (*f)(double), const std::vector<double>& xs)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i]));
        // The mask wraps 63 back to 0 and relies on Spread returning exactly 64 points.
        i = (i + 1) & 63;
    }
}

double NsPerCall(double (*f)(double), const std::vector<double>& xs)
{
    const int reps = 4000;
    // Writing each result to a volatile keeps the compiler from dropping the calls; the cost of
    // that write falls on both libraries alike.
    volatile double sink = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < reps; ++r)
        for (double x : xs) sink = sink + f(x);
    // The mean covers 4000 * 64 = 256000 calls; the 64.0 must match the size of xs.
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / (reps * 64.0);
}

}  // namespace

int main(int argc, char** argv)
{
    // GSL's default handler aborts the program on an error; with it off, a failing point cannot
    // end the run.
    gsl_set_error_handler_off();
    for (const Range& r : kRanges) {
        auto xs = Spread(r.lo, r.hi);
        benchmark::RegisterBenchmark((std::string("kestrel ") + r.name).c_str(), Cycle, r.ours, xs);
        benchmark::RegisterBenchmark((std::string("GSL ") + r.name).c_str(), Cycle, r.ref, xs);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-24s %12s %12s %8s\n", "points", "kestrel ns", "GSL ns", "ratio");
    for (const Range& r : kRanges) {
        auto xs = Spread(r.lo, r.hi);
        double a = NsPerCall(r.ours, xs), b = NsPerCall(r.ref, xs);
        std::printf("%-24s %12.1f %12.1f %8.2f\n", r.name, a, b, a / b);
    }
    return 0;
}
