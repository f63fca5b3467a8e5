// The stand-in host's resize-failure injection when several threads resize at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "JX/source/frame/JXFrame.h"
#include "support/HostArray.h"

TEST(HostInjection, KthResizeFailsExactlyOnceUnderConcurrentResizes)
{
    const int kThreads = 8, kEach = 400;
    for (int round = 0; round < 20; ++round) {
        // Armed for the very last resize of the run: a lost count would let it pass.
        qhInjectResizeFailure(kThreads * kEach, 55);
        std::atomic<int> failures{0};
        std::vector<std::thread> ts;
        for (int t = 0; t < kThreads; ++t)
            ts.emplace_back([&] {
                kxtest::RealArray a{1};
                for (int i = 0; i < kEach; ++i)
                    if (jx::SetSize(a.handle(), 1 + i % 7) == 55) failures.fetch_add(1);
            });
        for (auto& t : ts) t.join();
        EXPECT_EQ(failures.load(), 1) << "round " << round;
        qhInjectResizeFailure(0, 0);
    }
}
