// The tables of the uniform expansions against outside values, the agreement of
// zunhj_'s two branches at their border, Ai's edge cases, and the contracts of
// zunik_'s caller-held terms, zuoik_, the sector choice and zunk2_'s mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "EngineTestSupport.h"
#include "specialFunc/AmosCoefficientTables.h"

namespace {

using cbtest::Lim;
using namespace kx::amos;

TEST(UniformTables, AgainstOutsideValues)
{
    // u1(t) = (3t - 5t^3)/24, u2(t) = (81t^2 - 462t^4 + 385t^6)/1152 (DLMF 10.41.10),
    // each as the coefficients of u_k(t)/t^k in t^2, highest power first.
    const double u[] = {1.0, -5.0 / 24, 3.0 / 24, 385.0 / 1152, -462.0 / 1152, 81.0 / 1152};
    for (int k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(zunik::c__[k], u[k]) << k;
        EXPECT_EQ(zunhj::c__[k], zunik::c__[k]) << k;
    }
    EXPECT_DOUBLE_EQ(zunhj::ar[1], 5.0 / 48);
    EXPECT_DOUBLE_EQ(zunhj::br[1], -7.0 / 48);
    EXPECT_EQ(zunhj::gama[0], 0.6299605249474366);  // 2^(-2/3)
    EXPECT_DOUBLE_EQ(zunhj::gama[1], 0.2519842099789746);
    // A_1(0) = -1/225, B_0(0) = 2^(1/3)/70 (DLMF 10.20.12 at zeta = 0)
    EXPECT_DOUBLE_EQ(zunhj::alfa[0], -1.0 / 225);
    EXPECT_DOUBLE_EQ(zunhj::beta[0], std::cbrt(2.0) / 70);
}

TEST(UniformTables, EveryEntryAgainstTheContourIntegrals)
{
    // Each entry against the same coefficient reached another way (recurrence
    // in mpmath arithmetic, Cauchy integrals of the closed forms): within 1 ulp.
    struct T {
        const double* v;
        int size;
    };
    const T tables[] = {{nullptr, 0},      {zunik::c__, 120}, {zunhj::ar, 14},    {zunhj::br, 14},
                        {zunhj::gama, 30}, {zunhj::alfa, 180}, {zunhj::beta, 210}};
    int seen[7] = {};
    for (const auto& r : kxtest::LoadTable("complexbessel/uniform_coefficients.txt")) {
        int t = static_cast<int>(r[0]), i = static_cast<int>(r[1]);
        ASSERT_TRUE(t >= 1 && t <= 6 && i >= 0 && i < tables[t].size) << t << " " << i;
        double got = tables[t].v[i], want = r[2];
        EXPECT_LE(std::fabs(got - want), std::fabs(want) * 2.3e-16) << "table " << t << " entry " << i;
        if (t == 1 && i < 105) { EXPECT_EQ(zunhj::c__[i], got) << i; }
        ++seen[t];
    }
    for (int t = 1; t <= 6; ++t) EXPECT_EQ(seen[t], tables[t].size) << t;
}

struct Hj {
    std::complex<double> v[6];  // phi, arg, zeta1, zeta2, asum, bsum
};

Hj Zunhj(std::complex<double> z, double fnu)
{
    double p[12];
    int32 ipmtr = 0;
    double zr = z.real(), zi = z.imag();
    zunhj_(&zr, &zi, &fnu, &ipmtr, &Lim().tol, &p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8],
           &p[9], &p[10], &p[11]);
    Hj h;
    for (int k = 0; k < 6; ++k) h.v[k] = {p[2 * k], p[2 * k + 1]};
    return h;
}

TEST(UniformParameters, AiryTypeBranchesAgreeAtTheirBorder)
{
    // |w^2| = 0.25 (1 - 1e-9) takes the power series in w^2 (the gama, alfa, beta
    // tables), 0.25 (1 + 1e-9) and 0.25 (1 + 3e-9) the closed forms (ar, br and the
    // Debye polynomials); the closed forms extrapolated linearly to the first point
    // must agree with the series. The callers pass z in the fourth quadrant
    // (Im w^2 >= 0) and orders from the threshold up; below it the closed forms lose
    // their higher corrections to cancellation where zeta is small.
    int compared = 0;
    for (double fnu : {86.0, 150.0, 400.0, 1000.0}) {
        for (double th : {0.0, 0.7, 1.6, 2.5, 3.1, 3.141592653589793}) {
            auto at = [&](double s) {
                std::complex<double> w2 = std::polar(0.25 * s, th);
                return Zunhj(fnu * std::sqrt(1.0 - w2), fnu);
            };
            Hj a = at(1 - 1e-9), b = at(1 + 1e-9), c = at(1 + 3e-9);
            for (int k = 0; k < 6; ++k) {
                std::complex<double> ext = 2.0 * b.v[k] - c.v[k];
                // the step between the points is 2e-9 of |w^2|; the difference of b and c
                // carries their rounding, and the second-order remainder is 1e-18
                // bsum: the closed form's first correction u(4) + zc u(3) + dr(1) u(2) + ...
                // cancels to 1e-9 of its terms where zeta is small (|w^2| = 0.25), which
                // costs bsum up to 7e-12 (a double mirror of the closed form computed beside
                // a 50-digit one shows the same); a wrong beta entry is far larger.
                double err = std::abs(a.v[k] - ext) / std::abs(a.v[k]);
                EXPECT_LE(err, k == 5 ? 2e-11 : 1e-13) << "fnu " << fnu << " theta " << th << " member " << k;
                ++compared;
            }
            // The corrections themselves, not only 1 + small: asum - 1.
            std::complex<double> da = a.v[4] - 1.0, de = 2.0 * b.v[4] - c.v[4] - 1.0;
            EXPECT_LE(std::abs(da - de), 1e-9 * std::abs(da) + 4.4e-16) << "fnu " << fnu << " theta " << th;
        }
    }
    EXPECT_EQ(compared, 4 * 6 * 6);
}

TEST(UniformParameters, TinyArgumentExits)
{
    double fnu = 90.0, zr = 1e-310, zi = -1e-310, tol = Lim().tol;
    double big = 2.0 * std::fabs(std::log(1000.0 * 2.23e-308)) + fnu;
    double o[12] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    int32 ipmtr = 0, ik = 1, init = 0;
    double wr[16], wi[16];
    zunik_(&zr, &zi, &fnu, &ik, &ipmtr, &tol, &init, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], wr, wi);
    EXPECT_EQ(init, 0);
    EXPECT_NEAR(o[2], big, 1e-9);
    EXPECT_EQ(o[4], fnu);
    EXPECT_EQ(o[0], 1.0);
    EXPECT_EQ(o[6], 9.0);  // sum untouched
    for (double& x : o) x = 9;
    zunhj_(&zr, &zi, &fnu, &ipmtr, &tol, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9],
           &o[10], &o[11]);
    EXPECT_EQ(o[0], 1.0);
    EXPECT_EQ(o[2], 1.0);
    EXPECT_NEAR(o[4], big, 1e-9);
    EXPECT_EQ(o[6], fnu);
    EXPECT_EQ(o[8], 9.0);
    EXPECT_EQ(o[10], 9.0);
}

TEST(UniformParameters, KSumFromTheTermsOfTheICall)
{
    double zr = 60.0, zi = 35.0, fnu = 100.0, tol = Lim().tol;
    int32 ipmtr = 0, i1 = 1, i2 = 2, init = 0;
    double wr[16], wi[16], phr, phi, z1r, z1i, z2r, z2i, sr, si;
    zunik_(&zr, &zi, &fnu, &i1, &ipmtr, &tol, &init, &phr, &phi, &z1r, &z1i, &z2r, &z2i, &sr, &si, wr, wi);
    ASSERT_GE(init, 2);
    ASSERT_LE(init, 15);
    // The K sum from the kept terms: the alternating sum, phi scaled by sqrt(pi/2)
    // instead of 1/sqrt(2 pi); the argument is not looked at again.
    double bad = std::nan(""), kpr, kpi, ksr, ksi;
    int32 again = init;
    zunik_(&bad, &bad, &bad, &i2, &ipmtr, &tol, &again, &kpr, &kpi, &z1r, &z1i, &z2r, &z2i, &ksr, &ksi, wr, wi);
    EXPECT_EQ(again, init);
    std::complex<double> isum{0, 0}, ksum{0, 0};
    for (int k = 0; k < init; ++k) {
        isum += std::complex<double>(wr[k], wi[k]);
        ksum += (k % 2 ? -1.0 : 1.0) * std::complex<double>(wr[k], wi[k]);
    }
    EXPECT_NEAR(std::abs(isum - std::complex<double>(sr, si)), 0.0, 1e-15);
    EXPECT_NEAR(std::abs(ksum - std::complex<double>(ksr, ksi)), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(kpr / phr, 1.2533141373155003 / 0.3989422804014327);
    // A fresh K call gives the same.
    int32 fresh = 0;
    double w2r[16], w2i[16], fr, fi, gr, gi;
    zunik_(&zr, &zi, &fnu, &i2, &ipmtr, &tol, &fresh, &fr, &fi, &z1r, &z1i, &z2r, &z2i, &gr, &gi, w2r, w2i);
    EXPECT_EQ(fresh, init);
    EXPECT_EQ(gr, ksr);
    EXPECT_EQ(gi, ksi);
}

struct Ai {
    double r = -7, i = -7;
    int32 nz = -9, ierr = -9;
};

Ai Airy(double zr, double zi, int32 id, int32 kode)
{
    Ai a;
    zairy_(&zr, &zi, &id, &kode, &a.r, &a.i, &a.nz, &a.ierr);
    return a;
}

TEST(Airy, EdgeCases)
{
    for (int32 kode : {1, 2}) {
        Ai a = Airy(0, 0, 0, kode), d = Airy(0, 0, 1, kode);
        EXPECT_EQ(a.r, 0.3550280538878172);
        EXPECT_EQ(d.r, -0.2588194037928068);
        EXPECT_EQ(a.i, 0.0);
        EXPECT_EQ(d.i, 0.0);
        EXPECT_EQ(a.ierr + d.ierr + a.nz + d.nz, 0);
    }
    // Large positive z: the plain value underflows to 0 once (2/3) z^(3/2) + ln(z)/4 > elim.
    Ai u = Airy(110.0, 0, 0, 1);
    EXPECT_EQ(u.nz, 1);
    EXPECT_EQ(u.r, 0.0);
    EXPECT_EQ(u.ierr, 0);
    Ai s = Airy(110.0, 0, 0, 2);
    EXPECT_EQ(s.nz, 0);
    EXPECT_GT(s.r, 0.0);
    // The left half-plane beyond the overflow limit: ierr 2, nothing written.
    Ai o = Airy(-100.0, 100.0, 1, 1);
    EXPECT_EQ(o.ierr, 2);
    EXPECT_EQ(o.r, -7.0);
    // |z| = 2000: reduced precision with the scaled value; 2e6: no value.
    Ai l = Airy(2000.0, 0.0, 0, 2);
    EXPECT_EQ(l.ierr, 3);
    EXPECT_GT(l.r, 0.0);
    Ai t = Airy(-2e6, 1.0, 0, 2);
    EXPECT_EQ(t.ierr, 4);
    EXPECT_EQ(t.nz, 0);
    EXPECT_EQ(t.r, -7.0);
    // Bad selectors.
    for (auto [id, kode] : {std::pair<int32, int32>{2, 1}, {-1, 1}, {0, 3}, {1, 0}}) {
        Ai b = Airy(0.5, 0.5, id, kode);
        EXPECT_EQ(b.ierr, 1);
        EXPECT_EQ(b.r, -7.0);
    }
}

TEST(OverflowPretest, KGivesNoneAllOrOverflowAndIWalksDown)
{
    double yr[6], yi[6];
    int32 n = 6, nuf = -9, kode = 1, ik = 2;
    auto run = [&](double zr, double zi, double fnu, int32 ikflg) {
        for (int k = 0; k < 6; ++k) yr[k] = yi[k] = 5.0;
        zuoik_(&zr, &zi, &fnu, &kode, &ikflg, &n, yr, yi, &nuf, &Lim().tol, &Lim().elim, &Lim().alim);
        return nuf;
    };
    // K: on scale, all below range, or overflow; never a partial count.
    EXPECT_EQ(run(60.0, 20.0, 100.0, ik), 0);
    EXPECT_EQ(run(900.0, 100.0, 100.0, ik), n);
    for (int k = 0; k < n; ++k) EXPECT_EQ(yr[k], 0.0);
    EXPECT_EQ(run(2.0, 1.0, 400.0, ik), -1);
    for (double r = 100.0; r < 1000.0; r *= 1.07) {
        int32 v = run(r, 0.3 * r, 120.0, ik);
        EXPECT_TRUE(v == 0 || v == n || v == -1) << r << " " << v;
    }
    // I: the top members below range are zeroed one by one, the rest kept.
    int32 i1 = 1;
    double fnu = 300.0, zr = 21.0, zi = 7.0;  // ln|I(300 ... 305, z)| falls through -elim
    int32 v = run(zr, zi, fnu, i1);
    ASSERT_GT(v, 0);
    ASSERT_LT(v, n);
    for (int k = 0; k < n; ++k) EXPECT_EQ(yr[k], k >= n - v ? 0.0 : 5.0) << k;
    // n = 1: one test only, no walk.
    n = 1;
    EXPECT_EQ(run(zr, zi, fnu, i1), 0);
}

TEST(OverflowPretest, KInTheLeftHalfPlaneJudgesKAtMinusZ)
{
    // The K test at z with Re z < 0 is a test of K(nu, -z) (mpmath): on scale
    // gives 0, below range n, the same as the test at -z itself.
    int checked = 0;
    for (const auto& r : kxtest::LoadTable("complexbessel/zuoik_left.txt")) {
        double fnu = r[0], lnk = r[3];
        if (std::fabs(lnk + Lim().elim) < 2.0) continue;
        int32 want = lnk > -Lim().elim ? 0 : 1;
        for (double zr : {r[1], -r[1]}) {
            double zi = zr == r[1] ? r[2] : -r[2];
            double yr[1], yi[1];
            int32 n = 1, nuf = -9, kode = 1, ik = 2;
            zuoik_(&zr, &zi, &fnu, &kode, &ik, &n, yr, yi, &nuf, &Lim().tol, &Lim().elim, &Lim().alim);
            EXPECT_EQ(nuf, want) << "nu " << fnu << " z " << zr << " " << zi << " ln|K| " << lnk;
            ++checked;
        }
    }
    EXPECT_GE(checked, 20);
}

TEST(SectorChoice, TheLineIsAt17321)
{
    // |Im z| = 1.73208 |Re z| lies between sqrt(3) and 1.7321: Debye-type.
    for (double slope : {1.73208, 1.7321, 1.7322}) {
        double zr = 70.0, zi = 70.0 * slope, fnu = 120.0, ar[3], ai[3], br[3], bi[3];
        int32 kode = 1, n = 3, mr = 0, nz1 = -9, nz2 = -9, nui = 0, nl1, nl2;
        bool airy = slope > 1.7321;
        zbunk_(&zr, &zi, &fnu, &kode, &mr, &n, ar, ai, &nz1, &Lim().tol, &Lim().elim, &Lim().alim);
        (airy ? zunk2_ : zunk1_)(&zr, &zi, &fnu, &kode, &mr, &n, br, bi, &nz2, &Lim().tol, &Lim().elim, &Lim().alim);
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(ar[k] == br[k] && ai[k] == bi[k]) << slope << " K " << k;
        zbuni_(&zr, &zi, &fnu, &kode, &n, ar, ai, &nz1, &nui, &nl1, &Lim().fnul, &Lim().tol, &Lim().elim,
               &Lim().alim);
        (airy ? zuni2_ : zuni1_)(&zr, &zi, &fnu, &kode, &n, br, bi, &nz2, &nl2, &Lim().fnul, &Lim().tol,
                                 &Lim().elim, &Lim().alim);
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(ar[k] == br[k] && ai[k] == bi[k]) << slope << " I " << k;
    }
}

TEST(UniformK, AiryTypeMirrorIsTheConjugate)
{
    for (auto [zr, zi, mr] : {std::tuple<double, double, int32>{20.0, 130.0, 0}, {0.0, 150.0, 0}, {-25.0, 120.0, 1}}) {
        for (int32 kode : {1, 2}) {
            double fnu = 100.5, ar[4], ai[4], br[4], bi[4], mzi = -zi;
            int32 n = 4, nza = -9, nzb = -9, mmr = -mr;
            zunk2_(&zr, &zi, &fnu, &kode, &mr, &n, ar, ai, &nza, &Lim().tol, &Lim().elim, &Lim().alim);
            zunk2_(&zr, &mzi, &fnu, &kode, &mmr, &n, br, bi, &nzb, &Lim().tol, &Lim().elim, &Lim().alim);
            EXPECT_EQ(nza, nzb);
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(ar[k], br[k]) << zr << " " << zi << " " << k;
                EXPECT_EQ(ai[k], -bi[k]) << zr << " " << zi << " " << k;
            }
        }
    }
}

}  // namespace

namespace {

TEST(UniformStatus, WholeSequenceBelowOrAboveRange)
{
    const auto& L = Lim();
    struct Case {
        const char* what;
        double zr, zi, fnu;
        int32 mr, nz;  // mr < -1: an I call
    };
    const Case cases[] = {
        {"I below range", 3.0, 1.0, 1000.0, -9, 4},  // first-member exponent < -elim: all zero
        {"I above range", 3000.0, 10.0, 90.0, -9, -1},
        {"I Airy-type below range", 0.5, 3.0, 1000.0, -9, 4},
        {"K below range", 900.0, 10.0, 100.0, 0, 4},  // top member below range: all zero
        {"K below range, Airy-type", 710.0, 1300.0, 100.0, 0, 4},
        {"K continued, I term overflows", -900.0, 10.0, 100.0, 1, -1},
        {"K above range", 2.0, 1.0, 400.0, 0, -1},
    };
    for (const auto& c : cases) {
        double yr[4], yi[4];
        for (int k = 0; k < 4; ++k) yr[k] = yi[k] = 5.0;
        int32 kode = 1, n = 4, nz = -9, nlast = -9;
        if (c.mr < -1) {
            (std::fabs(c.zi) > 1.7321 * std::fabs(c.zr) ? zuni2_ : zuni1_)(&c.zr, &c.zi, &c.fnu, &kode, &n, yr, yi,
                                                                             &nz, &nlast, &L.fnul, &L.tol, &L.elim,
                                                                             &L.alim);
        } else {
            zbunk_(&c.zr, &c.zi, &c.fnu, &kode, &c.mr, &n, yr, yi, &nz, &L.tol, &L.elim, &L.alim);
        }
        EXPECT_EQ(nz, c.nz) << c.what;
        if (c.nz == n) {
            for (int k = 0; k < n; ++k) EXPECT_TRUE(yr[k] == 0.0 && yi[k] == 0.0) << c.what << " " << k;
        }
    }
}

TEST(UniformStatus, RaisedPairUnderflowLeavesTheSequenceToTheCaller)
{
    const auto& L = Lim();
    double zr = 40.0, zi = 1.0, fnu = 60.0, yr[2] = {5, 5}, yi[2] = {5, 5};
    int32 kode = 1, n = 2, nz = -9, nui = 600, nlast = -9;
    zbuni_(&zr, &zi, &fnu, &kode, &n, yr, yi, &nz, &nui, &nlast, &L.fnul, &L.tol, &L.elim, &L.alim);
    EXPECT_EQ(nz, 0);
    EXPECT_EQ(nlast, n);
    EXPECT_EQ(yr[0], 5.0);
    EXPECT_EQ(yi[1], 5.0);
}

TEST(UniformStatus, KUnderflowAtTheBottomOfTheSequence)
{
    // ln K(nu, 700 + 5i) rises by about 0.14 per order through -elim near nu = 100:
    // the bottom members are zeroed and counted, the rest agree with single calls.
    const auto& L = Lim();
    double zr = 700.0, zi = 5.0, fnu = 60.0, yr[80], yi[80];
    int32 kode = 1, n = 80, mr = 0, nz = -9;
    zbunk_(&zr, &zi, &fnu, &kode, &mr, &n, yr, yi, &nz, &L.tol, &L.elim, &L.alim);
    ASSERT_GT(nz, 0);
    ASSERT_LT(nz, n);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(yr[k] == 0.0 && yi[k] == 0.0, k < nz) << k;
        if (k < nz) continue;
        double fk = fnu + k, sr, si;
        int32 one = 1, nz1 = -9;
        zbunk_(&zr, &zi, &fk, &kode, &mr, &one, &sr, &si, &nz1, &L.tol, &L.elim, &L.alim);
        ASSERT_EQ(nz1, 0) << k;
        // the recurrence's rounding at |z| = 700 and exp near -elim
        double tol = 4.0 * 2.22e-16 * std::hypot(fk, 700.0) + cbtest::kNearRangeLimitTol;
        EXPECT_LE(cbtest::ModErr(yr[k], yi[k], sr, si), tol) << k;
    }
}

}  // namespace

namespace {

TEST(UniformStatus, OutsideTheCallersRangeNothingOutsideTheArrays)
{
    // No caller passes n < 1 or a negative order; such calls still read and write
    // nothing beyond the arrays given (the sanitizer build checks the tables too).
    const auto& L = Lim();
    double zr = -30.0, zi = 50.0, pr = 30.0, fnu = 90.0, y[2] = {5, 5}, w[2] = {5, 5};
    int32 kode = 1, zero = 0, one = 1, mr = 1, nz, nlast, nui = 3;
    zacai_(&zr, &zi, &fnu, &kode, &mr, &zero, y, w, &nz, &L.rl, &L.tol, &L.elim, &L.alim);
    zuoik_(&pr, &zi, &fnu, &kode, &one, &zero, y, w, &nz, &L.tol, &L.elim, &L.alim);
    zbuni_(&pr, &zi, &fnu, &kode, &zero, y, w, &nz, &nui, &nlast, &L.fnul, &L.tol, &L.elim, &L.alim);
    zuni2_(&pr, &zi, &fnu, &kode, &zero, y, w, &nz, &nlast, &L.fnul, &L.tol, &L.elim, &L.alim);
    zbunk_(&zr, &zi, &fnu, &kode, &mr, &zero, y, w, &nz, &L.tol, &L.elim, &L.alim);
    EXPECT_TRUE(y[0] == 5.0 && w[0] == 5.0 && y[1] == 5.0 && w[1] == 5.0);
    double neg = -94.5, yr[2], yi[2];  // int(fnu) mod 4 and + n - 1 both negative in C++
    int32 two = 2;
    for (int32 m : {0, 1, -1}) {
        double x = m == 0 ? 20.0 : -20.0;
        zunk2_(&x, &zi, &neg, &kode, &m, &two, yr, yi, &nz, &L.tol, &L.elim, &L.alim);
    }
    zuni2_(&pr, &zi, &neg, &kode, &two, yr, yi, &nz, &nlast, &L.fnul, &L.tol, &L.elim, &L.alim);
}

}  // namespace
