// Second look at the front ends: slots shared by both axes of a 2-D transform.
#include <gtest/gtest.h>

#include <functional>

#include "Signals.h"
#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "yvfft/2DYVFFT.h"
#include "yvfft/yvfft.h"
#include "yvfft/yvfft_steps.h"

using namespace fftfront;
using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

template <class M>
bool Emptied(const M& m)
{
    return m.rows() == 0 && m.cols() == 0;
}

}  // namespace

TEST(Review, OneSlotForBothAxesOnlyServesSquareFrames)
{
    // A slot holds one length: given for both axes of a non-square frame, the row
    // plan would be replaced by the column plan and the transform sized by it.
    CxMatrix a(3, 4, MatrixA(3, 4));
    RealMatrix ra(3, 4, RealPart(MatrixA(3, 4)));
    yvfft_table** slot = nullptr;
    {
        CxMatrix b(1, 1, {{5, 5}});
        EXPECT_EQ(CxFFT2D_H(a, 0, 0, 8, 4, 0, b, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b));
        CxMatrix b2(1, 1, {{5, 5}});
        EXPECT_EQ(ReFFT2D_H(ra, 1, 0, 2, 5, 1, b2, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b2));
        CxMatrix b3(1, 1, {{5, 5}});
        EXPECT_EQ(CxInvFFT2D_H(a, 0, b3, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b3));
        RealMatrix b4(1, 1, {5});
        EXPECT_EQ(ReInvFFT2D_H(a, 1, b4, &slot, &slot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b4));
        // Two slots holding one cell are the same case.
        yvfft_table** copyOfSlot = slot;
        CxMatrix b5(1, 1, {{5, 5}});
        EXPECT_EQ(CxFFT2D_H(a, 0, 0, 4, 8, 0, b5, &slot, &copyOfSlot), kx::kOutOfMemoryErr);
        EXPECT_TRUE(Emptied(b5));
    }
    // A square frame needs one length, and one slot serves it.
    yvfft_table **tr = nullptr, **tc = nullptr;
    CxMatrix one, two;
    ASSERT_EQ(CxFFT2D_H(a, 1, 2, 5, 5, 1, one, &slot, &slot), 0);
    ASSERT_EQ(CxFFT2D_H(a, 1, 2, 5, 5, 1, two, &tr, &tc), 0);
    EXPECT_EQ(MaxErr(one.values(), two.values()), 0.0);
    qhRunCleanups();
}
