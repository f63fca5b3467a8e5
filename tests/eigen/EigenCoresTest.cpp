// Eigenvalue cores against numpy and mpmath tables: real general (through the entry
// point), complex general on both sides of the switch to the library's own solver,
// symmetric and Hermitian, and the structured matrices the own solver must get exact.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eigen/EigenSupport.h"
#include "kestrel/linalg.h"
#include "linalg/Eigen.h"
#include "linalg/LinAlgTestSupport.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;
using namespace eigtest;

namespace {

constexpr double kEps = 2.220446049250313e-16;

TEST(RealGeneral, TableThroughEntryPoint)
{
    for (auto& r : LoadTable("eigen/real_general.txt")) {
        latest::Row row(r);
        const int n = row.Int();
        const std::vector<double> a = row.Real(size_t(n) * n);
        const std::vector<complexnum> want = row.Cx(n);
        ASSERT_TRUE(row.Done());
        RealMatrix A(n, n, a);
        CxArray w;
        CxMatrix v;
        intnum otype = 1;
        errnum err = 1;
        ASSERT_EQ(EigenValueVector_head(A, &otype, w, v, &err), 0);
        ASSERT_EQ(err, 0) << n;
        ASSERT_EQ(w.size(), n);
        ASSERT_EQ(v.rows(), n);
        ASSERT_EQ(v.cols(), n);
        const std::vector<complexnum> ac = ToCx(a);
        const double na = Norm1(ac, n);
        EXPECT_LE(Residual(ac, v.data(), w.data(), n), 1e-13 * n * na) << n;
        EXPECT_LE(UnitColumnsErr(v.data(), n), 1e-14 * n) << n;
        EXPECT_LE(MatchErr(w.data(), want), 1e-12 * na) << n;
        // A complex pair: consecutive, positive imaginary part first, conjugate columns.
        for (int j = 0; j < n; ++j) {
            if (w[j].im == 0) continue;
            ASSERT_LT(j + 1, n);
            EXPECT_GT(w[j].im, 0);
            EXPECT_EQ(w[j + 1].re, w[j].re);
            EXPECT_EQ(w[j + 1].im, -w[j].im);
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(v.at(i, j + 1).re, v.at(i, j).re);
                EXPECT_EQ(v.at(i, j + 1).im, -v.at(i, j).im);
            }
            ++j;
        }
    }
}

TEST(RealGeneral, EigenvaluesOnlyAgreeWithVectorsRun)
{
    const std::vector<double> a = RealParts(LcgMatrix(30, 3, false));
    std::vector<complexnum> w0(30), w1(30), z(900);
    ASSERT_EQ(qxGenEigenValueVector(const_cast<double*>(a.data()), 30, 0, w0.data(), nullptr), 0);
    ASSERT_EQ(qxGenEigenValueVector(const_cast<double*>(a.data()), 30, 1, w1.data(), z.data()), 0);
    const double na = Norm1(ToCx(a), 30);
    for (int j = 0; j < 30; ++j) EXPECT_LE(Mod({w0[j].re - w1[j].re, w0[j].im - w1[j].im}), 1e-13 * na);
}

// The general complex problem at 3, 10, 149 (LAPACK) and 150, 151, 200 (own solver).
TEST(ComplexGeneral, TableAroundTheSwitch)
{
    for (auto& r : LoadTable("eigen/cx_general.txt")) {
        latest::Row row(r);
        const int n = row.Int();
        const std::vector<complexnum> want = row.Cx(n);
        ASSERT_TRUE(row.Done());
        std::vector<complexnum> a = LcgMatrix(n, uint64_t(n), true);
        const std::vector<complexnum> keep = a;
        std::vector<complexnum> w(n), z(size_t(n) * n), w0(n);
        ASSERT_EQ(qxCxGenEigenVectorValue(a.data(), n, 1, w.data(), z.data()), 0) << n;
        const double na = Norm1(keep, n);
        EXPECT_LE(Residual(keep, z.data(), w.data(), n), 1e-11 * n * na) << n;
        EXPECT_LE(UnitColumnsErr(z.data(), n), 1e-13 * n) << n;
        EXPECT_LE(MatchErr(w.data(), want), 1e-12 * na) << n;
        EXPECT_EQ(std::memcmp(a.data(), keep.data(), a.size() * sizeof(complexnum)), 0) << "input written " << n;
        if (n < 150) {
            // LAPACK's normalisation: the largest component of each vector is real.
            for (int j = 0; j < n; ++j) {
                int best = 0;
                for (int i = 1; i < n; ++i)
                    if (Mod(z[size_t(i) * n + j]) > Mod(z[size_t(best) * n + j])) best = i;
                EXPECT_EQ(z[size_t(best) * n + j].im, 0.0) << n << " column " << j;
            }
        }
        // Eigenvalues alone: the same values (bit for bit from the own solver, whose
        // vector-only updates never feed back into the active block).
        ASSERT_EQ(qxCxGenEigenVectorValue(a.data(), n, 0, w0.data(), nullptr), 0);
        for (int j = 0; j < n; ++j) {
            if (n >= 150)
                EXPECT_TRUE(latest::SameBits(w0[j], w[j])) << n << " " << j;
            else
                EXPECT_LE(Mod({w0[j].re - w[j].re, w0[j].im - w[j].im}), 1e-12 * na);
        }
        // A null z puts the vectors over the input.
        std::vector<complexnum> b = keep, wb(n);
        ASSERT_EQ(qxCxGenEigenVectorValue(b.data(), n, 1, wb.data(), nullptr), 0);
        EXPECT_EQ(std::memcmp(b.data(), z.data(), b.size() * sizeof(complexnum)), 0) << n;
    }
}

// Balancing isolates every row of a diagonal matrix: the diagonal in its own order
// and the identity as vectors; a triangular matrix gives its diagonal exactly.
TEST(ComplexGeneral, OwnSolverStructuredMatrices)
{
    {
        const int n = 150;
        std::vector<complexnum> a(size_t(n) * n, complexnum{0, 0}), w(n), z(size_t(n) * n);
        for (int i = 0; i < n; ++i) a[size_t(i) * n + i] = complexnum{std::cos(i * 0.37) * (i + 1), std::sin(i * 1.1)};
        ASSERT_EQ(qxCxGenEigenVectorValue(a.data(), n, 1, w.data(), z.data()), 0);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(latest::SameBits(w[i], a[size_t(i) * n + i])) << i;
            for (int j = 0; j < n; ++j)
                EXPECT_TRUE(z[size_t(i) * n + j].re == (i == j ? 1.0 : 0.0) && z[size_t(i) * n + j].im == 0.0) << i << " " << j;
        }
    }
    {
        const int n = 160;
        std::vector<complexnum> a = LcgMatrix(n, 160, true), w(n), z(size_t(n) * n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < i; ++j) a[size_t(i) * n + j] = complexnum{0, 0};
        ASSERT_EQ(qxCxGenEigenVectorValue(a.data(), n, 1, w.data(), z.data()), 0);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(latest::SameBits(w[i], a[size_t(i) * n + i])) << i;
        EXPECT_LE(UnitColumnsErr(z.data(), n), 1e-13 * n);
        EXPECT_LE(Residual(a, z.data(), w.data(), n), 1e-11 * n * Norm1(a, n));
    }
}

// Rows and columns isolated at both ends around a badly scaled dense block, then
// shuffled by a symmetric permutation: the exchanges, the scaling and their undoing
// on the vectors all take part.
TEST(ComplexGeneral, OwnSolverWithIsolatedEndsAndScaling)
{
    const int n = 170, lo = 10, hi = 160;
    std::vector<complexnum> a = LcgMatrix(n, 170, true), w(n), z(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            complexnum& v = a[size_t(i) * n + j];
            if ((j < lo && i > j) || (i >= hi && j < i)) v = complexnum{0, 0};
            // D A D^-1 with D = diag(2^(i mod 24)): row and column sums far apart.
            const double s = std::ldexp(1.0, (i % 24) - (j % 24));
            v.re *= s;
            v.im *= s;
        }
    std::vector<complexnum> p(a.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) p[size_t(i) * n + j] = a[size_t(i * 37 % n) * n + (j * 37 % n)];
    ASSERT_EQ(qxCxGenEigenVectorValue(p.data(), n, 1, w.data(), z.data()), 0);
    EXPECT_LE(UnitColumnsErr(z.data(), n), 1e-13 * n);
    EXPECT_LE(Residual(p, z.data(), w.data(), n), 1e-11 * n * Norm1(p, n));
    // The isolated diagonal entries come back exactly.
    for (int i : {0, 5, lo - 1, hi, n - 1}) {
        const complexnum d = a[size_t(i) * n + i];
        bool found = false;
        for (auto& v : w) found = found || latest::SameBits(v, d);
        EXPECT_TRUE(found) << i;
    }
}

// A Jordan block: every divisor of the back substitution is the perturbed one, and
// without overflow control the columns ran to Inf and came back NaN with code 0.
TEST(ComplexGeneral, JordanBlockGivesFiniteUnitColumns)
{
    for (complexnum lambda : {complexnum{1, 0}, complexnum{-0.5, 2}}) {
        const int n = 150;
        std::vector<complexnum> a(size_t(n) * n, complexnum{0, 0}), w(n), z(size_t(n) * n);
        for (int i = 0; i < n; ++i) {
            a[size_t(i) * n + i] = lambda;
            if (i + 1 < n) a[size_t(i) * n + i + 1] = complexnum{1, 0};
        }
        ASSERT_EQ(qxCxGenEigenVectorValue(a.data(), n, 1, w.data(), z.data()), 0);
        for (auto& v : z) ASSERT_TRUE(std::isfinite(v.re) && std::isfinite(v.im));
        EXPECT_LE(UnitColumnsErr(z.data(), n), 1e-13 * n);
        for (auto& v : w) EXPECT_TRUE(latest::SameBits(v, lambda));
        // The true eigenvector is e_0: every column must lie near it.
        for (int j = 0; j < n; ++j) EXPECT_GT(Mod(z[j]), 1 - 1e-6) << j;
    }
}

// A matrix far from unit size: squared entries overflowed to NaN (no convergence) or
// underflowed into eigenvalues wrong in the fourth digit, returned with code 0; at
// 2^1016 the column sums of the balancing overflowed and its scaling loop never ended.
TEST(ComplexGeneral, OwnSolverFarFromUnitSize)
{
    std::vector<complexnum> want;
    for (auto& r : LoadTable("eigen/cx_general.txt")) {
        latest::Row row(r);
        const int m = row.Int();
        std::vector<complexnum> v = row.Cx(m);
        if (m == 150) want = v;
    }
    const int n = 150;
    ASSERT_EQ(want.size(), size_t(n));
    for (int k : {-1000, -540, 520, 1000, 1016}) {
        std::vector<complexnum> a = LcgMatrix(n, uint64_t(n), true), w(n), z(size_t(n) * n);
        const double na = Norm1(a, n);
        for (auto& v : a) v.re = std::ldexp(v.re, k), v.im = std::ldexp(v.im, k);
        ASSERT_EQ(qxCxGenEigenVectorValue(a.data(), n, 1, w.data(), z.data()), 0) << k;
        std::vector<complexnum> back(w);
        for (auto& v : back) v.re = std::ldexp(v.re, -k), v.im = std::ldexp(v.im, -k);
        EXPECT_LE(MatchErr(back.data(), want), 1e-12 * na) << k;
        EXPECT_LE(UnitColumnsErr(z.data(), n), 1e-13 * n) << k;
        // The residual of the matrix brought back to unit size.
        std::vector<complexnum> a1 = LcgMatrix(n, uint64_t(n), true);
        EXPECT_LE(Residual(a1, z.data(), back.data(), n), 1e-11 * n * na) << k;
    }
}

// Cyclic shifts: all eigenvalues share one modulus, so the plain shift stalls. With
// unit weights the exceptional shift of the tenth iteration breaks the stall and the
// roots of unity come out; with the power-of-2 weights below it does not, and after
// 30 iterations on one eigenvalue the solver gives up.
TEST(ComplexGeneral, OwnSolverOnCyclicShifts)
{
    const int n = 150;
    auto cyclic = [n](const std::vector<int>& e2) {
        std::vector<complexnum> a(size_t(n) * n, complexnum{0, 0});
        for (int i = 1; i < n; ++i) a[size_t(i) * n + i - 1] = complexnum{std::ldexp(1.0, e2[i]), 0};
        a[n - 1] = complexnum{1, 0};
        return a;
    };
    {
        std::vector<complexnum> a = cyclic(std::vector<int>(n, 0)), w(n), z(size_t(n) * n), want(n);
        for (int k = 0; k < n; ++k) want[k] = complexnum{std::cos(2 * M_PI * k / n), std::sin(2 * M_PI * k / n)};
        ASSERT_EQ(qxCxGenEigenVectorValue(a.data(), n, 1, w.data(), z.data()), 0);
        EXPECT_LE(MatchErr(w.data(), want), 1e-13);
        EXPECT_LE(UnitColumnsErr(z.data(), n), 1e-13 * n);
        EXPECT_LE(Residual(a, z.data(), w.data(), n), 1e-11 * n);
    }
    // Weights 2^e, e in -4..3 from the tests' linear congruential sequence (seed 9).
    std::vector<int> e2(n, 0);
    uint64_t x = 9;
    for (int i = 1; i < n; ++i) {
        x = (1103515245ull * x + 12345ull) % 2147483648ull;
        e2[i] = int((x >> 16) % 8) - 4;
    }
    for (intnum otype : {0, 1}) {
        std::vector<complexnum> a = cyclic(e2), w(n), z(size_t(n) * n);
        EXPECT_EQ(qxCxGenEigenVectorValue(a.data(), n, otype, w.data(), z.data()), kx::kNoConvergenceErr) << otype;
    }
    // The entry point empties both handles.
    CxMatrix h(n, n, cyclic(e2));
    CxArray ev({{1, 1}});
    intnum mtype = 0, otype = 1;
    errnum err = 0;
    EXPECT_EQ(CxEigenValueVector_head(h, &mtype, &otype, ev, &err), 0);
    EXPECT_EQ(err, kx::kNoConvergenceErr);
    EXPECT_EQ(ev.size(), 0);
    EXPECT_EQ(h.rows(), 0);
}

TEST(ComplexGeneral, RefusedInputs)
{
    std::vector<complexnum> w(150), z(150 * 150);
    for (int n : {3, 150}) {
        std::vector<complexnum> a = LcgMatrix(n, 9, true);
        EXPECT_EQ(qxCxGenEigenVectorValue(a.data(), 0, 1, w.data(), z.data()), kx::kEmptyArrayErr);
        EXPECT_EQ(qxCxGenEigenVectorValue(a.data(), n, 2, w.data(), z.data()), kx::kSelectorErr);
        for (double bad : {double(NAN), double(INFINITY), 1.7976931348623157e308}) {
            std::vector<complexnum> b = a;
            b[size_t(n) * n - 1].im = bad;
            EXPECT_EQ(qxCxGenEigenVectorValue(b.data(), n, 1, w.data(), z.data()), kx::kInfNaNErr) << n << " " << bad;
        }
    }
    EXPECT_EQ(_cxGenEigenVectorValue(nullptr, 0, 5, w.data(), z.data()), kx::kSelectorErr);  // otype first
    std::vector<complexnum> a = LcgMatrix(3, 9, true);
    EXPECT_EQ(qxCxEigenValueVector(a.data(), 3, 2, 0, w.data(), z.data()), kx::kSelectorErr);
    EXPECT_EQ(qxCxEigenValueVector(a.data(), 0, 0, 0, w.data(), z.data()), kx::kEmptyArrayErr);
}

// Every workspace refused in turn: -20001, nothing leaked (the sanitizer build checks).
TEST(EigenCores, RefusedWorkspaces)
{
    auto sweep = [](const char* what, auto call) {
        int k = 1;
        for (; k < 20; ++k) {
            kx::InjectAllocFailure(k);
            errnum e = call();
            kx::InjectAllocFailure(0);
            if (e == 0) break;
            EXPECT_EQ(e, kx::kOutOfMemoryErr) << what << " k=" << k;
        }
        EXPECT_GT(k, 1) << what;
        EXPECT_LT(k, 20) << what;
    };
    std::vector<complexnum> c150 = LcgMatrix(150, 1, true), c5 = LcgMatrix(5, 1, true);
    std::vector<double> r5 = RealParts(c5);
    std::vector<complexnum> w(150), z(150 * 150), p(151);
    std::vector<double> wr(5), zr(25), pr(6);
    sweep("own", [&] { return qxCxGenEigenVectorValue(c150.data(), 150, 1, w.data(), z.data()); });
    sweep("zgeev", [&] { return qxCxGenEigenVectorValue(c5.data(), 5, 1, w.data(), z.data()); });
    sweep("dgeev", [&] { return qxGenEigenValueVector(r5.data(), 5, 1, w.data(), z.data()); });
    sweep("dsyevd", [&] { return qxSymEigenValueVector(r5.data(), 5, 1, wr.data(), zr.data()); });
    sweep("zheevd", [&] { return qxHermEvectorEvalue(c5.data(), 5, 1, wr.data(), z.data()); });
    sweep("hermitian dispatch", [&] { return qxCxEigenValueVector(c5.data(), 5, 1, 1, w.data(), z.data()); });
    sweep("char poly", [&] { return qxMtrxCharacteristicPoly(r5.data(), 5, pr.data()); });
    sweep("complex char poly", [&] { return qxCxMtrxCharacteristicPoly(c5.data(), 5, p.data()); });
    sweep("matrix from EVs", [&] { return qxCreateMtrxFromEVs(c5.data(), 5, zr.data()); });
}

// --- symmetric and Hermitian --------------------------------------------------------

// The matrix the routines see: the lower triangle mirrored (Hermitian: conjugated,
// real diagonal).
template <class T>
std::vector<complexnum> FromLower(const std::vector<T>& a, int n);
template <>
std::vector<complexnum> FromLower(const std::vector<double>& a, int n)
{
    std::vector<complexnum> h(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) h[size_t(i) * n + j] = complexnum{i >= j ? a[size_t(i) * n + j] : a[size_t(j) * n + i], 0};
    return h;
}
template <>
std::vector<complexnum> FromLower(const std::vector<complexnum>& a, int n)
{
    std::vector<complexnum> h(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            complexnum v = i >= j ? a[size_t(i) * n + j] : complexnum{a[size_t(j) * n + i].re, -a[size_t(j) * n + i].im};
            if (i == j) v.im = 0;
            h[size_t(i) * n + j] = v;
        }
    return h;
}

errnum Solve(std::vector<double>& a, int n, int otype, double* w, std::vector<complexnum>& z)
{
    std::vector<double> zr(size_t(n) * n);
    errnum e = qxSymEigenValueVector(a.data(), n, otype, w, zr.data());
    z = ToCx(zr);
    return e;
}
errnum Solve(std::vector<complexnum>& a, int n, int otype, double* w, std::vector<complexnum>& z)
{
    z.assign(size_t(n) * n, complexnum{0, 0});
    return qxHermEvectorEvalue(a.data(), n, otype, w, z.data());
}

template <class T>
void CheckTable(const char* file)
{
    for (auto& r : LoadTable(file)) {
        latest::Row row(r);
        const int n = row.Int();
        std::vector<T> a = latest::Take<T>(row, size_t(n) * n);
        const std::vector<double> want = row.Real(n);
        ASSERT_TRUE(row.Done());
        const std::vector<T> keep = a;
        const std::vector<complexnum> h = FromLower(a, n);
        const double na = Norm1(h, n);
        std::vector<double> w(n);
        std::vector<complexnum> z;
        ASSERT_EQ(Solve(a, n, 1, w.data(), z), 0) << file << " " << n;
        for (int i = 0; i < n; ++i) EXPECT_LE(std::fabs(w[i] - want[i]), 1e-13 * na) << file << " " << n << " " << i;
        for (int i = 1; i < n; ++i) EXPECT_LE(w[i - 1], w[i]);
        std::vector<complexnum> wc = ToCx(w);
        EXPECT_LE(Residual(h, z.data(), wc.data(), n), 1e-13 * n * na) << file << " " << n;
        // Orthonormal columns.
        double worst = 0;
        for (int p = 0; p < n; ++p)
            for (int q = 0; q < n; ++q) {
                double re = 0, im = 0;
                for (int k = 0; k < n; ++k) {
                    const complexnum x = z[size_t(k) * n + p], y = z[size_t(k) * n + q];
                    re += x.re * y.re + x.im * y.im;
                    im += x.re * y.im - x.im * y.re;
                }
                worst = std::fmax(worst, std::hypot(re - (p == q), im));
            }
        EXPECT_LE(worst, 1e-14 * n) << file << " " << n;
        EXPECT_EQ(std::memcmp(a.data(), keep.data(), a.size() * sizeof(T)), 0) << "input written";
        if (n == 1) {
            EXPECT_EQ(std::fabs(z[0].re), 1.0) << "unit vector";
        }
    }
}

TEST(Symmetric, TablesFromTheLowerTriangle)
{
    CheckTable<double>("eigen/sym.txt");
    CheckTable<complexnum>("eigen/herm.txt");
}

// A NaN in the unread upper triangle: ignored by the Hermitian routine, refused by
// the real one, whose Inf/NaN test covers every element.
TEST(Symmetric, NaNInTheUpperTriangle)
{
    std::vector<double> a = {2, NAN, 1, 3};
    std::vector<double> w(2), z(4);
    EXPECT_EQ(qxSymEigenValueVector(a.data(), 2, 1, w.data(), z.data()), kx::kInfNaNErr);
    std::vector<complexnum> c = {{2, 0}, {NAN, NAN}, {1, 1}, {3, INFINITY}}, zc(4);
    c[3].im = 0.5;  // the diagonal's imaginary part is read as 0 and is finite here
    ASSERT_EQ(qxHermEvectorEvalue(c.data(), 2, 1, w.data(), zc.data()), 0);
    // [[2, 1-i], [1+i, 3]]: eigenvalues (5 -+ 3)/2.
    EXPECT_NEAR(w[0], 1.0, 4 * kEps);
    EXPECT_NEAR(w[1], 4.0, 8 * kEps);
    c[2].re = NAN;
    EXPECT_EQ(qxHermEvectorEvalue(c.data(), 2, 1, w.data(), zc.data()), kx::kInfNaNErr);
}

TEST(Symmetric, NullVectorOutputAndRefusals)
{
    std::vector<double> a = {4, 9, 1, 2}, keep = a, w(2);
    ASSERT_EQ(qxSymEigenValueVector(a.data(), 2, 0, w.data(), nullptr), 0);
    EXPECT_EQ(a, keep);  // eigenvalues only leave the input as it was
    ASSERT_EQ(qxSymEigenValueVector(a.data(), 2, 1, w.data(), nullptr), 0);
    // [[4, 1], [1, 2]]: the vectors are now in a, unit columns.
    EXPECT_NEAR(a[0] * a[0] + a[2] * a[2], 1.0, 1e-15);
    EXPECT_NEAR(a[0] * a[1] + a[2] * a[3], 0.0, 1e-15);
    EXPECT_EQ(qxSymEigenValueVector(a.data(), 0, 1, w.data(), nullptr), kx::kEmptyArrayErr);
    EXPECT_EQ(qxSymEigenValueVector(a.data(), 2, 3, w.data(), nullptr), kx::kSelectorErr);
    std::vector<complexnum> c = {{1, 0}, {0, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(qxHermEvectorEvalue(c.data(), 0, 1, w.data(), nullptr), kx::kEmptyArrayErr);
    EXPECT_EQ(qxHermEvectorEvalue(c.data(), 2, -1, w.data(), nullptr), kx::kSelectorErr);
}

}  // namespace
