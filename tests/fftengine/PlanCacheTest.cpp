#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "FftTestSupport.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

namespace {

int CacheSize()
{
    int k = 0;
    for (yvfft_table* t = yvfft_CacheHead(); t; t = t->next) ++k;
    return k;
}

// head's prev is null and prev/next agree along the list.
bool ListConsistent()
{
    yvfft_table* h = yvfft_CacheHead();
    if (h && h->prev) return false;
    for (yvfft_table* t = h; t; t = t->next)
        if (t->next && t->next->prev != t) return false;
    return true;
}

bool Cached(sizenum n)
{
    for (yvfft_table* t = yvfft_CacheHead(); t; t = t->next)
        if (t->n == n) return true;
    return false;
}

TEST(PlanCache, NonPositiveLengthsGiveNull)
{
    EXPECT_EQ(create_yvfft_table(0), nullptr);
    EXPECT_EQ(create_yvfft_table(-5), nullptr);
    EXPECT_EQ(yvfft_CacheHead(), nullptr);
    destroy_yvfft_table(nullptr);
    yvfft_table* one = create_yvfft_table(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->n, 1);
    EXPECT_EQ(one->nFact, 0);
    destroy_yvfft_table(one);
    EXPECT_EQ(yvfft_CacheHead(), nullptr);
}

TEST(PlanCache, SameLengthSharesOnePlan)
{
    yvfft_table* a = create_yvfft_table(12);
    yvfft_table* b = create_yvfft_table(12);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refcnt, 2);
    destroy_yvfft_table(a);
    EXPECT_TRUE(Cached(12));
    EXPECT_EQ(b->refcnt, 1);
    destroy_yvfft_table(b);
    EXPECT_FALSE(Cached(12));
    yvfft_table* c = create_yvfft_table(12);
    EXPECT_EQ(c->refcnt, 1);
    destroy_yvfft_table(c);
    EXPECT_EQ(CacheSize(), 0);
}

TEST(PlanCache, RaderPlanHoldsItsNestedPlan)
{
    yvfft_table* p53 = create_yvfft_table(53);
    ASSERT_NE(p53, nullptr);
    ASSERT_EQ(p53->nFact, 1);
    yvfft_table* nested = p53->constants[0]->rader_tbl;
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->n, 52);
    EXPECT_EQ(nested->refcnt, 1);
    yvfft_table* p52 = create_yvfft_table(52);
    EXPECT_EQ(p52, nested);
    EXPECT_EQ(p52->refcnt, 2);
    destroy_yvfft_table(p53);
    EXPECT_FALSE(Cached(53));
    EXPECT_TRUE(Cached(52));
    EXPECT_EQ(p52->refcnt, 1);
    destroy_yvfft_table(p52);
    EXPECT_EQ(CacheSize(), 0);

    // A repeated Rader prime takes one reference per factor; 107 nests 106 = 2*53,
    // whose Rader factor nests 52.
    yvfft_table* p2809 = create_yvfft_table(2809);
    ASSERT_EQ(p2809->nFact, 2);
    EXPECT_EQ(p2809->flag[0], 2);
    EXPECT_EQ(p2809->flag[1], 2);
    EXPECT_EQ(p2809->constants[0]->rader_tbl->refcnt, 2);
    yvfft_table* p107 = create_yvfft_table(107);
    EXPECT_TRUE(Cached(106));
    EXPECT_FALSE(Cached(53));  // 53 is a factor of 106, not a plan
    EXPECT_TRUE(Cached(52));
    destroy_yvfft_table(p2809);
    destroy_yvfft_table(p107);
    EXPECT_EQ(CacheSize(), 0);
}

// An even length n > 2 holds a private plan of n/2 for its real transforms: outside
// the cache (which lists only the lengths asked for), without a route of its own, its
// Rader factors' nested plans shared through the cache as usual.
TEST(PlanCache, EvenLengthHoldsAPrivateHalfPlan)
{
    struct Case {
        sizenum n, half, cached, nested;  // nested: refcnt of the cached plan of length 52
    };
    const Case cases[] = {{1, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}, {4, 2, 1, 0}, {1024, 512, 1, 0},
                          {1000, 500, 1, 0}, {15015, 0, 1, 0}, {106, 53, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        yvfft_table* t = create_yvfft_table(c.n);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(CacheSize(), c.cached);
        if (c.half == 0) {
            EXPECT_EQ(t->half, nullptr);
            EXPECT_EQ(t->splitRe, nullptr);
        } else {
            ASSERT_NE(t->half, nullptr);
            EXPECT_EQ(t->half->n, c.half);
            EXPECT_EQ(t->half->refcnt, 1);
            EXPECT_EQ(t->half->half, nullptr);
            EXPECT_FALSE(Cached(c.half));
            EXPECT_NE(t->splitRe, nullptr);
        }
        if (c.nested) {
            ASSERT_TRUE(Cached(52));
            EXPECT_EQ(t->constants[1]->rader_tbl->refcnt, c.nested);
            EXPECT_EQ(t->half->constants[0]->rader_tbl, t->constants[1]->rader_tbl);
        }
        destroy_yvfft_table(t);
        EXPECT_EQ(CacheSize(), 0);
    }
}

TEST(PlanCache, ReleaseInAnyOrderKeepsListConsistent)
{
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    for (const auto& order : orders) {
        yvfft_table* t[3] = {create_yvfft_table(30), create_yvfft_table(31), create_yvfft_table(32)};
        EXPECT_EQ(yvfft_CacheHead(), t[2]);  // newest first
        for (int i : order) {
            destroy_yvfft_table(t[i]);
            EXPECT_TRUE(ListConsistent());
            EXPECT_FALSE(Cached(30 + i));
        }
        EXPECT_EQ(CacheSize(), 0);
    }
}

// Every allocation of a build, the nested plan's included, failing in turn: the
// creation gives null and the cache is exactly as before (no leak under ASan).
TEST(PlanCache, AllocationFailureDuringRaderBuildLeavesCacheUnchanged)
{
    for (int pre : {0, 1}) {
        yvfft_table* held = pre ? create_yvfft_table(52) : nullptr;
        int k = 1;
        for (;; ++k) {
            ZEBInjectAllocFailure(k);
            yvfft_table* t = create_yvfft_table(106);
            ZEBInjectAllocFailure(0);
            if (t) {
                destroy_yvfft_table(t);
                break;
            }
            EXPECT_EQ(CacheSize(), pre) << k;
            if (held) {
                EXPECT_EQ(held->refcnt, 1) << k;
            }
            ASSERT_LT(k, 200);
        }
        EXPECT_GT(k, 10);  // the build has many allocations, each one was tried
        destroy_yvfft_table(held);
        EXPECT_EQ(CacheSize(), 0);
    }
}

// The padded Rader route's plan of length 2048 (1019's) comes from the cache and is
// shared: a plan of that length held before is the one used, and releasing 1019 gives
// back exactly its references. Every allocation of the 1019 build (its chain 1018 ->
// 509 -> 508 -> 127 -> 126, the padded plan and its kernel spectra) failing in turn
// gives null and leaves the cache as it was (no leak under ASan).
TEST(PlanCache, PaddedRaderPlanIsSharedAndEveryFailureReleased)
{
    yvfft_table* held = create_yvfft_table(2048);
    yvfft_table* t = create_yvfft_table(1019);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->constants[0]->pad_tbl, held);
    EXPECT_EQ(held->refcnt, 2);
    const int withPlan = CacheSize();
    destroy_yvfft_table(t);
    EXPECT_EQ(held->refcnt, 1);
    EXPECT_EQ(CacheSize(), 1);
    for (int pre : {1, 0}) {
        int k = 1;
        for (;; ++k) {
            ZEBInjectAllocFailure(k);
            t = create_yvfft_table(1019);
            ZEBInjectAllocFailure(0);
            if (t) break;
            EXPECT_EQ(CacheSize(), pre) << k;
            EXPECT_TRUE(ListConsistent());
            if (pre) {
                EXPECT_EQ(held->refcnt, 1) << k;
            }
            ASSERT_LT(k, 1000);
        }
        EXPECT_GT(k, 20);
        EXPECT_EQ(CacheSize(), withPlan);
        destroy_yvfft_table(t);
        EXPECT_EQ(CacheSize(), pre);
        if (pre) {
            destroy_yvfft_table(held);
            held = nullptr;
        }
    }
    EXPECT_EQ(CacheSize(), 0);
}

TEST(PlanCache, PrimeStepWithoutScratchReportsOutOfMemory)
{
    for (int n : {23, 53, 46, 106}) {
        yvfft_table* t = create_yvfft_table(n);
        std::vector<double> x(2 * n, 1.0), y(2 * n, 0.0);
        ZEBInjectAllocFailure(1);
        EXPECT_EQ(CxYVFFT(t, x.data(), x.data() + n, y.data(), y.data() + n, 1, 1, n), -20001) << n;
        ZEBInjectAllocFailure(1);
        EXPECT_EQ(ReYVFFT(t, x.data(), y.data(), 1, 1, n), -20001) << n;
        ZEBInjectAllocFailure(1);
        EXPECT_EQ(InvReYVFFT(t, x.data(), y.data(), 1, 1, n), -20001) << n;
        ZEBInjectAllocFailure(0);
        destroy_yvfft_table(t);
    }
}

// Eight threads create, use and release plans of random lengths, Rader primes among
// them, sharing plans as lengths repeat; 1019 takes the padded route through the
// cached plan of 2048, which other threads create and release at the same time. The
// cache ends empty.
TEST(PlanCache, ConcurrentCreateUseRelease)
{
    static const int kLengths[] = {53,  59, 107,  106,  52, 1031,  12, 64,   23,
                                   529, 71, 1000, 2809, 7,  30030, 4,  1019, 2048};
    constexpr int kCount = sizeof kLengths / sizeof kLengths[0];
    std::atomic<int> bad{0};
    std::vector<std::thread> th;
    for (int id = 0; id < 8; ++id)
        th.emplace_back([id, &bad] {
            fftt::Lcg g(id + 1);
            for (int it = 0; it < 40; ++it) {
                int n = kLengths[(int)((g.next() + 1) * kCount / 2) % kCount];
                yvfft_table* t = create_yvfft_table(n);
                if (!t) {
                    ++bad;
                    continue;
                }
                std::vector<double> x = g.take(2 * n), hc(n), y(2 * n), X(2 * n);
                ReYVFFT(t, x.data(), hc.data(), 1, 1, n);
                InvReYVFFT(t, hc.data(), y.data(), 1, 1, n);
                CxYVFFT(t, x.data(), x.data() + n, X.data(), X.data() + n, 1, 1, n);
                InvCxYVFFT(t, X.data(), X.data() + n, y.data() + n, hc.data(), 1, 1, n);
                for (int k = 0; k < n; ++k)
                    if (std::fabs(y[k] - x[k]) > 1e-11 || std::fabs(y[n + k] - x[k]) > 1e-11 ||
                        std::fabs(hc[k] - x[n + k]) > 1e-11) {
                        ++bad;
                        break;
                    }
                destroy_yvfft_table(t);
            }
        });
    for (auto& t : th) t.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(CacheSize(), 0);
}

}  // namespace
