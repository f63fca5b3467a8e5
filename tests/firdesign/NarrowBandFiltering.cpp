// Narrow-band filtering through the host cluster, and what the design and filtering
// entry points leave behind when they fail.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NarrowCluster.h"
#include "filters/FIRDesign.h"
#include "kestrel/filters.h"
#include "quillon_host.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::Cluster;
using kxtest::CxArray;
using kxtest::DesignInto;
using kxtest::RealArray;

std::vector<double> Signal(size_t n)
{
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) x[i] = std::sin(0.37 * i) + 0.25 * std::cos(1.9 * i * i);
    return x;
}

std::vector<double> Convolve(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> c(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    return c;
}

// One stage (wide transition) and two stages, plain and complement: the output is
// the full convolution with the realised response.
TEST(NarrowBandFiltering, FullConvolutionOfABlock)
{
    struct Case {
        double fp, fs;
        intnum type;
        int interp;
    } cases[] = {{100, 200, 0, 1}, {40, 50, 0, 5}, {300, 320, 0, 2}, {150, 100, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fp);
        Cluster k;
        errnum err = 1;
        ASSERT_EQ(DesignInto(k, 1000, c.fp, c.fs, 0, 0.01, 60, c.type, &err), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(k.c.interp, c.interp);
        auto h = kxtest::PairResponse(k);
        if (k.c.fltType >= kNFIRBandstop) h[(h.size() - 1) / 2] += 1.0;
        const auto xs = Signal(300);
        RealArray x(xs), y;
        ASSERT_EQ(FIRnarrowFilter_head(x, &k.c, y, &err), 0);
        ASSERT_EQ(err, 0);
        const auto want = Convolve(xs, h);
        const size_t n = c.interp == 1 ? xs.size() + k.m.size() - 1
                                       : (k.m.size() - 1) * c.interp + xs.size() + k.i.size() - 1;
        ASSERT_EQ(static_cast<size_t>(y.size()), n);
        ASSERT_EQ(want.size(), n);
        for (size_t i = 0; i < n; ++i) EXPECT_NEAR(y[i], want[i], 1e-12) << i;
    }
}

// A complex signal gives exactly the two real runs.
TEST(NarrowBandFiltering, ComplexIsTwoRealRuns)
{
    for (double fp : {100.0, 300.0}) {
        Cluster k;
        errnum err = 1;
        ASSERT_EQ(DesignInto(k, 1000, fp, fp + 20, 0, 0.01, 60, 0, &err), 0);
        const auto re = Signal(200);
        std::vector<double> im(re.rbegin(), re.rend());
        std::vector<complexnum> cx(re.size());
        for (size_t i = 0; i < re.size(); ++i) cx[i] = {re[i], im[i]};
        RealArray xr(re), xi(im), yr, yi;
        CxArray xc(cx), yc;
        ASSERT_EQ(FIRnarrowFilter_head(xr, &k.c, yr, &err), 0);
        ASSERT_EQ(FIRnarrowFilter_head(xi, &k.c, yi, &err), 0);
        ASSERT_EQ(CxSigFIRnarrowFilter_head(xc, &k.c, yc, &err), 0);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(yc.size(), yr.size());
        for (int i = 0; i < yc.size(); ++i) {
            EXPECT_EQ(yc[i].re, yr[i]);
            EXPECT_EQ(yc[i].im, yi[i]);
        }
    }
}

// An empty signal gives -20003 and leaves yH as it was; so does a cluster that
// cannot describe a design (-20031): no model taps, interp below 1, or an output
// beyond int32; and so does an output handle shared with an input (-20031).
TEST(NarrowBandFiltering, EmptySignalAndMalformedCluster)
{
    Cluster good;
    errnum err = 1;
    ASSERT_EQ(DesignInto(good, 1000, 40, 50, 0, 0.01, 60, 0, &err), 0);
    RealArray x({1.0, 2.0}), empty, y({5.0, 6.0, 7.0});
    CxArray cxE, cx({{1.0, 2.0}}), cy({{5.0, 6.0}});
    EXPECT_EQ(FIRnarrowFilter_head(empty, &good.c, y, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);
    EXPECT_EQ(CxSigFIRnarrowFilter_head(cxE, &good.c, cy, &err), 0);
    EXPECT_EQ(err, kx::kEmptyArrayErr);

    Cluster noModel;
    noModel.c.interp = 1;
    Cluster zeroInterp;
    ASSERT_EQ(DesignInto(zeroInterp, 1000, 40, 50, 0, 0.01, 60, 0, &err), 0);
    zeroInterp.c.interp = 0;
    Cluster huge;
    ASSERT_EQ(DesignInto(huge, 1000, 40, 50, 0, 0.01, 60, 0, &err), 0);
    huge.c.interp = 1 << 30;
    for (Cluster* c : {&noModel, &zeroInterp, &huge}) {
        err = 0;
        EXPECT_EQ(FIRnarrowFilter_head(x, &c->c, y, &err), 0);
        EXPECT_EQ(err, kx::kFIRParamsErr);
        err = 0;
        EXPECT_EQ(CxSigFIRnarrowFilter_head(cx, &c->c, cy, &err), 0);
        EXPECT_EQ(err, kx::kFIRParamsErr);
    }
    EXPECT_EQ(y.values(), (std::vector<double>{5.0, 6.0, 7.0}));
    ASSERT_EQ(cy.size(), 1);
    EXPECT_EQ(cy[0].re, 5.0);
    // An output that is the input (or a tap array) would move under the filter.
    err = 0;
    EXPECT_EQ(FIRnarrowFilter_head(x, &good.c, x, &err), 0);
    EXPECT_EQ(err, kx::kFIRParamsErr);
    EXPECT_EQ(x.values(), (std::vector<double>{1.0, 2.0}));
    err = 0;
    EXPECT_EQ(FIRnarrowFilter_head(x, &good.c, good.c.McoefH, &err), 0);
    EXPECT_EQ(err, kx::kFIRParamsErr);
    err = 0;
    EXPECT_EQ(CxSigFIRnarrowFilter_head(cx, &good.c, cx, &err), 0);
    EXPECT_EQ(err, kx::kFIRParamsErr);
    EXPECT_EQ(cx[0].im, 2.0);
}

// Design failures empty the cluster and set interp to 0: bad edges, ripple or type,
// a design beyond the engine's size limit (the loop ends there), and band centres
// the engine refuses.
TEST(NarrowBandFiltering, DesignFailuresEmptyTheCluster)
{
    struct Case {
        const char* what;
        double fp, fs, fc, rp, Ar;
        intnum type;
        errnum err;
    } cases[] = {
        {"rp 0", 40, 50, 0, 0.0, 60, 0, kx::kFIRParamsErr},
        {"fp above fs", 50, 40, 0, 0.01, 60, 0, kx::kFIRParamsErr},
        {"NaN edge", NAN, 40, 0, 0.01, 60, 0, kx::kFIRParamsErr},
        {"type 4", 40, 50, 0, 0.01, 60, 4, kx::kFIRParamsErr},
        {"beyond the size limit", 100, 100.2, 0, 0.001, 100, 0, kx::kOutOfMemoryErr},
        {"bandpass too close to 0", 20, 100, 30, 0.01, 60, 2, kx::kBandsErr},
        // centres far beyond fsr: the model-centre search once stepped its period
        // count by 1 where that no longer changed it, and never ended
        {"bandpass centre 1e300", 100, 200, 1e300, 0.01, 60, 2, kx::kBandsErr},
        {"bandstop centre 1e20", 200, 100, 1e20, 0.01, 60, 3, kx::kBandsErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cluster k;
        errnum err = 0;
        ASSERT_EQ(DesignInto(k, 1000, 40, 50, 0, 0.01, 60, 0, &err), 0) << "warm";
        ASSERT_GT(k.m.size(), 0);
        EXPECT_EQ(DesignInto(k, 1000, c.fp, c.fs, c.fc, c.rp, c.Ar, c.type, &err), 0);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(k.m.size(), 0);
        EXPECT_EQ(k.i.size(), 0);
        EXPECT_EQ(k.c.interp, 0);
    }
    // Ar 0 means rs = 1: a valid, if useless, design.
    Cluster k;
    errnum err = 1;
    EXPECT_EQ(DesignInto(k, 1000, 40, 50, 0, 0.01, 0, 0, &err), 0);
    EXPECT_EQ(err, 0);
}

// One handle given as both tap arrays cannot hold the design: refused (-20031) with
// the handle emptied and interp 0, for one stage and two (the model taps were
// copied into the array already cut to the interpolation taps).
TEST(NarrowBandFiltering, OneHandleForBothTapArrays)
{
    for (double fp : {100.0, 40.0}) {
        SCOPED_TRACE(fp);
        RealArray both({3.0, 4.0});
        CoefClust c{-1, 5, both.handle(), both.handle()};
        double fsr = 1000, f1 = fp, f2 = fp == 100.0 ? 200.0 : 50.0, fc = 0, rp = 0.01, Ar = 60;
        intnum type = 0;
        errnum err = 1;
        EXPECT_EQ(FIRNarrowCoef_head(&fsr, &f1, &f2, &fc, &rp, &Ar, &type, &c, &err), 0);
        EXPECT_EQ(err, kx::kFIRParamsErr);
        EXPECT_EQ(both.size(), 0);
        EXPECT_EQ(c.interp, 0);
    }
}

// A failed resize of the cluster returns the host's code and stores -20001, so the
// failure does not read as a design; workspace failures give -20001.
TEST(NarrowBandFiltering, ResizeAndAllocationFailures)
{
    for (int which = 1; which <= 2; ++which) {
        Cluster k;
        errnum err = 0;
        qhInjectResizeFailure(which, 17);
        EXPECT_EQ(DesignInto(k, 1000, 40, 50, 0, 0.01, 60, 0, &err), 17);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(k.m.size(), 0);
        EXPECT_EQ(k.i.size(), 0);
        EXPECT_EQ(k.c.interp, 0);
    }
    for (int n = 1; n <= 12; ++n) {
        Cluster k;
        errnum err = 0;
        kx::InjectAllocFailure(n);
        const errnum rc = DesignInto(k, 1000, 40, 50, 0, 0.01, 60, 0, &err);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(rc, 0);
        if (err != 0) {
            EXPECT_EQ(err, kx::kOutOfMemoryErr) << n;
            EXPECT_EQ(k.c.interp, 0);
        }
    }
    Cluster k;
    errnum err = 1;
    ASSERT_EQ(DesignInto(k, 1000, 40, 50, 0, 0.01, 60, 0, &err), 0);
    RealArray x({1.0, 2.0, 3.0}), y;
    CxArray cx({{1.0, 2.0}}), cy;
    qhInjectResizeFailure(1, 17);
    EXPECT_EQ(FIRnarrowFilter_head(x, &k.c, y, &err), 17);
    EXPECT_EQ(err, kx::kOutOfMemoryErr);
    for (int n = 1; n <= 2; ++n) {
        kx::InjectAllocFailure(n);
        EXPECT_EQ(CxSigFIRnarrowFilter_head(cx, &k.c, cy, &err), 0);
        kx::InjectAllocFailure(0);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
        EXPECT_EQ(cy.size(), 0);
    }
    kx::InjectAllocFailure(1);
    EXPECT_EQ(FIRnarrowFilter_head(x, &k.c, y, &err), 0);
    kx::InjectAllocFailure(0);
    EXPECT_EQ(err, kx::kOutOfMemoryErr);
    EXPECT_EQ(y.size(), 0);
}

}  // namespace
