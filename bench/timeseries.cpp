// Convolution (both domains) and CxConvolution entry points at the sizes of
// bench/scipy_convolve.py; after the Google Benchmark runs, the same cases are
// timed again beside scipy.signal.convolve (run through that script) and the
// ratios printed. KESTREL_BENCH_NO_SCIPY=1 skips the comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "kestrel/timeseries.h"
#include "support/HostArray.h"

#ifndef KESTREL_SCIPY_SCRIPT
// The default path is relative, so it resolves only when the program is started from the directory
// that holds bench; a build can define the macro to override it.
#define KESTREL_SCIPY_SCRIPT "bench/scipy_convolve.py"
#endif

namespace {

const std::pair<int, int> kSizes[] = {{1000, 31}, {100000, 101}, {100000, 100000}, {1 << 20, 1025}};

// Holds the inputs and results of one benchmark case. Real and complex inputs are both built
// whichever kind is asked for, and the output arrays live as long as the case, so repeated runs
// write into the same ones.
struct Case {
    bool complex;
    int domain, nx, ny;
    kxtest::RealArray x, y, out;
    kxtest::CxArray cx, cy, cout;
    Case(bool c, int d, int nx_, int ny_)
        : complex(c), domain(d), nx(nx_), ny(ny_), x(Random(nx_)), y(Random(ny_)), cx(CxRandom(nx_)),
          cy(CxRandom(ny_))
    {
    }
    static std::vector<double> Random(int n)
    {
        // The length is the seed, so a given length always yields the same signal; in the 100000 x
        // 100000 case x and y are therefore identical.
        std::mt19937_64 g(n);
        std::normal_distribution<double> d;
        std::vector<double> v(n);
        for (double& e : v) e = d(g);
        return v;
    }
    static std::vector<complexnum> CxRandom(int n)
    {
        // The imaginary parts come from a sequence one longer, hence seeded differently, so they
        // do not repeat the real parts. Reading b[i + 1] ends at index n, its last element.
        std::vector<double> a = Random(n), b = Random(n + 1);
        std::vector<complexnum> v(n);
        for (int i = 0; i < n; ++i) v[i] = {a[i], b[i + 1]};
        return v;
    }
    errnum Run()
    {
        if (complex) return CxConvolution(cx, cy, cout, domain, 0, 0);
        errnum err = 0;
        // Convolution takes the domain by pointer and reports through err, while CxConvolution
        // returns its code; Run turns both into one return value.
        intnum d = domain;
        Convolution(x, y, out, &d, &err);
        return err;
    }
};

// The product is formed in double because 10^5 * 10^5 does not fit an int. The limit also drops
// the complex direct case of 2^20 by 1025, about 1.07e9 products, and keeps 10^5 by 101.
bool Skipped(bool complex, int domain, int nx, int ny)
{
    // Complex direct sums of 10^10 products take minutes; scipy's are not timed either.
    return complex && domain == 0 && static_cast<double>(nx) * ny > 1e9;
}

void BM_Convolution(benchmark::State& st)
{
    const bool complex = st.range(0) != 0;
    Case c(complex, static_cast<int>(st.range(1)), static_cast<int>(st.range(2)), static_cast<int>(st.range(3)));
    for (auto _ : st)
        if (c.Run() != 0) st.SkipWithError("convolution failed");
    st.SetLabel(std::string(complex ? "CxConvolution" : "Convolution") + (c.domain ? " fft" : " direct"));
}

void Args(benchmark::internal::Benchmark* b)
{
    // The order of the four arguments must match the st.range(0) to st.range(3) reads in
    // BM_Convolution.
    for (int complex = 0; complex < 2; ++complex)
        for (int domain = 0; domain < 2; ++domain)
            for (auto [nx, ny] : kSizes)
                if (!Skipped(complex, domain, nx, ny)) b->Args({complex, domain, nx, ny});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Convolution)->Apply(Args);

// The first run is a warm-up and the second sets the repeat count, aiming at rounds of about 50
// ms. A 2 ms case gets 25 calls in each of 5 rounds; a 0.6 s case gets one call in one round. The
// result is seconds per call, from the fastest round.
double BestTime(Case& c)
{
    c.Run();
    auto t0 = std::chrono::steady_clock::now();
    c.Run();
    const double one = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The floor of 1e-9 guards the division when the clock shows no elapsed time, and the outer
    // max keeps at least one call for slow cases.
    const int reps = std::max(1, static_cast<int>(0.05 / std::max(one, 1e-9)));
    const int rounds = one * reps > 0.5 ? 1 : 5;
    double best = one;
    for (int r = 0; r < rounds; ++r) {
        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < reps; ++i) c.Run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps);
    }
    return best;
}

void PrintRatios()
{
    std::map<std::tuple<bool, int, int, int>, double> scipy;
    const std::string cmd = std::string("/usr/bin/python3 ") + KESTREL_SCIPY_SCRIPT;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char kind[16], method[16];
        int nx, ny;
        double t;
        // Each line must read kind, method, nx, ny, seconds; reading stops at the first that does
        // not. The width 15 leaves room for the terminator in the 16-byte buffers.
        while (std::fscanf(p, "%15s %15s %d %d %lf", kind, method, &nx, &ny, &t) == 5)
            scipy[{std::string(kind) == "complex", std::string(method) == "fft", nx, ny}] = t;
        pclose(p);
    }
    // An empty map does not end the function: the table is still printed with the kestrel times.
    if (scipy.empty()) std::printf("\n(no scipy timings: %s failed)\n", cmd.c_str());
    std::printf("\n%-14s %-7s %8s %7s %12s %12s %8s\n", "entry point", "domain", "nx", "ny", "kestrel ms", "scipy ms",
                "ratio");
    for (int complex = 0; complex < 2; ++complex)
        for (int domain = 0; domain < 2; ++domain)
            for (auto [nx, ny] : kSizes) {
                if (Skipped(complex, domain, nx, ny)) continue;
                Case c(complex, domain, nx, ny);
                const double k = BestTime(c);
                auto it = scipy.find({complex != 0, domain, nx, ny});
                // A case without a scipy timing shows 0.000 ms and ratio 0.00, which also avoids
                // dividing by zero.
                const double s = it == scipy.end() ? 0.0 : it->second;
                std::printf("%-14s %-7s %8d %7d %12.3f %12.3f %8.2f\n", complex ? "CxConvolution" : "Convolution",
                            domain ? "fft" : "direct", nx, ny, k * 1e3, s * 1e3, s > 0 ? k / s : 0.0);
            }
    std::printf("ratio = kestrel time / scipy.signal.convolve time (method 'direct' or 'fft')\n");
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!std::getenv("KESTREL_BENCH_NO_SCIPY")) PrintRatios();
    return 0;
}
