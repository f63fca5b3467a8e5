// Airy functions through the host entry point against mpmath, and their fixed
// answers beyond the range and at the infinities.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/Airy.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");
const double kInf = INFINITY;

// For x < 0 the functions oscillate: error against the modulus √(Ai² + Bi²) (or
// of the derivatives), and the phase ζ = (2/3)|x|^(3/2) is itself only known to
// ε ζ, which the tolerance allows. For x >= 0 the error is relative.
TEST(Airy, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc2/airy.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double x = r[0], out[4];
        JX_Airy(x, &out[0], &out[1], &out[2], &out[3]);
        for (int k = 0; k < 4; ++k) {
            double err, tol;
            if (x < 0) {
                double modulus = k < 2 ? std::hypot(r[1], r[2]) : std::hypot(r[3], r[4]);
                err = std::fabs(out[k] - r[k + 1]) / modulus;
                tol = 5e-15 + 4 * DBL_EPSILON * (2.0 / 3.0) * std::pow(-x, 1.5);
            } else {
                err = kxtest::RelErr(out[k], r[k + 1]);
                tol = 2e-13;  // e^(±ζ) with ζ up to 706
            }
            EXPECT_LE(err, tol) << "x=" << x << " output " << k;
        }
    }
}

TEST(Airy, FixedAnswersOutsideTheRange)
{
    struct { double x, ai, bi, dai, dbi; } cases[] = {
        {kInf, 0, kInf, 0, DBL_MAX},
        {103.89200000000001, 0, kInf, 0, DBL_MAX},
        {-kInf, 0, 0, 0, DBL_MAX},
    };
    for (const auto& k : cases) {
        double v[4];
        qxAiry(k.x, &v[0], &v[1], &v[2], &v[3]);
        EXPECT_EQ(v[0], k.ai);
        EXPECT_EQ(v[1], k.bi);
        EXPECT_EQ(v[2], k.dai);
        EXPECT_EQ(v[3], k.dbi);
    }
    double v[4];
    qxAiry(kNaN, &v[0], &v[1], &v[2], &v[3]);
    for (double d : v) EXPECT_TRUE(std::isnan(d));
    EXPECT_GT(qxAi(103.892), 0.0);
    EXPECT_EQ(qxAi(103.89200000000001), 0.0);
    EXPECT_EQ(qxBi(103.89200000000001), kInf);
    EXPECT_EQ(qxAi(-kInf), 0.0);
    EXPECT_EQ(qxBi(-kInf), 0.0);
    EXPECT_TRUE(std::isnan(qxAi(kNaN)));
    EXPECT_EQ(qxAi(0), 0.3550280538878172);
    EXPECT_EQ(qxBi(0), 0.6149266274460007);
}

TEST(Airy, DerivativesOnlyWhereRequested)
{
    const double sentinel = 12345.0;
    double ai, bi, dai = sentinel, dbi = sentinel;
    JX_Airy(1.5, &ai, &bi, nullptr, nullptr);
    EXPECT_EQ(ai, qxAi(1.5));
    EXPECT_EQ(bi, qxBi(1.5));
    // A derivative pointer missing on either side is skipped, not written through.
    JX_Airy(1.5, &ai, &bi, &dai, nullptr);
    EXPECT_NE(dai, sentinel);
    JX_Airy(-3.5, &ai, &bi, nullptr, &dbi);
    EXPECT_NE(dbi, sentinel);
    double all[4];
    qxAiry(-3.5, &all[0], &all[1], &all[2], &all[3]);
    EXPECT_EQ(dbi, all[3]);
    bi = sentinel;
    JX_Airy(-3.5, nullptr, &bi, nullptr, nullptr);  // a missing value pointer is skipped too
    EXPECT_EQ(bi, all[1]);
}

}  // namespace
