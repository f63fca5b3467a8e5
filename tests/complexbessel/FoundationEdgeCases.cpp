// Machine constants, derived limits, complex arithmetic, log-gamma and the
// underflow test at the values and edges the engine relies on.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "EngineTestSupport.h"
#include "specialFunc/AmosCoefficientTables.h"

namespace {

double Ulp(double x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

TEST(MachineConstants, TablesAndIndexEdges)
{
    struct { int32 i; int32 want; } ints[] = {{0, -1}, {17, -1}, {-5, -1}, {1, 5}, {9, 2147483647},
                                             {13, 127}, {14, 53}, {15, -1021}, {16, 1023}, {3, 0}, {4, 0}};
    for (auto c : ints) EXPECT_EQ(qxI1mach_(&c.i), c.want) << "index " << c.i;

    struct { int32 i; double want; } dbl[] = {{1, 2.23e-308}, {2, 1.79e+308}, {3, 1.11e-16},
                                             {4, 2.22e-16}, {5, 0.3010299956639812}};
    for (auto c : dbl) EXPECT_EQ(qxD1mach_(&c.i), c.want) << "index " << c.i;
    // The stored decimal, not the IEEE spacing.
    int32 four = 4;
    EXPECT_NE(qxD1mach_(&four), DBL_EPSILON);
    for (int32 i : {0, 6, -1}) EXPECT_TRUE(std::isnan(qxD1mach_(&i))) << "index " << i;
}

TEST(MachineConstants, DerivedLimits)
{
    const auto& p = cbtest::Lim();
    EXPECT_EQ(p.tol, 2.22e-16);
    EXPECT_NEAR(p.elim, 700.92, 0.005);
    EXPECT_NEAR(p.alim, 664.87, 0.005);
    EXPECT_NEAR(p.rl, 21.78, 0.005);
    EXPECT_NEAR(p.fnul, 85.92, 0.005);
    EXPECT_EQ(p.lim, 2147483647 * 0.5);
}

TEST(ComplexArithmetic, EdgeValues)
{
    double br = 7, bi = 7;
    double ar = -4, ai = 0;
    zsqrt_(&ar, &ai, &br, &bi);
    EXPECT_EQ(br, 0.0);
    EXPECT_EQ(bi, 2.0);
    ar = 0, ai = -2;
    zsqrt_(&ar, &ai, &br, &bi);
    EXPECT_LE(std::fabs(br - 1.0), Ulp(1.0));
    EXPECT_LE(std::fabs(bi + 1.0), Ulp(1.0));
    ar = 3, ai = -4;  // general branch: sqrt(3 - 4i) = 2 - i
    zsqrt_(&ar, &ai, &br, &bi);
    EXPECT_NEAR(br, 2.0, 4e-16);
    EXPECT_NEAR(bi, -1.0, 4e-16);

    int32 ierr = 5;
    ar = -1, ai = 0;
    zlog_(&ar, &ai, &br, &bi, &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(br, 0.0);
    EXPECT_EQ(bi, 3.141592653589793);
    ar = -1, ai = -1e-300;  // just below the cut: argument near -pi
    zlog_(&ar, &ai, &br, &bi, &ierr);
    EXPECT_NEAR(bi, -3.141592653589793, 1e-15);
    br = 11, bi = 12;
    ar = 0, ai = 0;
    zlog_(&ar, &ai, &br, &bi, &ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(br, 11.0);  // left unwritten
    EXPECT_EQ(bi, 12.0);

    ar = 3e300, ai = 4e300;
    EXPECT_NEAR(zabs_(&ar, &ai), 5e300, 2 * Ulp(5e300));
    ar = 3e-310, ai = -4e-310;  // subnormal parts: no square underflows
    EXPECT_NEAR(zabs_(&ar, &ai), 5e-310, 1e-323);

    // Division of large by large without forming |b|^2.
    ar = 1e300, ai = 1e300;
    double cr, ci, dr = 1e200, di = 1e200;
    zdiv_(&ar, &ai, &dr, &di, &cr, &ci);
    EXPECT_NEAR(cr, 1e100, 1e85);
    EXPECT_NEAR(ci, 0.0, 1e85);
    ar = 1e-300, ai = 2e-300, dr = 3e-300, di = 4e-300;  // (1+2i)/(3+4i) = (11 + 2i)/25
    zdiv_(&ar, &ai, &dr, &di, &cr, &ci);
    EXPECT_NEAR(cr, 0.44, 1e-15);
    EXPECT_NEAR(ci, 0.08, 1e-15);
    // Aliasing: output over input.
    ar = 1, ai = 2, dr = 3, di = 4;
    zmlt_(&ar, &ai, &dr, &di, &ar, &ai);
    EXPECT_EQ(ar, -5.0);
    EXPECT_EQ(ai, 10.0);

    double a = 2, b = -0.0;
    EXPECT_EQ(d_sign(&a, &b), 2.0);
    b = -1e-300;
    EXPECT_EQ(d_sign(&a, &b), -2.0);
}

TEST(LogGamma, TableSeriesAndDomain)
{
    int32 ierr = 9;
    double z = 5;
    EXPECT_EQ(dgamln_(&z, &ierr), std::log(24.0));
    EXPECT_EQ(ierr, 0);
    // Non-integer and large arguments against math.lgamma: the shifted series
    // below 7, the plain series above.
    for (const auto& r : kxtest::LoadTable("complexbessel/outside_coefficients.txt")) {
        if (r[0] != 3) continue;
        double zz = r[1];
        double got = dgamln_(&zz, &ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_LE(std::fabs(got - r[2]), 4e-16 * std::fabs(r[2]) + 2e-16) << "z = " << zz;
    }
    for (double bad : {0.0, -3.0, -0.5}) {
        z = bad;
        EXPECT_EQ(dgamln_(&z, &ierr), -1.0);
        EXPECT_EQ(ierr, 1);
    }
}

TEST(UnderflowCheck, PhaseLossRule)
{
    const double tol = 2.22e-16, ascle = 1e-290;
    struct { double yr, yi; int32 want; } cases[] = {
        {1e-200, 1e-250, 0},   // both parts above ascle
        {1e-300, 1e-300, 1},   // smaller part not negligible: phase would be lost
        {1e-300, 0.0, 0},      // smaller part below tol times the larger: accepted
        {1e-280, 1e-300, 0},   // larger part beyond smaller/tol
        {1e-290, 1e-292, 1},
    };
    for (auto c : cases) {
        int32 nz = -7;
        zuchk_(&c.yr, &c.yi, &nz, &ascle, &tol);
        EXPECT_EQ(nz, c.want) << c.yr << " " << c.yi;
    }
}

TEST(ContinuationSum, UnderflowOfTheTwoTerms)
{
    // s1 is brought to the scaling of s2 by exp(-2z) unless it would fall below
    // exp(-alim); both are zeroed when neither exceeds ascle.
    const double alim = cbtest::Lim().alim, ascle = 1e-289;
    struct {
        double zr, zi, s1r, s1i, s2r, s2i;
        double w1r, w1i, w2r, w2i;
        int32 nz, iuf;  // iuf starts at 3
    } cases[] = {
        {0.0, 1.5707963267948966, 3, 4, 1, 0, -3, -4, 1, 0, 0, 4},   // exp(-i pi) = -1
        {1.0, 0.0, 7.38905609893065, 0, 0, 2, 1, 0, 0, 2, 0, 4},      // e^2 e^-2 = 1
        {400.0, 0.0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 3},                  // s1 lost below exp(-alim)
        {400.0, 0.0, 1, 1, 1e-300, 0, 0, 0, 0, 0, 1, 0},             // both below ascle
        {0.0, 0.0, 0, 0, 5, 6, 0, 0, 5, 6, 0, 3},                    // s1 = 0 stays 0
    };
    for (const auto& c : cases) {
        double s1r = c.s1r, s1i = c.s1i, s2r = c.s2r, s2i = c.s2i;
        int32 nz = -9, iuf = 3;
        zs1s2_(&c.zr, &c.zi, &s1r, &s1i, &s2r, &s2i, &nz, &ascle, &alim, &iuf);
        EXPECT_EQ(nz, c.nz) << c.zr << " " << c.s1r;
        EXPECT_EQ(iuf, c.iuf) << c.zr << " " << c.s1r;
        EXPECT_NEAR(s1r, c.w1r, 4e-15 * (1 + std::fabs(c.w1r)));
        EXPECT_NEAR(s1i, c.w1i, 4e-15 * (1 + std::fabs(c.w1i)));
        EXPECT_EQ(s2r, c.w2r);
        EXPECT_EQ(s2i, c.w2i);
    }
}

TEST(GeneratedTables, AgainstOutsideValues)
{
    // c_2k of 1/Gamma(z) = sum c_k z^k (Abramowitz & Stegun 6.1.34, 16 digits).
    const double as[4] = {0.5772156649015329, -0.0420026350340952, -0.0421977345555443, 0.0072189432466631};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(kx::amos::kTemmeG1[k], as[k], 1e-16) << "cc " << k + 1;
    EXPECT_EQ(kx::amos::kStirling[0], 1.0 / 12);
    EXPECT_EQ(kx::amos::kStirling[1], -1.0 / 360);
    EXPECT_EQ(kx::amos::kStirling[2], 1.0 / 1260);
    EXPECT_EQ(kx::amos::kLnGammaOfInteger[4], std::log(24.0));
    for (const auto& r : kxtest::LoadTable("complexbessel/outside_coefficients.txt")) {
        int k = static_cast<int>(r[1]);
        if (r[0] == 1) {
            // scipy's Bernoulli numbers are themselves computed in floating point
            // (1.7e-12 relative at worst).
            EXPECT_LE(kxtest::RelErr(kx::amos::kStirling[k - 1], r[2]), 5e-12) << "Stirling " << k;
        } else if (r[0] == 2) {
            // math.lgamma is itself up to 3 units off at integers (lgamma(3) is one
            // unit below ln 2 twice over): within 3 units of it ...
            EXPECT_LE(std::fabs(kx::amos::kLnGammaOfInteger[k - 1] - r[2]), 3 * Ulp(r[2])) << "lgamma " << k;
        } else if (r[0] == 4) {
            // ... and within one unit of ln((k - 1)!) formed from the exact integer.
            EXPECT_LE(std::fabs(kx::amos::kLnGammaOfInteger[k - 1] - r[2]), Ulp(r[2])) << "log fact " << k;
        }
    }
}

}  // namespace
