// Approximate GCD and cofactors of complex polynomials (ascending powers): mpmath
// products with a known monic GCD, the real GCD on real data, the exact small cases,
// the outputs by isLCM and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "kestrel/numeric.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;
using cd = std::complex<double>;
using Poly = std::vector<cd>;

namespace {

std::vector<complexnum> Cx(const Poly& v)
{
    std::vector<complexnum> out;
    for (cd z : v) out.push_back({z.real(), z.imag()});
    return out;
}

Poly Std(const std::vector<complexnum>& v)
{
    Poly out;
    for (complexnum z : v) out.emplace_back(z.re, z.im);
    return out;
}

// One run's code and outputs, copied out of the host arrays. Coefficients ascend, so back() is the
// highest one.
struct GCD {
    errnum err;
    Poly u, v, w;
};

// Builds new host arrays for each call, so the caller's polynomials stay as they are and the
// outputs start empty. The default isLCM of 1 asks for the cofactors v and w as well as u.
GCD Gcd(const Poly& p, const Poly& q, double tol = 0, intnum isLCM = 1)
{
    CxArray P(Cx(p)), Q(Cx(q)), u, v, w;
    GCD g;
    g.err = CxPolyGCD_H(P, Q, tol, u, v, w, isLCM);
    g.u = Std(u.values());
    g.v = Std(v.values());
    g.w = Std(w.values());
    return g;
}

// The size check comes first because the loop indexes got by want's length. A failed ASSERT leaves
// only this helper, and the calling test goes on. The bound is absolute up to modulus 1 and
// relative above it: at tol 1e-8 a wanted 5 may be off by 5e-8.
void ExpectPoly(const Poly& got, const Poly& want, double tol, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_LE(std::abs(got[i] - want[i]), tol * std::max(1.0, std::abs(want[i]))) << what << " [" << i << "]";
}

// Takes p by value, so the caller keeps the unscaled polynomial. The last coefficient must exist
// and be nonzero.
Poly Monic(Poly p)
{
    const cd h = p.back();
    for (cd& c : p) c /= h;
    return p;
}

// Plain convolution: {-1, 1} times {1, 1} gives {-1, 0, 1}. The factors must not both be empty, or
// the unsigned length a + b - 1 wraps round.
Poly Mul(const Poly& a, const Poly& b)
{
    Poly out(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) out[i + j] += a[i] * b[j];
    return out;
}

// Reads a count n and then n (re, im) pairs. pos is left after the block, so successive calls walk
// along the row.
Poly TakeCx(const std::vector<double>& row, size_t& pos)
{
    const size_t n = static_cast<size_t>(row[pos++]);
    std::vector<double> v = Take(row, pos, 2 * n);
    Poly out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(v[2 * i], v[2 * i + 1]);
    return out;
}

}  // namespace

// p = u v and q = u w with a random monic complex u of degree 0 to 6; both argument
// orders, so that the longer polynomial is p in some cases and q in others (the
// cofactors must land in their own rooms; AddressSanitizer watches the ends).
TEST(CxPolyGCD, RecoversConstructedComplexFactors)
{
    int k = 0;
    for (const auto& row : LoadTable("cxmultroots/gcd.txt")) {
        size_t pos = 0;
        // Declarators are initialised from left to right, so the row must hold u, p and q in this
        // order.
        const Poly u = TakeCx(row, pos), p = TakeCx(row, pos), q = TakeCx(row, pos);
        for (int order = 0; order < 2; ++order) {
            const std::string what = "case " + std::to_string(k) + (order ? " swapped" : "");
            const Poly& a = order ? q : p;
            const Poly& b = order ? p : q;
            GCD g = Gcd(a, b);
            ASSERT_EQ(g.err, 0) << what;
            ExpectPoly(g.u, u, 1e-8, what + " u");
            // Degrees subtract, hence the + 1 in lengths: 5 coefficients over a u of 3 leave a
            // cofactor of 3.
            ASSERT_EQ(g.v.size(), a.size() - u.size() + 1) << what;
            ASSERT_EQ(g.w.size(), b.size() - u.size() + 1) << what;
            EXPECT_EQ(g.v.back(), cd(1.0)) << what;
            EXPECT_EQ(g.w.back(), cd(1.0)) << what;
            // The outputs are all monic, so their product lacks the input's highest coefficient.
            // The input is therefore divided by it before the comparison.
            ExpectPoly(Mul(g.u, g.v), Monic(a), 1e-8, what + " u v");
            ExpectPoly(Mul(g.u, g.w), Monic(b), 1e-8, what + " u w");
            // Only u for another isLCM.
            CxArray A(Cx(a)), B(Cx(b)), uo, vo{{7, 7}}, wo;
            // vo goes in with one element and wo with none, and both must come back at those
            // sizes. u must equal the earlier run's exactly, so isLCM may not alter how it is
            // computed.
            ASSERT_EQ(CxPolyGCD_H(A, B, 0, uo, vo, wo, 0), 0) << what;
            EXPECT_EQ(Std(uo.values()), g.u) << what;
            EXPECT_EQ(vo.size(), 1) << what;
            EXPECT_EQ(wo.size(), 0) << what;
        }
        ++k;
    }
}

// On real data the complex GCD gives the real one's u, v and w.
TEST(CxPolyGCD, EqualsTheRealGCDOnRealData)
{
    int k = 0;
    for (const auto& row : LoadTable("multroots/gcd.txt")) {
        size_t pos = 0;
        // Steps over the row's first block, whose values are not used here. Without this call p
        // would be read from the wrong place.
        Take(row, pos, static_cast<size_t>(row[pos++]));
        const std::vector<double> p = Take(row, pos, static_cast<size_t>(row[pos++]));
        const std::vector<double> q = Take(row, pos, static_cast<size_t>(row[pos++]));
        for (int order = 0; order < 2; ++order) {
            const std::string what = "case " + std::to_string(k) + (order ? " swapped" : "");
            const std::vector<double>& a = order ? q : p;
            const std::vector<double>& b = order ? p : q;
            RealArray A(a), B(b), ru, rv, rw;
            ASSERT_EQ(PolyGCD_H(A, B, 0, ru, rv, rw, 1), 0) << what;
            GCD g = Gcd(Poly(a.begin(), a.end()), Poly(b.begin(), b.end()));
            ASSERT_EQ(g.err, 0) << what;
            // Widens the real result with imaginary parts of 0, so ExpectPoly also bounds any
            // imaginary part left in the complex result.
            auto real = [](const RealArray& h) {
                Poly out;
                for (double c : h.values()) out.emplace_back(c);
                return out;
            };
            ExpectPoly(g.u, real(ru), 1e-12, what + " u");
            ExpectPoly(g.v, real(rv), 1e-12, what + " v");
            ExpectPoly(g.w, real(rw), 1e-12, what + " w");
        }
        ++k;
    }
}

TEST(CxPolyGCD, ExactSmallCases)
{
    const cd i(0, 1);
    // 2^-1060 lies below the smallest normal double, 2^-1022, yet it and the small multiples used
    // below are exact. Its reciprocal 2^1060 is beyond the double range.
    const double h = 0x1p-1060;
    // u, v and w are the expected monic results, so p is its own highest coefficient times u v,
    // and q likewise with u w.
    struct Case {
        const char* name;
        Poly p, q, u, v, w;
    };
    // In the case with (x - i) common, p is (x - i)(x - 1) and q is (x - i)(x + 1), which leaves v
    // = x - 1 and w = x + 1. In the last case p is h (x - 1)(x - 2) and q is h i (x - 1).
    const std::vector<Case> cases = {
        {"p = q", {2.0 * i, -1.0 - 2.0 * i, 1.0}, {2.0 * i, -1.0 - 2.0 * i, 1.0}, {2.0 * i, -1.0 - 2.0 * i, 1.0},
         {1.0}, {1.0}},
        {"p = i q", {-2.0, 2.0 - i, i}, {2.0 * i, -1.0 - 2.0 * i, 1.0}, {2.0 * i, -1.0 - 2.0 * i, 1.0}, {1.0}, {1.0}},
        {"x^3 + x and i x^2", {0.0, 1.0, 0.0, 1.0}, {0.0, 0.0, i}, {0.0, 1.0}, {1.0, 0.0, 1.0}, {0.0, 1.0}},
        {"coprime", {1.0, 0.0, 1.0}, {-2.0 * i, 1.0}, {1.0}, {1.0, 0.0, 1.0}, {-2.0 * i, 1.0}},
        {"constant q", {1.0, 0.0, 1.0}, {cd(3, 4)}, {1.0}, {1.0, 0.0, 1.0}, {1.0}},
        {"(x - i) common, zero highest dropped", {i, -1.0 - i, 1.0, 0.0}, {-i, 1.0 - i, 1.0}, {-i, 1.0}, {-1.0, 1.0},
         {1.0, 1.0}},
        // q longer than p: each cofactor must land in its own polynomial's room.
        {"q longer", {i, 1.0}, {i, 1.0, 0.0, 0.0, i, 1.0}, {i, 1.0}, {1.0}, {1.0, 0.0, 0.0, 0.0, 1.0}},
        {"q much longer, coprime", {i, 1.0}, {2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0}, {1.0}, {i, 1.0},
         {2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0}},
        // A highest coefficient of 0 + 1e-300i is kept: p is i 1e-300 (x^2 + ...).
        {"tiny highest kept", {1e-300 * i, -1e-300 * i}, {-1.0, 1.0}, {-1.0, 1.0}, {1.0}, {1.0}},
        // Subnormal highest coefficients: 1/h overflows.
        {"subnormal p, constant q", {h * i, h * i}, {3.0}, {1.0}, {1.0, 1.0}, {1.0}},
        {"subnormal p and q", {2.0 * h, -3.0 * h, cd(h)}, {-h * i, h * i}, {-1.0, 1.0}, {-2.0, 1.0}, {1.0}},
    };
    // Zero, negative and small positive tolerances must all lead to the same factors.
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
TEST(CxPolyGCD, OutputsByIsLCMAndErrors)
{
    for (intnum isLCM : {0, 2, -1}) {
        // P is (x - 1)(x - 2) and Q is x - 1, so u becomes x - 1 in place of its old element. v
        // and w start with different lengths, 1 and 2, which must survive the call.
        CxArray P{{2, 0}, {-3, 0}, {1, 0}}, Q{{-1, 0}, {1, 0}}, u{{9, 9}}, v{{7, 0}}, w{{8, 0}, {8, 0}};
        ASSERT_EQ(CxPolyGCD_H(P, Q, 0, u, v, w, isLCM), 0);
        ExpectPoly(Std(u.values()), {-1.0, 1.0}, 1e-12, "u");
        EXPECT_EQ(v.size(), 1);
        EXPECT_EQ(w.size(), 2);
    }
    struct Bad {
        Poly p, q;
        errnum code;
    };
    // The NaN and the infinity sit in imaginary parts beside finite real parts, so a test of the
    // real parts alone would let them through. The faults appear in p and in q.
    const std::vector<Bad> bad = {
        {{}, {1.0, 1.0}, kx::kEmptyArrayErr},
        {{1.0, 1.0}, {}, kx::kEmptyArrayErr},
        {{1.0, cd(0, NAN)}, {1.0, 1.0}, kx::kPolyInfNaNErr},
        {{1.0, 1.0}, {cd(1, INFINITY)}, kx::kPolyInfNaNErr},
        {{0.0, 0.0}, {1.0, 1.0}, kx::kAllCoefZeroErr},
        {{1.0, 1.0}, {0.0}, kx::kAllCoefZeroErr},
    };
    for (const Bad& b : bad)
        for (intnum isLCM : {0, 1}) {
            // The outputs start filled, so a total size of 0 shows that the call emptied them,
            // even v and w when isLCM is 0.
            CxArray P(Cx(b.p)), Q(Cx(b.q)), u{{1, 0}}, v{{2, 0}}, w{{3, 0}};
            EXPECT_EQ(CxPolyGCD_H(P, Q, 0, u, v, w, isLCM), b.code);
            EXPECT_EQ(u.size() + v.size() + w.size(), 0);
        }
    for (int k = 1; k <= 3; ++k) {
        CxArray P{{2, 0}, {-3, 0}, {1, 0}}, Q{{-1, 0}, {1, 0}}, u, v, w;
        // Armed only once the arrays exist, so the failure is aimed at the call under test. The
        // caller must see the out of memory code and not the injected -5.
        qhInjectResizeFailure(k, -5);
        EXPECT_EQ(CxPolyGCD_H(P, Q, 0, u, v, w, 1), kx::kOutOfMemoryErr) << k;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(u.size() + v.size() + w.size(), 0) << k;
    }
    bool reachedSuccess = false;
    // Each pass moves the failing allocation one further, until k exceeds the number the call
    // makes and it succeeds. The limit of 100 must stay above that number.
    for (int k = 1; k <= 100 && !reachedSuccess; ++k) {
        // This pair is coprime, as P at i is -1 - 3i + 2i = -1 - i. A successful pass checks only
        // the code, not the factors.
        CxArray P{{0, 2}, {-3, 0}, {1, 0}}, Q{{0, -1}, {1, 0}}, u, v, w;
        kx::InjectAllocFailure(k);
        const errnum e = CxPolyGCD_H(P, Q, 0, u, v, w, 1);
        kx::InjectAllocFailure(0);
        if (e == 0) {
            reachedSuccess = true;
        } else {
            EXPECT_EQ(e, kx::kOutOfMemoryErr) << k;
            EXPECT_EQ(u.size() + v.size() + w.size(), 0) << k;
        }
    }
    // Without this, a loop in which all 100 passes failed with the expected code would still pass.
    EXPECT_TRUE(reachedSuccess);
}
