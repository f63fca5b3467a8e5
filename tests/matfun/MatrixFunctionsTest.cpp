// Exponential, logarithm, square root and integer power of a matrix, against mpmath and
// numpy tables (tests/gen/matfun), with the codes, emptying and locks of the entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/MatrixFunctions.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;
using C = std::complex<double>;

namespace {

constexpr double kPi = 3.141592653589793;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A table case: flags, then n*n complex pairs of the input and of the reference.
struct Case {
    bool cplx = false;
    int n = 0;
    std::vector<C> a, ref;
};
std::vector<C> Pairs(const std::vector<double>& row, size_t& pos, int n)
{
    std::vector<C> v;
    for (int i = 0; i < n * n; ++i, pos += 2) v.emplace_back(row[pos], row[pos + 1]);
    return v;
}

std::vector<double> Re(const std::vector<C>& v)
{
    std::vector<double> r;
    for (auto z : v) r.push_back(z.real());
    return r;
}
std::vector<complexnum> Kx(const std::vector<C>& v)
{
    std::vector<complexnum> r;
    for (auto z : v) r.push_back({z.real(), z.imag()});
    return r;
}
std::vector<C> Cx(const std::vector<complexnum>& v)
{
    std::vector<C> r;
    for (auto z : v) r.emplace_back(z.re, z.im);
    return r;
}
std::vector<C> Cx(const std::vector<double>& v)
{
    std::vector<C> r;
    for (auto x : v) r.emplace_back(x, 0.0);
    return r;
}

// max |got - want| / max |want|: the error relative to the largest element.
double MaxRel(const std::vector<C>& got, const std::vector<C>& want)
{
    if (got.size() != want.size()) return kInf;
    double d = 0, m = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        d = std::fmax(d, std::abs(got[i] - want[i]));
        if (std::isnan(std::abs(got[i]))) return kInf;
        m = std::fmax(m, std::abs(want[i]));
    }
    return m > 0 ? d / m : d;
}
std::vector<C> Mul(const std::vector<C>& a, const std::vector<C>& b, int n)
{
    std::vector<C> c(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            C s = 0;
            for (int k = 0; k < n; ++k) s += a[i * n + k] * b[k * n + j];
            c[i * n + j] = s;
        }
    return c;
}
std::vector<C> Eye(int n)
{
    std::vector<C> e(size_t(n) * n);
    for (int i = 0; i < n; ++i) e[i * n + i] = 1;
    return e;
}
double InfNorm(const std::vector<C>& a, int n)
{
    double m = 0;
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (int j = 0; j < n; ++j) s += std::abs(a[i * n + j]);
        m = std::fmax(m, s);
    }
    return m;
}

bool Empty(const RealMatrix& m) { return m.rows() == 0 && m.cols() == 0; }
bool Empty(const CxMatrix& m) { return m.rows() == 0 && m.cols() == 0; }

// --- entry-point runners -------------------------------------------------------------
struct Out {
    int32 result = 0;
    errnum code = 0;
    std::vector<C> m;
    bool empty = false;
};
Out Exp(const std::vector<C>& a, int n, bool cplx)
{
    Out o;
    if (cplx) {
        CxMatrix A(n, n, Kx(a));
        o.result = CxMatrixExp_head(A, &o.code);
        o.m = Cx(A.values());
        o.empty = Empty(A);
    } else {
        RealMatrix A(n, n, Re(a));
        o.result = MatrixExp_head(A, &o.code);
        o.m = Cx(A.values());
        o.empty = Empty(A);
    }
    return o;
}
Out Ln(const std::vector<C>& a, int n, bool cplx)
{
    Out o;
    if (cplx) {
        CxMatrix A(n, n, Kx(a));
        o.result = CxMatrixLn_head(A, &o.code);
        o.m = Cx(A.values());
        o.empty = Empty(A);
    } else {
        RealMatrix A(n, n, Re(a));
        CxMatrix L(1, 1);
        o.result = MatrixLn_head(A, L, &o.code);
        o.m = Cx(L.values());
        o.empty = Empty(L);
    }
    return o;
}
Out Sqrt(const std::vector<C>& a, int n, bool cplx)
{
    Out o;
    if (cplx) {
        CxMatrix A(n, n, Kx(a));
        o.result = CxMatrixSqrt_head(A, &o.code);
        o.m = Cx(A.values());
        o.empty = Empty(A);
    } else {
        RealMatrix A(n, n, Re(a));
        CxMatrix R(1, 1);
        o.code = o.result = MatrixSqrtH(A, R);
        o.m = Cx(R.values());
        o.empty = Empty(R);
    }
    return o;
}
Out Pow(const std::vector<C>& a, int n, int p, bool cplx)
{
    Out o;
    if (cplx) {
        CxMatrix A(n, n, Kx(a));
        o.code = o.result = CxMatrixPower_head(A, p);
        o.m = Cx(A.values());
        o.empty = Empty(A);
    } else {
        RealMatrix A(n, n, Re(a));
        o.code = o.result = MatrixPower_head(A, p);
        o.m = Cx(A.values());
        o.empty = Empty(A);
    }
    return o;
}

// --- the degree rule -----------------------------------------------------------------------
TEST(PadeDegree, ValuesAndSteps)
{
    EXPECT_EQ(_ComputePadeIterations(1e-8, 1.0), 4);
    EXPECT_EQ(_ComputePadeIterations(1e-8, 10.0), 6);
    EXPECT_EQ(_ComputePadeIterations(1e-8, 1000.0), 70);
    EXPECT_EQ(_ComputePadeIterations(1e-8, 100.0), 16);
    EXPECT_EQ(_ComputePadeIterations(1e-8, 700.0), 69);
    // Each degree starts at the norm given (two digits): just below it the degree is one less.
    struct Step {
        double norm;
        int q;
    } steps[] = {{5.1e-8, 2}, {1.45e-5, 3}, {0.008, 4}, {1.63, 5}, {7.47, 6}, {14.6, 7}};
    for (auto s : steps) {
        EXPECT_EQ(_ComputePadeIterations(1e-8, s.norm * 1.02), s.q) << s.norm;
        EXPECT_EQ(_ComputePadeIterations(1e-8, s.norm * 0.98), s.q - 1) << s.norm;
    }
    EXPECT_EQ(_ComputePadeIterations(1e-8, 1e300), 70);
}

// --- exponential ---------------------------------------------------------------------------
// The degree rule's tolerance 1e-8 bounds the accuracy below norm 1.63 (degree 4); higher
// degrees are accurate to rounding and the squarings.
TEST(MatrixExp, AgainstMpmath)
{
    for (auto& row : LoadTable("matfun/exp.txt")) {
        size_t pos = 2;
        const bool cplx = row[0] != 0;
        const int n = int(row[1]);
        auto a = Pairs(row, pos, n);
        auto ref = Pairs(row, pos, n);
        const double norm = InfNorm(a, n);
        const double tol = norm < 1.63 ? 5e-8 : norm < 7.47 ? 1e-9 : 1e-11;
        Out o = Exp(a, n, cplx);
        EXPECT_EQ(o.code, 0) << norm;
        EXPECT_EQ(o.result, 0);
        EXPECT_LT(MaxRel(o.m, ref), tol) << "n " << n << " norm " << norm << " complex " << cplx;
    }
}

TEST(MatrixExp, ExactCases)
{
    // Nilpotent: the approximant is exact.
    Out o = Exp({0, 1, 0, 0}, 2, false);
    EXPECT_EQ(o.code, 0);
    EXPECT_LT(MaxRel(o.m, {1, 1, 0, 1}), 1e-15);
    // Diagonal: the scalar exponential element by element, off-diagonal zeros kept.
    o = Exp({0.5, 0, 0, 0, -2, 0, 0, 0, 0}, 3, false);
    EXPECT_EQ(o.m, (std::vector<C>{std::exp(0.5), 0, 0, 0, std::exp(-2.0), 0, 0, 0, 1}));
    o = Exp(std::vector<C>(16, 0.0), 4, true);
    EXPECT_EQ(o.m, Eye(4));
    o = Exp({C(0, kPi)}, 1, true);
    EXPECT_EQ(o.m[0].real(), -1.0);
    EXPECT_NEAR(o.m[0].imag(), 1.2246467991473532e-16, 1e-30);
}

TEST(MatrixExp, CodesAndEmptying)
{
    struct {
        int rows, cols;
        std::vector<double> a;
        errnum code;
    } cases[] = {
        {2, 3, {1, 2, 3, 4, 5, 6}, kx::kNotSquareErr},
        {0, 0, {}, kx::kEmptyArrayErr},
        {0, 3, {}, kx::kNotSquareErr},
        {2, 2, {1, kNaN, 0, 1}, kx::kInfNaNErr},
        {2, 2, {1, 0, kInf, 1}, kx::kInfNaNErr},
        {2, 2, {1e308, 1e308, 1, 1}, kx::kInfNaNErr},  // the row sum overflows
        {2, 2, {1e308, 1, 0, 0}, kx::kInfNaNErr},      // norm above 2^1023
    };
    for (auto& c : cases) {
        for (bool cplx : {false, true}) {
            errnum e = 7;
            int32 r;
            bool empty;
            if (cplx) {
                CxMatrix A(c.rows, c.cols, Kx(Cx(c.a)));
                r = CxMatrixExp_head(A, &e);
                empty = Empty(A);
            } else {
                RealMatrix A(c.rows, c.cols, c.a);
                r = MatrixExp_head(A, &e);
                empty = Empty(A);
            }
            EXPECT_EQ(r, 0);
            EXPECT_EQ(e, c.code) << c.rows << "x" << c.cols << " " << c.a.size();
            EXPECT_TRUE(empty);
        }
    }
    // A workspace refused: -20001, emptied.
    for (int k = 1; k <= 2; ++k) {
        RealMatrix A(3, 3, {1, 2, 0, 0, 1, 3, 1, 0, 1});
        errnum e = 0;
        kx::InjectAllocFailure(k);
        MatrixExp_head(A, &e);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(e, kx::kOutOfMemoryErr) << k;
        EXPECT_TRUE(Empty(A));
    }
}

// --- logarithm ---------------------------------------------------------------------------
TEST(MatrixLn, AgainstMpmath)
{
    for (auto& row : LoadTable("matfun/log.txt")) {
        size_t pos = 3;
        const bool cplx = row[0] != 0;
        const int n = int(row[1]);
        const errnum code = errnum(row[2]);
        auto a = Pairs(row, pos, n);
        auto ref = Pairs(row, pos, n);
        for (bool viaCx : {cplx, true}) {
            Out o = Ln(a, n, viaCx);
            EXPECT_EQ(o.result, 0);
            EXPECT_EQ(o.code, code) << "n " << n;
            EXPECT_LT(MaxRel(o.m, ref), 1e-12) << "n " << n << " complex " << viaCx;
        }
    }
}

TEST(MatrixLn, RotationGeneratorIsExact)
{
    Out o = Ln({0, 1, -1, 0}, 2, false);
    EXPECT_EQ(o.code, 0);
    EXPECT_LT(MaxRel(o.m, {0, kPi / 2, -kPi / 2, 0}), 1e-15);
    // And e^L returns the generator: the exponential's degree rule (tolerance 1e-8,
    // degree 4 at norm pi/2) bounds this one.
    CxMatrix L(2, 2, Kx(o.m));
    errnum e = 1;
    CxMatrixExp_head(L, &e);
    EXPECT_EQ(e, 0);
    EXPECT_LT(MaxRel(Cx(L.values()), {0, 1, -1, 0}), 5e-8);
}

// Far from 1: ln(2^k A) = ln A + k ln 2 I. Elements beyond about 1e154 once gave an
// infinite or NaN logarithm (or -20068), and a diagonal element below about 1e-162 was
// left as it stood, both with code 0: the scalar logarithm squares the modulus unscaled.
// The Jordan blocks take the series route.
TEST(MatrixLn, FarFromOneShiftsByKLn2)
{
    const double ln2 = std::log(2.0);
    for (auto& row : LoadTable("matfun/log.txt")) {
        size_t pos = 3;
        const bool cplx = row[0] != 0;
        const int n = int(row[1]);
        if (errnum(row[2]) != 0) continue;
        const auto a0 = Pairs(row, pos, n);
        const auto r0 = Pairs(row, pos, n);
        for (int k : {540, 1000}) {
            std::vector<C> a, ref = r0;
            for (auto z : a0) a.push_back(std::ldexp(1.0, k) * z);
            for (int i = 0; i < n; ++i) ref[i * n + i] += k * ln2;
            for (bool viaCx : {cplx, true}) {
                Out o = Ln(a, n, viaCx);
                EXPECT_EQ(o.code, 0) << n << " 2^" << k;
                EXPECT_LT(MaxRel(o.m, ref), 1e-12) << n << " 2^" << k;
            }
        }
    }
    const double big = std::ldexp(1.0, 600), tiny = std::ldexp(1.0, -600), small = std::ldexp(1.0, -100);
    struct {
        int n;
        std::vector<C> a, want;
    } cases[] = {
        {1, {big}, {600 * ln2}},
        {1, {tiny}, {-600 * ln2}},
        {1, {C(0, big)}, {C(600 * ln2, kPi / 2)}},
        {2, {tiny, 0, 0, 1}, {-600 * ln2, 0, 0, 0}},
        {2, {big, 0, 0, C(0, -tiny)}, {600 * ln2, 0, 0, C(-600 * ln2, -kPi / 2)}},
        // [[a, b], [0, c]] has the off-diagonal logarithm b (ln c - ln a) / (c - a).
        {2, {2 * big, big, 0, 3 * big}, {std::log(2.0) + 600 * ln2, std::log(1.5), 0, std::log(3.0) + 600 * ln2}},
        // Jordan blocks s(I + N), through the series route: ln s I + N. Below about 1e-24
        // the roots' small pairs were dropped, giving logarithms wrong in the third digit
        // with code 0.
        {2, {small, small, 0, small}, {-100 * ln2, 1, 0, -100 * ln2}},
        {2, {tiny, tiny, 0, tiny}, {-600 * ln2, 1, 0, -600 * ln2}},
        {2, {big, big, 0, big}, {600 * ln2, 1, 0, 600 * ln2}},
    };
    // The series route holds to about 1e-14 relative, the others to rounding.
    for (auto& c : cases)
        for (bool cplx : {false, true}) {
            if (!cplx && c.a[c.a.size() - 1].imag() != 0) continue;
            if (!cplx && c.a[0].imag() != 0) continue;
            Out o = Ln(c.a, c.n, cplx);
            EXPECT_EQ(o.code, 0) << c.n;
            EXPECT_LT(MaxRel(o.m, c.want), 1e-13) << c.n << " " << c.a[0];
        }
}

// The two warnings keep the result. A singular matrix whose zero eigenvalue the
// eigensolver finds exactly, while the Schur form of the square roots sees a tiny one:
// the series route answers with +20003 and a logarithm of a matrix within rounding of A.
// A perturbed 4x4 Jordan block at -1, whose eigenvalues straddle the branch cut: the
// refinement finds no logarithm that passes and keeps its best with +20006.
TEST(MatrixLn, WarningsKeepTheResult)
{
    struct {
        int n;
        std::vector<C> a;
        errnum code;
        double dist;  // what e^L is promised to reproduce A to
    } cases[] = {
        {2, {2, 0, 1, 0}, kx::kZeroPivotWarn, 1e-12},
        {2, {1, 1, 1, 1}, kx::kZeroPivotWarn, 1e-12},
        {4, {-1, 1, 0, 0, 0, -1, 1, 0, 0, 0, -1, 1, 1e-8, 0, 0, -1}, kx::kPrecisionLossWarn, 1e-5},
    };
    for (auto& c : cases)
        for (bool cplx : {false, true}) {
            Out o = Ln(c.a, c.n, cplx);
            EXPECT_EQ(o.code, c.code) << c.n;
            ASSERT_EQ(o.m.size(), c.a.size());
            CxMatrix E(c.n, c.n, Kx(o.m));
            ASSERT_EQ(kxla::CxMatrixExpAccurate(E.data(), c.n), 0);
            EXPECT_LT(MaxRel(Cx(E.values()), c.a), c.dist) << c.n;
        }
}

// The distance that judges a logarithm: largest modulus of the difference over the sum
// of the largest moduli.
TEST(MatrixLn, Distance)
{
    complexnum a[4] = {{3, 4}, {0, 0}, {1, 0}, {0, -1}}, b[4] = {{3, 4}, {0, 0}, {1, 0}, {0, 1}};
    double d = -1;
    EXPECT_EQ(_qxCxMatrixDis(a, b, 2, &d), 0);
    EXPECT_DOUBLE_EQ(d, 2.0 / 10.0);
    EXPECT_EQ(_qxCxMatrixDis(a, b, 0, &d), kx::kEmptyArrayErr);
    EXPECT_EQ(d, 0.0);
    b[1] = {kInf, 0};
    EXPECT_EQ(_qxCxMatrixDis(a, b, 2, &d), kx::kInfNaNErr);
    EXPECT_TRUE(std::isnan(d));
    complexnum z[1] = {{0, 0}};
    EXPECT_EQ(_qxCxMatrixDis(z, z, 1, &d), 0);
    EXPECT_TRUE(std::isnan(d));
    EXPECT_EQ(_qxCxabs({3, -4}), 5.0);
}

TEST(MatrixLn, DiagonalAndScalarCases)
{
    const double e1 = std::exp(1.0), e2 = std::exp(2.0);
    struct {
        int n;
        std::vector<C> a, want;
        errnum code;
    } cases[] = {
        {3, Eye(3), std::vector<C>(9, 0.0), 0},
        {2, {e1, 0, 0, e2}, {1, 0, 0, 2}, 0},
        {1, {-1.0}, {C(0, kPi)}, 0},
        {2, {-1, 0, 0, 1}, {C(0, kPi), 0, 0, 0}, 0},
        {1, {C(0, 2)}, {C(std::log(2.0), kPi / 2)}, 0},
    };
    for (auto& c : cases)
        for (bool cplx : {false, true}) {
            if (!cplx && c.a[0].imag() != 0) continue;
            Out o = Ln(c.a, c.n, cplx);
            EXPECT_EQ(o.code, c.code);
            EXPECT_LT(MaxRel(o.m, c.want), 1e-15) << c.n;
        }
}

TEST(MatrixLn, CodesAndEmptying)
{
    struct {
        int rows, cols;
        std::vector<double> a;
        errnum code;
    } cases[] = {
        {2, 2, {0, 0, 0, 1}, kx::kComplexZeroErr},
        {1, 1, {0}, kx::kComplexZeroErr},
        {2, 3, {1, 2, 3, 4, 5, 6}, kx::kNotSquareErr},
        {0, 0, {}, kx::kEmptyArrayErr},
        {2, 2, {1, kNaN, 0, 1}, kx::kInfNaNErr},
        {2, 2, {kInf, 0, 0, 1}, kx::kInfNaNErr},
    };
    for (auto& c : cases) {
        RealMatrix A(c.rows, c.cols, c.a);
        CxMatrix L(2, 2);
        errnum e = 7;
        EXPECT_EQ(MatrixLn_head(A, L, &e), 0);
        EXPECT_EQ(e, c.code) << c.rows << "x" << c.cols;
        EXPECT_TRUE(Empty(L));
        if (c.rows < 1 || c.rows != c.cols) continue;
        CxMatrix B(c.rows, c.cols, Kx(Cx(c.a)));
        EXPECT_EQ(CxMatrixLn_head(B, &e), 0);
        EXPECT_EQ(e, c.code);
        EXPECT_TRUE(Empty(B));
    }
    // The output's resize failing: -20001, whatever the checks said.
    for (int rows : {2, 0}) {
        RealMatrix A(rows, 3, std::vector<double>(6, 1.0));
        CxMatrix L(2, 2);
        errnum e = 0;
        qhInjectResizeFailure(1, 2);
        MatrixLn_head(A, L, &e);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(e, kx::kOutOfMemoryErr);
        EXPECT_TRUE(Empty(L));
    }
    // The same handle as input and output: the input is read before the resize.
    RealMatrix A(2, 2, {0, 1, -1, 0});
    errnum e = 1;
    MatrixLn_head(A, reinterpret_cast<CxFlNum2DH>(A.handle()), &e);
    EXPECT_EQ(e, 0);
    CxFlNum2DH same = reinterpret_cast<CxFlNum2DH>(A.handle());
    ASSERT_EQ((*same)->rows, 2);
    EXPECT_NEAR((*same)->elt[1].re, kPi / 2, 1e-15);
}

// --- square root -------------------------------------------------------------------------
TEST(MatrixSqrt, AgainstMpmath)
{
    for (auto& row : LoadTable("matfun/sqrt.txt")) {
        size_t pos = 2;
        const bool cplx = row[0] != 0;
        const int n = int(row[1]);
        auto a = Pairs(row, pos, n);
        auto ref = Pairs(row, pos, n);
        for (bool viaCx : {cplx, true}) {
            Out o = Sqrt(a, n, viaCx);
            EXPECT_EQ(o.code, 0) << n;
            EXPECT_LT(MaxRel(Mul(o.m, o.m, n), a), 1e-13) << n;
            EXPECT_LT(MaxRel(o.m, ref), 1e-12) << n;
        }
    }
}

// Matrices far from 1: A scaled by 4^k has the root scaled by 2^k. Elements beyond
// about 1e154 once gave a NaN root with code 0 (the modulus of a diagonal element was
// squared unscaled).
TEST(MatrixSqrt, LargeElementsScaleTheRoot)
{
    for (auto& row : LoadTable("matfun/sqrt.txt")) {
        size_t pos = 2;
        const bool cplx = row[0] != 0;
        const int n = int(row[1]);
        const auto a0 = Pairs(row, pos, n);
        const auto r0 = Pairs(row, pos, n);
        for (int k : {260, 500}) {
            std::vector<C> a, ref;
            for (auto z : a0) a.push_back(std::ldexp(1.0, 2 * k) * z);
            for (auto z : r0) ref.push_back(std::ldexp(1.0, k) * z);
            for (bool viaCx : {cplx, true}) {
                Out o = Sqrt(a, n, viaCx);
                EXPECT_EQ(o.code, 0) << n << " 4^" << k;
                EXPECT_LT(MaxRel(o.m, ref), 1e-12) << n << " 4^" << k;
            }
        }
    }
}

TEST(MatrixSqrt, RealPartsAndWarnings)
{
    // [-4]: 2i, of which MatrixSqrt_head keeps the real part, with code 0.
    Out o = Sqrt({-4.0}, 1, false);
    EXPECT_EQ(o.code, 0);
    EXPECT_NEAR(o.m[0].imag(), 2.0, 1e-15);
    EXPECT_LT(std::fabs(o.m[0].real()), 1e-15);
    RealMatrix A(1, 1, {-4.0});
    errnum e = 1;
    EXPECT_EQ(MatrixSqrt_head(A, &e), 0);
    EXPECT_EQ(e, 0);
    EXPECT_LT(std::fabs(A.at(0, 0)), 1e-15);
    // diag(4, 9) through the real-part entry point.
    RealMatrix D(2, 2, {4, 0, 0, 9});
    MatrixSqrt_head(D, &e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(D.at(0, 0), 2.0, 1e-15);
    EXPECT_NEAR(D.at(1, 1), 3.0, 1e-15);
    EXPECT_NEAR(D.at(0, 1), 0.0, 1e-15);
    // Two vanishing eigenvalues: +20006 with the result delivered.
    o = Sqrt(std::vector<C>(9, 0.0), 3, false);
    EXPECT_EQ(o.code, kx::kPrecisionLossWarn);
    EXPECT_EQ(o.m, std::vector<C>(9, 0.0));
    o = Sqrt(std::vector<C>(4, 0.0), 2, true);
    EXPECT_EQ(o.code, kx::kPrecisionLossWarn);
    EXPECT_FALSE(o.empty);
    // [[0, 1], [0, 0]] has no square root: the warning and non-finite entries.
    o = Sqrt({0, 1, 0, 0}, 2, false);
    EXPECT_EQ(o.code, kx::kPrecisionLossWarn);
    EXPECT_FALSE(std::isfinite(std::abs(o.m[1])));
}

TEST(MatrixSqrt, CodesAndEmptying)
{
    struct {
        int rows, cols;
        std::vector<double> a;
        errnum code;
    } cases[] = {
        {2, 3, {1, 2, 3, 4, 5, 6}, kx::kNotSquareErr},
        {0, 0, {}, kx::kEmptyArrayErr},
        {2, 2, {1, kNaN, 0, 1}, kx::kInfNaNErr},
    };
    for (auto& c : cases) {
        RealMatrix A(c.rows, c.cols, c.a);
        CxMatrix R(2, 2);
        EXPECT_EQ(MatrixSqrtH(A, R), c.code);
        EXPECT_TRUE(Empty(R));
        errnum e = 7;
        RealMatrix B(c.rows, c.cols, c.a);
        EXPECT_EQ(MatrixSqrt_head(B, &e), 0);
        EXPECT_EQ(e, c.code);
        EXPECT_TRUE(Empty(B));
        CxMatrix X(c.rows, c.cols, Kx(Cx(c.a)));
        EXPECT_EQ(CxMatrixSqrt_head(X, &e), 0);
        EXPECT_EQ(e, c.code);
        EXPECT_TRUE(Empty(X));
    }
    {
        // The same handle as input and output: the input is read before the resize.
        RealMatrix S(2, 2, {4, 1, 0, 9});
        CxFlNum2DH same = reinterpret_cast<CxFlNum2DH>(S.handle());
        EXPECT_EQ(MatrixSqrtH(S, same), 0);
        ASSERT_EQ((*same)->rows, 2);
        const complexnum want[4] = {{2, 0}, {0.2, 0}, {0, 0}, {3, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR((*same)->elt[i].re, want[i].re, 1e-15) << i;
            EXPECT_NEAR((*same)->elt[i].im, want[i].im, 1e-15) << i;
        }
    }
    RealMatrix A(2, 2, {4, 1, 0, 9});
    CxMatrix R(1, 1);
    qhInjectResizeFailure(1, 2);
    EXPECT_EQ(MatrixSqrtH(A, R), kx::kOutOfMemoryErr);
    qhInjectResizeFailure(0, 0);
    EXPECT_TRUE(Empty(R));
    errnum e = 0;
    kx::InjectAllocFailure(1);
    MatrixSqrt_head(A, &e);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(e, kx::kOutOfMemoryErr);
    EXPECT_TRUE(Empty(A));
}

// --- power ---------------------------------------------------------------------------------
TEST(MatrixPower, AgainstNumpy)
{
    for (auto& row : LoadTable("matfun/pow.txt")) {
        size_t pos = 4;
        const bool cplx = row[0] != 0;
        const int n = int(row[1]), p = int(row[2]);
        const double cond = row[3];
        auto a = Pairs(row, pos, n);
        auto ref = Pairs(row, pos, n);
        Out o = Pow(a, n, p, cplx);
        EXPECT_EQ(o.code, 0);
        EXPECT_LT(MaxRel(o.m, ref), 1e-12 * cond) << "n " << n << " p " << p;
    }
}

TEST(MatrixPower, ExtremePowersOfAPermutation)
{
    // The cyclic permutation P has P^3 = I and P^T = P^-1 = its pseudo-inverse, so
    // 2^30, 2^31 - 1 and -2^31 all give P itself.
    const std::vector<C> P = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int p : {1 << 30, INT32_MAX, 4, 7}) {
        for (bool cplx : {false, true}) {
            Out o = Pow(P, 3, p, cplx);
            EXPECT_EQ(o.code, 0);
            EXPECT_EQ(o.m, P) << p;
        }
    }
    for (bool cplx : {false, true}) {
        Out o = Pow(P, 3, INT32_MIN, cplx);
        EXPECT_EQ(o.code, 0);
        EXPECT_LT(MaxRel(o.m, P), 1e-14);
    }
    EXPECT_EQ(kxla::Log2(1), 0);
    EXPECT_EQ(kxla::Log2(3), 1);
    EXPECT_EQ(kxla::Log2(1 << 30), 30);
    EXPECT_EQ(kxla::Log2(INT32_MAX), 30);
    EXPECT_EQ(kxla::Log2(0), -1);
    EXPECT_EQ(kxla::Log2(INT32_MIN), -1);
    EXPECT_EQ(kxla::Log2U(0x80000000u), 31);
    EXPECT_EQ(kxla::Log2U(0xFFFFFFFFu), 31);
}

TEST(MatrixPower, SpecialPowersAndCodes)
{
    // p = 0: the identity even for a singular or NaN matrix.
    for (auto a : {std::vector<C>(4, 0.0), std::vector<C>{kNaN, 1, 2, 3}}) {
        Out o = Pow(a, 2, 0, false);
        EXPECT_EQ(o.code, 0);
        EXPECT_EQ(o.m, Eye(2));
    }
    // p = -1 of a singular matrix: its pseudo-inverse, no warning; 0^-1 is 0.
    Out o = Pow({2, 0, 0, 0}, 2, -1, false);
    EXPECT_EQ(o.code, 0);
    EXPECT_LT(MaxRel(o.m, {0.5, 0, 0, 0}), 1e-15);
    o = Pow({0.0}, 1, -1, true);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.m[0], C(0.0));
    // p < 0 with NaN: the pseudo-inverse's code, emptied.
    o = Pow({kNaN, 1, 2, 3}, 2, -2, false);
    EXPECT_EQ(o.code, kx::kInfNaNErr);
    EXPECT_TRUE(o.empty);
    struct {
        int rows, cols;
        errnum code;
    } shapes[] = {{2, 3, kx::kNotSquareErr}, {0, 0, kx::kEmptyArrayErr}, {0, 2, kx::kNotSquareErr}};
    for (auto s : shapes) {
        RealMatrix A(s.rows, s.cols, std::vector<double>(6, 1.0));
        EXPECT_EQ(MatrixPower_head(A, 3), s.code);
        EXPECT_TRUE(Empty(A));
        CxMatrix B(s.rows, s.cols, std::vector<complexnum>(6, complexnum{1, 0}));
        EXPECT_EQ(CxMatrixPower_head(B, 3), s.code);
        EXPECT_TRUE(Empty(B));
    }
    for (int k = 1; k <= 2; ++k) {
        RealMatrix A(2, 2, {1, 2, 3, 4});
        kx::InjectAllocFailure(k);
        EXPECT_EQ(MatrixPower_head(A, 5), kx::kOutOfMemoryErr) << k;
        kx::InjectAllocFailure(0);
        EXPECT_TRUE(Empty(A));
    }
}

// --- locks ---------------------------------------------------------------------------------
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }

TEST(MatrixFunctions, EachEntryPointHoldsItsMutex)
{
    jxla::SetLockHook(Record);
    errnum e = 0;
    auto check = [&](const char* name, ZEBMutex* want, auto call) {
        gSeen.clear();
        call();
        ASSERT_GE(gSeen.size(), 1u) << name;
        EXPECT_EQ(gSeen[0], want) << name;
        EXPECT_EQ(gSeen.size(), 1u) << name;
    };
    const std::vector<double> a = {2, 1, 0.5, 3};
    check("MatrixExp_head", &gZEBMutex_86, [&] { RealMatrix A(2, 2, a); MatrixExp_head(A, &e); });
    check("CxMatrixExp_head", &gZEBMutex_86, [&] { CxMatrix A(2, 2, Kx(Cx(a))); CxMatrixExp_head(A, &e); });
    check("CxMatrixLn_head", &gZEBMutex_86, [&] { CxMatrix A(2, 2, Kx(Cx(a))); CxMatrixLn_head(A, &e); });
    check("MatrixLn_head", &gZEBMutex, [&] { RealMatrix A(2, 2, a); CxMatrix L; MatrixLn_head(A, L, &e); });
    check("MatrixSqrtH", &gZEBMutex, [&] { RealMatrix A(2, 2, a); CxMatrix R; MatrixSqrtH(A, R); });
    check("MatrixSqrt_head", &gZEBMutex, [&] { RealMatrix A(2, 2, a); MatrixSqrt_head(A, &e); });
    check("CxMatrixSqrt_head", &gZEBMutex, [&] { CxMatrix A(2, 2, Kx(Cx(a))); CxMatrixSqrt_head(A, &e); });
    check("MatrixPower_head", &gZEBMutex, [&] { RealMatrix A(2, 2, a); MatrixPower_head(A, -3); });
    check("CxMatrixPower_head", &gZEBMutex, [&] { CxMatrix A(2, 2, Kx(Cx(a))); CxMatrixPower_head(A, 5); });
    jxla::SetLockHook(nullptr);
}

}  // namespace
