// Entry points called with an output handle that is also one of their inputs: the
// result must equal the one delivered into a separate output (resizing the output
// may shrink or move the input, and the products zero their output before reading
// their operands). Run under ASan, a read of the shrunk block is caught.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kestrel/linalg.h"
#include "support/HostArray.h"
#include "support/SampleValues.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

using kxtest::Flat;
using kxtest::Vals;

using kxtest::Outcome;
using kxtest::Take1D;
using kxtest::Take2D;

// Matrix products z = a b with z a separate matrix, or a itself (which = 0), or b (1).
template <class T, class Matrix, class Call>
std::function<Outcome(bool)> MatMulCase(int n, int k, int m, int which, Call call)
{
    // Everything is captured by value and the operands are rebuilt on each call, so the shared
    // run, which overwrites one of its inputs, cannot disturb the separate run it is compared
    // with.
    return [=](bool shared) {
        Matrix a(n, k, Vals<T>(size_t(n) * k, 1.5)), b(k, m, Vals<T>(size_t(k) * m, -2.25)), c;
        // The preset 99 is not a success code, so an entry point that returns without writing its
        // error fails the later check for 0.
        errnum err = 99;
        // With shared false the result goes into the empty c, which the call has to size itself.
        // With shared true the output handle is the very handle already passed as a or b, not a
        // copy of it.
        auto out = shared ? (which == 0 ? a.handle() : b.handle()) : c.handle();
        int32 r = call(a.handle(), b.handle(), out, &err);
        // The outcome is read from whichever matrix lent its handle as the output, because in the
        // shared run c stays unused.
        return Take2D(r, err, shared ? (which == 0 ? a : b) : c);
    };
}

// Matrix by vector (y = A x, vecFirst false) or vector by matrix (y = x A), y = x when shared.
template <class T, class Matrix, class Array, class Call>
std::function<Outcome(bool)> VecCase(int rows, int cols, Call call)
{
    return [=](bool shared) {
        Matrix a(rows, cols, Vals<T>(size_t(rows) * cols, 0.5));
        // x gets cols elements for both product orders. A vector times a matrix needs one element
        // per row instead, which is why the table uses square shapes (4 by 4, 3 by 3) for those
        // cases.
        Array x(Vals<T>(size_t(cols), -1.0)), y;
        errnum err = 0;  // vectxA has no dsperr
        int32 r = call(a.handle(), x.handle(), shared ? x.handle() : y.handle(), &err);
        return Take1D(r, err, shared ? x : y);
    };
}

// Builds a p by q matrix and an r by s matrix whose Kronecker product is pr by qs. With 2, 2, 1, 2
// the output is 2 by 4, so a shared a has to grow from 4 elements to 8 while its old values are
// still needed.
template <class T, class Matrix, class Call>
std::function<Outcome(bool)> KronCase(int p, int q, int r, int s, int which, Call call)
{
    return [=](bool shared) {
        Matrix a(p, q, Vals<T>(size_t(p) * q, 2.0)), b(r, s, Vals<T>(size_t(r) * s, -0.5)), c;
        auto out = shared ? (which == 0 ? a.handle() : b.handle()) : c.handle();
        int32 res = call(a.handle(), b.handle(), out);
        // These calls report only through their return value, so a constant 0 fills the error slot
        // and keeps the common error comparison valid.
        return Take2D(res, 0, shared ? (which == 0 ? a : b) : c);
    };
}

// A transpose keeps the element count, 15 for the 3 by 5 case, so the hazard here is not a shrunk
// block but elements overwritten before they are read. Shapes that are not square also make the
// swap of rows and columns visible.
template <class T, class Matrix, class Call>
std::function<Outcome(bool)> TransposeCase(int rows, int cols, Call call)
{
    return [=](bool shared) {
        Matrix a(rows, cols, Vals<T>(size_t(rows) * cols, 3.0)), c;
        errnum err = 0;  // Transpose_head has no dsperr
        int32 r = call(a.handle(), shared ? a.handle() : c.handle(), &err);
        return Take2D(r, err, shared ? a : c);
    };
}

}  // namespace

TEST(SharedOutputHandle, EqualsSeparateOutput)
{
    // Each lambda adapts one entry point to the argument list its case builder calls, adding the
    // extra argument 1 or dropping the error pointer where needed. The shapes cover both
    // directions of resizing: 3 by 4 times 4 by 2 shrinks a shared a from 12 elements to 6, while
    // 5 by 2 times 2 by 3 grows a shared b from 6 to 15. The square case ignores b and passes a
    // for both operands.
    const std::vector<std::pair<std::string, std::function<Outcome(bool)>>> cases = {
        {"MatrixMul_head(a, b, a), output smaller than a",
         MatMulCase<double, RealMatrix>(3, 4, 2, 0, [](auto a, auto b, auto c, errnum* e) { return MatrixMul_head(a, b, c, e); })},
        {"MatrixMulAligned_head(a, b, b, 1)",
         MatMulCase<double, RealMatrix>(3, 4, 2, 1, [](auto a, auto b, auto c, errnum* e) { return MatrixMulAligned_head(a, b, c, 1, e); })},
        {"MatrixMul_head(a, b, b), output larger than b",
         MatMulCase<double, RealMatrix>(5, 2, 3, 1, [](auto a, auto b, auto c, errnum* e) { return MatrixMul_head(a, b, c, e); })},
        {"MatrixMul_head(a, a, a), square",
         MatMulCase<double, RealMatrix>(4, 4, 4, 0, [](auto a, auto, auto c, errnum* e) { return MatrixMul_head(a, a, c, e); })},
        {"AxBCxEKP(a, b, a)",
         MatMulCase<complexnum, CxMatrix>(2, 3, 1, 0, [](auto a, auto b, auto c, errnum* e) { return AxBCxEKP(a, b, c, e); })},
        {"AxBCxAlignedEKP(a, b, b, 1)",
         MatMulCase<complexnum, CxMatrix>(3, 3, 2, 1, [](auto a, auto b, auto c, errnum* e) { return AxBCxAlignedEKP(a, b, c, 1, e); })},
        {"AxVect_head(a, x, x)",
         VecCase<double, RealMatrix, RealArray>(2, 5, [](auto a, auto x, auto y, errnum* e) { return AxVect_head(a, x, y, e); })},
        {"AxVectorCxAligned(a, x, x, 1)",
         VecCase<complexnum, CxMatrix, CxArray>(2, 3, [](auto a, auto x, auto y, errnum* e) { return AxVectorCxAligned(a, x, y, 1, e); })},
        {"AxVectorCx(a, x, x), square",
         VecCase<complexnum, CxMatrix, CxArray>(3, 3, [](auto a, auto x, auto y, errnum* e) { return AxVectorCx(a, x, y, e); })},
        {"vectxA_head(x, a, x)",
         VecCase<double, RealMatrix, RealArray>(4, 4, [](auto a, auto x, auto y, errnum*) { return vectxA_head(x, a, y); })},
        {"CxVectxAAligned_head(x, a, x, 1)",
         VecCase<complexnum, CxMatrix, CxArray>(3, 3, [](auto a, auto x, auto y, errnum*) { return CxVectxAAligned_head(x, a, y, 1); })},
        {"KroneckerProd_H(a, b, a)",
         KronCase<double, RealMatrix>(2, 2, 1, 2, 0, [](auto a, auto b, auto c) { return KroneckerProd_H(a, b, c); })},
        {"CxKroneckerProd_H(a, b, b)",
         KronCase<complexnum, CxMatrix>(1, 2, 2, 2, 1, [](auto a, auto b, auto c) { return CxKroneckerProd_H(a, b, c); })},
        {"Transpose_head(a, a)",
         TransposeCase<double, RealMatrix>(3, 5, [](auto a, auto c, errnum*) { return Transpose_head(a, c); })},
        {"CxTranspose_head(a, a)",
         TransposeCase<complexnum, CxMatrix>(2, 3, [](auto a, auto c, errnum* e) { return CxTranspose_head(a, c, e); })},
    };
    for (const auto& [name, run] : cases) {
        const Outcome want = run(false), got = run(true);
        // The separate run is the reference and has to succeed first. Otherwise two runs that fail
        // in the same way would compare equal and the case would prove nothing.
        ASSERT_EQ(want.result, 0) << name;
        ASSERT_EQ(want.err, 0) << name;
        EXPECT_EQ(got.result, want.result) << name;
        EXPECT_EQ(got.err, want.err) << name;
        EXPECT_EQ(got.rows, want.rows) << name;
        EXPECT_EQ(got.cols, want.cols) << name;
        // This must stop the test on a mismatch, since the loop below indexes got.v by the length
        // of want.v.
        ASSERT_EQ(got.v.size(), want.v.size()) << name;
        // The tolerance is absolute near zero and relative for large values: a wanted 99 allows a
        // difference of 1e-14 * 100 = 1e-12.
        for (size_t i = 0; i < want.v.size(); ++i)
            EXPECT_NEAR(got.v[i], want.v[i], 1e-14 * (1 + std::fabs(want.v[i]))) << name << " element " << i;
    }
}

// The copy of a shared input is refused: -20001, the output (that input) emptied,
// nothing leaked.
TEST(SharedOutputHandle, RefusedCopy)
{
    {
        RealMatrix a(3, 4, Vals<double>(12, 1.0)), b(4, 2, Vals<double>(8, 2.0));
        errnum err = 99;
        // The failure is armed only after the operands exist, so that building them is not what
        // fails, and it is switched off before the next block builds its own.
        kx::InjectAllocFailure(1);
        // The product returns 0 even when it fails; the failure code arrives through err. The
        // Kronecker and vector by matrix calls below return the code directly.
        EXPECT_EQ(MatrixMul_head(a, b, a, &err), 0);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        // The old contents of a are gone after the failure, so a caller cannot simply repeat the
        // call with the same handle.
        EXPECT_EQ(a.rows(), 0);
        EXPECT_EQ(a.cols(), 0);
    }
    {
        RealMatrix a(2, 2, Vals<double>(4, 1.0)), b(1, 2, Vals<double>(2, 2.0));
        kx::InjectAllocFailure(1);
        EXPECT_EQ(KroneckerProd_H(a, b, b), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(b.rows(), 0);
        EXPECT_EQ(b.cols(), 0);
    }
    {
        RealMatrix a(3, 2, Vals<double>(6, 1.0));
        RealArray x(Vals<double>(3, 2.0));
        kx::InjectAllocFailure(1);
        // The 3 elements of x match the 3 rows of a, so the arguments are valid and the refused
        // allocation is the only reason to fail.
        EXPECT_EQ(vectxA_head(x, a, x), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(x.size(), 0);
    }
}
