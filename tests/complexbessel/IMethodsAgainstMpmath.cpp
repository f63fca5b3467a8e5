// The five methods for I, each in its own region, against mpmath besseli, and
// the status each reports at the edges of its region.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace {

using cbtest::Lim;

enum Region { kSeries = 1, kMiller = 2, kWronskian = 3, kLargeArg = 4 };

// Calls the method of a region for n members; nz as the method reports it.
int32 Method(int region, double zr, double zi, double nu, int32 kode, int32 n, double* yr, double* yi)
{
    const auto& p = Lim();
    int32 nz = -9;
    double cwr[2], cwi[2];
    switch (region) {
    case kSeries: zseri_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol, &p.elim, &p.alim); break;
    case kMiller: zmlri_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol); break;
    case kWronskian: zwrsk_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, cwr, cwi, &p.tol, &p.elim, &p.alim); break;
    default: zasyi_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.rl, &p.tol, &p.elim, &p.alim); break;
    }
    return nz;
}

TEST(IMethods, EachInItsRegionAgainstMpmath)
{
    const auto groups = cbtest::Groups("complexbessel/besseli.txt", true);
    int checked[5] = {0, 0, 0, 0, 0};
    for (const auto& g : groups) {
        int region = static_cast<int>(std::get<0>(g.first));
        double nu = std::get<1>(g.first), zr = std::get<2>(g.first), zi = std::get<3>(g.first);
        const auto& m = g.second;
        // Miller's normalising sum starts from bk = exp(lnGamma(kk + 2 fnf + 1) -
        // lnGamma(kk + 1) - lnGamma(2 fnf + 1)) with kk up to about 100: each log-gamma
        // near 200 ... 360 carries an absolute rounding of 3e-14 ... 6e-14, which
        // becomes relative error of every member (up to 6.3 times the base at random
        // points; the truncation at the start index costs nothing measurable). The
        // Wronskian inherits the error of K's forward recurrence up to the order.
        double tol = cbtest::Tolerance(zr, zi);
        if (region == kMiller) tol *= 10.0;
        if (region == kWronskian) tol *= 1.0 + (nu + 4) / 10.0;
        for (int32 kode : {1, 2}) {
            if (kode == 1 && std::isnan(m[4].vr)) continue;  // beyond the double range
            for (int32 n : {1, 2, 5}) {
                double yr[5] = {0}, yi[5] = {0};
                int32 nz = Method(region, zr, zi, nu, kode, n, yr, yi);
                ASSERT_EQ(nz, 0) << "region " << region << " nu " << nu << " z " << zr << " " << zi
                                 << " kode " << kode << " n " << n;
                for (int k = 0; k < n; ++k) {
                    double rr = kode == 1 ? m[k].vr : m[k].sr, ri = kode == 1 ? m[k].vi : m[k].si;
                    EXPECT_LE(cbtest::ModErr(yr[k], yi[k], rr, ri), tol * m[k].cond)
                        << "region " << region << " nu " << nu + k << " z " << zr << " " << zi << " kode "
                        << kode << " n " << n << " got " << yr[k] << " " << yi[k] << " want " << rr << " " << ri;
                    ++checked[region];
                }
            }
        }
    }
    for (int r = 1; r <= 4; ++r) EXPECT_GT(checked[r], 500) << "region " << r;
}

TEST(IMethods, RatiosAgainstMpmath)
{
    std::map<cbtest::Key, std::vector<std::vector<double>>> pts;
    for (const auto& r : kxtest::LoadTable("complexbessel/ratios.txt")) pts[{0, r[0], r[1], r[2]}].push_back(r);
    for (const auto& p : pts) {
        double nu = std::get<1>(p.first), zr = std::get<2>(p.first), zi = std::get<3>(p.first);
        for (int32 n : {1, 5}) {
            double cr[5], ci[5];
            zrati_(&zr, &zi, &nu, &n, cr, ci, &Lim().tol);
            for (int k = 0; k < n; ++k)
                EXPECT_LE(cbtest::ModErr(cr[k], ci[k], p.second[k][4], p.second[k][5]),
                          cbtest::Tolerance(zr, zi) * p.second[k][6])
                    << "nu " << nu << " k " << k + 1 << " z " << zr << " " << zi << " n " << n;
        }
    }
}

TEST(SeriesEdges, ZeroAndTinyArgument)
{
    // z = 0 is exact with nz = 0; below 1000 D1MACH(1) the same values, counted as underflow.
    struct { double zr, zi, nu; int32 n, nz; } cases[] = {
        {0.0, 0.0, 0.0, 3, 0}, {0.0, 0.0, 1.5, 3, 0}, {1e-306, 1e-307, 0.0, 3, 2},
        {1e-306, 0.0, 2.0, 3, 3}, {0.0, -2e-306, 0.0, 1, 0},
    };
    for (auto c : cases) {
        double yr[3] = {7, 7, 7}, yi[3] = {7, 7, 7};
        int32 nz = Method(kSeries, c.zr, c.zi, c.nu, 1, c.n, yr, yi);
        EXPECT_EQ(nz, c.nz) << c.zr << " " << c.nu;
        for (int k = 0; k < c.n; ++k) {
            EXPECT_EQ(yr[k], k == 0 && c.nu == 0 ? 1.0 : 0.0);
            EXPECT_EQ(yi[k], 0.0);
        }
        if (c.n < 3) {
            EXPECT_EQ(yr[2], 7.0);  // nothing beyond n is written
        }
    }
}

TEST(SeriesEdges, UnderflowSigns)
{
    // z = 1e-8, orders 30 ... 34: members 33 and 34 lie below exp(-elim), the
    // series stays the right method (|z^2/4| below the order): nz = 2, the rest valid
    // (member 32 near exp(-693) comes through the scaled recurrence).
    {
        double zr = 1e-8, zi = 0.0, nu = 30, yr[5], yi[5];
        int32 nz = Method(kSeries, zr, zi, nu, 1, 5, yr, yi);
        EXPECT_EQ(nz, 2);
        EXPECT_EQ(yr[3], 0.0);
        EXPECT_EQ(yr[4], 0.0);
        const auto ref = kxtest::LoadTable("complexbessel/iedge.txt");
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(cbtest::ModErr(yr[k], yi[k], ref[k][4], ref[k][5]), cbtest::kNearRangeLimitTol)
                << "order " << nu + k;
        }
        // The reference itself lies below exp(-elim) where the series reports underflow.
        EXPECT_LT(std::log(ref[3][4]), -Lim().elim);
    }
    {
        // |z^2/4| = 400 above the order 399 at the underflowing top member: nz = -1,
        // only the top member is touched.
        double zr = 40.0, zi = 0.0, nu = 395, yr[5] = {7, 7, 7, 7, 7}, yi[5] = {7, 7, 7, 7, 7};
        int32 nz = Method(kSeries, zr, zi, nu, 1, 5, yr, yi);
        EXPECT_EQ(nz, -1);
        EXPECT_EQ(yr[4], 0.0);
        EXPECT_EQ(yi[4], 0.0);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(yr[k], 7.0);
    }
}

TEST(MethodStatus, NoConvergenceAndOverflow)
{
    double yr[3] = {7, 7, 7}, yi[3] = {7, 7, 7};
    // Miller far outside its region: the start-index search does not converge in 80 steps.
    EXPECT_EQ(Method(kMiller, 1e4, 0.0, 0.0, 1, 3, yr, yi), -2);
    EXPECT_EQ(Method(kMiller, 300.0, 300.0, 2.0, 2, 3, yr, yi), -2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(yr[k], 7.0);  // outputs not written

    // Large argument with Re z beyond elim: overflow unscaled, computed scaled.
    EXPECT_EQ(Method(kLargeArg, 710.0, 5.0, 0.5, 1, 3, yr, yi), -1);
    EXPECT_EQ(Method(kLargeArg, 710.0, 5.0, 0.5, 2, 3, yr, yi), 0);
    EXPECT_GT(yr[0], 0.0);

    // Wronskian when the K pair underflows unscaled (Re z above alim): -1.
    EXPECT_EQ(Method(kWronskian, 800.0, 0.0, 1.0, 1, 2, yr, yi), -1);
}

TEST(MethodStatus, RealAxisGivesRealMembers)
{
    for (int region : {kSeries, kMiller, kWronskian, kLargeArg}) {
        double x = region == kSeries ? 1.5 : region == kMiller ? 9.0 : region == kWronskian ? 30.0 : 60.0;
        double nu = region == kWronskian ? 12.3 : 0.7;
        for (int32 kode : {1, 2}) {
            double yr[5], yi[5];
            ASSERT_EQ(Method(region, x, 0.0, nu, kode, 5, yr, yi), 0);
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(yi[k], 0.0) << "region " << region << " member " << k;
                EXPECT_GT(yr[k], 0.0);
            }
        }
    }
}

}  // namespace

namespace {

TEST(MethodStatus, NoMembersAskedForTouchesNothing)
{
    // n = 0 lies outside what the callers pass: nothing may be written.
    const auto& p = Lim();
    for (int32 n : {0, -3}) {
        double yr[1] = {7}, yi[1] = {7}, cwr[2], cwi[2], zr = 3.0, zi = 1.0, nu = 0.5, rz = 0.6, rzi = -0.2;
        double ascle = 1e-289;
        int32 kode = 1, nz = -9;
        auto untouched = [&](const char* what) {
            EXPECT_EQ(yr[0], 7.0) << what;
            EXPECT_EQ(yi[0], 7.0) << what;
            EXPECT_EQ(nz, 0) << what;
            nz = -9;
        };
        zbknu_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol, &p.elim, &p.alim);
        untouched("zbknu_");
        zkscl_(&zr, &zi, &nu, &n, yr, yi, &nz, &rz, &rzi, &ascle, &p.tol, &p.elim);
        untouched("zkscl_");
        zseri_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol, &p.elim, &p.alim);
        untouched("zseri_");
        zmlri_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.tol);
        untouched("zmlri_");
        zwrsk_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, cwr, cwi, &p.tol, &p.elim, &p.alim);
        untouched("zwrsk_");
        zasyi_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &p.rl, &p.tol, &p.elim, &p.alim);
        untouched("zasyi_");
        nz = 0;
        zrati_(&zr, &zi, &nu, &n, yr, yi, &p.tol);
        untouched("zrati_");
    }
}

}  // namespace
