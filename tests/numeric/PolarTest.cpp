// Polar and rectangular form: magnitudes against mpmath (overflow and underflow
// guarded), phases against numpy's arctan2, the signed zeros, and the entry codes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::RealArray;

TEST(RectToPolar, AgainstMpmathAndNumpy)
{
    const auto rows = kxtest::LoadTable("numeric/polar.txt");
    std::vector<double> x, y;
    // Columns are x, y, magnitude and phase; all points then go through a single array call.
    for (const auto& r : rows) x.push_back(r[0]), y.push_back(r[1]);
    std::vector<double> mag(x.size()), ph(x.size());
    ASSERT_EQ(qxRectToPolar1D(x.data(), y.data(), static_cast<sizenum>(x.size()), mag.data(), ph.data()), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_LE(kxtest::RelErr(mag[i], rows[i][2]), 4e-16) << x[i] << ", " << y[i];
        EXPECT_LE(kxtest::RelErr(ph[i], rows[i][3]), 2.3e-16) << x[i] << ", " << y[i];  // one ulp of atan2
        // And back: within a few ulps of the magnitude.
        double bx, by;
        // Converts the computed magnitude and phase, not the table's, so errors of both directions
        // add up. A phase error moves the point by about magnitude times that error, so a small x
        // beside a large y can only be held to a bound relative to the magnitude.
        qxPolarToRect(mag[i], ph[i], &bx, &by);
        EXPECT_NEAR(bx, x[i], 8e-16 * mag[i]);
        EXPECT_NEAR(by, y[i], 8e-16 * mag[i]);
    }
}

TEST(RectToPolar, SignedZerosAndInPlace)
{
    // The first three pairs are the origin with different zero signs, where plain atan2 would give
    // pi, -0 and -pi; the conversion must return phase +0 for them. The last pair, (-1, 0), must
    // still give pi.
    const double xs[] = {-0.0, 0.0, -0.0, -1.0};
    const double ys[] = {0.0, -0.0, -0.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        double m = 7, p = 7;
        qxRectToPolar(xs[i], ys[i], &m, &p);
        if (i < 3) {
            EXPECT_EQ(m, 0);
            EXPECT_EQ(p, 0);
            // Needed besides the comparison above, because -0.0 == 0 holds.
            EXPECT_FALSE(std::signbit(p));
        } else {
            EXPECT_EQ(m, 1);
            EXPECT_EQ(p, 3.141592653589793);
        }
    }
    std::vector<double> a = {3, 2}, b = {4, 0};
    // Null outputs mean in place: x is overwritten by the magnitude and y by the phase.
    ASSERT_EQ(qxRectToPolar1D(a.data(), b.data(), 2, nullptr, nullptr), 0);
    EXPECT_EQ(a, (std::vector<double>{5, 2}));
    EXPECT_EQ(b[0], std::atan2(4.0, 3.0));
    ASSERT_EQ(qxPolarToRect1D(a.data(), b.data(), 2, nullptr, nullptr), 0);
    EXPECT_NEAR(a[0], 3, 1e-15);
    EXPECT_NEAR(b[0], 4, 1e-15);
    EXPECT_EQ(qxPolarToRect1D(a.data(), b.data(), 0, nullptr, nullptr), -20003);
}

TEST(PolarHead, InPlaceAndCodes)
{
    errnum err = 1;
    RealArray mag{2}, ph{1.5707963267948966};
    EXPECT_EQ(PolarToRect1D_head(mag, ph, &err), 0);
    EXPECT_EQ(err, 0);
    // The double nearest pi/2 has a tiny nonzero cosine, so the expected value is computed, not 0.
    EXPECT_EQ(mag[0], 2 * std::cos(1.5707963267948966));
    EXPECT_EQ(ph[0], 2);
    EXPECT_EQ(RectToPolar1D_head(mag, ph, &err), 0);
    EXPECT_NEAR(mag[0], 2, 4e-16);
    struct Case {
        std::vector<double> a, b;
        bool polarToRect;
        errnum code;
    };
    const Case cases[] = {
        {{}, {1, 2, 3}, true, -20002},  // the size mismatch replaces the empty-array code
        {{}, {}, true, -20003},
        {{1, 2}, {1}, false, -20002},
        {{}, {}, false, -20003},        // from the core
    };
    for (const Case& c : cases) {
        RealArray a(c.a), b(c.b);
        if (c.polarToRect)
            PolarToRect1D_head(a, b, &err);
        else
            RectToPolar1D_head(a, b, &err);
        // Each expected code differs from the one before it, so a call that left err untouched
        // would fail here.
        EXPECT_EQ(err, c.code);
        EXPECT_EQ(a.size(), 0);
        EXPECT_EQ(b.size(), 0);
    }
}
