// The kernels under the root finder: the scaled least squares against numpy's lstsq,
// the GCD refinement on exact factors, the conjugate-pair check and the structure
// stage's limiting cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "numeric/MultRoots.h"
#include "support/Table.h"

using namespace kxtest;

TEST(MultRootKernels, ScaLSMatchesWeightedLstsq)
{
    for (const auto& row : LoadTable("multroots/scals.txt")) {
        size_t pos = 0;
        const int rows = static_cast<int>(row[pos++]), cols = static_cast<int>(row[pos++]);
        std::vector<double> a = Take(row, pos, static_cast<size_t>(rows) * cols);
        const std::vector<double> b = Take(row, pos, rows);
        const std::vector<double> want = Take(row, pos, cols);
        std::vector<double> x(cols), work(ScaLSWork(rows, cols, true));
        ASSERT_EQ(ScaLS(a.data(), rows, cols, b.data(), nullptr, x.data(), work.data()), 0);
        for (int j = 0; j < cols; ++j) EXPECT_LE(RelErr(x[j], want[j], 1.0), 1e-12) << rows << "x" << cols << " " << j;
        // Given weights of 1 leave the system unweighted: the same x for |b| <= 1.
        std::vector<double> a2 = Take(row, pos = 2, static_cast<size_t>(rows) * cols), b2(b), ones(rows, 1.0), x2(cols);
        for (double& v : b2) v = std::max(-1.0, std::min(1.0, v));
        std::vector<double> a3(a2), x3(cols);
        ASSERT_EQ(ScaLS(a2.data(), rows, cols, b2.data(), ones.data(), x2.data(), work.data()), 0);
        ASSERT_EQ(ScaLS(a3.data(), rows, cols, b2.data(), nullptr, x3.data(), work.data()), 0);
        EXPECT_EQ(x2, x3);
    }
}

TEST(MultRootKernels, GCDRefineKeepsExactFactors)
{
    // Descending powers: g = x^2 - 3x + 2, u = x + 4, v = x^2 + 1 (all monic), and the
    // exact products p = g u, q = g v, here with a non-monic scale the refinement removes.
    std::vector<double> g = {1, -3, 2}, u = {1, 4}, v = {1, 0, 1};
    std::vector<double> p = {2, 2, -20, 16};     // 2 (x^3 + x^2 - 10x + 8)
    std::vector<double> q = {1, -3, 3, -3, 2};   // x^4 - 3x^3 + 3x^2 - 3x + 2
    const std::vector<double> g0 = g, u0 = u, v0 = v;
    std::vector<double> work(GCDRefineWork(3, 2, 3));
    double bke = -1;
    ASSERT_EQ(GCDRefine(p.data(), q.data(), g.data(), 3, u.data(), 2, v.data(), 3, &bke, work.data()), 0);
    EXPECT_EQ(bke, 0.0);
    EXPECT_EQ(g, g0);
    EXPECT_EQ(u, u0);
    EXPECT_EQ(v, v0);
    EXPECT_EQ(p, (std::vector<double>{1, 1, -10, 8}));  // made monic in place

    // Perturbed factors are pulled back to the exact ones.
    std::vector<double> gp = {3, -3.01, 1.995}, up = {1, 4.003}, vp = {1, 0.002, 0.999};
    ASSERT_EQ(GCDRefine(p.data(), q.data(), gp.data(), 3, up.data(), 2, vp.data(), 3, &bke, work.data()), 0);
    EXPECT_LT(bke, 1e-14);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(gp[i], g0[i], 1e-13);
    EXPECT_NEAR(up[1], 4.0, 1e-13);
    EXPECT_NEAR(vp[2], 1.0, 1e-13);
}

TEST(MultRootKernels, ConjugatePairCheck)
{
    struct Case {
        std::vector<complexnum> r;
        std::vector<sizenum> m;
        bool ok;
    };
    const std::vector<Case> cases = {
        {{{1, 0}, {2, 1}, {2, -1}}, {3, 2, 2}, true},
        {{{2, 1}, {2, -1}, {1, 0}}, {1, 2, 1}, false},  // partner of another multiplicity
        {{{1, 0}, {2, 1}}, {1, 1}, false},              // non-real root in the last place
        {{{1, 0}, {-1, 0}}, {2, 1}, true},
        {{}, {}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCDBConjPair(c.r.data(), c.m.data(), static_cast<sizenum>(c.r.size())), c.ok);
}

TEST(MultRootKernels, StructureLimitingCases)
{
    struct Case {
        std::vector<double> p;  // descending, monic
        std::vector<sizenum> mult;
    };
    const std::vector<Case> cases = {
        {{1, -10, 35, -50, 24}, {1, 1, 1, 1}},    // (x-1)(x-2)(x-3)(x-4): every root simple
        {{1, -8, 24, -32, 16}, {4}},              // (x - 2)^4
        {{1, -1, -3, 5, -2}, {1, 3}},             // (x - 1)^3 (x + 2): -2 found first
        {{1, 0, 0, -2, 0, 0, 1}, {2, 2, 2}},      // (x^3 - 1)^2
    };
    for (const Case& c : cases) {
        const sizenum n = static_cast<sizenum>(c.p.size());
        std::vector<complexnum> root(n);
        std::vector<sizenum> mult(n);
        sizenum nr = 0;
        ASSERT_EQ(GCDRoot(c.p.data(), n, 1e-10, root.data(), mult.data(), &nr), 0);
        std::vector<sizenum> got(mult.begin(), mult.begin() + nr);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.mult);
    }
}

TEST(MultRootKernels, PejRootKeepsExactRoots)
{
    std::vector<double> p = {2, -2, -6, 10, -4};  // 2 (x - 1)^3 (x + 2), made monic inside
    std::vector<complexnum> root = {{-2, 0}, {1, 0}};
    const std::vector<sizenum> mult = {1, 3};
    ASSERT_EQ(PejRoot(p.data(), 5, root.data(), mult.data(), 2), 0);
    EXPECT_EQ(p[0], 1.0);
    EXPECT_NEAR(root[0].re, -2.0, 1e-15);
    EXPECT_NEAR(root[1].re, 1.0, 1e-15);
    EXPECT_NEAR(root[0].im, 0.0, 1e-15);
    EXPECT_NEAR(root[1].im, 0.0, 1e-15);

    // Nearby starting values converge onto the structure.
    root = {{-2.01, 0.001}, {0.99, -0.002}};
    ASSERT_EQ(PejRoot(p.data(), 5, root.data(), mult.data(), 2), 0);
    EXPECT_NEAR(root[0].re, -2.0, 1e-13);
    EXPECT_NEAR(root[1].re, 1.0, 1e-13);
}

// The structure stage's block grows as 40 k^2: a degree far beyond what can be
// allocated is refused before anything is read or formed.
TEST(MultRootKernels, StructureWorkspaceRefusedBeyondAllocatable)
{
    double p[4] = {1, 2, 3, 4};
    complexnum root[3];
    sizenum mult[3], nr = 0;
    EXPECT_EQ(GCDRoot(p, (1 << 29) + 1, 1e-10, root, mult, &nr), -20001);
    EXPECT_EQ(GCDRoot(p, 2147483647, 1e-10, root, mult, &nr), -20001);
}
