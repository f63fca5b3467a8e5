// qxGenLSFit on a 10,000 x 20 weighted problem (algorithm 0, SVD; algorithm 1, QR)
// beside the bare LAPACK calls it wraps, timed in the same run: dgesdd ('S') on a
// column-major copy with U'b and the scaled V sum, and dgeqrf, dormqr (Q'b) and
// dtrtrs. The counter vs_lapack is the core's time over the bare route's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "curveFit/CurveFit.h"
#include "linalg/LapackBindings.h"

extern "C" {
// LAPACK follows the Fortran convention: every argument goes by address, and the trailing size_t
// values are the hidden lengths of the character arguments. Hence dgeqrf has none, dormqr two and
// dtrtrs three.
void dgeqrf_(const la_int* m, const la_int* n, double* a, const la_int* lda, double* tau, double* work,
             const la_int* lwork, la_int* info);
void dormqr_(const char* side, const char* trans, const la_int* m, const la_int* n, const la_int* k, const double* a,
             const la_int* lda, const double* tau, double* c, const la_int* ldc, double* work, const la_int* lwork,
             la_int* info, size_t, size_t);
void dtrtrs_(const char* uplo, const char* trans, const char* diag, const la_int* n, const la_int* nrhs,
             const double* a, const la_int* lda, double* b, const la_int* ldb, la_int* info, size_t, size_t, size_t);
}

namespace {

constexpr int kRow = 10000, kCol = 20;

// H is row-major with kCol entries per row. The weights stay between 0.5 and 1.5, so no row drops
// out of the fit.
struct Problem {
    std::vector<double> H, y, w;
    Problem() : H(size_t(kRow) * kCol), y(kRow), w(kRow)
    {
        for (int i = 0; i < kRow; ++i) {
            for (int j = 0; j < kCol; ++j) H[size_t(i) * kCol + j] = std::sin(0.001 * (i + 1) * (j + 1) + j);
            y[i] = std::cos(0.003 * i);
            w[i] = 1.0 + 0.5 * std::sin(0.01 * i);
        }
    }
};

// The weighted column-major copy both bare routes start from.
void Weighted(const Problem& p, std::vector<double>& a, std::vector<double>& b)
{
    for (int i = 0; i < kRow; ++i) {
        // Scaling a row and its right-hand side by the root of the weight turns the weighted
        // problem into an ordinary one: with w = 0.64 both are multiplied by 0.8, and the squared
        // residual by 0.64. The caller must have sized a and b already.
        const double t = std::sqrt(std::fabs(p.w[i]));
        for (int j = 0; j < kCol; ++j) a[size_t(j) * kRow + i] = p.H[size_t(i) * kCol + j] * t;
        b[i] = p.y[i] * t;
    }
}

// Solves by coef = V S^-1 U'b, built up one singular triple at a time.
void BareSVD(const Problem& p, std::vector<double>& coef)
{
    std::vector<double> a(size_t(kRow) * kCol), b(kRow), s(kCol), u(size_t(kRow) * kCol), vt(size_t(kCol) * kCol);
    std::vector<la_int> iw(8 * kCol);
    Weighted(p, a, b);
    la_int m = kRow, n = kCol, lw = -1, info = 0;
    double q = 0;
    // With lw = -1 this is only a workspace query: the best size comes back in q and the matrix is
    // not factored yet.
    dgesdd_("S", &m, &n, a.data(), &m, s.data(), u.data(), &m, vt.data(), &n, &q, &lw, iw.data(), &info, 1);
    std::vector<double> work(static_cast<size_t>(q));
    lw = la_int(work.size());
    dgesdd_("S", &m, &n, a.data(), &m, s.data(), u.data(), &m, vt.data(), &n, work.data(), &lw, iw.data(), &info, 1);
    coef.assign(kCol, 0.0);
    for (int k = 0; k < kCol; ++k) {
        double d = 0;
        for (int i = 0; i < kRow; ++i) d += u[size_t(k) * kRow + i] * b[i];
        // A zero singular value contributes nothing instead of causing a division by zero. vt is
        // column-major, so element j * kCol + k is row k, column j of V', which is entry j of the
        // k-th right singular vector.
        if (s[k] > 0)
            for (int j = 0; j < kCol; ++j) coef[j] += d / s[k] * vt[size_t(j) * kCol + k];
    }
}

// Factors A = QR, replaces b by Q'b and solves R coef = Q'b. The order is fixed, since dormqr
// needs the reflectors that dgeqrf leaves in a and tau.
void BareQR(const Problem& p, std::vector<double>& coef)
{
    std::vector<double> a(size_t(kRow) * kCol), b(kRow), tau(kCol);
    Weighted(p, a, b);
    la_int m = kRow, n = kCol, one = 1, lw = -1, info = 0;
    double q1 = 0, q2 = 0;
    dgeqrf_(&m, &n, a.data(), &m, tau.data(), &q1, &lw, &info);
    dormqr_("L", "T", &m, &one, &n, a.data(), &m, tau.data(), b.data(), &m, &q2, &lw, &info, 1, 1);
    // One buffer serves both routines, so it takes the larger of the two queried sizes.
    std::vector<double> work(static_cast<size_t>(std::max(q1, q2)));
    lw = la_int(work.size());
    dgeqrf_(&m, &n, a.data(), &m, tau.data(), work.data(), &lw, &info);
    dormqr_("L", "T", &m, &one, &n, a.data(), &m, tau.data(), b.data(), &m, work.data(), &lw, &info, 1, 1);
    // R lies in the upper triangle of a, still with leading dimension m, and the solution
    // overwrites the first kCol entries of b.
    dtrtrs_("U", "N", "N", &n, &one, a.data(), &m, b.data(), &m, &info, 1, 1, 1);
    coef.assign(b.begin(), b.begin() + kCol);
}

// Alg picks both the algorithm inside qxGenLSFit and the bare route set against it, so the two
// sides always use the same kind of factorisation.
template <int Alg>
void GenLSFit(benchmark::State& st)
{
    using Clock = std::chrono::steady_clock;
    const Problem p;
    std::vector<double> coef(kCol), fit(kRow), ref;
    double mse = 0, entry = 0, bare = 0, diff = 0;
    errnum code = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        code |= qxGenLSFit(p.H.data(), kRow, kCol, p.y.data(), p.w.data(), coef.data(), fit.data(), &mse, nullptr,
                           Alg);
        auto t1 = Clock::now();
        // The bare route runs with the benchmark's clock paused, so the reported time is the
        // library's alone; the separate Clock readings supply both sides of the ratio. Alternating
        // them in each iteration exposes both to similar machine conditions.
        st.PauseTiming();
        auto t2 = Clock::now();
        if (Alg == 0)
            BareSVD(p, ref);
        else
            BareQR(p, ref);
        bare += std::chrono::duration<double>(Clock::now() - t2).count();
        st.ResumeTiming();
        entry += std::chrono::duration<double>(t1 - t0).count();
    }
    // Largest relative gap between the two coefficient sets of the last iteration; the tiny addend
    // only keeps a zero reference from dividing by zero.
    for (int j = 0; j < kCol; ++j) diff = std::fmax(diff, std::fabs(coef[j] - ref[j]) / (std::fabs(ref[j]) + 1e-300));
    st.counters["vs_lapack"] = entry / bare;
    st.counters["max_rel_diff"] = diff;
    if (code != 0) st.SkipWithError("qxGenLSFit failed");
}

}  // namespace

BENCHMARK(GenLSFit<0>)->Name("qxGenLSFit/svd")->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(GenLSFit<1>)->Name("qxGenLSFit/qr")->Unit(benchmark::kMillisecond)->MinTime(1.0);
