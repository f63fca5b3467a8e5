// Newton and Bairstow refinement: perturbed candidates back to mpmath's roots in the
// output order, the limits that leave candidates alone, and the entry point's codes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::CxArray;
using kxtest::RealArray;

TEST(PolyRootsNtBst, PerturbedCandidatesRefinedInOutputOrder)
{
    for (const auto& row : kxtest::LoadTable("numeric/refine.txt")) {
        size_t i = 0;
        const int n = static_cast<int>(row[i++]);
        std::vector<double> poly(row.begin() + i, row.begin() + i + n);
        i += n;
        const int k = static_cast<int>(row[i++]);
        RealArray nt(std::vector<double>(row.begin() + i, row.begin() + i + k));
        i += k;
        const int m = static_cast<int>(row[i++]);
        std::vector<complexnum> bst(m);
        for (int j = 0; j < m; ++j, i += 2) bst[j] = {row[i], row[i + 1]};
        RealArray p(poly);
        CxArray b(bst), roots;
        ASSERT_EQ(PolyRootsNtBst_head(p, nt, 50, 1e-15, b, 50, 1e-15, roots), 0);
        ASSERT_EQ(roots.size(), k + m);
        for (int j = 0; j < k + m; ++j, i += 2) {
            EXPECT_NEAR(roots[j].re, row[i], 1e-12) << "root " << j;
            EXPECT_NEAR(roots[j].im, row[i + 1], 1e-12) << "root " << j;
        }
    }
}

TEST(PolyRootsNtBst, LimitsLeaveCandidatesAlone)
{
    // (x - 1)(x + 2)(x^2 + 1) = x^4 + x^3 - x^2 + x - 2
    const std::vector<double> poly = {-2, 1, -1, 1, 1};
    const std::vector<double> nt = {1.01, -1.98};
    const std::vector<complexnum> bst = {{0.01, 1.02}, {0.01, -1.02}};
    std::vector<complexnum> out(4);
    sizenum count = -1;
    ASSERT_EQ(qxPolyRootsNtBst(poly.data(), 5, nt.data(), 2, 0, 1e-14, bst.data(), 2, 0, 1e-14, out.data(), &count), 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(out[0].re, 1.01);
    EXPECT_EQ(out[1].re, -1.98);
    // The candidates' own factor: the conjugate pair itself, negative imaginary part first.
    EXPECT_NEAR(out[2].re, 0.01, 1e-15);
    EXPECT_NEAR(out[2].im, -1.02, 1e-15);
    EXPECT_NEAR(out[3].im, 1.02, 1e-15);

    // An exact root comes back as it is; a constant polynomial keeps every candidate.
    const std::vector<double> exact = {1.0, -2.0};
    ASSERT_EQ(qxPolyRootsNtBst(poly.data(), 5, exact.data(), 1, 20, 1e-14, nullptr, 0, 20, 1e-14, out.data(), &count), 0);
    EXPECT_EQ(out[0].re, 1.0);
    const double constant = 3;
    ASSERT_EQ(qxPolyRootsNtBst(&constant, 1, nt.data(), 2, 20, 1e-14, nullptr, 0, 20, 1e-14, out.data(), &count), 0);
    EXPECT_EQ(out[0].re, 1.01);
    EXPECT_EQ(out[1].re, -1.98);

    // Three coefficients or fewer: Bairstow candidates copied in input order.
    const std::vector<double> quad = {1, 0, 1};
    const std::vector<complexnum> three = {{0.5, 2}, {-1, -3}, {4, 0}};
    ASSERT_EQ(qxPolyRootsNtBst(quad.data(), 3, nullptr, 0, 20, 1e-14, three.data(), 3, 20, 1e-14, out.data(), &count), 0);
    ASSERT_EQ(count, 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(out[j].re, three[j].re);
        EXPECT_EQ(out[j].im, three[j].im);
    }
}

TEST(PolyRootsNtBstHead, Codes)
{
    RealArray empty, poly{-2, 1, -1, 1, 1}, nt{1.01};
    CxArray none, odd{{0.01, 1.02}, {0.01, -1.02}, {-2.1, 0}};
    {
        CxArray roots{{7, 7}};
        EXPECT_EQ(PolyRootsNtBst_head(empty, nt, 10, 1e-12, none, 10, 1e-12, roots), 20002);
        EXPECT_EQ(roots.size(), 0);  // the warning empties the output too
    }
    {
        // An unpaired Bairstow candidate has no factor: refused, nothing read past it.
        CxArray roots;
        EXPECT_EQ(PolyRootsNtBst_head(poly, nt, 10, 1e-12, odd, 10, 1e-12, roots), -20008);
        EXPECT_EQ(roots.size(), 0);
    }
    {
        CxArray roots{{7, 7}};
        EXPECT_EQ(PolyRootsNtBst_head(poly, empty, 10, 1e-12, none, 10, 1e-12, roots), 0);
        EXPECT_EQ(roots.size(), 0);
    }
    {
        CxArray roots;
        qhInjectResizeFailure(1, 7);
        EXPECT_EQ(PolyRootsNtBst_head(poly, nt, 10, 1e-12, none, 10, 1e-12, roots), -20001);
        EXPECT_EQ(roots.size(), 0);
    }
}
