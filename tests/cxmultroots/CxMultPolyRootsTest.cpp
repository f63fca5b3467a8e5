// Roots with multiplicities of complex polynomials: random structures built with
// mpmath, the real finder's structures as complex data, the closed forms, the order,
// the codes and the resource failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/MultRoots.h"
#include "numeric/Numeric.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Roots.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;
using cd = std::complex<double>;

namespace {

struct Result {
    errnum err = 0;
    std::vector<cd> approot, root;
    std::vector<sizenum> mult;
};

std::vector<complexnum> Cx(const std::vector<cd>& v)
{
    std::vector<complexnum> out;
    for (cd z : v) out.push_back({z.real(), z.imag()});
    return out;
}

std::vector<cd> Std(const std::vector<complexnum>& v)
{
    std::vector<cd> out;
    for (complexnum z : v) out.emplace_back(z.re, z.im);
    return out;
}

Result Roots(const std::vector<cd>& p, intnum doRef, double tol)
{
    CxArray P(Cx(p)), a, r;
    IntArray m;
    Result out;
    out.err = CxMultPolyRoots_head(P, doRef, tol, a, r, m);
    out.approot = Std(a.values());
    out.root = Std(r.values());
    out.mult = m.values();
    return out;
}

struct Structure {
    std::vector<cd> roots;
    std::vector<sizenum> mult;
    std::vector<cd> coef;
};

// complexOnes: coefficients as (re, im) pairs; otherwise real coefficients.
std::vector<Structure> Structures(const char* table, bool complexCoef)
{
    std::vector<Structure> out;
    for (const auto& row : LoadTable(table)) {
        size_t pos = 0;
        Structure s;
        const size_t nd = static_cast<size_t>(row[pos++]);
        for (size_t i = 0; i < nd; ++i) {
            std::vector<double> v = Take(row, pos, 3);
            s.roots.emplace_back(v[0], v[1]);
            s.mult.push_back(static_cast<sizenum>(v[2]));
        }
        const size_t n = static_cast<size_t>(row[pos++]);
        std::vector<double> c = Take(row, pos, complexCoef ? 2 * n : n);
        for (size_t i = 0; i < n; ++i) s.coef.emplace_back(complexCoef ? cd(c[2 * i], c[2 * i + 1]) : cd(c[i]));
        out.push_back(s);
    }
    return out;
}

void ExpectStructure(const std::vector<cd>& got, const std::vector<sizenum>& gotMult, const Structure& want,
                     double tol, const std::string& what)
{
    ExpectRootSet(got, gotMult, want.roots, want.mult, tol, what);
}

}  // namespace

// Degree 3 to 12, multiplicities 1 to 4, a complex scale on the coefficients.
TEST(CxMultPolyRoots, RandomComplexStructures)
{
    int k = 0;
    for (const Structure& s : Structures("cxmultroots/structures.txt", true)) {
        const std::string what = "structure " + std::to_string(k++);
        Result r = Roots(s.coef, 1, 0);
        ASSERT_EQ(r.err, 0) << what;
        ExpectStructure(r.root, r.mult, s, 1e-10, what + " refined");
        ASSERT_EQ(r.approot.size(), r.root.size()) << what;
        // Refined output sorted by decreasing modulus.
        for (size_t i = 1; i < r.approot.size(); ++i)
            EXPECT_GE(std::abs(r.approot[i - 1]), std::abs(r.approot[i])) << what;

        Result a = Roots(s.coef, 0, -1);
        ASSERT_EQ(a.err, 0) << what;
        EXPECT_TRUE(a.root.empty()) << what;
        ExpectStructure(a.approot, a.mult, s, 1e-6, what + " structure stage");
    }
}

// The real finder's constructed structures fed as complex data: the same
// multiplicities, roots within 1e-10 of the real finder's and of the exact ones.
TEST(CxMultPolyRoots, RealStructuresAsComplexData)
{
    int k = 0;
    for (const Structure& s : Structures("multroots/structures.txt", false)) {
        const std::string what = "real structure " + std::to_string(k++);
        Result r = Roots(s.coef, 1, 0);
        ASSERT_EQ(r.err, 0) << what;
        ExpectStructure(r.root, r.mult, s, 1e-10, what);

        std::vector<double> re;
        for (cd c : s.coef) re.push_back(c.real());
        RealArray P(re);
        CxArray a, rr;
        IntArray m;
        ASSERT_EQ(MultPolyRoots_head(P, 1, 0, a, rr, m), 0) << what;
        Structure real{Std(rr.values()), m.values(), {}};
        ExpectStructure(r.root, r.mult, real, 1e-10, what + " against the real finder");
    }
}

TEST(CxMultPolyRoots, ClosedForms)
{
    const cd i(0, 1);
    struct Case {
        const char* name;
        std::vector<cd> p;
        std::vector<cd> roots;
        std::vector<sizenum> mult;
    };
    const std::vector<Case> cases = {
        {"x^2 + 1: -i first", {1.0, 0.0, 1.0}, {-i, i}, {1, 1}},
        {"(x + i)^2 unmerged", {-1.0, 2.0 * i, 1.0}, {-i, -i}, {1, 1}},
        {"linear", {2.0 * i, 1.0}, {-2.0 * i}, {1}},
        {"linear, complex lead", {cd(1, 1), cd(0, 2)}, {cd(-0.5, 0.5)}, {1}},
        {"3i x^2: one root 0", {0.0, 0.0, 3.0 * i}, {0.0}, {2}},
        {"x (x + 1) and zero highest terms", {0.0, 1.0, 1.0, 0.0, 0.0}, {-1.0, 0.0}, {1, 1}},
        {"x^2 (x - i)(x - 2)", {0.0, 0.0, 2.0 * i, -2.0 - i, 1.0}, {2.0, i, 0.0}, {1, 1, 2}},
    };
    for (const Case& c : cases)
        for (intnum doRef : {0, 1, -4}) {
            Result r = Roots(c.p, doRef, 0);
            ASSERT_EQ(r.err, 0) << c.name;
            ASSERT_EQ(r.mult, c.mult) << c.name;
            ASSERT_EQ(r.root.size(), c.roots.size()) << c.name;
            ASSERT_EQ(r.approot, r.root) << c.name;
            for (size_t k = 0; k < c.roots.size(); ++k)
                EXPECT_LE(std::abs(r.root[k] - c.roots[k]), 4e-16 * std::max(1.0, std::abs(c.roots[k])))
                    << c.name << " " << r.root[k];
        }
}

// Only both parts 0 count as a zero coefficient: 0 + 1e-300i as the highest keeps
// the degree (roots of modulus 1e150, x^2 = -1/a2), and 1e-300i as the constant term
// keeps the polynomial free of a root at 0.
TEST(CxMultPolyRoots, TinyCoefficientsAreNotZero)
{
    const cd tiny(0, 1e-300);
    Result r = Roots({1.0, 0.0, tiny}, 1, 0);
    ASSERT_EQ(r.err, 0);
    ASSERT_EQ(r.root.size(), 2u);
    for (cd z : r.root) EXPECT_LE(std::abs(z * z + 1.0 / tiny) / std::abs(1.0 / tiny), 1e-15) << z;
    EXPECT_LE(std::abs(r.root[0] + r.root[1]), 1e-15 * std::abs(r.root[0]));

    Result c = Roots({tiny, 0.0, 1.0}, 1, 0);
    ASSERT_EQ(c.err, 0);
    ASSERT_EQ(c.mult, (std::vector<sizenum>{1, 1}));
    for (cd z : c.root) EXPECT_NE(z, cd(0.0));

    Result d = Roots({1.0, 0.0, 0.0, 0.0, tiny}, 0, 0);
    ASSERT_EQ(d.err, 0);
    sizenum total = 0;
    for (sizenum m : d.mult) total += m;
    EXPECT_EQ(total, 4);
}

// (x - i)^3 (x + 2): -2 then i (decreasing modulus) with multiplicities 1 and 3,
// which need not pair up; times x^2 the root 0 comes last.
TEST(CxMultPolyRoots, TripleRootAtI)
{
    const cd i(0, 1);
    // (x - i)^3 = x^3 - 3i x^2 - 3x + i; times (x + 2), ascending.
    const std::vector<cd> base = {2.0 * i, -6.0 + i, -3.0 - 6.0 * i, 2.0 - 3.0 * i, 1.0};
    for (int z : {0, 2}) {
        std::vector<cd> p(z, 0.0);
        p.insert(p.end(), base.begin(), base.end());
        Result r = Roots(p, 1, 0);
        ASSERT_EQ(r.err, 0) << z;
        const std::vector<sizenum> want = z ? std::vector<sizenum>{1, 3, 2} : std::vector<sizenum>{1, 3};
        ASSERT_EQ(r.mult, want) << z;
        EXPECT_LE(std::abs(r.root[0] - (-2.0)), 1e-14);
        EXPECT_LE(std::abs(r.root[1] - i), 1e-14);
        if (z) {
            EXPECT_EQ(r.root[2], cd(0.0));
            EXPECT_EQ(r.approot.back(), cd(0.0));
        }
        Result a = Roots(p, 0, 0);
        ASSERT_EQ(a.err, 0);
        EXPECT_TRUE(a.root.empty());
        ASSERT_EQ(a.mult.size(), a.approot.size());
        sizenum total = 0;
        for (sizenum m : a.mult) total += m;
        EXPECT_EQ(total, 4 + z);
        // A tolerance of 0 or below is 1e-10.
        Result b = Roots(p, 0, 1e-10);
        EXPECT_EQ(a.approot, b.approot);
        EXPECT_EQ(a.mult, b.mult);
    }
}

TEST(CxMultPolyRoots, RefusedInputsEmptyEverything)
{
    struct Case {
        std::vector<cd> p;
        errnum code;
    };
    const std::vector<Case> cases = {
        {{}, kx::kEmptyArrayErr},
        {{1.0, cd(0, NAN), 1.0}, kx::kPolyInfNaNErr},
        {{1.0, cd(NAN, 0), 1.0}, kx::kPolyInfNaNErr},
        {{1.0, 2.0, cd(0, INFINITY), 1.0}, kx::kPolyInfNaNErr},
        {{cd(-INFINITY, 1), 1.0}, kx::kPolyInfNaNErr},
        {{1.0, cd(1, DBL_MAX)}, kx::kPolyInfNaNErr},
        {{0.0, 0.0, 0.0}, kx::kAllCoefZeroErr},
        {{cd(5, 1), 0.0}, kx::kOrderErr},
        {{cd(0, -7)}, kx::kOrderErr},
    };
    for (const Case& c : cases)
        for (intnum doRef : {0, 1}) {
            CxArray P(Cx(c.p)), a{{1, 1}}, r{{2, 2}};
            IntArray m{4};
            EXPECT_EQ(CxMultPolyRoots_head(P, doRef, 0, a, r, m), c.code);
            EXPECT_EQ(P.size(), 0);
            EXPECT_EQ(a.size(), 0);
            EXPECT_EQ(r.size(), 0);
            EXPECT_EQ(m.size(), 0);
        }
}

// A refused resize returns the host's own code; a refused allocation anywhere gives
// -20001; both leave every array empty.
TEST(CxMultPolyRoots, ResourceFailures)
{
    const cd i(0, 1);
    const std::vector<cd> p = {2.0 * i, -6.0 + i, -3.0 - 6.0 * i, 2.0 - 3.0 * i, 1.0};
    for (int k = 1; k <= 3; ++k) {
        CxArray P(Cx(p)), a, r;
        IntArray m;
        qhInjectResizeFailure(k, -77);
        EXPECT_EQ(CxMultPolyRoots_head(P, 1, 0, a, r, m), -77) << k;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(P.size() + a.size() + r.size() + m.size(), 0) << k;
    }
    // The same structure at the scale 1e150, where the roots come from a rescaled copy.
    const std::vector<cd> far = {-2e300, cd(-1e150, -6e150), cd(6, -3), cd(3e-150, 2e-150), cd(0, 1e-300)};
    for (const std::vector<cd>& q : {p, far}) {
        bool reachedSuccess = false;
        for (int k = 1; k <= 300 && !reachedSuccess; ++k) {
            CxArray P(Cx(q)), a, r;
            IntArray m;
            kx::InjectAllocFailure(k);
            const errnum e = CxMultPolyRoots_head(P, 1, 0, a, r, m);
            kx::InjectAllocFailure(0);
            if (e == 0) {
                reachedSuccess = true;
                EXPECT_EQ(m.values(), (std::vector<sizenum>{1, 3}));
            } else {
                EXPECT_EQ(e, kx::kOutOfMemoryErr) << k;
                EXPECT_EQ(P.size() + a.size() + r.size() + m.size(), 0) << k;
            }
        }
        EXPECT_TRUE(reachedSuccess);
    }
}

// With a coarse tolerance the structure stage merges the double root -3 with its
// neighbours into a structure the refinement cannot fit; the roots then come from the
// companion eigenvalues, every root found once with its multiplicity summing to 5.
TEST(CxMultPolyRoots, FallbackToEigenvalues)
{
    const cd i(0, 1);
    // i (x + 3)^2 (x - 2)(x - 1)(x - 0.5)
    const std::vector<double> base = {-9, 25.5, -11.5, -8.5, 2.5, 1};
    std::vector<cd> p;
    for (double c : base) p.push_back(i * c);
    Result r = Roots(p, 1, 0.1);
    ASSERT_EQ(r.err, 0);
    ASSERT_EQ(r.mult.size(), r.root.size());
    sizenum total = 0;
    for (sizenum m : r.mult) total += m;
    EXPECT_EQ(total, 5);
    for (double want : {-3.0, 2.0, 1.0, 0.5}) {
        double best = INFINITY;
        for (cd z : r.root) best = std::min(best, std::abs(z - want));
        EXPECT_LE(best, 1e-7) << want;
    }
}

// The kernels: CxAbs without overflow, the monic scaling, and ScaLS against numpy's
// weighted least squares.
TEST(CxMultPolyRootsKernels, ModulusMonicAndScaledLeastSquares)
{
    EXPECT_EQ(CxAbs({3, -4}), 5.0);
    EXPECT_EQ(CxAbs({0, 0}), 0.0);
    EXPECT_EQ(CxAbs({-0.0, 2.5}), 2.5);
    EXPECT_NEAR(CxAbs({1e300, 1e300}) / 1e300, std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(CxAbs({3e-310, 4e-310}) / 5e-310, 1.0, 1e-12);

    for (complexnum lead : {complexnum{0, 0}, complexnum{1, 0}}) {
        complexnum p[3] = {lead, {2, 3}, {-1, 5}};
        MonicPoly(p, 3);
        EXPECT_EQ(p[1].re, 2.0);
        EXPECT_EQ(p[2].im, 5.0);
    }
    complexnum p[3] = {{0, 2}, {2, 0}, {4, 6}};
    MonicPoly(p, 3);
    EXPECT_EQ(p[0].re, 1.0);
    EXPECT_EQ(p[0].im, 0.0);
    EXPECT_NEAR(p[1].im, -1.0, 1e-16);
    EXPECT_NEAR(p[2].re, 3.0, 1e-15);
    EXPECT_NEAR(p[2].im, -2.0, 1e-15);

    int k = 0;
    for (const auto& row : LoadTable("cxmultroots/scals.txt")) {
        size_t pos = 0;
        const sizenum rows = static_cast<sizenum>(row[pos++]), cols = static_cast<sizenum>(row[pos++]);
        auto take = [&](size_t n) {
            std::vector<double> v = Take(row, pos, 2 * n);
            std::vector<complexnum> out(n);
            for (size_t i = 0; i < n; ++i) out[i] = {v[2 * i], v[2 * i + 1]};
            return out;
        };
        std::vector<complexnum> a = take(size_t(rows) * cols), b = take(rows), want = take(cols);
        std::vector<complexnum> x(cols), work(CxScaLSWork(rows, cols));
        std::vector<floatnum> rwork(CxScaLSRWork(rows, true));
        ASSERT_EQ(ScaLS(a.data(), rows, cols, b.data(), nullptr, x.data(), work.data(), rwork.data()), 0);
        for (sizenum j = 0; j < cols; ++j)
            EXPECT_LE(std::abs(cd(x[j].re, x[j].im) - cd(want[j].re, want[j].im)), 1e-12)
                << "system " << k << " x[" << j << "]";
        ++k;
    }
}

// Quadratics with coefficients far from 1, where the discriminant or its squared
// modulus leaves the double range (mpmath roots of the double coefficients): both
// roots within 1e-15 relative, the pair matched in either order.
TEST(CxMultPolyRoots, QuadraticsFarFromOne)
{
    int k = 0;
    for (const auto& row : LoadTable("cxmultroots/quadratics.txt")) {
        const std::string what = "quadratic " + std::to_string(k++);
        const complexnum p[3] = {{row[0], row[1]}, {row[2], row[3]}, {row[4], row[5]}};
        const cd want[2] = {cd(row[6], row[7]), cd(row[8], row[9])};
        complexnum app[3], root[3];
        sizenum mult[3], na = -1, nr = -1;
        ASSERT_EQ(qxCxMultPolyRoots(p, 3, 1, 0, app, &na, root, mult, &nr), 0) << what;
        ASSERT_EQ(nr, 2) << what;
        const cd got[2] = {cd(root[0].re, root[0].im), cd(root[1].re, root[1].im)};
        // Relative, with a floor at the smallest normal double for roots that
        // underflow.
        auto err = [](cd g, cd w) { return std::abs(g - w) / std::max(std::abs(w), 1e3 * DBL_MIN); };
        const double e = std::min(std::max(err(got[0], want[0]), err(got[1], want[1])),
                                  std::max(err(got[0], want[1]), err(got[1], want[0])));
        EXPECT_LE(e, 1e-15) << what << " " << got[0] << " " << got[1];
    }
}

// Roots near 1e150 or 1e-150 whose monic polynomial would overflow or lose its
// constant term (the finder gave -20068, or the root 0 four times): (y - i)^3 (y + 2)
// at x = S y with the lead L i, coefficient k being L i S^(4 - k) c_k.
TEST(CxMultPolyRoots, RootsFarFromOne)
{
    const cd i(0, 1);
    struct Case {
        double S;
        std::vector<cd> p;
    };
    const std::vector<Case> cases = {
        {1e150, {-2e300, cd(-1e150, -6e150), cd(6, -3), cd(3e-150, 2e-150), cd(0, 1e-300)}},
        {1e-150, {-2e-300, cd(-1e-150, -6e-150), cd(6, -3), cd(3e150, 2e150), cd(0, 1e300)}},
    };
    for (const Case& c : cases)
        for (intnum doRef : {1, 0}) {
            const std::string what = "S " + std::to_string(c.S) + " doRef " + std::to_string(doRef);
            Result r = Roots(c.p, doRef, 0);
            ASSERT_EQ(r.err, 0) << what;
            ExpectScaledRootSet(doRef ? r.root : r.approot, r.mult, c.S, {-2.0, i}, {1, 3}, doRef ? 1e-10 : 1e-6,
                                what);
        }
}
