// Newton-Cotes integration: every rule and remainder path against scipy's weights,
// exactness on polynomials, 2-D and 3-D grids, and the codes in their check order.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::RealArray;
using kxtest::RealMatrix;

TEST(NumericIntegration, EveryRemainderPathAgainstScipyWeights)
{
    // Row layout: selector, sample count n, spacing, the n samples, then the reference value at
    // index 3 + n.
    for (const auto& row : kxtest::LoadTable("numeric/integration.txt")) {
        const int choice = static_cast<int>(row[0]), n = static_cast<int>(row[1]);
        std::vector<double> x(row.begin() + 3, row.begin() + 3 + n);
        double r = 0;
        ASSERT_EQ(qxNumericIntegration(x.data(), n, row[2], choice, &r), 0);
        // Rounding error follows the size of the terms, not of their sum, so the tolerance scales
        // with the sum of |x| times |spacing|; samples that nearly cancel would otherwise fail on
        // ordinary rounding.
        double scale = 0;
        for (double v : x) scale += std::fabs(v);
        EXPECT_NEAR(r, row[3 + n], 1e-14 * scale * std::fabs(row[2])) << "choice " << choice << " n " << n;
    }
}

// The rule of degree d (with its lower-rule tail) integrates x^d exactly over
// [0, (n-1)h]: trapezoid 1, Simpson and 3/8 degree 3, Boole 5, each tail its own.
TEST(NumericIntegration, ExactOnPolynomialsOfTheRulesDegree)
{
    // Indexed by the selector: 0 trapezoid, 1 Simpson, 2 Simpson 3/8, 3 Boole. A panel is counted
    // in intervals, so n starts at panel + 1, the samples of one whole panel.
    const int degree[4] = {1, 3, 3, 5}, panel[4] = {1, 2, 3, 4};
    const int tailDegree[4] = {99, 1, 3, 3};  // lowest degree among the possible tails
    for (int choice = 0; choice < 4; ++choice) {
        for (int n = panel[choice] + 1; n <= 13; ++n) {
            // n samples make n - 1 intervals; those left after the whole panels get a lower rule,
            // which caps the exact degree. Boole with n = 8 has 3 of 7 left, so d = min(5, 3) = 3;
            // with n = 6 one is left and d drops to 1.
            int left = (n - 1) % panel[choice];
            int d = degree[choice];
            if (left == 1) d = 1;
            else if (left > 1) d = std::min(d, tailDegree[choice]);
            const double h = 0.5;
            std::vector<double> x(n);
            for (int i = 0; i < n; ++i) x[i] = std::pow(i * h, d);
            double r = 0;
            // The spacing goes in negative while the expected integral is positive: its sign must
            // not affect the result.
            ASSERT_EQ(qxNumericIntegration(x.data(), n, -h, choice, &r), 0);
            double exact = std::pow((n - 1) * h, d + 1) / (d + 1);
            EXPECT_NEAR(r, exact, 1e-13 * exact) << "choice " << choice << " n " << n << " degree " << d;
        }
    }
}

TEST(NumericIntegration, TextbookValuesAndCodes)
{
    double r = 0;
    const double a[] = {1, 2, 3}, sq[] = {0, 1, 4, 9}, cube[] = {0, 1, 8, 27};
    EXPECT_EQ(qxNumericIntegration(a, 3, -1, 0, &r), 0);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(qxNumericIntegration(sq, 3, 1, 1, &r), 0);
    EXPECT_NEAR(r, 8.0 / 3, 4e-16);
    // The Simpson panel gives 8/3 over the first three samples, and the interval left over adds
    // the trapezoid (4 + 9) / 2 = 6.5.
    EXPECT_EQ(qxNumericIntegration(sq, 4, 1, 1, &r), 0);
    EXPECT_NEAR(r, 8.0 / 3 + 6.5, 4e-15);
    EXPECT_EQ(qxNumericIntegration(cube, 4, 1, 2, &r), 0);
    EXPECT_EQ(r, 81.0 / 4);
    // A marker: the failing core calls below must leave r unwritten, whereas the entry points set
    // it to NaN.
    r = 17;
    EXPECT_EQ(qxNumericIntegration(a, 1, 1, 7, &r), -20061);  // the selector before the count
    EXPECT_EQ(qxNumericIntegration(sq, 4, 1, 3, &r), -20008);
    EXPECT_EQ(qxNumericIntegration(a, 1, 1, 0, &r), -20008);
    EXPECT_EQ(r, 17);
}

namespace {
// x^a y^b z^c on a grid of spacings h: values and the exact integral.
double Monomial(double x, double y, double z, int a, int b, int c)
{
    return std::pow(x, a) * std::pow(y, b) * std::pow(z, c);
}
// Integral of t^k over [0, (n-1)h], one axis only. A monomial separates by axis, so the product of
// these factors is the integral over the whole grid.
double Exact(int n, double h, int k) { return std::pow((n - 1) * h, k + 1) / (k + 1); }

// A host 3-D array {rows, cols, pages; values}.
struct Grid3D {
    Grid3D(int rows, int cols, int pages)
    {
        size_t n = static_cast<size_t>(rows) * cols * pages;
        // Header and elements share one block, zero-filled, so a grid that is never filled still
        // holds defined values.
        block = static_cast<FlNum3D*>(std::calloc(1, offsetof(FlNum3D, elt) + (n + 1) * sizeof(double)));
        block->rows = rows;
        block->cols = cols;
        block->pages = pages;
    }
    ~Grid3D() { std::free(block); }
    double& at(int p, int i, int j) { return block->elt[(static_cast<size_t>(p) * block->rows + i) * block->cols + j]; }
    FlNum3D* block;
    // The handle is the address of the member block, so it is valid only while this object lives.
    FlNum3DH handle() { return &block; }
};
}  // namespace

TEST(NumericIntegration, GridsExactOnMonomials)
{
    // 2-D, Simpson: 5 columns (dx[0] = 0.5), 7 rows (dx[1] = 0.25), x^3 y^2.
    RealMatrix g(7, 5);
    // Columns vary fastest and take dx[0], rows take dx[1]. Spacings, sizes and powers differ
    // between the axes, so swapping them would change the result.
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 5; ++j) g.data()[i * 5 + j] = Monomial(j * 0.5, i * 0.25, 1, 3, 2, 0);
    // Only two spacings are needed; the surplus 99 must be ignored.
    RealArray dx2{0.5, 0.25, 99};
    double r = 0;
    EXPECT_EQ(NumerIntegration2D_head(g, dx2, 1, &r), 0);
    EXPECT_NEAR(r, Exact(5, 0.5, 3) * Exact(7, 0.25, 2), 1e-14);

    // 3-D, Boole: 5 columns, 9 rows, 5 pages; the index is (p*rows + i)*cols + j.
    Grid3D v(9, 5, 5);
    for (int p = 0; p < 5; ++p)
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 5; ++j) v.at(p, i, j) = Monomial(j * 0.5, i * 0.25, p * 2.0, 5, 4, 1);
    RealArray dx3{0.5, 0.25, 2.0};
    // The axes have 4, 8 and 4 intervals, whole Boole panels with no tail, so powers up to 5 are
    // integrated exactly.
    EXPECT_EQ(NumerIntegration3D_head(v.handle(), dx3, 3, &r), 0);
    double want = Exact(5, 0.5, 5) * Exact(9, 0.25, 4) * Exact(5, 2.0, 1);
    EXPECT_NEAR(r, want, 1e-13 * want);
}

TEST(NumericIntegrationHead, Codes)
{
    double r = 0;
    errnum err = 0;
    RealArray empty, three{1, 2, 3};
    double dt = 1;
    int32 choice = 0;
    EXPECT_EQ(NumerIntegration_head(empty, &dt, &choice, &r, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(r));
    EXPECT_EQ(NumerIntegration_head(three, &dt, &choice, &r, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(r, 4);
    choice = 9;
    EXPECT_EQ(NumerIntegration_head(three, &dt, &choice, &r, &err), 0);
    EXPECT_EQ(err, -20061);
    EXPECT_TRUE(std::isnan(r));

    RealMatrix thin(2, 10), g3(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    RealArray one{1}, two{1, 1}, dx3{1, 1, 1};
    // Two rows are refused even for the trapezoid rule, though the 1-D core accepts two samples;
    // two pages are refused likewise below.
    EXPECT_EQ(NumerIntegration2D_head(thin, two, 0, &r), -20008);
    EXPECT_EQ(NumerIntegration2D_head(g3, one, 0, &r), -20006);
    EXPECT_EQ(NumerIntegration2D_head(g3, two, 4, &r), -20061);
    // Cleared so that the NaN found below must come from the next call.
    r = 0;
    EXPECT_EQ(NumerIntegration2D_head(g3, two, 2, &r), -20008);  // 3/8 needs 4 per row
    EXPECT_TRUE(std::isnan(r));
    EXPECT_EQ(NumerIntegration2D_head(g3, two, 1, &r), 0);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(g3.rows(), 3);  // no host array is changed

    Grid3D small(3, 3, 2), cube(3, 3, 3);
    for (int k = 0; k < 27; ++k) cube.block->elt[k] = 1;
    EXPECT_EQ(NumerIntegration3D_head(small.handle(), dx3, 0, &r), -20008);
    EXPECT_EQ(NumerIntegration3D_head(cube.handle(), two, 0, &r), -20007);
    EXPECT_EQ(NumerIntegration3D_head(cube.handle(), dx3, 5, &r), -20061);
    EXPECT_EQ(NumerIntegration3D_head(cube.handle(), dx3, 3, &r), -20008);
    EXPECT_TRUE(std::isnan(r));
    EXPECT_EQ(NumerIntegration3D_head(cube.handle(), dx3, 0, &r), 0);
    EXPECT_EQ(r, 8);
}
