// Per-call cost of the gamma-family, beta, error-function and integral entry points,
// over a spread of arguments that visits each of their branches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kestrel/specialfunc.h"

namespace {

// Takes the midpoints of n equal intervals, so the limits themselves are not evaluated. For 0.1 to
// 200 and 64 points the first is about 1.66.
std::vector<double> Spread(double lo, double hi, int n = 64)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = lo + (hi - lo) * (i + 0.5) / n;
    return v;
}

// Cycles through the arguments, one call per iteration, so the reported time is an average over
// the spread. xs must not be empty, since its first element is read at once. The callable writes
// its result through the pointer.
template <class Call>
void Run(benchmark::State& state, const std::vector<double>& xs, Call call)
{
    double sink = 0;
    size_t i = 0;
    for (auto _ : state) {
        double v;
        call(xs[i], &v);
        // Summing uses each result, so the calls cannot be dropped as dead code; the sum itself is
        // consumed after the loop.
        sink += v;
        // A compare and reset wraps the index for any length without a division in the timed loop.
        if (++i == xs.size()) i = 0;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}

// Adapts entry points that take one argument and one result pointer. Functions with further
// parameters get their own benchmark below.
void One(benchmark::State& s, void (*f)(floatnum, floatnum*), double lo, double hi)
{
    Run(s, Spread(lo, hi), [f](double x, double* v) { f(x, v); });
}

}  // namespace

// The first JX_LnGamma is the label in the benchmark's name and the second is the function passed
// to One.
BENCHMARK_CAPTURE(One, JX_LnGamma, JX_LnGamma, 0.1, 200.0);
// The range starts below zero, so the cycle mixes negative and positive arguments.
BENCHMARK_CAPTURE(One, JX_Psi, JX_Psi, -20.3, 50.0);
BENCHMARK_CAPTURE(One, JX_Stirling, JX_Stirling, 1.0, 170.0);
BENCHMARK_CAPTURE(One, JX_Zeta, JX_Zeta, -30.0, 120.0);
BENCHMARK_CAPTURE(One, JX_Erf, JX_Erf, -4.0, 4.0);
BENCHMARK_CAPTURE(One, JX_ErfC, JX_ErfC, -4.0, 20.0);
BENCHMARK_CAPTURE(One, JX_Dawson, JX_Dawson, -10.0, 10.0);
BENCHMARK_CAPTURE(One, JX_Diln, JX_Diln, 0.0, 10.0);
BENCHMARK_CAPTURE(One, JX_SinI, JX_SinI, -20.0, 20.0);
BENCHMARK_CAPTURE(One, JX_CosI, JX_CosI, 0.1, 20.0);
BENCHMARK_CAPTURE(One, JX_SinhI, JX_SinhI, -300.0, 300.0);
BENCHMARK_CAPTURE(One, JX_CoshI, JX_CoshI, 0.1, 300.0);

static void BM_JX_Gamma(benchmark::State& s)
{
    // The second argument is NAN here and a finite limit in BM_JX_Gamma_P, so the two time the
    // same entry point without and with a limit.
    Run(s, Spread(-40.3, 170.0), [](double x, double* v) { JX_Gamma(x, NAN, v); });
}
BENCHMARK(BM_JX_Gamma);

static void BM_JX_Gamma_85(benchmark::State& s)
{
    Run(s, Spread(-40.3, 170.0), [](double x, double* v) { JX_Gamma_85(x, 0, v, 1); });
}
BENCHMARK(BM_JX_Gamma_85);

static void BM_JX_Fact(benchmark::State& s)
{
    // The cast truncates the midpoints to whole numbers: 1.33 becomes 1 and the last, 168.67,
    // becomes 168. The spacing of about 2.66 keeps the 64 values distinct.
    Run(s, Spread(0, 170), [](double n, double* v) { JX_Fact(static_cast<intnum>(n), v); });
}
BENCHMARK(BM_JX_Fact);

static void BM_JX_LnFact(benchmark::State& s)
{
    // The spacing of 78.125 gives whole arguments from 39 to 4960.
    Run(s, Spread(0, 5000), [](double n, double* v) { JX_LnFact(static_cast<intnum>(n), v); });
}
BENCHMARK(BM_JX_LnFact);

// Incomplete gamma: shapes from 0.5 to 2e4, limits around the shape.
static void BM_JX_Gamma_P(benchmark::State& s)
{
    // The limit lies 10 percent above the shape, so it grows along with it: shape 20 goes with
    // limit 22.
    Run(s, Spread(0.5, 40.0), [](double a, double* v) { JX_Gamma(a, a * 1.1, v); });
}
BENCHMARK(BM_JX_Gamma_P);

static void BM_JX_GammaC(benchmark::State& s)
{
    // Here the limit lies 10 percent below the shape, on the other side from BM_JX_Gamma_P.
    Run(s, Spread(0.5, 40.0), [](double a, double* v) { JX_GammaC(a, a * 0.9, v); });
}
BENCHMARK(BM_JX_GammaC);

static void BM_JX_GammaC_LargeShape(benchmark::State& s)
{
    // The limit is one square root above the shape, for example 1001000 for a shape of 1e6. It
    // stays relatively close to the shape across the whole spread.
    Run(s, Spread(1e4, 1e8), [](double a, double* v) { JX_GammaC(a, a + std::sqrt(a), v); });
}
BENCHMARK(BM_JX_GammaC_LargeShape);

static void BM_JX_Beta(benchmark::State& s)
{
    // As with the gamma function, NAN takes the place of the limit that the next benchmark sets to
    // 0.6.
    Run(s, Spread(0.5, 50.0), [](double x, double* v) { JX_Beta(x, 7.5, NAN, v); });
}
BENCHMARK(BM_JX_Beta);

static void BM_JX_Beta_Incomplete(benchmark::State& s)
{
    Run(s, Spread(0.5, 50.0), [](double a, double* v) { JX_Beta(a, 7.5, 0.6, v); });
}
BENCHMARK(BM_JX_Beta_Incomplete);

static void BM_JX_Beta_85(benchmark::State& s)
{
    // Uses the same parameters and limit as BM_JX_Beta_Incomplete, so the two times can be
    // compared directly.
    Run(s, Spread(0.5, 50.0), [](double a, double* v) { JX_Beta_85(a, 7.5, 0.6, v, 0); });
}
BENCHMARK(BM_JX_Beta_85);

static void BM_JX_FresnelIntegrals(benchmark::State& s)
{
    Run(s, Spread(-10.0, 10.0), [](double x, double* v) {
        // The routine delivers two results. The second is added to the first so that both enter
        // the sum in Run.
        double c;
        JX_FresnelIntegrals(x, v, &c);
        *v += c;
    });
}
BENCHMARK(BM_JX_FresnelIntegrals);

static void BM_JX_ExpI(benchmark::State& s)
{
    // The second argument stays at 3 while x runs over the spread.
    Run(s, Spread(0.01, 30.0), [](double x, double* v) { JX_ExpI(x, 3, v); });
}
BENCHMARK(BM_JX_ExpI);
