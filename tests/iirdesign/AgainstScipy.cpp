// Butterworth designs of every type and order 1..12 against scipy.signal.butter, through
// their frequency responses (scipy orders and scales its sections differently), and the
// converted stage structures against the native ones.
#include <gtest/gtest.h>

#include <algorithm>

#include "Design.h"

namespace {
using namespace iird;

int Native(int type) { return type <= 1 ? 0 : 1; }
int StageSize(int structure) { return structure == 0 ? 2 : 4; }

// The tests' own response evaluation agrees with scipy's sosfreqz on scipy's sections.
TEST(ButterworthScipy, ResponseEvaluationMatchesSosfreqz)
{
    const auto refs = LoadReferences();
    const auto freqz = kxtest::LoadTable("iirdesign/butter_freqz.txt");
    ASSERT_EQ(refs.size(), freqz.size());
    double worst = 0;
    for (size_t d = 0; d < refs.size(); ++d)
        for (int k = 0; k < 25; ++k) {
            const std::complex<double> want(freqz[d][4 + 2 * k], freqz[d][5 + 2 * k]);
            worst = std::max(worst, std::abs(SosResponse(refs[d].sos, 20.0 * k) - want));
        }
    EXPECT_LT(worst, 1e-13);
}

// The native structures (second-order lowpass/highpass, fourth-order band stages) equal
// scipy's design within 1e-12 at 2000 frequencies (|H| <= 1, so the bound is absolute);
// the plain entry point and the 90 one with the native structure give the same bits.
// The narrow band (30 to 45 Hz) gets 5e-11: its poles crowd near z = 1, and a
// fourth-order section built from scipy's own poles and rounded to doubles already
// moves the response by 1e-11.
TEST(ButterworthScipy, NativeStructuresMatchScipy)
{
    double worstAll = 0, worstNarrow = 0;
    for (const auto& r : LoadReferences()) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " N " << r.order << " fl " << r.fl << " fh " << r.fh);
        const Coefs c = Design(kFs, r.fl, r.type <= 1 ? 400.0 : r.fh, r.order, r.type);
        ASSERT_EQ(c.err, 0);
        ASSERT_EQ(c.rc, 0);
        int na, nb;
        Sizes(r.order, r.type, Native(r.type), &na, &nb);
        ASSERT_EQ(int(c.a.size()), na);
        ASSERT_EQ(int(c.b.size()), nb);
        const Coefs c90 = Design(kFs, r.fl, r.fh, r.order, r.type, Native(r.type));
        EXPECT_EQ(c90.a, c.a);
        EXPECT_EQ(c90.b, c.b);
        double worst = 0;
        for (int k = 0; k < 2000; ++k) {
            const double f = GridFrequency(k);
            worst = std::max(worst, std::abs(Response(c.a, c.b, StageSize(Native(r.type)), f) - SosResponse(r.sos, f)));
        }
        const bool narrow = r.type >= 2 && r.fh - r.fl < 50.0;
        (narrow ? worstNarrow : worstAll) = std::max(narrow ? worstNarrow : worstAll, worst);
        EXPECT_LT(worst, narrow ? 5e-11 : 1e-12);
    }
    RecordProperty("worst", testing::PrintToString(worstAll));
    RecordProperty("worst_narrow", testing::PrintToString(worstNarrow));
}

// The converted structures keep the response: merged lowpass/highpass stages, and split
// band stages, whose double zeros at +-1 (bandpass) and on the unit circle (bandstop)
// must survive the root split.
TEST(ButterworthScipy, ConvertedStructuresMatchNative)
{
    double worstAll = 0;
    for (const auto& r : LoadReferences()) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " N " << r.order << " fl " << r.fl << " fh " << r.fh);
        const int other = 1 - Native(r.type);
        const Coefs nat = Design(kFs, r.fl, r.fh, r.order, r.type);
        const Coefs conv = Design(kFs, r.fl, r.fh, r.order, r.type, other);
        ASSERT_EQ(conv.err, 0);
        int na, nb;
        Sizes(r.order, r.type, other, &na, &nb);
        ASSERT_EQ(int(conv.a.size()), na);
        ASSERT_EQ(int(conv.b.size()), nb);
        double worst = 0;
        for (int k = 0; k < 2000; ++k) {
            const double f = GridFrequency(k);
            worst = std::max(worst, std::abs(Response(conv.a, conv.b, StageSize(other), f) -
                                             Response(nat.a, nat.b, StageSize(Native(r.type)), f)));
        }
        worstAll = std::max(worstAll, worst);
        EXPECT_LT(worst, 1e-10);
    }
    RecordProperty("worst", testing::PrintToString(worstAll));
}

}  // namespace
