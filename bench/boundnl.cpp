// qxBoundNLFit on a bounded Gaussian peak with offset (four coefficients) of 100,
// 1,000 and 10,000 samples, through the model's one-pass callback and through
// central differences, beside scipy.optimize.least_squares (trf, analytic
// Jacobian, the same box and start; bench/boundnl_scipy.py), with the ratios
// printed after the Google Benchmark runs.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Timing.h"
#include "curveFit/BoundNLFit.h"

#ifndef KESTREL_SCIPY_SCRIPT
#define KESTREL_SCIPY_SCRIPT "bench/boundnl_scipy.py"
#endif

namespace {

// The three arrays run in step, one entry per coefficient, and each start value lies strictly
// inside its interval, as 0.9 does between 0.05 and 5.
const double kLo[] = {0.0, -5.0, 0.05, -1.0}, kHi[] = {10.0, 5.0, 5.0, 1.0};
const double kStart[] = {2.0, 0.7, 0.9, 0.0};

// Numeric only decides whether Run hands over the derivative callback; data, start and limits are
// the same for both variants.
template <bool Numeric>
struct Peak {
    std::vector<double> x, y, coef;
    double residue = 0;
    explicit Peak(int n) : x(n), y(n), coef(4)
    {
        for (int i = 0; i < n; ++i) {
            // Needs n >= 2, because the step is 4 / (n - 1); x then runs from -1 to 3.
            x[i] = -1.0 + 4.0 * i / (n - 1);
            const double t = (x[i] - 1.0) / 0.6;
            // The sine is a repeatable ripple of at most 0.01, so the peak does not fit exactly
            // yet the data are the same in every run.
            y[i] = 3.0 * std::exp(-0.5 * t * t) + 0.2 + 0.01 * std::sin(37.0 * i);
        }
    }
    void Run()
    {
        // Coefficients, iteration limit and lam go in through writable pointers, so they are set
        // afresh here; otherwise a repeated call could start from the previous fit's values.
        coef.assign(kStart, kStart + 4);
        intnum iters = 200;
        double lam = 0;
        qxBoundNLFit(x.data(), y.data(), nullptr, static_cast<sizenum>(x.size()), NLABX_LS, GaussianModelFun,
                     nullptr, Numeric ? nullptr : GaussianGradHessFun, coef.data(), kHi, kLo, 4, &iters, 1e-10, &lam,
                     nullptr, &residue, nullptr);
    }
};

using OnePass = Peak<false>;
using Differences = Peak<true>;

BENCHMARK(kbench::Bench<OnePass, &OnePass::Run>)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(kbench::Bench<Differences, &Differences::Run>)->Arg(100)->Arg(1000)->Arg(10000);

template <class T>
void Row(const char* label, int n, const std::map<std::string, double>& ref)
{
    T obj(n);
    // Passing n * 50 shrinks the batch, since a fit costs far more than one pass: n = 100 gives
    // 2^22 / 5000 = 838 fits per batch, n = 10000 gives 8.
    const double k = kbench::BestTime<T, &T::Run>(obj, n * 50);
    auto it = ref.find("least_squares/" + std::to_string(n));
    // A missing reference becomes 0, which prints as a ratio of 0 instead of dividing by it.
    const double s = it == ref.end() ? 0.0 : it->second;
    std::printf("%-28s %6d %12.1f %12.1f %8.3f   residue %.10g\n", label, n, k * 1e6, s * 1e6, s > 0 ? k / s : 0.0,
                obj.residue);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (std::getenv("KESTREL_BENCH_NO_SCIPY")) return 0;
    const auto ref = kbench::ReadTimings(std::string("/usr/bin/python3 ") + KESTREL_SCIPY_SCRIPT);
    if (ref.empty()) std::printf("\n(no reference timings: %s failed)\n", KESTREL_SCIPY_SCRIPT);
    std::printf("\n%-28s %6s %12s %12s %8s\n", "per fit", "n", "kestrel us", "scipy us", "ratio");
    for (int n : {100, 1000, 10000}) Row<OnePass>("qxBoundNLFit (one-pass)", n, ref);
    for (int n : {100, 1000, 10000}) Row<Differences>("qxBoundNLFit (differences)", n, ref);
    std::printf("ratio = kestrel time / scipy.optimize.least_squares time (trf, analytic Jacobian)\n");
    return 0;
}
