// The plan box: one cell per slot, registered with the host once, plans replaced
// when the length changes and released by the host's clean-up.
#include <gtest/gtest.h>

#include "kestrel/transform.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/yvfft.h"

namespace {

// References held on the cached plan of length n by others than this probe.
int HeldElsewhere(int n)
{
    yvfft_table* p = create_yvfft_table(n);
    int held = p->refcnt - 1;
    destroy_yvfft_table(p);
    return held;
}

}  // namespace

TEST(PlanBox, LengthChangeReplacesThePlanAndRegistersOnce)
{
    const int before = qhCleanupCount();
    yvfft_table** slot = nullptr;
    ASSERT_EQ(JX_create_yvfft_table(&slot, 8), 0);
    ASSERT_NE(slot, nullptr);
    yvfft_table** cell = slot;
    EXPECT_EQ((*cell)->n, 8);
    ASSERT_EQ(JX_create_yvfft_table(&slot, 12), 0);
    yvfft_table* twelve = *slot;
    ASSERT_EQ(JX_create_yvfft_table(&slot, 12), 0);
    EXPECT_EQ(slot, cell);     // the same cell throughout
    EXPECT_EQ(*slot, twelve);  // the third call created nothing
    EXPECT_EQ(twelve->n, 12);
    EXPECT_EQ(HeldElsewhere(12), 1);  // the cell's one reference
    EXPECT_EQ(HeldElsewhere(8), 0);   // the plan of 8 was given back
    EXPECT_EQ(qhCleanupCount(), before + 1);

    EXPECT_EQ(qhRunCleanups(), 1);
    EXPECT_EQ(HeldElsewhere(12), 0);  // the clean-up released it
}

TEST(PlanBox, FailedFirstCreationLeavesTheSlotEmpty)
{
    const int before = qhCleanupCount();
    yvfft_table** slot = nullptr;
    EXPECT_EQ(JX_create_yvfft_table(&slot, 0), kx::kOutOfMemoryErr);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(qhCleanupCount(), before);
    // The next call starts again as a first use.
    ASSERT_EQ(JX_create_yvfft_table(&slot, 5), 0);
    EXPECT_EQ((*slot)->n, 5);
    EXPECT_EQ(qhCleanupCount(), before + 1);
    qhRunCleanups();
}

TEST(PlanBox, FailedReplacementKeepsTheRegisteredCellEmpty)
{
    const int before = qhCleanupCount();
    yvfft_table** slot = nullptr;
    ASSERT_EQ(JX_create_yvfft_table(&slot, 6), 0);
    yvfft_table** cell = slot;
    EXPECT_EQ(JX_create_yvfft_table(&slot, -3), kx::kOutOfMemoryErr);
    EXPECT_EQ(slot, cell);
    EXPECT_EQ(*cell, nullptr);
    EXPECT_EQ(HeldElsewhere(6), 0);  // the old plan went before the new one was asked for
    // The next call fills the same cell and does not register it again.
    ASSERT_EQ(JX_create_yvfft_table(&slot, 6), 0);
    EXPECT_EQ(slot, cell);
    EXPECT_EQ((*slot)->n, 6);
    EXPECT_EQ(qhCleanupCount(), before + 1);
    EXPECT_EQ(qhRunCleanups(), 1);
    EXPECT_EQ(HeldElsewhere(6), 0);
}

TEST(PlanBox, CleanupOfACellWithoutPlanOnlyFreesIt)
{
    yvfft_table** slot = nullptr;
    ASSERT_EQ(JX_create_yvfft_table(&slot, 4), 0);
    EXPECT_EQ(JX_create_yvfft_table(&slot, 0), kx::kOutOfMemoryErr);
    EXPECT_EQ(qhRunCleanups(), 1);  // the sanitizer build checks nothing leaks
}

TEST(PlanBox, SlotsOfEntryPointsShareCachedPlans)
{
    // Two call sites of one length hold one plan with two references; the host's
    // clean-ups empty the cache of them.
    kxtest::RealArray x{1, 2, 3, 4, 5, 6, 7};
    kxtest::CxArray y1, y2;
    yvfft_table **s1 = nullptr, **s2 = nullptr;
    ASSERT_EQ(ReYVFFTH(x, y1, &s1), 0);
    ASSERT_EQ(ReYVFFTH(x, y2, &s2), 0);
    EXPECT_NE(s1, s2);
    EXPECT_EQ(*s1, *s2);
    EXPECT_EQ(HeldElsewhere(7), 2);
    ASSERT_EQ(ReYVFFTH(x, y1, &s1), 0);
    EXPECT_EQ(HeldElsewhere(7), 2);
    EXPECT_EQ(qhRunCleanups(), 2);
    EXPECT_EQ(HeldElsewhere(7), 0);
}

TEST(PlanBox, NullSlotIsRefused)
{
    EXPECT_EQ(JX_create_yvfft_table(nullptr, 8), kx::kOutOfMemoryErr);
    kxtest::CxArray x{{1, 0}, {2, 0}}, y{{3, 3}};
    EXPECT_EQ(CxYVFFTH(x, y, nullptr), kx::kOutOfMemoryErr);
    EXPECT_EQ(y.size(), 0);
}
