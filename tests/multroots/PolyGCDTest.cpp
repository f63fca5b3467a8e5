// Approximate GCD and the cofactors of two real polynomials (ascending powers):
// numpy products with a known monic GCD, the exact small cases, the outputs by isLCM
// and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kestrel/numeric.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;
using Poly = std::vector<double>;

namespace {

struct GCD {
    errnum err;
    Poly u, v, w;
};

GCD Gcd(const Poly& p, const Poly& q, double tol = 0, intnum isLCM = 1)
{
    RealArray P(p), Q(q), u, v, w;
    GCD g;
    g.err = PolyGCD_H(P, Q, tol, u, v, w, isLCM);
    g.u = u.values();
    g.v = v.values();
    g.w = w.values();
    return g;
}

void ExpectPoly(const Poly& got, const Poly& want, double tol, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_LE(std::fabs(got[i] - want[i]), tol * std::max(1.0, std::fabs(want[i]))) << what << " [" << i << "]";
}

Poly Monic(Poly p)
{
    const double h = p.back();
    for (double& c : p) c /= h;
    return p;
}

}  // namespace

// p = u v and q = u w by numpy's polymul with a random monic u of degree 0 to 6; both
// argument orders, so the longer polynomial is p in some cases and q in others.
TEST(PolyGCD, RecoversTheCommonFactor)
{
    int k = 0;
    for (const auto& row : LoadTable("multroots/gcd.txt")) {
        size_t pos = 0;
        const Poly u = Take(row, pos, static_cast<size_t>(row[pos++]));
        const Poly p = Take(row, pos, static_cast<size_t>(row[pos++]));
        const Poly q = Take(row, pos, static_cast<size_t>(row[pos++]));
        for (int order = 0; order < 2; ++order) {
            const std::string what = "case " + std::to_string(k) + (order ? " swapped" : "");
            const Poly& a = order ? q : p;
            const Poly& b = order ? p : q;
            GCD g = Gcd(a, b);
            ASSERT_EQ(g.err, 0) << what;
            ExpectPoly(g.u, u, 1e-8, what + " u");
            ASSERT_EQ(g.v.size(), a.size() - u.size() + 1) << what;
            ASSERT_EQ(g.w.size(), b.size() - u.size() + 1) << what;
            EXPECT_EQ(g.v.back(), 1.0) << what;
            EXPECT_EQ(g.w.back(), 1.0) << what;
            // u v reproduces the monic a, u w the monic b.
            const Poly am = Monic(a), bm = Monic(b);
            for (int side = 0; side < 2; ++side) {
                const Poly& c = side ? g.w : g.v;
                const Poly& want = side ? bm : am;
                Poly prod(g.u.size() + c.size() - 1, 0.0);
                for (size_t i = 0; i < g.u.size(); ++i)
                    for (size_t j = 0; j < c.size(); ++j) prod[i + j] += g.u[i] * c[j];
                ExpectPoly(prod, want, 1e-8, what + (side ? " u w" : " u v"));
            }
        }
        ++k;
    }
}

TEST(PolyGCD, ExactSmallCases)
{
    const double h = 0x1p-1060;
    struct Case {
        const char* name;
        Poly p, q, u, v, w;
    };
    const std::vector<Case> cases = {
        {"p = q", {2, -3, 1}, {2, -3, 1}, {2, -3, 1}, {1}, {1}},
        {"p = q scaled", {4, -6, 2}, {-2, 3, -1}, {2, -3, 1}, {1}, {1}},
        {"x^3 - x and x^2", {0, -1, 0, 1}, {0, 0, 1}, {0, 1}, {-1, 0, 1}, {0, 1}},
        {"coprime", {2, -3, 1}, {3, 1}, {1}, {2, -3, 1}, {3, 1}},
        {"constant q", {2, -3, 1}, {5}, {1}, {2, -3, 1}, {1}},
        {"common x^2 only", {0, 0, 1, 1}, {0, 0, 0, -2, 1}, {0, 0, 1}, {1, 1}, {0, -2, 1}},
        {"x (x - 1) common", {0, -2, 1, 1}, {0, 3, -4, 1}, {0, -1, 1}, {2, 1}, {-3, 1}},
        {"zero highest dropped", {2, -3, 1, 0, 0}, {-1, 1, 0}, {-1, 1}, {-2, 1}, {1}},
        // q longer than p: each cofactor must land in its own polynomial's room.
        {"q longer", {1, 1}, {1, 1, 0, 0, 1, 1}, {1, 1}, {1}, {1, 0, 0, 0, 1}},
        {"q much longer, coprime", {1, 1}, {2, 0, 0, 0, 0, 0, 0, 1}, {1}, {1, 1}, {2, 0, 0, 0, 0, 0, 0, 1}},
        {"x + 1 divides x^7 + 1", {1, 1}, {1, 0, 0, 0, 0, 0, 0, 1}, {1, 1}, {1}, {1, -1, 1, -1, 1, -1, 1}},
        // Subnormal highest coefficients: 1/h overflows, the cofactors came back as Inf.
        {"subnormal p, constant q", {h, h}, {3}, {1}, {1, 1}, {1}},
        {"subnormal p and q", {2 * h, -3 * h, h}, {-h, h}, {-1, 1}, {-2, 1}, {1}},
    };
    for (const Case& c : cases)
        for (double tol : {0.0, -1.0, 1e-8}) {
            GCD g = Gcd(c.p, c.q, tol);
            ASSERT_EQ(g.err, 0) << c.name;
            ExpectPoly(g.u, c.u, 1e-12, std::string(c.name) + " u");
            ExpectPoly(g.v, c.v, 1e-12, std::string(c.name) + " v");
            ExpectPoly(g.w, c.w, 1e-12, std::string(c.name) + " w");
        }
}

// v and w are written only for isLCM exactly 1; any error empties all three.
TEST(PolyGCD, OutputsByIsLCMAndErrors)
{
    for (intnum isLCM : {0, 2, -1}) {
        RealArray P{2, -3, 1}, Q{-1, 1}, u{9, 9, 9}, v{7}, w{8, 8};
        ASSERT_EQ(PolyGCD_H(P, Q, 0, u, v, w, isLCM), 0);
        ExpectPoly(u.values(), {-1, 1}, 1e-12, "u");
        EXPECT_EQ(v.values(), Poly{7});
        EXPECT_EQ(w.values(), (Poly{8, 8}));
    }
    struct Bad {
        Poly p, q;
        errnum code;
    };
    const std::vector<Bad> bad = {
        {{}, {1, 1}, kx::kEmptyArrayErr},
        {{1, 1}, {}, kx::kEmptyArrayErr},
        {{1, NAN}, {1, 1}, kx::kPolyInfNaNErr},
        {{1, 1}, {INFINITY}, kx::kPolyInfNaNErr},
        {{0, 0}, {1, 1}, kx::kAllCoefZeroErr},
        {{1, 1}, {0}, kx::kAllCoefZeroErr},
    };
    for (const Bad& b : bad)
        for (intnum isLCM : {0, 1}) {
            RealArray P(b.p), Q(b.q), u{1}, v{2}, w{3};
            EXPECT_EQ(PolyGCD_H(P, Q, 0, u, v, w, isLCM), b.code);
            EXPECT_EQ(u.size() + v.size() + w.size(), 0);
        }
    for (int k = 1; k <= 3; ++k) {
        RealArray P{2, -3, 1}, Q{-1, 1}, u, v, w;
        qhInjectResizeFailure(k, -5);
        EXPECT_EQ(PolyGCD_H(P, Q, 0, u, v, w, 1), kx::kOutOfMemoryErr) << k;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(u.size() + v.size() + w.size(), 0) << k;
    }
}
