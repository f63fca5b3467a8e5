// Times CxYVFFT and ReYVFFT at Rader primes: chains of nested ones (1019, 2039, 4079,
// 10007 on the zero-padded route) and others (65537, 1048573, 8388593), with FFTW's
// complex DFT and R2HC (FFTW_MEASURE) beside them up to 10^5 (its planning of the
// largest primes takes minutes), then prints the ratios engine / FFTW.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Timing.h"
#include "yvfft/yvfft.h"
#ifdef KESTREL_HAVE_FFTW3
#include "FftwReference.h"
#endif

namespace {

// Rader's method turns a prime p into a cyclic convolution of length p - 1. Here 4078 = 2 * 2039
// and 2038 = 2 * 1019, which makes the nested chain; 65536 is a pure power of two.
const int kPrimes[] = {1019, 2039, 4079, 10007, 65537, 1048573, 8388593};
// Used both when registering the FFTW benchmarks and when printing ratios, so 65537 is the largest
// prime compared.
const int kFftwUpTo = 100000;

// Both the engine's buffers and FFTW's data come from these two functions, which keeps the ratios
// on equal input.
double DataRe(int k) { return std::sin(0.37 * k) + (k % 3) * 0.25; }
double DataIm(int k) { return std::cos(0.11 * k) - (k % 5) * 0.125; }

// Split layout in one block: real parts at 0 to n - 1, imaginary parts at n to 2n - 1. The plan is
// made once per object, outside the timed calls.
struct RaderPrime {
    int n;
    yvfft_table* plan;
    std::vector<double> in, out;
    explicit RaderPrime(int n) : n(n), plan(create_yvfft_table(n)), in(2 * (size_t)n), out(2 * (size_t)n)
    {
        for (int k = 0; k < n; ++k) {
            in[k] = DataRe(k);
            in[n + k] = DataIm(k);
        }
    }
    ~RaderPrime() { destroy_yvfft_table(plan); }
    void Cx() { CxYVFFT(plan, in.data(), in.data() + n, out.data(), out.data() + n, 1, 1, n); }
    // Uses only the real half of the input, which Cx leaves unchanged by writing to a separate
    // buffer.
    void Re() { ReYVFFT(plan, in.data(), out.data(), 1, 1, n); }
};

void Primes(benchmark::internal::Benchmark* b)
{
    for (int n : kPrimes) b->Arg(n);
}

BENCHMARK(kbench::Bench<RaderPrime, &RaderPrime::Cx>)->Name("CxYVFFT")->Apply(Primes);
BENCHMARK(kbench::Bench<RaderPrime, &RaderPrime::Re>)->Name("ReYVFFT")->Apply(Primes);

#ifdef KESTREL_HAVE_FFTW3
struct Data {
    static double Re(int k) { return DataRe(k); }
    static double Im(int k) { return DataIm(k); }
};
using Fftw = kbench::Fftw<Data>;

void Reference(benchmark::internal::Benchmark* b)
{
    for (int n : kPrimes)
        if (n <= kFftwUpTo) b->Arg(n);
}
BENCHMARK(kbench::Bench<Fftw, &Fftw::Cx>)->Name("fftw_dft")->Apply(Reference);
BENCHMARK(kbench::Bench<Fftw, &Fftw::R2hc>)->Name("fftw_r2hc")->Apply(Reference);

void PrintRatios()
{
    std::printf("\nRader primes, engine / FFTW_MEASURE (best of seven batches)\n");
    std::printf("%9s %10s %7s %10s %7s\n", "n", "Cx us", "Cx/M", "Re us", "Re/hcM");
    for (int n : kPrimes) {
        if (n > kFftwUpTo) continue;
        RaderPrime e(n);
        Fftw f(n);
        const double ec = kbench::BestTime<RaderPrime, &RaderPrime::Cx>(e, n);
        const double er = kbench::BestTime<RaderPrime, &RaderPrime::Re>(e, n);
        const double fc = kbench::BestTime<Fftw, &Fftw::Cx>(f, n);
        const double fr = kbench::BestTime<Fftw, &Fftw::R2hc>(f, n);
        // Times are in seconds, hence the factor 1e6 for microseconds; a ratio above 1 means the
        // engine is slower.
        std::printf("%9d %10.2f %7.2f %10.2f %7.2f\n", n, ec * 1e6, ec / fc, er * 1e6, er / fr);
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
    // The variable's mere presence skips the ratios, whatever its value. A benchmark filter does
    // not affect them, since PrintRatios walks the prime list itself.
    if (!std::getenv("KESTREL_BENCH_NO_RATIOS")) PrintRatios();
#endif
    return 0;
}
