// The large-order routines against mpmath: I through zuni1_, zuni2_ and zbuni_
// (orders raised by nui), K through zbunk_ (zunk1_, zunk2_, with the
// continuation mr = +1 / -1 for Re z < 0), both scales, each member alone and
// the sequence of three through the recurrences.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace {

using cbtest::Lim;

bool Airy(double zr, double zi) { return std::fabs(zi) > 1.7321 * std::fabs(zr); }

// 1e-13: the expansions truncated at tol and a few recurrence steps. Beyond
// that, rounding the exponent nu (zeta1 - zeta2), of size sqrt(nu^2 + |z|^2),
// costs that many units of 2.2e-16 (the conditioning |z I'/I| of the value),
// and near the range limits exp(x) adds its own. A wrong table entry shows as
// a 1e-10-level error.
double UTol(double nu, double zr, double zi, double lnmag)
{
    double cond = std::hypot(nu, std::hypot(zr, zi));
    return std::max(1e-13, 4.0 * 2.22e-16 * cond) + (std::fabs(lnmag) > 300.0 ? cbtest::kNearRangeLimitTol : 0.0);
}

// Members of order nu + k, k = 0 ... n - 1, compared where the reference is in range.
void Compare(const char* what, double nu, double zr, double zi, int32 kode, int32 n, int32 nz, const double* yr,
             const double* yi, const std::vector<cbtest::Member>& m, int k0, int* checked)
{
    ASSERT_EQ(nz, 0) << what << " nu " << nu << " z " << zr << " " << zi << " kode " << kode << " n " << n;
    for (int k = 0; k < n; ++k) {
        const auto& r = m[k0 + k];
        double rr = kode == 1 ? r.vr : r.sr, ri = kode == 1 ? r.vi : r.si;
        if (std::isnan(rr)) continue;
        double ln = std::log(std::hypot(rr, ri));
        EXPECT_LE(cbtest::ModErr(yr[k], yi[k], rr, ri), UTol(nu + k0 + k, zr, zi, ln))
            << what << " nu " << nu + k0 + k << " z " << zr << " " << zi << " kode " << kode << " n " << n
            << " got " << yr[k] << " " << yi[k] << " want " << rr << " " << ri;
        ++*checked;
    }
}

bool AllInRange(const std::vector<cbtest::Member>& m, int32 kode)
{
    for (const auto& r : m)
        if (std::isnan(kode == 1 ? r.vr : r.sr)) return false;
    return true;
}

TEST(UniformI, DebyeAndAiryTypeAgainstMpmath)
{
    const auto groups = cbtest::Groups("complexbessel/uniform_i.txt", false);
    ASSERT_GE(groups.size(), 20u);
    int checked = 0, airy = 0;
    for (const auto& g : groups) {
        double nu = std::get<1>(g.first), zr = std::get<2>(g.first), zi = std::get<3>(g.first);
        const auto& m = g.second;
        airy += Airy(zr, zi);
        for (int32 kode : {1, 2}) {
            for (int k = 0; k < 3; ++k) {
                double r = kode == 1 ? m[k].vr : m[k].sr;
                if (std::isnan(r)) continue;
                double fn = nu + k, yr[1], yi[1];
                int32 n = 1, nz = -9, nlast = -9;
                zbuni_(&zr, &zi, &fn, &kode, &n, yr, yi, &nz, &cbtest::kZero, &nlast, &Lim().fnul, &Lim().tol,
                       &Lim().elim, &Lim().alim);
                EXPECT_EQ(nlast, 0);
                Compare("I alone", nu, zr, zi, kode, 1, nz, yr, yi, m, k, &checked);
            }
            if (!AllInRange(m, kode)) continue;
            double yr[3], yi[3];
            int32 n = 3, nz = -9, nlast = -9;
            (Airy(zr, zi) ? zuni2_ : zuni1_)(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &nlast, &Lim().fnul,
                                             &Lim().tol, &Lim().elim, &Lim().alim);
            Compare("I sequence", nu, zr, zi, kode, 3, nz, yr, yi, m, 0, &checked);
        }
    }
    EXPECT_GT(airy, 6);
    EXPECT_GT(checked, 240);
}

TEST(UniformI, OrdersRaisedToTheThresholdAndRecurredDown)
{
    // Orders below fnul at |z| > fnul: the pair at fnu + n - 1 + nui, then nui + n - 1
    // steps of the recurrence down (both sectors, both halves).
    const auto groups = cbtest::Groups("complexbessel/uniform_i.txt", false);
    int checked = 0;
    for (const auto& g : groups) {
        double nu = std::get<1>(g.first), zr = std::get<2>(g.first), zi = std::get<3>(g.first);
        if (nu > 100.0 || std::hypot(zr, zi) < 80.0) continue;
        for (int32 kode : {1, 2}) {
            if (!AllInRange(g.second, kode)) continue;
            // Ask for nu ... nu + 2 as if they were below the threshold: raise by nui.
            for (int32 nui : {1, 14}) {
                double yr[3], yi[3];
                int32 n = 3, nz = -9, nlast = -9;
                zbuni_(&zr, &zi, &nu, &kode, &n, yr, yi, &nz, &nui, &nlast, &Lim().fnul, &Lim().tol, &Lim().elim,
                       &Lim().alim);
                EXPECT_EQ(nlast, 0);
                Compare("I raised", nu, zr, zi, kode, 3, nz, yr, yi, g.second, 0, &checked);
            }
        }
    }
    EXPECT_GE(checked, 24);
}

TEST(UniformK, BothSectorsAndTheContinuationAgainstMpmath)
{
    const auto groups = cbtest::Groups("complexbessel/uniform_k.txt", false);
    ASSERT_GE(groups.size(), 20u);
    int checked = 0, continued = 0;
    for (const auto& g : groups) {
        double nu = std::get<1>(g.first), zr = std::get<2>(g.first), zi = std::get<3>(g.first);
        const auto& m = g.second;
        // The K driver's direction: +1 above the real axis, -1 below; 0 in the right half-plane.
        int32 mr = zr >= 0.0 ? 0 : (zi >= 0.0 ? 1 : -1);
        continued += mr != 0;
        for (int32 kode : {1, 2}) {
            for (int k = 0; k < 3; ++k) {
                double r = kode == 1 ? m[k].vr : m[k].sr;
                if (std::isnan(r)) continue;
                double fn = nu + k, yr[1], yi[1];
                int32 n = 1, nz = -9;
                zbunk_(&zr, &zi, &fn, &kode, &mr, &n, yr, yi, &nz, &Lim().tol, &Lim().elim, &Lim().alim);
                Compare("K alone", nu, zr, zi, kode, 1, nz, yr, yi, m, k, &checked);
            }
            if (!AllInRange(m, kode)) continue;
            double yr[3], yi[3];
            int32 n = 3, nz = -9;
            zbunk_(&zr, &zi, &nu, &kode, &mr, &n, yr, yi, &nz, &Lim().tol, &Lim().elim, &Lim().alim);
            Compare("K sequence", nu, zr, zi, kode, 3, nz, yr, yi, m, 0, &checked);
        }
    }
    EXPECT_GE(continued, 8);
    EXPECT_GT(checked, 250);
}

}  // namespace
