// Workspaces refused one at a time: the code is -20001, nothing is written and the
// workspaces taken before are freed (the sanitizer build checks the last part).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kestrel/numeric.h"
#include "numeric/Numeric.h"
#include "support/HostArray.h"
#include "utility/ZEBMemoryAllocate.h"

TEST(AllocationFailure, RootsRefinementAndIntegration)
{
    // In place the roots take two workspaces (the input copy and the working copy).
    for (int k = 1; k <= 2; ++k) {
        std::vector<complexnum> p = {{1, 0}, {-3, 0}, {0, 0}, {2, 0}, {1, 0}};
        const std::vector<complexnum> before = p;
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxCxPolyRoots(p.data(), 5, 50, p.data()), -20001) << k;
        for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].re, before[i].re);
    }
    kx::InjectAllocFailure(0);

    // Refinement: the derivative, then the two Bairstow workspaces.
    const std::vector<double> poly = {-2, 1, -1, 1, 1};
    const std::vector<double> nt = {1.01};
    const std::vector<complexnum> bst = {{0.01, 1.02}, {0.01, -1.02}};
    for (int k = 1; k <= 3; ++k) {
        std::vector<complexnum> out(3, complexnum{7, 7});
        sizenum count = 0;
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxPolyRootsNtBst(poly.data(), 5, nt.data(), 1, 20, 1e-14, bst.data(), 2, 20, 1e-14, out.data(), &count),
                  -20001)
            << k;
        EXPECT_EQ(out[1].re, 7);  // no Bairstow root appended
    }
    kx::InjectAllocFailure(0);

    // Integration: the row workspace of 2-D, the page workspace and a nested one of 3-D.
    std::vector<double> grid(27, 1.0), dx = {1, 1, 1};
    double r = 0;
    kx::InjectAllocFailure(1);
    EXPECT_EQ(qxNumericIntegration2D(grid.data(), 3, 9, dx.data(), 2, 0, &r), -20001);
    for (int k = 1; k <= 2; ++k) {
        r = 0;
        kx::InjectAllocFailure(k);
        EXPECT_EQ(qxNumericIntegration3D(grid.data(), 3, 3, 3, dx.data(), 3, 0, &r), -20001) << k;
        if (k == 2) {
            EXPECT_TRUE(std::isnan(r));
        }
    }
    kx::InjectAllocFailure(0);
    kxtest::RealMatrix g(3, 3, std::vector<double>(9, 1.0));
    kxtest::RealArray d2{1, 1};
    kx::InjectAllocFailure(1);
    EXPECT_EQ(NumerIntegration2D_head(g, d2, 0, &r), -20001);
    EXPECT_TRUE(std::isnan(r));
    kx::InjectAllocFailure(0);
}
