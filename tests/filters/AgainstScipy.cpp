// The four direct-form entry points and the cascade against scipy.signal on random
// cases (a0 != 1, every na 0..6 with nb 1..9, longer and long histories, second- and
// fourth-order cascades, carried and cleared states). Promise: outputs and final
// states within 1e-12 of the reference's largest magnitude; input histories exact.
#include <gtest/gtest.h>

#include "IIRCases.h"
#include "kestrel/filters.h"

namespace {

using kxtest::CxArray;
using kxtest::RealArray;

// Relative bound for computed values. The direct-form input histories are held to 0.0 instead,
// since they are copies of input samples and involve no rounding.
constexpr double kTol = 1e-12;

// Keep: 1; clear: 0 or 2 in turn (any value but 1 clears).
JXBoolean ResetByte(bool keep, size_t idx) { return keep ? 1 : (idx % 2 ? 0 : 2); }

// Row order in these files: 0 a, 1 b, 2 input, 3 and 4 the input and output histories before the
// call, 5 expected output, 6 and 7 the expected histories after it. In the head, entry 1 is na, 2
// is nb and 3 is nonzero when the state is to be carried.
TEST(AgainstScipy, RealDirectForm)
{
    // One flag per row: false rows are read through re, true rows through cx().
    auto cases = iirt::LoadCases("filters/iir_direct.txt", std::vector<bool>(8, false));
    // The count is pinned because a short list would leave the loop with less to check and still
    // pass.
    ASSERT_EQ(cases.size(), 66u);
    for (auto& c : iirt::LoadCases("filters/iir_direct_mid.txt", std::vector<bool>(8, false))) cases.push_back(c);
    ASSERT_EQ(cases.size(), 72u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        const int na = int(c.head[1]);
        const bool keep = c.head[3] != 0;
        SCOPED_TRACE("case " + std::to_string(idx) + " na " + std::to_string(na) + " nb " +
                     std::to_string(int(c.head[2])));
        RealArray x(c.rows[2].re), a(c.rows[0].re), b(c.rows[1].re), x1(c.rows[3].re);
        // On the FIR path y1H must stay as it was: give it a sentinel.
        RealArray y1(na == 0 ? std::vector<double>{7.0, 8.0} : c.rows[4].re);
        // With the state cleared, case 3 gets byte 0 and case 4 gets byte 2, so both clearing
        // values are exercised across the file.
        JXBoolean reset = ResetByte(keep, idx);
        // Starts nonzero so that the check for 0 below proves the call wrote it.
        errnum err = 1;
        // The filter works in place: x holds the signal before the call and the output after it.
        EXPECT_EQ(IIR_Filter(x, a, b, x1, y1, &reset, &err), 0);
        ASSERT_EQ(err, 0);
        EXPECT_LE(iirt::ScaledErr(x.values(), c.rows[5]), kTol);
        EXPECT_EQ(iirt::ScaledErr(x1.values(), c.rows[6]), 0.0);
        if (na == 0) {
            EXPECT_EQ(y1.values(), (std::vector<double>{7.0, 8.0}));
        } else {
            EXPECT_LE(iirt::ScaledErr(y1.values(), c.rows[7]), kTol);
        }
    }
}

TEST(AgainstScipy, ComplexCoefficientsOnComplexSignal)
{
    auto cases = iirt::LoadCases("filters/iir_cx_direct.txt", std::vector<bool>(8, true));
    ASSERT_EQ(cases.size(), 20u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        const bool keep = c.head[3] != 0;
        SCOPED_TRACE("case " + std::to_string(idx));
        CxArray x(c.rows[2].cx()), a(c.rows[0].cx()), b(c.rows[1].cx()), x1(c.rows[3].cx()), y1(c.rows[4].cx());
        JXBoolean reset = ResetByte(keep, idx);
        errnum err = 1;
        EXPECT_EQ(CxIIR_Filter_H(x, a, b, x1, y1, &reset, &err), 0);
        ASSERT_EQ(err, 0);
        EXPECT_LE(iirt::ScaledErr(x.values(), c.rows[5]), kTol);
        EXPECT_EQ(iirt::ScaledErr(x1.values(), c.rows[6]), 0.0);
        // With na 0 there is no output history to compare.
        if (c.head[1] > 0) { EXPECT_LE(iirt::ScaledErr(y1.values(), c.rows[7]), kTol); }
    }
}

TEST(AgainstScipy, ComplexCoefficientsOnRealSignal)
{
    // Mixed rows: the signal and its input history are real, while coefficients, output and output
    // history are complex.
    auto cases = iirt::LoadCases("filters/iir_resig_direct.txt", {true, true, false, false, true, true, false, true});
    ASSERT_EQ(cases.size(), 20u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        const bool keep = c.head[3] != 0;
        SCOPED_TRACE("case " + std::to_string(idx));
        RealArray x(c.rows[2].re), x1(c.rows[3].re);
        // y starts empty, so the call has to give the output its length.
        CxArray y, a(c.rows[0].cx()), b(c.rows[1].cx()), y1(c.rows[4].cx());
        const auto xin = x.values();
        JXBoolean reset = ResetByte(keep, idx);
        // This form has no error argument, so the return value is the only status to check.
        ASSERT_EQ(CxIIRReSig_Filter_H(x, y, a, b, x1, y1, &reset), 0);
        EXPECT_EQ(x.values(), xin);
        EXPECT_LE(iirt::ScaledErr(y.values(), c.rows[5]), kTol);
        EXPECT_EQ(iirt::ScaledErr(x1.values(), c.rows[6]), 0.0);
        if (c.head[1] > 0) { EXPECT_LE(iirt::ScaledErr(y1.values(), c.rows[7]), kTol); }
    }
}

TEST(AgainstScipy, Cascade)
{
    auto cases = iirt::LoadCases("filters/iir_cascade.txt", std::vector<bool>(6, false));
    ASSERT_EQ(cases.size(), 20u);
    for (size_t idx = 0; idx < cases.size(); ++idx) {
        const auto& c = cases[idx];
        // Needs to be a named variable because the entry point takes the stage type by address.
        intnum stageType = intnum(c.head[0]);
        const bool keep = c.head[3] != 0;
        SCOPED_TRACE("case " + std::to_string(idx) + " stage type " + std::to_string(stageType) + " stages " +
                     std::to_string(int(c.head[2])));
        RealArray x(c.rows[2].re), a(c.rows[0].re), b(c.rows[1].re), s(c.rows[3].re);
        JXBoolean reset = ResetByte(keep, idx);
        errnum err = 1;
        EXPECT_EQ(IIR_Filter2(x, &stageType, a, b, s, &reset, &err), 0);
        ASSERT_EQ(err, 0);
        EXPECT_LE(iirt::ScaledErr(x.values(), c.rows[4]), kTol);
        // Unlike a direct-form input history, the cascade state holds computed values, so it gets
        // the tolerance and not an exact match.
        EXPECT_LE(iirt::ScaledErr(s.values(), c.rows[5]), kTol);
    }
}

}  // namespace
