// Coordinate-system conversion against numpy and Octave, the degree and pass-through
// rules, shifts, and the point entry points' size checks, resizes and core errors.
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
// The double nearest pi. It scales the angle tolerances and is also compared exactly with theta on
// the negative z axis, so it needs all its digits.
const double kPi = 3.141592653589793;
}

// numpy/Octave values; the library's own sums round the same way up to an ulp or two.
TEST(CoordConversion, AgainstNumpyAndOctave)
{
    // Columns 0 to 2 hold the Cartesian point, 3 to 5 the expected r, phi and theta, and 6 the
    // expected rho.
    const auto rows = kxtest::LoadTable("coordinate/conversion.txt");
    const sizenum n = static_cast<sizenum>(rows.size());
    std::vector<double> x, y, z, r(n), phi(n), theta(n), rho(n), ph2(n), z2(n);
    for (const auto& row : rows) x.push_back(row[0]), y.push_back(row[1]), z.push_back(row[2]);
    // Type 0 goes from Cartesian to spherical, type 2 from Cartesian to cylindrical; the 0 after
    // the type selects radians.
    ASSERT_EQ(qxCoordConversion(x.data(), y.data(), z.data(), n, 0, 0, r.data(), phi.data(), theta.data()), 0);
    ASSERT_EQ(qxCoordConversion(x.data(), y.data(), z.data(), n, 2, 0, rho.data(), ph2.data(), z2.data()), 0);
    for (sizenum i = 0; i < n; ++i) {
        EXPECT_LE(kxtest::RelErr(r[i], rows[i][3]), 4.5e-16) << i;
        // Angles get an absolute bound, about 1.4e-15, because a relative one would be too strict
        // for an angle near zero.
        EXPECT_NEAR(phi[i], rows[i][4], 4.5e-16 * kPi) << i;
        EXPECT_NEAR(theta[i], rows[i][5], 4.5e-16 * kPi) << i;
        EXPECT_LE(kxtest::RelErr(rho[i], rows[i][6]), 4.5e-16) << i;
        // Exact equality: both conversions must derive phi from x and y in the same way.
        EXPECT_EQ(ph2[i], phi[i]);
        EXPECT_EQ(z2[i], z[i]);  // passed through bit for bit
    }
    // Back: spherical and cylindrical to Cartesian, and between the two.
    std::vector<double> bx(n), by(n), bz(n), cr(n), cp(n), ct(n);
    ASSERT_EQ(qxCoordConversion(r.data(), phi.data(), theta.data(), n, 1, 0, bx.data(), by.data(), bz.data()), 0);
    for (sizenum i = 0; i < n; ++i) {
        // The bound grows with r, since a coordinate that nearly cancels still carries rounding in
        // proportion to the radius.
        EXPECT_NEAR(bx[i], x[i], 1e-15 * (1 + r[i]));
        EXPECT_NEAR(bz[i], z[i], 1e-15 * (1 + r[i]));
    }
    // Type 5 goes from cylindrical straight to spherical, with phi handed through unchanged.
    ASSERT_EQ(qxCoordConversion(rho.data(), ph2.data(), z2.data(), n, 5, 0, cr.data(), cp.data(), ct.data()), 0);
    for (sizenum i = 0; i < n; ++i) {
        EXPECT_LE(kxtest::RelErr(cr[i], r[i]), 4.5e-16);
        EXPECT_EQ(cp[i], ph2[i]);
        EXPECT_NEAR(ct[i], theta[i], 4.5e-16 * kPi);
    }
}

TEST(CoordConversion, DegreesAndPassThrough)
{
    // Points are read down the columns: (1, 1, 0) and (0, 0, -2). The call passes n = 2, so the
    // third column is not converted.
    double a1[] = {1, 0, 2}, a2[] = {1, 0, 90}, a3[] = {0, -2, 90};
    double o1[3], o2[3], o3[3];
    ASSERT_EQ(qxCoordConversion(a1, a2, a3, 2, 0, 1, o1, o2, o3), 0);
    EXPECT_EQ(o1[0], std::sqrt(2.0));
    EXPECT_NEAR(o2[0], 45, 1e-13);
    EXPECT_EQ(o3[0], 90);
    EXPECT_EQ(o1[1], 2);  // (0, 0, -2): theta 180 degrees
    EXPECT_EQ(o3[1], 180);
    // r = 2 with phi = theta = 90 degrees is the point (0, 2, 0). The zeros are only near zero
    // because 90 degrees in radians is rounded.
    double s1[] = {2}, s2[] = {90}, s3[] = {90};
    ASSERT_EQ(qxCoordConversion(s1, s2, s3, 1, 1, 1, o1, o2, o3), 0);
    EXPECT_NEAR(o1[0], 0, 1e-15);
    EXPECT_EQ(o2[0], 2);
    EXPECT_NEAR(o3[0], 0, 1e-15);
    // Type 4 in degrees: phi comes back as given, theta is read in degrees.
    double t2[] = {123.5}, t3[] = {30};
    ASSERT_EQ(qxCoordConversion(s1, t2, t3, 1, 4, 1, o1, o2, o3), 0);
    EXPECT_EQ(o2[0], 123.5);
    // rho = 2 sin(30 degrees) = 1.
    EXPECT_NEAR(o1[0], 1, 1e-15);
    // (0, 0, -2): theta pi.
    double z1[] = {0}, z2[] = {0}, z3[] = {-2};
    ASSERT_EQ(qxCoordConversion(z1, z2, z3, 1, 0, 0, o1, o2, o3), 0);
    EXPECT_EQ(o1[0], 2);
    EXPECT_EQ(o3[0], kPi);
    // The types used here run from 0 to 5, and the degree flag is 0 or 1; a value just past either
    // range is refused with the same code. A count of zero is a success.
    EXPECT_EQ(qxCoordConversion(z1, z2, z3, 1, 6, 0, o1, o2, o3), -20061);
    EXPECT_EQ(qxCoordConversion(z1, z2, z3, 1, 0, 2, o1, o2, o3), -20061);
    EXPECT_EQ(qxCoordConversion(z1, z2, z3, 0, 0, 0, o1, o2, o3), 0);
}

TEST(CartesianShift, InPlace)
{
    std::vector<double> x = {1, 2}, y = {3, 4}, z = {5, 6};
    // The outputs are the input arrays themselves. The offsets are added, so y = 3 becomes 3 +
    // (-1) = 2.
    ASSERT_EQ(qxCartesianShift3D(x.data(), y.data(), z.data(), 2, 1, -1, 0.5, x.data(), y.data(), z.data()), 0);
    EXPECT_EQ(x, (std::vector<double>{2, 3}));
    EXPECT_EQ(y, (std::vector<double>{2, 3}));
    EXPECT_EQ(z, (std::vector<double>{5.5, 6.5}));
    RealArray X{1}, Y{2}, xo, yo;
    ASSERT_EQ(CartesianShift2D_head(X, Y, 10, 20, xo, yo), 0);
    EXPECT_EQ(xo[0], 11);
    EXPECT_EQ(yo[0], 22);
}

// Size checks return at once with the outputs as they were; a failed resize or a core
// error empties every output.
TEST(CoordinateHead, ChecksResizesAndCoreErrors)
{
    RealArray X{1, 2}, Y{3, 4}, Z{5, 6}, Zshort{5};
    // One element of value 9 differs in length from the two-point inputs, so a resize before the
    // size checks would show.
    RealArray o1{9}, o2{9}, o3{9};
    auto untouched = [&] { return o1.size() == 1 && o2.size() == 1 && o3.size() == 1 && o1[0] == 9; };
    RealArray empty;
    // Y and Z are longer than the empty X, so this also fixes the order: emptiness is reported
    // ahead of a length mismatch.
    EXPECT_EQ(CoordConversion_head(empty, Y, Z, 0, 0, o1, o2, o3), -20003);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(CoordConversion_head(X, Y, Zshort, 0, 0, o1, o2, o3), -20008);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(CartesianShift3D_head(X, Zshort, Z, 1, 1, 1, o1, o2, o3), -20008);
    EXPECT_EQ(CoordRotation2D_head(X, Zshort, 1, o1, o2), -20008);
    RealMatrix bad(3, 2), ident(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    EXPECT_EQ(CoordRotationDirect_head(X, Y, Z, bad, 1, o1, o2, o3), -20008);
    EXPECT_EQ(CoordRotationEuler2011_head(empty, Y, Z, 0, 0, 0, 0, o1, o2, o3), -20003);
    EXPECT_TRUE(untouched());

    EXPECT_EQ(CoordConversion_head(X, Y, Z, 6, 0, o1, o2, o3), -20061);
    EXPECT_EQ(o1.size() + o2.size() + o3.size(), 0);
    // Fresh filled outputs for each core error: the previous ones are already empty and would pass
    // the size test without being cleared.
    RealArray p1{9}, p2{9}, p3{9};
    EXPECT_EQ(CoordRotationDirect_head(X, Y, Z, ident, 2, p1, p2, p3), -20061);
    EXPECT_EQ(p1.size() + p2.size() + p3.size(), 0);
    RealArray q1{9}, q2{9}, q3{9};
    EXPECT_EQ(CoordRotationEuler2011_head(X, Y, Z, 0, 0, 0, 12, q1, q2, q3), -20061);
    EXPECT_EQ(q1.size() + q2.size() + q3.size(), 0);

    // The second resize fails: every output emptied, the first one included.
    RealArray r1, r2, r3;
    qhInjectResizeFailure(2, 5);
    EXPECT_EQ(CartesianShift3D_head(X, Y, Z, 1, 1, 1, r1, r2, r3), -20001);
    EXPECT_EQ(r1.size() + r2.size() + r3.size(), 0);
    // The same arrays work again after the failure. Type 2 passes z through, so r3 must equal Z
    // exactly.
    ASSERT_EQ(CoordConversion_head(X, Y, Z, 2, 0, r1, r2, r3), 0);
    EXPECT_EQ(r3.values(), Z.values());
}
