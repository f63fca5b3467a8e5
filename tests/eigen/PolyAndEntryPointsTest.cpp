// Characteristic polynomials against numpy.poly, the product of linear factors, the
// matrix from eigenvalues, and the entry points' checks and emptied outputs.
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

using namespace kxtest;
using namespace eigtest;

namespace {

// Gives the scale for coefficient tolerances. An empty vector yields 0, and since std::fmax
// prefers the number over a NaN, a NaN element does not spread into the result.
template <class T>
double MaxAbs(const std::vector<T>& v)
{
    double m = 0;
    for (auto& x : v) m = std::fmax(m, latest::Abs(x));
    return m;
}

// Each table row through the entry point: code 0, n + 1 coefficients, monic.
template <class T, class Call>
void CheckPolyTable(const char* file, Call call)
{
    // The callback takes order, matrix and output, and returns one code, so the real and complex
    // entry points can share this loop despite their different signatures. A failed ASSERT returns
    // from this helper and skips the remaining rows of the file.
    for (auto& r : LoadTable(file)) {
        latest::Row row(r);
        const int n = row.Int();
        const std::vector<T> a = latest::Take<T>(row, size_t(n) * n);
        const std::vector<T> want = latest::Take<T>(row, size_t(n) + 1);
        ASSERT_TRUE(row.Done());
        std::vector<T> p;
        ASSERT_EQ(call(n, a, p), 0) << file << " " << n;
        ASSERT_EQ(p.size(), size_t(n) + 1);
        EXPECT_TRUE(latest::SameBits(p[n], want[n]));  // exactly 1
        // The error is measured against the largest coefficient, not each one by itself: a small
        // coefficient may be left over from cancellation between large terms, so it has no
        // relative accuracy of its own.
        const double scale = MaxAbs(want);
        for (int k = 0; k <= n; ++k) EXPECT_LE(latest::Diff(p[k], want[k]), 1e-12 * scale) << file << " " << n << " " << k;
    }
}

TEST(CharacteristicPoly, TablesThroughEntryPoints)
{
    // The real entry point has two results, its return value and err. The lambda folds them into
    // one code, with a nonzero return value taking precedence.
    CheckPolyTable<double>("eigen/charpoly.txt", [](int n, const std::vector<double>& v, std::vector<double>& out) {
        RealMatrix a(n, n, v);
        RealArray p;
        // Starting from a nonzero code means the 0 expected later has to be written by the call.
        errnum err = 1;
        const int32 r = MatrixCharacteristicPoly_head(a, p, &err);
        out = p.values();
        return r != 0 ? r : err;
    });
    CheckPolyTable<complexnum>("eigen/cxcharpoly.txt", [](int n, const std::vector<complexnum>& v, std::vector<complexnum>& out) {
        CxMatrix a(n, n, v);
        CxArray p;
        // There is no err argument here: the return value itself carries the error code.
        const int32 r = CxMatrixCharacteristicPoly_head(a, p);
        out = p.values();
        return r;
    });
}

// The own solver from order 150 feeds the complex polynomial: a diagonal matrix of
// +-1 gives the coefficients of (x - 1)^75 (x + 1)^75 = (x^2 - 1)^75, whose odd
// coefficients vanish.
TEST(CharacteristicPoly, LargeComplexMatrixUsesOwnSolver)
{
    const int n = 150;
    CxMatrix a(n, n, std::vector<complexnum>(size_t(n) * n, complexnum{0, 0}));
    // Even rows get 1 and odd rows get -1, which makes 75 of each.
    for (int i = 0; i < n; ++i) a.data()[size_t(i) * n + i] = complexnum{i % 2 ? -1.0 : 1.0, 0};
    CxArray p;
    ASSERT_EQ(CxMatrixCharacteristicPoly_head(a, p), 0);
    ASSERT_EQ(p.size(), n + 1);
    // Binomial coefficients of (y - 1)^75 at y = x^2, by the recurrence.
    std::vector<double> b(76, 0.0);
    b[0] = 1;
    // Going down in k keeps b[k - 1] at its value from the previous power. From {1, -1}, m = 2
    // first sets b[2] = 0 - (-1) = 1, then b[1] = -1 - 1 = -2, giving y^2 - 2y + 1.
    for (int m = 1; m <= 75; ++m)
        for (int k = m; k >= 1; --k) b[k] = b[k] - b[k - 1];  // multiply by (y - 1), descending
    double big = 0;
    for (double v : b) big = std::fmax(big, std::fabs(v));
    for (int k = 0; k <= 75; ++k) {
        // b[k] is the coefficient of y^(75-k).
        const double want = b[k];
        // The entry point stores coefficients in ascending powers of x while b runs in descending
        // powers of y, so k = 0 reads p[150], the leading 1, and k = 75 reads p[0], which is -1.
        const complexnum got = p[2 * (75 - k)];
        EXPECT_LE(std::fabs(got.re - want), 1e-12 * std::fabs(want) + 1e-300) << k;
        EXPECT_EQ(got.im, 0.0);
        // The odd coefficient just below x^(2(75-k)) is checked along with it. At k = 75 there is
        // none, and the index would be -1.
        if (k < 75) {
            // The exact value is 0, so no relative bound is possible; the largest binomial
            // coefficient sets the scale.
            EXPECT_LE(latest::Abs(p[2 * (75 - k) - 1]), 1e-13 * big);
        }
    }
}

TEST(CharacteristicPoly, RefusedInputs)
{
    struct Case {
        int rows, cols;
        errnum want;
    };
    // The 0x3 case fixes the order of the checks: it is both empty and non-square, and the
    // non-square code must win.
    for (Case c : {Case{2, 3, kx::kNotSquareErr}, Case{0, 0, kx::kEmptyArrayErr}, Case{0, 3, kx::kNotSquareErr}}) {
        RealMatrix a(c.rows, c.cols, std::vector<double>(size_t(c.rows) * c.cols, 1.0));
        // The output starts with content so that a size of 0 afterwards shows that the refusal
        // emptied it.
        RealArray p({9, 9});
        errnum err = 0;
        // A refusal still returns 0 here and is reported through err, whereas the complex entry
        // point below returns the code directly.
        EXPECT_EQ(MatrixCharacteristicPoly_head(a, p, &err), 0);
        EXPECT_EQ(err, c.want) << c.rows << "x" << c.cols;
        EXPECT_EQ(p.size(), 0);
    }
    for (Case c : {Case{2, 3, kx::kNotSquareErr}, Case{0, 0, kx::kEmptyArrayErr}}) {
        CxMatrix a(c.rows, c.cols, std::vector<complexnum>(size_t(c.rows) * c.cols, complexnum{1, 0}));
        CxArray p({{9, 9}});
        EXPECT_EQ(CxMatrixCharacteristicPoly_head(a, p), c.want);
        EXPECT_EQ(p.size(), 0);
    }
    RealMatrix a(2, 2, {1, NAN, 0, 1});
    RealArray p({9});
    errnum err = 0;
    EXPECT_EQ(MatrixCharacteristicPoly_head(a, p, &err), 0);
    EXPECT_EQ(err, kx::kInfNaNErr);
    EXPECT_EQ(p.size(), 0);
    // A single infinite imaginary part off the diagonal is enough for a refusal.
    CxMatrix c(2, 2, {{1, 0}, {0, INFINITY}, {0, 0}, {1, 0}});
    CxArray q({{9, 9}});
    EXPECT_EQ(CxMatrixCharacteristicPoly_head(c, q), kx::kInfNaNErr);
    EXPECT_EQ(q.size(), 0);
}

// Only the kept coefficients are multiplied; the whole untrimmed length is cleared.
TEST(PolyProduct, TrimsNegligibleLeadingCoefficients)
{
    // Both leading terms are negligible, so the product is (1 + (2+i)x) * 3, that is 3 and 6+3i,
    // and the returned length is 2.
    std::vector<complexnum> p1 = {{1, 0}, {2, 1}, {1e-9, 0}}, p2 = {{3, 0}, {0, 1e-10}};
    // The 7s make untouched elements visible: all 3 + 2 - 1 = 4 places must be written, though
    // only two hold coefficients.
    std::vector<complexnum> out(4, complexnum{7, 7});
    EXPECT_EQ(_qxCxPolyMul(p1.data(), 3, p2.data(), 2, out.data()), 2);
    EXPECT_TRUE(out[0].re == 3 && out[0].im == 0 && out[1].re == 6 && out[1].im == 3);
    EXPECT_TRUE(out[2].re == 0 && out[2].im == 0 && out[3].re == 0 && out[3].im == 0);
    std::vector<complexnum> tiny = {{1e-9, 0}, {0, 1e-9}};
    EXPECT_EQ(_qxRemoveExtraZerosInPoly(tiny.data(), 2), 1);  // at least one is kept
    // The leading coefficient of a product of monic factors is exactly 1: no trimming.
    std::vector<complexnum> zeros = {{1e-9, 0}, {-1e-9, 0}, {2, 1}}, poly(4);
    sizenum len = 0;
    ASSERT_EQ(_qxCreatePolyFromCxZeros(zeros.data(), 3, poly.data(), &len), 0);
    EXPECT_EQ(len, 4);
    EXPECT_TRUE(poly[3].re == 1 && poly[3].im == 0);
    // No zeros is not an error at this level: the code is 0 and the length 0, unlike the matrix
    // entry point, which refuses an empty list.
    ASSERT_EQ(_qxCreatePolyFromCxZeros(zeros.data(), 0, poly.data(), &len), 0);
    EXPECT_EQ(len, 0);
}

TEST(MatrixFromEVs, CompanionForms)
{
    struct Case {
        std::vector<complexnum> ev;
        std::vector<double> want;
    };
    // Ones stand above the diagonal and the last row holds the negated low coefficients in
    // ascending order. For 1, 2, 3 the polynomial is x^3 - 6x^2 + 11x - 6, so the last row is 6,
    // -11, 6.
    const std::vector<Case> cases = {
        {{{1, 0}, {2, 0}, {3, 0}}, {0, 1, 0, 0, 0, 1, 6, -11, 6}},
        {{{5, 0}}, {5}},
        {{{0, 1}, {0, -1}}, {0, 1, -1, 0}},  // x^2 + 1
    };
    for (auto& c : cases) {
        CxArray ev(c.ev);
        RealMatrix a;
        errnum err = 1;
        ASSERT_EQ(CreateMatrixFromEVs_head(ev, a, &err), 0);
        ASSERT_EQ(err, 0);
        const int n = int(c.ev.size());
        ASSERT_EQ(a.rows(), n);
        ASSERT_EQ(a.cols(), n);
        // Exact comparison is possible because these small integer coefficients involve no
        // rounding.
        EXPECT_EQ(a.values(), c.want);
    }
    // Its eigenvalues are the given ones (real, or in conjugate pairs).
    std::vector<complexnum> given = {{1, 2}, {1, -2}, {-3, 0}, {0.5, 0}, {-1, 0.25}, {-1, -0.25}};
    CxArray ev(given);
    RealMatrix a;
    errnum err = 1;
    ASSERT_EQ(CreateMatrixFromEVs_head(ev, a, &err), 0);
    std::vector<complexnum> w(6);
    ASSERT_EQ(qxGenEigenValueVector(a.data(), 6, 0, w.data(), nullptr), 0);
    // MatchErr pairs nearest values, so the order in which the solver returns them does not
    // matter.
    EXPECT_LE(MatchErr(w.data(), given), 1e-12);
    CxArray none;
    RealMatrix out(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(CreateMatrixFromEVs_head(none, out, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_EQ(out.rows(), 0);
}

TEST(Cdiv, SmithQuotients)
{
    struct Case {
        complexnum a, b, want;
    };
    // The cases cover divisors whose larger part is real and imaginary, plus a zero divisor. For
    // (3+4i)/(1+2i), Smith's ratio is 1/2 and the denominator 2 + 1/2 = 2.5, giving (1.5 + 4)/2.5
    // = 2.2 and (2 - 3)/2.5 = -0.4.
    for (Case c : {Case{{6, 0}, {4, 0}, {1.5, 0}}, Case{{1, 1}, {0, 2}, {0.5, -0.5}}, Case{{3, 4}, {1, 2}, {2.2, -0.4}},
                   Case{{1, 0}, {0, 0}, {INFINITY, 0}}}) {
        const complexnum got = Cdiv(&c.a, &c.b);
        EXPECT_LE(kxtest::RelErr(got.re, c.want.re, 1.0), 1e-15);
        EXPECT_LE(kxtest::RelErr(got.im, c.want.im, 1.0), 1e-15);
    }
}

// --- entry points ------------------------------------------------------------------

TEST(EigenEntryPoints, RealGeneralChecksEmptyBothOutputs)
{
    struct Case {
        int rows, cols, otype;
        errnum want;
    };
    // The selector case uses a valid 2x2 matrix, so otype alone can cause the refusal.
    for (Case c : {Case{0, 0, 1, kx::kEmptyArrayErr}, Case{2, 3, 1, kx::kNotSquareErr}, Case{0, 3, 1, kx::kNotSquareErr},
                   Case{2, 2, 2, kx::kSelectorErr}}) {
        RealMatrix a(c.rows, c.cols, std::vector<double>(size_t(c.rows) * c.cols, 1.0));
        CxArray w({{1, 1}});
        CxMatrix v(1, 1, {{1, 1}});
        errnum err = 0;
        EXPECT_EQ(EigenValueVector_head(a, &c.otype, w, v, &err), 0);
        EXPECT_EQ(err, c.want);
        EXPECT_EQ(w.size(), 0);
        EXPECT_EQ(v.rows(), 0);
        EXPECT_EQ(v.cols(), 0);
    }
    // otype 0: the vector output is left empty, even when it held something.
    RealMatrix a(2, 2, {0, -1, 1, 0});
    CxArray w;
    CxMatrix v(1, 1, {{1, 1}});
    intnum otype = 0;
    errnum err = 1;
    EXPECT_EQ(EigenValueVector_head(a, &otype, w, v, &err), 0);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(w.size(), 2);
    EXPECT_TRUE(w[0].re == 0 && w[0].im == 1 && w[1].re == 0 && w[1].im == -1);
    EXPECT_EQ(v.rows(), 0);
}

TEST(EigenEntryPoints, ComplexGeneralAndHermitian)
{
    // Hermitian: ascending values with imaginary parts exactly 0, vectors in aH.
    CxMatrix h(2, 2, {{2, 0}, {0, 0}, {1, 1}, {3, 0}});
    CxArray w;
    intnum mtype = 1, otype = 1;
    errnum err = 1;
    EXPECT_EQ(CxEigenValueVector_head(h, &mtype, &otype, w, &err), 0);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(w.size(), 2);
    EXPECT_NEAR(w[0].re, 1.0, 1e-15);
    EXPECT_NEAR(w[1].re, 4.0, 1e-15);
    EXPECT_TRUE(w[0].im == 0.0 && w[1].im == 0.0);
    ASSERT_EQ(h.rows(), 2);
    // On success h holds the eigenvectors instead of the matrix, so the residual needs the full
    // Hermitian matrix written out separately.
    const std::vector<complexnum> full = {{2, 0}, {1, -1}, {1, 1}, {3, 0}};
    EXPECT_LE(Residual(full, h.data(), w.data(), 2), 1e-14);
    // otype 0: the matrix handle comes back empty.
    CxMatrix h0(2, 2, {{2, 0}, {0, 0}, {1, 1}, {3, 0}});
    otype = 0;
    EXPECT_EQ(CxEigenValueVector_head(h0, &mtype, &otype, w, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(w.size(), 2);
    EXPECT_EQ(h0.rows(), 0);
    // Refusals empty both.
    struct Case {
        int rows, cols, mtype, otype;
        errnum want;
    };
    // An otype of 2 is tried with both matrix types, since each must refuse it.
    for (Case c : {Case{0, 0, 0, 1, kx::kEmptyArrayErr}, Case{2, 3, 0, 1, kx::kNotSquareErr},
                   Case{2, 2, 2, 1, kx::kSelectorErr}, Case{2, 2, 0, 2, kx::kSelectorErr},
                   Case{2, 2, 1, 2, kx::kSelectorErr}}) {
        CxMatrix a(c.rows, c.cols, std::vector<complexnum>(size_t(c.rows) * c.cols, complexnum{1, 0}));
        CxArray e({{1, 1}});
        EXPECT_EQ(CxEigenValueVector_head(a, &c.mtype, &c.otype, e, &err), 0);
        EXPECT_EQ(err, c.want) << c.rows << " " << c.mtype << " " << c.otype;
        EXPECT_EQ(e.size(), 0);
        EXPECT_EQ(a.rows(), 0);
    }
}

TEST(EigenEntryPoints, Symmetric)
{
    RealMatrix a(2, 2, {2, 99, 1, 2});  // the upper triangle is not read
    RealArray w;
    intnum otype = 1;
    errnum err = 1;
    EXPECT_EQ(SymEvectorEvalue_head(a, &otype, w, &err), 0);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(w.size(), 2);
    EXPECT_NEAR(w[0], 1.0, 1e-15);
    EXPECT_NEAR(w[1], 3.0, 1e-15);
    ASSERT_EQ(a.rows(), 2);
    // An eigenvector's sign is arbitrary, so only the magnitude is compared. For eigenvalue 1 the
    // unit vector is (1, -1)/sqrt(2) up to sign.
    EXPECT_NEAR(std::fabs(a.at(0, 0)), std::sqrt(0.5), 1e-15);
    // otype 0 empties aH even on success.
    RealMatrix b(2, 2, {2, 0, 1, 2});
    otype = 0;
    EXPECT_EQ(SymEvectorEvalue_head(b, &otype, w, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(w.size(), 2);
    EXPECT_EQ(b.rows(), 0);
    struct Case {
        int rows, cols, otype;
        errnum want;
    };
    // Each refusal must empty the matrix handle as well as the eigenvalue array, because aH serves
    // as both input and output.
    for (Case c : {Case{2, 3, 1, kx::kNotSquareErr}, Case{0, 0, 1, kx::kEmptyArrayErr}, Case{2, 2, 5, kx::kSelectorErr}}) {
        RealMatrix m(c.rows, c.cols, std::vector<double>(size_t(c.rows) * c.cols, 1.0));
        RealArray e({1});
        EXPECT_EQ(SymEvectorEvalue_head(m, &c.otype, e, &err), 0);
        EXPECT_EQ(err, c.want);
        EXPECT_EQ(e.size(), 0);
        EXPECT_EQ(m.rows(), 0);
    }
}

}  // namespace
