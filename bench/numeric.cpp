// Hot paths of the numeric and coordinate cores beside an outside reference timed in
// the same run: polynomial roots against LAPACK zgeev on the companion matrix, the
// 2-norm against cblas_dnrm2, the Euler rotation of points against cblas_dgemm.
// After the Google Benchmark table, main prints the ratio library / reference.
#include <benchmark/benchmark.h>
#include <cblas.h>

#include <chrono>
#include <complex>
#include <cstdio>
#include <random>
#include <vector>

#include "coordinate/Coordinate.h"
#include "numeric/Numeric.h"

// Sets three library routines against LAPACK and BLAS equivalents: polynomial roots, the 2-norm
// and the rotation of points. Each has a benchmark pair for the Google table, and PrintRatios then
// times the same pairs again with its own clock to print library time over reference time. Input
// is deterministic, so both sides of a pair work on equal data or on the same amount of it. The
// LAPACK routine is declared by hand with Fortran conventions, where each argument is a pointer.
extern "C" void zgeev_(const char* jobvl, const char* jobvr, const int* n, std::complex<double>* a, const int* lda,
                       std::complex<double>* w, std::complex<double>* vl, const int* ldvl, std::complex<double>* vr,
                       const int* ldvr, std::complex<double>* work, const int* lwork, double* rwork, int* info);

namespace {

// Seeding with n makes repeated calls return the same coefficients, so both root finders get the
// same polynomial. n coefficients give degree n - 1.
std::vector<complexnum> RandomPoly(int n)
{
    std::mt19937 g(n);
    std::normal_distribution<double> N;
    std::vector<complexnum> a(n);
    for (auto& c : a) c = {N(g), N(g)};
    return a;
}

void Roots(const std::vector<complexnum>& a, std::vector<complexnum>& out) { qxCxPolyRoots(a.data(), (int)a.size(), 100, out.data()); }

// Eigenvalues of the companion matrix (column-major), the usual outside method.
void CompanionRoots(const std::vector<complexnum>& a, std::vector<std::complex<double>>& w)
{
    int d = (int)a.size() - 1;
    // The matrix is rebuilt on each call because zgeev overwrites it. Allocation and setup
    // therefore count towards the reference time.
    std::vector<std::complex<double>> m((size_t)d * d, 0.0), work(4 * d);
    std::vector<double> rwork(2 * d);
    std::complex<double> lead(a[d].re, a[d].im);
    // Column-major, so j * d is row 0 of column j. The leading coefficient must not be zero. For
    // z^2 - 3z + 2, a = {2, -3, 1} gives the first row 3, -2; with the 1 below the diagonal, the
    // eigenvalues are 1 and 2.
    for (int j = 0; j < d; ++j) m[(size_t)j * d] = -std::complex<double>(a[d - 1 - j].re, a[d - 1 - j].im) / lead;
    for (int i = 1; i < d; ++i) m[(size_t)(i - 1) * d + i] = 1.0;
    int info, one = 1, lwork = 4 * d;
    // Both flags ask for eigenvalues alone, so the vector pointers may be null, but their leading
    // dimensions must still be at least 1. w needs room for d values.
    zgeev_("N", "N", &d, m.data(), &d, w.data(), nullptr, &one, nullptr, &one, work.data(), &lwork, rwork.data(), &info);
}

void BM_CxPolyRoots(benchmark::State& st)
{
    // The benchmark argument is the degree, hence one more coefficient. The output has that size
    // too, one entry more than there are roots.
    auto a = RandomPoly((int)st.range(0) + 1);
    std::vector<complexnum> out(a.size());
    for (auto _ : st) Roots(a, out);
}
void BM_Zgeev(benchmark::State& st)
{
    auto a = RandomPoly((int)st.range(0) + 1);
    std::vector<std::complex<double>> w(a.size());
    for (auto _ : st) CompanionRoots(a, w);
}
BENCHMARK(BM_CxPolyRoots)->Arg(10)->Arg(30)->Arg(100);
BENCHMARK(BM_Zgeev)->Arg(10)->Arg(30)->Arg(100);

std::vector<double> Data(int n)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = std::sin(0.37 * i) * 3 + 0.1;
    return v;
}
void BM_UnitVectorNorm2(benchmark::State& st)
{
    auto x = Data((int)st.range(0));
    double norm;
    for (auto _ : st) {
        qxUnitVector(x.data(), (int)x.size(), 2.0, &norm, 0);
        benchmark::DoNotOptimize(norm);
    }
}
void BM_Dnrm2(benchmark::State& st)
{
    auto x = Data((int)st.range(0));
    for (auto _ : st) benchmark::DoNotOptimize(cblas_dnrm2((int)x.size(), x.data(), 1));
}
BENCHMARK(BM_UnitVectorNorm2)->Arg(10000);
BENCHMARK(BM_Dnrm2)->Arg(10000);

void BM_EulerRotation(benchmark::State& st)
{
    int n = (int)st.range(0);
    // The outputs are separate arrays, so each pass rotates the same input points.
    auto x = Data(n), y = Data(n), z = Data(n), xo = x, yo = y, zo = z;
    for (auto _ : st) qxCoordRotationEuler(x.data(), y.data(), z.data(), n, 0.3, 1.1, -0.4, 5, xo.data(), yo.data(), zo.data());
}
void BM_DgemmRotation(benchmark::State& st)
{
    int n = (int)st.range(0);
    // The points form a 3 x n row-major matrix: n x values, then n y values, then n z values.
    auto p = Data(3 * n), q = p;
    double d[9];
    // The direction matrix is computed once outside the loop, so the reference times the bare
    // product, while the library call takes the angles on each pass.
    qxEuler2Direction(0.3, 1.1, -0.4, 5, d);
    for (auto _ : st)
        cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, 3, n, 3, 1.0, d, 3, p.data(), n, 0.0, q.data(), n);
}
BENCHMARK(BM_EulerRotation)->Arg(100000);
BENCHMARK(BM_DgemmRotation)->Arg(100000);

// Mean seconds per call over reps, with no warm-up and no choice of a best run.
template <class F>
double Seconds(F f, int reps)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

void PrintRatios()
{
    std::printf("\n%-28s %12s %12s %8s\n", "case", "library us", "reference us", "ratio");
    for (int d : {10, 30, 100}) {
        auto a = RandomPoly(d + 1);
        std::vector<complexnum> out(a.size());
        std::vector<std::complex<double>> w(a.size());
        // Degree 100 costs far more per call, so it gets a tenth of the repetitions.
        int reps = d == 100 ? 200 : 2000;
        double t1 = Seconds([&] { Roots(a, out); }, reps), t2 = Seconds([&] { CompanionRoots(a, w); }, reps);
        std::printf("roots degree %-15d %12.2f %12.2f %8.2f\n", d, t1 * 1e6, t2 * 1e6, t1 / t2);
    }
    auto x = Data(10000);
    double norm, sink = 0;
    // Adding each norm to sink, which is handed to DoNotOptimize at the end, keeps the compiler
    // from removing the work.
    double t1 = Seconds([&] { qxUnitVector(x.data(), 10000, 2.0, &norm, 0); sink += norm; }, 5000);
    double t2 = Seconds([&] { sink += cblas_dnrm2(10000, x.data(), 1); }, 5000);
    std::printf("%-28s %12.2f %12.2f %8.2f\n", "2-norm n=10000", t1 * 1e6, t2 * 1e6, t1 / t2);
    int n = 100000;
    auto px = Data(n), py = Data(n), pz = Data(n), ox = px, oy = py, oz = pz, p3 = Data(3 * n), q3 = p3;
    double d[9];
    qxEuler2Direction(0.3, 1.1, -0.4, 5, d);
    // Same angles and mode as the matrix d above, so both sides apply a rotation of 100000 points.
    t1 = Seconds([&] { qxCoordRotationEuler(px.data(), py.data(), pz.data(), n, 0.3, 1.1, -0.4, 5, ox.data(), oy.data(), oz.data()); }, 200);
    t2 = Seconds([&] { cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, 3, n, 3, 1.0, d, 3, p3.data(), n, 0.0, q3.data(), n); }, 200);
    std::printf("%-28s %12.2f %12.2f %8.2f\n", "Euler rotation n=100000", t1 * 1e6, t2 * 1e6, t1 / t2);
    benchmark::DoNotOptimize(sink);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Called whatever benchmarks a filter selected, so the ratio table is printed in full.
    PrintRatios();
    return 0;
}
