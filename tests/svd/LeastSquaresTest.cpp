// Least squares by the SVD against numpy.linalg.lstsq, with each path's tolerance,
// both real paths at their boundary, the rank warning by entry point and the check
// order of the inputs.
#include <gtest/gtest.h>

#include <cmath>

#include "SvdTestSupport.h"
#include "kestrel/linalg.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;
using latest::Row;
using latest::Take;
using svdtest::Widen;

namespace {

constexpr double kTol = 1e-12;

double RelErr(const std::vector<svdtest::C>& got, const std::vector<svdtest::C>& want)
{
    return svdtest::MaxDiff(got, want) / svdtest::MaxAbs(want);
}

// several(a, b, x, relTol, plainForm) and one(a, b, x, relTol, plainForm, &err) with
// plainForm the entry point without a tolerance (relTol -1 only).
template <class T, class Matrix, class Vector, class Several, class One>
void CheckTable(const char* file, Several several, One one)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        const int m = r.Int(), n = r.Int(), nb = r.Int();
        const double rel = r.Real(1)[0];
        const int rank = r.Int();
        const auto a = Take<T>(r, size_t(m) * n);
        const auto b = Take<T>(r, size_t(m) * nb);
        const auto x = Widen(Take<T>(r, size_t(n) * nb));
        const errnum code = rank < std::min(m, n) ? kx::kRankDeficientWarn : kx::kNoErr;
        SCOPED_TRACE(testing::Message() << m << "x" << n << " nB " << nb << " relTol " << rel);
        for (int plain = 0; plain < (rel == -1.0 ? 2 : 1); ++plain) {
            Matrix am(m, n, a), bm(m, nb, b), xm;
            EXPECT_EQ(several(am, bm, xm, rel, plain), code);
            ASSERT_EQ(xm.rows(), n);
            ASSERT_EQ(xm.cols(), nb);
            EXPECT_LE(RelErr(Widen(xm.values()), x), kTol);
            if (nb != 1) continue;
            Vector bv(b), xv;
            errnum err = 99;
            EXPECT_EQ(one(am, bv, xv, rel, plain, &err), 0);
            EXPECT_EQ(err, 0);  // rank deficiency is not reported here
            ASSERT_EQ(xv.size(), n);
            EXPECT_LE(RelErr(Widen(xv.values()), x), kTol);
        }
    }
}

}  // namespace

TEST(LeastSquares, RealMatchesNumpyOnBothPaths)
{
    CheckTable<double, RealMatrix, RealArray>(
        "svd/lstsq.txt",
        [](RealMatrix& a, RealMatrix& b, RealMatrix& x, double rel, int plain) {
            return plain ? EqsSetBySVDDri_head(a, b, x) : EqsSetBySVDDri82_head(a, b, x, rel);
        },
        [](RealMatrix& a, RealArray& b, RealArray& x, double rel, int plain, errnum* err) {
            return plain ? GenLinEqs_head(a, b, x, err) : GenLinEqs82_head(a, b, x, rel, err);
        });
}

TEST(LeastSquares, ComplexMatchesNumpy)
{
    CheckTable<complexnum, CxMatrix, CxArray>(
        "svd/cxlstsq.txt",
        [](CxMatrix& a, CxMatrix& b, CxMatrix& x, double rel, int plain) {
            return plain ? CxEqsSetBySVDDri_head(a, b, x) : CxEqsSetBySVDDri82_head(a, b, x, rel);
        },
        [](CxMatrix& a, CxArray& b, CxArray& x, double rel, int plain, errnum* err) {
            return plain ? CxGenLinEqs_head(a, b, x, err) : CxGenLinEqs82_head(a, b, x, rel, err);
        });
}

// Each path's reading of relativeTol, seen in the rank: two rows differing by 1e-14
// of a third, so s2 / s1 is about 5e-15, under max(m, n) 2^-52 (1.8e-13 at 803
// columns) and over a tolerance of 0 or 1e-20. 802 columns take the LAPACK path,
// 803 the own path; the complex solver reads 0 as 2^-52 too.
TEST(LeastSquares, ToleranceReadByPath)
{
    struct Input {
        int n;
        double rel;
        errnum real, complex;
    } inputs[] = {{802, 0.0, kx::kNoErr, kx::kRankDeficientWarn},
                  {802, -1.0, kx::kRankDeficientWarn, kx::kRankDeficientWarn},
                  {802, NAN, kx::kRankDeficientWarn, kx::kRankDeficientWarn},
                  {803, 0.0, kx::kRankDeficientWarn, kx::kRankDeficientWarn},
                  {803, NAN, kx::kRankDeficientWarn, kx::kRankDeficientWarn},
                  {803, 1e-20, kx::kNoErr, kx::kNoErr}};
    for (const auto& in : inputs) {
        SCOPED_TRACE(testing::Message() << "n " << in.n << " relTol " << in.rel);
        std::vector<double> a(2 * size_t(in.n));
        for (int j = 0; j < in.n; ++j) {
            a[j] = std::sin(1.0 + j);
            a[in.n + j] = a[j] + 1e-14 * std::cos(1.7 * j);
        }
        std::vector<complexnum> ca;
        for (double v : a) ca.push_back({v, 0.0});
        RealMatrix am(2, in.n, a), b(2, 1, {1, 2}), x;
        EXPECT_EQ(EqsSetBySVDDri82_head(am, b, x, in.rel), in.real);
        EXPECT_EQ(x.rows(), in.n);
        CxMatrix cam(2, in.n, ca), cb(2, 1, {{1, 0}, {2, 0}}), cx;
        EXPECT_EQ(CxEqsSetBySVDDri82_head(cam, cb, cx, in.rel), in.complex);
        EXPECT_EQ(cx.rows(), in.n);
    }
}

// [[1, 1], [1, 1]] x = [2, 2]: the minimum-norm solution [1, 1], rank 1.
TEST(LeastSquares, RankDeficientSquareSystem)
{
    RealMatrix a(2, 2, {1, 1, 1, 1}), b(2, 1, {2, 2}), x;
    EXPECT_EQ(EqsSetBySVDDri_head(a, b, x), kx::kRankDeficientWarn);
    EXPECT_NEAR(x.at(0, 0), 1.0, 1e-15);
    EXPECT_NEAR(x.at(1, 0), 1.0, 1e-15);
}

// Singular values near the top of the range: the cut-off s1 max(m, n) tol must not
// overflow to +Inf on the way (which drops every value: X = 0 with a rank warning).
// Diagonal systems, so the solution is b_i / a_ii.
TEST(LeastSquares, LargestValuesKeptOnPseudoInversePaths)
{
    {  // real, own path (1 x 740)
        std::vector<double> a(740, 0.0);
        a[0] = 1e308;
        RealMatrix A(1, 740, a), B(1, 1, {1e300}), X;
        EXPECT_EQ(EqsSetBySVDDri_head(A, B, X), 0);
        ASSERT_EQ(X.rows(), 740);
        EXPECT_NEAR(X.values()[0], 1e-8, 1e-21);
        for (int i = 1; i < 740; ++i) EXPECT_EQ(X.values()[i], 0.0);
    }
    {  // complex, 3 x 2
        CxMatrix A(3, 2, {{1e308, 0}, {0, 0}, {0, 0}, {5e307, 0}, {0, 0}, {0, 0}}), B(3, 1, {{1e300, 0}, {1e300, 0}, {1, 0}}), X;
        EXPECT_EQ(CxEqsSetBySVDDri_head(A, B, X), 0);
        ASSERT_EQ(X.rows(), 2);
        EXPECT_NEAR(X.values()[0].re, 1e-8, 1e-21);
        EXPECT_NEAR(X.values()[1].re, 2e-8, 2e-21);
    }
}

// Inputs are checked in order: empty A, then an empty B, then the row counts; the
// solution is emptied on every refusal.
TEST(LeastSquares, CheckOrderAndEmptying)
{
    struct Input {
        int ar, ac, br, bc;
        errnum code;
    } inputs[] = {{0, 3, 5, 1, kx::kEmptyArrayErr}, {3, 0, 3, 1, kx::kEmptyArrayErr},
                  {3, 2, 3, 0, kx::kEmptyArrayErr}, {3, 2, 4, 1, kx::kSizeMismatchErr}};
    for (const auto& in : inputs) {
        SCOPED_TRACE(testing::Message() << in.ar << "x" << in.ac << " B " << in.br << "x" << in.bc);
        std::vector<double> ones(64, 1.0);
        RealMatrix a(in.ar, in.ac, ones), b(in.br, in.bc, ones), x(2, 2);
        EXPECT_EQ(EqsSetBySVDDri82_head(a, b, x, 0.0), in.code);
        EXPECT_EQ(x.rows() + x.cols(), 0);
        CxMatrix ca(in.ar, in.ac), cb(in.br, in.bc), cx(2, 2);
        EXPECT_EQ(CxEqsSetBySVDDri_head(ca, cb, cx), in.code);
        EXPECT_EQ(cx.rows() + cx.cols(), 0);
        if (in.bc != 1) continue;
        RealArray bv(std::vector<double>(in.br, 1.0)), xv{1, 2};
        errnum err = 0;
        EXPECT_EQ(GenLinEqs_head(a, bv, xv, &err), 0);
        EXPECT_EQ(err, in.code);
        EXPECT_EQ(xv.size(), 0);
        RealArray work{1};
        RealArray xw{1};
        EXPECT_EQ(GenLinEqs2010_head(a, bv, xw, -1.0, work), in.code);
        EXPECT_EQ(xw.size() + work.size(), 0);
    }
}

TEST(LeastSquares, NonFiniteRightHandSide)
{
    RealMatrix a(2, 2, {1, 0, 0, 1}), b(2, 1, {1, INFINITY}), x;
    EXPECT_EQ(EqsSetBySVDDri_head(a, b, x), kx::kInfNaNErr);
    EXPECT_EQ(x.rows(), 0);
    CxMatrix ca(2, 2, {{1, 0}, {0, 0}, {0, 0}, {1, 0}}), cb(2, 1, {{1, NAN}, {0, 0}}), cx;
    EXPECT_EQ(CxEqsSetBySVDDri_head(ca, cb, cx), kx::kInfNaNErr);
    EXPECT_EQ(cx.rows(), 0);
}

// The caller-workspace form is not provided: a valid call ends with -20078 and both
// outputs empty.
TEST(LeastSquares, WorkspaceFormRefusesValidInput)
{
    RealMatrix a(2, 2, {2, 0, 0, 4});
    RealArray b{2, 4}, x{9}, work{9, 9};
    EXPECT_EQ(GenLinEqs2010_head(a, b, x, -1.0, work), kx::kNotAvailableErr);
    EXPECT_EQ(x.size() + work.size(), 0);
}
