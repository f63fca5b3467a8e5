// Four threads repeating one call sequence must each see the one-thread results,
// with the library mutexes created (the system version that brings gZEBMutex_2010;
// gZEBMutex_86 always) and with none.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"

namespace kxtest {

template <class Once>
void ExpectSameUnderThreads(Once once, int rounds)
{
    const auto alone = once();
    auto hammer = [&] {
        std::vector<decltype(once())> got(4);
        std::vector<std::thread> ts;
        for (int t = 0; t < 4; ++t)
            ts.emplace_back([&, t] {
                for (int i = 0; i < rounds; ++i) got[t] = once();
            });
        for (auto& t : ts) t.join();
        for (const auto& g : got) EXPECT_EQ(g, alone);
    };
    kx::FiniLibraryMutexes();
    setenv("KESTREL_SYSTEM_VERSION", "0x1060", 1);
    kx::InitLibraryMutexes();
    ASSERT_NE(gZEBMutex_86, nullptr);
    ASSERT_NE(gZEBMutex_2010, nullptr);
    hammer();
    kx::FiniLibraryMutexes();
    ASSERT_EQ(gZEBMutex_86, nullptr);
    ASSERT_EQ(gZEBMutex_2010, nullptr);
    hammer();
    unsetenv("KESTREL_SYSTEM_VERSION");
    kx::InitLibraryMutexes();
}

}  // namespace kxtest
