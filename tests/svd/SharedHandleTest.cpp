// Entry points called with an output handle that is also one of their inputs: the
// output must equal the one delivered into a separate handle (resizing the output
// before the core runs can shrink or move the input). Under ASan a read of the
// shrunk block is caught.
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

// X = A \ B with X a separate matrix, A itself (which 0) or B (which 1).
template <class T, class M, class Call>
std::function<Outcome(bool)> ManyRhsCase(int m, int n, int nrhs, int which, Call call)
{
    // The case captures its arguments by value, since it runs after this function has returned.
    // Each run builds its matrices from the same sample values, so the separate and the shared run
    // start from equal data and neither sees what the other wrote.
    return [=](bool shared) {
        M a(m, n, Vals<T>(size_t(m) * n, 1.5)), b(m, nrhs, Vals<T>(size_t(m) * nrhs, -2.25)), x;
        auto out = shared ? (which == 0 ? a.handle() : b.handle()) : x.handle();
        int32 r = call(a.handle(), b.handle(), out);
        // The result is read through the object that owns the output handle; this form has no
        // error argument, so err is given as 0.
        return kxtest::Take2D(r, 0, shared ? (which == 0 ? a : b) : x);
    };
}

// x = A \ b with x a separate vector or b itself.
template <class T, class M, class V, class Call>
std::function<Outcome(bool)> OneRhsCase(int m, int n, Call call)
{
    // The output has n values and b has m, so a 7 x 3 system would shrink b from 7 to 3 values
    // while they are still needed as the right-hand side.
    return [=](bool shared) {
        M a(m, n, Vals<T>(size_t(m) * n, 0.5));
        V b(Vals<T>(size_t(m), -1.0)), x;
        // A call that leaves err unwritten is caught when the test requires want.err to be 0.
        errnum err = 99;
        int32 r = call(a.handle(), b.handle(), shared ? b.handle() : x.handle(), &err);
        return kxtest::Take1D(r, err, shared ? b : x);
    };
}

// SVDEx: U (which 0) or V (which 1) delivered into A's own handle.
template <class T, class M, class Call>
std::function<Outcome(bool)> SvdExCase(int m, int n, int flag, int which, Call call)
{
    return [=](bool shared) {
        M a(m, n, Vals<T>(size_t(m) * n, 2.0)), u, v;
        RealArray w;
        // At most one of the two outputs is A's handle, as which is 0 or 1; the other keeps a
        // handle of its own.
        auto uh = shared && which == 0 ? a.handle() : u.handle();
        auto vh = shared && which == 1 ? a.handle() : v.handle();
        int32 r = call(a.handle(), flag, uh, w.handle(), vh);
        // which also picks the factor in the separate run, so both runs return the same one.
        return kxtest::Take2D(r, 0, which == 0 ? (shared ? a : u) : (shared ? a : v));
    };
}

// GSVD: R delivered into A's handle (which 0) or V into B's (which 1).
template <class T, class M, class Call>
std::function<Outcome(bool)> GsvdCase(int m, int p, int n, int which, Call call)
{
    return [=](bool shared) {
        M a(m, n, Vals<T>(size_t(m) * n, 1.0)), b(p, n, Vals<T>(size_t(p) * n, -0.5)), u, v, r;
        RealMatrix c, s;
        RealArray sval;
        // R is n x n and A is m x n, so delivering R into A's handle changes its row count unless
        // m equals n; V and B both have p rows.
        auto rh = shared && which == 0 ? a.handle() : r.handle();
        auto vh = shared && which == 1 ? b.handle() : v.handle();
        int32 res = call(a.handle(), b.handle(), sval.handle(), u.handle(), vh, rh, c.handle(), s.handle());
        return kxtest::Take2D(res, 0, which == 0 ? (shared ? a : r) : (shared ? b : v));
    };
}

}  // namespace

TEST(SharedOutputHandle, EqualsSeparateOutput)
{
    // The shapes make the output smaller than, larger than or equal to the input it replaces. X is
    // 2 x 3 in B's 5 x 3, 3 x 1 in A's 6 x 3, and 745 x 2 in B's 1 x 2, where the block has to
    // grow. The string is printed when a case fails.
    const std::vector<std::pair<std::string, std::function<Outcome(bool)>>> cases = {
        {"EqsSetBySVDDri_head(a, b, b), X smaller than B",
         ManyRhsCase<double, RealMatrix>(5, 2, 3, 1, [](auto a, auto b, auto x) { return EqsSetBySVDDri_head(a, b, x); })},
        {"EqsSetBySVDDri_head(a, b, a), X smaller than A",
         ManyRhsCase<double, RealMatrix>(6, 3, 1, 0, [](auto a, auto b, auto x) { return EqsSetBySVDDri_head(a, b, x); })},
        {"EqsSetBySVDDri82_head(a, b, b), own path, X larger than B",
         ManyRhsCase<double, RealMatrix>(1, 745, 2, 1, [](auto a, auto b, auto x) { return EqsSetBySVDDri82_head(a, b, x, 0.0); })},
        {"CxEqsSetBySVDDri_head(a, b, b)",
         ManyRhsCase<complexnum, CxMatrix>(5, 2, 2, 1, [](auto a, auto b, auto x) { return CxEqsSetBySVDDri_head(a, b, x); })},
        {"CxEqsSetBySVDDri82_head(a, b, a)",
         ManyRhsCase<complexnum, CxMatrix>(4, 3, 1, 0, [](auto a, auto b, auto x) { return CxEqsSetBySVDDri82_head(a, b, x, 0.0); })},
        {"GenLinEqs_head(a, b, b)",
         OneRhsCase<double, RealMatrix, RealArray>(7, 3, [](auto a, auto b, auto x, errnum* e) { return GenLinEqs_head(a, b, x, e); })},
        {"CxGenLinEqs82_head(a, b, b)",
         OneRhsCase<complexnum, CxMatrix, CxArray>(6, 2, [](auto a, auto b, auto x, errnum* e) { return CxGenLinEqs82_head(a, b, x, 0.0, e); })},
        {"SVDEx_head(a, 0, a, w, v), U smaller than A",
         SvdExCase<double, RealMatrix>(2, 5, 0, 0, [](auto a, int f, auto u, auto w, auto v) { return SVDEx_head(a, f, u, w, v); })},
        {"SVDEx_head(a, 1, u, w, a), V smaller than A",
         SvdExCase<double, RealMatrix>(6, 2, 1, 1, [](auto a, int f, auto u, auto w, auto v) { return SVDEx_head(a, f, u, w, v); })},
        {"CxSVDEx_head(a, 0, u, w, a)",
         SvdExCase<complexnum, CxMatrix>(5, 3, 0, 1, [](auto a, int f, auto u, auto w, auto v) { return CxSVDEx_head(a, f, u, w, v); })},
        {"GSVD_head with R in A's handle",
         GsvdCase<double, RealMatrix>(5, 3, 2, 0, [](auto a, auto b, auto sv, auto u, auto v, auto r, auto c, auto s) {
             return GSVD_head(a, b, 0, 0, sv, u, v, r, c, s);
         })},
        {"CxGSVD_head with V in B's handle",
         GsvdCase<complexnum, CxMatrix>(3, 4, 2, 1, [](auto a, auto b, auto sv, auto u, auto v, auto r, auto c, auto s) {
             // V is 4 x 2 here, the size of B: nothing shrinks, but writing V overwrites B's
             // elements.
             return CxGSVD_head(a, b, 0, 0, sv, u, v, r, c, s);
         })},
    };
    for (const auto& [name, run] : cases) {
        const Outcome want = run(false), got = run(true);
        // Two runs that fail alike would compare equal, so the separate one must first succeed.
        ASSERT_GE(want.result, 0) << name;
        ASSERT_EQ(want.err, 0) << name;
        EXPECT_EQ(got.result, want.result) << name;
        EXPECT_EQ(got.err, want.err) << name;
        EXPECT_EQ(got.rows, want.rows) << name;
        EXPECT_EQ(got.cols, want.cols) << name;
        ASSERT_EQ(got.v.size(), want.v.size()) << name;
        // The margin is absolute near zero and relative for large values: at 1000 it is about
        // 1e-10.
        for (size_t i = 0; i < want.v.size(); ++i)
            EXPECT_NEAR(got.v[i], want.v[i], 1e-13 * (1 + std::fabs(want.v[i]))) << name << " element " << i;
    }
}

// The copy of a shared input is refused: -20001, the outputs emptied.
TEST(SharedOutputHandle, RefusedCopy)
{
    {
        RealMatrix a(5, 2, Vals<double>(10, 1.0)), b(5, 1, Vals<double>(5, 2.0));
        // Armed only after the inputs exist, so that the allocation refused is one made by the
        // call, and disarmed with 0 before the results are read.
        kx::InjectAllocFailure(1);
        EXPECT_EQ(EqsSetBySVDDri_head(a, b, b), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(b.rows(), 0);
        EXPECT_EQ(b.cols(), 0);
    }
    {
        RealMatrix a(5, 2, Vals<double>(10, 1.0));
        RealArray b(Vals<double>(5, 2.0));
        errnum err = 99;
        kx::InjectAllocFailure(1);
        // This form returns 0 and gives the refusal in err.
        EXPECT_EQ(GenLinEqs_head(a, b, b, &err), 0);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(b.size(), 0);
    }
    {
        RealMatrix a(2, 5, Vals<double>(10, 1.0)), v;
        RealArray w;
        kx::InjectAllocFailure(1);
        // A is also the U output, so the refusal empties it and its data is gone.
        EXPECT_EQ(SVDEx_head(a, 0, a, w, v), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(a.rows() + a.cols() + v.rows() + w.size(), 0);
    }
    {
        RealMatrix a(3, 2, Vals<double>(6, 1.0)), b(2, 2, Vals<double>(4, 2.0)), u, v, c, s;
        RealArray sval;
        kx::InjectAllocFailure(1);
        EXPECT_EQ(GSVD_head(a, b, 0, 0, sval, u, v, a, c, s), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(a.rows() + sval.size() + u.rows() + c.rows(), 0);
    }
}

// Two outputs of one call given the same handle would be sized and written over each
// other (past the block when the later size is the smaller): -20008, every output
// emptied.
TEST(SharedOutputHandle, TwoOutputsInOneHandleRefused)
{
    {
        RealMatrix a(5, 2, Vals<double>(10, 1.0)), u;
        RealArray w;
        // U has 5 rows and V has 2, so one block cannot serve for both.
        EXPECT_EQ(SVDEx_head(a, 0, u, w, u), kx::kInconsistentSizesErr);
        EXPECT_EQ(u.rows() + u.cols() + w.size(), 0);
        // A is only an input here, so it keeps its rows.
        EXPECT_EQ(a.rows(), 5);
    }
    {
        CxMatrix a(2, 4, Vals<complexnum>(8, 1.0)), u;
        RealArray w;
        EXPECT_EQ(CxSVDEx_head(a, 1, u, w, u), kx::kInconsistentSizesErr);
        EXPECT_EQ(u.rows() + w.size(), 0);
    }
    {
        RealMatrix a(5, 2, Vals<double>(10, 1.0)), b(3, 2, Vals<double>(6, 2.0)), u, v, r, s;
        RealArray sval;
        // With opt 1, U is 5 x 5 and C is 5 x 2. The clash is between a factor and the cosine
        // matrix, so comparing U with V alone would not find it.
        EXPECT_EQ(GSVD_head(a, b, 0, 1, sval, u, v, r, u, s), kx::kInconsistentSizesErr);
        EXPECT_EQ(u.rows() + v.rows() + r.rows() + s.rows() + sval.size(), 0);
        // values only: the matrix outputs are never written, so sharing is harmless
        EXPECT_EQ(GSVD_head(a, b, 1, 1, sval, u, u, u, u, u), 0);
        // One value for each of the 2 columns that A and B share.
        EXPECT_EQ(sval.size(), 2);
    }
    {
        CxMatrix a(3, 3, Vals<complexnum>(9, 1.0)), b(2, 3, Vals<complexnum>(6, 2.0)), u, r;
        RealMatrix c, s;
        RealArray sval;
        // V would be 2 x 2 and R 3 x 3 in the same handle.
        EXPECT_EQ(CxGSVD_head(a, b, 0, 0, sval, u, r, r, c, s), kx::kInconsistentSizesErr);
        EXPECT_EQ(u.rows() + r.rows() + c.rows() + sval.size(), 0);
    }
}
