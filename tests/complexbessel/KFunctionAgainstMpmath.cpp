// zbknu_ for Re z >= 0 against mpmath besselk: series (|z| <= 2), Miller with
// both start-index rules (either side of 28.67), the half-odd closed form, the
// three-scale forward recurrence, and the underflow-guarded path.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "EngineTestSupport.h"

namespace {

using cbtest::Lim;

// The base tolerance grows with the order, since the forward recurrence from
// orders near 0 adds a rounding a step (on the imaginary axis, where K is a
// Hankel function, the recurrence is only neutrally stable). In Temme's series
// with 0 < |dnu| < 0.5, 1/Gamma(1 + dnu) comes from the shifted Stirling series
// of ln Gamma, accurate only to about 4e-15 absolute on (0.5, 1.5); the difference
// (t1 - t2)/(2 dnu) and the sum near |z| = 2 amplify that to 2e-13 (20 times the
// base at random points; with exact Gamma values the same series errs below the
// base).
double KTolerance(double zr, double zi, double nu)
{
    double t = cbtest::Tolerance(zr, zi) * (1.0 + nu / 10.0);
    double dnu = std::fabs(nu - std::floor(nu + 0.5));
    if (std::hypot(zr, zi) <= 2.0 && dnu > 0.0 && dnu < 0.5) t *= 25.0;
    return t;
}

TEST(KFunction, AgainstMpmathBothScales)
{
    const auto groups = cbtest::Groups("complexbessel/besselk.txt", false);
    ASSERT_GT(groups.size(), 600u);
    int checked = 0;
    for (const auto& g : groups) {
        double nu = std::get<1>(g.first), zr = std::get<2>(g.first), zi = std::get<3>(g.first);
        const auto& m = g.second;
        for (int32 kode : {1, 2}) {
            for (int32 n : {1, 5}) {
                double yr[5], yi[5];
                int32 nz = -9;
                zbknu_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &Lim().tol, &Lim().elim, &Lim().alim);
                bool unscaledBelowRange = kode == 1 && zr > Lim().alim;
                if (unscaledBelowRange) {
                    // K is far below the double range here: every member is an underflow.
                    EXPECT_EQ(nz, n) << nu << " " << zr << " " << zi;
                    for (int k = 0; k < n; ++k) EXPECT_EQ(yr[k] == 0 && yi[k] == 0, true);
                    continue;
                }
                ASSERT_EQ(nz, 0) << "nu " << nu << " z " << zr << " " << zi << " kode " << kode;
                for (int k = 0; k < n; ++k) {
                    double rr = kode == 1 ? m[k].vr : m[k].sr, ri = kode == 1 ? m[k].vi : m[k].si;
                    if (std::isnan(rr)) continue;
                    double e = cbtest::ModErr(yr[k], yi[k], rr, ri);
                    EXPECT_LE(e, KTolerance(zr, zi, nu + k)) << "nu " << nu + k << " z " << zr << " " << zi << " kode " << kode
                                      << " n " << n << " got " << yr[k] << " " << yi[k];
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 8000);
}

TEST(KFunction, HalfOddOrderIsTheClosedForm)
{
    // K(1/2, z) = sqrt(pi/(2z)) exp(-z) on both sides of |z| = 2.
    for (double zr : {0.3, 1.9, 2.5, 40.0}) {
        double zi = 0.7, nu = 0.5, yr, yi;
        int32 kode = 1, n = 1, nz;
        zbknu_(&zr, &zi, &nu, &kode, &n, &yr, &yi, &nz, &Lim().tol, &Lim().elim, &Lim().alim);
        std::complex<double> z(zr, zi);
        std::complex<double> want = std::sqrt(1.5707963267948966 / z) * std::exp(-z);
        EXPECT_EQ(nz, 0);
        EXPECT_LE(cbtest::ModErr(yr, yi, want.real(), want.imag()), 4e-16) << zr;
    }
}

TEST(KFunction, UnderflowGuardedPathZerosLeadingMembers)
{
    // Runs of members at Re z > alim crossing exp(-elim): members well below the
    // limit are the leading zeros counted in nz, members well above are accurate.
    // Runs 2 and 3 start high enough to be on scale before the recurrence ends.
    std::map<int, std::vector<std::vector<double>>> runs;
    for (const auto& r : kxtest::LoadTable("complexbessel/kunder.txt")) runs[int(r[0])].push_back(r);
    ASSERT_EQ(runs.size(), 4u);
    for (const auto& run : runs) {
        const auto& rows = run.second;
        double nu = rows[0][1], zr = rows[0][2], zi = rows[0][3];
        int32 n = static_cast<int32>(rows.size()), kode = 1, nz = -9;
        std::vector<double> yr(n), yi(n);
        zbknu_(&zr, &zi, &nu, &kode, &n, yr.data(), yi.data(), &nz, &Lim().tol, &Lim().elim, &Lim().alim);
        ASSERT_GE(nz, 0);
        ASSERT_LT(nz, n);
        if (run.first < 2) {
            EXPECT_GT(nz, 0);
        }
        for (int k = 0; k < n; ++k) {
            double lnk = rows[k][5];
            if (k < nz) {
                EXPECT_TRUE(yr[k] == 0 && yi[k] == 0) << "member " << k;
                EXPECT_LT(lnk, -Lim().elim + 3) << "member " << k << " zeroed although on scale";
            } else {
                EXPECT_GT(lnk, -Lim().elim - 1) << "member " << k << " kept although far below range";
                EXPECT_LE(cbtest::ModErr(yr[k], yi[k], rows[k][6], rows[k][7]), cbtest::kNearRangeLimitTol) << "member " << k;
            }
            if (lnk < -Lim().elim - 1) {
                EXPECT_LT(k, nz) << "member " << k;
            }
        }
    }
}

}  // namespace
