// Deconvolution against scipy.signal.deconvolve on y = u * h, both paths, the order
// of the argument checks and refused workspaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kestrel/timeseries.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "timeSeries/TimeSeries.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

using kxtest::RealArray;

TEST(Deconvolution, RecoversTheFactorOnBothPaths)
{
    // [1, .5] and the delay divide spectra; [1, 1] has a null at N/2 and divides in
    // time; the random h go up to 64 taps and 4096 samples.
    for (const auto& r : kxtest::LoadTable("streaming/deconvolution.txt")) {
        size_t pos = 0;
        const sizenum nh = static_cast<sizenum>(r[pos++]), ny = static_cast<sizenum>(r[pos++]);
        const auto h = kxtest::Take(r, pos, nh), y = kxtest::Take(r, pos, ny), u = kxtest::Take(r, pos, ny - nh + 1);
        RealArray yH(y), hH(h);
        errnum e = 1;
        ASSERT_EQ(Deconvolution(yH, hH, &e), 0) << "nh " << nh << " ny " << ny;
        EXPECT_EQ(e, 0);
        ASSERT_EQ(yH.size(), ny - nh + 1);
        double umax = 0;
        for (double v : u) umax = std::max(umax, std::fabs(v));
        for (size_t i = 0; i < u.size(); ++i)
            ASSERT_NEAR(yH[i], u[i], 1e-10 * umax) << "nh " << nh << " ny " << ny << " i " << i;
        EXPECT_EQ(hH.values(), h);
    }
}

TEST(Deconvolution, ArgumentChecksInOrder)
{
    struct Case {
        sizenum ny, nh;
        bool zeros;
        errnum want;
    };
    // The length limit comes first, even with h empty; an h of zeros has no divisor.
    const Case cases[] = {{8388609, 0, false, -20010}, {8388609, 3, false, -20010}, {4, 8388609, false, -20010},
                          {0, 0, false, -20003},       {5, 0, false, -20003},       {0, 2, false, -20003},
                          {3, 4, false, -20008},       {8, 3, true, -20003},        {1, 1, true, -20003}};
    for (const Case& c : cases) {
        RealArray yH(std::vector<double>(c.ny, 1.0));
        std::vector<double> h(c.nh, c.zeros ? 0.0 : 1.0);
        RealArray hH(h);
        errnum e = 0;
        EXPECT_EQ(Deconvolution(yH, hH, &e), c.want) << c.ny << " " << c.nh;
        EXPECT_EQ(e, c.want);
        EXPECT_EQ(yH.size(), 0);
        EXPECT_EQ(hH.size(), c.nh);
        if (c.nh < 100) { EXPECT_EQ(hH.values(), h); }
    }
}

TEST(Deconvolution, RefusedWorkspacesOnEachPath)
{
    // h = [1, .5] divides spectra, [1, 1] (null at N/2) filters in the time domain,
    // which needs one workspace more.
    for (const std::vector<double>& h : {std::vector<double>{1, 0.5}, std::vector<double>{1, 1}}) {
        const std::vector<double> y = {1, 3, 5, 7, 9, 11, 13, 6.5};
        int k = 1;
        for (; k < 20; ++k) {
            RealArray yH(y), hH(h);
            errnum e = 0;
            kx::InjectAllocFailure(k);
            const errnum got = Deconvolution(yH, hH, &e);
            kx::InjectAllocFailure(0);
            if (got == 0) break;
            EXPECT_EQ(got, -20001) << "allocation " << k;
            EXPECT_EQ(yH.size(), 0);
            EXPECT_EQ(hH.values(), h);
        }
        EXPECT_GE(k, h[1] == 1 ? 4 : 3) << "every workspace was refused once";
        EXPECT_LT(k, 20);
    }
}

TEST(Deconvolution, LongQuotientInTheTimeDomain)
{
    // Divisors with a null at N/2 over a million samples: the quotient must cost in
    // proportion to ny (it used to grow as ny², minutes at this length). Small integer
    // factors keep every step of the recursion exact, so u comes back exactly.
    const std::vector<std::vector<double>> divisors = {{1, 1}, {0, 1, 1}};
    for (const auto& h : divisors) {
        const size_t nu = (size_t(1) << 20) - h.size() + 1;
        std::vector<double> u(nu), y(nu + h.size() - 1, 0.0);
        for (size_t i = 0; i < nu; ++i) u[i] = double(int(i * 7919 % 13) - 6);
        for (size_t i = 0; i < nu; ++i)
            for (size_t j = 0; j < h.size(); ++j) y[i + j] += u[i] * h[j];
        RealArray yH(y), hH(h);
        errnum e = 1;
        ASSERT_EQ(Deconvolution(yH, hH, &e), 0);
        ASSERT_EQ(yH.size(), static_cast<int32_t>(nu));
        EXPECT_EQ(yH.values(), u) << "divisor of " << h.size() << " taps";
    }
}

}  // namespace
