// The design checks in their order, the sizing of the outputs, and failures of the
// host and of memory: every failure empties both outputs, and the core writes nothing
// before its checks have passed.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Design.h"
#include "filters/IIRDesign.h"
#include "quillon_host.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {
using namespace iird;

struct CheckCase {
    const char* what;
    double fs, fl, fh;
    int order, type, structure;  // kPlain: the plain entry point
    errnum code;
};

const CheckCase kChecks[] = {
    {"order 0", 1000, 120, 260, 0, 2, kPlain, -20021},
    {"negative order", 1000, 120, 260, -3, 0, 0, -20021},
    {"lowpass at fs/2: fh becomes (fl + fs/2)/2 = fl", 1000, 500, 260, 4, 0, kPlain, -20023},
    {"highpass above fs/2", 1000, 600, 700, 4, 1, kPlain, -20023},
    {"bandpass above fs/2", 1000, 120, 501, 4, 2, kPlain, -20020},
    {"bandstop above fs/2, both edges", 1000, 520, 600, 3, 3, kPlain, -20020},
    {"equal edges", 1000, 200, 200, 4, 2, kPlain, -20023},
    {"reversed edges", 1000, 260, 120, 4, 3, kPlain, -20023},
    {"zero lower edge", 1000, 0, 120, 4, 2, kPlain, -20023},
    {"zero sampling rate", 0, 120, 260, 4, 2, kPlain, -20023},
    {"negative sampling rate, lowpass", -1000, 120, 0, 4, 0, kPlain, -20023},
    {"type 4 with a bad band", 1000, 260, 120, 4, 4, kPlain, -20023},
    {"type 4 above fs/2", 1000, 120, 600, 4, 4, kPlain, -20020},
    {"type 4 with good edges", 1000, 120, 260, 4, 4, kPlain, -20061},
    {"negative type (sized as a lowpass)", 1000, 120, 260, 4, -1, kPlain, -20061},
    {"structure 2", 1000, 120, 260, 4, 0, 2, -20061},
    {"structure -1", 1000, 120, 260, 4, 2, -1, -20061},
    {"order-0 check comes before the band check", 1000, 0, 0, 0, 0, kPlain, -20021},
    {"band check before the selector check", 1000, 120, 120, 4, 7, 5, -20023},
    {"NaN lower edge, lowpass", 1000, NAN, 260, 3, 0, kPlain, -20023},
    {"NaN sampling rate, lowpass", NAN, 120, 260, 3, 0, kPlain, -20023},
    {"NaN sampling rate, bandstop", NAN, 120, 260, 3, 3, kPlain, -20023},
    {"NaN upper edge, bandpass", 1000, 120, NAN, 3, 2, kPlain, -20023},
    {"NaN lower edge, bandpass under structure 0", 1000, NAN, 260, 2, 2, 0, -20023},
    {"NaN upper edge of a lowpass is ignored, bad structure still caught", 1000, 120, NAN, 3, 0, 3, -20061},
};

TEST(DesignChecks, FirstFailingCheckWinsAndOutputsAreEmptied)
{
    for (const auto& c : kChecks) {
        SCOPED_TRACE(c.what);
        const Coefs r = Design(c.fs, c.fl, c.fh, c.order, c.type, c.structure);
        EXPECT_EQ(r.err, c.code);
        EXPECT_EQ(r.rc, 0);
        EXPECT_TRUE(r.a.empty());
        EXPECT_TRUE(r.b.empty());
    }
}

// The same checks in the core, on arrays long enough for any structure: the code is
// the same and not one coefficient is written.
TEST(DesignChecks, CoreWritesNothingOnAFailedCheck)
{
    for (const auto& c : kChecks) {
        SCOPED_TRACE(c.what);
        std::vector<double> a(64, 7.0), b(64, 7.0);
        ZEBCascadeFilterInfo info{};
        info.type = c.type;
        info.order = c.order;
        info.na = 64;
        info.a = a.data();
        info.nb = 64;
        info.b = b.data();
        info.filter_structure = c.structure == kPlain ? (c.type <= 1 ? 0 : 1) : c.structure;
        EXPECT_EQ(qxBwCascadeCoef(c.fs, c.fl, c.fh, &info), c.code);
        EXPECT_EQ(a, std::vector<double>(64, 7.0));
        EXPECT_EQ(b, std::vector<double>(64, 7.0));
    }
}

// Lowpass and highpass ignore the caller's upper edge, whatever it holds.
TEST(DesignChecks, LowpassIgnoresUpperEdge)
{
    for (int type : {0, 1}) {
        const Coefs ref = Design(kFs, 120.0, 260.0, 5, type);
        for (double fh : {-1.0, 0.0, 120.0, 1e9, double(NAN)}) {
            const Coefs c = Design(kFs, 120.0, fh, 5, type);
            EXPECT_EQ(c.err, 0);
            EXPECT_EQ(c.a, ref.a);
            EXPECT_EQ(c.b, ref.b);
        }
    }
}

// The upper edge may be fs/2 itself.
TEST(DesignChecks, UpperEdgeAtNyquistIsAccepted)
{
    const Coefs c = Design(kFs, 120.0, 500.0, 4, 3);
    EXPECT_EQ(c.err, 0);
    EXPECT_EQ(c.a.size(), 8u);
}

// Arrays shorter than the structure needs: -20066 from the core, nothing written.
TEST(DesignChecks, CoreRefusesShortArrays)
{
    struct Short {
        int order, type, structure, na, nb;
    };
    const Short cases[] = {
        {5, 0, 0, 5, 9}, {5, 0, 0, 6, 8}, {5, 1, 1, 7, 10}, {5, 0, 1, 8, 9},
        {3, 2, 0, 7, 12}, {3, 3, 0, 8, 11}, {3, 2, 1, 7, 10}, {3, 3, 1, 8, 9},
    };
    for (const auto& s : cases) {
        SCOPED_TRACE(testing::Message() << "order " << s.order << " type " << s.type << " structure " << s.structure
                                        << " na " << s.na << " nb " << s.nb);
        std::vector<double> a(s.na, 7.0), b(s.nb, 7.0);
        ZEBCascadeFilterInfo info{};
        info.type = s.type;
        info.order = s.order;
        info.na = s.na;
        info.a = a.data();
        info.nb = s.nb;
        info.b = b.data();
        info.filter_structure = s.structure;
        EXPECT_EQ(qxBwCascadeCoef(kFs, 120.0, 260.0, &info), kx::kCascadeErr);
        EXPECT_EQ(a, std::vector<double>(s.na, 7.0));
        EXPECT_EQ(b, std::vector<double>(s.nb, 7.0));
        // One more element each and the design goes through, writing only the leading
        // elements.
        std::vector<double> a2(s.na + 2, 7.0), b2(s.nb + 2, 7.0);
        info.na = s.na + 2;
        info.a = a2.data();
        info.nb = s.nb + 2;
        info.b = b2.data();
        EXPECT_EQ(qxBwCascadeCoef(kFs, 120.0, 260.0, &info), 0);
        EXPECT_EQ(a2.back(), 7.0);
        EXPECT_EQ(b2.back(), 7.0);
    }
}

TEST(DesignChecks, ConversionsRefuseShortArrays)
{
    std::vector<double> a(16, 0.1), b(24, 0.1), ra(16, 7.0), rb(24, 7.0);
    // Three second-order stages need 6 / 9 in and 8 / 10 out.
    EXPECT_EQ(From2ndTo4th(a.data(), 5, b.data(), 9, 3, ra.data(), 8, rb.data(), 10), kx::kCascadeErr);
    EXPECT_EQ(From2ndTo4th(a.data(), 6, b.data(), 8, 3, ra.data(), 8, rb.data(), 10), kx::kCascadeErr);
    EXPECT_EQ(From2ndTo4th(a.data(), 6, b.data(), 9, 3, ra.data(), 7, rb.data(), 10), kx::kCascadeErr);
    EXPECT_EQ(From2ndTo4th(a.data(), 6, b.data(), 9, 3, ra.data(), 8, rb.data(), 9), kx::kCascadeErr);
    // Two fourth-order stages need 8 / 10 in and 8 / 12 out.
    EXPECT_EQ(From4thTo2nd(a.data(), 7, b.data(), 10, 2, ra.data(), 8, rb.data(), 12), kx::kCascadeErr);
    EXPECT_EQ(From4thTo2nd(a.data(), 8, b.data(), 9, 2, ra.data(), 8, rb.data(), 12), kx::kCascadeErr);
    EXPECT_EQ(From4thTo2nd(a.data(), 8, b.data(), 10, 2, ra.data(), 7, rb.data(), 12), kx::kCascadeErr);
    EXPECT_EQ(From4thTo2nd(a.data(), 8, b.data(), 10, 2, ra.data(), 8, rb.data(), 11), kx::kCascadeErr);
    EXPECT_EQ(ra, std::vector<double>(16, 7.0));
    EXPECT_EQ(rb, std::vector<double>(24, 7.0));
}

// The size table's products are formed in 64 bits: an order whose arrays would pass
// int32 is refused as out of memory, never sized from a wrapped count.
TEST(DesignSizes, OrdersBeyondInt32ArraysAreRefused)
{
    for (int type : {0, 2, 3}) {
        for (int structure : {kPlain, 0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " structure " << structure);
            const Coefs c = Design(kFs, 120.0, 260.0, INT_MAX, type, structure);
            EXPECT_EQ(c.err, kx::kOutOfMemoryErr);
            EXPECT_NE(c.rc, 0);
            EXPECT_TRUE(c.a.empty());
            EXPECT_TRUE(c.b.empty());
        }
    }
}

TEST(DesignSizes, HostResizeFailureEmptiesBoth)
{
    constexpr int32_t kHost = 7;
    for (int which : {1, 2}) {
        SCOPED_TRACE(which);
        kxtest::RealArray aH{9.0}, bH{9.0};
        double fs = kFs, fl = 120.0, fh = 260.0;
        intnum order = 4, type = 2;
        errnum err = 0;
        qhInjectResizeFailure(which, kHost);
        EXPECT_EQ(BWCoefs(&fs, &fl, &fh, &order, &type, aH, bH, &err), kHost);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(aH.size(), 0);
        EXPECT_EQ(bH.size(), 0);
    }
}

// Every allocation of a converted design (the work array, the root finder's) failing
// in turn is reported and empties the outputs; the first run that allocates all it
// needs gives the plain design.
TEST(DesignSizes, AllocationFailuresAreReported)
{
    struct Conv {
        int type, structure;
    };
    for (const Conv cv : {Conv{0, 1}, Conv{2, 0}, Conv{3, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << cv.type << " structure " << cv.structure);
        const Coefs want = Design(kFs, 120.0, 260.0, 5, cv.type, cv.structure);
        ASSERT_EQ(want.err, 0);
        bool done = false;
        int failures = 0;
        for (int k = 1; k < 200 && !done; ++k) {
            kx::InjectAllocFailure(k);
            const Coefs c = Design(kFs, 120.0, 260.0, 5, cv.type, cv.structure);
            const bool fired = ZEBAllocFailurePending() == 0;
            kx::InjectAllocFailure(0);
            if (!fired) {
                EXPECT_EQ(c.err, 0);
                EXPECT_EQ(c.a, want.a);
                EXPECT_EQ(c.b, want.b);
                done = true;
            } else {
                ++failures;
                EXPECT_EQ(c.err, kx::kOutOfMemoryErr) << "allocation " << k;
                EXPECT_TRUE(c.a.empty());
                EXPECT_TRUE(c.b.empty());
            }
        }
        EXPECT_TRUE(done);
        // the work array, and for a split the root finder's own workspaces
        EXPECT_GE(failures, cv.type == 0 ? 1 : 2);
    }
}

// One handle for both outputs would be resized under the other's coefficients.
TEST(DesignSizes, SameHandleForBothOutputsIsRefused)
{
    kxtest::RealArray h{1.0, 2.0};
    double fs = kFs, fl = 120.0, fh = 260.0;
    intnum order = 4, type = 2;
    errnum err = 0;
    EXPECT_EQ(BWCoefs(&fs, &fl, &fh, &order, &type, h, h, &err), 0);
    EXPECT_EQ(err, kx::kInconsistentSizesErr);
    EXPECT_EQ(h.size(), 0);
}

}  // namespace
