// Special matrices against scipy/numpy, the builders' edge cases, and the
// special-, zero-matrix, transpose and trace entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "LinAlgTestSupport.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"

using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;
using latest::Row;
using latest::Take;

namespace {

// The double precision epsilon, 2^-52, which is the gap between 1 and the next larger double.
constexpr double kEps = 2.220446049250313e-16;

// The two overloads let CheckTable pick the real or complex builder by element type. The size
// argument is passed as 0 because the types checked there, 2, 3 and 4, take their size from the
// vectors.
errnum Build(intnum t, std::vector<double>& u, std::vector<double>& w, std::vector<double>& a)
{
    return qxSpecialMatrix(t, 0, u.data(), int(u.size()), w.data(), int(w.size()), a.data());
}
errnum Build(intnum t, std::vector<complexnum>& u, std::vector<complexnum>& w, std::vector<complexnum>& a)
{
    return qxCxSpecialMatrix(t, 0, u.data(), int(u.size()), w.data(), int(w.size()), a.data());
}

// Each table row: the vector lengths, the vectors, the expected matrix; real ones within
// maxUlps of scipy (the companion row multiplies by -1/u[0] formed once, scipy divides
// each element), complex ones within maxUlps roundings of the modulus.
template <class T>
void CheckTable(const char* file, intnum mtype, double maxUlps)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        // Fields are consumed from left to right, so the reads must keep the order of the table:
        // nu, then nw for type 2 only, then u, w and the expected cells.
        const int nu = r.Int(), nw = mtype == 2 ? r.Int() : 0;
        auto u = Take<T>(r, nu);
        auto w = Take<T>(r, nw);
        // Toeplitz (2) is nu by nw, companion (4) is one smaller than its coefficient count each
        // way, and Vandermonde (3) is nu by nu. For nu = 3 and nw = 4 that gives 12, 4 and 9
        // cells.
        const size_t cells = mtype == 2 ? size_t(nu) * nw : mtype == 4 ? size_t(nu - 1) * (nu - 1) : size_t(nu) * nu;
        auto want = Take<T>(r, cells);
        ASSERT_TRUE(r.Done());
        // The builder receives a bare pointer without a length, so the buffer must have its full
        // size before the call.
        std::vector<T> a(cells);
        ASSERT_EQ(Build(mtype, u, w, a), 0);
        for (size_t i = 0; i < cells; ++i) {
            if constexpr (std::is_same<T, double>::value) {
                EXPECT_LE(latest::Ulps(a[i], want[i]), maxUlps) << file << " nu " << nu << " at " << i;
            } else {
                // Complex products and quotients are measured against the modulus: a part
                // that cancels has no ulp scale of its own. A power u^k formed by k - 1
                // products carries up to about 2(k - 1) roundings of |u|^k.
                double scale = latest::Abs(want[i]);
                if (mtype == 3) {
                    // k is the power held in this column, falling from nu - 1 to 0. For nu = 5 and
                    // i = 7 the cell is row 1, column 2, so k = 2 and the scale is 2 |u[1]|^2. The
                    // maximum with 1 keeps a nonzero allowance for k = 0 and k = 1, where 2 (k -
                    // 1) is not positive.
                    const int k = nu - 1 - int(i % nu);
                    scale = std::max(1, 2 * (k - 1)) * std::pow(latest::Abs(u[i / nu]), k);
                }
                // With maxUlps 0 the bound is zero and the parts must agree exactly, as they must
                // for an expected zero outside type 3.
                EXPECT_LE(latest::Diff(a[i], want[i]), maxUlps * kEps * scale) << file << " nu " << nu << " at " << i;
            }
        }
    }
}

}  // namespace

TEST(SpecialMatrixBuilders, MatchScipy)
{
    // Toeplitz entries are plain copies of the inputs, so no rounding is allowed for either
    // element type.
    CheckTable<double>("linalg/toeplitz.txt", 2, 0);
    CheckTable<complexnum>("linalg/cxtoeplitz.txt", 2, 0);
    CheckTable<double>("linalg/vander.txt", 3, 0);
    CheckTable<complexnum>("linalg/cxvander.txt", 3, 1);
    CheckTable<double>("linalg/companion.txt", 4, 1);
    CheckTable<complexnum>("linalg/cxcompanion.txt", 4, 3);
}

TEST(SpecialMatrixBuilders, SmallCasesAndCodes)
{
    std::vector<double> u = {1, 2, 3}, w = {9, 4, 5}, a(9, -1);
    // The first column comes from u and the rest of the first row from w. The corner belongs to
    // both, and u wins: the 9 in w never appears in the result.
    ASSERT_EQ(qxToeplitzMatrix(u.data(), 3, w.data(), 3, a.data()), 0);
    EXPECT_EQ(a, (std::vector<double>{1, 4, 5, 2, 1, 4, 3, 2, 1}));
    std::vector<double> p = {2, -6, 4}, c(4);
    // The first row is -p[i] / p[0], here 6 / 2 = 3 and -4 / 2 = -2, with ones on the diagonal
    // below it.
    ASSERT_EQ(qxCompanMatrix(p.data(), 3, c.data()), 0);
    EXPECT_EQ(c, (std::vector<double>{3, -2, 1, 0}));
    std::vector<double> v = {2, 3}, vd(4);
    ASSERT_EQ(qxVanderMatrix(v.data(), 2, vd.data()), 0);
    EXPECT_EQ(vd, (std::vector<double>{2, 1, 3, 1}));
    // The buffer starts at 5, so the zeros off the diagonal have to be written by the builder
    // rather than merely left in place.
    std::vector<double> id(9, 5);
    ASSERT_EQ(qxSpecialMatrix(0, 3, nullptr, 0, nullptr, 0, id.data()), 0);
    EXPECT_EQ(id, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    std::vector<double> dg(4, 5);
    ASSERT_EQ(qxDiagonalMatrix(v.data(), 2, dg.data()), 0);
    EXPECT_EQ(dg, (std::vector<double>{2, 0, 0, 3}));
    // Codes; nothing is written on an error.
    std::vector<double> keep(4, 7);
    EXPECT_EQ(qxSpecialMatrix(5, 2, v.data(), 2, v.data(), 2, keep.data()), kx::kSelectorErr);
    EXPECT_EQ(qxSpecialMatrix(-1, 2, v.data(), 2, v.data(), 2, keep.data()), kx::kSelectorErr);
    // An unknown selector must be reported even with null pointers and zero lengths, so it is
    // judged before the vectors are looked at.
    EXPECT_EQ(qxCxSpecialMatrix(-1, 2, nullptr, 0, nullptr, 0, nullptr), kx::kSelectorErr);
    EXPECT_EQ(qxIdentityMatrix(0, keep.data()), kx::kEmptyArrayErr);
    EXPECT_EQ(qxToeplitzMatrix(v.data(), 2, v.data(), 0, keep.data()), kx::kEmptyArrayErr);
    EXPECT_EQ(qxVanderMatrix(v.data(), 0, keep.data()), kx::kEmptyArrayErr);
    // One coefficient describes a polynomial of degree 0, whose companion matrix would be 0 by 0,
    // so at least two are required.
    EXPECT_EQ(qxCompanMatrix(v.data(), 1, keep.data()), kx::kFewerThan2Err);
    EXPECT_EQ(qxCxCompanMatrix(nullptr, 1, nullptr), kx::kFewerThan2Err);
    EXPECT_EQ(keep, (std::vector<double>(4, 7)));
    // A zero leading coefficient is not tested: IEEE arithmetic decides.
    std::vector<double> z = {0, 1, -1}, zc(4);
    // -1 / 0 gives minus infinity, and multiplying it by 1 and -1 gives infinities of both signs,
    // while the status stays 0.
    ASSERT_EQ(qxCompanMatrix(z.data(), 3, zc.data()), 0);
    EXPECT_TRUE(std::isinf(zc[0]) && std::isinf(zc[1]));
}

// Vandermonde rows are built right to left by repeated products: bit-equal to that loop.
TEST(SpecialMatrixBuilders, VandermondeIsRepeatedProducts)
{
    std::vector<complexnum> v = {{1.1, -0.3}, {-0.7, 0.9}, {2.5, 1.5}, {0.1, 0.0}, {-1.3, -2.2}};
    const int n = int(v.size());
    std::vector<complexnum> a(size_t(n) * n), none;
    ASSERT_EQ(qxCxVanderMatrix(v.data(), n, a.data()), 0);
    for (int i = 0; i < n; ++i) {
        complexnum p{1, 0};
        for (int j = n - 1; j >= 0; --j) {
            // Comparing before multiplying makes the last column exactly 1 and the one before it
            // v[i]. The order of the products matters: forming a power by squaring, for example,
            // could differ in the last bits and fail this comparison.
            EXPECT_TRUE(latest::SameBits(a[size_t(i) * n + j], p)) << i << " " << j;
            p = complexnum{p.re * v[i].re - p.im * v[i].im, p.re * v[i].im + p.im * v[i].re};
        }
    }
}

TEST(SpecialMatrixEntryPoints, ShapesCodesAndEmptying)
{
    errnum err = 99;
    intnum t = 2;
    sizenum s = 0;
    RealArray u({1, 2, 3}), w({9, 4, 5, 6}), one({5}), none;
    RealMatrix a;
    // Vectors of 3 and 4 elements give a 3 by 4 matrix. The size s is 0 here, which type 2 accepts
    // because the vectors set the shape.
    ASSERT_EQ(SpecialMatrix_head(&t, &s, u, w, a, &err), 0);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(a.rows(), 3);
    ASSERT_EQ(a.cols(), 4);
    EXPECT_EQ(a.values(), (std::vector<double>{1, 4, 5, 6, 2, 1, 4, 5, 3, 2, 1, 4}));
    t = 3;
    RealArray v2({2, 3});
    // The same output is reused, so the call must also shrink it from 3 by 4 to 2 by 2.
    ASSERT_EQ(SpecialMatrix_head(&t, &s, v2, none, a, &err), 0);
    EXPECT_EQ(a.values(), (std::vector<double>{2, 1, 3, 1}));
    // mtype 0 ignores both vectors, mtype 1 ignores msize.
    t = 0;
    s = 2;
    ASSERT_EQ(SpecialMatrix_head(&t, &s, u, w, a, &err), 0);
    EXPECT_EQ(a.values(), (std::vector<double>{1, 0, 0, 1}));
    t = 1;
    s = 7;
    ASSERT_EQ(SpecialMatrix_head(&t, &s, v2, none, a, &err), 0);
    EXPECT_EQ(a.values(), (std::vector<double>{2, 0, 0, 3}));
    // Companion from one coefficient: -20006; mtype 7: sized, then -20061; msize 0: -20003.
    struct Case {
        // The two rows with type 7 fix the order of the checks: size 2 reaches the selector error,
        // but size 0 is reported as empty first.
        intnum t;
        sizenum s;
        RealArray* v1;
        errnum want;
    } cases[] = {{4, 3, &one, kx::kFewerThan2Err}, {7, 2, &u, kx::kSelectorErr}, {7, 0, &u, kx::kEmptyArrayErr},
                 {2, 3, &none, kx::kEmptyArrayErr}, {-1, 2, &u, kx::kSelectorErr}};
    for (auto& c : cases) {
        // The output starts as 2 by 2 so that emptying it on an error can be observed.
        RealMatrix out(2, 2);
        // The return value is 0 for these failures too; only err carries the code.
        ASSERT_EQ(SpecialMatrix_head(&c.t, &c.s, *c.v1, w, out, &err), 0);
        EXPECT_EQ(err, c.want) << c.t;
        EXPECT_EQ(out.rows() + out.cols(), 0) << c.t;
    }
    // The complex companion of (2, -6, 4) with zero imaginary parts.
    CxArray cu({{2, 0}, {-6, 0}, {4, 0}}), cnone;
    CxMatrix ca;
    t = 4;
    // s still holds 7 from above, yet the result is 2 by 2: the companion type takes its size from
    // the 3 coefficients.
    ASSERT_EQ(CxSpecialMatrix_head(&t, &s, cu, cnone, ca, &err), 0);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(ca.rows(), 2);
    EXPECT_TRUE(ca.at(0, 0).re == 3 && ca.at(0, 1).re == -2 && ca.at(1, 0).re == 1 && ca.at(1, 1).re == 0);
    t = 9;
    CxSpecialMatrix_head(&t, &s, cu, cnone, ca, &err);
    EXPECT_EQ(err, kx::kSelectorErr);
    EXPECT_EQ(ca.rows() + ca.cols(), 0);
}

TEST(InitialMatrixEntryPoints, ZerosAndEmptyShape)
{
    RealMatrix x(1, 1, {7});
    // Here the code is the return value itself, and the old 1 by 1 contents are dropped. The next
    // call then sizes the emptied matrix again.
    EXPECT_EQ(InitialMatrixH(2, 0, x), kx::kEmptyArrayErr);
    EXPECT_EQ(x.rows() + x.cols(), 0);
    ASSERT_EQ(InitialMatrixH(2, 3, x), 0);
    EXPECT_EQ(x.rows(), 2);
    EXPECT_EQ(x.cols(), 3);
    EXPECT_EQ(x.values(), std::vector<double>(6, 0.0));
    // Starting from ones shows whether the 3 remaining elements are really cleared after the
    // change of shape.
    CxMatrix cx(2, 2, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    ASSERT_EQ(CxInitialMatrixH(3, 1, cx), 0);
    ASSERT_EQ(cx.rows(), 3);
    for (auto v : cx.values()) EXPECT_TRUE(v.re == 0 && v.im == 0);
    // A negative count is treated like zero: the empty array code, with the output emptied.
    EXPECT_EQ(CxInitialMatrixH(-1, 3, cx), kx::kEmptyArrayErr);
    EXPECT_EQ(cx.rows() + cx.cols(), 0);
}

TEST(TransposeEntryPoints, ResultsAndEmptyInput)
{
    CxMatrix a(1, 2, {{1, 2}, {3, 0}}), c;
    errnum err = 99;
    ASSERT_EQ(CxTranspose_head(a, c, &err), 0);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(c.rows(), 2);
    ASSERT_EQ(c.cols(), 1);
    // The complex version also conjugates, so 1 + 2i becomes 1 - 2i, while the real version only
    // swaps indices.
    EXPECT_TRUE(c.at(0, 0).re == 1 && c.at(0, 0).im == -2 && c.at(1, 0).re == 3 && c.at(1, 0).im == 0);
    RealMatrix r(2, 3, {1, 2, 3, 4, 5, 6}), rt;
    ASSERT_EQ(Transpose_head(r, rt), 0);
    ASSERT_EQ(rt.rows(), 3);
    EXPECT_EQ(rt.values(), (std::vector<double>{1, 4, 2, 5, 3, 6}));
    RealMatrix e(0, 3), out(2, 2);
    EXPECT_EQ(Transpose_head(e, out), kx::kEmptyArrayErr);
    EXPECT_EQ(out.rows() + out.cols(), 0);
    CxMatrix ce(3, 0), cout(1, 1);
    // The two versions report an empty input differently: the real one returns the code, the
    // complex one returns 0 and sets err.
    EXPECT_EQ(CxTranspose_head(ce, cout, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_EQ(cout.rows() + cout.cols(), 0);
}

TEST(TraceEntryPoints, SumAndEmptyInput)
{
    // The trace accepts a matrix that is not square and sums the shorter diagonal: 1 + 5 = 6 for
    // this 2 by 3 one.
    RealMatrix a(2, 3, {1, 2, 3, 4, 5, 6}), e(0, 2);
    double t = 0;
    errnum err = 99;
    Trace_head(a, &t, &err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(t, 6.0);
    Trace_head(e, &t, &err);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    // An empty input sets the result to NaN, so the 6 from the previous call cannot be mistaken
    // for an answer.
    EXPECT_TRUE(std::isnan(t));
    // The nines lie off the diagonal and would show up if they were summed; the diagonal gives 1 +
    // 2 = 3 and 1 - 3 = -2.
    CxMatrix ca(2, 2, {{1, 1}, {9, 9}, {9, 9}, {2, -3}}), ce(2, 0);
    complexnum ct{};
    CxTrace_head(ca, &ct, &err);
    // err held the empty array code from the call before, so a 0 proves that success writes it as
    // well.
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(ct.re == 3 && ct.im == -2);
    CxTrace_head(ce, &ct, &err);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_TRUE(std::isnan(ct.re) && std::isnan(ct.im));
}
