// Result codes and what each leaves behind, in the order the wrappers check: empty
// signal, stage type, one coefficient array alone, stage layout, failed state resize,
// failed workspace; and no coefficients at all, which does nothing.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "filters/IIRFilter.h"
#include "kestrel/filters.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::CxArray;
using kxtest::RealArray;

// Runs each filter wrapper on input it must refuse or ignore, then checks the return value, the
// code in err and what became of the signal, the states and the output. In the wrappers with an
// err argument the return value is the host's code and stays 0 for failures the wrapper finds
// itself; CxIIRReSig_Filter_H has no err, so its own code is the return value. The last part of
// the layout test skips the wrappers and calls the cores on plain buffers. Failures are provoked
// by arming a resize or allocation injection just before a call, and it must be disarmed again
// before other code runs.
const std::vector<double> kSig = {1.0, -2.0, 3.0, 0.5};
const std::vector<complexnum> kCxSig = {{1.0, 2.0}, {-2.0, 0.5}, {3.0, 0.0}};

TEST(ResultCodes, EmptySignalReturnsAtOnce)
{
    JXBoolean r = 1;
    intnum type = 0;
    errnum err = 0;
    RealArray x, a({1.0, 0.5}), b({1.0, 0.2, 0.1}), s({4.0});
    CxArray cx, cs({{4.0, 0.0}}), ca({{1.0, 0.0}}), cb({{1.0, 0.0}, {0.5, 0.0}});
    // Read after the arrays above are built, so only the calls below can change the count.
    const int32 resizes = qhResizeCount();
    EXPECT_EQ(IIR_Filter2(x, &type, a, b, s, &r, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    // err is cleared before every call; otherwise the code left by the previous one would satisfy
    // the next check.
    err = 0;
    // s stands for both histories, which StateSharedWithAnotherArrayIsRefused expects to fail with
    // another code. Getting kEmptyArrayErr here shows that the empty signal is checked first.
    EXPECT_EQ(IIR_Filter(x, a, b, s, s, &r, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    err = 0;
    EXPECT_EQ(CxSigIIR_Filter2(cx, &type, a, b, cs, &r, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    err = 0;
    EXPECT_EQ(CxSigIIR_Filter(cx, a, b, cs, cs, &r, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    err = 0;
    EXPECT_EQ(CxIIR_Filter_H(cx, ca, cb, cs, cs, &r, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_EQ(qhResizeCount(), resizes);  // nothing resized
    EXPECT_EQ(s.values(), std::vector<double>{4.0});

    // The real-signal form with complex output returns the code and empties its output.
    CxArray y(kCxSig);
    RealArray x1;
    EXPECT_EQ(CxIIRReSig_Filter_H(x, y, ca, cb, x1, cs, &r), kx::kEmptyArrayErr);
    EXPECT_EQ(y.size(), 0);
}

TEST(ResultCodes, StageTypeOutsideRangeLeavesSignalUnfiltered)
{
    JXBoolean r = 0;
    // Only 0 and 1 select a stage type; the values tried lie just above, just below and far above
    // that range.
    for (intnum type : {2, -1, 100}) {
        errnum err = 0;
        // Two a and three b coefficients form one valid second-order stage, so the type is the
        // only thing wrong.
        RealArray x(kSig), a({0.1, 0.2}), b({1.0, 0.5, 0.25}), s({7.0});
        EXPECT_EQ(IIR_Filter2(x, &type, a, b, s, &r, &err), 0);
        EXPECT_EQ(err, kx::kSelectorErr);
        // Unlike a size or layout error, a bad type keeps the samples, and the state is not
        // resized either.
        EXPECT_EQ(x.values(), kSig);
        EXPECT_EQ(s.values(), std::vector<double>{7.0});
        CxArray cx(kCxSig), cs;
        err = 0;
        EXPECT_EQ(CxSigIIR_Filter2(cx, &type, a, b, cs, &r, &err), 0);
        EXPECT_EQ(err, kx::kSelectorErr);
        EXPECT_EQ(cx.size(), 3);
        EXPECT_EQ(cx[1].re, -2.0);
    }
}

TEST(ResultCodes, OneCoefficientArrayAloneEmptiesTheSignal)
{
    JXBoolean r = 0;
    intnum type = 0;
    // The first two rows go through the cascade wrapper, which needs both arrays. The third goes
    // through the direct form, where only a numerator may stand alone (that is a plain FIR), so a
    // without b is the one faulty combination.
    struct Case {
        std::vector<double> a, b;
        bool cascade;
    } cases[] = {{{0.1, 0.2}, {}, true}, {{}, {1.0, 0.5, 0.2}, true}, {{1.0, 0.5}, {}, false}};
    for (const auto& c : cases) {
        RealArray x(kSig), a(c.a), b(c.b), s, y1;
        errnum err = 0;
        EXPECT_EQ(c.cascade ? IIR_Filter2(x, &type, a, b, s, &r, &err) : IIR_Filter(x, a, b, s, y1, &r, &err), 0);
        EXPECT_EQ(err, kx::kInconsistentSizesErr);
        EXPECT_EQ(x.size(), 0);
    }
    errnum err = 0;
    RealArray a({1.0, 0.5}), b;
    CxArray cx(kCxSig), h1, h2;
    EXPECT_EQ(CxSigIIR_Filter(cx, a, b, h1, h2, &r, &err), 0);
    EXPECT_EQ(err, kx::kInconsistentSizesErr);
    EXPECT_EQ(cx.size(), 0);
    CxArray cx2(kCxSig), ca({{1.0, 0.0}}), cb;
    err = 0;
    EXPECT_EQ(CxIIR_Filter_H(cx2, ca, cb, h1, h2, &r, &err), 0);
    EXPECT_EQ(err, kx::kInconsistentSizesErr);
    EXPECT_EQ(cx2.size(), 0);
    RealArray xr(kSig), x1;
    CxArray y(kCxSig);
    EXPECT_EQ(CxIIRReSig_Filter_H(xr, y, ca, cb, x1, h2, &r), kx::kInconsistentSizesErr);
    EXPECT_EQ(y.size(), 0);
}

// Layouts that do not fit m*K, (m+1)*K; among them cascades without a stage (a
// fourth-order stage type with one a coefficient), which must not divide by zero.
TEST(ResultCodes, StageLayoutMismatchEmptiesTheSignal)
{
    // With m = 2 for type 0 and m = 4 for type 1, K follows from na and nb must be (m+1)*K. {0, 6,
    // 8} gives K = 3 and needs 9; {1, 8, 11} gives K = 2 and needs 10; {1, 12, 10} gives K = 3 and
    // needs 15. {1, 2, 3} would be a valid second-order stage but holds no whole fourth-order one.
    struct Case {
        intnum type;
        int na, nb;
    } cases[] = {{0, 6, 8}, {0, 3, 4}, {0, 2, 2}, {1, 1, 1}, {1, 1, 5}, {1, 2, 3}, {1, 3, 4}, {1, 8, 11}, {1, 12, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " na " + std::to_string(c.na) + " nb " + std::to_string(c.nb));
        JXBoolean r = 1;
        intnum type = c.type;
        errnum err = 0;
        RealArray x(kSig), a(std::vector<double>(c.na, 0.1)), b(std::vector<double>(c.nb, 0.3)), s;
        EXPECT_EQ(IIR_Filter2(x, &type, a, b, s, &r, &err), 0);
        EXPECT_EQ(err, kx::kCascadeErr);
        EXPECT_EQ(x.size(), 0);
        CxArray cx(kCxSig), cs;
        err = 0;
        EXPECT_EQ(CxSigIIR_Filter2(cx, &type, a, b, cs, &r, &err), 0);
        EXPECT_EQ(err, kx::kCascadeErr);
        EXPECT_EQ(cx.size(), 0);
    }
    // The cores refuse orders giving no stage before deriving a stage size.
    std::vector<double> a(4, 0.1), b(6, 0.2), s(4), x(kSig), y(4);
    std::vector<complexnum> cs(4), cx(kCxSig), cy(3);
    // Four a and six b coefficients would make two stages of order 2 (2*2 and 3*2), so the order
    // alone is at fault.
    for (sizenum order : {0, -1, -7}) {
        ZEBCascadeFilterInfo info{0, order, 1, 4, a.data(), 6, b.data(), 4, s.data(), 0};
        EXPECT_EQ(qxIIRCascadeFiltering(x.data(), 4, &info, y.data()), kx::kCascadeErr);
        ZEBCxSigCascadeFilterInfo cinfo{0, order, 1, 4, a.data(), 6, b.data(), 4, cs.data()};
        EXPECT_EQ(qxCxSigIIRCascadeFiltering(cx.data(), 3, &cinfo, cy.data()), kx::kCascadeErr);
    }
    // The largest order: its stage count is formed without overflow.
    ZEBCascadeFilterInfo big{0, 2147483647, 1, 4, a.data(), 6, b.data(), 4, s.data(), 0};
    EXPECT_EQ(qxIIRCascadeFiltering(x.data(), 4, &big, y.data()), kx::kCascadeErr);
    EXPECT_EQ(GenIIRFilterStages(2, 0, x.data(), 4, a.data(), 4, b.data(), 6, s.data(), y.data()), kx::kCascadeErr);
}

// A failed state resize empties only that state array and returns the host's code;
// the signal stays as it was.
TEST(ResultCodes, FailedStateResizeReturnsHostCode)
{
    // An arbitrary value that differs from kOutOfMemoryErr, so the host's code in the return value
    // cannot be confused with the wrapper's code in err.
    const int32 kHost = 7;
    JXBoolean r = 1;
    {
        intnum type = 1;
        RealArray x(kSig), a(iirt::Sos4A()), b(iirt::Sos4B()), s({1.0, 2.0});
        errnum err = 0;
        // The first argument picks which of the following resizes fails, counted from 1. It is
        // armed after the arrays are built, so nothing done while building them is counted.
        qhInjectResizeFailure(1, kHost);
        EXPECT_EQ(IIR_Filter2(x, &type, a, b, s, &r, &err), kHost);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(s.size(), 0);
        // Unchanged samples show that the state is resized before any filtering is done in place.
        EXPECT_EQ(x.values(), kSig);
    }
    for (int which : {1, 2}) {  // x1H fails, or y1H (the second resize) fails
        RealArray x(kSig), a({2.0, 0.5, 0.1}), b({1.0, 0.3}), x1({9.0, 9.0}), y1({9.0});
        errnum err = 0;
        qhInjectResizeFailure(which, kHost);
        EXPECT_EQ(IIR_Filter(x, a, b, x1, y1, &r, &err), kHost);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        // Only the history whose resize failed is checked.
        EXPECT_EQ((which == 1 ? x1 : y1).size(), 0);
        EXPECT_EQ(x.values(), kSig);
    }
    {
        RealArray a({0.1, 0.2}), b({1.0, 0.5, 0.2});
        CxArray x(kCxSig), s;
        intnum type = 0;
        errnum err = 0;
        qhInjectResizeFailure(1, kHost);
        EXPECT_EQ(CxSigIIR_Filter2(x, &type, a, b, s, &r, &err), kHost);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(x.size(), 3);
    }
    {
        CxArray x(kCxSig), a({{1.0, 0.0}, {0.5, 0.1}}), b({{1.0, 0.0}, {0.5, 0.0}}), x1, y1;
        errnum err = 0;
        qhInjectResizeFailure(2, kHost);
        EXPECT_EQ(CxIIR_Filter_H(x, a, b, x1, y1, &r, &err), kHost);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(x.size(), 3);
    }
    // The complex-output form reports -20001 itself and empties its output; so does a
    // failed resize of that output.
    for (int which : {1, 2, 3}) {
        // y holds three values against four in x, so the output needs a resize too, and its final
        // size 0 cannot be its starting length.
        RealArray x(kSig), x1;
        CxArray y(kCxSig), a({{1.0, 0.0}, {0.5, 0.1}}), b({{1.0, 0.0}, {0.5, 0.0}}), y1;
        qhInjectResizeFailure(which, kHost);
        EXPECT_EQ(CxIIRReSig_Filter_H(x, y, a, b, x1, y1, &r), kx::kOutOfMemoryErr) << which;
        EXPECT_EQ(y.size(), 0);
        if (which == 1) {
            EXPECT_EQ(x1.size(), 0);
        }
    }
    // Disarms the injection, so that no failure left pending reaches a later test.
    qhInjectResizeFailure(0, 0);
}

TEST(ResultCodes, FailedWorkspaceOfTheFirPathEmptiesTheSignal)
{
    JXBoolean r = 1;
    // An empty a selects the FIR path. Three taps need a history of two, so x1 already has the
    // right length and its values can be compared afterwards.
    RealArray x(kSig), a, b({1.0, 0.5, 0.25}), x1({3.0, 4.0}), y1;
    errnum err = 0;
    kx::InjectAllocFailure(1);
    // The host did not fail here, so the result is 0 and the error shows only in err, in contrast
    // to a failed resize.
    EXPECT_EQ(IIR_Filter(x, a, b, x1, y1, &r, &err), 0);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(err, kx::kOutOfMemoryErr);
    EXPECT_EQ(x.size(), 0);
    EXPECT_EQ(x1.values(), (std::vector<double>{3.0, 4.0}));  // nothing written

    RealArray xr(kSig), xr1;
    CxArray y(kCxSig), ca, cb({{1.0, 0.0}, {0.5, 0.0}}), y1c;
    kx::InjectAllocFailure(1);
    EXPECT_EQ(CxIIRReSig_Filter_H(xr, y, ca, cb, xr1, y1c, &r), kx::kOutOfMemoryErr);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(y.size(), 0);
}

// A state handle passed again as another array of the call would be resized or
// written under the filter (which then read past the shrunk block): refused with
// -20008 before anything is resized. Without a denominator the output history is not
// used, so it may be any handle.
TEST(ResultCodes, StateSharedWithAnotherArrayIsRefused)
{
    // These values index the handle arrays h and ch below, whose order must stay the same.
    enum { X, A, B, H1, H2 };
    // Forty samples against nine taps: the input history is eight values long, so resizing x as a
    // state would cut it from 40 to 8.
    const std::vector<double> sig(40, 1.0);
    JXBoolean r = 0;
    // Each row makes a single clash: one history is the signal or a coefficient array, or, in the
    // last row, both histories are the same handle.
    struct Direct {
        int x1, y1;
    } direct[] = {{X, H2}, {A, H2}, {B, H2}, {H1, X}, {H1, A}, {H1, B}, {H1, H1}};
    for (const auto& c : direct) {
        SCOPED_TRACE("direct x1 " + std::to_string(c.x1) + " y1 " + std::to_string(c.y1));
        RealArray x(sig), a({1.0, 0.5}), b(std::vector<double>(9, 0.1)), h1, h2;
        FlNum1DH h[] = {x, a, b, h1, h2};
        errnum err = 0;
        EXPECT_EQ(IIR_Filter(x, a, b, h[c.x1], h[c.y1], &r, &err), 0);
        EXPECT_EQ(err, kx::kInconsistentSizesErr);
        EXPECT_EQ(x.size(), 0);
        CxArray cx(std::vector<complexnum>(40, {1.0, 2.0})), ca({{1.0, 0.0}, {0.5, 0.1}});
        CxArray cb(std::vector<complexnum>(9, {0.1, 0.0})), c1, c2;
        CxNum1DH ch[] = {cx, ca, cb, c1, c2};
        err = 0;
        EXPECT_EQ(CxIIR_Filter_H(cx, ca, cb, ch[c.x1], ch[c.y1], &r, &err), 0);
        EXPECT_EQ(err, kx::kInconsistentSizesErr);
        EXPECT_EQ(cx.size(), 0);
    }
    // A cascade has a single state array, so it can clash only with the signal and the two
    // coefficient arrays.
    for (int role : {X, A, B}) {
        SCOPED_TRACE("cascade state " + std::to_string(role));
        intnum type = 0;
        RealArray x(sig), a(iirt::Sos2A()), b(iirt::Sos2B());
        FlNum1DH h[] = {x, a, b};
        errnum err = 0;
        EXPECT_EQ(IIR_Filter2(x, &type, a, b, h[role], &r, &err), 0);
        EXPECT_EQ(err, kx::kInconsistentSizesErr);
        EXPECT_EQ(x.size(), 0);
    }
    {
        // FIR: neither the empty aH nor y1H is used, so either may be x1H.
        RealArray x(sig), b({1.0, 0.5, 0.25}), none, h;
        // Starts nonzero, so the 0 checked below must have been written by the call.
        errnum err = 1;
        EXPECT_EQ(IIR_Filter(x, none, b, h, h, &r, &err), 0);
        EXPECT_EQ(err, 0);
        // The first sample whose three taps all fall on the signal, whatever the history held: 1.0
        // + 0.5 + 0.25 = 1.75.
        EXPECT_EQ(x[2], 1.75);
        EXPECT_EQ(h.size(), 2);
        RealArray x2(sig), none2;
        err = 1;
        // One handle is the empty denominator and both histories at once.
        EXPECT_EQ(IIR_Filter(x2, none2, b, none2, none2, &r, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(x2[2], 1.75);
    }
    // The complex-output form: its histories and its output against every other array.
    enum { Y = 5 };
    // y gets its own column because the output is a separate array here and can clash too. Y
    // continues the numbering above, so it is the sixth entry of h.
    struct ReSig {
        int x1, y1, y;
    } resig[] = {{X, H2, Y}, {H1, Y, Y}, {H1, A, Y}, {A, H2, Y}, {H1, H2, A}, {H1, H2, B}, {H1, H2, X}};
    for (const auto& c : resig) {
        SCOPED_TRACE("resig x1 " + std::to_string(c.x1) + " y1 " + std::to_string(c.y1) + " y " +
                     std::to_string(c.y));
        RealArray x(std::vector<double>(3, 1.0)), x1;
        // Twelve coefficients against three samples: taking a as the output would shrink it from
        // twelve values to three while the filter still needs them.
        CxArray y, a(std::vector<complexnum>(12, {0.01, 0.0})), b({{1.0, 0.0}}), y1;
        a.data()[0] = {1.0, 0.0};
        // Untyped, because real and complex handles share the table. Rows such as {A, H2, Y} pass
        // a handle as the other type, so the test relies on the refusal coming before the array is
        // used.
        void* h[] = {x.handle(), a.handle(), b.handle(), x1.handle(), y1.handle(), y.handle()};
        EXPECT_EQ(CxIIRReSig_Filter_H(x, static_cast<CxNum1DH>(h[c.y]), a, b, static_cast<FlNum1DH>(h[c.x1]),
                                      static_cast<CxNum1DH>(h[c.y1]), &r),
                  kx::kInconsistentSizesErr);
    }
}

TEST(ResultCodes, NoCoefficientsDoesNothing)
{
    JXBoolean r = 0;
    intnum type = 1;
    // Nonzero at the start, to show that doing nothing still sets err to 0.
    errnum err = 5;
    RealArray x(kSig), a, b, s({1.0, 2.0}), y1({3.0});
    EXPECT_EQ(IIR_Filter2(x, &type, a, b, s, &r, &err), 0);
    EXPECT_EQ(err, 0);
    err = 5;
    EXPECT_EQ(IIR_Filter(x, a, b, s, y1, &r, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(x.values(), kSig);
    EXPECT_EQ(s.values(), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(y1.values(), std::vector<double>{3.0});
    CxArray cx(kCxSig), cs({{1.0, 1.0}}), ca, cb;
    err = 5;
    EXPECT_EQ(CxSigIIR_Filter2(cx, &type, a, b, cs, &r, &err), 0);
    EXPECT_EQ(err, 0);
    err = 5;
    // The same array as both histories is accepted here, since there is no denominator.
    EXPECT_EQ(CxSigIIR_Filter(cx, a, b, cs, cs, &r, &err), 0);
    EXPECT_EQ(err, 0);
    err = 5;
    EXPECT_EQ(CxIIR_Filter_H(cx, ca, cb, cs, cs, &r, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(cx.size(), 3);
    EXPECT_EQ(cs.size(), 1);
    // The complex-output form writes nothing, its output included.
    CxArray y(kCxSig);
    RealArray x1({2.0});
    EXPECT_EQ(CxIIRReSig_Filter_H(x, y, ca, cb, x1, cs, &r), 0);
    // The output keeps its three values although the signal has four, so it is not even resized to
    // match.
    EXPECT_EQ(y.size(), 3);
    EXPECT_EQ(y[2].re, 3.0);
    EXPECT_EQ(x1.values(), std::vector<double>{2.0});
}

}  // namespace
