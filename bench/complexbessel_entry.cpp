// Per-call cost of the nine complex Bessel entry points, cycling through typical
// points (|z| 0.5, 5, 50 at arg pi/4, orders 0, 2.5, 100; Airy at the three
// moduli), beside scipy.special on the same points (vectorised, per element, timed
// by bench/complexbessel_scipy.py in the same run); prints the ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "Timing.h"
#include "kestrel/specialfunc.h"

namespace {

struct Point {
    double nu;
    complexnum z;
};

// This is cos(pi/4) = sin(pi/4), so using r * kC for both parts gives |z| = r; for r = 5 each part
// is about 3.536. It must stay above kPoints, whose initialisers read it.
const double kC = std::sqrt(0.5);
// The modulus varies fastest and the order slowest. BM_CxAiry relies on this: the first three
// entries cover all three moduli.
const Point kPoints[9] = {{0.0, {0.5 * kC, 0.5 * kC}},   {0.0, {5 * kC, 5 * kC}},   {0.0, {50 * kC, 50 * kC}},
                          {2.5, {0.5 * kC, 0.5 * kC}},   {2.5, {5 * kC, 5 * kC}},   {2.5, {50 * kC, 50 * kC}},
                          {100.0, {0.5 * kC, 0.5 * kC}}, {100.0, {5 * kC, 5 * kC}}, {100.0, {50 * kC, 50 * kC}}};

// The two signatures differ by the extra kind argument, which comes before scale. They serve as
// template parameter types, so each entry point gets its own instantiation and is called without a
// run-time pointer.
typedef errnum (*Plain)(floatnum*, complexnum*, intnum*, complexnum*);
typedef errnum (*Kinded)(floatnum*, complexnum*, intnum*, intnum*, complexnum*);

template <Plain F>
void Cycle(benchmark::State& st)
{
    intnum scale = 0;
    complexnum r;
    unsigned i = 0;
    for (auto _ : st) {
        // The entry points take non-const pointers, so they get a copy and the shared table stays
        // const.
        Point p = kPoints[i];
        benchmark::DoNotOptimize(F(&p.nu, &p.z, &scale, &r));
        benchmark::DoNotOptimize(r);
        // Wraps after index 8, the last of the nine points.
        i = i == 8 ? 0 : i + 1;
    }
}

// Same loop as Cycle for the entry points that also take a kind, held at 1 throughout.
template <Kinded F>
void CycleKind(benchmark::State& st)
{
    intnum scale = 0, kind = 1;
    complexnum r;
    unsigned i = 0;
    for (auto _ : st) {
        Point p = kPoints[i];
        benchmark::DoNotOptimize(F(&p.nu, &p.z, &kind, &scale, &r));
        benchmark::DoNotOptimize(r);
        i = i == 8 ? 0 : i + 1;
    }
}

void BM_CxAiry(benchmark::State& st)
{
    intnum scale = 0, kind = 1;
    complexnum r;
    unsigned i = 0;
    for (auto _ : st) {
        complexnum z = kPoints[i].z;
        benchmark::DoNotOptimize(JX_CxAiry(&z, &kind, &scale, &r));
        benchmark::DoNotOptimize(r);
        // Stops at index 2, because Airy has no order and the later entries only repeat the same
        // three arguments.
        i = i == 2 ? 0 : i + 1;
    }
}

// The names given here are the keys used in main: with no arguments, BestRunReporter stores a case
// under its bare name. Three repetitions give it three times to choose the best from.
BENCHMARK_TEMPLATE(Cycle, JX_CxBesselJr)->Name("JX_CxBesselJr")->Repetitions(3);
BENCHMARK_TEMPLATE(Cycle, JX_CxBesselYr)->Name("JX_CxBesselYr")->Repetitions(3);
BENCHMARK_TEMPLATE(Cycle, JX_CxBesselIr)->Name("JX_CxBesselIr")->Repetitions(3);
BENCHMARK_TEMPLATE(Cycle, JX_CxBesselKr)->Name("JX_CxBesselKr")->Repetitions(3);
BENCHMARK_TEMPLATE(CycleKind, JX_CxBesselHr)->Name("JX_CxBesselHr")->Repetitions(3);
BENCHMARK_TEMPLATE(Cycle, JX_CxBesselJs)->Name("JX_CxBesselJs")->Repetitions(3);
BENCHMARK_TEMPLATE(Cycle, JX_CxBesselYs)->Name("JX_CxBesselYs")->Repetitions(3);
BENCHMARK_TEMPLATE(CycleKind, JX_CxBesselHs)->Name("JX_CxBesselHs")->Repetitions(3);
BENCHMARK(BM_CxAiry)->Name("JX_CxAiry")->Repetitions(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    kbench::BestRunReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    // The script runs after the benchmarks have finished, so it does not compete with them for the
    // machine. The path is joined by literal concatenation, so KESTREL_BENCH_DIR must expand to a
    // string literal.
    const auto ref = kbench::ReadTimings("/usr/bin/python3 " KESTREL_BENCH_DIR "/complexbessel_scipy.py");
    const char* names[] = {"JX_CxBesselJr", "JX_CxBesselYr", "JX_CxBesselIr", "JX_CxBesselKr", "JX_CxBesselHr",
                           "JX_CxBesselJs", "JX_CxBesselYs", "JX_CxBesselHs", "JX_CxAiry"};
    std::printf("\nbest of the repetitions, ns per call\n%-16s %12s %12s %9s\n", "entry point", "kestrel ns",
                "scipy ns", "ratio");
    // A name missing on either side is skipped, for example when a filter on the command line left
    // that benchmark out. No unit conversion is needed, since the cases keep the default unit,
    // nanoseconds.
    for (const char* n : names) {
        auto k = rep.best.find(n);
        auto s = ref.find(n);
        if (k == rep.best.end() || s == ref.end()) continue;
        std::printf("%-16s %12.1f %12.1f %9.2f  (ratio = kestrel / scipy)\n", n, k->second, s->second,
                    k->second / s->second);
    }
    if (ref.empty()) std::printf("scipy timings unavailable (python3-scipy missing?)\n");
    benchmark::Shutdown();
    return 0;
}
