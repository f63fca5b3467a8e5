// Second look at the front ends: slots shared by both axes of a 2-D transform, the
// 2-D inverses through their entry points, and failures inside the engine (plan
// builds and prime-step scratch) seen through the entry points.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Signals.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "yvfft/2DYVFFT.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_lanes.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

using namespace fftfront;
using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

std::vector<complexnum> Framed(const std::vector<complexnum>& a, int rowA, int colA, int orgRow, int orgCol, int M,
                               int N)
{
    std::vector<complexnum> f(size_t(M) * N, complexnum{0, 0});
    for (int r = 0; r < M && orgRow + r < rowA; ++r)
        for (int c = 0; c < N && orgCol + c < colA; ++c) f[size_t(r) * N + c] = a[size_t(orgRow + r) * colA + orgCol + c];
    return f;
}

template <class M>
bool Emptied(const M& m)
{
    return m.rows() == 0 && m.cols() == 0;
}

}  // namespace

TEST(FrontEndFailures, OneSlotForBothAxesOnlyServesSquareFrames)
{
    // A slot holds one length: given for both axes of a non-square frame, the row
    // plan would be replaced by the column plan and the transform sized by it.
    CxMatrix a(3, 4, MatrixA(3, 4));
    RealMatrix ra(3, 4, RealPart(MatrixA(3, 4)));
    yvfft_table** slot = nullptr;
    {
        CxMatrix b(1, 1, {{5, 5}});
        EXPECT_EQ(CxFFT2D_H(a, 0, 0, 8, 4, 0, b, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b));
        CxMatrix b2(1, 1, {{5, 5}});
        EXPECT_EQ(ReFFT2D_H(ra, 1, 0, 2, 5, 1, b2, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b2));
        CxMatrix b3(1, 1, {{5, 5}});
        EXPECT_EQ(CxInvFFT2D_H(a, 0, b3, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b3));
        RealMatrix b4(1, 1, {5});
        EXPECT_EQ(ReInvFFT2D_H(a, 1, b4, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b4));
        // Two slots holding one cell are the same case.
        yvfft_table** copyOfSlot = slot;
        CxMatrix b5(1, 1, {{5, 5}});
        EXPECT_EQ(CxFFT2D_H(a, 0, 0, 4, 8, 0, b5, &slot, &copyOfSlot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b5));
    }
    // A square frame needs one length, and one slot serves it.
    yvfft_table **tr = nullptr, **tc = nullptr;
    CxMatrix one, two;
    ASSERT_EQ(CxFFT2D_H(a, 1, 2, 5, 5, 1, one, &slot, &slot), 0);
    ASSERT_EQ(CxFFT2D_H(a, 1, 2, 5, 5, 1, two, &tr, &tc), 0);
    EXPECT_EQ(MaxErr(one.values(), two.values()), 0.0);
    qhRunCleanups();
}

TEST(FrontEndFailures, TwoDimensionalEntryPointsRoundTrip)
{
    // The inverse entry points return the framed input (the forward ones are checked
    // against numpy), for frames larger and smaller than the input both ways.
    const int frames[][2] = {{2, 7}, {5, 3}, {4, 6}, {7, 5}};
    yvfft_table **fr = nullptr, **fc = nullptr, **ir = nullptr, **ic = nullptr;
    for (const auto& f : frames) {
        const int M = f[0], N = f[1];
        for (int shift = 0; shift <= 1; ++shift) {
            SCOPED_TRACE(testing::Message() << M << "x" << N << " shift " << shift);
            auto a = MatrixA(4, 5);
            auto want = Framed(a, 4, 5, 1, 1, M, N);
            CxMatrix ca(4, 5, a), spectrum, back;
            ASSERT_EQ(CxFFT2D_H(ca, 1, 1, M, N, shift, spectrum, &fr, &fc), 0);
            ASSERT_EQ(CxInvFFT2D_H(spectrum, shift, back, &ir, &ic), 0);
            EXPECT_EQ(back.rows(), M);
            EXPECT_EQ(back.cols(), N);
            EXPECT_LT(MaxErr(back.values(), want), kTol);

            RealMatrix ra(4, 5, RealPart(a)), backRe;
            ASSERT_EQ(ReFFT2D_H(ra, 1, 1, M, N, shift, spectrum, &fr, &fc), 0);
            ASSERT_EQ(ReInvFFT2D_H(spectrum, shift, backRe, &ir, &ic), 0);
            EXPECT_EQ(backRe.rows(), M);
            EXPECT_EQ(backRe.cols(), N);
            EXPECT_LT(MaxErr(backRe.values(), RealPart(want)), kTol);
        }
    }
    // A frame of 2^32 elements does not fit the host's count: refused, emptied.
    CxMatrix ca(4, 5, MatrixA(4, 5)), big(1, 1, {{5, 5}});
    EXPECT_EQ(CxFFT2D_H(ca, 0, 0, 65536, 65536, 0, big, &fr, &fc), kx::kOutOfMemoryErr);
    EXPECT_TRUE(Emptied(big));
    qhRunCleanups();
}

TEST(FrontEndFailures, PlanBuildFailuresThroughAnEntryPoint)
{
    // Lengths 91 and 77 are used by no other test, so their plans are built here.
    RealArray x(RealPart(SignalX(30)));
    const int registered = qhCleanupCount();
    yvfft_table** slot = nullptr;
    CxArray y{{5, 5}};
    ZEBInjectAllocFailure(1);
    EXPECT_EQ(ReYVFFTH80(x, y, &slot, 0, 91, 0), kx::kOutOfMemoryErr);  // first use
    ZEBInjectAllocFailure(0);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(y.size(), 0);
    EXPECT_EQ(qhCleanupCount(), registered);

    ASSERT_EQ(ReYVFFTH80(x, y, &slot, 0, 8, 0), 0);
    yvfft_table** cell = slot;
    ZEBInjectAllocFailure(1);
    EXPECT_EQ(ReYVFFTH80(x, y, &slot, 0, 77, 1), kx::kOutOfMemoryErr);  // replacement
    ZEBInjectAllocFailure(0);
    EXPECT_EQ(slot, cell);
    EXPECT_EQ(*cell, nullptr);
    EXPECT_EQ(y.size(), 0);
    ASSERT_EQ(ReYVFFTH80(x, y, &slot, 0, 77, 1), 0);
    EXPECT_EQ(y.size(), 77);
    EXPECT_EQ(qhCleanupCount(), registered + 1);
    EXPECT_EQ(qhRunCleanups(), 1);
}

TEST(FrontEndFailures, TransformFailuresEmptyTheOutput)
{
    // Length 23 runs the direct prime step, whose scratch the hook makes fail; the
    // plans are built by a first successful call.
    auto a = MatrixA(23, 4);
    CxMatrix ca(23, 4, a);
    RealMatrix ra(23, 4, RealPart(a));
    yvfft_table **tr = nullptr, **tc = nullptr;
    struct Case {
        const char* what;
        std::function<errnum(CxMatrix&, RealMatrix&)> call;
        bool realOut;
    };
    const Case cases[] = {
        {"inverse, column pass", [&](CxMatrix& b, RealMatrix&) { return CxInvFFT2D_H(ca, 1, b, &tr, &tc); }, false},
        {"real inverse, column pass", [&](CxMatrix&, RealMatrix& b) { return ReInvFFT2D_H(ca, 0, b, &tr, &tc); },
         true},
        {"forward, column pass", [&](CxMatrix& b, RealMatrix&) { return CxFFT2D_H(ca, 0, 0, 23, 4, 1, b, &tr, &tc); },
         false},
        {"real forward, row pass",
         [&](CxMatrix& b, RealMatrix&) { return ReFFT2D_H(ra, 0, 0, 4, 23, 0, b, &tr, &tc); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CxMatrix b;
        RealMatrix rb;
        ASSERT_EQ(c.call(b, rb), 0);
        ZEBInjectAllocFailure(1);
        EXPECT_EQ(c.call(b, rb), kx::kOutOfMemoryErr);
        ZEBInjectAllocFailure(0);
        EXPECT_TRUE(c.realOut ? Emptied(rb) : Emptied(b));
    }
    // The inverse core itself passes the column transform's code up.
    std::vector<complexnum> out(a.size());
    ZEBInjectAllocFailure(1);
    EXPECT_EQ(qxCxInvFFT2D(*tr, *tc, a.data(), 0, out.data()), kx::kOutOfMemoryErr);
    ZEBInjectAllocFailure(0);

    // A cross spectrum whose second transform fails loses the first one too.
    RealArray x(RealPart(SignalX(23))), yv(RealPart(SignalY(23)));
    CxArray z;
    yvfft_table** t = nullptr;
    ASSERT_EQ(CrossSpectrumH(x, yv, z, &t), 0);
    ZEBInjectAllocFailure(2);
    EXPECT_EQ(CrossSpectrumH(x, yv, z, &t), kx::kOutOfMemoryErr);
    ZEBInjectAllocFailure(0);
    EXPECT_EQ(z.size(), 0);
    qhRunCleanups();
}

namespace {
bool SameBits(const std::vector<complexnum>& a, const std::vector<complexnum>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(complexnum)) == 0;
}
}  // namespace

TEST(FrontEndFailures, ComplexScratchAndPrimeStepFailuresOnEveryPath)
{
    // Length 23 runs the direct prime step, which takes scratch of its own on every
    // call. Before it the call takes its own: on the wide paths one block (the split
    // result, and a copy of the input where the output is the input and the input is
    // rearranged), on the two-lane path only that copy. Refusing the k-th allocation
    // gives -20001 and an emptied output while the call has one, the result otherwise;
    // an input that is not the output is never written.
    const auto x = SignalX(23);
    struct Case {
        const char* what;
        bool inPlace, copies;  // copies: on the two-lane path
        std::function<errnum(CxArray&, CxArray&, yvfft_table***)> call;
    };
    const Case cases[] = {
        {"forward", false, false, [](CxArray& a, CxArray& b, yvfft_table*** t) { return CxYVFFTH(a, b, t); }},
        {"forward, padded", false, true,
         [](CxArray& a, CxArray& b, yvfft_table*** t) { return CxYVFFTH80(a, b, t, 2, 23, 1); }},
        {"forward in place", true, true, [](CxArray& a, CxArray&, yvfft_table*** t) { return CxYVFFTH(a, a, t); }},
        {"forward in place, padded", true, true,
         [](CxArray& a, CxArray&, yvfft_table*** t) { return CxYVFFTH80(a, a, t, 2, 23, 0); }},
        {"inverse", false, false, [](CxArray& a, CxArray& b, yvfft_table*** t) { return InvCxYVFFTH(a, b, t); }},
        {"inverse, centred", false, true,
         [](CxArray& a, CxArray& b, yvfft_table*** t) { return InvCxYVFFTH80(a, b, t, 1); }},
        {"inverse in place, centred", true, true,
         [](CxArray& a, CxArray&, yvfft_table*** t) { return InvCxYVFFTH80(a, a, t, 1); }},
    };
    yvfft_table** t = nullptr;
    const int was = yvfft_LanePath();
    for (int path = kYVLaneSse2; path <= yvfft_LaneBest(); ++path)
        for (const Case& c : cases) {
            ASSERT_EQ(yvfft_ForceLanePath(path), path);
            CxArray a0(x), b0;
            ASSERT_EQ(c.call(a0, b0, &t), 0);
            const auto want = (c.inPlace ? a0 : b0).values();
            const int allocations = 1 + (path != kYVLaneSse2 || c.copies ? 1 : 0);
            for (int k = 1; k <= 3; ++k) {
                SCOPED_TRACE(testing::Message() << c.what << ", path " << path << ", allocation " << k);
                CxArray a(x), b{{5, 5}};
                ZEBInjectAllocFailure(k);
                const errnum r = c.call(a, b, &t);
                ZEBInjectAllocFailure(0);
                CxArray& out = c.inPlace ? a : b;
                if (k <= allocations) {
                    EXPECT_EQ(r, kx::kOutOfMemoryErr);
                    EXPECT_EQ(out.size(), 0);
                } else {
                    EXPECT_EQ(r, 0);
                    EXPECT_TRUE(SameBits(out.values(), want));
                }
                if (!c.inPlace) {
                    EXPECT_TRUE(SameBits(a.values(), x)) << "input written";
                }
            }
        }
    yvfft_ForceLanePath(was);
    qhRunCleanups();
}

TEST(FrontEndFailures, PrimeStepFailureBelowTheInterleavedLastStep)
{
    // Plans whose four-lane last step writes the host's array, with a direct prime step
    // below it (276 = 3 x 4 x 23 as the leaf, 1472 = 2 x 23 x 32 between, centred too),
    // which takes scratch on each call: a refused allocation, wherever the call meets
    // it, gives -20001 and an emptied output, not the transform run a second time; one
    // past the call's allocations leaves the result as it was. The inverse's last step
    // writes the host's array at the same plans (unrotated).
    struct Case {
        int n, shift;
        bool inverse;
    };
    const Case cases[] = {{276, 0, false}, {1472, 0, false}, {1472, 1, false}, {276, 0, true}, {1472, 0, true}};
    const auto call = [](const Case& c, CxArray& a, CxArray& b, yvfft_table*** t) {
        return c.inverse ? InvCxYVFFTH(a, b, t) : CxYVFFTH80(a, b, t, 0, c.n, c.shift);
    };
    yvfft_table** t = nullptr;
    const int was = yvfft_LanePath();
    for (int path = kYVLaneSse2; path <= yvfft_LaneBest(); ++path)
        for (const Case& c : cases) {
            ASSERT_EQ(yvfft_ForceLanePath(path), path);
            const auto x = SignalX(c.n);
            CxArray a0(x), b0;
            ASSERT_EQ(call(c, a0, b0, &t), 0);
            const auto want = b0.values();
            int refused = 0;
            for (int k = 1; k <= 40; ++k) {
                SCOPED_TRACE(testing::Message() << "n " << c.n << " shift " << c.shift << " inverse " << c.inverse
                                                << ", path " << path << ", allocation " << k);
                CxArray a(x), b{{5, 5}};
                ZEBInjectAllocFailure(k);
                const errnum r = call(c, a, b, &t);
                const bool met = ZEBAllocFailurePending() == 0;
                ZEBInjectAllocFailure(0);
                if (met) {
                    ++refused;
                    EXPECT_EQ(r, kx::kOutOfMemoryErr);
                    EXPECT_EQ(b.size(), 0);
                } else {
                    EXPECT_EQ(r, 0);
                    EXPECT_TRUE(SameBits(b.values(), want));
                }
                EXPECT_TRUE(SameBits(a.values(), x)) << "input written";
                if (!met) break;
            }
            // The prime steps' scratch is met beyond the call's own.
            EXPECT_GE(refused, 2);
            if (path != kYVLaneSse2) {
                EXPECT_EQ(c.inverse ? CxYVFFTInverseWritesInterleaved(*t)
                                    : CxYVFFTWritesInterleaved(*t, c.shift ? c.n / 2 : 0),
                          path == kYVLaneAvx2);
            }
        }
    yvfft_ForceLanePath(was);
    qhRunCleanups();
}
