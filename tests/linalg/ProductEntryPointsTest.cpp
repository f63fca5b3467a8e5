// Product entry points against numpy, with the forwarders and the empty shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LinAlgTestSupport.h"
#include "kestrel/linalg.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;
using latest::Row;
using latest::Take;

namespace {
// Relative limit for the table comparisons of matrix, vector and dot products, whose sums gather
// rounding over many terms. The errors are measured against the bounds stored in the same table
// row as the expected values.
constexpr double kTol = 1e-14;
// One complex product: two roundings of the parts, one of their sum.
constexpr double kProdTol = 4.5e-16;
}

// Every form of the matrix product: call(a, b, c, form, &err) with form 0 and 1 the
// Aligned flag and 2 the forwarder.
template <class T, class Matrix, class Call>
void CheckMatMul(const char* file, Call call)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        int n = r.Int(), k = r.Int(), m = r.Int();
        // The two matrices are separate declarators, so the elements of a are read before those of
        // b, as the row stores them.
        Matrix a(n, k, Take<T>(r, size_t(n) * k)), b(k, m, Take<T>(r, size_t(k) * m));
        auto want = Take<T>(r, size_t(n) * m);
        auto bound = r.Real(size_t(n) * m);
        for (int form = 0; form < 3; ++form) {
            // The output starts without a shape, so the dimensions checked below can only come
            // from the call.
            Matrix c;
            // A start value of 99 makes the success check meaningful: the call itself has to store
            // 0.
            errnum err = 99;
            // There are two channels: the function result, and the code stored through err. Both
            // must be 0 on success.
            ASSERT_EQ(call(a, b, c, form, &err), 0);
            ASSERT_EQ(err, 0);
            ASSERT_EQ(c.rows(), n);
            ASSERT_EQ(c.cols(), m);
            EXPECT_LE(latest::ScaledErr(c.values(), want, bound), kTol) << n << "x" << k << "x" << m << " form " << form;
        }
    }
}

TEST(MatrixMulEntryPoints, RealMatchNumpy)
{
    CheckMatMul<double, RealMatrix>("linalg/matmul.txt", [](auto& a, auto& b, auto& c, int form, errnum* err) {
        // Forms 0 and 1 are passed on as the Aligned flag itself; form 2 takes the entry point
        // that has no such parameter.
        return form == 2 ? MatrixMul_head(a, b, c, err) : MatrixMulAligned_head(a, b, c, form, err);
    });
}

TEST(MatrixMulEntryPoints, ComplexMatchNumpy)
{
    CheckMatMul<complexnum, CxMatrix>("linalg/cxmatmul.txt", [](auto& a, auto& b, auto& c, int form, errnum* err) {
        return form == 2 ? AxBCxEKP(a, b, c, err) : AxBCxAlignedEKP(a, b, c, form, err);
    });
}

TEST(MatrixMulEntryPoints, EmptyShapesAndInnerDimension)
{
    // 3x0 times 0x4: a 3x4 result of NaN, code 0 (real and complex).
    {
        RealMatrix a(3, 0), b(0, 4), c;
        errnum err = 99;
        EXPECT_EQ(MatrixMul_head(a, b, c, &err), 0);
        EXPECT_EQ(err, 0);
        // The element count is asserted before the loop, since a loop over an empty result would
        // pass without checking anything.
        ASSERT_EQ(c.rows() * c.cols(), 12);
        for (double v : c.values()) EXPECT_TRUE(std::isnan(v));
        CxMatrix ca(3, 0), cb(0, 4), cc;
        EXPECT_EQ(AxBCxAlignedEKP(ca, cb, cc, 1, &err), 0);
        EXPECT_EQ(err, 0);
        ASSERT_EQ(cc.rows() * cc.cols(), 12);
        for (auto v : cc.values()) EXPECT_TRUE(std::isnan(v.re) && std::isnan(v.im));
    }
    // 0x5 times 5x4: size words 0 and 4, no elements.
    {
        // The output starts as 2x2, so both size words have to be rewritten, the 4 included,
        // although the result holds no elements.
        RealMatrix a(0, 5), b(5, 4), c(2, 2);
        errnum err = 99;
        EXPECT_EQ(MatrixMulAligned_head(a, b, c, 1, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(c.rows(), 0);
        EXPECT_EQ(c.cols(), 4);
    }
    // Inner dimensions differ: -20039 with the output emptied.
    {
        // Three columns meet two rows. The function result stays 0 and the refusal is found in err
        // alone, which starts at 0 here so that the code must have been stored.
        RealMatrix a(2, 3), b(2, 2), c(2, 2);
        errnum err = 0;
        EXPECT_EQ(MatrixMul_head(a, b, c, &err), 0);
        EXPECT_EQ(err, kx::kInnerDimErr);
        EXPECT_EQ(c.rows(), 0);
        EXPECT_EQ(c.cols(), 0);
        CxMatrix ca(2, 3), cb(4, 2), cc(1, 1);
        EXPECT_EQ(AxBCxEKP(ca, cb, cc, &err), 0);
        EXPECT_EQ(err, kx::kInnerDimErr);
        // Sizes are not negative here, so a sum of 0 means that both are 0.
        EXPECT_EQ(cc.rows() + cc.cols(), 0);
    }
}

// Matrix by vector (matrixFirst) or vector by matrix: call(matrix, vector, y, form)
// with form 0 and 1 the Aligned flag and 2 the forwarder.
template <class T, class Matrix, class Vector, class Call>
void CheckVectorProduct(const char* file, bool matrixFirst, Call call)
{
    for (const auto& line : kxtest::LoadTable(file)) {
        Row r(line);
        int n = r.Int(), m = r.Int();
        std::vector<T> av, xv;
        // The table stores the operands in the order of the product, so the reads must be swapped
        // with it. For n = 3, m = 2 the matrix-first row has 6 matrix elements and then 2 vector
        // elements; the other has 3 vector elements and then 6.
        if (matrixFirst) {
            av = Take<T>(r, size_t(n) * m);
            xv = Take<T>(r, m);
        } else {
            xv = Take<T>(r, n);
            av = Take<T>(r, size_t(n) * m);
        }
        Matrix a(n, m, av);
        Vector x(xv);
        // The result has the matrix dimension that is not summed over: n when the matrix comes
        // first, otherwise m.
        const int len = matrixFirst ? n : m;
        auto want = Take<T>(r, len);
        auto bound = r.Real(len);
        for (int form = 0; form < 3; ++form) {
            Vector y;
            ASSERT_EQ(call(a, x, y, form), 0);
            ASSERT_EQ(y.size(), len);
            EXPECT_LE(latest::ScaledErr(y.values(), want, bound), kTol) << file << " " << n << "x" << m;
        }
    }
}

// The dsperr forms report through err; 0 there is part of success.
template <class F>
int32 ViaDsperr(F f)
{
    // Folds the two channels into one code so that these forms fit the shared checker. A nonzero
    // function result takes precedence, and an err that was not stored comes back as 99 and fails
    // the comparison with 0.
    errnum err = 99;
    int32 r = f(&err);
    return r != 0 ? r : err;
}

TEST(MatrixVectorEntryPoints, MatchNumpy)
{
    CheckVectorProduct<double, RealMatrix, RealArray>("linalg/matvec.txt", true, [](auto& a, auto& x, auto& y, int form) {
        return ViaDsperr([&](errnum* e) { return form == 2 ? AxVect_head(a, x, y, e) : AxVectAligned_head(a, x, y, form, e); });
    });
    CheckVectorProduct<complexnum, CxMatrix, CxArray>("linalg/cxmatvec.txt", true, [](auto& a, auto& x, auto& y, int form) {
        return ViaDsperr([&](errnum* e) { return form == 2 ? AxVectorCx(a, x, y, e) : AxVectorCxAligned(a, x, y, form, e); });
    });
}

TEST(MatrixVectorEntryPoints, EmptyMatrixAndLengthMismatch)
{
    // The 0x3 matrix agrees with x3, so the call succeeds with a result of length 0, and the
    // element that y started with must go.
    RealMatrix a(0, 3);
    RealArray x3({1, 2, 3}), x2({1, 2});
    RealArray y({5});
    errnum err = 99;
    EXPECT_EQ(AxVect_head(a, x3, y, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(y.size(), 0);
    RealArray y2({5});
    // The length 2 does not match the 3 columns. That is reported even though the matrix has no
    // rows and the product would be empty.
    EXPECT_EQ(AxVect_head(a, x2, y2, &err), 0);
    EXPECT_EQ(err, kx::kInnerDimErr);
    EXPECT_EQ(y2.size(), 0);
    CxMatrix ca(2, 2);
    CxArray cx({{1, 0}}), cy({{5, 5}});
    EXPECT_EQ(AxVectorCxAligned(ca, cx, cy, 1, &err), 0);
    EXPECT_EQ(err, kx::kInnerDimErr);
    EXPECT_EQ(cy.size(), 0);
}

TEST(VectorMatrixEntryPoints, MatchNumpy)
{
    CheckVectorProduct<double, RealMatrix, RealArray>("linalg/vecmat.txt", false, [](auto& a, auto& x, auto& y, int form) {
        // The vector by matrix forms return their code directly and take no err argument, so no
        // wrapper is needed.
        return form == 2 ? vectxA_head(x, a, y) : vectxAAligned_head(x, a, y, form);
    });
    CheckVectorProduct<complexnum, CxMatrix, CxArray>("linalg/cxvecmat.txt", false, [](auto& a, auto& x, auto& y, int form) {
        return form == 2 ? CxVectxA_head(x, a, y) : CxVectxAAligned_head(x, a, y, form);
    });
}

TEST(VectorMatrixEntryPoints, EmptyAndMismatch)
{
    RealArray x({1, 2}), y({7});
    // The vector has 2 elements. It fits the 2 rows of a20, which gives an empty result. Against
    // a30 it equals the column count but not the 3 rows, so a check of the wrong dimension would
    // let it through.
    RealMatrix a20(2, 0), a30(3, 2);
    EXPECT_EQ(vectxA_head(x, a20, y), 0);
    EXPECT_EQ(y.size(), 0);
    RealArray y2({7});
    EXPECT_EQ(vectxA_head(x, a30, y2), kx::kInnerDimErr);
    EXPECT_EQ(y2.size(), 0);
    CxArray cx({{1, 0}}), cy({{7, 7}});
    CxMatrix ca(2, 2);
    EXPECT_EQ(CxVectxAAligned_head(cx, ca, cy, 1), kx::kInnerDimErr);
    EXPECT_EQ(cy.size(), 0);
}

TEST(DotEntryPoints, MatchNumpyAndChecksInOrder)
{
    for (const auto& line : kxtest::LoadTable("linalg/dot.txt")) {
        Row r(line);
        int n = r.Int();
        RealArray x(r.Real(n)), y(r.Real(n));
        // Expected value first, then its bound, in the order of the row.
        double want = r.Real(1)[0], bound = r.Real(1)[0], got = 0;
        errnum err = 99;
        ASSERT_EQ(DotProduct_head(x, y, &got, &err), 0);
        ASSERT_EQ(err, 0);
        EXPECT_LE(std::fabs(got - want), kTol * bound);
    }
    for (const auto& line : kxtest::LoadTable("linalg/cxdot.txt")) {
        Row r(line);
        int n = r.Int();
        CxArray x(r.Cx(n)), y(r.Cx(n));
        complexnum want = r.Cx(1)[0], got{};
        double bound = r.Real(1)[0];
        errnum err = 99;
        ASSERT_EQ(DotprodCx(x, y, &got, &err), 0);
        ASSERT_EQ(err, 0);
        EXPECT_LE(latest::Diff(got, want), kTol * bound);
    }
    // (i).(i) = -1: no conjugation.
    CxArray i1({{0, 1}});
    // With conjugation the result would be +1, so the sign of the real part tells the two
    // definitions apart.
    complexnum c{};
    errnum err = 99;
    DotprodCx(i1, i1, &c, &err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(c.re, -1.0);
    EXPECT_EQ(c.im, 0.0);
    // Lengths 3 and 4: -20002 and NaN though neither is empty; two empty: -20003.
    RealArray x3({1, 2, 3}), x4({1, 2, 3, 4}), e0, e1;
    // The result is preset to 1 before each refused call, so the NaN found afterwards was stored
    // by that call.
    double d = 1;
    EXPECT_EQ(DotProduct_head(x3, x4, &d, &err), 0);
    EXPECT_EQ(err, kx::kSizeMismatchErr);
    EXPECT_TRUE(std::isnan(d));
    d = 1;
    DotProduct_head(e0, e1, &d, &err);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_TRUE(std::isnan(d));
    // The complex form must store NaN in both parts, not in the real part alone.
    CxArray ce0, ce1;
    c = complexnum{1, 1};
    DotprodCx(ce0, ce1, &c, &err);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_TRUE(std::isnan(c.re) && std::isnan(c.im));
}

TEST(OuterEntryPoints, MatchNumpy)
{
    for (const auto& line : kxtest::LoadTable("linalg/outer.txt")) {
        Row r(line);
        int n = r.Int(), m = r.Int();
        RealArray x(r.Real(n)), y(r.Real(m));
        auto want = r.Real(size_t(n) * m);
        RealMatrix z;
        errnum err = 99;
        ASSERT_EQ(OuterProd_head(x, y, z, &err), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(z.rows(), n);
        ASSERT_EQ(z.cols(), m);
        auto got = z.values();
        // Exact equality is fair here: each element is one real multiplication, which IEEE
        // arithmetic rounds in just one way.
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
    }
    for (const auto& line : kxtest::LoadTable("linalg/cxouter.txt")) {
        Row r(line);
        int n = r.Int(), m = r.Int();
        CxArray x(r.Cx(n)), y(r.Cx(m));
        auto want = r.Cx(size_t(n) * m);
        CxMatrix z;
        errnum err = 99;
        ASSERT_EQ(OuterProdCx_head(x, y, z, &err), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(z.rows(), n);
        auto got = z.values();
        // Complex products may cancel: the error is measured against |x_i||y_j|.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j)
                EXPECT_LE(latest::Diff(got[i * m + j], want[i * m + j]), kProdTol * latest::Abs(x[i]) * latest::Abs(y[j]));
    }
    // (1+i)(1-i) = 2; an empty operand -20003 with z emptied.
    CxArray x({{1, 1}}), y({{1, -1}}), e;
    CxMatrix z;
    errnum err = 99;
    OuterProdCx_head(x, y, z, &err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(z.at(0, 0).re, 2.0);
    EXPECT_EQ(z.at(0, 0).im, 0.0);
    // z is still 1x1 from the call before, so the refusal has a shape to clear.
    OuterProdCx_head(x, e, z, &err);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_EQ(z.rows() + z.cols(), 0);
}

TEST(KroneckerEntryPoints, MatchNumpy)
{
    for (const auto& line : kxtest::LoadTable("linalg/kron.txt")) {
        Row r(line);
        int p = r.Int(), q = r.Int(), s1 = r.Int(), s2 = r.Int();
        RealMatrix a(p, q, r.Real(size_t(p) * q)), b(s1, s2, r.Real(size_t(s1) * s2));
        // Starting with size_t(p) makes the whole product size_t, so it is not formed in int.
        auto want = r.Real(size_t(p) * q * s1 * s2);
        RealMatrix c;
        ASSERT_EQ(KroneckerProd_H(a, b, c), 0);
        // Each element of a becomes a block of the size of b, so the result is p * s1 by q * s2.
        ASSERT_EQ(c.rows(), p * s1);
        ASSERT_EQ(c.cols(), q * s2);
        auto got = c.values();
        // Each real element is a single product, so it must match exactly, as with the outer
        // product.
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]);
    }
    for (const auto& line : kxtest::LoadTable("linalg/cxkron.txt")) {
        Row r(line);
        int p = r.Int(), q = r.Int(), s1 = r.Int(), s2 = r.Int();
        CxMatrix a(p, q, r.Cx(size_t(p) * q)), b(s1, s2, r.Cx(size_t(s1) * s2));
        auto want = r.Cx(size_t(p) * q * s1 * s2);
        CxMatrix c;
        ASSERT_EQ(CxKroneckerProd_H(a, b, c), 0);
        ASSERT_EQ(c.rows(), p * s1);
        ASSERT_EQ(c.cols(), q * s2);
        auto got = c.values(), av = a.values(), bv = b.values();
        for (int i = 0; i < p * s1; ++i)
            for (int j = 0; j < q * s2; ++j) {
                // Finds the two factors of element (i, j): the quotients by the size of b locate
                // the block and so the element of a, the remainders the place inside b. With s1 =
                // 2 and s2 = 3, element (3, 4) is a(1, 1) times b(1, 1). The product of the two
                // moduli is the error scale, since the parts themselves may cancel.
                double scale = latest::Abs(av[(i / s1) * q + j / s2]) * latest::Abs(bv[(i % s1) * s2 + j % s2]);
                EXPECT_LE(latest::Diff(got[size_t(i) * q * s2 + j], want[size_t(i) * q * s2 + j]), kProdTol * scale);
            }
    }
    // I2 (x) B is diag(B, B); an empty operand -20003 with the output emptied.
    RealMatrix eye(2, 2, {1, 0, 0, 1}), b(1, 2, {3, 4}), c, empty(0, 2);
    ASSERT_EQ(KroneckerProd_H(eye, b, c), 0);
    // The expected 2x4 result has the rows 3 4 0 0 and 0 0 3 4.
    EXPECT_EQ(c.values(), (std::vector<double>{3, 4, 0, 0, 0, 0, 3, 4}));
    // c still holds that 2x4 result, so the check below sees it being emptied.
    EXPECT_EQ(KroneckerProd_H(eye, empty, c), kx::kEmptyArrayErr);
    EXPECT_EQ(c.rows() + c.cols(), 0);
}

// Negative size words (hand-made blocks; the host makes none): the matrix by vector
// form runs every check and the last failing one stands (-20039 over -20004); the
// vector by matrix form stops at the first (-20004).
TEST(ProductEntryPoints, CheckOrderWithNegativeSizes)
{
    // The size words are changed directly through the handle and put back at the end of the test,
    // so that the block has its true shape again when a is destroyed.
    RealMatrix a(2, 2, {1, 2, 3, 4});
    (*a.handle())->rows = -1;
    RealArray x3({1, 2, 3}), x2({1, 2}), y({9});
    errnum err = 0;
    // Two checks fail here: the row count is -1, and the length 3 does not match the 2 columns.
    // The length mismatch is the code that remains.
    AxVectAligned_head(a, x3, y, 0, &err);
    EXPECT_EQ(err, kx::kInnerDimErr);
    // With a matching length of 2 the negative row count is the sole failure, which shows that it
    // is checked at all.
    AxVect_head(a, x2, y, &err);
    EXPECT_EQ(err, kx::kNegativeDimErr);
    EXPECT_EQ(y.size(), 0);
    RealArray y2({9});
    (*a.handle())->rows = 2;
    (*a.handle())->cols = -2;
    // Again two things are wrong, the -2 columns and the length 3 against 2 rows, but this form
    // returns the negative size.
    EXPECT_EQ(vectxAAligned_head(x3, a, y2, 1), kx::kNegativeDimErr);
    EXPECT_EQ(y2.size(), 0);
    (*a.handle())->cols = 2;
}

// A refused aligned copy inside the core: -20001, the output emptied.
TEST(ProductEntryPoints, RefusedAlignedCopyEmptiesTheOutput)
{
    RealMatrix a(2, 2, {1, 2, 3, 4}), b(2, 2, {1, 0, 0, 1}), c;
    errnum err = 0;
    // The three calls in this test refuse the second, first and third allocation in turn, so each
    // buffer position fails once across the entry points.
    kx::InjectAllocFailure(2);
    EXPECT_EQ(MatrixMulAligned_head(a, b, c, 1, &err), 0);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(err, kx::kOutOfMemoryErr);
    // c also started empty, so this shows that no shape is left behind by the failed call.
    EXPECT_EQ(c.rows() + c.cols(), 0);
    CxMatrix ca(1, 2, {{1, 0}, {0, 1}});
    CxArray cx({{1, 1}, {2, 2}}), cy;
    kx::InjectAllocFailure(1);
    EXPECT_EQ(AxVectorCxAligned(ca, cx, cy, 1, &err), 0);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(err, kx::kOutOfMemoryErr);
    EXPECT_EQ(cy.size(), 0);
    RealArray x({1, 2}), y;
    kx::InjectAllocFailure(3);
    // The vector by matrix form returns the code as its function result; the two forms above
    // return 0 and store it in err.
    EXPECT_EQ(vectxAAligned_head(x, a, y, 1), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(y.size(), 0);
}
