// zairy_ (with zacai_ behind it in the left half-plane) against mpmath airyai,
// and the status codes of its range and input checks.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace {

struct AiryResult {
    double r, i;
    int32 nz, ierr;
};

AiryResult Airy(double zr, double zi, int32 id, int32 kode)
{
    AiryResult a{-7.0, -7.0, -9, -9};
    zairy_(&zr, &zi, &id, &kode, &a.r, &a.i, &a.nz, &a.ierr);
    return a;
}

// Rounding the argument of exp or of the oscillating factor costs a relative
// |d ln f / d ln z| eps; zeta = (2/3) z^(3/2) carries it for both forms:
// |z| (|Ai'/Ai| + |sqrt z|) for Ai and |z| (|z Ai/Ai'| + |sqrt z|) for Ai'.
double Conditioning(int32 id, double zr, double zi, double air, double aii, double dar, double dai)
{
    double az = std::hypot(zr, zi), ratio = std::hypot(dar, dai) / std::hypot(air, aii);
    return az * ((id == 0 ? ratio : az / ratio) + std::sqrt(az));
}

TEST(Airy, AgainstMpmathBothKodes)
{
    const auto rows = kxtest::LoadTable("complexbessel/airy.txt");
    ASSERT_GT(rows.size(), 190u);
    int checked = 0;
    for (size_t n = 0; n < rows.size(); ++n) {
        const auto& row = rows[n];
        // Rows come in pairs: Ai then Ai' at the same z.
        const auto& ai = rows[n - n % 2];
        const auto& dai = rows[n - n % 2 + 1];
        int32 id = static_cast<int32>(row[0]);
        double zr = row[1], zi = row[2];
        double az = std::hypot(zr, zi);
        for (int32 kode : {1, 2}) {
            AiryResult a = Airy(zr, zi, id, kode);
            double rr = kode == 1 ? row[3] : row[5], ri = kode == 1 ? row[4] : row[6];
            if (std::isnan(rr)) {
                // Outside the double range: underflow to 0 where Re zeta > 0 (|arg z| < pi/3),
                // overflow elsewhere.
                if (std::fabs(std::atan2(zi, zr)) < 1.0471975511965976) {
                    EXPECT_EQ(a.nz, 1) << zr << " " << zi;
                    EXPECT_EQ(a.r, 0.0);
                    EXPECT_EQ(a.i, 0.0);
                } else {
                    EXPECT_EQ(a.ierr, 2) << zr << " " << zi;
                }
                continue;
            }
            EXPECT_EQ(a.ierr, az > 1024.0 ? 3 : 0) << zr << " " << zi;
            EXPECT_EQ(a.nz, 0);
            double cond = Conditioning(id, zr, zi, ai[5], ai[6], dai[5], dai[6]);
            double tol = az > 1024.0 ? 1e-8 : cbtest::Tolerance(zr, zi) + 4.0 * 2.22e-16 * cond;
            EXPECT_LE(cbtest::ModErr(a.r, a.i, rr, ri), tol)
                << "id " << id << " kode " << kode << " z " << zr << " " << zi << " got " << a.r << " " << a.i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

}  // namespace
