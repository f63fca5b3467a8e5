// Transposes, traces, columns, norms and the library's own BLAS-style kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LinAlgTestSupport.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// All values differ, so an element in the wrong place shows. They are multiples of 0.5, so small
// sums are exact and can be compared with ==.
std::vector<double> Ramp(size_t n)
{
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = 1.5 * double(i) - 7.0;
    return v;
}
// The imaginary part 0.5 - i is never zero for a whole i, so a forgotten or doubled conjugation
// changes every element.
std::vector<complexnum> CxRamp(size_t n)
{
    std::vector<complexnum> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = complexnum{double(i) + 1, 0.5 - double(i)};
    return v;
}

}  // namespace

// Out of place and in place on 1 x n, n x 1 and 3 x 5, real and both complex forms.
TEST(Transposes, InPlaceAndOutOfPlace)
{
    // A single row or column keeps its element order when transposed; the 3 x 5 and 5 x 3 shapes
    // really move elements.
    const int shapes[][2] = {{1, 6}, {6, 1}, {3, 5}, {5, 3}};
    for (auto& s : shapes) {
        const int r = s[0], c = s[1];
        auto x = Ramp(size_t(r) * c);
        std::vector<double> y(x.size()), inplace = x;
        ASSERT_EQ(qxTranspose(x.data(), r, c, y.data()), 0);
        // A null output asks for the in-place form. Afterwards the same buffer is to be read as c
        // rows of... r columns stored row by row.
        ASSERT_EQ(qxTranspose(inplace.data(), r, c, nullptr), 0);
        auto cx = CxRamp(size_t(r) * c);
        std::vector<complexnum> cy(cx.size()), cyc(cx.size()), cin = cx, cinc = cx;
        ASSERT_EQ(qxCxUnConjTranspose(cx.data(), r, c, cy.data()), 0);
        ASSERT_EQ(qxCxUnConjTranspose(cin.data(), r, c, nullptr), 0);
        ASSERT_EQ(qxCxTranspose(cx.data(), r, c, cyc.data()), 0);
        ASSERT_EQ(qxCxTranspose(cinc.data(), r, c, nullptr), 0);
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < c; ++j) {
                // In the 3 x 5 case element (0, 1) sits at 1 before and at 1 * 3 + 0 = 3 after,
                // because each row of the result has r elements.
                const size_t from = size_t(i) * c + j, to = size_t(j) * r + i;
                EXPECT_EQ(y[to], x[from]);
                EXPECT_EQ(inplace[to], x[from]);
                EXPECT_TRUE(latest::SameBits(cy[to], cx[from]));
                EXPECT_TRUE(latest::SameBits(cin[to], cx[from]));
                EXPECT_TRUE(cyc[to].re == cx[from].re && cyc[to].im == -cx[from].im);
                // The conjugating in-place form is checked against the out-of-place result, which
                // the line above has already compared with the input.
                EXPECT_TRUE(latest::SameBits(cinc[to], cyc[to]));
            }
    }
}

TEST(Transposes, EmptyAndRefusedTemporary)
{
    std::vector<double> x = {1, 2, 3, 4, 5, 6};
    std::vector<complexnum> cx(6, complexnum{1, 2});
    // Zero rows, zero columns and a negative count all give the same code.
    EXPECT_EQ(qxTranspose(x.data(), 0, 3, nullptr), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxTranspose(cx.data(), 2, 0, nullptr), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxUnConjTranspose(cx.data(), -1, 3, nullptr), kx::kEmptyArrayErr);
    // A refused temporary leaves the input as it was.
    kx::InjectAllocFailure(1);
    // The in-place form needs a temporary. The failure is armed anew before each of the three
    // calls and disarmed after the last.
    EXPECT_EQ(qxTranspose(x.data(), 2, 3, nullptr), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(1);
    EXPECT_EQ(qxCxTranspose(cx.data(), 2, 3, nullptr), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(1);
    EXPECT_EQ(qxCxUnConjTranspose(cx.data(), 2, 3, nullptr), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(x, (std::vector<double>{1, 2, 3, 4, 5, 6}));
    for (auto v : cx) EXPECT_TRUE(v.re == 1 && v.im == 2);
}

// The sum from 0 in index order over the leading square part.
TEST(Traces, LeadingSquarePart)
{
    auto x = Ramp(6);  // -7, -5.5, -4, -2.5, -1, 0.5
    double t = 0;
    ASSERT_EQ(qxTrace(x.data(), 2, 3, &t), 0);
    // In a 2 x 3 matrix the diagonal sits at elements 0 and 4, a step of cols + 1: -7 + -1 = -8.
    EXPECT_EQ(t, x[0] + x[4]);
    ASSERT_EQ(qxTrace(x.data(), 3, 2, &t), 0);
    // Read as 3 x 2 the same data has its diagonal at 0 and 3, and the third row takes no part: -7
    // + -2.5 = -9.5.
    EXPECT_EQ(t, x[0] + x[3]);
    // Order of summation: 1e16 + 1 - 1e16 in index order gives 0, not 1.
    std::vector<double> big = {1e16, 0, 0, 0, 1, 0, 0, 0, -1e16};
    // Doubles near 1e16 are 2 apart, so 1e16 + 1 rounds back to 1e16 and the 1 is lost. Adding the
    // two large terms first would keep it.
    ASSERT_EQ(qxTrace(big.data(), 3, 3, &t), 0);
    EXPECT_EQ(t, 0.0);
    auto cx = CxRamp(6);
    complexnum ct{};
    // Elements 0 and 3 are 1 + 0.5i and 4 - 2.5i, giving 5 - 2i with no conjugation.
    ASSERT_EQ(qxCxTrace(cx.data(), 3, 2, &ct), 0);
    EXPECT_EQ(ct.re, cx[0].re + cx[3].re);
    EXPECT_EQ(ct.im, cx[0].im + cx[3].im);
    // A marker value: the refused call must not write to its output.
    t = 9;
    EXPECT_EQ(qxTrace(x.data(), 0, 2, &t), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxTrace(cx.data(), 2, 0, &ct), kx::kEmptyArrayErr);
    EXPECT_EQ(t, 9.0);
}

TEST(ColumnsAndNorms, ColumnIndexAndEuclideanNorm)
{
    auto a = Ramp(6);
    std::vector<double> v(2, 0);
    // Columns count from 0. Column 2 of a 2 x 3 matrix is elements 2 and 5, here -4 and 0.5.
    ASSERT_EQ(qxIndexMatrixCol(a.data(), 2, 3, 2, v.data()), 0);
    EXPECT_EQ(v[0], a[2]);
    EXPECT_EQ(v[1], a[5]);
    // 3 is the first index past the end, and -1 does not count back from the last column.
    EXPECT_EQ(qxIndexMatrixCol(a.data(), 2, 3, 3, v.data()), kx::kIndexRangeErr);
    EXPECT_EQ(qxIndexMatrixCol(a.data(), 2, 3, -1, v.data()), kx::kIndexRangeErr);
    // The size test comes first.
    EXPECT_EQ(qxIndexMatrixCol(a.data(), 0, 3, 3, v.data()), kx::kEmptyArrayErr);
    auto ca = CxRamp(6);
    std::vector<complexnum> cv(3);
    ASSERT_EQ(qxCxIndexMatrixCol(ca.data(), 3, 2, 1, cv.data()), 0);
    EXPECT_TRUE(latest::SameBits(cv[2], ca[5]));
    // Index 2 would be a valid row of this 3 x 2 matrix but not a valid column, so a check against
    // the wrong extent would let it through.
    EXPECT_EQ(qxCxIndexMatrixCol(ca.data(), 3, 2, 2, cv.data()), kx::kIndexRangeErr);

    std::vector<double> x = {3, -4, 12};
    double n = 0;
    // 9 + 16 + 144 = 169, whose root is exactly 13.
    ASSERT_EQ(qxVnorm2(x.data(), 3, &n), 0);
    EXPECT_EQ(n, 13.0);
    std::vector<complexnum> cx = {{3, 4}, {0, -12}};
    // Both parts of each element count: 25 for 3 + 4i and 144 for -12i, again 169.
    ASSERT_EQ(qxCxVnorm2(cx.data(), 2, &n), 0);
    EXPECT_EQ(n, 13.0);
    EXPECT_EQ(qxVnorm2(x.data(), 0, &n), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxVnorm2(cx.data(), 0, &n), kx::kEmptyArrayErr);
}

TEST(VectorKernels, AxpyCopyAndConjugateDot)
{
    std::vector<double> x = {1, 2, 3, 4}, y = {10, 20, 30, 40};
    // The stride of 2 on x picks 1 and 3, so y gains 0.5 and 1.5. The last two elements of y must
    // stay as they are.
    YV_daxpy(2, 0.5, x.data(), 2, y.data(), 1);
    EXPECT_EQ(y, (std::vector<double>{10.5, 21.5, 30, 40}));
    // Starting at the second element with stride 2 copies 2 and 4 into the tail of y.
    YV_dcopy(2, x.data() + 1, 2, y.data() + 2, 1);
    EXPECT_EQ(y, (std::vector<double>{10.5, 21.5, 2, 4}));
    // A count of zero leaves y alone.
    YV_daxpy(0, 1.0, x.data(), 1, y.data(), 1);
    EXPECT_EQ(y[0], 10.5);
    std::vector<complexnum> cx = {{1, 2}, {3, -1}}, cy = {{0, 0}, {1, 1}};
    YV_zaxpy(2, complexnum{0, 1}, cx.data(), 1, cy.data(), 1);  // i*(1+2i) = -2+i, i*(3-i) = 1+3i
    // The second element already held 1 + i, so adding 1 + 3i gives 2 + 4i.
    EXPECT_TRUE(cy[0].re == -2 && cy[0].im == 1 && cy[1].re == 2 && cy[1].im == 4);
    std::vector<complexnum> cz(2);
    YV_zcopy(2, cx.data(), 1, cz.data(), 1);
    EXPECT_TRUE(latest::SameBits(cz[1], cx[1]));
    YV_zcopy_conj(2, cx.data(), 1, cz.data(), 1);
    EXPECT_TRUE(cz[0].re == 1 && cz[0].im == -2 && cz[1].re == 3 && cz[1].im == 1);
    // Starts at 9 + 9i to show that the dot product replaces the output and does not add to it.
    complexnum d{9, 9};
    YV_zdotc(2, cx.data(), 1, cx.data(), 1, &d);  // |1+2i|^2 + |3-i|^2 = 15
    EXPECT_TRUE(d.re == 15 && d.im == 0);
    // With no elements the output is still written: the 15 from the call before becomes 0.
    YV_zdotc(0, cx.data(), 1, cx.data(), 1, &d);
    EXPECT_TRUE(d.re == 0 && d.im == 0);
}

namespace {

// Reference loops of the gemm kernels in the kernels' own order: for each element the
// sum from 0 in k order, then beta*C + alpha*s.
complexnum OpA(const std::vector<complexnum>& m, int op, int rows, int cols, int i, int k)
{
    // Gives element (i, k) of op(A), which is rows x cols. For 111 the storage has that shape;
    // otherwise it is cols x rows. With 4 rows, 5 columns, i = 1 and k = 2 the index is 7 for 111
    // and 2 * 4 + 1 = 9 for the others.
    complexnum v = op == 111 ? m[size_t(i) * cols + k] : m[size_t(k) * rows + i];
    if (op == 113) v.im = -v.im;
    return v;
}

}  // namespace

TEST(GemmKernels, BitEqualToReferenceLoops)
{
    // The three extents differ, so mixing up two of them picks wrong elements.
    const int rowC = 4, colC = 3, tmp = 5;
    std::vector<double> a(rowC * tmp), b(tmp * colC), c0(rowC * colC);
    // Sines and cosines give values whose products have to be rounded, so a different summation
    // order can show in the last bits.
    for (size_t i = 0; i < a.size(); ++i) a[i] = std::sin(1.3 * i + 0.2) * 3.1;
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::cos(0.7 * i + 0.5) / 1.7;
    for (size_t i = 0; i < c0.size(); ++i) c0[i] = std::sin(2.1 * i) * 0.9;
    for (int opA : {111, 112, 113})
        for (int opB : {111, 112, 113}) {
            // Each pair of codes starts from c0 again, because the kernel overwrites C.
            std::vector<double> c = c0;
            ASSERT_EQ(YV_dgemm(opA, opB, rowC, colC, tmp, 1.25, a.data(), 0, b.data(), 0, -0.75, c.data(), 0), 0);
            for (int i = 0; i < rowC; ++i)
                for (int j = 0; j < colC; ++j) {
                    // alpha multiplies the finished sum once. Scaling each term instead could
                    // round differently and break the bit comparison.
                    double s = 0;
                    for (int k = 0; k < tmp; ++k)
                        s += (opA != 111 ? a[size_t(k) * rowC + i] : a[size_t(i) * tmp + k]) *
                             (opB != 111 ? b[size_t(j) * tmp + k] : b[size_t(k) * colC + j]);
                    const double want = -0.75 * c0[size_t(i) * colC + j] + 1.25 * s;
                    EXPECT_TRUE(latest::SameBits(c[size_t(i) * colC + j], want)) << opA << " " << opB;
                }
        }

    std::vector<complexnum> ca(rowC * tmp), cb(tmp * colC), cc0(rowC * colC);
    for (size_t i = 0; i < ca.size(); ++i) ca[i] = complexnum{std::sin(1.3 * i), std::cos(0.4 * i) * 2};
    for (size_t i = 0; i < cb.size(); ++i) cb[i] = complexnum{std::cos(0.9 * i) / 3, std::sin(2.2 * i + 1)};
    for (size_t i = 0; i < cc0.size(); ++i) cc0[i] = complexnum{0.3 * i - 1, 1.0 / (i + 1)};
    complexnum alpha{0.5, -1.25}, beta{-0.75, 0.25};
    for (int opA : {111, 112, 113})
        for (int opB : {111, 112, 113}) {
            std::vector<complexnum> c = cc0;
            ASSERT_EQ(YV_zgemm(opA, opB, rowC, colC, tmp, &alpha, ca.data(), 0, cb.data(), 0, &beta, c.data(), 0), 0);
            for (int i = 0; i < rowC; ++i)
                for (int j = 0; j < colC; ++j) {
                    double sr = 0, si = 0;
                    for (int k = 0; k < tmp; ++k) {
                        complexnum x = OpA(ca, opA, rowC, tmp, i, k);
                        // B is stored tmp x colC for 111 and colC x tmp otherwise; the conjugation
                        // for 113 follows separately.
                        complexnum y = opB == 111 ? cb[size_t(k) * colC + j] : cb[size_t(j) * tmp + k];
                        if (opB == 113) y.im = -y.im;
                        sr += x.re * y.re - x.im * y.im;
                        si += x.re * y.im + x.im * y.re;
                    }
                    const complexnum c1 = cc0[size_t(i) * colC + j];
                    // beta * C and alpha * s are each completed as complex products before they
                    // are added. Regrouping the four terms may change the last bit.
                    const double wr = (beta.re * c1.re - beta.im * c1.im) + (alpha.re * sr - alpha.im * si);
                    const double wi = (beta.re * c1.im + beta.im * c1.re) + (alpha.re * si + alpha.im * sr);
                    EXPECT_TRUE(latest::SameBits(c[size_t(i) * colC + j], complexnum{wr, wi})) << opA << " " << opB;
                }
        }
}

TEST(GemmKernels, OpCodesBetaAndNaN)
{
    std::vector<double> a = {1, 2}, b = {3, 4}, c = {5};
    // 110 and 114 are the neighbours of the accepted range 111 to 113, tried for each operand in
    // turn. With beta 0 a call that ran would replace the 5, so c[0] shows that nothing was
    // written.
    for (int bad : {110, 114}) {
        EXPECT_EQ(YV_dgemm(bad, 111, 1, 1, 2, 1.0, a.data(), 0, b.data(), 0, 0.0, c.data(), 0), kx::kSelectorErr);
        EXPECT_EQ(YV_dgemm(111, bad, 1, 1, 2, 1.0, a.data(), 0, b.data(), 0, 0.0, c.data(), 0), kx::kSelectorErr);
    }
    EXPECT_EQ(c[0], 5.0);
    // 113 is 112 for real operands.
    std::vector<double> c2 = {5}, c3 = {5};
    YV_dgemm(113, 111, 1, 1, 2, 1.0, a.data(), 0, b.data(), 0, 1.0, c2.data(), 0);
    YV_dgemm(112, 111, 1, 1, 2, 1.0, a.data(), 0, b.data(), 0, 1.0, c3.data(), 0);
    EXPECT_EQ(c2[0], c3[0]);
    // 1 * 3 + 2 * 4 = 11, plus the old 5.
    EXPECT_EQ(c2[0], 16.0);
    // C is read even with beta 0: a NaN there stays.
    std::vector<double> cn = {NAN};
    // 0 * NaN is NaN, so the result depends on the kernel multiplying by beta and not skipping C
    // when beta is 0.
    YV_dgemm(111, 111, 1, 1, 2, 1.0, a.data(), 0, b.data(), 0, 0.0, cn.data(), 0);
    EXPECT_TRUE(std::isnan(cn[0]));
    // beta = i, alpha = 0 turns 1 + 2i into -2 + i; tmpcol 0 gives beta*C.
    std::vector<complexnum> za(1), zb(1), zc = {{1, 2}};
    complexnum alpha{0, 0}, beta{0, 1};
    YV_zgemm(111, 111, 1, 1, 1, &alpha, za.data(), 0, zb.data(), 0, &beta, zc.data(), 0);
    EXPECT_TRUE(zc[0].re == -2 && zc[0].im == 1);
    // The sum over no terms is 0, and C is multiplied by i a second time: i * (-2 + i) = -1 - 2i.
    YV_zgemm(111, 111, 1, 1, 0, &alpha, za.data(), 0, zb.data(), 0, &beta, zc.data(), 0);
    EXPECT_TRUE(zc[0].re == -1 && zc[0].im == -2);
    EXPECT_EQ(YV_zgemm(111, 0, 1, 1, 1, &alpha, za.data(), 0, zb.data(), 0, &beta, zc.data(), 0), kx::kSelectorErr);
}

// The complex Kronecker product multiplies each entry of a into the entries of b as
// (a.re b.re - b.im a.im, b.re a.im + a.re b.im): bit-equal to that loop.
TEST(KroneckerCores, BitEqualToReferenceLoop)
{
    const int p = 2, q = 3, r = 3, s = 2;
    auto a = CxRamp(p * q), b = CxRamp(r * s);
    // Replaces the ramp in b with values that force rounding, so that bit equality is a real test
    // of the formula.
    for (auto& v : b) v = complexnum{std::sin(v.re), std::cos(v.im) * 1.7};
    std::vector<complexnum> c(size_t(p) * q * r * s);
    ASSERT_EQ(qxCxKroneckerProd(a.data(), p, q, b.data(), r, s, c.data()), 0);
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < q; ++j)
            for (int k = 0; k < r; ++k)
                for (int l = 0; l < s; ++l) {
                    const complexnum x = a[i * q + j], y = b[k * s + l];
                    const complexnum want{x.re * y.re - y.im * x.im, y.re * x.im + x.re * y.im};
                    // Block (i, j) holds a's element times b, so the row is i * r + k and the
                    // column j * s + l in rows of q * s = 6. For i = 1, j = 2, k = 0, l = 1 that
                    // is row 3, column 5, element 23.
                    EXPECT_TRUE(latest::SameBits(c[size_t(i * r + k) * (q * s) + j * s + l], want));
                }
    std::vector<double> ra = {2}, rb = {1, -3, 0.5, 4}, rc(4);
    ASSERT_EQ(qxKroneckerProd(ra.data(), 1, 1, rb.data(), 2, 2, rc.data()), 0);
    EXPECT_EQ(rc, (std::vector<double>{2, -6, 1, 8}));
    // An empty extent in either operand is refused, a negative one in the same way.
    EXPECT_EQ(qxKroneckerProd(ra.data(), 1, 0, rb.data(), 2, 2, rc.data()), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxKroneckerProd(a.data(), 1, 1, b.data(), -1, 2, c.data()), kx::kEmptyArrayErr);
}

TEST(OuterCores, EmptyOperands)
{
    // Single variables stand in as arrays of length 1. The real call has an empty first operand
    // and the complex call an empty second one, and z keeps its 7.
    double x = 1, z = 7;
    complexnum cx{1, 1}, cz{7, 7};
    EXPECT_EQ(qxOuterProduct(&x, 0, &x, 1, &z), kx::kEmptyArrayErr);
    EXPECT_EQ(qxCxOuterProduct(&cx, 1, &cx, 0, &cz), kx::kEmptyArrayErr);
    EXPECT_EQ(z, 7.0);
}
