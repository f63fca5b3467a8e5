// The bundle walk against libraries being loaded and unloaded on another thread.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Platform.h"

TEST(BundleWalk, DoesNotDeadlockWithAConcurrentLoader)
{
    const std::string path = std::string(FIXTURE_DIR) + "/libfixture_runtime_a.so";
    std::atomic<bool> stop{false};
    std::atomic<int> finished{0};
    std::atomic<long> walks{0}, loads{0};
    // AllBundles first collects names under the loader's lock, then calls dlopen on each after the
    // walk has ended. Calling dlopen inside the walk is what could hang against the other thread.
    std::thread walker([&] {
        while (!stop.load()) {
            kxplat::AllBundles();
            walks.fetch_add(1);
        }
        finished.fetch_add(1);
    });
    std::thread loader([&] {
        while (!stop.load()) {
            // Closing at once lets the library be unloaded, so the next round can load it afresh
            // instead of just raising a reference count.
            if (void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) dlclose(h);
            loads.fetch_add(1);
        }
        finished.fetch_add(1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    stop.store(true);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The threads are polled through the counter because join has no timeout and would hang the
    // test on a deadlock.
    while (finished.load() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (finished.load() < 2) {
        // The two threads hold each other's loader lock: nothing can end them.
        std::fprintf(stderr, "deadlock after %ld walks and %ld loads\n", walks.load(), loads.load());
        std::fflush(stderr);
        // Ends the process without running destructors or exit handlers; destroying a std::thread
        // that is still joinable would call std::terminate.
        std::_Exit(1);
    }
    walker.join();
    loader.join();
    EXPECT_GT(walks.load(), 0);
    EXPECT_GT(loads.load(), 0);
}
