// p-norms and unit vectors: mpmath norms for p in {1, 2, 3, 0.5, -1, +-Inf} with the
// overflow and underflow cases of the 2-norm, the checks, and the entry points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "support/Table.h"

using kxtest::CxArray;
using kxtest::RealArray;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// Tolerance: a few ulps for the sums, 1e-14 for general p (pow of a sum of pows).
// Rows with elements beyond 1e+-150 are checked where the norm is guarded against
// overflow and underflow (p = 2, and the real 1- and infinity-norms, which square
// nothing); elsewhere the plain formula's overflow is the documented result.
TEST(UnitVector, NormsAgainstMpmath)
{
    for (const auto& row : kxtest::LoadTable("numeric/norms.txt")) {
        const bool cx = row[0] != 0;
        const double p = row[1];
        const int n = static_cast<int>(row[2]);
        const double want = row.back();
        bool extreme = false;
        for (int i = 3; i < static_cast<int>(row.size()) - 1; ++i) {
            double m = std::fabs(row[i]);
            if (m > 1e150 || (m != 0 && m < 1e-150)) extreme = true;
        }
        if (extreme && !(p == 2 || (!cx && (p == 1 || std::isinf(p))))) continue;
        const double tol = (p == 1 || p == 2 || std::isinf(p)) ? 4e-16 : 1e-14;
        double norm = -1, again = -1;
        if (cx) {
            std::vector<complexnum> x(n);
            for (int i = 0; i < n; ++i) x[i] = {row[3 + 2 * i], row[4 + 2 * i]};
            ASSERT_EQ(qxCxUnitVector(x.data(), n, p, &norm, 1), 0);
            qxCxUnitVector(x.data(), n, p, &again, 0);
        } else {
            std::vector<double> x(row.begin() + 3, row.begin() + 3 + n);
            ASSERT_EQ(qxUnitVector(x.data(), n, p, &norm, 1), 0);
            qxUnitVector(x.data(), n, p, &again, 0);
        }
        EXPECT_LE(kxtest::RelErr(norm, want), tol) << (cx ? "complex" : "real") << " p=" << p << " x0=" << row[3];
        // The scaled vector has unit norm (a zero norm leaves it as it was).
        double unit = want == 0 ? 0.0 : 1.0;
        if (std::fabs(row[3]) < 1e-300 && row[3] != 0) continue;  // subnormal data: few digits
        EXPECT_NEAR(again, unit, 1e-14) << (cx ? "complex" : "real") << " p=" << p << " x0=" << row[3];
    }
}

TEST(UnitVector, ScalingRules)
{
    double norm = -1;
    std::vector<double> v = {3, -4};
    ASSERT_EQ(qxUnitVector(v.data(), 2, 2, &norm, 1), 0);
    EXPECT_EQ(norm, 5);
    EXPECT_EQ(v[0], 3 * (1.0 / 5));
    EXPECT_EQ(v[1], -4 * (1.0 / 5));

    // scaleX 0 never touches the vector; a zero norm leaves it alone.
    std::vector<double> w = {1, 0};
    ASSERT_EQ(qxUnitVector(w.data(), 2, -1, &norm, 1), 0);
    EXPECT_EQ(norm, 0);
    EXPECT_EQ(w, (std::vector<double>{1, 0}));
    std::vector<double> u = {3, -4};
    ASSERT_EQ(qxUnitVector(u.data(), 2, 1, &norm, 0), 0);
    EXPECT_EQ(norm, 7);
    EXPECT_EQ(u, (std::vector<double>{3, -4}));

    // -Inf: seeded by the first element, so a leading NaN makes the vector NaN.
    std::vector<double> lead = {kNaN, 2, 1}, later = {2, kNaN, 1};
    ASSERT_EQ(qxUnitVector(lead.data(), 3, -kInf, &norm, 1), 0);
    EXPECT_TRUE(std::isnan(norm));
    EXPECT_TRUE(std::isnan(lead[1]));
    ASSERT_EQ(qxUnitVector(later.data(), 3, -kInf, &norm, 0), 0);
    EXPECT_EQ(norm, 1);

    // A vector whose squares overflow keeps a finite 2-norm and becomes a unit vector.
    std::vector<double> big = {3e300, -4e300};
    ASSERT_EQ(qxUnitVector(big.data(), 2, 2, &norm, 1), 0);
    EXPECT_NEAR(norm, 5e300, 5e300 * 4e-16);
    EXPECT_NEAR(big[0], 0.6, 1e-15);
    EXPECT_NEAR(big[1], -0.8, 1e-15);
    // A subnormal norm has no finite reciprocal; the vector is divided instead.
    std::vector<double> tiny = {3e-320, 4e-320};
    ASSERT_EQ(qxUnitVector(tiny.data(), 2, 1, &norm, 1), 0);
    EXPECT_GT(norm, 0);
    EXPECT_NEAR(tiny[0] + tiny[1], 1.0, 1e-3);  // subnormal inputs carry few digits
    // Inf and NaN data are not rejected.
    std::vector<double> withInf = {1, kInf};
    ASSERT_EQ(qxUnitVector(withInf.data(), 2, 2, &norm, 0), 0);
    EXPECT_EQ(norm, kInf);
}

TEST(UnitVector, Checks)
{
    double norm = 42;
    std::vector<double> v = {1, 2};
    std::vector<complexnum> c = {{1, 2}};
    EXPECT_EQ(qxUnitVector(v.data(), 0, 2, &norm, 1), -20003);
    EXPECT_EQ(qxUnitVector(v.data(), 2, kNaN, &norm, 1), -20068);
    EXPECT_EQ(qxUnitVector(v.data(), 2, 0.0, &norm, 1), -20141);
    EXPECT_EQ(qxCxUnitVector(c.data(), 0, 2, &norm, 1), -20003);
    EXPECT_EQ(qxCxUnitVector(c.data(), 1, kNaN, &norm, 1), -20068);
    EXPECT_EQ(qxCxUnitVector(c.data(), 1, -0.0, &norm, 1), -20141);
    EXPECT_EQ(norm, 42);
    EXPECT_EQ(v, (std::vector<double>{1, 2}));
}

TEST(UnitVectorHead, EntryPoints)
{
    double norm = 0;
    errnum err = 9;
    RealArray a{3, -4};
    EXPECT_EQ(unitVector_head(a, &norm, &err), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(norm, 5);
    EXPECT_EQ(a.size(), 2);
    RealArray b{1, 1};
    EXPECT_EQ(unitVector80_head(b, 3, &norm, &err), 0);
    EXPECT_NEAR(norm, std::cbrt(2.0), 4e-16);
    RealArray c{1, 2};
    EXPECT_EQ(unitVector80_head(c, 0, &norm, &err), 0);
    EXPECT_EQ(err, -20141);
    EXPECT_EQ(c.size(), 0);
    EXPECT_TRUE(std::isnan(norm));
    RealArray empty;
    norm = 0;
    EXPECT_EQ(unitVector_head(empty, &norm, &err), 0);
    EXPECT_EQ(err, -20003);
    EXPECT_TRUE(std::isnan(norm));

    CxArray z{{3, 4}};
    EXPECT_EQ(CxUnitVector_head(z, &norm), 0);
    EXPECT_EQ(norm, 5);
    EXPECT_EQ(z[0].re, 3 * (1.0 / 5));
    CxArray z1{{3, 4}};
    EXPECT_EQ(CxUnitVector80_head(z1, 1, &norm), 0);
    EXPECT_EQ(norm, 5);
    CxArray zn{{3, 4}};
    EXPECT_EQ(CxUnitVector80_head(zn, kNaN, &norm), -20068);
    EXPECT_EQ(zn.size(), 0);
    EXPECT_TRUE(std::isnan(norm));
    CxArray ze;
    EXPECT_EQ(CxUnitVector_head(ze, &norm), -20003);
}
