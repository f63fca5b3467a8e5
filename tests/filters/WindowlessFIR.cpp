// Windowless FIR design against scipy.signal.firwin(window='boxcar', scale=False) for
// the four types and every allowed tap count 1..101 at three sampling rates.
// Promise: each tap within 1e-14 * n of the reference (the phases are stepped, not
// recomputed, so rounding grows with the count). Then the check order, the clamped
// type and the documented small designs.
#include <gtest/gtest.h>

#include <cmath>

#include "IIRCases.h"
#include "filters/Smoothing.h"
#include "kestrel/filters.h"
#include "utility/ErrorCodes.h"

namespace {

using kxtest::RealArray;

TEST(WindowlessFIR, AgainstFirwin)
{
    const auto cases = iirt::LoadCases("filters/fir_windowless.txt", std::vector<bool>(1, false));
    ASSERT_EQ(cases.size(), 3u * (101 + 51 + 101 + 51));
    for (const auto& c : cases) {
        intnum type = intnum(c.head[0]), taps = intnum(c.head[4]);
        floatnum fs = c.head[1], fl = c.head[2], fh = c.head[3];
        SCOPED_TRACE("type " + std::to_string(type) + " fs " + std::to_string(fs) + " n " + std::to_string(taps));
        RealArray coef;
        errnum err = 1;
        ASSERT_EQ(FIRCoefs(&fs, &fl, &fh, &taps, coef, &type, &err), 0);
        ASSERT_EQ(err, 0);
        const auto got = coef.values();
        ASSERT_EQ(got.size(), c.rows[0].size());
        double worst = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            worst = std::max(worst, std::fabs(got[i] - c.rows[0].re[i]));
            EXPECT_EQ(got[i], got[got.size() - 1 - i]);  // symmetric by construction
        }
        EXPECT_LE(worst, 1e-14 * taps);
    }
}

TEST(WindowlessFIR, ChecksInOrder)
{
    struct Case {
        intnum type;
        floatnum fs, fl, fh;
        intnum taps;
        errnum want;
    };
    const Case cases[] = {
        {0, 1.0, 0.25, 0.3, 0, kx::kOrderErr},       // taps first
        {2, 1.0, 0.6, 0.3, -4, kx::kOrderErr},       // before the cut-offs
        {0, 1.0, 0.5000001, 9.0, 5, kx::kCutoffErr}, // fh is ignored for a lowpass
        {2, 1.0, 0.2, 0.51, 5, kx::kCutoffErr},
        {3, 1.0, 0.6, 0.2, 4, kx::kCutoffErr},       // before the even count and the order of edges
        {0, -1.0, -2.0, 0.0, 5, kx::kBandsErr},      // fs <= 0 (fl is then not above fs/2)
        {1, 1.0, 0.0, 0.0, 5, kx::kBandsErr},
        {2, 1.0, 0.3, 0.3, 5, kx::kBandsErr},        // fl >= fh
        {3, 1.0, 0.3, 0.2, 4, kx::kBandsErr},        // before the even count
        {1, 1.0, 0.2, 0.0, 4, kx::kMustBeOddErr},
        {3, 1.0, 0.1, 0.2, 6, kx::kMustBeOddErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " taps " + std::to_string(c.taps));
        floatnum fs = c.fs, fl = c.fl, fh = c.fh;
        intnum taps = c.taps, type = c.type;
        RealArray coef({1.0, 2.0});
        errnum err = 0;
        EXPECT_EQ(FIRCoefs(&fs, &fl, &fh, &taps, coef, &type, &err), 0);
        EXPECT_EQ(err, c.want);
        EXPECT_EQ(coef.size(), 0);
    }
    std::vector<double> y(3, 7.0);
    EXPECT_EQ(qxFIRCoef(4, 1.0, 0.1, 0.2, 3, y.data()), kx::kSelectorErr);
    EXPECT_EQ(qxFIRCoef(-1, 1.0, 0.1, 0.2, 3, y.data()), kx::kSelectorErr);
    EXPECT_EQ(y, std::vector<double>(3, 7.0));
    // A failed resize: -20001 in err, the host's code as the result.
    floatnum fs = 1, fl = 0.1, fh = 0.2;
    intnum taps = 5, type = 0;
    errnum err = 0;
    RealArray coef({1.0});
    qhInjectResizeFailure(1, 9);
    EXPECT_EQ(FIRCoefs(&fs, &fl, &fh, &taps, coef, &type, &err), 9);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(err, kx::kOutOfMemoryErr);
    EXPECT_EQ(coef.size(), 0);
}

TEST(WindowlessFIR, ClampedTypeAndSmallDesigns)
{
    floatnum fs = 1.0, fl = 0.25, fh = 0.4;
    intnum taps = 5;
    errnum err = 1;
    {  // 7 is used as a bandstop, -2 as a lowpass, and the caller sees it
        intnum type = 7;
        RealArray coef, ref;
        EXPECT_EQ(FIRCoefs(&fs, &fl, &fh, &taps, coef, &type, &err), 0);
        EXPECT_EQ(type, 3);
        intnum three = 3;
        EXPECT_EQ(FIRCoefs(&fs, &fl, &fh, &taps, ref, &three, &err), 0);
        EXPECT_EQ(coef.values(), ref.values());
        type = -2;
        EXPECT_EQ(FIRCoefs(&fs, &fl, &fh, &taps, coef, &type, &err), 0);
        EXPECT_EQ(type, 0);
        const double pi = 3.141592653589793;
        const auto c = coef.values();
        EXPECT_NEAR(c[0], 0.0, 1e-16);
        EXPECT_NEAR(c[1], 1 / pi, 1e-16);
        EXPECT_DOUBLE_EQ(c[2], 0.5);
    }
    {  // one tap: 2 fl / fs; fl = fs/2 accepted (w = pi: a unit impulse up to rounding)
        intnum type = 0, one = 1, n = 9;
        floatnum nyq = 0.5, f = 0.2;
        RealArray coef;
        EXPECT_EQ(FIRCoefs(&fs, &f, &fh, &one, coef, &type, &err), 0);
        EXPECT_DOUBLE_EQ(coef[0], 0.4);
        EXPECT_EQ(FIRCoefs(&fs, &nyq, &fh, &n, coef, &type, &err), 0);
        EXPECT_EQ(err, 0);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(coef[i], i == 4 ? 1.0 : 0.0, 1e-15);
    }
}

}  // namespace
