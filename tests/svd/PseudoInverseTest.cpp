// Pseudo-inverses in place against scipy.linalg.pinv(atol = tol, rtol = 0): the
// result's size words swapped, the default and explicit tolerances, rank deficiency.
#include <gtest/gtest.h>

#include "SvdTestSupport.h"
#include "kestrel/linalg.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using kxtest::CxMatrix;
using kxtest::RealMatrix;
using latest::Row;
using latest::Take;
using svdtest::Widen;

namespace {

// The matrix is replaced by its pseudo-inverse in the same handle, so an m x n input must come
// back n x m. Both shapes hold m n values, so the shape is tested on its own before the flat
// comparison.
template <class T, class Matrix, class Call>
void CheckTable(const char* file, Call call)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        const int m = r.Int(), n = r.Int();
        double tol = r.Real(1)[0];
        const auto a = Take<T>(r, size_t(m) * n);
        const auto want = Widen(Take<T>(r, size_t(m) * n));
        SCOPED_TRACE(testing::Message() << m << "x" << n << " tol " << tol);
        Matrix am(m, n, a);
        // Starts at a value the test does not accept, so a call that leaves err unwritten fails.
        errnum err = 99;
        ASSERT_EQ(call(am, &tol, &err), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(am.rows(), n);
        ASSERT_EQ(am.cols(), m);
        const auto got = Widen(am.values());
        const double scale = svdtest::MaxAbs(want);
        // A tolerance above every singular value makes the reference zero, and dividing by scale
        // would then give NaN.
        if (scale == 0) {
            EXPECT_EQ(svdtest::MaxAbs(got), 0.0);  // every value dropped: exactly zero
        } else {
            EXPECT_LE(svdtest::MaxDiff(got, want) / scale, 1e-12);
        }
    }
}

}  // namespace

TEST(PseudoInverse, RealMatchesScipy)
{
    CheckTable<double, RealMatrix>("svd/pinv.txt", [](RealMatrix& a, double* tol, errnum* err) {
        return PseudoInverse_head(a, tol, err);
    });
}

TEST(PseudoInverse, ComplexMatchesScipy)
{
    CheckTable<complexnum, CxMatrix>("svd/cxpinv.txt", [](CxMatrix& a, double* tol, errnum* err) {
        return CxPseudoInverse_head(a, tol, err);
    });
}

// [1, 1]^T gives [0.5, 0.5] to a few roundings.
TEST(PseudoInverse, ColumnOfOnes)
{
    // Here A^H A = 2, so the pseudo-inverse is A^H / 2.
    RealMatrix a(2, 1, {1, 1});
    double tol = -1;
    errnum err = 99;
    ASSERT_EQ(PseudoInverse_head(a, &tol, &err), 0);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(a.rows(), 1);
    ASSERT_EQ(a.cols(), 2);
    EXPECT_NEAR(a.at(0, 0), 0.5, 1e-15);
    EXPECT_NEAR(a.at(0, 1), 0.5, 1e-15);
}

TEST(PseudoInverse, EmptyAndNonFinite)
{
    double tol = -1;
    for (int form = 0; form < 2; ++form) {
        RealMatrix e(0, 4), bad(2, 2, {1, NAN, 0, 1});
        errnum err = 0;
        // The refusal is reported in err while the call itself returns 0.
        EXPECT_EQ(PseudoInverse_head(e, &tol, &err), 0);
        EXPECT_EQ(err, kx::kEmptyArrayErr);
        EXPECT_EQ(PseudoInverse_head(bad, &tol, &err), 0);
        EXPECT_EQ(err, kx::kInfNaNErr);
        // The refused matrix is also the output, so it is left 0 x 0.
        EXPECT_EQ(bad.rows() + bad.cols(), 0);
        // The infinity is in an imaginary part, which has to be examined as well as the real one.
        CxMatrix ce(3, 0), cbad(1, 2, {{1, 0}, {0, INFINITY}});
        EXPECT_EQ(CxPseudoInverse_head(ce, &tol, &err), 0);
        EXPECT_EQ(err, kx::kEmptyArrayErr);
        EXPECT_EQ(CxPseudoInverse_head(cbad, &tol, &err), 0);
        EXPECT_EQ(err, kx::kInfNaNErr);
        EXPECT_EQ(cbad.rows() + cbad.cols(), 0);
    }
}
