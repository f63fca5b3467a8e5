// Generators on 65536 samples beside the standard library's own: the sine
// recurrence against one libm sin per sample, the noise generators against
// std::mt19937_64 with the <random> distributions of the same law. Prints the
// ratio library / reference for each pair after the benchmark run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "signalGen/SignalGen.h"

namespace {

// The table heading in main spells this number out as text and has to change with it.
const int kN = 65536;

// Two ways of filling the same buffer. The functions do not resize it, so the caller must pass kN
// elements.
struct Pair {
    const char* name;
    std::function<void(std::vector<double>&)> lib, ref;
};

// Builds the list once, on first use. The closures share ownership of the generator states, which
// therefore live as long as the closures do and move on from call to call.
std::vector<Pair>& Pairs()
{
    static std::vector<Pair> pairs = [] {
        std::vector<Pair> p;
        // The library noise generators share this one state and the references share one engine.
        // The numbers a pair draws thus depend on which calls came before it.
        auto st = std::make_shared<RNGState>(RNGState{1, 8191, 1});
        auto eng = std::make_shared<std::mt19937_64>(1);
        p.push_back({"sine",
                     [](std::vector<double>& x) { double ph = 10; qxSineWave(kN, 1.5, 0.0123, &ph, x.data()); },
                     [](std::vector<double>& x) {
                         // The added constant is 10 degrees in radians and corresponds to ph = 10
                         // on the library side, where ph is set afresh for each call.
                         for (int i = 0; i < kN; ++i) x[i] = 1.5 * std::sin(2 * M_PI * 0.0123 * i + 0.17453292519943295);
                     }});
        p.push_back({"white",
                     [st](std::vector<double>& x) { qxWhiteNoise(kN, 1, 0, x.data(), &st->XSeed, &st->YSeed, &st->ZSeed); },
                     [eng](std::vector<double>& x) {
                         // The distribution is rebuilt in each call while the engine keeps its
                         // position, so repeated calls give new samples from [-1, 1).
                         std::uniform_real_distribution<double> d(-1, 1);
                         for (double& v : x) v = d(*eng);
                     }});
        p.push_back({"gauss",
                     [st](std::vector<double>& x) {
                         // pre and val start from zero in each call, so whatever the generator
                         // leaves in them is dropped; the three seeds alone carry over.
                         intnum pre = 0;
                         double val = 0;
                         qxGaussNoise(kN, 1, 0, x.data(), &st->XSeed, &st->YSeed, &st->ZSeed, &pre, &val);
                     },
                     [eng](std::vector<double>& x) {
                         std::normal_distribution<double> d(0, 1);
                         for (double& v : x) v = d(*eng);
                     }});
        p.push_back({"binomial 100 0.3",
                     [st](std::vector<double>& x) {
                         // Being static, bs keeps its contents between calls. That fits because
                         // the parameters 100 and 0.3 are the same in each call.
                         static binomialDevState bs{};
                         // The counts go into the buffer as integers, so x holds no meaningful
                         // doubles afterwards. The timing code does not look at the values.
                         qxBinomialDev(kN, 100, 0.3, 0, reinterpret_cast<uintnum*>(x.data()), st.get(), &bs);
                     },
                     [eng](std::vector<double>& x) {
                         // Here the integer draws are converted to double on assignment, a small
                         // cost that is part of the reference time.
                         std::binomial_distribution<int> d(100, 0.3);
                         for (double& v : x) v = d(*eng);
                     }});
        p.push_back({"poisson 30",
                     [st](std::vector<double>& x) { qxPoissonDev(kN, 30, 0, x.data(), st.get()); },
                     [eng](std::vector<double>& x) {
                         std::poisson_distribution<int> d(30);
                         for (double& v : x) v = d(*eng);
                     }});
        p.push_back({"gamma 9",
                     [st](std::vector<double>& x) { qxGammaDev(kN, 9, 0, x.data(), st.get()); },
                     [eng](std::vector<double>& x) {
                         // Shape 9 and scale 1, so the reference samples have mean 9.
                         std::gamma_distribution<double> d(9, 1);
                         for (double& v : x) v = d(*eng);
                     }});
        return p;
    }();
    return pairs;
}

// Returns the best time per call in seconds: the minimum over seven rounds of the mean of eight
// calls. Taking the minimum drops rounds slowed by other load.
double BestTime(const std::function<void(std::vector<double>&)>& f)
{
    std::vector<double> x(kN);
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        // Eight calls between two clock readings make the cost of the readings small: 4 ms for the
        // round counts as 0.5 ms per call.
        for (int r = 0; r < 8; ++r) f(x);
        std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        best = std::min(best, d.count() / 8);
        benchmark::DoNotOptimize(x.data());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    // Registers two benchmarks per pair at run time, named for example "sine kestrel" and "sine
    // std". This has to happen before RunSpecifiedBenchmarks, which runs what is registered by
    // then.
    for (const Pair& p : Pairs()) {
        for (int which = 0; which < 2; ++which) {
            auto f = which == 0 ? p.lib : p.ref;
            std::string name = std::string(p.name) + (which == 0 ? " kestrel" : " std");
            // f is captured by value because the local variable is gone when the benchmark finally
            // runs.
            benchmark::RegisterBenchmark(name.c_str(), [f](benchmark::State& s) {
                std::vector<double> x(kN);
                for (auto _ : s) {
                    f(x);
                    benchmark::DoNotOptimize(x.data());
                }
                s.SetItemsProcessed(s.iterations() * kN);
            });
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-18s %12s %12s %8s\n", "65536 samples", "kestrel us", "std us", "ratio");
    for (const Pair& p : Pairs()) {
        // The table is measured separately with BestTime, so it does not depend on which
        // benchmarks a command-line filter selected.
        const double a = BestTime(p.lib), b = BestTime(p.ref);
        // A ratio below 1 means the library is faster: 500 us against 1000 us prints 0.50.
        std::printf("%-18s %12.1f %12.1f %8.2f\n", p.name, a * 1e6, b * 1e6, a / b);
    }
    return 0;
}
