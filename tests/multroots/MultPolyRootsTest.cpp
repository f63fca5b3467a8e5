// Roots with multiplicities: constructed structures and random quartics against
// mpmath/numpy tables, the closed forms, the zero roots, the fallback and the codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/MultRoots.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;
using cd = std::complex<double>;

namespace {

struct Result {
    errnum err = 0;
    std::vector<cd> approot, root;
    std::vector<sizenum> mult;
};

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

struct Structure {
    std::vector<cd> roots;
    std::vector<sizenum> mult;
    std::vector<double> coef;
};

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

// Each expected root is matched to a found one of the same multiplicity within tol
// relative to max(1, |root|); every found root is used once.
void ExpectStructure(const std::vector<cd>& got, const std::vector<sizenum>& gotMult, const Structure& want,
                     double tol, const std::string& what)
{
    ASSERT_EQ(got.size(), want.roots.size()) << what;
    ASSERT_EQ(gotMult.size(), want.roots.size()) << what;
    std::vector<bool> used(got.size(), false);
    for (size_t i = 0; i < want.roots.size(); ++i) {
        size_t best = got.size();
        double bestD = INFINITY;
        for (size_t j = 0; j < got.size(); ++j)
            if (!used[j] && std::abs(got[j] - want.roots[i]) < bestD) {
                best = j;
                bestD = std::abs(got[j] - want.roots[i]);
            }
        ASSERT_LT(best, got.size()) << what;
        used[best] = true;
        EXPECT_LE(bestD / std::max(1.0, std::abs(want.roots[i])), tol) << what << " root " << want.roots[i];
        EXPECT_EQ(gotMult[best], want.mult[i]) << what << " root " << want.roots[i];
    }
}

// Non-real roots each beside their conjugate.
void ExpectConjugatesAdjacent(const std::vector<cd>& r, const std::string& what)
{
    for (size_t i = 0; i < r.size();) {
        if (r[i].imag() == 0.0) {
            ++i;
            continue;
        }
        ASSERT_LT(i + 1, r.size()) << what;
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
        // Sorted by decreasing modulus.
        for (size_t i = 1; i < r.approot.size(); ++i)
            EXPECT_GE(std::norm(r.approot[i - 1]), std::norm(r.approot[i])) << what;
        EXPECT_EQ(r.approot.size(), r.root.size()) << what;
    }
}

TEST(MultPolyRoots, ConstructedStructuresApproximate)
{
    int k = 0;
    for (const Structure& s : Structures()) {
        const std::string what = "structure " + std::to_string(k++);
        Result r = Roots(s.coef, 0, -1);
        ASSERT_EQ(r.err, 0) << what;
        EXPECT_TRUE(r.root.empty()) << what;
        ExpectStructure(r.approot, r.mult, s, 1e-6, what);
        ExpectConjugatesAdjacent(r.approot, what);
    }
}
