// MatrixExp_head at n = 100 and norms 1, 100 and 1000 beside GSL's
// gsl_linalg_exponential_ss (double precision mode) on the same matrix, timed in the
// same run; the counter vs_gsl is the entry point's time over GSL's. MatrixLn_head at
// n = 50 on e^B of a matrix B of norm 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef KESTREL_HAVE_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_matrix.h>
#endif

#include "kestrel/linalg.h"
#include "quillon_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// A mostly skew-symmetric matrix (e^A stays in range) scaled to infinity norm `norm`.
std::vector<double> Data(int n, double norm)
{
    std::vector<double> a(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Swapping i and j flips the sign of s, so this part is skew-symmetric with a zero
            // diagonal. The small cosine term on the next line breaks the exact symmetry.
            const double s = std::sin(0.37 * (i * n + j)) - std::sin(0.37 * (j * n + i));
            a[size_t(i) * n + j] = s + 0.01 * std::cos(0.11 * (i + 3 * j));
        }
    double m = 0;
    for (int i = 0; i < n; ++i) {
        double r = 0;
        for (int j = 0; j < n; ++j) r += std::fabs(a[size_t(i) * n + j]);
        // The infinity norm is the largest sum of absolute values along a row. Scaling by norm / m
        // then sets it: with m = 50 and norm = 1000, each element is multiplied by 20.
        m = std::fmax(m, r);
    }
    for (auto& v : a) v *= norm / m;
    return a;
}

void Exp(benchmark::State& st)
{
    const int n = int(st.range(0));
    const double norm = double(st.range(1));
    const auto src = Data(n, norm);
    auto a = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    errnum err = 0;
    double entry = 0, ref = 0;
#ifdef KESTREL_HAVE_GSL
    gsl_set_error_handler_off();
    gsl_matrix* ga = gsl_matrix_alloc(n, n);
    gsl_matrix* ge = gsl_matrix_alloc(n, n);
    // A matrix from gsl_matrix_alloc has its rows packed without gaps and in row order, so one
    // block copy fills it.
    std::memcpy(ga->data, src.data(), sizeof(double) * src.size());
#endif
    for (auto _ : st) {
        st.PauseTiming();
        // MatrixExp_head puts its result in a, so the source is copied back before each pass;
        // otherwise the next pass would take the exponential of an exponential.
        std::memcpy((*a)->elt, src.data(), sizeof(double) * src.size());
        st.ResumeTiming();
        auto t0 = Clock::now();
        MatrixExp_head(a, &err);
        entry += std::chrono::duration<double>(Clock::now() - t0).count();
#ifdef KESTREL_HAVE_GSL
        st.PauseTiming();
        t0 = Clock::now();
        // GSL writes to ge and leaves ga as it was, so ga needs no refill. The pause keeps this
        // call out of the reported time.
        gsl_linalg_exponential_ss(ga, ge, GSL_PREC_DOUBLE);
        ref += std::chrono::duration<double>(Clock::now() - t0).count();
        st.ResumeTiming();
#endif
    }
    // Without GSL, ref stays 0 and the counter is left out, which also avoids a division by zero.
    if (ref > 0) st.counters["vs_gsl"] = entry / ref;
    if (err != 0) st.SkipWithError("exponential failed");
#ifdef KESTREL_HAVE_GSL
    gsl_matrix_free(ga);
    gsl_matrix_free(ge);
#endif
    qhFreeArray(a);
}

void Ln(benchmark::State& st)
{
    const int n = int(st.range(0));
    auto src = Data(n, 1.0);
    // Shifts the diagonal by at most 0.05, so the norm stays between 0.95 and 1.05.
    for (int i = 0; i < n; ++i) src[size_t(i) * n + i] += 0.05 * std::cos(double(i));
    auto a = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    // The result is complex because the logarithm of a real matrix need not be real.
    auto l = static_cast<CxFlNum2DH>(qhNewArray2D(kHostTypeComplexDouble, 0, 0));
    errnum err = 0;
    std::memcpy((*a)->elt, src.data(), sizeof(double) * src.size());
    // Turns a into e^B once, outside the timed loop. Each pass then reads the same a, so
    // MatrixLn_head must not change it.
    MatrixExp_head(a, &err);
    for (auto _ : st) MatrixLn_head(a, l, &err);
    // Only negative codes count as failure here; a positive one lets the benchmark stand.
    if (err < 0) st.SkipWithError("logarithm failed");
    qhFreeArray(a);
    qhFreeArray(l);
}

}  // namespace

// The argument pairs are the size and the norm, read back as range(0) and range(1).
BENCHMARK(Exp)->Args({100, 1})->Args({100, 100})->Args({100, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(Ln)->Arg(50)->Unit(benchmark::kMillisecond);
