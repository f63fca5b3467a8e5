// Result codes and output handling of the 1-D cores and entry points.
#include <gtest/gtest.h>

#include <climits>

#include "Fixtures.h"
#include "timeSeries/TimeSeries.h"

namespace {

using kxtest::CxArray;
using kxtest::RealArray;

const std::vector<double> kX = {1.0, -2.0, 0.5}, kY = {3.0, 0.25};
const std::vector<complexnum> kCx = {{1.0, 1.0}, {-2.0, 0.5}}, kCy = {{0.5, -1.0}, {2.0, 0.0}, {1.0, 3.0}};

enum Entry { kConvolution, kRxy80, kRxy };

struct DsperrCase {
    const char* what;
    Entry entry;
    bool emptyX, emptyY;
    intnum domain, norm;
    int failResize;  // 1: the output's resize fails with host code 7
    errnum want;
};

// Every error leaves cHandle with 0 elements, reports its code in dsperr and
// returns 0. An unknown domain is refused (the core would write nothing).
TEST(ConvolutionEntryPoints, DsperrFrameCodesEmptyTheOutput)
{
    const DsperrCase cases[] = {
        {"empty y", kConvolution, false, true, 0, 0, 0, -20003},
        {"empty x", kRxy80, true, false, 1, 0, 0, -20003},
        {"domain 2", kConvolution, false, false, 2, 0, 0, -20061},
        {"domain -1", kRxy, false, false, -1, 0, 0, -20061},
        {"domain 5 with a valid norm", kRxy80, false, false, 5, 1, 0, -20061},
        {"norm 5", kRxy80, false, false, 0, 5, 0, -20061},
        {"norm 5, FFT", kRxy80, false, false, 1, 5, 0, -20061},
        {"resize failure", kConvolution, false, false, 0, 0, 1, -20001},
        {"resize failure", kRxy, false, false, 1, 0, 1, -20001},
    };
    for (const DsperrCase& c : cases) {
        SCOPED_TRACE(c.what);
        RealArray x(c.emptyX ? std::vector<double>{} : kX), y(c.emptyY ? std::vector<double>{} : kY);
        RealArray out({9.0, 9.0, 9.0, 9.0, 9.0, 9.0});
        intnum domain = c.domain;
        errnum err = 1;
        if (c.failResize) qhInjectResizeFailure(1, 7);
        errnum rc = c.entry == kConvolution ? Convolution(x, y, out, &domain, &err)
                    : c.entry == kRxy80     ? Rxy80(x, y, out, &domain, c.norm, &err)
                                            : Rxy(x, y, out, &domain, &err);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(err, c.want);
        EXPECT_EQ(out.size(), 0);
    }
}

TEST(ConvolutionEntryPoints, CxConvolutionCodes)
{
    struct Case {
        const char* what;
        bool emptyY;
        intnum domain, convOrCorr, norm;
        int failResize;
        errnum want;
        int32_t wantSize;  // -1: untouched (its 4 sentinel values)
    } cases[] = {
        {"empty y leaves the output untouched", true, 0, 0, 0, 0, -20003, -1},
        {"norm 3 with correlation", false, 0, 1, 3, 0, -20061, 0},
        {"norm -1 with correlation, FFT", false, 1, 2, -1, 0, -20061, 0},
        {"norm 3 ignored by convolution", false, 0, 0, 3, 0, 0, 4},
        {"domain 2", false, 2, 0, 0, 0, -20061, 0},
        {"domain 2, correlation", false, 2, 1, 1, 0, -20061, 0},
        {"resize failure gives the host's code", false, 0, 0, 0, 1, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CxArray x(kCx), y(c.emptyY ? std::vector<complexnum>{} : kCy);
        CxArray out({{9, 9}, {9, 9}, {9, 9}, {9, 9}});
        if (c.failResize) qhInjectResizeFailure(1, 7);
        EXPECT_EQ(CxConvolution(x, y, out, c.domain, c.convOrCorr, c.norm), c.want);
        qhInjectResizeFailure(0, 0);
        if (c.wantSize < 0) {
            ASSERT_EQ(out.size(), 4);
            for (const complexnum& v : out.values()) EXPECT_EQ(v.re, 9.0);
        } else {
            EXPECT_EQ(out.size(), c.wantSize);
        }
    }
}

TEST(ConvolutionEntryPoints, AutoCorrelationErrors)
{
    errnum err = 0;
    RealArray empty;
    EXPECT_EQ(AutoCorrelation80(empty, 0, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_EQ(empty.size(), 0);

    // A core error (bad norm) keeps the 2n - 1 computed elements.
    RealArray x(kX);
    EXPECT_EQ(AutoCorrelation80(x, 5, &err), 0);
    EXPECT_EQ(err, -20061);
    ASSERT_EQ(x.size(), 5);
    EXPECT_DOUBLE_EQ(x[2], 1.0 + 4.0 + 0.25);

    // A failed resize: -20001 and the array as it was.
    RealArray y(kX);
    qhInjectResizeFailure(1, 7);
    EXPECT_EQ(AutoCorrelation(y, &err), 0);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(err, -20001);
    EXPECT_EQ(y.values(), kX);
}

// An input that is also the output is read before the output is written.
TEST(ConvolutionEntryPoints, OutputSameAsInput)
{
    std::vector<double> want(4);
    ASSERT_EQ(qxConvolve(kX.data(), 3, kY.data(), 2, 0, want.data()), 0);
    for (intnum domain : {0, 1}) {
        RealArray x(kX), y(kY);
        errnum err = 1;
        EXPECT_EQ(Convolution(x, y, x, &domain, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_LE(tst::MaxErr(x.values(), want), 1e-15);
    }
    std::vector<complexnum> cwant(4);
    ASSERT_EQ(qxCxCorrelation(kCx.data(), 2, kCy.data(), 3, cwant.data(), 0, 0), 0);
    CxArray x(kCx), y(kCy);
    EXPECT_EQ(CxConvolution(x, y, y, 0, 1, 0), 0);
    EXPECT_LE(tst::MaxErr(y.values(), cwant), 1e-15);
}

// The cores' own contracts, on which polynomial and filter code rely.
TEST(ConvolutionCores, CodesAndUntouchedOutputs)
{
    std::vector<double> out(4, 9.0);
    EXPECT_EQ(qxConvolve(kX.data(), 3, kY.data(), 2, 2, out.data()), 0);  // unknown domain: nothing written
    EXPECT_EQ(out, std::vector<double>(4, 9.0));
    EXPECT_EQ(qxConvolve(kX.data(), 0, kY.data(), 2, 0, out.data()), -20003);
    EXPECT_EQ(qxConvolve(kX.data(), 3, kY.data(), -1, 1, out.data()), -20003);
    EXPECT_EQ(out, std::vector<double>(4, 9.0));
    EXPECT_EQ(qxCorrelate(kX.data(), 3, kY.data(), 0, 0, out.data(), 0), -20003);

    std::vector<complexnum> cout(4, complexnum{9, 9});
    EXPECT_EQ(qxCxConvolve(kCx.data(), 2, kCy.data(), 3, cout.data(), 2), -20061);
    EXPECT_EQ(qxCxConvolve(kCx.data(), 0, kCy.data(), 3, cout.data(), 0), -20003);
    EXPECT_EQ(qxCxCorrelation(kCx.data(), 2, kCy.data(), 0, cout.data(), 0, 0), -20003);
    EXPECT_EQ(qxCxCorrelation(kCx.data(), 2, kCy.data(), 3, cout.data(), 7, 0), -20061);
    for (const complexnum& v : cout) EXPECT_EQ(v.re, 9.0);
    // A bad norm: the complex correlation is computed, then reported.
    EXPECT_EQ(qxCxCorrelation(kCx.data(), 2, kCy.data(), 3, cout.data(), 0, 3), -20061);

    // nx + ny - 1 beyond int32: -20001 before anything is read or written (the
    // counts are far larger than the arrays).
    const sizenum big = INT_MAX / 2 + 2;
    EXPECT_EQ(qxConvolve(kX.data(), big, kY.data(), big, 0, out.data()), -20001);
    EXPECT_EQ(qxConvolve(kX.data(), big, kY.data(), big, 1, out.data()), -20001);
    EXPECT_EQ(qxCorrelate(kX.data(), big, kY.data(), big, 1, out.data(), 0), -20001);
    EXPECT_EQ(qxCxConvolve(kCx.data(), big, kCy.data(), big, cout.data(), 1), -20001);
    EXPECT_EQ(qxCxCorrelation(kCx.data(), big, kCy.data(), big, cout.data(), 0, 0), -20001);

    // The entry points refuse such an output before resizing or reading anything
    // (size words forged far beyond the one element each array holds).
    RealArray x({1.0}), y({2.0}), c;
    CxArray cx({{1, 0}}), cy({{2, 0}}), cc;
    (*x.handle())->dimSize = (*y.handle())->dimSize = big;
    (*cx.handle())->dimSize = (*cy.handle())->dimSize = big;
    intnum domain = 1;
    errnum err = 0;
    EXPECT_EQ(Convolution(x, y, c, &domain, &err), 0);
    EXPECT_EQ(err, -20001);
    EXPECT_EQ(CxConvolution(cx, cy, cc, 1, 0, 0), -20001);
    EXPECT_EQ(c.size(), 0);
    EXPECT_EQ(cc.size(), 0);
}

}  // namespace
