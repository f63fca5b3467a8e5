// SVD_head and EqsSetBySVDDri_head beside one bare dgesdd ('S') and one bare dgelsd
// on the same n x n data, timed in the same run; the counter vs_lapack is the entry
// point's time over the bare call's. The bare calls get their workspaces ready-made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LapackBindings.h"
#include "quillon_host.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fills the matrix from the element index alone, so both sides of a comparison and repeated runs
// see the same numbers. The stride n + 1 lands on the diagonal: for n = 100 the indices 0, 101,
// 202 and so on get the extra 2.0.
std::vector<double> Data(int n)
{
    std::vector<double> a(size_t(n) * n);
    for (size_t i = 0; i < a.size(); ++i) a[i] = std::sin(0.37 * double(i)) + (i % (n + 1) == 0 ? 2.0 : 0.0);
    return a;
}

// Returns a new handle that the caller must release with qhFreeArray. A null v skips the copy,
// which is how the 0 x 0 result arrays are made.
FlNum2DH Matrix(int rows, int cols, const double* v)
{
    auto h = static_cast<FlNum2DH>(qhNewArray2D(kHostTypeDouble, rows, cols));
    if (v) std::memcpy((*h)->elt, v, sizeof(double) * size_t(rows) * cols);
    return h;
}

// One bare economy dgesdd with everything allocated beforehand.
struct BareSvd {
    int n;
    std::vector<double> a, s, u, vt, work;
    std::vector<la_int> iwork;
    // n is declared first and so initialized first; the vector sizes after it read the member, and
    // moving it below them would size them from garbage.
    explicit BareSvd(int n_) : n(n_), a(size_t(n) * n), s(n), u(size_t(n) * n), vt(size_t(n) * n), iwork(8 * n)
    {
        la_int N = n, lwork = -1, info = 0;
        double q = 0;
        // With lwork = -1 dgesdd factors nothing and only writes its preferred work length into q,
        // so Run never allocates.
        dgesdd_("S", &N, &N, a.data(), &N, s.data(), u.data(), &N, vt.data(), &N, &q, &lwork, iwork.data(), &info, 1);
        work.resize(size_t(q));
    }
    void Run(const std::vector<double>& src)
    {
        a = src;  // dgesdd destroys its input
        la_int N = n, lwork = la_int(work.size()), info = 0;
        auto t0 = Clock::now();
        dgesdd_("S", &N, &N, a.data(), &N, s.data(), u.data(), &N, vt.data(), &N, work.data(), &lwork, iwork.data(),
                &info, 1);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    // Summed over every Run, counting only the LAPACK call; the copy of the input stays outside
    // the clock.
    double seconds = 0;
};

struct BareLsq {
    int n;
    std::vector<double> a, b, s, work;
    std::vector<la_int> iwork;
    explicit BareLsq(int n_) : n(n_), a(size_t(n) * n), b(n), s(n)
    {
        la_int N = n, one = 1, rank = 0, lwork = -1, info = 0;
        // Singular values below rcond times the largest one count as zero in dgelsd; for n = 1000
        // the cutoff is about 2.2e-13. Run has to use the same value.
        double rcond = n * 2.220446049250313e-16, q = 0;
        la_int liw = 0;
        // The query below writes the needed integer workspace length into iwork[0], so one element
        // must exist before the call.
        iwork.resize(1);
        dgelsd_(&N, &N, &one, a.data(), &N, b.data(), &N, s.data(), &rcond, &rank, &q, &lwork, iwork.data(), &info);
        liw = iwork[0];
        work.resize(size_t(q));
        iwork.resize(size_t(liw));
    }
    void Run(const std::vector<double>& src, const std::vector<double>& rhs)
    {
        // dgelsd overwrites the matrix and puts the solution into b, so both are restored before
        // the clock starts.
        a = src;
        b = rhs;
        la_int N = n, one = 1, rank = 0, lwork = la_int(work.size()), info = 0;
        double rcond = n * 2.220446049250313e-16;
        auto t0 = Clock::now();
        dgelsd_(&N, &N, &one, a.data(), &N, b.data(), &N, s.data(), &rcond, &rank, work.data(), &lwork, iwork.data(),
                &info);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    double seconds = 0;
};

void SvdHead(benchmark::State& st)
{
    const int n = int(st.range(0));
    const auto src = Data(n);
    // v and w go in empty, so any sizing for the results falls inside the timed call.
    FlNum2DH a = Matrix(n, n, nullptr), v = Matrix(0, 0, nullptr);
    auto w = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    BareSvd bare(n);
    errnum err = 0;
    double entry = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::memcpy((*a)->elt, src.data(), sizeof(double) * src.size());  // U replaced A last time
        (*a)->rows = (*a)->cols = n;
        st.ResumeTiming();
        auto t0 = Clock::now();
        SVD_head(a, w, v, &err);
        entry += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        bare.Run(src);
        st.ResumeTiming();
    }
    // Both totals cover the same number of iterations, so their quotient is also the ratio of the
    // mean times.
    st.counters["vs_lapack"] = entry / bare.seconds;
    if (err != 0) st.SkipWithError("SVD failed");
    qhFreeArray(a);
    qhFreeArray(v);
    qhFreeArray(w);
}

void EqsHead(benchmark::State& st)
{
    const int n = int(st.range(0));
    const auto src = Data(n);
    std::vector<double> rhs(n);
    for (int i = 0; i < n; ++i) rhs[i] = std::cos(0.3 * i);
    // a and b are filled once, before the loop, so the iterations rely on the solver leaving its
    // inputs unchanged.
    FlNum2DH a = Matrix(n, n, src.data()), b = Matrix(n, 1, rhs.data()), x = Matrix(0, 0, nullptr);
    BareLsq bare(n);
    errnum code = 0;
    double entry = 0;
    for (auto _ : st) {
        auto t0 = Clock::now();
        code = EqsSetBySVDDri_head(a, b, x);
        entry += std::chrono::duration<double>(Clock::now() - t0).count();
        st.PauseTiming();
        bare.Run(src, rhs);
        st.ResumeTiming();
    }
    st.counters["vs_lapack"] = entry / bare.seconds;
    // Only a negative code counts as failure here; a positive one is accepted.
    if (code < 0) st.SkipWithError("solve failed");
    qhFreeArray(a);
    qhFreeArray(b);
    qhFreeArray(x);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

BENCHMARK(SvdHead)->Name("SVD_head")->Apply(Sizes);
BENCHMARK(EqsHead)->Name("EqsSetBySVDDri_head")->Apply(Sizes);
