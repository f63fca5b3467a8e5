// Per-call cost of the hypergeometric, Bessel and Airy functions over a spread
// of arguments (each iteration evaluates one point of a fixed cycle of 64).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kestrel/specialfunc.h"
#include "specialFunc/BesselInteger.h"

namespace {

// Returns 64 interval midpoints. The count is fixed because Cycle wraps its index with a mask for
// exactly that length.
std::vector<double> Spread(double lo, double hi)
{
    std::vector<double> v(64);
    for (int i = 0; i < 64; ++i) v[i] = lo + (hi - lo) * (i + 0.5) / 64;
    return v;
}

// Calls f on one point per iteration and consumes the returned value at once. xs needs at least 64
// elements.
template <class F>
void Cycle(benchmark::State& state, const std::vector<double>& xs, F f)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i]));
        // The mask works because 64 is a power of two: after 63 the index becomes 64 & 63 = 0.
        i = (i + 1) & 63;
    }
}

void BM_Gauss2011(benchmark::State& s)
{
    // The spread stops short of 1, the singular point of the function. Here 2.9 - 0.7 - 1.3 = 0.9
    // is not a whole number.
    Cycle(s, Spread(-1, 0.99), [](double x) { double v; JX_Gauss_2011(x, 0.7, 1.3, 2.9, &v); return v; });
}
void BM_Gauss2011LogForm(benchmark::State& s)
{
    // With 4.0 the difference 4.0 - 0.7 - 1.3 is 2, a whole number, and the expansion around x = 1
    // then contains logarithmic terms. The arguments begin at 0.2 to stay on that side.
    Cycle(s, Spread(0.2, 0.99), [](double x) { double v; JX_Gauss_2011(x, 0.7, 1.3, 4.0, &v); return v; });
}
void BM_Kummer(benchmark::State& s)
{
    // Covers both signs of x, where the function behaves very differently in size.
    Cycle(s, Spread(-40, 40), [](double x) { double v; JX_Kummer(x, 1.7, 2.4, &v); return v; });
}
void BM_Tricomi(benchmark::State& s)
{
    Cycle(s, Spread(0.1, 30), [](double x) { double v; JX_Tricomi(x, 1.7, 0.4, &v); return v; });
}
void BM_BesselIrFractional(benchmark::State& s)
{
    // Order 2.3 here and 7 in the next benchmark go through the same entry point with the same
    // arguments, so a difference in time comes from the order.
    Cycle(s, Spread(0.1, 60), [](double x) { double v; JX_BesselIr(2.3, x, &v); return v; });
}
void BM_BesselIrInteger(benchmark::State& s)
{
    Cycle(s, Spread(0.1, 60), [](double x) { double v; JX_BesselIr(7, x, &v); return v; });
}
void BM_BesselKn(benchmark::State& s)
{
    Cycle(s, Spread(0.1, 60), [](double x) { double v; JX_BesselKn(7, x, &v); return v; });
}
void BM_Jn(benchmark::State& s)
{
    // qxJn returns its value directly, so no local variable for the result is needed.
    Cycle(s, Spread(0.1, 60), [](double x) { return qxJn(12, x); });
}
void BM_Yn(benchmark::State& s)
{
    Cycle(s, Spread(0.1, 60), [](double x) { return qxYn(12, x); });
}
void BM_AiryWithDerivatives(benchmark::State& s)
{
    // Negative arguments give oscillating values and positive ones exponential decay or growth;
    // the spread covers both halves evenly.
    Cycle(s, Spread(-30, 30), [](double x) {
        double a, b, c, d;
        JX_Airy(x, &a, &b, &c, &d);
        // Returning the sum makes all four results count as used.
        return a + b + c + d;
    });
}

}  // namespace

BENCHMARK(BM_Gauss2011);
BENCHMARK(BM_Gauss2011LogForm);
BENCHMARK(BM_Kummer);
BENCHMARK(BM_Tricomi);
BENCHMARK(BM_BesselIrFractional);
BENCHMARK(BM_BesselIrInteger);
BENCHMARK(BM_BesselKn);
BENCHMARK(BM_Jn);
BENCHMARK(BM_Yn);
BENCHMARK(BM_AiryWithDerivatives);
