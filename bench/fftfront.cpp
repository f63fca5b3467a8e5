// Cost of the FFT front ends over the bare drivers: the same transform through the
// host entry point (plan box lookup, output resize, size word) and straight on a
// held plan.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kestrel/transform.h"
#include "quillon_host.h"
#include "yvfft/yvfft.h"

namespace {

std::vector<complexnum> Signal(int n)
{
    std::vector<complexnum> v(n);
    for (int i = 0; i < n; ++i) v[i] = {std::sin(0.1 * i), std::cos(0.37 * i)};
    return v;
}

void CxDriver(benchmark::State& st)
{
    const int n = int(st.range(0));
    auto x = Signal(n);
    std::vector<complexnum> y(n);
    yvfft_table* plan = create_yvfft_table(n);
    for (auto _ : st) {
        CxYVFFT(plan, &x[0].re, &x[0].im, &y[0].re, &y[0].im, 2, 2, n);
        benchmark::DoNotOptimize(y.data());
    }
    destroy_yvfft_table(plan);
}

void CxFrontEnd(benchmark::State& st)
{
    const int n = int(st.range(0));
    auto x = Signal(n);
    auto xH = static_cast<CxNum1DH>(qhNewArray1D(kHostTypeComplexDouble, n));
    auto yH = static_cast<CxNum1DH>(qhNewArray1D(kHostTypeComplexDouble, n));
    for (int i = 0; i < n; ++i) (*xH)->elt[i] = x[i];
    yvfft_table** slot = nullptr;
    for (auto _ : st) {
        CxYVFFTH(xH, yH, &slot);
        benchmark::DoNotOptimize((*yH)->elt);
    }
    qhRunCleanups();
    qhFreeArray(xH);
    qhFreeArray(yH);
}

void ReDriver(benchmark::State& st)
{
    const int n = int(st.range(0));
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = std::sin(0.1 * i) + 0.3 * std::cos(0.77 * i);
    std::vector<complexnum> y(n);
    yvfft_table* plan = create_yvfft_table(n);
    for (auto _ : st) {
        ReYVFFT(plan, x.data(), &y[0].re, 1, 2, n);
        qxHcplxToCplx(y.data(), n, 0);
        benchmark::DoNotOptimize(y.data());
    }
    destroy_yvfft_table(plan);
}

void ReFrontEnd(benchmark::State& st)
{
    const int n = int(st.range(0));
    auto xH = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    auto yH = static_cast<CxNum1DH>(qhNewArray1D(kHostTypeComplexDouble, n));
    for (int i = 0; i < n; ++i) (*xH)->elt[i] = std::sin(0.1 * i) + 0.3 * std::cos(0.77 * i);
    yvfft_table** slot = nullptr;
    for (auto _ : st) {
        ReYVFFTH(xH, yH, &slot);
        benchmark::DoNotOptimize((*yH)->elt);
    }
    qhRunCleanups();
    qhFreeArray(xH);
    qhFreeArray(yH);
}

}  // namespace

BENCHMARK(CxDriver)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(CxFrontEnd)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(ReDriver)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(ReFrontEnd)->Arg(8)->Arg(64)->Arg(1024)->Arg(16384);
