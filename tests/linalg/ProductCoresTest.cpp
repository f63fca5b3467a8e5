// Product cores against numpy: shapes, empty sizes, aligned copies, row strips.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LinAlgTestSupport.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using latest::Row;
using latest::Take;

namespace {

// Relative limit for the comparisons against the tables. Each row carries error bounds beside the
// expected values, and the limit applies to the error measured against those bounds, so one
// constant serves small and large shapes alike.
constexpr double kTol = 1e-14;

// The overloads pick the real or complex core from the element type, so the templates below can be
// written once for both; al reaches the core unchanged.
errnum Mul(double* x, double* y, int n, int k, int m, double* z, int al) { return qxMatrixMulAligned(x, y, n, k, m, z, al); }
errnum Mul(complexnum* x, complexnum* y, int n, int k, int m, complexnum* z, int al)
{
    return qxMatrixMulCxAligned(x, y, n, k, m, z, al);
}
errnum MulPlain(double* x, double* y, int n, int k, int m, double* z) { return qxMatrixMul(x, y, n, k, m, z); }
errnum MulPlain(complexnum* x, complexnum* y, int n, int k, int m, complexnum* z) { return qxMatrixMulCx(x, y, n, k, m, z); }

// A table row holds n, k, m, then x (n x k), y (k x m), the expected product (n x m) and one bound
// per result element. The ASSERT macros leave this helper only, so a failure skips the remaining
// rows but not the code after the call.
template <class T>
void CheckMatMul(const char* file)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        // Separate declarators are evaluated left to right, which keeps the reads in table order.
        // As arguments of a single call their order would be unspecified.
        int n = r.Int(), k = r.Int(), m = r.Int();
        auto x = Take<T>(r, size_t(n) * k), y = Take<T>(r, size_t(k) * m), want = Take<T>(r, size_t(n) * m);
        auto bound = r.Real(size_t(n) * m);
        ASSERT_TRUE(r.Done());
        // The flag is tried with 7 as well as 1, so a nonzero value other than 1 must also give
        // the right product.
        for (int al : {0, 1, 7}) {
            std::vector<T> z(want.size());
            ASSERT_EQ(Mul(x.data(), y.data(), n, k, m, z.data(), al), 0);
            EXPECT_LE(latest::ScaledErr(z, want, bound), kTol) << n << "x" << k << "x" << m << " aligned " << al;
        }
        // A new zeroed result, so that the values from the aligned calls cannot pass for the plain
        // core's.
        std::vector<T> z(want.size());
        ASSERT_EQ(MulPlain(x.data(), y.data(), n, k, m, z.data()), 0);
        EXPECT_LE(latest::ScaledErr(z, want, bound), kTol);
    }
}

}  // namespace

TEST(MatrixProduct, RealShapesMatchNumpy) { CheckMatMul<double>("linalg/matmul.txt"); }
TEST(MatrixProduct, ComplexShapesMatchNumpy) { CheckMatMul<complexnum>("linalg/cxmatmul.txt"); }

// k = 0 fills z with NaN; n or m = 0 leaves z alone; negative sizes are refused first.
template <class T>
void CheckEmptyShapes(T fill)
{
    for (int al : {0, 1}) {
        std::vector<T> x(12), y(20), z(12, fill);
        // A 3x0 by 0x4 product still has 12 result elements although there is nothing to sum, and
        // the call succeeds.
        ASSERT_EQ(Mul(x.data(), y.data(), 3, 0, 4, z.data(), al), 0);
        // A complex modulus can be NaN when just one part is, so this cannot show that both were
        // set. The calling test looks at the two parts separately.
        for (const T& v : z) EXPECT_TRUE(std::isnan(latest::Abs(v)));
        std::vector<T> z2(12, fill);
        EXPECT_EQ(Mul(x.data(), y.data(), 0, 5, 4, z2.data(), al), 0);
        EXPECT_EQ(Mul(x.data(), y.data(), 3, 5, 0, z2.data(), al), 0);
        // In these three calls a zero size stands beside the negative one. With -1, 0, 4 the k = 0
        // fill could run, and with 3, -2, 0 or 0, 1, -3 the empty return could give 0; the
        // negative size has to win each time.
        EXPECT_EQ(Mul(x.data(), y.data(), -1, 0, 4, z2.data(), al), kx::kNegativeDimErr);
        EXPECT_EQ(Mul(x.data(), y.data(), 3, -2, 0, z2.data(), al), kx::kNegativeDimErr);
        EXPECT_EQ(Mul(x.data(), y.data(), 0, 1, -3, z2.data(), al), kx::kNegativeDimErr);
        // The five calls above share z2, so one comparison at the end covers the two empty shapes
        // and the three refusals.
        for (const T& v : z2) EXPECT_TRUE(latest::SameBits(v, fill));
    }
}
TEST(MatrixProduct, EmptyAndNegativeShapes)
{
    CheckEmptyShapes<double>(7.5);
    CheckEmptyShapes<complexnum>(complexnum{7.5, -1.0});
    // The complex NaN fill sets both parts.
    std::vector<complexnum> x(1), y(1), z(2);
    // A 1x0 by 0x2 product has two elements; the last one is examined, so a fill that stops early
    // is caught too.
    ASSERT_EQ(qxMatrixMulCx(x.data(), y.data(), 1, 0, 2, z.data()), 0);
    EXPECT_TRUE(std::isnan(z[1].re) && std::isnan(z[1].im));
}

// A refused aligned copy gives -20001 with z untouched, whichever buffer fails.
TEST(MatrixProduct, RefusedAlignedBufferLeavesResultAlone)
{
    std::vector<double> x(6, 1.0), y(6, 2.0);
    // The argument of InjectAllocFailure selects which allocation is refused. An aligned product
    // needs three buffers, two for the operands and one for the result, so 1 to 3 reaches each of
    // them.
    for (int k = 1; k <= 3; ++k) {
        std::vector<double> z(4, -3.0);
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxMatrixMulAligned(x.data(), y.data(), 2, 3, 2, z.data(), 1), kx::kOutOfMemoryErr) << k;
        // Zero switches the injection off. Left armed, it could refuse an allocation in a later
        // call that is expected to succeed.
        kx::InjectAllocFailure(0);
        for (double v : z) EXPECT_EQ(v, -3.0);
    }
    // The operands are all zero, so a product written by mistake would be 0 and differ from the
    // -3+1i preset.
    std::vector<complexnum> cx(6), cy(6), cz(4, complexnum{-3.0, 1.0});
    kx::InjectAllocFailure(1);
    EXPECT_EQ(qxMatrixMulCxAligned(cx.data(), cy.data(), 2, 3, 2, cz.data(), 1), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(0);
    for (auto v : cz) EXPECT_TRUE(v.re == -3.0 && v.im == 1.0);
}

// n = 3061, k = 257, m = 3 goes to BLAS in row strips (two of 1530, one of 1); with
// small integers every product is exact, so the strips must give the exact result.
TEST(MatrixProduct, RowStripsGiveTheExactProduct)
{
    for (int k : {257, 256}) {
        const int n = 3061, m = 3;
        std::vector<double> x(size_t(n) * k), y(size_t(k) * m);
        // The entries run from -8 to 8 here and from -6 to 6 in y; for i = 1, 7919 mod 17 is 14,
        // giving 6. A sum of 257 products is at most 257 * 48 = 12336 in size, far below 2^53, so
        // the order of summation cannot change the result. The remainder is cast to int before the
        // subtraction because unsigned arithmetic would wrap.
        for (size_t i = 0; i < x.size(); ++i) x[i] = double(int((i * 7919u) % 17u) - 8);
        for (size_t i = 0; i < y.size(); ++i) y[i] = double(int((i * 104729u) % 13u) - 6);
        for (int al : {0, 1}) {
            // NaN compares unequal to every number, so an element that no strip writes is counted
            // as bad.
            std::vector<double> z(size_t(n) * m, NAN);
            ASSERT_EQ(qxMatrixMulAligned(x.data(), y.data(), n, k, m, z.data(), al), 0);
            size_t bad = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < m; ++j) {
                    long long s = 0;
                    // The reference sum is taken in integers and shares no rounding or blocking
                    // with the core.
                    for (int p = 0; p < k; ++p) s += (long long)x[size_t(i) * k + p] * (long long)y[size_t(p) * m + j];
                    bad += z[size_t(i) * m + j] != double(s);
                }
            // Counting first gives one message per case instead of up to 3061 * 3 = 9183.
            EXPECT_EQ(bad, 0u) << "k " << k << " aligned " << al;
        }
    }
}

// A row holds n, m, the n x m matrix, the vector of m elements, the n expected values and their n
// bounds.
template <class T>
void CheckMatVec(const char* file)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        int n = r.Int(), m = r.Int();
        auto a = Take<T>(r, size_t(n) * m), x = Take<T>(r, m), want = Take<T>(r, n);
        auto bound = r.Real(n);
        for (int al : {0, 1}) {
            std::vector<T> y(n);
            errnum e;
            // The branch must be if constexpr: with a plain if, both calls would be compiled for
            // each T, and a double pointer does not convert to the complex core's argument.
            if constexpr (std::is_same<T, double>::value)
                e = al ? qxAxVectAligned(a.data(), n, m, x.data(), y.data(), 1) : qxAxVect(a.data(), n, m, x.data(), y.data());
            else
                e = al ? qxAxVectCxAligned(a.data(), n, m, x.data(), y.data(), 1) : qxAxVectCx(a.data(), n, m, x.data(), y.data());
            ASSERT_EQ(e, 0);
            EXPECT_LE(latest::ScaledErr(y, want, bound), kTol) << n << "x" << m;
        }
    }
}
TEST(MatrixVectorProduct, MatchesNumpy)
{
    CheckMatVec<double>("linalg/matvec.txt");
    CheckMatVec<complexnum>("linalg/cxmatvec.txt");
}

TEST(MatrixVectorProduct, EmptyNegativeAndRefused)
{
    std::vector<double> a(6, 1.0), x(3, 1.0), y(2, 9.0);
    EXPECT_EQ(qxAxVect(a.data(), 0, 3, x.data(), y.data()), 0);
    // With m = 0 there is nothing to sum, yet y stays at 9, unlike the matrix product with k = 0,
    // which fills its result with NaN.
    EXPECT_EQ(qxAxVectAligned(a.data(), 2, 0, x.data(), y.data(), 1), 0);
    EXPECT_EQ(qxAxVect(a.data(), -1, 3, x.data(), y.data()), kx::kNegativeDimErr);
    EXPECT_EQ(qxAxVect(a.data(), 2, -3, x.data(), y.data()), kx::kNegativeDimErr);
    // Matrix, vector and result each have an aligned copy, so the refusals are tried for 1 to 3.
    for (int k = 1; k <= 3; ++k) {
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxAxVectAligned(a.data(), 2, 3, x.data(), y.data(), 1), kx::kOutOfMemoryErr);
    }
    kx::InjectAllocFailure(0);
    // These two checks cover the real calls above together: the empty shapes, the negative sizes
    // and the three refused copies must all have left y alone.
    EXPECT_EQ(y[0], 9.0);
    EXPECT_EQ(y[1], 9.0);
    std::vector<complexnum> ca(6), cx(3), cy(2, complexnum{9.0, 9.0});
    EXPECT_EQ(qxAxVectCx(ca.data(), 0, 3, cx.data(), cy.data()), 0);
    EXPECT_EQ(qxAxVectCx(ca.data(), 2, -1, cx.data(), cy.data()), kx::kNegativeDimErr);
    kx::InjectAllocFailure(1);
    EXPECT_EQ(qxAxVectCxAligned(ca.data(), 2, 3, cx.data(), cy.data(), 1), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(cy[1].re, 9.0);
}

TEST(DotProductCores, MatchNumpyUnconjugated)
{
    for (const auto& line : kxtest::LoadTable("linalg/dot.txt")) {
        Row r(line);
        int n = r.Int();
        auto x = r.Real(n), y = r.Real(n);
        // The expected value comes before its bound in the row, and the declarators are evaluated
        // in that order.
        double want = r.Real(1)[0], bound = r.Real(1)[0], got = 0;
        ASSERT_EQ(qxDotProduct(x.data(), y.data(), n, &got), 0);
        EXPECT_LE(std::fabs(got - want), kTol * bound);
    }
    for (const auto& line : kxtest::LoadTable("linalg/cxdot.txt")) {
        Row r(line);
        int n = r.Int();
        auto x = r.Cx(n), y = r.Cx(n);
        complexnum want = r.Cx(1)[0], got{};
        double bound = r.Real(1)[0];
        ASSERT_EQ(qxCxDotProduct(x.data(), y.data(), n, &got), 0);
        EXPECT_LE(latest::Diff(got, want), kTol * bound);
    }
    double d = 5;
    complexnum c{5, 5};
    // Input and output share one variable here, so the refusal must come before the result is
    // stored for d to stay at 5.
    EXPECT_EQ(qxDotProduct(&d, &d, 0, &d), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxDotProduct(&c, &c, 0, &c), kx::kEmptyArrayErr);
    EXPECT_EQ(d, 5.0);
}
