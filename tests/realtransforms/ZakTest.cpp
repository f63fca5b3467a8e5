// Zak transform entry points against numpy.fft.fft(fold(x))[(index + arange(out_len)) % N].
#include <gtest/gtest.h>

#include "Inputs.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/yvfft.h"

using kxtest::CxArray;
using kxtest::RealArray;

namespace {

// Relative to the largest bin: the phasor recurrence is not renormalised, so its
// error grows with out_len (about 1e-13 at 4096 outputs).
constexpr double kTol = 1e-11;

// Gives the real entry point the same samples as the complex one, less their imaginary parts.
std::vector<double> RealPart(const std::vector<complexnum>& v)
{
    std::vector<double> r;
    for (auto& z : v) r.push_back(z.re);
    return r;
}

// Columns 3 and 4 hold a bin's real and imaginary parts. Columns 0 and 1 are the grouping key,
// which stays in each row.
std::vector<complexnum> Bins(const std::vector<std::vector<double>>& rows)
{
    std::vector<complexnum> v;
    for (auto& r : rows) v.push_back({r.at(3), r.at(4)});
    return v;
}

}  // namespace

TEST(Zak, AgainstNumpyComplexAndReal)
{
    // Keyed by case id and then 1 for the complex transform or 0 for the real one. A key absent
    // from the table would yield an empty group, whose length mismatch makes MaxErr infinite.
    auto bins = rt::GroupBy("realtransforms/zak.txt", 2);
    // One slot per entry point, carried through all the cases, so a call may find the slot filled
    // by a case with another L.
    yvfft_table **sc = nullptr, **sr = nullptr;
    for (auto& c : kxtest::LoadTable("realtransforms/zak_cases.txt")) {
        const int id = int(c[0]), M = int(c[1]), L = int(c[2]), index = int(c[3]), out_len = int(c[4]),
                  x_len = int(c[5]);
        SCOPED_TRACE(testing::Message() << "case " << id << ": M " << M << ", L " << L << ", index " << index);
        // z stays as the original signal; the calls below may change x and xr, and the expected
        // fold is worked out from z.
        const auto z = rt::CxSignal(x_len);
        CxArray x(z), y;
        RealArray xr(RealPart(z));
        CxArray yr;
        ASSERT_EQ(CxDZTH(x, M, L, index, out_len, y, &sc), 0);
        ASSERT_EQ(ReDZTH(xr, M, L, index, out_len, yr, &sr), 0);
        EXPECT_LT(rt::MaxErr(y.values(), Bins(bins[{double(id), 1.0}])), kTol);
        EXPECT_LT(rt::MaxErr(yr.values(), Bins(bins[{double(id), 0.0}])), kTol);
        // An input longer than N now holds the fold in its first N elements (sums of
        // exact binary fractions: exact); the rest is as it was.
        const int N = M * L;
        // With N = 32 and x_len = 40, samples 32 to 39 are added to elements 0 to 7, and elements
        // 32 to 39 keep their own values. When x_len is at most N the loop does nothing, so the
        // input must come back unchanged.
        std::vector<complexnum> fold(z);
        for (int t = N; t < x_len; ++t) {
            fold[t % N].re += z[t].re;
            fold[t % N].im += z[t].im;
        }
        for (int t = 0; t < x_len; ++t) {
            EXPECT_EQ(x[t].re, fold[t].re) << t;
            EXPECT_EQ(x[t].im, fold[t].im) << t;
            // The real input must hold the real part of the same fold, since folding adds the two
            // parts separately.
            EXPECT_EQ(xr[t], fold[t].re) << t;
        }
    }
    qhRunCleanups();
}

TEST(Zak, OutputMayBeTheInput)
{
    auto bins = rt::GroupBy("realtransforms/zak.txt", 2);
    CxArray x(rt::CxSignal(32));  // case 1: M 4, L 8, index 0, 32 bins
    yvfft_table** slot = nullptr;
    // x is both input and output. The bins must come from the samples as they were before the
    // output overwrote them.
    ASSERT_EQ(CxDZTH(x, 4, 8, 0, 32, x, &slot), 0);
    EXPECT_LT(rt::MaxErr(x.values(), Bins(bins[{1.0, 1.0}])), kTol);
    qhRunCleanups();
}

TEST(Zak, EntryPointCodes)
{
    CxArray x(rt::CxSignal(12)), empty;
    RealArray xr(RealPart(rt::CxSignal(12))), emptyr;
    // Shared by both entry points and all the rows, then by the resize failures below, so those
    // calls also run after a failed plan request.
    yvfft_table** slot = nullptr;
    struct Case {
        const char* what;
        sizenum M, L, out_len;
        bool emptyInput;
        errnum want;
    };
    // Every row must leave the outputs empty, including the one that returns 0. The row with M and
    // out_len both -1 fixes the order of the checks, as each would give a different code.
    const Case cases[] = {
        {"M 0", 0, 4, 4, false, kx::kOrderErr},
        {"out_len 0", 3, 4, 0, false, kx::kSecondaryCountErr},
        {"M checked before out_len", -1, 4, -1, false, kx::kOrderErr},
        {"fft_len 0 fails in the plan box", 3, 0, 4, false, kx::kOutOfMemoryErr},
        {"empty input: empty output, no error", 3, 4, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start with elements in them, so a size of 0 afterwards shows that the call
        // emptied them.
        CxArray y{{1, 1}, {2, 2}}, yr{{1, 1}};
        EXPECT_EQ(CxDZTH(c.emptyInput ? empty : x, c.M, c.L, 0, c.out_len, y, &slot), c.want);
        EXPECT_EQ(ReDZTH(c.emptyInput ? emptyr : xr, c.M, c.L, 0, c.out_len, yr, &slot), c.want);
        EXPECT_EQ(y.size(), 0);
        EXPECT_EQ(yr.size(), 0);
    }
    for (int32_t code : {5, -77}) {
        CxArray y{{1, 1}};
        // Refuses the first resize with the given code, which must come back as it is, whether
        // positive or negative. The reset to 0 below disarms the hook before later calls.
        qhInjectResizeFailure(1, code);
        EXPECT_EQ(CxDZTH(x, 3, 4, 0, 6, y, &slot), code);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(y.size(), 0);
    }
    qhRunCleanups();
}

TEST(Zak, CoreCodesAndLengthsBeyondInt32)
{
    std::vector<complexnum> x(rt::CxSignal(12)), Y(4);
    std::vector<double> xr(12, 1.0);
    // The core functions take the plan directly instead of a slot. Its length of 4 has to equal
    // fft_len, the argument after M.
    yvfft_table* plan = create_yvfft_table(4);
    EXPECT_EQ(qxCxDZT(plan, x.data(), 0, 3, 4, 0, Y.data(), 4), kx::kEmptyArrayErr);
    // M = 0 gives kSecondaryCountErr here, while the entry points report kOrderErr for it.
    EXPECT_EQ(qxCxDZT(plan, x.data(), 12, 0, 4, 0, Y.data(), 4), kx::kSecondaryCountErr);
    EXPECT_EQ(qxReDZT(plan, xr.data(), 12, 3, -4, 0, Y.data(), 4), kx::kSecondaryCountErr);
    // 2 * 6 still matches the 12 samples, so only the plan's length is at odds with the call.
    EXPECT_EQ(qxCxDZT(plan, x.data(), 12, 2, 6, 0, Y.data(), 4), kx::kInternalErr);   // plan of length 4
    EXPECT_EQ(qxReDZT(nullptr, xr.data(), 12, 3, 4, 0, Y.data(), 4), kx::kInternalErr);
    // This plan was created by the test and sits in no slot, so the test destroys it itself.
    destroy_yvfft_table(plan);

    // M * fft_len = 65537^2 exceeds int32 (wrapped, it would be 131073 < x_len): refused
    // before the fold, the input left as it was.
    const int n = 200000;
    CxArray big(rt::CxSignal(n));
    RealArray bigr(RealPart(rt::CxSignal(n)));
    // Copies taken before the calls, because an accepted call would fold the input in place.
    const auto before = big.values();
    const auto beforer = bigr.values();
    yvfft_table** slot = nullptr;
    CxArray y{{1, 1}}, yr{{1, 1}};
    EXPECT_EQ(CxDZTH(big, 65537, 65537, 3, 8, y, &slot), kx::kTooManySamplesErr);
    EXPECT_EQ(ReDZTH(bigr, 65537, 65537, 3, 8, yr, &slot), kx::kTooManySamplesErr);
    EXPECT_EQ(y.size(), 0);
    EXPECT_EQ(yr.size(), 0);
    EXPECT_EQ(RealPart(big.values()), RealPart(before));
    EXPECT_EQ(bigr.values(), beforer);
    qhRunCleanups();
}
