// Complex polynomial roots: random polynomials against mpmath, the closed forms, the
// zero roots, the codes and the in-place entry point.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <complex>
#include <limits>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::CxArray;
using C = std::complex<double>;

namespace {

std::vector<complexnum> Cx(std::initializer_list<C> v)
{
    std::vector<complexnum> out;
    for (C z : v) out.push_back({z.real(), z.imag()});
    return out;
}

C Eval(const std::vector<complexnum>& a, C z, double* scale)
{
    C v = 0;
    double s = 0;
    for (size_t k = a.size(); k-- > 0;) {
        v = v * z + C(a[k].re, a[k].im);
        s = s * std::abs(z) + std::abs(C(a[k].re, a[k].im));
    }
    *scale = s;
    return v;
}

C DEval(const std::vector<complexnum>& a, C z)
{
    C v = 0;
    for (size_t k = a.size(); k-- > 1;) v = v * z + double(k) * C(a[k].re, a[k].im);
    return v;
}

// One table row: n, the n coefficients (re im), the n - 1 reference roots (re im).
void ReadRootsRow(const std::vector<double>& row, std::vector<complexnum>* a, std::vector<C>* ref)
{
    const int n = static_cast<int>(row[0]);
    for (int k = 0; k < n; ++k) a->push_back({row[1 + 2 * k], row[2 + 2 * k]});
    for (int k = 0; k < n - 1; ++k) ref->push_back(C(row[1 + 2 * n + 2 * k], row[2 + 2 * n + 2 * k]));
}

}  // namespace

// Roots of random real and complex polynomials of degree 1..30: every root within its
// rounding-level perturbation bound of an mpmath root (matched one to one), and the
// residual within 1e-8 of the scale sum |a_k||z|^k.
TEST(CxPolyRoots, RandomPolynomialsAgainstMpmath)
{
    for (const auto& row : kxtest::LoadTable("numeric/cxpolyroots.txt")) {
        const int n = static_cast<int>(row[0]);
        std::vector<complexnum> a;
        std::vector<C> ref;
        ReadRootsRow(row, &a, &ref);
        std::vector<complexnum> roots(n - 1, complexnum{-7, -7});
        ASSERT_EQ(qxCxPolyRoots(a.data(), n, 100, roots.data()), 0) << "degree " << n - 1;
        std::vector<bool> used(ref.size(), false);
        for (const complexnum& r : roots) {
            C z(r.re, r.im);
            double scale;
            C p = Eval(a, z, &scale);
            EXPECT_LE(std::abs(p), 1e-8 * scale) << "degree " << n - 1 << " root " << z;
            size_t best = 0;
            double dBest = INFINITY;
            for (size_t j = 0; j < ref.size(); ++j)
                if (!used[j] && std::abs(ref[j] - z) < dBest) dBest = std::abs(ref[j] - z), best = j;
            used[best] = true;
            // First-order perturbation bound of a simple root for a 1e-8 relative
            // change of the coefficients.
            double s;
            Eval(a, ref[best], &s);
            double bound = 1e-8 * s / std::abs(DEval(a, ref[best])) + 1e-12 * std::abs(ref[best]);
            EXPECT_LE(dBest, bound) << "degree " << n - 1 << " root " << z << " vs " << ref[best];
        }
    }
}

// Coefficients near 1e+-150 and beyond: |p|^2 and the quadratic's discriminant leave
// the double range. The roots do not depend on the overall scale, so they must match
// mpmath as closely as for ordinary coefficients (relative 1e-9, all well conditioned).
TEST(CxPolyRoots, CoefficientsAtTheEndsOfTheRange)
{
    for (const auto& row : kxtest::LoadTable("numeric/range_roots.txt")) {
        const int n = static_cast<int>(row[0]);
        std::vector<complexnum> a;
        std::vector<C> ref;
        ReadRootsRow(row, &a, &ref);
        std::vector<complexnum> roots(n - 1, complexnum{-7, -7});
        ASSERT_EQ(qxCxPolyRoots(a.data(), n, 100, roots.data()), 0) << "degree " << n - 1 << " a0 " << a[0].re;
        std::vector<bool> used(ref.size(), false);
        for (const complexnum& r : roots) {
            C z(r.re, r.im);
            ASSERT_TRUE(std::isfinite(z.real()) && std::isfinite(z.imag())) << "degree " << n - 1 << " a0 " << a[0].re;
            size_t best = 0;
            double dBest = INFINITY;
            for (size_t j = 0; j < ref.size(); ++j)
                if (!used[j] && std::abs(ref[j] - z) < dBest) dBest = std::abs(ref[j] - z), best = j;
            used[best] = true;
            EXPECT_LE(dBest, 1e-9 * std::abs(ref[best])) << "degree " << n - 1 << " a0 " << a[0].re << " root " << z;
        }
    }
}

TEST(CxPolyRoots, ClosedFormsAndZeroRoots)
{
    struct Case {
        std::vector<complexnum> poly;
        std::vector<C> roots;  // in output order
    };
    const std::vector<Case> cases = {
        {Cx({0, 0, 1}), {0, 0}},                      // z^2
        {Cx({C(2, 1), C(1, -1)}), {-C(2, 1) / C(1, -1)}},  // linear
        {Cx({0, 0, 6, -5, 1}), {0, 0, 3, 2}},          // z^2 (z-2)(z-3): zero roots first
        {Cx({0, 2, 1}), {0, -2}},
        {Cx({4, 0, 1, 0, 0}), {C(0, -2), C(0, 2)}},    // zero highest coefficients dropped
        {Cx({5, 2, 1}), {C(-1, -2), C(-1, 2)}},        // D < 0: conjugate pair
        {Cx({-6, 1, 1}), {-3, 2}},                     // larger |a1 +- s| first
    };
    for (const Case& c : cases) {
        std::vector<complexnum> out(c.poly.size() - 1, complexnum{99, 99});
        ASSERT_EQ(qxCxPolyRoots(c.poly.data(), static_cast<sizenum>(c.poly.size()), 50, out.data()), 0);
        for (size_t i = 0; i < c.roots.size(); ++i) {
            EXPECT_NEAR(out[i].re, c.roots[i].real(), 1e-15 * (1 + std::abs(c.roots[i]))) << i;
            EXPECT_NEAR(out[i].im, c.roots[i].imag(), 1e-15 * (1 + std::abs(c.roots[i]))) << i;
        }
        for (size_t i = c.roots.size(); i < out.size(); ++i) EXPECT_EQ(out[i].re, 99);  // not written
    }
}

TEST(CxPolyRoots, Codes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    complexnum out[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    auto p = Cx({1, 2, 3});
    EXPECT_EQ(qxCxPolyRoots(p.data(), 0, 10, out), -20003);
    EXPECT_EQ(qxCxPolyRoots(p.data(), 1, 10, out), -20063);  // a constant
    auto zeros = Cx({0, 0, 0});
    EXPECT_EQ(qxCxPolyRoots(zeros.data(), 3, 10, out), -20063);
    auto withNaN = Cx({1, 2, C(3, nan)});
    EXPECT_EQ(qxCxPolyRoots(withNaN.data(), 3, 10, out), -20063);
    EXPECT_EQ(out[0].re, 5);
    // A negative bound would never end the search.
    auto quartic = Cx({1, -3, 0, 2, 1});
    EXPECT_EQ(qxCxPolyRoots(quartic.data(), 5, -1, out), -20061);
    // Infinite coefficients pass the check; the search then meets a NaN derivative.
    auto withInf = Cx({1, 2, C(inf, 0), 1, 3});
    EXPECT_EQ(qxCxPolyRoots(withInf.data(), 5, 10, out), -20116);
    auto infLinear = Cx({inf, 1});
    EXPECT_EQ(qxCxPolyRoots(infLinear.data(), 2, 10, out), 0);
    EXPECT_EQ(out[0].re, -inf);
}

// maxiter bounds consecutive failed attempts at one point: for this sextic the search
// meets a point where one attempt fails, so a bound of 0 ends in -20062 while a
// bound of 60 goes on to every root.
TEST(CxPolyRoots, MaxIterCountsFailedAttempts)
{
    auto p = Cx({1, -4, 0, 1, -2, 0, 2});
    complexnum out[6];
    EXPECT_EQ(qxCxPolyRoots(p.data(), 7, 0, out), -20062);
    // Where no attempt fails, a bound of 0 suffices: (z-1)(z-2)(z-3)(z-4).
    auto easy = Cx({24, -50, 35, -10, 1});
    EXPECT_EQ(qxCxPolyRoots(easy.data(), 5, 0, out), 0);
    ASSERT_EQ(qxCxPolyRoots(p.data(), 7, 60, out), 0);
    for (const complexnum& r : out) {
        // The residual first: the bound reads the scale it sets.
        double scale = 0;
        const double residual = std::abs(Eval(p, C(r.re, r.im), &scale));
        EXPECT_LE(residual, 1e-13 * scale);
    }
}

TEST(CxPolyRootsHead, InPlaceSizedToRootsFound)
{
    int32 maxiter = 100;
    errnum err = 1;
    {
        CxArray a{{-6, 0}, {11, 0}, {-6, 0}, {1, 0}};  // (z-1)(z-2)(z-3)
        EXPECT_EQ(CxPolyRoots_head(a, &maxiter, &err), 0);
        EXPECT_EQ(err, 0);
        ASSERT_EQ(a.size(), 3);
        double re[3];
        for (int i = 0; i < 3; ++i) {
            re[i] = a[i].re;
            EXPECT_NEAR(a[i].im, 0, 1e-14);
        }
        std::sort(re, re + 3);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(re[i], i + 1, 1e-13);
    }
    {
        // Two zero highest coefficients: one root, and the array holds only that root.
        CxArray a{{4, 0}, {2, 0}, {0, 0}, {0, 0}};
        EXPECT_EQ(CxPolyRoots_head(a, &maxiter, &err), 0);
        EXPECT_EQ(err, 0);
        ASSERT_EQ(a.size(), 1);
        EXPECT_EQ(a[0].re, -2);
    }
    {
        CxArray empty;
        EXPECT_EQ(CxPolyRoots_head(empty, &maxiter, &err), 0);
        EXPECT_EQ(err, -20003);
        EXPECT_EQ(empty.size(), 0);
        CxArray one{{3, 0}};
        EXPECT_EQ(CxPolyRoots_head(one, &maxiter, &err), 0);
        EXPECT_EQ(err, -20063);
        EXPECT_EQ(one.size(), 0);
        int32 negative = -2;
        CxArray q{{1, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}};
        EXPECT_EQ(CxPolyRoots_head(q, &negative, &err), 0);
        EXPECT_EQ(err, -20061);
        EXPECT_EQ(q.size(), 0);
    }
}

// The host refuses the final shrink to the roots found: no success with the old size.
TEST(CxPolyRootsHead, RefusedShrinkIsAnError)
{
    int32 maxiter = 100;
    errnum err = 0;
    CxArray a{{-6, 0}, {11, 0}, {-6, 0}, {1, 0}};
    qhInjectResizeFailure(1, 2);
    EXPECT_EQ(CxPolyRoots_head(a, &maxiter, &err), 0);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(err, -20001);
    EXPECT_EQ(a.size(), 0);
}

