// The prescribed arithmetic: the flush of direct-form outputs, the unguarded
// division by a0, complex forms equal to the real ones part for part, and the
// direct core working in place.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "Fixtures.h"
#include "filters/IIRFilter.h"
#include "kestrel/filters.h"
#include "support/HostArray.h"

namespace {

using kxtest::CxArray;
using kxtest::RealArray;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

bool PlusZero(double v) { return v == 0.0 && !std::signbit(v); }

// Outputs at or below DBL_MIN in magnitude become +0 and enter the output history;
// NaN passes. a0 = -1 turns an input +0 into the output -0.
TEST(Arithmetic, DirectOutputsFlushToPlusZero)
{
    struct Case {
        double in, out;
    } cases[] = {{-DBL_MIN, 0.0}, {DBL_MIN / 2, 0.0}, {-DBL_MIN / 1024, 0.0}, {0.0, 0.0},
                 {-std::nextafter(DBL_MIN, 1.0), std::nextafter(DBL_MIN, 1.0)}, {kNaN, kNaN}, {-3.0, 3.0}};
    for (const auto& c : cases) {
        RealArray x({c.in}), a({-1.0, 0.25}), b({1.0}), x1, y1;
        JXBoolean r = 0;
        errnum err = 1;
        ASSERT_EQ(IIR_Filter(x, a, b, x1, y1, &r, &err), 0);
        ASSERT_EQ(err, 0);
        if (std::isnan(c.out)) {
            EXPECT_TRUE(std::isnan(x[0]) && std::isnan(y1[0]));
        } else if (c.out == 0.0) {
            EXPECT_TRUE(PlusZero(x[0]) && PlusZero(y1[0])) << c.in << " gave " << x[0];
        } else {
            EXPECT_EQ(x[0], c.out);
            EXPECT_EQ(y1[0], c.out);
        }
    }
    // Complex parts are flushed one by one.
    CxArray cx({{DBL_MIN / 4, 3.0}, {2.0, -DBL_MIN}, {0.0, 1e-300}}), ca({{1.0, 0.0}}), cb({{1.0, 0.0}}), h1, h2;
    JXBoolean r = 0;
    errnum err = 1;
    ASSERT_EQ(CxIIR_Filter_H(cx, ca, cb, h1, h2, &r, &err), 0);
    EXPECT_TRUE(PlusZero(cx[0].re));
    EXPECT_EQ(cx[0].im, 3.0);
    EXPECT_EQ(cx[1].re, 2.0);
    EXPECT_TRUE(PlusZero(cx[1].im));
    EXPECT_EQ(cx[2].im, 1e-300);
    // With real coefficients a NaN part stays apart from the other part.
    CxArray cs({{kNaN, -DBL_MIN}});
    RealArray ra({1.0}), rb({1.0});
    ASSERT_EQ(CxSigIIR_Filter(cs, ra, rb, h1, h2, &r, &err), 0);
    EXPECT_TRUE(std::isnan(cs[0].re));
    EXPECT_TRUE(PlusZero(cs[0].im));
}

// The cascade and the FIR path flush nothing.
TEST(Arithmetic, CascadeAndFirOutputsAreNotFlushed)
{
    const double tiny = DBL_MIN / 8;
    RealArray x({tiny, -tiny}), a({0.0, 0.0}), b({1.0, 0.0, 0.0}), s;
    intnum type = 0;
    JXBoolean r = 0;
    errnum err = 1;
    ASSERT_EQ(IIR_Filter2(x, &type, a, b, s, &r, &err), 0);
    EXPECT_EQ(x.values(), (std::vector<double>{tiny, -tiny}));
    RealArray f({tiny, -tiny}), none, gain({1.0}), x1, y1;
    ASSERT_EQ(IIR_Filter(f, none, gain, x1, y1, &r, &err), 0);
    EXPECT_EQ(f.values(), (std::vector<double>{tiny, -tiny}));
    RealArray g({tiny, 0.0}), taps({1.0, 1.0});
    ASSERT_EQ(IIR_Filter(g, none, taps, x1, y1, &r, &err), 0);
    EXPECT_EQ(g.values(), (std::vector<double>{tiny, tiny}));
}

// a0 is divided out at the end of each sample, untested and unscaled.
TEST(Arithmetic, DivisionByA0)
{
    JXBoolean r = 0;
    errnum err = 1;
    {
        RealArray x({1.0, 0.0, -1.0}), a({0.0}), b({1.0}), x1, y1;
        ASSERT_EQ(IIR_Filter(x, a, b, x1, y1, &r, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(x[0], kInf);
        EXPECT_TRUE(std::isnan(x[1]));
        EXPECT_EQ(x[2], -kInf);
    }
    {
        const auto sig = iirt::Noise(30, 5);
        RealArray x(sig), a({2.0}), b({2.0}), x1, y1;
        ASSERT_EQ(IIR_Filter(x, a, b, x1, y1, &r, &err), 0);
        EXPECT_EQ(x.values(), sig);
    }
    {
        // a0 = j with b = [j] is the identity.
        const auto sig = iirt::CxNoise(30, 6);
        CxArray x(sig), a({{0.0, 1.0}}), b({{0.0, 1.0}}), x1, y1;
        ASSERT_EQ(CxIIR_Filter_H(x, a, b, x1, y1, &r, &err), 0);
        for (size_t i = 0; i < sig.size(); ++i) {
            EXPECT_EQ(x[i].re, sig[i].re);
            EXPECT_EQ(x[i].im, sig[i].im);
        }
    }
    {
        // |a0|^2 overflows although a0 and the quotient are finite: no scaling.
        CxArray x({{1.0, 1.0}}), a({{1e155, 0.0}}), b({{1e155, 0.0}}), x1, y1;
        ASSERT_EQ(CxIIR_Filter_H(x, a, b, x1, y1, &r, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_TRUE(std::isnan(x[0].re) && std::isnan(x[0].im));
    }
}

std::vector<double> Part(const std::vector<complexnum>& v, bool im)
{
    std::vector<double> p;
    for (auto z : v) p.push_back(im ? z.im : z.re);
    return p;
}

// Real coefficients on a complex signal: each part exactly as the real filter gives
// it, over two calls with the state carried, flushed parts included.
TEST(Arithmetic, ComplexSignalEqualsRealFilterOnEachPart)
{
    auto sig = iirt::CxNoise(300, 7);
    sig[5] = {1e-310, 1.0};
    sig[9] = {-0.0, DBL_MIN};
    const std::vector<complexnum> first(sig.begin(), sig.begin() + 120), second(sig.begin() + 120, sig.end());
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE("form " + std::to_string(form));
        std::vector<double> a = form == 0 ? iirt::DirectA() : form == 1 ? iirt::Sos2A() : iirt::Sos4A();
        std::vector<double> b = form == 0 ? iirt::DirectB() : form == 1 ? iirt::Sos2B() : iirt::Sos4B();
        intnum type = form - 1;
        RealArray aH(a), bH(b);
        CxArray s1, s2;
        std::vector<std::vector<complexnum>> cxOut;
        for (const auto* blk : {&first, &second}) {
            CxArray x(*blk);
            JXBoolean r = cxOut.empty() ? 0 : 1;
            errnum err = 1;
            if (form == 0)
                CxSigIIR_Filter(x, aH, bH, s1, s2, &r, &err);
            else
                CxSigIIR_Filter2(x, &type, aH, bH, s1, &r, &err);
            ASSERT_EQ(err, 0);
            cxOut.push_back(x.values());
        }
        for (bool im : {false, true}) {
            RealArray r1, r2;
            std::vector<std::vector<double>> out;
            for (const auto* blk : {&first, &second}) {
                RealArray x(Part(*blk, im));
                JXBoolean r = out.empty() ? 0 : 1;
                errnum err = 1;
                if (form == 0)
                    IIR_Filter(x, aH, bH, r1, r2, &r, &err);
                else
                    IIR_Filter2(x, &type, aH, bH, r1, &r, &err);
                ASSERT_EQ(err, 0);
                out.push_back(x.values());
            }
            EXPECT_TRUE(iirt::SameBits(iirt::Concat(out), Part(iirt::Concat(cxOut), im))) << "part " << im;
            EXPECT_TRUE(iirt::SameBits(r1.values(), Part(s1.values(), im)));
        }
    }
}

// y == x through the direct core (the way deconvolution calls it) equals writing to
// another buffer: both paths, long and short histories, n below and above nb - 1.
TEST(Arithmetic, DirectCoreInPlaceEqualsOutOfPlace)
{
    struct Case {
        size_t na, nb, n;
    } cases[] = {{7, 7, 200}, {0, 7, 200}, {0, 7, 3}, {4, 9, 5}, {30, 12, 300}, {150, 210, 400}, {0, 300, 120}, {0, 1, 10}, {1, 1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("na " + std::to_string(c.na) + " nb " + std::to_string(c.nb) + " n " + std::to_string(c.n));
        auto a = iirt::Noise(c.na, 11), b = iirt::Noise(c.nb, 12), x = iirt::Noise(c.n, 13);
        for (size_t k = 1; k < c.na; ++k) a[k] *= 0.5 / double(c.na);
        if (c.na) a[0] = 1.5;
        auto x1 = iirt::Noise(c.nb - 1, 14), y1 = iirt::Noise(c.na ? c.na - 1 : 0, 15);
        auto x1b = x1, y1b = y1, y = std::vector<double>(c.n), inplace = x;
        ASSERT_EQ(qxIIRDirectFiltering(x.data(), c.n, c.na ? a.data() : nullptr, y1.data(), c.na, b.data(), x1.data(),
                                       c.nb, y.data()),
                  0);
        ASSERT_EQ(qxIIRDirectFiltering(inplace.data(), c.n, c.na ? a.data() : nullptr, y1b.data(), c.na, b.data(),
                                       x1b.data(), c.nb, inplace.data()),
                  0);
        EXPECT_TRUE(iirt::SameBits(inplace, y));
        EXPECT_TRUE(iirt::SameBits(x1b, x1));
        EXPECT_TRUE(iirt::SameBits(y1b, y1));
    }
}

}  // namespace
