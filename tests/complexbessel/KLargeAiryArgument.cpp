// Scaled K of order above the uniform-expansion threshold at |z| ~ 1e9 off the
// real axis, where the Airy argument of the expansion leaves Ai's range: the
// interface gives either the mpmath value or an error code, never a wrong value
// with a success or warning code. Below that range it must deliver the value.
#include <gtest/gtest.h>

#include <cmath>

#include "ComplexBesselCalls.h"
#include "support/Table.h"

namespace {

TEST(ComplexBesselKLargeAiry, ValueOrErrorNeverWrongValue)
{
    int rows = 0;
    for (const auto& r : kxtest::LoadTable("complexbessel/k_large_airy.txt")) {
        ++rows;
        const double nu = r[0];
        const complexnum z{r[1], r[2]};
        const double refr = r[3], refi = r[4];
        complexnum out{0.0, 0.0};
        errnum code = cbcall::Call(3, nu, z, 1, &out);  // the K entry point
        SCOPED_TRACE(testing::Message() << "nu " << nu << " z " << z.re << "," << z.im << " code " << code
                                        << " got " << out.re << "," << out.im);
        const bool delivered = code == 0 || code == 20006;
        const double absz = std::hypot(z.re, z.im);
        if (absz < 6e8) {
            EXPECT_TRUE(delivered);
        }
        if (!delivered) {
            EXPECT_LT(code, 0);
            continue;
        }
        const double err = std::hypot(out.re - refr, out.im - refi) / std::hypot(refr, refi);
        EXPECT_LT(err, 1e-7);
    }
    EXPECT_EQ(rows, 4);
}

}  // namespace
