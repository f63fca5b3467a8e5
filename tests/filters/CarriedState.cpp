// The filter's memory in the caller's arrays: a signal filtered block after block
// with the reset byte 1 gives, bit for bit, the output and final state of one call;
// any other byte clears; a state array of the wrong length is resized and cleared
// whatever the byte. Each entry point is driven through one small runner.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Fixtures.h"
#include "filters/IIRFilter.h"
#include "kestrel/filters.h"
#include "support/HostArray.h"

namespace {

using kxtest::CxArray;
using kxtest::RealArray;
using iirt::Concat;

// One entry point with its coefficients and the state arrays it keeps between calls.
template <class T>
struct Runner {
    // Takes one block and the reset byte, and returns the output. The state sits behind shared
    // pointers captured by the closure, so a copied Runner goes on sharing the state of the one it
    // was copied from.
    std::function<std::vector<T>(const std::vector<T>&, JXBoolean)> filter;
    std::function<std::vector<double>()> state;  // all state arrays, as doubles
};

// Lets one bitwise comparison serve real and complex data: three complexnum values become six
// doubles. The copy is skipped for an empty vector, whose data pointer may be null.
template <class T>
std::vector<double> Flat(const std::vector<T>& v)
{
    std::vector<double> d(v.size() * sizeof(T) / sizeof(double));
    if (!v.empty()) std::memcpy(d.data(), v.data(), d.size() * sizeof(double));
    return d;
}

// The runners: each makes fresh state arrays (of length 0, so the first call sizes
// them) every time it is asked for.
struct Cases {
    // Both closures copy the shared pointers, so they see the same arrays and keep them alive
    // after this function returns. An empty a selects the FIR path.
    static Runner<double> Direct(std::vector<double> a, std::vector<double> b)
    {
        auto aH = std::make_shared<RealArray>(a);
        auto bH = std::make_shared<RealArray>(b);
        auto x1 = std::make_shared<RealArray>(), y1 = std::make_shared<RealArray>();
        return {[=](const std::vector<double>& x, JXBoolean r) {
                    // The input is copied because the filter overwrites its signal array, while
                    // CheckBlocks uses the same x for several runs.
                    RealArray xH(x);
                    errnum err = 1;
                    EXPECT_EQ(IIR_Filter(xH, *aH, *bH, *x1, *y1, &r, &err), 0);
                    EXPECT_EQ(err, 0);
                    return xH.values();
                },
                [=] { return Concat<double>({x1->values(), y1->values()}); }};
    }
    static Runner<double> Cascade(intnum type, std::vector<double> a, std::vector<double> b)
    {
        auto aH = std::make_shared<RealArray>(a), bH = std::make_shared<RealArray>(b);
        auto s = std::make_shared<RealArray>();
        return {[=](const std::vector<double>& x, JXBoolean r) {
                    RealArray xH(x);
                    errnum err = 1;
                    // A captured copy is const inside the lambda, so the call needs a local
                    // variable whose address it can take.
                    intnum t = type;
                    EXPECT_EQ(IIR_Filter2(xH, &t, *aH, *bH, *s, &r, &err), 0);
                    EXPECT_EQ(err, 0);
                    return xH.values();
                },
                [=] { return s->values(); }};
    }
    static Runner<complexnum> CxSigCascade(intnum type, std::vector<double> a, std::vector<double> b)
    {
        auto aH = std::make_shared<RealArray>(a), bH = std::make_shared<RealArray>(b);
        auto s = std::make_shared<CxArray>();
        return {[=](const std::vector<complexnum>& x, JXBoolean r) {
                    CxArray xH(x);
                    errnum err = 1;
                    intnum t = type;
                    EXPECT_EQ(CxSigIIR_Filter2(xH, &t, *aH, *bH, *s, &r, &err), 0);
                    EXPECT_EQ(err, 0);
                    return xH.values();
                },
                [=] { return Flat(s->values()); }};
    }
    static Runner<complexnum> CxSigDirect(std::vector<double> a, std::vector<double> b)
    {
        auto aH = std::make_shared<RealArray>(a), bH = std::make_shared<RealArray>(b);
        auto x1 = std::make_shared<CxArray>(), y1 = std::make_shared<CxArray>();
        return {[=](const std::vector<complexnum>& x, JXBoolean r) {
                    CxArray xH(x);
                    errnum err = 1;
                    EXPECT_EQ(CxSigIIR_Filter(xH, *aH, *bH, *x1, *y1, &r, &err), 0);
                    EXPECT_EQ(err, 0);
                    return xH.values();
                },
                [=] { return Flat(Concat<complexnum>({x1->values(), y1->values()})); }};
    }
    static Runner<complexnum> CxDirect(std::vector<complexnum> a, std::vector<complexnum> b)
    {
        auto aH = std::make_shared<CxArray>(a), bH = std::make_shared<CxArray>(b);
        auto x1 = std::make_shared<CxArray>(), y1 = std::make_shared<CxArray>();
        return {[=](const std::vector<complexnum>& x, JXBoolean r) {
                    CxArray xH(x);
                    errnum err = 1;
                    EXPECT_EQ(CxIIR_Filter_H(xH, *aH, *bH, *x1, *y1, &r, &err), 0);
                    EXPECT_EQ(err, 0);
                    return xH.values();
                },
                [=] { return Flat(Concat<complexnum>({x1->values(), y1->values()})); }};
    }
    // Real signal in, complex signal out: the runner takes the real parts.
    static Runner<complexnum> ReSig(std::vector<complexnum> a, std::vector<complexnum> b)
    {
        // The input history is real like the signal and the output history complex like the
        // output, which is why the state closure flattens only y1 before joining the two.
        auto aH = std::make_shared<CxArray>(a), bH = std::make_shared<CxArray>(b);
        auto x1 = std::make_shared<RealArray>();
        auto y1 = std::make_shared<CxArray>();
        return {[=](const std::vector<complexnum>& x, JXBoolean r) {
                    std::vector<double> re;
                    for (auto z : x) re.push_back(z.re);
                    RealArray xH(re);
                    // A fresh empty output array for each block; only x1 and y1 carry anything
                    // over to the next call.
                    CxArray yH;
                    EXPECT_EQ(CxIIRReSig_Filter_H(xH, yH, *aH, *bH, *x1, *y1, &r), 0);
                    return yH.values();
                },
                [=] { return Concat<double>({x1->values(), Flat(y1->values())}); }};
    }
};

// Takes a factory and not a runner because it needs several independent sets of state: one for the
// whole signal, one for the blocks and a fresh one for each clearing byte. x must hold at least 50
// samples for the last part.
template <class T>
void CheckBlocks(std::function<Runner<T>()> make, const std::vector<T>& x)
{
    Runner<T> once = make();
    const auto whole = once.filter(x, 0);
    double peak = 0;
    for (double v : Flat(whole)) peak = std::max(peak, std::fabs(v));
    // Guards the comparisons below against being empty ones: an output of almost nothing, or one
    // that has blown up, could match for the wrong reason.
    ASSERT_GT(peak, 0.01);
    ASSERT_LT(peak, 1e3);

    Runner<T> blocks = make();
    std::vector<std::vector<T>> parts;
    size_t at = 0;
    for (size_t len : iirt::BlockLengths()) {
        if (at >= x.size()) break;
        // The last block is cut to what is left: with 1000 samples, a length of 64 starting at 990
        // becomes 10.
        len = std::min(len, x.size() - at);
        // Only the first block clears; each later one passes 1 and so depends on the histories the
        // block before it left behind.
        parts.push_back(blocks.filter(std::vector<T>(x.begin() + at, x.begin() + at + len), parts.empty() ? 0 : 1));
        at += len;
    }
    // Fails if the block lengths add up to less than the signal, in which case the comparison
    // would not cover all of it.
    ASSERT_EQ(at, x.size());
    EXPECT_TRUE(iirt::SameBits(iirt::Concat(parts), whole));
    // Equal output alone would not show that the final histories agree, since an error there would
    // only appear in a later call.
    EXPECT_TRUE(iirt::SameBits(blocks.state(), once.state()));

    // Bytes other than 1 clear: the stored state is dirty now, yet the result is that
    // of fresh arrays.
    for (JXBoolean r : {0, 2, 255}) {
        // The fresh runner gets byte 1 on purpose: its arrays have length 0, so sizing them clears
        // them anyway. Each pass leaves the block runner dirty again with the history of these 50
        // samples, so the next byte has something to clear.
        Runner<T> fresh = make();
        const auto head = std::vector<T>(x.begin(), x.begin() + 50);
        EXPECT_TRUE(iirt::SameBits(blocks.filter(head, r), fresh.filter(head, 1))) << "reset byte " << int(r);
    }
}

// Appends n small noise terms to a coefficient list. The seed is fixed because the factories call
// this anew for each runner, and all runners of one check must get identical coefficients. The
// scale keeps the added feedback small enough for the peak limits in CheckBlocks.
std::vector<double> Lengthen(std::vector<double> v, size_t n, double scale)
{
    auto extra = iirt::Noise(n, 99);
    for (double e : extra) v.push_back(scale * e);
    return v;
}

TEST(CarriedState, BlocksEqualOneCallAndOtherBytesClear)
{
    const auto x = iirt::Noise(1000, 1);
    const auto cx = iirt::CxNoise(1000, 2);
    {
        SCOPED_TRACE("direct IIR");
        CheckBlocks<double>([] { return Cases::Direct(iirt::DirectA(), iirt::DirectB()); }, x);
    }
    {
        SCOPED_TRACE("direct FIR");
        // The empty a makes this the FIR case, with an output history that stays empty.
        CheckBlocks<double>([] { return Cases::Direct({}, iirt::DirectB()); }, x);
    }
    {
        // Histories longer than the block-wise path holds: the per-sample path.
        SCOPED_TRACE("long histories");
        CheckBlocks<double>(
            [] {
                // DirectA and DirectB have 7 coefficients each, so these have 147 and 207, giving
                // histories of 146 outputs and 206 inputs.
                return Cases::Direct(Lengthen(iirt::DirectA(), 140, 0.002), Lengthen(iirt::DirectB(), 200, 0.05));
            },
            x);
        CheckBlocks<double>([] { return Cases::Direct({}, Lengthen(iirt::DirectB(), 300, 0.05)); }, x);
        // Output histories past the register-held ones.
        CheckBlocks<double>(
            [] { return Cases::Direct(Lengthen(iirt::DirectA(), 30, 0.01), Lengthen(iirt::DirectB(), 20, 0.05)); },
            x);
    }
    {
        SCOPED_TRACE("cascades");
        CheckBlocks<double>([] { return Cases::Cascade(0, iirt::Sos2A(), iirt::Sos2B()); }, x);
        CheckBlocks<double>([] { return Cases::Cascade(1, iirt::Sos4A(), iirt::Sos4B()); }, x);
        // Eleven second-order stages: groups of four and a remainder of three.
        CheckBlocks<double>(
            [] {
                // A second-order stage takes two values from a and three from b. Sos2A and Sos2B
                // describe three stages, so three copies make nine, and the last four and six
                // values add two more: 22 values in a and 33 in b for eleven stages.
                auto a = Concat<double>({iirt::Sos2A(), iirt::Sos2A(), iirt::Sos2A(), {-0.1, 0.2, 0.3, 0.1}});
                auto b = Concat<double>({iirt::Sos2B(), iirt::Sos2B(), iirt::Sos2B(), {1, 0, 0, 0.5, 0.2, 0.1}});
                return Cases::Cascade(0, a, b);
            },
            x);
    }
    {
        SCOPED_TRACE("complex");
        CheckBlocks<complexnum>([] { return Cases::CxSigCascade(1, iirt::Sos4A(), iirt::Sos4B()); }, cx);
        CheckBlocks<complexnum>([] { return Cases::CxSigDirect(iirt::DirectA(), iirt::DirectB()); }, cx);
        CheckBlocks<complexnum>([] { return Cases::CxDirect(iirt::CxA(), iirt::CxB()); }, cx);
        CheckBlocks<complexnum>([] { return Cases::CxDirect({}, iirt::CxB()); }, cx);
        CheckBlocks<complexnum>(
            [] {
                auto a = iirt::CxA();
                // Twelve extra feedback terms lengthen only the output history; the real part
                // grows from 0 to 0.044 while the imaginary part stays at -0.003.
                for (int k = 0; k < 12; ++k) a.push_back({0.004 * k, -0.003});
                return Cases::CxDirect(a, iirt::CxB());
            },
            cx);
        // The runner drops the imaginary parts of cx, so the same test signal serves here too.
        CheckBlocks<complexnum>([] { return Cases::ReSig(iirt::CxA(), iirt::CxB()); }, cx);
        CheckBlocks<complexnum>([] { return Cases::ReSig({}, iirt::CxB()); }, cx);
    }
}

// A state array of the wrong length is resized and cleared even with the byte 1; one
// of the right length is used as it stands.
TEST(CarriedState, WrongLengthIsResizedAndCleared)
{
    const auto x = iirt::Noise(64, 3);
    JXBoolean keep = 1;
    errnum err = 1;
    RealArray a(iirt::DirectA()), b(iirt::DirectB());

    // The reference: histories of the right length, 7 - 1 = 6, already zero, so byte 1 keeps them
    // and the filter starts from rest.
    RealArray x1z(std::vector<double>(6, 0.0)), y1z(std::vector<double>(6, 0.0)), ref(x);
    ASSERT_EQ(IIR_Filter(ref, a, b, x1z, y1z, &keep, &err), 0);

    // One array is too short and the other too long, and both hold 5.0, so any old value that
    // survived the resizing would change the output.
    RealArray x1({5.0, 5.0}), y1(std::vector<double>(9, 5.0)), got(x);
    ASSERT_EQ(IIR_Filter(got, a, b, x1, y1, &keep, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(iirt::SameBits(got.values(), ref.values()));
    EXPECT_EQ(x1.size(), 6);
    EXPECT_EQ(y1.size(), 6);

    // The counterpart: a right-sized history of 0.5 must change the output. Without this check, a
    // filter that cleared on every call would pass the comparison above.
    RealArray x1s(std::vector<double>(6, 0.5)), y1s(std::vector<double>(6, 0.0)), stored(x);
    ASSERT_EQ(IIR_Filter(stored, a, b, x1s, y1s, &keep, &err), 0);
    EXPECT_FALSE(iirt::SameBits(stored.values(), ref.values()));

    intnum type = 1;
    RealArray sa(iirt::Sos4A()), sb(iirt::Sos4B()), sz(std::vector<double>(8, 0.0)), sref(x);
    ASSERT_EQ(IIR_Filter2(sref, &type, sa, sb, sz, &keep, &err), 0);
    // Three values where this cascade needs eight; the nonzero contents must not reach the output.
    RealArray s({1.0, 2.0, 3.0}), sgot(x);
    ASSERT_EQ(IIR_Filter2(sgot, &type, sa, sb, s, &keep, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(s.size(), 8);
    EXPECT_TRUE(iirt::SameBits(sgot.values(), sref.values()));
}

// The cascade core clears once: after clearing it writes 0 into the description's
// reset field, so a caller keeping the description carries the state.
TEST(CarriedState, CascadeCoreWritesResetBack)
{
    auto a = iirt::Sos2A(), b = iirt::Sos2B();
    // The state starts at 9.0, so the first call gives a wrong output unless it really clears.
    std::vector<double> s(6, 9.0), x = iirt::Noise(40, 4), y(40), y2(40);
    // The braces zero every field that is not set below.
    ZEBCascadeFilterInfo info{};
    info.order = 6;
    // The sense is the reverse of the entry points' byte: here 1 asks for clearing and 0 carries
    // the state on.
    info.reset = 1;
    // Three second-order stages: two a values, three b values and two state values for each, hence
    // 6, 9 and 6.
    info.na = 6;
    info.a = a.data();
    info.nb = 9;
    info.b = b.data();
    info.ns = 6;
    info.s = s.data();
    ASSERT_EQ(qxIIRCascadeFiltering(x.data(), 20, &info, y.data()), 0);
    EXPECT_EQ(info.reset, 0);
    // Relies on the reset field now being 0. Were it still 1, the state would be cleared again and
    // y would part from the single run at sample 20.
    ASSERT_EQ(qxIIRCascadeFiltering(x.data() + 20, 20, &info, y.data() + 20), 0);
    std::vector<double> s2(6, 0.0);
    // The comparison run also has reset 0, so its state has to be supplied as zeros to match a
    // cleared start.
    info.s = s2.data();
    ASSERT_EQ(qxIIRCascadeFiltering(x.data(), 40, &info, y2.data()), 0);
    EXPECT_TRUE(iirt::SameBits(y, y2));
}

}  // namespace
