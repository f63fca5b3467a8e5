// Sylvester81_head beside the bare LAPACK route it wraps (two dgees, the transform of
// C by the Schur vectors, dtrsyl and the transform back, all on column-major copies),
// and the dense Kronecker fallback at m n = 1600 (triangular A and B sharing eigenvalues
// with -B, so the triangular solver reports the equation singular) beside a bare dgelsd of that system. The
// counter vs_lapack is the entry point's time over the bare calls' in the same run.
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<double> Random(size_t n, uint64_t seed)
{
    std::vector<double> v(n);
    for (auto& x : v) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        x = double(seed >> 11) * 0x1.0p-53 - 0.5;
    }
    return v;
}

void Schur(std::vector<double>& a, std::vector<double>& q, la_int n)
{
    std::vector<double> wr(n), wi(n);
    la_logical bw = 0;
    la_int sdim = 0, info = 0, lw = -1;
    double w = 0;
    dgees_("V", "N", nullptr, &n, a.data(), &n, &sdim, wr.data(), wi.data(), q.data(), &n, &w, &lw, &bw, &info, 1, 1);
    lw = la_int(w);
    std::vector<double> work(lw);
    dgees_("V", "N", nullptr, &n, a.data(), &n, &sdim, wr.data(), wi.data(), q.data(), &n, work.data(), &lw, &bw,
           &info, 1, 1);
}

double BareSylvester(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& c, int n)
{
    std::vector<double> ta = a, tb = b, x = c, q(a.size()), p(b.size()), f(c.size());
    auto t0 = Clock::now();
    Schur(ta, q, n);
    Schur(tb, p, n);
    cblas_dgemm(CblasColMajor, CblasTrans, CblasNoTrans, n, n, n, 1, q.data(), n, x.data(), n, 0, f.data(), n);
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1, f.data(), n, p.data(), n, 0, x.data(), n);
    la_int nl = n, one = 1, info = 0;
    double scale = 1;
    dtrsyl_("N", "N", &one, &nl, &nl, ta.data(), &nl, tb.data(), &nl, x.data(), &nl, &scale, &info, 1, 1);
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, n, n, n, 1, q.data(), n, x.data(), n, 0, f.data(), n);
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, n, n, n, 1, f.data(), n, p.data(), n, 0, x.data(), n);
    benchmark::DoNotOptimize(x.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void SylvesterSchurRoute(benchmark::State& st)
{
    const int n = int(st.range(0));
    const auto a = Random(size_t(n) * n, 1), b = Random(size_t(n) * n, 2), c = Random(size_t(n) * n, 3);
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    auto B = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    auto C = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, n, n));
    std::memcpy((*A)->elt, a.data(), a.size() * sizeof(double));
    std::memcpy((*B)->elt, b.data(), b.size() * sizeof(double));
    double mine = 0, bare = 0, scale = 0;
    intnum pert = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy((*C)->elt, c.data(), c.size() * sizeof(double));
        st.ResumeTiming();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(Sylvester81_head(A, B, C, 0, 0, 1, 0, &scale, &pert));
        mine += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        bare += BareSylvester(a, b, c, n);
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = mine / bare;
    qhFreeArray(A);
    qhFreeArray(B);
    qhFreeArray(C);
}

// Upper triangular m x m (row-major) with the diagonal 1..m plus a pseudo-random
// upper part; negated diagonal when neg.
std::vector<double> Triangular(int m, uint64_t seed, bool neg)
{
    auto r = Random(size_t(m) * m, seed);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            double& v = r[size_t(i) * m + j];
            if (j < i) v = 0;
            if (j == i) v = neg ? -(i + 1.0) : i + 1.0;
        }
    return r;
}

// dgelsd of the column-major Kronecker system I (x) A + B^T (x) I of A X + X B = C.
double BareKronecker(const std::vector<double>& a, const std::vector<double>& b, int m, const std::vector<double>& c)
{
    const la_int N = m * m;
    std::vector<double> h(size_t(N) * N, 0.0), rhs(static_cast<size_t>(N)), s(static_cast<size_t>(N));
    auto t0 = Clock::now();
    for (int i = 0; i < m; ++i)
        for (int p = 0; p < m; ++p) {
            rhs[size_t(i) * m + p] = c[size_t(p) * m + i];
            for (int q = 0; q < m; ++q) h[size_t(i * m + p) + size_t(i * m + q) * N] += a[size_t(p) * m + q];
            for (int k = 0; k < m; ++k) h[size_t(k * m + p) + size_t(i * m + p) * N] += b[size_t(i) * m + k];
        }
    la_int one = 1, rank = 0, info = 0, lw = -1;
    la_int nlvl = 11;
    std::vector<la_int> iw(size_t(N) * (3 * nlvl + 11));
    double rc = 2.220446049250313e-16 * N, w = 0;
    dgelsd_(&N, &N, &one, h.data(), &N, rhs.data(), &N, s.data(), &rc, &rank, &w, &lw, iw.data(), &info);
    lw = la_int(w);
    std::vector<double> work(lw);
    dgelsd_(&N, &N, &one, h.data(), &N, rhs.data(), &N, s.data(), &rc, &rank, work.data(), &lw, iw.data(), &info);
    benchmark::DoNotOptimize(rhs.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void SylvesterKroneckerFallback(benchmark::State& st)
{
    const int m = 40;  // m n = 1600, the largest dense system
    // Triangular A and B with the eigenvalues 1..40 and -1..-40: A X + X B is singular
    // with a 40-dimensional null space, and the system is full otherwise.
    const auto a = Triangular(m, 5, false), b = Triangular(m, 6, true), c = Random(size_t(m) * m, 4);
    auto A = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, m, m));
    auto B = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, m, m));
    auto C = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, m, m));
    std::memcpy((*A)->elt, a.data(), a.size() * sizeof(double));
    std::memcpy((*B)->elt, b.data(), b.size() * sizeof(double));
    double mine = 0, bare = 0, scale = 0;
    intnum pert = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy((*C)->elt, c.data(), c.size() * sizeof(double));
        st.ResumeTiming();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(Sylvester81_head(A, B, C, 0, 0, 1, 1, &scale, &pert));
        mine += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        bare += BareKronecker(a, b, m, c);
        st.ResumeTiming();
    }
    st.counters["perturbed"] = pert;
    st.counters["vs_lapack"] = mine / bare;
    qhFreeArray(A);
    qhFreeArray(B);
    qhFreeArray(C);
}

}  // namespace

BENCHMARK(SylvesterSchurRoute)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(SylvesterKroneckerFallback)->Unit(benchmark::kMillisecond)->Iterations(2);
