// DCT and DST entry points and cores against scipy.fft: orthonormal DCT-II/III,
// DST-I (dst/2 forward, dst/(N+1) inverse), dctn/idctn/dstn in two dimensions.
#include <gtest/gtest.h>

#include <functional>

#include "Inputs.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_steps.h"

using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

// Error bound relative to the largest output: a few hundred ulps at N = 4097 covers
// the FFT engine's twiddle recurrence and the 2N-point paths.
constexpr double kTol = 1e-12;

using Fwd1D = errnum (*)(FlNum1DH, FlNum1DH, sizenum, yvfft_table***);
using Inv1D = errnum (*)(FlNum1DH, FlNum1DH, yvfft_table***);
using Fwd2D = errnum (*)(FlNum2DH, FlNum2DH, sizenum, sizenum, yvfft_table***, yvfft_table***);
using Inv2D = errnum (*)(FlNum2DH, FlNum2DH, yvfft_table***, yvfft_table***);

// Runs a forward entry point on a fresh input and an output that starts empty, so the entry point
// has to size the output itself. A size of 0 or below asks for the input's own length. The check
// on the code is non-fatal: the values are returned even when the call failed, and the caller's
// comparison then runs on them.
std::vector<double> Forward(Fwd1D f, const std::vector<double>& x, sizenum size, yvfft_table*** slot,
                            errnum* err = nullptr)
{
    RealArray in(x), out;
    errnum e = f(in, out, size, slot);
    if (err) *err = e;
    EXPECT_EQ(e, 0);
    return out.values();
}

// The inverse counterpart of Forward. These entry points take no size argument, so the output
// length follows from the input alone.
std::vector<double> Inverse(Inv1D f, const std::vector<double>& x, yvfft_table*** slot)
{
    RealArray in(x), out;
    EXPECT_EQ(f(in, out, slot), 0);
    return out.values();
}

}  // namespace

// Columns 2 to 5 of the reference rows hold the DCT, inverse DCT, DST and inverse DST of the same
// signal x. Both inverses are therefore checked against scipy on x directly, and then again by
// undoing the computed forward results.
TEST(DCTDST, OneDimensionalAgainstScipyWithRoundTrips)
{
    // One slot per entry point through every length: plans are replaced as the
    // length changes (odd N: 2N, even N: N, DST: 2N+2).
    yvfft_table **sd = nullptr, **sdi = nullptr, **ss = nullptr, **ssi = nullptr;
    for (auto& [key, rows] : rt::GroupBy("realtransforms/dct1d.txt", 1)) {
        const int n = int(key[0]);
        SCOPED_TRACE(n);
        const auto x = rt::Signal(n);
        const auto dct = Forward(DCT_1DH, x, 0, &sd);
        // The DCT above asks for size 0 and this one for -1; both must be taken as the input's
        // length n.
        const auto dst = Forward(DST_1DH, x, -1, &ss);
        EXPECT_LT(rt::MaxErr(dct, rt::Column(rows, 2)), kTol);
        EXPECT_LT(rt::MaxErr(Inverse(InvDCT_1DH, x, &sdi), rt::Column(rows, 3)), kTol);
        EXPECT_LT(rt::MaxErr(dst, rt::Column(rows, 4)), kTol);
        EXPECT_LT(rt::MaxErr(Inverse(InvDST_1DH, x, &ssi), rt::Column(rows, 5)), kTol);
        // The transforms are orthonormal, so the inverse of the computed forward result gives back
        // x with no extra scale factor.
        EXPECT_LT(rt::MaxErr(Inverse(InvDCT_1DH, dct, &sdi), x), kTol);
        EXPECT_LT(rt::MaxErr(Inverse(InvDST_1DH, dst, &ssi), x), kTol);
    }
    qhRunCleanups();
}

// A size below the input length transforms just the leading values, and a larger one appends zeros
// first: 10 -> 7 drops the last three values, 10 -> 16 adds six zeros. The rows are keyed by two
// numbers here, so the reference values start at column 3 rather than 2.
TEST(DCTDST, OutputSizePadsOrCuts)
{
    yvfft_table **sd = nullptr, **ss = nullptr;
    for (auto& [key, rows] : rt::GroupBy("realtransforms/dctsize.txt", 2)) {
        const int nx = int(key[0]), N = int(key[1]);
        SCOPED_TRACE(testing::Message() << nx << " -> " << N);
        const auto x = rt::Signal(nx);
        EXPECT_LT(rt::MaxErr(Forward(DCT_1DH, x, N, &sd), rt::Column(rows, 3)), kTol);
        EXPECT_LT(rt::MaxErr(Forward(DST_1DH, x, N, &ss), rt::Column(rows, 4)), kTol);
    }
    qhRunCleanups();
}

// Every cosine of the DCT-II except the constant one sums to zero over the samples, so a constant
// v gives y[0] = v * sqrt(n) and zeros elsewhere. For n = 64 and v = 2.5, y[0] is 20. The bound
// grows with n, since more terms are summed, and at n = 1 the inner loop has nothing to check.
TEST(DCTDST, ConstantHasOnlyItsMean)
{
    yvfft_table** slot = nullptr;
    for (int n : {1, 2, 7, 8, 45, 64}) {
        SCOPED_TRACE(n);
        const auto y = Forward(DCT_1DH, std::vector<double>(n, 2.5), 0, &slot);
        EXPECT_NEAR(y[0], std::sqrt(double(n)) * 2.5, 1e-14 * n);
        for (int k = 1; k < n; ++k) EXPECT_NEAR(y[k], 0.0, 1e-14 * n) << k;
    }
    qhRunCleanups();
}

TEST(DCTDST, OutputMayBeTheInput)
{
    // The input is read after the output's resize, which keeps its values (1-D), or
    // from the zero-filled copy taken before it (2-D of other sizes).
    const auto want = rt::GroupBy("realtransforms/dct1d.txt", 1)[{9.0}];
    // Each slot is carried through calls of different lengths. By the plan sizes noted above, s1
    // needs 18 points for the DCT of 9, then 14 for 7 and 30 for 15, while s2 goes from 20 points
    // for the inverse DST of 9 to 34 for the forward DST of 16.
    yvfft_table **s1 = nullptr, **s2 = nullptr;
    RealArray a(rt::Signal(9)), b(rt::Signal(9));
    ASSERT_EQ(DCT_1DH(a, a, 0, &s1), 0);
    ASSERT_EQ(InvDST_1DH(b, b, &s2), 0);
    EXPECT_LT(rt::MaxErr(a.values(), rt::Column(want, 2)), kTol);
    EXPECT_LT(rt::MaxErr(b.values(), rt::Column(want, 5)), kTol);
    // Cut to fewer points through the same handle.
    const auto cut = rt::GroupBy("realtransforms/dctsize.txt", 2)[{10.0, 7.0}];
    RealArray c(rt::Signal(10));
    // Shrinking the shared handle to 7 before reading loses nothing that is needed, because a cut
    // transform uses just the first 7 values.
    ASSERT_EQ(DCT_1DH(c, c, 7, &s1), 0);
    EXPECT_LT(rt::MaxErr(c.values(), rt::Column(cut, 3)), kTol);
    // Grown through the same handle: only the first nx values are read, then zeros.
    const auto padOdd = rt::GroupBy("realtransforms/dctsize.txt", 2)[{10.0, 15.0}];
    const auto padEven = rt::GroupBy("realtransforms/dctsize.txt", 2)[{10.0, 16.0}];
    RealArray d(rt::Signal(10)), e(rt::Signal(10));
    ASSERT_EQ(DCT_1DH(d, d, 15, &s1), 0);
    ASSERT_EQ(DST_1DH(e, e, 16, &s2), 0);
    EXPECT_LT(rt::MaxErr(d.values(), rt::Column(padOdd, 3)), kTol);
    EXPECT_LT(rt::MaxErr(e.values(), rt::Column(padEven, 4)), kTol);
    // 2-D, grown in one dimension and cut in the other through the same handle.
    const auto m2 = rt::GroupBy("realtransforms/dct2d.txt", 4)[{5.0, 6.0, 7.0, 4.0}];
    RealMatrix f(5, 6, rt::Matrix(5, 6)), g(5, 6, rt::Matrix(5, 6));
    yvfft_table **t1 = nullptr, **t2 = nullptr;
    // Both calls share t1 and t2 although a DCT and a DST of the same size need different plan
    // lengths: 7 rows take 14 points for the DCT but 16 for the DST. A plan left by the first call
    // must not be reused by the second on the strength of the size 7 alone.
    ASSERT_EQ(DCT_2DH(f, f, 7, 4, &t1, &t2), 0);
    ASSERT_EQ(DST_2DH(g, g, 7, 4, &t1, &t2), 0);
    // Packs both dimensions into one number: 7 rows and 4 columns give 74.
    EXPECT_EQ(f.rows() * 10 + f.cols(), 74);
    EXPECT_LT(rt::MaxErr(f.values(), rt::Column(m2, 6)), kTol);
    EXPECT_LT(rt::MaxErr(g.values(), rt::Column(m2, 8)), kTol);
    qhRunCleanups();
}

TEST(DCTDST, TwoDimensionalAgainstScipy)
{
    // The first index picks the entry point (DCT, DST, inverse DCT, inverse DST) and the second
    // the dimension. The slots start null and are kept across all groups, so their plans have to
    // follow the changing sizes.
    yvfft_table** t[4][2] = {};
    auto slot = [&](int i, int j) { return &t[i][j]; };
    for (auto& [key, rows] : rt::GroupBy("realtransforms/dct2d.txt", 4)) {
        const int r = int(key[0]), c = int(key[1]), P = int(key[2]), Q = int(key[3]);
        SCOPED_TRACE(testing::Message() << r << "x" << c << " -> " << P << "x" << Q);
        RealMatrix x(r, c, rt::Matrix(r, c));
        // When the sizes match, the request is spelled in different ways depending on parity: a
        // 5x6 input asks for 0 and 0, a 6x5 input for -2 and 5. Otherwise P and Q are passed as
        // they are.
        const bool same = P == r && Q == c;
        // Sizes equal to the input's, 0 or negative all mean the input's sizes.
        const sizenum askP = same ? (r % 2 ? 0 : -2) : P, askQ = same ? (c % 2 ? c : 0) : Q;
        RealMatrix d, s;
        ASSERT_EQ(DCT_2DH(x, d, askP, askQ, slot(0, 0), slot(0, 1)), 0);
        ASSERT_EQ(DST_2DH(x, s, askP, askQ, slot(1, 0), slot(1, 1)), 0);
        EXPECT_EQ(d.rows(), P);
        EXPECT_EQ(d.cols(), Q);
        EXPECT_EQ(s.rows(), P);
        EXPECT_EQ(s.cols(), Q);
        EXPECT_LT(rt::MaxErr(d.values(), rt::Column(rows, 6)), kTol);
        EXPECT_LT(rt::MaxErr(s.values(), rt::Column(rows, 8)), kTol);
        // The inverses take no output size, so they can be compared, and the round trip closed,
        // just for groups whose output has the input's shape.
        if (!same) continue;
        RealMatrix di, si, back, sback;
        ASSERT_EQ(InvDCT_2DH(x, di, slot(2, 0), slot(2, 1)), 0);
        ASSERT_EQ(InvDST_2DH(x, si, slot(3, 0), slot(3, 1)), 0);
        EXPECT_LT(rt::MaxErr(di.values(), rt::Column(rows, 7)), kTol);
        EXPECT_LT(rt::MaxErr(si.values(), rt::Column(rows, 9)), kTol);
        // Feeds the forward results back through the slots that the inverses of x have just used,
        // at the same lengths.
        ASSERT_EQ(InvDCT_2DH(d, back, slot(2, 0), slot(2, 1)), 0);
        ASSERT_EQ(InvDST_2DH(s, sback, slot(3, 0), slot(3, 1)), 0);
        EXPECT_LT(rt::MaxErr(back.values(), x.values()), kTol);
        EXPECT_LT(rt::MaxErr(sback.values(), x.values()), kTol);
        EXPECT_EQ(back.rows(), r);
        EXPECT_EQ(back.cols(), c);
    }
    qhRunCleanups();
}

// Calls the cores directly, so the caller supplies the plan, the workspace and the input stride,
// which is 2 for the strided array and 1 for the packed one. The 99s lie between the wanted values
// and would change the result if they were read.
TEST(DCTDST, StridedInputAskedForMorePointsIsGathered)
{
    // Inputs 0, 2, 4 of a strided array padded to 5 and 6 points: the same as the
    // contiguous three values padded.
    const std::vector<double> strided = {1.5, 99, -2.25, 99, 0.75, 99};
    const std::vector<double> packed = {1.5, -2.25, 0.75};
    // One odd and one even length, because the DCT plan differs: 10 points for N = 5 but 6 for N =
    // 6.
    for (int N : {5, 6}) {
        SCOPED_TRACE(N);
        yvfft_table* dctPlan = create_yvfft_table(int(DCTPlanLength(N)));
        yvfft_table* dstPlan = create_yvfft_table(int(DSTPlanLength(N)));
        // One workspace serves both transforms. The DST needs the larger one, 4(N+1) doubles
        // against 4N for the DCT, so at N = 5 its 24 cover the DCT's 20.
        std::vector<double> ws(DSTWorkspace(N)), a(N), b(N), c(N), d(N);
        ASSERT_EQ(qxDCT_1D(dctPlan, strided.data(), 3, a.data(), 2, 1, N, ws.data()), 0);
        ASSERT_EQ(qxDCT_1D(dctPlan, packed.data(), 3, b.data(), 1, 1, N, ws.data()), 0);
        ASSERT_EQ(qxDST_1D(dstPlan, strided.data(), 3, c.data(), 2, 1, N, ws.data()), 0);
        ASSERT_EQ(qxDST_1D(dstPlan, packed.data(), 3, d.data(), 1, 1, N, ws.data()), 0);
        // Compared exactly, without a tolerance: once the values are gathered, both calls must do
        // the same arithmetic on the same numbers.
        EXPECT_EQ(a, b);
        EXPECT_EQ(c, d);
        destroy_yvfft_table(dctPlan);
        destroy_yvfft_table(dstPlan);
    }
}

// For the forward cores a bad input count and a bad output count have separate codes. The inverses
// have a single count, and it reports as an empty array.
TEST(DCTDST, CoreArgumentCodes)
{
    yvfft_table* plan = create_yvfft_table(8);
    std::vector<double> x(8, 1.0), y(8), ws(64);
    EXPECT_EQ(qxDCT_1D(plan, x.data(), 0, y.data(), 1, 1, 8, ws.data()), kx::kEmptyArrayErr);
    EXPECT_EQ(qxDCT_1D(plan, x.data(), 8, y.data(), 1, 1, 0, ws.data()), kx::kSecondaryCountErr);
    EXPECT_EQ(qxDST_1D(plan, x.data(), -1, y.data(), 1, 1, 8, ws.data()), kx::kEmptyArrayErr);
    EXPECT_EQ(qxDST_1D(plan, x.data(), 8, y.data(), 1, 1, -4, ws.data()), kx::kSecondaryCountErr);
    EXPECT_EQ(qxInvDCT_1D(x.data(), y.data(), 1, 1, 0, ws.data(), plan), kx::kEmptyArrayErr);
    EXPECT_EQ(qxInvDST_1D(x.data(), y.data(), 1, 1, 0, ws.data(), plan), kx::kEmptyArrayErr);
    // The four 2-D cores share one signature, so a single loop covers them. In the last check
    // 65536 * 65536 is 2^32, which would wrap to 0 in 32-bit arithmetic, so the product has to be
    // tested in a wider type. The buffers hold 8 doubles, hence the refusal must come before any
    // access.
    for (auto f : {qxDCT_2D, qxInvDCT_2D, qxDST_2D, qxInvDST_2D}) {
        EXPECT_EQ(f(x.data(), y.data(), 0, 8, plan, plan), kx::kEmptyArrayErr);
        EXPECT_EQ(f(x.data(), y.data(), 8, -1, plan, plan), kx::kEmptyArrayErr);
        // m*n beyond int32 is refused before anything is read.
        EXPECT_EQ(f(x.data(), y.data(), 65536, 65536, plan, plan), kx::kOutOfMemoryErr);
    }
    double re, im;
    ASSERT_EQ(DCTCoeff(4, 0, &re, &im), 0);  // sqrt(N)
    EXPECT_EQ(re, 2.0);
    EXPECT_EQ(im, 0.0);
    ASSERT_EQ(DCTCoeff(4, 2, &re, &im), 0);  // sqrt(2N) e^(i pi/4) = 2 + 2i
    EXPECT_NEAR(re, 2.0, 1e-15);
    EXPECT_NEAR(im, 2.0, 1e-15);
    // The index k must lie in 0 to N-1; 4 and -1 are the nearest values outside that range for N =
    // 4.
    EXPECT_EQ(DCTCoeff(4, 4, &re, &im), kx::kInternalErr);
    EXPECT_EQ(DCTCoeff(4, -1, &re, &im), kx::kInternalErr);
    destroy_yvfft_table(plan);
}

// Each entry point goes through four stages with the same pair of slots: empty input, failed
// resize, failed allocation, and a normal call. The outputs start non-empty in the failure stages,
// so finding them empty shows that the call cleared them.
TEST(DCTDST, FailuresEmptyTheOutput)
{
    // Inputs are made before a resize failure is injected (making them resizes too).
    struct In {
        // Builds a 1-D input of n values and a 3 x n matrix together, so one object suits every
        // case. For n = 0 the row count is also 0, which makes the matrix 0 x 0.
        explicit In(int n) : x(rt::Signal(n)), m(n > 0 ? 3 : 0, n, rt::Matrix(3, n)) {}
        RealArray x;
        RealMatrix m;
    };
    using Call = std::function<errnum(In&, FlNum1DH, FlNum2DH, yvfft_table***, yvfft_table***)>;
    auto f1 = [](Fwd1D f) -> Call {
        return [f](In& in, FlNum1DH y, FlNum2DH, yvfft_table*** a, yvfft_table***) { return f(in.x, y, 0, a); };
    };
    auto i1 = [](Inv1D f) -> Call {
        return [f](In& in, FlNum1DH y, FlNum2DH, yvfft_table*** a, yvfft_table***) { return f(in.x, y, a); };
    };
    // P is the requested row count. The matrix has 3 rows, so 4 pads, 2 cuts and 0 keeps them; the
    // column request is always 0, meaning unchanged.
    auto f2 = [](Fwd2D f, sizenum P) -> Call {
        return [f, P](In& in, FlNum1DH, FlNum2DH y, yvfft_table*** a, yvfft_table*** b) {
            return f(in.m, y, P, 0, a, b);
        };
    };
    auto i2 = [](Inv2D f) -> Call {
        return [f](In& in, FlNum1DH, FlNum2DH y, yvfft_table*** a, yvfft_table*** b) { return f(in.m, y, a, b); };
    };
    struct Case {
        const char* what;
        Call call;
        bool twoD;
    };
    const Case cases[] = {
        {"DCT_1DH", f1(DCT_1DH), false},     {"InvDCT_1DH", i1(InvDCT_1DH), false},
        {"DST_1DH", f1(DST_1DH), false},     {"InvDST_1DH", i1(InvDST_1DH), false},
        {"DCT_2DH", f2(DCT_2DH, 0), true},   {"DCT_2DH padded", f2(DCT_2DH, 4), true},
        {"DST_2DH", f2(DST_2DH, 0), true},   {"DST_2DH cut", f2(DST_2DH, 2), true},
        {"InvDCT_2DH", i2(InvDCT_2DH), true}, {"InvDST_2DH", i2(InvDST_2DH), true},
    };
    // Lengths 71, 73, 79, 83 ... are used by no other call of this test: their plans
    // are built by the calls below, so an injected allocation failure hits the plan box.
    int fresh = 71;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Looks just at the output that the case writes, since the other one keeps its initial
        // contents.
        auto emptied = [&](RealArray& y, RealMatrix& m) {
            return c.twoD ? (m.rows() == 0 && m.cols() == 0) : y.size() == 0;
        };
        yvfft_table **a = nullptr, **b = nullptr;
        {
            In in(0);
            RealArray y{7, 7};
            RealMatrix m(1, 1, {7});
            EXPECT_EQ(c.call(in, y, m, &a, &b), kx::kEmptyArrayErr);
            EXPECT_TRUE(emptied(y, m));
        }
        // One positive and one negative code, to show that the host's error is handed back
        // unchanged whatever its sign.
        for (int32_t code : {7, -123}) {
            In in(5);
            RealArray y{7, 7};
            RealMatrix m(1, 1, {7});
            qhInjectResizeFailure(1, code);
            EXPECT_EQ(c.call(in, y, m, &a, &b), code);
            // Disarmed before the next pass builds its arrays, which resize too.
            qhInjectResizeFailure(0, 0);
            EXPECT_TRUE(emptied(y, m));
        }
        {
            In in(fresh);
            RealArray y{7, 7};
            RealMatrix m(1, 1, {7});
            kx::InjectAllocFailure(1);
            EXPECT_EQ(c.call(in, y, m, &a, &b), kx::kOutOfMemoryErr);
            kx::InjectAllocFailure(0);
            EXPECT_TRUE(emptied(y, m));
            // Moves on to the next odd length not divisible by 3, 5 or 7. After 73, for example,
            // 75 and 77 are skipped and 79 is used.
            for (fresh += 2; fresh % 3 == 0 || fresh % 5 == 0 || fresh % 7 == 0;) fresh += 2;
        }
        {
            // The call then succeeds through the same slots.
            In in(6);
            RealArray y;
            RealMatrix m;
            // The earlier failures must leave a and b in a state from which a plan can still be
            // built.
            EXPECT_EQ(c.call(in, y, m, &a, &b), 0);
            EXPECT_FALSE(emptied(y, m));
        }
    }
    qhRunCleanups();
}

TEST(DCTDST, CountsBeyondInt32AreRefusedBeforeAnyResize)
{
    // A 2-D output of more than int32 elements, a plan of 2N or 2N+2 points or a
    // workspace of 4N or 4(N+1) doubles beyond int32: -20001, and the only resize
    // is the emptying of the output.
    RealArray x{1, 2, 3};
    RealMatrix m(2, 2, {1, 2, 3, 4});
    yvfft_table **a = nullptr, **b = nullptr;
    struct Case {
        const char* what;
        std::function<errnum(RealArray&, RealMatrix&)> call;
    };
    // Each size crosses the int32 limit of 2^31 - 1 at the place named in its label. With N = 2^29
    // + 1 the DCT plan of 2N points still fits, but the 4N workspace is 2^31 + 4. With P = 2^30
    // and Q = 1 the element count fits, but 2P+2 is 2^31 + 2. And 65536 * 32769 is 2^31 + 65536.
    const Case cases[] = {
        {"DCT_1DH, 4N", [&](RealArray& y, RealMatrix&) { return DCT_1DH(x, y, (1 << 29) + 1, &a); }},
        {"DST_1DH, 4(N+1)", [&](RealArray& y, RealMatrix&) { return DST_1DH(x, y, 1 << 29, &a); }},
        {"DCT_2DH, P*Q", [&](RealArray&, RealMatrix& y) { return DCT_2DH(m, y, 65536, 65536, &a, &b); }},
        {"DST_2DH, P*Q", [&](RealArray&, RealMatrix& y) { return DST_2DH(m, y, 65536, 32769, &a, &b); }},
        {"DST_2DH, 2P+2", [&](RealArray&, RealMatrix& y) { return DST_2DH(m, y, 1 << 30, 1, &a, &b); }},
        {"DCT_2DH, 4Q", [&](RealArray&, RealMatrix& y) { return DCT_2DH(m, y, 1, (1 << 29) + 1, &a, &b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealArray y{7};
        RealMatrix ym(1, 1, {7});
        // Taken after y and ym are made, so that their own resizes are not counted.
        const int32_t before = qhResizeCount();
        EXPECT_EQ(c.call(y, ym), kx::kOutOfMemoryErr);
        EXPECT_EQ(qhResizeCount(), before + 1);
        // One expression for both kinds of case: it is 0 once either y or ym has been emptied,
        // whereas untouched outputs would give 1 * (1 + 1) = 2.
        EXPECT_EQ(y.size() * (ym.rows() + ym.cols()), 0);
    }
}
