// Zero-phase filtering against the composition of two scipy lfilter passes over the
// zero-padded signal (direct form and cascades of second- and fourth-order stages,
// cleared and kept states). Promise: outputs and final states within 1e-12 of the
// reference's largest magnitude. Then the stage checks made before the padding is
// read, and the two wrappers' error channels.
#include <gtest/gtest.h>

#include <cmath>

#include "IIRCases.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::RealArray;

constexpr double kTol = 1e-12;
const std::vector<double> kSig = {0.5, -1.0, 2.0, 0.25, 3.0};

TEST(ZeroPhase, DirectFormAgainstComposition)
{
    const auto cases = iirt::LoadCases("filters/zerophase_direct.txt", std::vector<bool>(12, false));
    ASSERT_EQ(cases.size(), 10u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        const int na = int(c.head[1]);
        const bool keep = c.head[3] != 0;
        SCOPED_TRACE("case " + std::to_string(idx));
        RealArray x(c.rows[2].re), a(c.rows[0].re), b(c.rows[1].re), x1(c.rows[3].re), x2(c.rows[4].re);
        // Without a the output histories are neither read nor written.
        RealArray y1(na == 0 ? std::vector<double>{7.0} : c.rows[5].re), y2(na == 0 ? std::vector<double>{8.0} : c.rows[6].re);
        // Any non-zero reset keeps; 0 clears (the start rows then hold zeros).
        const intnum reset = keep ? intnum(idx + 1) : 0;
        ASSERT_EQ(zeroPhaseFiltH(x, a, b, x1, x2, y1, y2, reset), 0);
        EXPECT_LE(iirt::ScaledErr(x.values(), c.rows[7]), kTol);
        EXPECT_LE(iirt::ScaledErr(x1.values(), c.rows[8]), kTol);
        EXPECT_LE(iirt::ScaledErr(x2.values(), c.rows[9]), kTol);
        if (na == 0) {
            EXPECT_EQ(y1.values(), std::vector<double>{7.0});
            EXPECT_EQ(y2.values(), std::vector<double>{8.0});
        } else {
            EXPECT_LE(iirt::ScaledErr(y1.values(), c.rows[10]), kTol);
            EXPECT_LE(iirt::ScaledErr(y2.values(), c.rows[11]), kTol);
        }
    }
}

TEST(ZeroPhase, CascadeAgainstComposition)
{
    const auto cases = iirt::LoadCases("filters/zerophase_cascade.txt", std::vector<bool>(6, false));
    ASSERT_EQ(cases.size(), 7u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        intnum type = intnum(c.head[1]);
        const int K = int(c.head[2]), M = int(c.head[3]), m = type == 0 ? 2 : 4;
        SCOPED_TRACE("case " + std::to_string(idx));
        EXPECT_EQ(zeroPhaseCascadeFilteringPaddingLength(m, K, c.rows[0].re.data(), int(c.rows[0].size()),
                                                         c.rows[1].re.data(), int(c.rows[1].size())),
                  M);
        // States of the wrong length, and garbage in them, are resized and cleared.
        RealArray x(c.rows[2].re), a(c.rows[0].re), b(c.rows[1].re), s1({5.0}), s2(std::vector<double>(m * K, 9.0));
        ASSERT_EQ(zeroPhaseCascadeFiltH(x, &type, a, b, s1, s2, 1), 0);
        EXPECT_LE(iirt::ScaledErr(x.values(), c.rows[3]), kTol);
        EXPECT_LE(iirt::ScaledErr(s1.values(), c.rows[4]), kTol);
        EXPECT_LE(iirt::ScaledErr(s2.values(), c.rows[5]), kTol);
        // Cleared again, the same input gives the same output; kept states differ.
        RealArray x2(c.rows[2].re), x3(c.rows[2].re);
        ASSERT_EQ(zeroPhaseCascadeFiltH(x2, &type, a, b, s1, s2, 0), 0);
        EXPECT_EQ(x2.values(), x.values());
        ASSERT_EQ(zeroPhaseCascadeFiltH(x3, &type, a, b, s1, s2, -3), 0);
        EXPECT_NE(x3.values(), x.values());
    }
}

TEST(ZeroPhase, PaddingLengthOfTheDocumentedLayouts)
{
    // Order 5 in second-order stages (first stage of first order), order 4, and two
    // fourth-order stages whose first has zero a3, a4, b3, b4.
    const std::vector<double> a5 = {0.5, 0, 0.1, 0.2, 0.3, 0.4}, b5 = {1, 2, 0, 1, 2, 3, 1, 2, 3};
    const std::vector<double> a4 = {0.1, 0.2, 0.3, 0.4}, b4 = {1, 2, 3, 1, 2, 3};
    const std::vector<double> a6 = {0.1, 0.2, 0, 0, 0.1, 0.2, 0.3, 0.4}, b6 = {1, 2, 3, 0, 0, 1, 2, 3, 4, 5};
    EXPECT_EQ(zeroPhaseCascadeFilteringPaddingLength(2, 3, a5.data(), 6, b5.data(), 9), 6);
    EXPECT_EQ(zeroPhaseCascadeFilteringPaddingLength(2, 2, a4.data(), 4, b4.data(), 6), 5);
    EXPECT_EQ(zeroPhaseCascadeFilteringPaddingLength(4, 2, a6.data(), 8, b6.data(), 10), 7);
    // One non-zero upper coefficient (or a NaN) in either array keeps the full order.
    auto b6n = b6;
    b6n[4] = NAN;
    EXPECT_EQ(zeroPhaseCascadeFilteringPaddingLength(4, 2, a6.data(), 8, b6n.data(), 10), 9);
    EXPECT_EQ(zeroPhaseCascadeFilteringPaddingLength(2, 3, a5.data(), 6, b5.data(), 0), 0);
}

// Layouts that are no cascade: refused before the first stage is read or anything
// allocated; the signal and states stay as they were.
TEST(ZeroPhase, MalformedStagesRefused)
{
    struct Bad {
        intnum type;
        int na, nb;
    };
    for (const Bad& c : {Bad{1, 2, 3}, Bad{0, 1, 1}, Bad{1, 1, 2}, Bad{0, 1, 2}, Bad{0, 4, 5}, Bad{1, 4, 6},
                         Bad{1, 6, 9}, Bad{0, 3, 4}, Bad{1, 8, 9}}) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.na) + " " + std::to_string(c.nb));
        RealArray x(kSig), a(std::vector<double>(c.na, 0.1)), b(std::vector<double>(c.nb, 1.0)), s1, s2;
        intnum type = c.type;
        EXPECT_EQ(zeroPhaseCascadeFiltH(x, &type, a, b, s1, s2, 0), kx::kCascadeErr);
        EXPECT_EQ(x.values(), kSig);
        // The core alone, with arrays of exactly that length.
        std::vector<double> y(kSig.size(), 42.0), t1(c.na), t2(c.na);
        EXPECT_EQ(qxZeroPhaseCascadeFiltering(kSig.data(), 5, &type, a.data(), c.na, b.data(), c.nb, t1.data(), c.na,
                                              t2.data(), c.na, y.data()),
                  kx::kCascadeErr);
        EXPECT_EQ(y, std::vector<double>(5, 42.0));
    }
}

TEST(ZeroPhase, PassThroughAndEmptyCases)
{
    {  // b = [1] alone: the signal comes back exactly
        RealArray x(kSig), a, b({1.0}), x1({3.0}), x2, y1({4.0}), y2;
        EXPECT_EQ(zeroPhaseFiltH(x, a, b, x1, x2, y1, y2, 0), 0);
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(x1.size(), 0);
        EXPECT_EQ(y1.values(), std::vector<double>{4.0});
    }
    {  // neither coefficient array: code 0 and nothing changes
        RealArray x(kSig), a, b, x1({3.0}), x2, y1, y2, s1({1.0}), s2;
        intnum type = 0;
        EXPECT_EQ(zeroPhaseFiltH(x, a, b, x1, x2, y1, y2, 0), 0);
        EXPECT_EQ(zeroPhaseCascadeFiltH(x, &type, a, b, s1, s2, 0), 0);
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(x1.values(), std::vector<double>{3.0});
        EXPECT_EQ(s1.values(), std::vector<double>{1.0});
    }
}

TEST(ZeroPhase, ErrorChannels)
{
    const int32 kHost = 11;
    intnum type = 0;
    RealArray a({1.0, 0.5}), b({1.0, 0.3}), a2({0.5, 0.1}), b2({1.0, 0.3, 0.2}), none;
    {  // empty signal; a without b; only one cascade array
        RealArray x, x1({1.0}), x2({1.0}), y1({1.0}), y2({1.0}), s1({1.0}), s2({1.0});
        EXPECT_EQ(zeroPhaseFiltH(x, a, b, x1, x2, y1, y2, 0), kx::kEmptyArrayErr);
        EXPECT_EQ(zeroPhaseCascadeFiltH(x, &type, a2, b2, s1, s2, 0), kx::kEmptyArrayErr);
        RealArray xs(kSig);
        EXPECT_EQ(zeroPhaseFiltH(xs, a, none, x1, x2, y1, y2, 0), kx::kInconsistentSizesErr);
        EXPECT_EQ(zeroPhaseCascadeFiltH(xs, &type, none, b2, s1, s2, 0), kx::kInconsistentSizesErr);
        EXPECT_EQ(zeroPhaseCascadeFiltH(xs, &type, a2, none, s1, s2, 0), kx::kInconsistentSizesErr);
        EXPECT_EQ(xs.values(), kSig);
        EXPECT_EQ(x1.size(), 1);
    }
    for (int which : {1, 2, 3, 4}) {  // direct form: a failed resize empties the four histories
        RealArray x(kSig), x1, x2, y1, y2;
        qhInjectResizeFailure(which, kHost);
        EXPECT_EQ(zeroPhaseFiltH(x, a, b, x1, x2, y1, y2, 0), kHost) << which;
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(x1.size() + x2.size() + y1.size() + y2.size(), 0);
    }
    for (int which : {1, 2}) {  // so does a refused working buffer
        RealArray x(kSig), x1({1.0}), x2({1.0}), y1({1.0}), y2({1.0});
        kx::InjectAllocFailure(which);
        EXPECT_EQ(zeroPhaseFiltH(x, a, b, x1, x2, y1, y2, 1), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(x1.size() + x2.size() + y1.size() + y2.size(), 0);
    }
    for (int which : {1, 2}) {  // cascade: the host's code, nothing emptied
        RealArray x(kSig), s1({7.0}), s2({8.0});
        qhInjectResizeFailure(which, kHost);
        EXPECT_EQ(zeroPhaseCascadeFiltH(x, &type, a2, b2, s1, s2, 0), kHost);
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(which == 1 ? s1.size() : s2.size(), 1);
    }
    qhInjectResizeFailure(0, 0);
    {
        RealArray x(kSig), s1({7.0, 7.0}), s2({8.0, 8.0});
        kx::InjectAllocFailure(1);
        EXPECT_EQ(zeroPhaseCascadeFiltH(x, &type, a2, b2, s1, s2, 1), kx::kOutOfMemoryErr);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(s1.values(), (std::vector<double>{7.0, 7.0}));
        intnum bad = 2;
        EXPECT_EQ(zeroPhaseCascadeFiltH(x, &bad, a2, b2, s1, s2, 1), kx::kSelectorErr);
        EXPECT_EQ(x.values(), kSig);
    }
    {  // a history that is also the signal or a coefficient array is refused untouched
        RealArray x(kSig), x2, y1, y2, s2;
        EXPECT_EQ(zeroPhaseFiltH(x, a, b, x, x2, y1, y2, 0), kx::kInconsistentSizesErr);
        EXPECT_EQ(zeroPhaseFiltH(x, a, b, y1, x2, b, y2, 0), kx::kInconsistentSizesErr);
        EXPECT_EQ(zeroPhaseCascadeFiltH(x, &type, a2, b2, a2, s2, 0), kx::kInconsistentSizesErr);
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(b.size(), 2);
        EXPECT_EQ(a2.size(), 2);
    }
}

}  // namespace
