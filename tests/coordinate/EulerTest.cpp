// Euler angles and direction cosines: scipy matrices for all twelve orders, round
// trips, both gimbal-lock branches, and the Euler and direct point rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "coordinate/Coordinate.h"
#include "kestrel/coordinate.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {
const double kPi = 3.141592653589793;
// As a double this falls slightly short of pi/2: its cosine is about 6e-17 rather than 0, while
// its sine rounds to exactly 1. The tests below depend on both.
const double kHalfPi = 1.5707963267948966;
}  // namespace

TEST(Euler2Direction, AllOrdersAgainstScipyAndRoundTrip)
{
    // A row holds the order, the three angles, then the nine matrix entries row by row from column
    // 4.
    for (const auto& row : kxtest::LoadTable("coordinate/euler.txt")) {
        const int order = static_cast<int>(row[0]);
        double d[9];
        ASSERT_EQ(qxEuler2Direction(row[1], row[2], row[3], order, d), 0);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(d[k], row[4 + k], 1e-15) << "order " << order << " entry " << k;
        double phi, theta, psi;
        // Many angle triples share one matrix, so this comparison needs table angles within the
        // range the inverse returns and away from gimbal lock.
        ASSERT_EQ(qxDirection2Euler(d, order, &phi, &theta, &psi), 0);
        EXPECT_NEAR(phi, row[1], 1e-12) << "order " << order;
        EXPECT_NEAR(theta, row[2], 1e-12) << "order " << order;
        EXPECT_NEAR(psi, row[3], 1e-12) << "order " << order;
    }
}

TEST(Euler2Direction, IdentityZXZAndRange)
{
    double d[9];
    for (int order = 0; order < 12; ++order) {
        ASSERT_EQ(qxEuler2Direction(0, 0, 0, order, d), 0);
        // In a row-major 3x3 matrix the diagonal sits at 0, 4 and 8, the multiples of 4.
        for (int k = 0; k < 9; ++k) EXPECT_EQ(d[k], k % 4 == 0 ? 1.0 : 0.0);
    }
    ASSERT_EQ(qxEuler2Direction(kHalfPi, 0, 0, 10, d), 0);
    const double want[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    // The tolerance admits the 6e-17 that cos(kHalfPi) leaves where want has 0.
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(d[k], want[k], 1e-16);
    // The fives show that a refused order leaves the output alone; 12 and -1 lie just outside the
    // valid 0 to 11.
    double keep[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(qxEuler2Direction(0, 0, 0, 12, keep), -20061);
    EXPECT_EQ(qxEuler2Direction(0, 0, 0, -1, keep), -20061);
    EXPECT_EQ(keep[0], 5);
}

TEST(Direction2Euler, GimbalLockBranches)
{
    // Order 0 at theta = pi/2: d[6] is exactly 1, psi folds into phi.
    double d[9], phi, theta, psi;
    ASSERT_EQ(qxEuler2Direction(0.3, kHalfPi, 0.5, 0, d), 0);
    ASSERT_EQ(d[6], 1.0);
    ASSERT_EQ(qxDirection2Euler(d, 0, &phi, &theta, &psi), 0);
    EXPECT_EQ(theta, kHalfPi);
    EXPECT_EQ(psi, 0);
    // At lock only the sum of the outer angles is determined: 0.3 + 0.5 = 0.8.
    EXPECT_NEAR(phi, 0.8, 1e-15);
    // The angles differ from those put in, so the matrix is what must survive the round trip.
    double back[9];
    qxEuler2Direction(phi, theta, psi, 0, back);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(back[k], d[k], 1e-15);

    // The -1 branch of order 0 and the branches of a symmetric order.
    ASSERT_EQ(qxEuler2Direction(0.3, -kHalfPi, 0.5, 0, d), 0);
    ASSERT_EQ(d[6], -1.0);
    qxDirection2Euler(d, 0, &phi, &theta, &psi);
    EXPECT_EQ(theta, -kHalfPi);
    // With d[6] = -1 the difference is what remains: 0.3 - 0.5 = -0.2.
    EXPECT_NEAR(phi, -0.2, 1e-15);
    // A symmetric order locks at theta 0 or pi instead of +-pi/2; at 0 the outer angles add, 0.4 +
    // 0.7 = 1.1.
    ASSERT_EQ(qxEuler2Direction(0.4, 0, 0.7, 6, d), 0);
    qxDirection2Euler(d, 6, &phi, &theta, &psi);
    EXPECT_EQ(theta, 0);
    EXPECT_EQ(psi, 0);
    EXPECT_NEAR(phi, 1.1, 1e-15);
    ASSERT_EQ(qxEuler2Direction(0.4, kPi, 0.7, 11, d), 0);
    ASSERT_EQ(d[8], -1.0);
    qxDirection2Euler(d, 11, &phi, &theta, &psi);
    EXPECT_EQ(theta, kPi);
    qxEuler2Direction(phi, theta, psi, 11, back);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(back[k], d[k], 1e-15);

    // Just short of 1: the regular branch.
    double near1[9] = {1.5e-8, 0, 0, 0, 1, 0, 0, 0, 0};
    // One step below 1 the angle is still about 1.5e-8 short of pi/2, so the strict comparison has
    // ample room. Entry 0 holds the matching cosine.
    near1[6] = std::nextafter(1.0, 0.0);
    qxDirection2Euler(near1, 0, &phi, &theta, &psi);
    EXPECT_LT(theta, kHalfPi);
    phi = theta = psi = 9;
    EXPECT_EQ(qxDirection2Euler(d, 12, &phi, &theta, &psi), -20061);
    EXPECT_EQ(phi, 9);
}

TEST(CoordRotation, EulerDirectAndPlane)
{
    RealArray X{1, 0, 2}, Y{0, 1, -1}, Z{0, 0, 3}, xo, yo, zo;
    // Euler rotation equals the matrix applied to each point.
    ASSERT_EQ(CoordRotationEuler2011_head(X, Y, Z, 0.3, 1.1, -0.4, 4, xo, yo, zo), 0);
    double d[9];
    qxEuler2Direction(0.3, 1.1, -0.4, 4, d);
    for (int i = 0; i < 3; ++i) {
        // The comparison is exact, so the grouping matters: the z term is added to the finished x
        // and y sum, and regrouping could change the last bit.
        EXPECT_EQ(xo[i], Z[i] * d[2] + (d[0] * X[i] + Y[i] * d[1]));
        EXPECT_EQ(yo[i], Z[i] * d[5] + (d[3] * X[i] + Y[i] * d[4]));
        EXPECT_EQ(zo[i], Z[i] * d[8] + (d[6] * X[i] + Y[i] * d[7]));
    }
    // The earlier signature is order 10.
    RealArray x10, y10, z10;
    ASSERT_EQ(CoordRotationEuler_head(X, Y, Z, 0.3, 1.1, -0.4, x10, y10, z10), 0);
    qxEuler2Direction(0.3, 1.1, -0.4, 10, d);
    // Point 2 is the one with all three coordinates non-zero, so each term of the row contributes.
    EXPECT_EQ(x10[2], Z[2] * d[2] + (d[0] * X[2] + Y[2] * d[1]));

    // Direct: the identity as direction cosines, and as angles 0 / pi/2.
    RealMatrix ident(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    ASSERT_EQ(CoordRotationDirect_head(X, Y, Z, ident, 1, xo, yo, zo), 0);
    EXPECT_EQ(xo.values(), X.values());
    EXPECT_EQ(zo.values(), Z.values());
    RealMatrix angles(3, 3, {0, kHalfPi, kHalfPi, kHalfPi, 0, kHalfPi, kHalfPi, kHalfPi, 0});
    ASSERT_EQ(CoordRotationDirect_head(X, Y, Z, angles, 0, xo, yo, zo), 0);
    // The cosines of the right angles are not quite 0, so a little of the other coordinates leaks
    // in and equality would be too strict.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(yo[i], Y[i], 1e-15);

    // Plane rotation turns the coordinates opposite to the frame.
    RealArray px{1}, py{0}, qx, qy;
    ASSERT_EQ(CoordRotation2D_head(px, py, kHalfPi, qx, qy), 0);
    EXPECT_EQ(qx[0], std::cos(kHalfPi));
    // For the point (1, 0), y' = -x sin + y cos = -1.
    EXPECT_EQ(qy[0], -1);
}

TEST(EulerHead, DirectionArrays)
{
    RealMatrix d;
    ASSERT_EQ(Euler2Direction2011_head(0.2, 0.4, 0.6, 3, d), 0);
    ASSERT_EQ(d.rows(), 3);
    ASSERT_EQ(d.cols(), 3);
    double phi = 0, theta = 0, psi = 0;
    ASSERT_EQ(Direction2Euler2011_head(d, 3, &phi, &theta, &psi), 0);
    EXPECT_NEAR(phi, 0.2, 1e-15);
    EXPECT_NEAR(theta, 0.4, 1e-15);
    EXPECT_NEAR(psi, 0.6, 1e-15);
    RealMatrix zxz;
    // Neither call takes an order, so the round trip holds only if both use the same one.
    ASSERT_EQ(Euler2Direction_head(0.2, 0.4, 0.6, zxz), 0);
    ASSERT_EQ(Direction2Euler_head(zxz, &phi, &theta, &psi), 0);
    EXPECT_NEAR(psi, 0.6, 1e-15);

    EXPECT_EQ(Euler2Direction2011_head(0.2, 0.4, 0.6, 12, d), -20061);
    // The earlier success left d at 3x3, so a size of 0 proves the failure emptied it.
    EXPECT_EQ(d.rows(), 0);
    EXPECT_EQ(d.cols(), 0);
    RealMatrix e;
    // Order 0 is valid, so the code below comes from the failed resize.
    qhInjectResizeFailure(1, 3);
    EXPECT_EQ(Euler2Direction2011_head(0.2, 0.4, 0.6, 0, e), -20001);
    EXPECT_EQ(e.rows(), 0);

    RealMatrix thin(3, 2, {1, 0, 0, 1, 0, 0});
    // The fours must outlast both refusals: a matrix of the wrong shape with a valid order, then a
    // good matrix with a bad order.
    phi = theta = psi = 4;
    EXPECT_EQ(Direction2Euler2011_head(thin, 0, &phi, &theta, &psi), -20008);
    EXPECT_EQ(Direction2Euler2011_head(zxz, -1, &phi, &theta, &psi), -20061);
    EXPECT_EQ(phi, 4);
    EXPECT_EQ(theta, 4);
    EXPECT_EQ(psi, 4);
}
