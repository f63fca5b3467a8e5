// LU factorisation, solves and inverses against scipy.linalg.lu_factor and
// numpy.linalg.solve / inv, and the checks, codes and emptying of each entry point.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"
#include "linalg/LinAlgTestSupport.h"
#include "lu/LUTestSupport.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;
using lutest::MaxAbs;
using lutest::MaxDiff;
using lutest::Val;
using latest::Abs;
using latest::Diff;
using latest::Row;

namespace {

// The real and complex entry points behind one name each.
template <class T> struct Ops;
template <> struct Ops<double> {
    using M = RealMatrix;
    using V = RealArray;
    static int32 LU(M& a, IntArray& p, intnum* s, errnum* e) { return LU_head(a, p, s, e); }
    static int32 Solve(M& lu, IntArray& p, V& x, errnum* e) { return LULinEqs_head(lu, p, x, e); }
    static int32 InvLU(M& lu, IntArray& p, errnum* e) { return LUInvMatrix_head(lu, p, e); }
    static int32 Dri(M& a, V& b, V& x, errnum* e) { return EqsByLUDri_head(a, b, x, e); }
    static int32 DriSet(M& a, M& b, M& x) { return EqsSetByLUDri_head(a, b, x); }
    static int32 Inv(M& a, errnum* e) { return InvMatrixLUDri_head(a, e); }
    static const char* Suffix() { return ""; }
};
template <> struct Ops<complexnum> {
    using M = CxMatrix;
    using V = CxArray;
    static int32 LU(M& a, IntArray& p, intnum* s, errnum* e) { return CxLU_head(a, p, s, e); }
    static int32 Solve(M& lu, IntArray& p, V& x, errnum* e) { return CxLULinEqs_head(lu, p, x, e); }
    static int32 InvLU(M& lu, IntArray& p, errnum* e) { return CxLUInvMatrix_head(lu, p, e); }
    static int32 Dri(M& a, V& b, V& x, errnum* e) { return CxEqsByLUDri_head(a, b, x, e); }
    static int32 DriSet(M& a, M& b, M& x) { return CxEqsSetByLUDri_head(a, b, x); }
    static int32 Inv(M& a, errnum* e) { return CxInvMatrixLUDri_head(a, e); }
    static const char* Suffix() { return "cx"; }
};


template <class T>
std::vector<T> Column(const std::vector<T>& m, int rows, int cols, int j)
{
    std::vector<T> c(rows);
    for (int i = 0; i < rows; ++i) c[i] = m[size_t(i) * cols + j];
    return c;
}

template <class T>
class LUTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<double, complexnum>;
TYPED_TEST_SUITE(LUTyped, ElementTypes);

// Factor, pivots and sign as scipy.linalg.lu_factor gives them (the same LAPACK
// routine: the factor to a few ulps of max|A| times the growth, pivots and sign
// exactly); pivots run `rows` long with p[k] = k past min(rows, cols); an exactly
// zero U(k, k) gives +20003 with everything delivered and result 0.
TYPED_TEST(LUTyped, FactorMatchesScipy)
{
    using T = TypeParam;
    using O = Ops<T>;
    for (const auto& r : LoadTable(std::string("lu/") + O::Suffix() + "lu.txt")) {
        Row row(r);
        const int m = row.Int(), n = row.Int(), k = std::min(m, n);
        const auto a = latest::Take<T>(row, size_t(m) * n);
        const auto want = latest::Take<T>(row, size_t(m) * n);
        std::vector<int> piv(k);
        for (auto& p : piv) p = row.Int();
        const int sign = row.Int();
        SCOPED_TRACE(testing::Message() << m << " x " << n);

        typename O::M x(m, n, a);
        IntArray p;
        intnum s = 7;
        errnum e = 1;
        EXPECT_EQ(O::LU(x, p, &s, &e), 0);
        bool zeroPivot = false;
        for (int i = 0; i < k; ++i) zeroPivot = zeroPivot || Abs(want[size_t(i) * n + i]) == 0.0;
        EXPECT_EQ(e, zeroPivot ? kx::kZeroPivotWarn : 0);
        ASSERT_EQ(x.rows(), m);
        ASSERT_EQ(x.cols(), n);
        EXPECT_LE(MaxDiff(x.values(), want), 1e-14 * std::max(1.0, MaxAbs(a)) * 4);
        ASSERT_EQ(p.size(), m);
        for (int i = 0; i < m; ++i) EXPECT_EQ(p[i], i < k ? piv[i] : i) << i;
        EXPECT_EQ(s, sign);
    }
}

// Solves and inverses against numpy, to 1e-12 cond2(A) relative to the largest
// element of the answer (backward-stable LU: n eps cond is the expected size); the
// inverse from LU_head's factor equals the driver's to 1e-13 cond2(A).
TYPED_TEST(LUTyped, SolvesAndInversesMatchNumpy)
{
    using T = TypeParam;
    using O = Ops<T>;
    for (const auto& r : LoadTable(std::string("lu/") + O::Suffix() + "solve.txt")) {
        Row row(r);
        const int n = row.Int(), nb = row.Int();
        const double cond = row.Real(1)[0];
        const auto a = latest::Take<T>(row, size_t(n) * n);
        const auto b = latest::Take<T>(row, size_t(n) * nb);
        const auto x = latest::Take<T>(row, size_t(n) * nb);
        const auto inv = latest::Take<T>(row, size_t(n) * n);
        SCOPED_TRACE(testing::Message() << "n " << n << " cond " << cond);
        const double tolX = 1e-12 * cond * MaxAbs(x), tolInv = 1e-12 * cond * MaxAbs(inv);

        {  // one right-hand side at a time, by the driver and by the factor
            typename O::M lu(n, n, a);
            IntArray p;
            intnum s = 0;
            errnum e = 1;
            O::LU(lu, p, &s, &e);
            ASSERT_EQ(e, 0);
            for (int j = 0; j < nb; ++j) {
                typename O::M A(n, n, a);
                typename O::V bj(Column(b, n, nb, j)), xj;
                EXPECT_EQ(O::Dri(A, bj, xj, &e), 0);
                EXPECT_EQ(e, 0);
                EXPECT_LE(MaxDiff(xj.values(), Column(x, n, nb, j)), tolX);
                typename O::V yj(Column(b, n, nb, j));
                const auto factor = lu.values();
                EXPECT_EQ(O::Solve(lu, p, yj, &e), 0);
                EXPECT_EQ(e, 0);
                EXPECT_LE(MaxDiff(yj.values(), Column(x, n, nb, j)), tolX);
                EXPECT_EQ(MaxDiff(lu.values(), factor), 0.0);  // the factor is read only
            }
            errnum ei = 1;
            typename O::M driver(n, n, a);
            O::Inv(driver, &ei);
            ASSERT_EQ(ei, 0);
            EXPECT_LE(MaxDiff(driver.values(), inv), tolInv);
            EXPECT_EQ(O::InvLU(lu, p, &e), 0);
            EXPECT_EQ(e, 0);
            EXPECT_LE(MaxDiff(lu.values(), driver.values()), 1e-13 * cond * MaxAbs(inv));
        }
        {  // all right-hand sides at once
            typename O::M A(n, n, a), B(n, nb, b), X;
            EXPECT_EQ(O::DriSet(A, B, X), 0);
            ASSERT_EQ(X.rows(), n);
            ASSERT_EQ(X.cols(), nb);
            EXPECT_LE(MaxDiff(X.values(), x), tolX);
        }
    }
}

// The factor of a permutation and of the identity; an empty matrix leaves sign as it
// was and empties both arrays.
TYPED_TEST(LUTyped, PivotsSignAndEmptyInput)
{
    using T = TypeParam;
    using O = Ops<T>;
    struct Case { int n; std::vector<double> a; std::vector<int> piv; int sign; };
    const Case cases[] = {{2, {0, 1, 1, 0}, {1, 1}, 1}, {3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 1, 2}, 0},
                          {3, {0, 1, 0, 1, 0, 0, 0, 0, 1}, {1, 1, 2}, 1}};
    for (const auto& c : cases) {
        std::vector<T> a;
        for (double v : c.a) a.push_back(Val<T>(v));
        typename O::M x(c.n, c.n, a);
        IntArray p;
        intnum s = 9;
        errnum e = 1;
        O::LU(x, p, &s, &e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(p.values(), c.piv);
        EXPECT_EQ(s, c.sign);
    }
    typename O::M empty(0, 3);
    IntArray p{4, 4};
    intnum s = 9;
    errnum e = 0;
    EXPECT_EQ(O::LU(empty, p, &s, &e), 0);
    EXPECT_EQ(e, kx::kEmptyArrayErr);
    EXPECT_EQ(s, 9);
    EXPECT_EQ(p.size(), 0);
    EXPECT_EQ(empty.rows() + empty.cols(), 0);
}

// The checks of the solve and inverse with a factor, in order (the last failing one
// stands); the solve's output alone is emptied, the factor and pivots never change.
TYPED_TEST(LUTyped, FactorSolveChecks)
{
    using T = TypeParam;
    using O = Ops<T>;
    const T one = Val<T>(1.0);
    struct Case { int rows, cols, npiv, nx; errnum want; };
    const Case cases[] = {
        {0, 0, 0, 0, kx::kEmptyArrayErr}, {2, 3, 2, 2, kx::kNotSquareErr}, {2, 3, 1, 2, kx::kSizeMismatchErr},
        {3, 3, 2, 3, kx::kSizeMismatchErr}, {3, 3, 3, 4, kx::kSizeMismatchErr}, {0, 3, 0, 0, kx::kNotSquareErr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " piv " << c.npiv << " x " << c.nx);
        typename O::M lu(c.rows, c.cols, std::vector<T>(size_t(c.rows) * c.cols, one));
        IntArray p(std::vector<int32_t>(c.npiv, 0));
        typename O::V x(std::vector<T>(c.nx, one));
        errnum e = 0;
        EXPECT_EQ(O::Solve(lu, p, x, &e), 0);
        EXPECT_EQ(e, c.want);
        EXPECT_EQ(x.size(), 0);
        EXPECT_EQ(lu.rows(), c.rows);
        EXPECT_EQ(p.size(), c.npiv);
        if (c.nx == c.rows) {  // the inverse has no x: the same code but for its length check
            typename O::M lu2(c.rows, c.cols, std::vector<T>(size_t(c.rows) * c.cols, one));
            e = 0;
            EXPECT_EQ(O::InvLU(lu2, p, &e), 0);
            EXPECT_EQ(e, c.want);
            EXPECT_EQ(lu2.rows() + lu2.cols(), 0);
        }
    }
    // U with a zero on its diagonal: the solve reports -20041 and empties x, the inverse
    // from the factor too.
    T zero{};
    typename O::M lu(2, 2, {one, one, one, zero});
    IntArray p{0, 1};
    typename O::V x{one, one};
    errnum e = 0;
    O::Solve(lu, p, x, &e);
    EXPECT_EQ(e, kx::kSingularErr);
    EXPECT_EQ(x.size(), 0);
    O::InvLU(lu, p, &e);
    EXPECT_EQ(e, kx::kSingularErr);
    EXPECT_EQ(lu.rows() + lu.cols(), 0);
}

// Pivots from the host outside 0..n-1 (negative, n, huge) are refused with -20017
// before anything uses them: the output emptied, the factor and pivots untouched.
TYPED_TEST(LUTyped, PivotsOutsideTheirRangeAreRefused)
{
    using T = TypeParam;
    using O = Ops<T>;
    const int n = 3;
    std::vector<T> a(size_t(n) * n, Val<T>(0.5, 0.5));
    for (int i = 0; i < n; ++i) a[size_t(i) * n + i] = Val<T>(2.0, 2.0);
    for (int32_t bad : {-1, n, 1 << 30, INT_MAX, INT_MIN}) {
        for (int at : {0, n - 1}) {
            SCOPED_TRACE(testing::Message() << "p[" << at << "] = " << bad);
            std::vector<int32_t> piv = {0, 1, 2};
            piv[at] = bad;
            typename O::M lu(n, n, a);
            IntArray p(piv);
            typename O::V x(std::vector<T>(n, a[0]));
            errnum e = 0;
            EXPECT_EQ(O::Solve(lu, p, x, &e), 0);
            EXPECT_EQ(e, kx::kIndexRangeErr);
            EXPECT_EQ(x.size(), 0);
            EXPECT_EQ(MaxDiff(lu.values(), a), 0.0);
            EXPECT_EQ(p.values(), piv);
            e = 0;
            EXPECT_EQ(O::InvLU(lu, p, &e), 0);
            EXPECT_EQ(e, kx::kIndexRangeErr);
            EXPECT_EQ(lu.rows() + lu.cols(), 0);
            EXPECT_EQ(p.values(), piv);
        }
    }
}

// The driver solve's precedence: -20002 overwrites -20003, -20040 only when neither
// was stored; a singular matrix -20041; each empties x alone.
TYPED_TEST(LUTyped, DriverChecksAndSingularMatrices)
{
    using T = TypeParam;
    using O = Ops<T>;
    const T one = Val<T>(1.0);
    struct Case { int rows, cols, nb; errnum want; };
    const Case cases[] = {{2, 3, 2, kx::kNotSquareErr}, {0, 3, 0, kx::kEmptyArrayErr},
                          {0, 3, 2, kx::kSizeMismatchErr}, {2, 3, 3, kx::kSizeMismatchErr},
                          {3, 3, 2, kx::kSizeMismatchErr}, {2, 2, 2, kx::kSingularErr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " b " << c.nb);
        typename O::M a(c.rows, c.cols, std::vector<T>(size_t(c.rows) * c.cols, one));
        typename O::V b(std::vector<T>(c.nb, one)), x{one};
        errnum e = 0;
        EXPECT_EQ(O::Dri(a, b, x, &e), 0);
        EXPECT_EQ(e, c.want);
        EXPECT_EQ(x.size(), 0);
        EXPECT_EQ(b.size(), c.nb);
        EXPECT_EQ(a.rows(), c.rows);
    }
    struct SetCase { int rows, cols, brows, bcols; errnum want; };
    const SetCase sets[] = {{2, 2, 2, 0, kx::kEmptyArrayErr}, {2, 3, 2, 1, kx::kNotSquareErr},
                            {2, 2, 3, 1, kx::kSizeMismatchErr}, {2, 2, 2, 2, kx::kSingularErr}};
    for (const auto& c : sets) {
        typename O::M a(c.rows, c.cols, std::vector<T>(size_t(c.rows) * c.cols, one));
        typename O::M b(c.brows, c.bcols, std::vector<T>(size_t(c.brows) * c.bcols, one)), x(1, 1, {one});
        EXPECT_EQ(O::DriSet(a, b, x), c.want);
        EXPECT_EQ(x.rows() + x.cols(), 0);
    }
    const std::pair<int, int> shapes[] = {{2, 3}, {0, 0}, {2, 2}};
    const errnum invWant[] = {kx::kNotSquareErr, kx::kEmptyArrayErr, kx::kSingularErr};
    for (int i = 0; i < 3; ++i) {
        const auto [r, c] = shapes[i];
        typename O::M a(r, c, std::vector<T>(size_t(r) * c, one));
        errnum e = 0;
        EXPECT_EQ(O::Inv(a, &e), 0);
        EXPECT_EQ(e, invWant[i]);
        EXPECT_EQ(a.rows() + a.cols(), 0);
    }
}

// The output handle may be one of the inputs: the input is read before the resize.
TYPED_TEST(LUTyped, OutputThatIsAlsoTheRightHandSide)
{
    using T = TypeParam;
    using O = Ops<T>;
    const std::vector<T> a = {Val<T>(4, 4), Val<T>(4, 4)};
    const std::vector<T> m = {a[0], Val<T>(1, 1), Val<T>(1, 1), a[1]};  // [[4, 1], [1, 4]] (complex: times 1 + i)
    typename O::M A(2, 2, m);
    typename O::V b{a[0], a[0]};
    errnum e = 1;
    O::Dri(A, b, b, &e);
    EXPECT_EQ(e, 0);
    ASSERT_EQ(b.size(), 2);
    typename O::M A2(2, 2, m);
    typename O::V b2{a[0], a[0]}, x;
    O::Dri(A2, b2, x, &e);
    EXPECT_EQ(MaxDiff(b.values(), x.values()), 0.0);
    typename O::M B(2, 1, {a[0], a[0]});
    EXPECT_EQ(O::DriSet(A, B, B), 0);
    EXPECT_EQ(MaxDiff(B.values(), x.values()), 0.0);
}

}  // namespace

// A complex matrix holding NaN: -20068 from the complex factorisation and inverse,
// both arrays emptied, sign untouched; the real factorisation makes no such test.
TEST(LUNonFinite, ComplexCoresRejectNaN)
{
    CxMatrix a(2, 2, {{1, 0}, {NAN, 0}, {0, 1}, {2, 0}});
    IntArray p;
    intnum s = 3;
    errnum e = 0;
    CxLU_head(a, p, &s, &e);
    EXPECT_EQ(e, kx::kInfNaNErr);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(a.rows() + a.cols() + p.size(), 0);
    CxMatrix b(2, 2, {{1, 0}, {0, INFINITY}, {0, 1}, {2, 0}});
    CxInvMatrixLUDri_head(b, &e);
    EXPECT_EQ(e, kx::kInfNaNErr);
    RealMatrix r(2, 2, {1, NAN, 0, 2});
    LU_head(r, p, &s, &e);
    EXPECT_NE(e, kx::kInfNaNErr);
    EXPECT_EQ(p.size(), 2);
}

// The substitutions themselves: interchanges in order, then the unit lower triangle;
// the back substitution stops at an exactly zero diagonal element.
TEST(Substitution, ForwardAndBack)
{
    double L[4] = {9, 9, 0.5, 9};  // only L[1][0] = 0.5 is read
    double y[2] = {3, 8};
    sizenum p[2] = {1, 1};
    EXPECT_EQ(qxForwSub(L, y, 2, nullptr, p), 0);
    EXPECT_EQ(y[0], 8);
    EXPECT_EQ(y[1], 3 - 0.5 * 8);
    double u[1] = {4}, b[1] = {2}, x[1] = {0};
    EXPECT_EQ(qxBackSub(u, b, 1, x), 0);
    EXPECT_EQ(x[0], 0.5);
    EXPECT_EQ(b[0], 2);
    double z[1] = {0};
    EXPECT_EQ(qxBackSub(z, b, 1, nullptr), kx::kSingularErr);
    EXPECT_EQ(qxForwSub(L, y, 0, nullptr, p), kx::kEmptyArrayErr);
}

// The complex solve skips the leading zeros of the permuted right-hand side; with
// the nonzero entries late, and with row 0 itself the first of interest, it agrees
// with the driver.
TEST(LUComplexSolve, LeadingZerosOfTheRightHandSide)
{
    const std::vector<complexnum> a = {{4, 1}, {1, 0}, {0, 2}, {1, 1},  {2, 0}, {5, -1}, {1, 0}, {0, 1},
                                       {0, 1}, {1, 1}, {6, 0}, {2, 0},  {1, 0}, {0, 0},  {2, 2}, {3, 0}};
    const std::vector<std::vector<complexnum>> rhs = {
        {{0, 0}, {0, 0}, {0, 0}, {1, 2}}, {{0, 0}, {0, 0}, {3, 0}, {1, 0}}, {{1, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{1, -1}, {2, 0}, {0, 3}, {4, 1}}};
    CxMatrix lu(4, 4, a);
    IntArray p;
    intnum s = 0;
    errnum e = 1;
    CxLU_head(lu, p, &s, &e);
    ASSERT_EQ(e, 0);
    for (const auto& b : rhs) {
        CxMatrix A(4, 4, a);
        CxArray bb(b), want, x(b);
        CxEqsByLUDri_head(A, bb, want, &e);
        ASSERT_EQ(e, 0);
        CxLULinEqs_head(lu, p, x, &e);
        ASSERT_EQ(e, 0);
        EXPECT_LE(MaxDiff(x.values(), want.values()), 1e-14 * MaxAbs(want.values()));
    }
}

// The cores other families call, with a null output (the result over the input):
// the same numbers as with a separate output.
TEST(LUCores, NullOutputWritesOverTheInput)
{
    const std::vector<double> a = {4, -2, 1, 3, 6, 2, -1, 5, 7};
    std::vector<double> sep(9), inPlace = a, lu = a, b = {1, 2, 3}, x(3);
    ASSERT_EQ(qxInvMatrixLUDri(const_cast<double*>(a.data()), 3, sep.data()), 0);
    ASSERT_EQ(qxInvMatrixLUDri(inPlace.data(), 3, nullptr), 0);
    EXPECT_EQ(inPlace, sep);
    sizenum p[3];
    intnum s = 0;
    ASSERT_EQ(qxLUFactor(lu.data(), 3, p, &s), 0);
    std::vector<double> luCopy = lu;
    ASSERT_EQ(qxLUInvMatrix(luCopy.data(), p, 3, nullptr), 0);
    EXPECT_LE(MaxDiff(luCopy, sep), 1e-15 * MaxAbs(sep) * 8);
    ASSERT_EQ(qxLULinEqs(lu.data(), p, b.data(), 3, x.data()), 0);
    ASSERT_EQ(qxLULinEqs(lu.data(), p, b.data(), 3, nullptr), 0);
    EXPECT_EQ(b, x);

    std::vector<complexnum> c = {{4, 1}, {-2, 0}, {1, 1}, {3, 0}, {6, -1}, {2, 0}, {-1, 2}, {5, 0}, {7, 1}};
    std::vector<complexnum> csep(9), cin = c, cb = {{1, 0}, {0, 1}, {2, 2}}, cx(3);
    ASSERT_EQ(qxCxInvMatrixLUDri(c.data(), 3, csep.data()), 0);
    ASSERT_EQ(qxCxInvMatrixLUDri(cin.data(), 3, nullptr), 0);
    EXPECT_EQ(MaxDiff(cin, csep), 0.0);
    ASSERT_EQ(qxCxEqsByLUDri(c.data(), 3, cb.data(), cx.data()), 0);
    ASSERT_EQ(qxCxEqsByLUDri(c.data(), 3, cb.data(), nullptr), 0);
    EXPECT_EQ(MaxDiff(cb, cx), 0.0);
}
