// Binding the host services by the fallback walk over loaded bundles.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "mac/loadjxfunction/LoadJXFunction.h"
#include "platform/Platform.h"

namespace {

// Nothing closes these handles, so the objects stay loaded until the process exits. Bound slots
// and the alert count persist too, so each test needs a process of its own: after a test that
// bound fixture a, a call expected to return 102 would still return 101.
void Load(std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        std::string path = std::string(FIXTURE_DIR) + "/lib" + n + ".so";
        // Load order matters, because the walk sees bundles in that order. A failed ASSERT here
        // returns from Load only; the calling test carries on.
        ASSERT_NE(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
    }
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// The result tells which fixture served the call, such as 101 for fixture_runtime_a and 103 for
// fixture_runtime_c, or is kHostBindFailed when no binding was made.
int32 CallResize()
{
    int dummy = 0;
    return kx::HostArraySetSize(10, 1, &dummy, 0);
}

}  // namespace

TEST(FallbackWalk, TwoRuntimesTakeTheFirstWithOneLine)
{
    Load({"fixture_runtime_a", "fixture_runtime_c"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(CallResize(), 101);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "Fallback found a runtime bundle"), 1) << log;
    EXPECT_EQ(Count(log, "Fallback found a HMB bundle"), 0);
    // The text after the line break is the start of what BundleDescription returns, so the log
    // must name the bundle as well as the function.
    EXPECT_NE(log.find("for function \"HostArraySetSize\"\n  bundle = <bundle"), std::string::npos) << log;

    // Bound now: no further lookup and no further lines.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CallResize(), 101);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(kxplat::AlertCount(), 0);
}

TEST(FallbackWalk, DevelopmentSystemEndsTheWalk)
{
    Load({"fixture_runtime_a", "fixture_devsys_b", "fixture_runtime_c"});
    testing::internal::CaptureStderr();
    // Runtime a is met first and logged, yet the development system loaded after it wins, hence
    // 102 rather than 101. Runtime c comes later and adds no line.
    EXPECT_EQ(CallResize(), 102);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "Fallback found a runtime bundle"), 1) << log;
    EXPECT_EQ(Count(log, "Fallback found a HMB bundle"), 1) << log;
    EXPECT_LT(log.find("runtime bundle"), log.find("HMB bundle"));
    // The bundle is cached: the next service binds to it without a walk.
    testing::internal::CaptureStderr();
    EXPECT_EQ(kx::HostRegisterCleanup(nullptr, nullptr, 2), 102);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(FallbackWalk, NothingFoundAlertsEveryTime)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(CallResize(), kx::kHostBindFailed);
    // The first byte is the length, 3. The literal is split because a, b and c are hex digits and
    // would otherwise be read as part of the \x escape.
    uint8_t key[] = "\x03" "abc";
    int32 flag = 1;
    EXPECT_EQ(kx::HostConfigValue(0x6C6F6F42u, key, &flag), kx::kHostBindFailed);
    EXPECT_EQ(flag, 1);  // untouched
    std::string log = testing::internal::GetCapturedStderr();
    // One alert for each failed call: a failure is not remembered, which is what lets the later
    // call succeed.
    EXPECT_EQ(kxplat::AlertCount(), 2);
    EXPECT_EQ(Count(log, "Couldn't find Quillon bundle"), 2) << log;
    // Once a runtime appears, the search runs again and succeeds.
    Load({"fixture_runtime_c"});
    EXPECT_EQ(CallResize(), 103);
}

TEST(FallbackWalk, MissingServiceLeavesTheSlotUnbound)
{
    Load({"fixture_runtime_partial"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(kx::HostRegisterCleanup(nullptr, nullptr, 2), kx::kHostBindFailed);
    EXPECT_EQ(kx::HostRegisterCleanup(nullptr, nullptr, 2), kx::kHostBindFailed);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "Had Quillon bundle but failed to find function; function= \"HostRegisterCleanup\""), 2)
        << log;
    EXPECT_EQ(Count(log, "Fallback found"), 1);  // the bundle itself was found once and kept
    // A slot left null makes the next call look the function up again.
    EXPECT_EQ(gHostRegisterCleanup.functionPtr.load(), nullptr);
    // Slots bind independently, so the same kept bundle still serves the resize call.
    EXPECT_EQ(CallResize(), 104);
}

TEST(FallbackWalk, ConcurrentFirstCallsBindOnce)
{
    Load({"fixture_runtime_a"});
    testing::internal::CaptureStderr();
    std::vector<std::thread> ts;
    std::atomic<int> good{0};
    for (int i = 0; i < 8; ++i)
        ts.emplace_back([&] {
            if (CallResize() == 101) good.fetch_add(1);
        });
    for (auto& t : ts) t.join();
    // The log is dropped unchecked; the test rests on all eight racing calls returning 101.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(good.load(), 8);
}
