// SVDs through the entry points, real and complex, economy and full, on a table of
// shapes against numpy's singular values; the factors are checked by rebuilding A
// and by their orthonormality.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// Checks the SVD entry points in three call shapes: U written over A, three separate outputs, and
// values alone. CheckTable takes a matrix and its reference values from a table line, runs the
// three shapes, and passes the widened factors to CheckFactors, so real and complex results meet
// the same bounds. The table tests supply lambdas that fit their entry points to those shapes. Two
// further tests cover refused inputs and the 1 x 1 case. kEps is 2^-52, the gap between 1 and the
// next double, and scales the factor tolerances.
constexpr double kEps = 2.220446049250313e-16;

// s holds min(m, n) values with the largest first, because s[0] serves as the scale s1; a case
// therefore needs at least one value.
struct Case {
    int m, n;
    std::vector<double> s;  // numpy's values
};

// The promises on one decomposition: A rebuilt to 20 max(m, n) eps s1, orthonormal
// columns to 20 max(m, n) eps, values to 1e-14 s1.
void CheckFactors(const Case& c, const std::vector<svdtest::C>& a, const std::vector<svdtest::C>& u,
                  const std::vector<double>& w, const std::vector<svdtest::C>& v, int uc, int vc, const char* what)
{
    const int k = std::min(c.m, c.n);
    // For a 3 x 4 matrix with s1 = 10, mx is 4, so the rebuild may be off by 20 * 4 * kEps * 10,
    // about 1.8e-13. The orthonormality bound leaves out s1, since unit columns do not grow with
    // A, and is about 1.8e-14.
    const double s1 = c.s[0], mx = std::max(c.m, c.n);
    // Fatal, because the loop below indexes w up to k.
    ASSERT_EQ(int(w.size()), k) << what;
    // The error is measured against s1, not against the value itself, so a tiny singular value is
    // not held to 14 digits of its own.
    for (int i = 0; i < k; ++i) EXPECT_LE(std::fabs(w[i] - c.s[i]), 1e-14 * s1) << what << " s" << i;
    EXPECT_LE(svdtest::MaxDiff(svdtest::Rebuild(u, w, v, c.m, c.n, uc, vc), a), 20 * mx * kEps * s1) << what;
    EXPECT_LE(svdtest::OrthoErr(u, c.m, uc), 20 * mx * kEps) << what << " U";
    // Columns of V past the rank carry no information in the rebuild but must still
    // be orthonormal.
    EXPECT_LE(svdtest::OrthoErr(v, c.n, vc), 20 * mx * kEps) << what << " V";
}

// T and Matrix cannot be deduced from the arguments, so callers name them; the three callables are
// deduced.
template <class T, class Matrix, class InPlace, class Ex, class Values>
void CheckTable(const char* file, InPlace inPlace, Ex ex, Values values)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        // Row is read front to back: m, n, the m * n elements, then k values. The order of these
        // reads must follow the table's layout.
        Row r(line);
        Case c;
        c.m = r.Int();
        c.n = r.Int();
        const int k = std::min(c.m, c.n);
        const auto a = Take<T>(r, size_t(c.m) * c.n);
        c.s = r.Real(k);
        // Taken before any call, since the in-place form overwrites its matrix and the rebuild
        // needs the original A.
        const auto wa = Widen(a);
        SCOPED_TRACE(testing::Message() << c.m << "x" << c.n);

        {  // U written back into A
            Matrix am(c.m, c.n, a), v;
            std::vector<double> w;
            // Starts nonzero so that a call which never writes err fails the check for 0.
            errnum err = 99;
            ASSERT_EQ(inPlace(am, v, w, &err), 0);
            ASSERT_EQ(err, 0);
            ASSERT_EQ(am.rows(), c.m);
            // A has shrunk from n to k columns: a 3 x 4 input comes back as a 3 x 3 U, with V 4 x
            // 3.
            ASSERT_EQ(am.cols(), k);
            ASSERT_EQ(v.rows(), c.n);
            ASSERT_EQ(v.cols(), k);
            CheckFactors(c, wa, Widen(am.values()), w, Widen(v.values()), k, k, "in place");
        }
        for (int flag = 0; flag < 2; ++flag) {  // three outputs, economy then full
            Matrix am(c.m, c.n, a), u, v;
            RealArray w;
            ASSERT_EQ(ex(am, flag, u, w, v), 0);
            // For a 4 x 2 matrix, flag 0 gives U 4 x 2 and V 2 x 2, while flag 1 widens U to 4 x 4
            // and leaves V as it is.
            const int uc = flag ? c.m : k, vc = flag ? c.n : k;
            ASSERT_EQ(u.rows(), c.m);
            ASSERT_EQ(u.cols(), uc);
            ASSERT_EQ(v.rows(), c.n);
            ASSERT_EQ(v.cols(), vc);
            EXPECT_EQ(svdtest::MaxDiff(Widen(am.values()), wa), 0.0);  // A read only
            CheckFactors(c, wa, Widen(u.values()), w.values(), Widen(v.values()), uc, vc, flag ? "full" : "economy");
        }
        {  // values only
            Matrix am(c.m, c.n, a);
            RealArray w;
            errnum err = 99;
            ASSERT_EQ(values(am, w, &err), 0);
            ASSERT_EQ(err, 0);
            ASSERT_EQ(w.size(), k);
            for (int i = 0; i < k; ++i) EXPECT_LE(std::fabs(w[i] - c.s[i]), 1e-14 * c.s[0]);
        }
    }
}

}  // namespace

TEST(Svd, RealShapesMatchNumpy)
{
    CheckTable<double, RealMatrix>(
        "svd/svd.txt",
        [](RealMatrix& a, RealMatrix& v, std::vector<double>& w, errnum* err) {
            RealArray wh;
            int32 r = SVD_head(a, wh, v, err);
            // Copied out because CheckFactors takes the values as a std::vector, and wh frees its
            // array when the lambda returns.
            w = wh.values();
            return r;
        },
        [](RealMatrix& a, int flag, RealMatrix& u, RealArray& w, RealMatrix& v) { return SVDEx_head(a, flag, u, w, v); },
        [](RealMatrix& a, RealArray& w, errnum* err) { return SVDS_head(a, w, err); });
}

TEST(Svd, ComplexShapesMatchNumpyWithRealValues)
{
    CheckTable<complexnum, CxMatrix>(
        "svd/cxsvd.txt",
        [](CxMatrix& a, CxMatrix& v, std::vector<double>& w, errnum* err) {
            CxArray sh;
            int32 r = CxSVD_head(a, sh, v, err);
            for (auto z : sh.values()) {
                // -0.0 == 0.0 is true, so the sign bit has to be tested separately.
                EXPECT_TRUE(z.im == 0.0 && !std::signbit(z.im));  // exactly +0.0
                w.push_back(z.re);
            }
            return r;
        },
        [](CxMatrix& a, int flag, CxMatrix& u, RealArray& w, CxMatrix& v) { return CxSVDEx_head(a, flag, u, w, v); },
        [](CxMatrix& a, RealArray& w, errnum* err) { return CxSVDS_head(a, w, err); });
}

// Every output emptied and the code delivered the entry point's way.
TEST(Svd, EmptyAndNonFiniteInputs)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Input {
        int m, n;
        std::vector<double> a;
        // The 0 x 3 input starts with a nonzero column count, so the sum below reaches 0 only if
        // that count is reset too.
        errnum code;
    } inputs[] = {{0, 0, {}, kx::kEmptyArrayErr}, {0, 3, {}, kx::kEmptyArrayErr},
                  {2, 2, {1, inf, 0, 1}, kx::kInfNaNErr}, {1, 2, {NAN, 1}, kx::kInfNaNErr}};
    for (const auto& in : inputs) {
        SCOPED_TRACE(testing::Message() << in.m << "x" << in.n << " code " << in.code);
        {
            // v and w start with elements, so a call that left its outputs alone would be noticed.
            RealMatrix a(in.m, in.n, in.a), v(2, 2);
            RealArray w{1, 2};
            errnum err = 0;
            EXPECT_EQ(SVD_head(a, w, v, &err), 0);
            EXPECT_EQ(err, in.code);
            // Sizes are not negative, so a zero sum means that each of them is zero.
            EXPECT_EQ(a.rows() + a.cols() + w.size() + v.rows() + v.cols(), 0);
        }
        {
            std::vector<complexnum> ca;
            for (double x : in.a) ca.push_back({x, 0});
            CxMatrix a(in.m, in.n, ca), v(2, 2);
            CxArray s{{1, 0}};
            errnum err = 0;
            EXPECT_EQ(CxSVD_head(a, s, v, &err), 0);
            EXPECT_EQ(err, in.code);
            EXPECT_EQ(a.rows() + a.cols() + s.size() + v.rows() + v.cols(), 0);
        }
        {
            RealMatrix a(in.m, in.n, in.a), u(1, 1), v(1, 1);
            RealArray w{1};
            // This form has no err argument: the code is the return value. Its input a is left out
            // of the emptiness check because it is not an output.
            EXPECT_EQ(SVDEx_head(a, 1, u, w, v), in.code);
            EXPECT_EQ(u.rows() + v.rows() + w.size(), 0);
        }
        {
            RealMatrix a(in.m, in.n, in.a);
            RealArray w{1};
            errnum err = 0;
            EXPECT_EQ(SVDS_head(a, w, &err), 0);
            EXPECT_EQ(err, in.code);
            EXPECT_EQ(w.size(), 0);
        }
    }
}

// [-3]: s = 3 and u v = -1; the sign is LAPACK's, the product is not.
TEST(Svd, OneByOne)
{
    RealMatrix a(1, 1, {-3.0}), v;
    RealArray w;
    errnum err = 99;
    ASSERT_EQ(SVD_head(a, w, v, &err), 0);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(w[0], 3.0);
    // a holds U after the call, so this is u v; the pairs (1, -1) and (-1, 1) both pass.
    EXPECT_EQ(a.at(0, 0) * v.at(0, 0), -1.0);
}
