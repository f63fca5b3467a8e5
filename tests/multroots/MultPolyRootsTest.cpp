// Roots with multiplicities: constructed structures and random quartics against
// mpmath/numpy tables, the closed forms, the zero roots, the fallback and the codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <vector>

#include "kestrel/numeric.h"
#include "quillon_host.h"
#include "utility/ZEBMemoryAllocate.h"
#include "numeric/MultRoots.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Roots.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;
using cd = std::complex<double>;

namespace {

// Outputs of one call. The multiplicities in mult go with root after a refinement and with approot
// when only the structure stage ran.
struct Result {
    errnum err = 0;
    std::vector<cd> approot, root;
    std::vector<sizenum> mult;
};

// Copies the coefficients into a host array first, because the call may empty its input on an
// error; the caller's vector can then be used again.
Result Roots(const std::vector<double>& p, intnum doRef, double tol)
{
    RealArray P(p);
    CxArray a, r;
    IntArray m;
    Result out;
    out.err = MultPolyRoots_head(P, doRef, tol, a, r, m);
    for (complexnum z : a.values()) out.approot.emplace_back(z.re, z.im);
    for (complexnum z : r.values()) out.root.emplace_back(z.re, z.im);
    out.mult = m.values();
    return out;
}

// Known roots, their multiplicities, and the coefficients in ascending powers, as the finder takes
// them.
struct Structure {
    std::vector<cd> roots;
    std::vector<sizenum> mult;
    std::vector<double> coef;
};

// Row layout: the number of distinct roots, then re, im and multiplicity for each, then the
// coefficient count and the coefficients. Take moves pos forward, so the reads must stay in this
// order.
std::vector<Structure> Structures()
{
    std::vector<Structure> out;
    for (const auto& row : LoadTable("multroots/structures.txt")) {
        size_t pos = 0;
        Structure s;
        const size_t nd = static_cast<size_t>(row[pos++]);
        for (size_t i = 0; i < nd; ++i) {
            std::vector<double> v = Take(row, pos, 3);
            s.roots.emplace_back(v[0], v[1]);
            s.mult.push_back(static_cast<sizenum>(v[2]));
        }
        const size_t n = static_cast<size_t>(row[pos++]);
        s.coef = Take(row, pos, n);
        out.push_back(s);
    }
    return out;
}

void ExpectStructure(const std::vector<cd>& got, const std::vector<sizenum>& gotMult, const Structure& want,
                     double tol, const std::string& what)
{
    ExpectRootSet(got, gotMult, want.roots, want.mult, tol, what);
}

// Non-real roots each beside their conjugate.
void ExpectConjugatesAdjacent(const std::vector<cd>& r, const std::string& what)
{
    // Steps by one over a real root and by two over a pair: for 2, 1+i, 1-i the index goes 0, 1,
    // 3.
    for (size_t i = 0; i < r.size();) {
        if (r[i].imag() == 0.0) {
            ++i;
            continue;
        }
        // Guards the read of r[i + 1] when a non-real root comes last.
        ASSERT_LT(i + 1, r.size()) << what;
        // Compared exactly, so the two halves of a pair must agree to the last bit.
        EXPECT_EQ(r[i + 1], std::conj(r[i])) << what << " at " << i;
        i += 2;
    }
}

}  // namespace

TEST(MultPolyRoots, ConstructedStructuresRefined)
{
    int k = 0;
    for (const Structure& s : Structures()) {
        const std::string what = "structure " + std::to_string(k++);
        Result r = Roots(s.coef, 1, 0);
        ASSERT_EQ(r.err, 0) << what;
        ExpectStructure(r.root, r.mult, s, 1e-10, what);
        // A real root stays exactly real through the refinement.
        for (cd z : r.root)
            if (std::fabs(z.imag()) < 1e-8) {
                // The bound 1e-8 only picks out the roots meant to be real; for those even a tiny
                // imaginary part fails.
                EXPECT_EQ(z.imag(), 0.0) << what;
            }
        // Sorted by decreasing modulus.
        for (size_t i = 1; i < r.approot.size(); ++i)
            EXPECT_GE(std::norm(r.approot[i - 1]), std::norm(r.approot[i])) << what;
        // A refinement that succeeds keeps the number of distinct roots, in contrast to the
        // fallback tested below.
        EXPECT_EQ(r.approot.size(), r.root.size()) << what;
    }
}

TEST(MultPolyRoots, ConstructedStructuresApproximate)
{
    int k = 0;
    for (const Structure& s : Structures()) {
        const std::string what = "structure " + std::to_string(k++);
        // Without refinement the roots are looser, hence 1e-6 in place of 1e-10, and mult is
        // checked against approot.
        Result r = Roots(s.coef, 0, -1);
        ASSERT_EQ(r.err, 0) << what;
        EXPECT_TRUE(r.root.empty()) << what;
        ExpectStructure(r.approot, r.mult, s, 1e-6, what);
        ExpectConjugatesAdjacent(r.approot, what);
    }
}

// Low-degree input has its own rules. Zeros at the high end are dropped, so {2, 1, 0, 0} is x + 2;
// zeros at the low end become one root 0 with their count as multiplicity, so {0, 0, 0, 2} gives 0
// three times. The double root of {1, -2, 1} stays two entries of multiplicity 1.
TEST(MultPolyRoots, ClosedFormsDoNotMerge)
{
    const double r2 = std::sqrt(2.0);
    struct Case {
        std::vector<double> p;
        std::vector<cd> roots;
        std::vector<sizenum> mult;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 2}, {0.0}, {3}},
        {{2, 1}, {-2.0}, {1}},
        {{2, 1, 0, 0}, {-2.0}, {1}},
        {{0, 2, 1}, {-2.0, 0.0}, {1, 1}},
        {{1, -2, 1}, {1.0, 1.0}, {1, 1}},
        {{0, 0, 1, -2, 1}, {1.0, 1.0, 0.0}, {1, 1, 2}},
        {{2, 0, 1}, {cd(0, r2), cd(0, -r2)}, {1, 1}},
        {{6, -5, 1}, {3.0, 2.0}, {1, 1}},
    };
    for (const Case& c : cases)
        for (intnum doRef : {0, 1, 7}) {
            Result r = Roots(c.p, doRef, 0);
            ASSERT_EQ(r.err, 0);
            // Here root is filled for doRef 0 too, whereas the structure stage leaves it empty.
            ASSERT_EQ(r.root.size(), c.roots.size());
            ASSERT_EQ(r.approot.size(), c.roots.size());
            ASSERT_EQ(r.mult, c.mult);
            for (size_t i = 0; i < c.roots.size(); ++i) {
                // Compared index by index, so order matters: 3 before 2, and the positive
                // imaginary part first. The tolerance is about two units of double rounding.
                EXPECT_LE(std::abs(r.root[i] - c.roots[i]), 4e-16 * std::max(1.0, std::abs(c.roots[i])));
                EXPECT_EQ(r.approot[i], r.root[i]);
            }
        }
}

// Quadratics whose discriminant overflows or underflows in doubles (mpmath roots of
// the double coefficients): both roots within 4e-16 relative, as for moderate
// coefficients, the pair matched in either order.
TEST(MultPolyRoots, QuadraticsFarFromOne)
{
    int k = 0;
    for (const auto& row : LoadTable("multroots/quadratics.txt")) {
        const std::string what = "quadratic " + std::to_string(k++);
        // Row layout: three coefficients, then re and im of the two roots.
        const double p[3] = {row[0], row[1], row[2]};
        const cd want[2] = {cd(row[3], row[4]), cd(row[5], row[6])};
        // The arrays have one place per coefficient, one more than the two roots need. The counts
        // start at -1, so a count that was not written cannot pass for a result.
        complexnum app[3], root[3];
        sizenum mult[3], na = -1, nr = -1;
        ASSERT_EQ(qxMultPolyRoots(p, 3, 1, 0, app, &na, root, mult, &nr), 0) << what;
        ASSERT_EQ(nr, 2) << what;
        const cd got[2] = {cd(root[0].re, root[0].im), cd(root[1].re, root[1].im)};
        // Purely relative, with no floor of 1, since these roots can be so small that an absolute
        // bound would accept anything near 0. The wanted root must not be 0.
        auto err = [](cd g, cd w) { return std::abs(g - w) / std::abs(w); };
        // Takes the worse error of each pairing and keeps the better pairing, so swapped roots
        // still match.
        const double e = std::min(std::max(err(got[0], want[0]), err(got[1], want[1])),
                                  std::max(err(got[0], want[1]), err(got[1], want[0])));
        EXPECT_LE(e, 4e-16) << what << " " << got[0] << " " << got[1];
    }
}

// (x - 1)^3 (x + 2) and the same times x^2: -2 before 1 (decreasing modulus), the
// root 0 last with its multiplicity.
TEST(MultPolyRoots, OrderAndZeroRootsLast)
{
    // Ascending coefficients of x^4 - x^3 - 3x^2 + 5x - 2.
    const std::vector<double> base = {-2, 5, -3, -1, 1};
    for (int z : {0, 2}) {
        // Putting z zeros in front multiplies the polynomial by x^z.
        std::vector<double> p(z, 0.0);
        p.insert(p.end(), base.begin(), base.end());
        Result r = Roots(p, 1, 0);
        ASSERT_EQ(r.err, 0) << z;
        const std::vector<sizenum> want = z ? std::vector<sizenum>{1, 3, 2} : std::vector<sizenum>{1, 3};
        ASSERT_EQ(r.mult, want) << z;
        EXPECT_NEAR(r.root[0].real(), -2.0, 1e-14);
        EXPECT_NEAR(r.root[1].real(), 1.0, 1e-14);
        EXPECT_EQ(r.root[0].imag(), 0.0);
        EXPECT_EQ(r.root[1].imag(), 0.0);
        if (z) {
            EXPECT_EQ(r.root[2], cd(0.0));
        }
        ASSERT_EQ(r.approot.size(), r.root.size());
        if (z) {
            EXPECT_EQ(r.approot.back(), cd(0.0));
        }

        // Structure stage only: mult belongs to approot, root stays empty.
        Result a = Roots(p, 0, 0);
        ASSERT_EQ(a.err, 0);
        EXPECT_TRUE(a.root.empty());
        ASSERT_EQ(a.mult.size(), a.approot.size());
        sizenum total = 0;
        for (sizenum m : a.mult) total += m;
        // The multiplicities must add up to the degree, 4 or 6, so no root is lost or counted
        // twice.
        EXPECT_EQ(total, 4 + z);
        if (z) {
            EXPECT_EQ(a.approot.back(), cd(0.0));
            EXPECT_EQ(a.mult.back(), z);
        }
        // A tolerance of 0 or below is 1e-10.
        Result b = Roots(p, 0, 1e-10), c = Roots(p, 0, -3);
        // Compared exactly: the default must lead to the same computation, not just to close
        // roots.
        EXPECT_EQ(a.approot, b.approot);
        EXPECT_EQ(a.approot, c.approot);
        EXPECT_EQ(a.mult, b.mult);
    }
}

// With a coarse tolerance the structure stage merges -3 (double) and its neighbours
// into a structure the refinement cannot fit; the roots then come from the companion
// eigenvalues, of which the two at -3 are exactly equal and collapse.
TEST(MultPolyRoots, FallbackCollapsesExactDuplicates)
{
    // (x + 3)^2 (x - 2)(x - 1)(x - 0.5)
    const std::vector<double> base = {-9, 25.5, -11.5, -8.5, 2.5, 1};
    // In order of decreasing modulus, as the result is compared by index.
    const std::vector<double> want = {-3, 2, 1, 0.5};
    for (int z : {0, 1}) {
        std::vector<double> p(z, 0.0);
        p.insert(p.end(), base.begin(), base.end());
        // The tolerance 0.1 is what forces the wrong merge; with a fine one the refinement could
        // succeed and the fallback would not be reached.
        Result r = Roots(p, 1, 0.1);
        ASSERT_EQ(r.err, 0);
        // Five eigenvalues give four distinct roots, plus the root 0 when z is 1.
        ASSERT_EQ(r.root.size(), 4u + z);
        ASSERT_EQ(r.mult.size(), r.root.size());
        // Shows that the fallback ran: approot still holds the merged structure, while root has
        // been rebuilt with more entries.
        EXPECT_LT(r.approot.size(), r.root.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(r.root[i].real(), want[i], 1e-9) << i;
            EXPECT_EQ(r.mult[i], i == 0 ? 2 : 1) << i;
        }
        if (z) {
            EXPECT_EQ(r.root.back(), cd(0.0));
            EXPECT_EQ(r.mult.back(), 1);
        }
    }
}

TEST(MultPolyRoots, RefusedInputsEmptyEverything)
{
    struct Case {
        std::vector<double> p;
        errnum code;
    };
    // DBL_MAX is finite but gets the same code as an infinity. {5, 0} loses its zero highest
    // coefficient and is then a constant, like {-7}, so both fail on the order.
    const std::vector<Case> cases = {
        {{}, kx::kEmptyArrayErr},
        {{1, NAN, 1}, kx::kPolyInfNaNErr},
        {{1, 2, INFINITY, 1}, kx::kPolyInfNaNErr},
        {{-INFINITY, 1}, kx::kPolyInfNaNErr},
        {{1, DBL_MAX}, kx::kPolyInfNaNErr},
        {{0, 0, 0}, kx::kAllCoefZeroErr},
        {{5, 0}, kx::kOrderErr},
        {{-7}, kx::kOrderErr},
    };
    for (const Case& c : cases)
        for (intnum doRef : {0, 1}) {
            RealArray P(c.p);
            // The outputs start with content, so a size of 0 afterwards means that they were
            // emptied.
            CxArray a{{1, 1}}, r{{2, 2}};
            IntArray m{4};
            EXPECT_EQ(MultPolyRoots_head(P, doRef, 0, a, r, m), c.code);
            // The input array is emptied on an error as well.
            EXPECT_EQ(P.size(), 0);
            EXPECT_EQ(a.size(), 0);
            EXPECT_EQ(r.size(), 0);
            EXPECT_EQ(m.size(), 0);
        }
}

// A refused resize returns the host's own code; a refused allocation anywhere gives
// -20001; both leave every array empty.
TEST(MultPolyRoots, ResourceFailures)
{
    // (x - 1)^3 (x + 2)^2, which passes through the structure stage and the refinement.
    const std::vector<double> p = {-4, 8, -1, -5, 1, 1};
    // Refuses the first, second or third resize in turn; in the later rounds outputs that were
    // already sized must be emptied again.
    for (int k = 1; k <= 3; ++k) {
        RealArray P(p);
        CxArray a, r;
        IntArray m;
        qhInjectResizeFailure(k, -77);
        EXPECT_EQ(MultPolyRoots_head(P, 1, 0, a, r, m), -77) << k;
        // Switched off at once, so that a failure still pending cannot reach later calls.
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(P.size() + a.size() + r.size() + m.size(), 0) << k;
    }
    bool reachedSuccess = false;
    // Fails the first allocation, then the second, and so on. Once k exceeds the number the call
    // makes, nothing fails and the run succeeds, so the loop covers them without knowing their
    // count.
    for (int k = 1; k <= 200 && !reachedSuccess; ++k) {
        RealArray P(p);
        CxArray a, r;
        IntArray m;
        kx::InjectAllocFailure(k);
        const errnum e = MultPolyRoots_head(P, 1, 0, a, r, m);
        // Needed above all after the successful run, where the injected failure has not been used
        // up.
        kx::InjectAllocFailure(0);
        if (e == 0) {
            reachedSuccess = true;
            // -2 comes first with multiplicity 2, then 1 with multiplicity 3.
            EXPECT_EQ(m.values(), (std::vector<sizenum>{2, 3}));
        } else {
            EXPECT_EQ(e, kx::kOutOfMemoryErr) << k;
            EXPECT_EQ(P.size() + a.size() + r.size() + m.size(), 0) << k;
        }
    }
    // Fails if 200 rounds were not enough, in which case some allocations would have gone
    // untested.
    EXPECT_TRUE(reachedSuccess);
}

// The filter-design call: 1 + a1 x + ... + a4 x^4, structure stage only, tolerance -1.
TEST(MultPolyRoots, RandomQuarticsAgainstNumpyRoots)
{
    int k = 0;
    for (const auto& row : LoadTable("multroots/quartics.txt")) {
        const std::string what = "quartic " + std::to_string(k++);
        const std::vector<double> p = {1.0, row[0], row[1], row[2], row[3]};
        std::vector<cd> want;
        // The roots follow the four coefficients as re, im pairs: entries 4 and 5, 6 and 7, up to
        // 10 and 11.
        for (int i = 0; i < 4; ++i) want.emplace_back(row[4 + 2 * i], row[5 + 2 * i]);
        complexnum app[5], root[5];
        sizenum mult[5], na = -1, nr = -1;
        ASSERT_EQ(qxMultPolyRoots(p.data(), 5, 0, -1, app, &na, root, mult, &nr), 0) << what;
        EXPECT_EQ(nr, 0) << what;
        std::vector<cd> got;
        // Repeats a root by its multiplicity, so a double root fills two of the four places and
        // can be compared with numpy's plain list.
        for (sizenum i = 0; i < na; ++i)
            for (sizenum j = 0; j < mult[i]; ++j) got.emplace_back(app[i].re, app[i].im);
        // The pair check needs the list without repeats: a double complex root written out as w, w
        // would look like a root without its conjugate.
        std::vector<cd> distinct;
        for (sizenum i = 0; i < na; ++i) distinct.emplace_back(app[i].re, app[i].im);
        ExpectConjugatesAdjacent(distinct, what);
        // The matching below indexes got up to 3, so a wrong count has to stop the test here.
        ASSERT_EQ(got.size(), 4u) << what;
        std::vector<bool> used(4, false);
        for (const cd& w : want) {
            // Each wanted root takes the nearest found root not yet used, so one found root cannot
            // stand in for two wanted ones. The index 4 means none chosen yet.
            size_t best = 4;
            double bestD = INFINITY;
            for (size_t j = 0; j < 4; ++j)
                if (!used[j] && std::abs(got[j] - w) < bestD) {
                    best = j;
                    bestD = std::abs(got[j] - w);
                }
            used[best] = true;
            // Absolute for roots of modulus up to 1, relative above that.
            EXPECT_LE(bestD / std::max(1.0, std::abs(w)), 1e-10) << what << " " << w;
        }
    }
}

// Outputs given as one handle: each is sized and filled in turn, so the handle ends
// with the last output's values and nothing is written past its end.
TEST(MultPolyRoots, OneHandleForTwoOutputs)
{
    // The root 0 joined to (x - 1)^3 (x + 2)^2, so there are three distinct roots.
    RealArray P{0, -4, 8, -1, -5, 1, 1};
    CxArray both;
    IntArray m;
    ASSERT_EQ(MultPolyRoots_head(P, 0, 0, both, both, m), 0);
    EXPECT_EQ(both.size(), 0);  // the refined roots, none with doRef 0
    EXPECT_EQ(m.size(), 3);
    // q is (1 + x)(1 + x^4), so the GCD is 1 + x and the cofactor of p is 1. The handle first
    // takes the two coefficients of the GCD and must end up with the single one of the cofactor.
    RealArray p{1, 1}, q{1, 1, 0, 0, 1, 1}, uv, w;
    ASSERT_EQ(PolyGCD_H(p, q, 0, uv, uv, w, 1), 0);
    EXPECT_EQ(uv.values(), (std::vector<double>{1}));
}

// Roots near 1e150 or 1e-150 whose monic polynomial would overflow or lose its
// constant term (the finder gave -20068, or the root 0 four times): (y - 1)^3 (y + 2)
// at x = S y with the lead L, coefficient i being L S^(4 - i) c_i.
TEST(MultPolyRoots, RootsFarFromOne)
{
    struct Case {
        double S;
        std::vector<double> p;
    };
    // For S = 1e150 the lead is 1e-300, and dividing by it would make the constant term -2e600,
    // beyond a double. For S = 1e-150 it would be -2e-600, which becomes 0. The third case adds a
    // root 0 in front and a zero highest coefficient.
    const std::vector<Case> cases = {
        {1e150, {-2e300, 5e150, -3.0, -1e-150, 1e-300}},
        {1e-150, {-2e-300, 5e-150, -3.0, -1e150, 1e300}},
        {1e150, {0.0, -2e300, 5e150, -3.0, -1e-150, 1e-300, 0.0}},
    };
    for (const Case& c : cases)
        for (intnum doRef : {1, 0}) {
            const std::string what = "S " + std::to_string(c.S) + " doRef " + std::to_string(doRef);
            Result r = Roots(c.p, doRef, 0);
            ASSERT_EQ(r.err, 0) << what;
            std::vector<cd> got = doRef ? r.root : r.approot;
            std::vector<sizenum> mult = r.mult;
            // The root 0 does not scale with S, so it is checked and removed before the rest is
            // compared with -2 S and S.
            if (c.p[0] == 0.0) {
                ASSERT_EQ(got.back(), cd(0.0)) << what;
                ASSERT_EQ(mult.back(), 1) << what;
                got.pop_back();
                mult.pop_back();
            }
            ExpectScaledRootSet(got, mult, c.S, {-2.0, 1.0}, {1, 3}, doRef ? 1e-10 : 1e-6, what);
        }
}
