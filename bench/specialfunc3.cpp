// Per-call cost of the special functions of the third group, each over a small
// fixed spread of arguments so that every method of a routine is visited.
#include <benchmark/benchmark.h>

#include "specialFunc/EllipticIntegrals.h"
#include "specialFunc/JacobiElliptic.h"
#include "specialFunc/Kelvin.h"
#include "specialFunc/ParabolicCylinder.h"
#include "specialFunc/RealBessel.h"
#include "specialFunc/SphericalBessel.h"
#include "specialFunc/Struve.h"

namespace {

// Passes the rows of a two-column table to f in turn, one per iteration. n is given by hand and
// must not exceed the number of rows; a smaller value leaves the last rows out.
template <typename F>
void Spread(benchmark::State& st, const double (*args)[2], int n, F f)
{
    int i = 0;
    for (auto _ : st) {
        // The reported time is an average over the rows, so one costly row raises it: rows of 10,
        // 10, 10, 10 and 60 ns report 20 ns.
        benchmark::DoNotOptimize(f(args[i][0], args[i][1]));
        if (++i == n) i = 0;
    }
}

// The second column is the parameter m, with values up to just below 1, where the complete
// integral of the first kind grows without bound. The benchmarks of the complete integrals use
// that column alone.
const double kEll[][2] = {{0.3, 0.1}, {1.2, 0.5}, {-0.7, 0.9}, {5.0, 0.99}, {1.5, 0.999999}};
// The parameter comes very close to both ends, 0 and 1, where the elliptic functions turn into
// circular and hyperbolic ones.
const double kJac[][2] = {{0.3, 0.1}, {1.2, 0.5}, {-7.0, 0.9}, {30.0, 0.9999999995}, {2.0, 1e-10}};
// Order first, then argument. The signs of both vary, and the next table keeps the large orders
// apart so that their cost shows separately.
const double kPcf[][2] = {{0.0, 1.0}, {0.5, 3.0}, {2.5, -4.0}, {-1.5, 7.0}, {3.0, 12.0}, {10.0, 6.0}};
const double kPcfLarge[][2] = {{100.0, 5.0}, {-100.0, 5.0}, {150.5, 30.0}};
// Orders are whole numbers stored as double, because the table type is shared, and are cast back
// to int in the calls. The arguments stay below 2 here and start at 5 in the next table.
const double kKelSmall[][2] = {{0, 0.5}, {1, 1.5}, {3, 1.9}};
const double kKelLarge[][2] = {{0, 5.0}, {2, 20.0}, {5, 80.0}, {1, 400.0}};

// The three Bessel tables are split by the size of the order. This one stays below 17 in magnitude
// and includes a negative order.
const double kBesSmall[][2] = {{0.5, 1.0}, {2.3, 8.0}, {-3.7, 14.0}, {10.25, 30.0}, {16.5, 5.0}};
// Order 30.5 is paired with arguments below, slightly above and far above it.
const double kBesMid[][2] = {{30.5, 10.0}, {30.5, 40.0}, {30.5, 100.0}, {150.25, 120.0}, {-120.7, 60.0}};
// The argument 252 lies just past the order 250.5, in the transition between monotonic and
// oscillating behaviour; 200 and 20000 lie well to either side.
const double kBesLarge[][2] = {{250.5, 200.0}, {250.5, 252.0}, {600.3, 900.0}, {250.5, 20000.0}};
const double kStr[][2] = {{0.0, 5.0}, {1.5, 12.0}, {-2.3, 20.0}, {0.7, 25.0}, {3.0, 60.0}, {0.5, 40.0}};

// The row count is repeated here as a literal, so adding a row to the table means changing it in
// each benchmark that uses the table.
void BM_BesselJrSmallOrder(benchmark::State& st) { Spread(st, kBesSmall, 5, qxJr); }
void BM_BesselJrMiddleOrder(benchmark::State& st) { Spread(st, kBesMid, 5, qxJr); }
void BM_BesselJrLargeOrder(benchmark::State& st) { Spread(st, kBesLarge, 4, qxJr); }
void BM_BesselYrSmallOrder(benchmark::State& st) { Spread(st, kBesSmall, 5, qxYr); }
void BM_BesselYrLargeOrder(benchmark::State& st) { Spread(st, kBesLarge, 4, qxYr); }
void BM_BesselSpherical(benchmark::State& st)
{
    // The cast truncates toward zero, so the orders become 0, 2, -3, 10 and 16. The time covers
    // one call of each kind.
    Spread(st, kBesSmall, 5, [](double n, double x) { return qxJs(int(n), x) + qxYs(int(n), x); });
}
void BM_Struve(benchmark::State& st) { Spread(st, kStr, 6, qxStruve); }

// The complete integral has no amplitude, so the first column is ignored.
void BM_EllipticK(benchmark::State& st) { Spread(st, kEll, 5, [](double, double m) { return qxCompleteEllipticI1(m); }); }
void BM_EllipticE(benchmark::State& st) { Spread(st, kEll, 5, [](double, double m) { return qxCompleteEllipticI2(m); }); }
void BM_EllipticF(benchmark::State& st) { Spread(st, kEll, 5, qxEllipticI1); }
void BM_EllipticEinc(benchmark::State& st) { Spread(st, kEll, 5, qxEllipticI2); }
void BM_Jacobi(benchmark::State& st)
{
    Spread(st, kJac, 5, [](double u, double m) {
        double cn, sn, dn;
        return qxJacobiEllipticI(u, m, &cn, &sn, &dn) + cn + sn + dn;
    });
}
void BM_ParabolicCylinder(benchmark::State& st) { Spread(st, kPcf, 6, qxParabolicCylinder); }
void BM_ParabolicCylinderLargeOrder(benchmark::State& st) { Spread(st, kPcfLarge, 3, qxParabolicCylinder); }
void BM_KelvinSeries(benchmark::State& st)
{
    // Measures two functions together, so the time is that of the pair and not of a single call.
    Spread(st, kKelSmall, 3, [](double n, double x) { return qxBer(int(n), x) + qxKer(int(n), x); });
}
void BM_KelvinFractions(benchmark::State& st)
{
    // The same calls as in BM_KelvinSeries; the table of larger arguments is the sole difference.
    Spread(st, kKelLarge, 4, [](double n, double x) { return qxBer(int(n), x) + qxKer(int(n), x); });
}

}  // namespace

BENCHMARK(BM_BesselJrSmallOrder);
BENCHMARK(BM_BesselJrMiddleOrder);
BENCHMARK(BM_BesselJrLargeOrder);
BENCHMARK(BM_BesselYrSmallOrder);
BENCHMARK(BM_BesselYrLargeOrder);
BENCHMARK(BM_BesselSpherical);
BENCHMARK(BM_Struve);
BENCHMARK(BM_EllipticK);
BENCHMARK(BM_EllipticE);
BENCHMARK(BM_EllipticF);
BENCHMARK(BM_EllipticEinc);
BENCHMARK(BM_Jacobi);
BENCHMARK(BM_ParabolicCylinder);
BENCHMARK(BM_ParabolicCylinderLargeOrder);
BENCHMARK(BM_KelvinSeries);
BENCHMARK(BM_KelvinFractions);
