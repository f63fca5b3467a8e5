// Elliptic integrals and Jacobi functions against mpmath tables, plus the fixed
// answers at the edges of the domain and the host selectors.
#include <gtest/gtest.h>

#include <cmath>

#include "kestrel/specialfunc.h"
#include "specialFunc/EllipticIntegrals.h"
#include "specialFunc/JacobiElliptic.h"
#include "support/Table.h"

namespace {

const double kNaN = std::nan("");
const double kPi2 = 1.5707963267948966;

// Error measured relative to max(|want|, 1): these functions are of order one
// or larger, and the amplitude grows with u.
double Err(double got, double want) { return kxtest::RelErr(got, want, 1.0); }

TEST(EllipticComplete, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/ellipke.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double m = r[0];
        // Within 7e-6 of m = 1 K is the logarithmic limit, good to about 1.5e-6.
        double tolK = 1.0 - m <= 7e-6 ? 2e-6 : 4e-16;
        EXPECT_LE(kxtest::RelErr(qxCompleteEllipticI1(m), r[1]), tolK) << "K m=" << m;
        EXPECT_LE(kxtest::RelErr(qxCompleteEllipticI2(m), r[2]), 4e-16) << "E m=" << m;
    }
}

TEST(EllipticIncomplete, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/ellipinc.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double phi = r[0], m = r[1];
        double tolK = 1.0 - m <= 7e-6 && std::fabs(phi) > kPi2 ? 2e-6 : 1e-14;
        EXPECT_LE(Err(qxEllipticI1(phi, m), r[2]), tolK) << "F phi=" << phi << " m=" << m;
        EXPECT_LE(Err(qxEllipticI2(phi, m), r[3]), 1e-14) << "E phi=" << phi << " m=" << m;
    }
}

TEST(JacobiElliptic, MatchesReferenceTable)
{
    auto t = kxtest::LoadTable("specialfunc3/jacobi.txt");
    ASSERT_GE(t.size(), 200u);
    for (const auto& r : t) {
        double u = r[0], m = r[1];
        double cn = kNaN, sn = kNaN, dn = kNaN;
        double phi = qxJacobiEllipticI(u, m, &cn, &sn, &dn);
        // The amplitude carries a relative error of a few ulps of u; so do the functions.
        double tol = 4e-15 * std::fmax(1.0, std::fabs(u));
        EXPECT_LE(std::fabs(sn - r[2]), tol) << "sn u=" << u << " m=" << m;
        EXPECT_LE(std::fabs(cn - r[3]), tol) << "cn u=" << u << " m=" << m;
        EXPECT_LE(std::fabs(dn - r[4]), tol) << "dn u=" << u << " m=" << m;
        EXPECT_LE(Err(phi, r[5]), tol) << "am u=" << u << " m=" << m;
    }
}

}  // namespace

namespace {

TEST(EllipticEdges, FixedAnswersAndReductions)
{
    const double K5 = 1.8540746773013719, E5 = 1.3506438810476755;
    EXPECT_EQ(qxCompleteEllipticI1(0.0), kPi2);
    EXPECT_EQ(qxCompleteEllipticI2(1.0), 1.0);
    EXPECT_EQ(qxCompleteEllipticI1(1.0), INFINITY);
    for (double bad : {-0.1, 1.1, kNaN, double(INFINITY), -double(INFINITY)}) {
        EXPECT_TRUE(std::isnan(qxCompleteEllipticI1(bad)));
        EXPECT_TRUE(std::isnan(qxCompleteEllipticI2(bad)));
        EXPECT_TRUE(std::isnan(qxEllipticI1(0.5, bad)));
        EXPECT_TRUE(std::isnan(qxEllipticI2(0.5, bad)));
    }
    EXPECT_TRUE(std::isnan(qxEllipticI1(INFINITY, 0.5)));
    EXPECT_EQ(qxEllipticI1(kPi2, 0.5), qxCompleteEllipticI1(0.5));
    EXPECT_EQ(qxEllipticI1(-kPi2, 0.5), -qxCompleteEllipticI1(0.5));
    EXPECT_NEAR(qxEllipticI1(3 * kPi2, 0.5), 3 * K5, 1e-14);
    EXPECT_NEAR(qxEllipticI2(3 * kPi2, 0.5), 3 * E5, 1e-14);
    EXPECT_EQ(qxEllipticI1(0.3, 0.0), 0.3);
    EXPECT_EQ(qxEllipticI2(0.3, 0.0), 0.3);
    EXPECT_NEAR(qxEllipticI2(-2.0, 1.0), -(2.0 - std::sin(2.0)), 1e-15);
    EXPECT_EQ(qxEllipticI1(2.0, 1.0), INFINITY);  // beyond the quarter period at m = 1
    // Amplitudes far beyond the int32 range of a turn count stay finite and odd.
    double big = qxEllipticI1(1e12, 0.5);
    EXPECT_NEAR(big / (1e12 / kPi2 * K5), 1.0, 1e-9);
    EXPECT_EQ(qxEllipticI1(-1e12, 0.5), -big);
}

TEST(JacobiEdges, LimitsNullOutputsAndInvalidInput)
{
    for (double m : {0.0, 1e-12, 0.5, 0.9999999999, 1.0}) {
        double cn = 7, sn = 7, dn = 7;
        EXPECT_EQ(qxJacobiEllipticI(0.0, m, &cn, &sn, &dn), 0.0);
        EXPECT_EQ(sn, 0.0);
        EXPECT_EQ(cn, 1.0);
        EXPECT_EQ(dn, 1.0);
    }
    EXPECT_NEAR(Sn(1.5, 1.0), std::tanh(1.5), 4e-16);
    EXPECT_NEAR(Cn(1.5, 1.0), 1 / std::cosh(1.5), 4e-16);
    EXPECT_NEAR(Dn(1.5, 1.0), 1 / std::cosh(1.5), 4e-16);
    // Just below m = 1 the functions keep their long period: sn(30 | 1 - 5e-10) is near -1.
    EXPECT_NEAR(Sn(30.0, 0.9999999995), -0.99998, 1e-5);
    EXPECT_TRUE(std::isnan(Sn(1.0, 2.0)));
    EXPECT_TRUE(std::isnan(Cn(kNaN, 0.5)));
    double cn = 7, sn = 7, dn = 7, phi = 7;
    JX_EllipticJ(1.0, 1.5, &cn, &sn, &dn, &phi);
    EXPECT_TRUE(std::isnan(phi));
    EXPECT_EQ(cn, 7.0);
    EXPECT_EQ(sn, 7.0);
    EXPECT_EQ(dn, 7.0);
    JX_EllipticJ(1.0, 0.5, &cn, nullptr, &dn, nullptr);
    EXPECT_NEAR(cn, Cn(1.0, 0.5), 0.0);
    EXPECT_NEAR(dn, Dn(1.0, 0.5), 0.0);
    JX_EllipticJ(1.0, 0.5, nullptr, nullptr, nullptr, &phi);
    EXPECT_EQ(phi, qxJacobiEllipticI(1.0, 0.5, nullptr, nullptr, nullptr));
}

TEST(EllipticHost, SelectorsPickCompleteOrIncompleteForm)
{
    double v = 0;
    JX_Elliptic1(0.5, kNaN, &v);
    EXPECT_EQ(v, qxCompleteEllipticI1(0.5));
    JX_Elliptic1(0.5, 1.0, &v);
    EXPECT_EQ(v, qxEllipticI1(1.0, 0.5));
    JX_Elliptic1_85(0.5, kNaN, &v, 1);
    EXPECT_EQ(v, qxCompleteEllipticI1(0.5));
    JX_Elliptic1_85(0.5, kNaN, &v, 0);
    EXPECT_TRUE(std::isnan(v));
    JX_Elliptic1_85(0.5, 1.0, &v, 2);
    EXPECT_EQ(v, qxEllipticI1(1.0, 0.5));
    JX_Elliptic2(0.5, kNaN, &v);
    EXPECT_EQ(v, qxCompleteEllipticI2(0.5));
    JX_Elliptic2(0.5, 1.0, &v);
    EXPECT_EQ(v, qxEllipticI2(1.0, 0.5));
    JX_Elliptic2_85(0.5, 3.0, &v, 1);
    EXPECT_EQ(v, qxCompleteEllipticI2(0.5));
    JX_Elliptic2_85(0.5, 1.0, &v, -1);
    EXPECT_EQ(v, qxEllipticI2(1.0, 0.5));
}

}  // namespace
