// The wrapper frame's host work (sizing, emptying, failed resizes), the host
// binding through the broker, the log prefix and the start-up mutex table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/frame/JXFrame.h"
#include "mac/loadjxfunction/LoadJXFunction.h"
#include "platform/Platform.h"
#include "support/HostArray.h"

using kxtest::RealArray;
using kxtest::RealMatrix;

TEST(FrameSizing, ResizeWritesSizeWordsAndKeepsContents)
{
    RealArray a{1, 2, 3};
    // Growing and then shrinking must both keep the leading elements, and the size stored in the
    // array must follow.
    ASSERT_EQ(jx::SetSize(a.handle(), 5), 0);
    EXPECT_EQ(a.size(), 5);
    EXPECT_EQ(a[2], 3);
    ASSERT_EQ(jx::SetSize(a.handle(), 2), 0);
    EXPECT_EQ(a.size(), 2);
    EXPECT_EQ(a[1], 2);

    RealMatrix m(1, 1);
    ASSERT_EQ(jx::SetSize2D(m.handle(), 3, 4), 0);
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(m.cols(), 4);
    EXPECT_EQ(jx::Elements2D(m.handle()), 12);
    // Products beyond int32 are refused before the host is asked.
    int before = qhResizeCount();
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would pass for a valid empty size.
    EXPECT_EQ(jx::SetSize2D(m.handle(), 65536, 65536), -20001);
    EXPECT_EQ(jx::SetSize(a.handle(), -1), -20001);
    // The unchanged count proves that neither refused size reached the host.
    EXPECT_EQ(qhResizeCount(), before);
    EXPECT_EQ(m.rows(), 3);
}

TEST(FrameSizing, FailedResizeReportsHostCodeAndEmptyStillZeroesWords)
{
    RealArray a{1, 2, 3};
    qhInjectResizeFailure(1, 42);
    EXPECT_EQ(jx::SetSize(a.handle(), 10), 42);
    EXPECT_EQ(a.size(), 3);  // untouched by the failed resize
    // SetSize hands back the host's own code, here 42; ResizeErr turns it into the library's
    // allocation error.
    EXPECT_EQ(jx::ResizeErr(42), -20001);

    RealMatrix m(2, 2);
    // EmptyAll resizes in argument order, so a takes the first resize and m the second.
    qhInjectResizeFailure(2, 7);  // the second resize from now fails: the one of m
    jx::EmptyAll(a.handle(), m.handle());
    EXPECT_EQ(a.size(), 0);
    // The size words are zeroed even though the resize failed, so m reads as empty and its old
    // elements are not taken for results.
    EXPECT_EQ(m.rows(), 0);
    EXPECT_EQ(m.cols(), 0);
}

TEST(FrameInputs, NullHandlesReadAsEmpty)
{
    // A null handle counts as an empty array when read, and emptying it does nothing, but asking
    // it for a size is an error.
    FlNum1DH none = nullptr;
    EXPECT_EQ(jx::Count(none), 0);
    EXPECT_EQ(jx::Data(none), nullptr);
    EXPECT_EQ(jx::SetSize(none, 3), -20001);
    jx::Empty(none);
    double a = 1, b = 2;
    jx::SetNaN(&a, &b);
    EXPECT_TRUE(std::isnan(a) && std::isnan(b));
}

TEST(HostBinding, BrokerAnswersWithoutFallbackOrLog)
{
    RealArray a{1};
    testing::internal::CaptureStderr();
    EXPECT_EQ(jx::SetSize(a.handle(), 4), 0);
    EXPECT_EQ(jx::SetSize(a.handle(), 2), 0);  // second call: already bound
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "");
    // The resolved function pointer is kept here, which is what lets the second call skip the
    // lookup.
    EXPECT_NE(gHostArraySetSize.functionPtr.load(), nullptr);
    EXPECT_EQ(kxplat::AlertCount(), 0);
}

TEST(HostBinding, NoRuntimeFoundAlertsAndTouchesNothing)
{
    qhSetBrokerAnswers(0);  // the broker answers null and no bundle carries the runtime's identifier
    RealArray a{1, 2};
    testing::internal::CaptureStderr();
    // Binding happens inside the first resize, so its failure comes back as the result of SetSize,
    // and the array keeps its two elements.
    EXPECT_EQ(jx::SetSize(a.handle(), 9), kx::kHostBindFailed);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.size(), 2);
    EXPECT_EQ(kxplat::AlertCount(), 1);
    EXPECT_NE(log.find("Library Calling a Quillon Function: Couldn't find Quillon bundle; function= "
                       "\"HostArraySetSize\""),
              std::string::npos)
        << log;
    // Nothing was cached: once the broker answers, the next call binds.
    qhSetBrokerAnswers(1);
    EXPECT_EQ(jx::SetSize(a.handle(), 9), 0);
    EXPECT_EQ(a.size(), 9);
}

TEST(HostBinding, CleanupRegistrationReachesTheHost)
{
    // Static, so that both lambdas can reach it without a capture.
    static int calls = 0;
    int before = qhCleanupCount();
    // Owns the int it is given: it adds the value and then frees it, so a second run would touch
    // freed memory.
    auto release = [](void* p) {
        calls += *static_cast<int*>(p);
        delete static_cast<int*>(p);
    };
    EXPECT_EQ(kx::HostRegisterCleanup(release, new int(3), 2), 0);
    EXPECT_EQ(qhCleanupCount(), before + 1);
    kx::HostRegisterCleanup([](void*) { calls += 10; }, nullptr, 2);
    // Cleanups registered before this test are still in the list and run too, hence the added
    // count.
    EXPECT_EQ(qhRunCleanups(), 2 + before);
    // 3 from the heap int plus 10 from the callback that ignores its null argument.
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(qhRunCleanups(), 0);  // each runs once
}

TEST(LogPrefix, FormatOfDateTimeAndProcess)
{
    char buf[96];
    // The last field is the whole milliseconds plus one: 0.1234 s holds 123 and prints 124, and
    // 0.0 prints 001. The process number is not padded.
    FormatLogPrefix(buf, sizeof buf, 2009, 3, 7, 8, 5, 9.1234, 77);
    EXPECT_STREQ(buf, "2009-03-07 08:05:09.124 - pid=77: ");
    FormatLogPrefix(buf, sizeof buf, 2026, 12, 31, 23, 59, 0.0, 4194304);
    EXPECT_STREQ(buf, "2026-12-31 23:59:00.001 - pid=4194304: ");
}

TEST(LogPrefix, LinesCarryPrefixAndPointerFormat)
{
    int probe = 0;
    testing::internal::CaptureStderr();
    LogFPrintf("x %p y\n", static_cast<void*>(&probe));
    std::string line = testing::internal::GetCapturedStderr();
    char want[64];
    std::snprintf(want, sizeof want, "x %p y\n", static_cast<void*>(&probe));
    // Guards the next lines: on a line shorter than want the subtraction would wrap around, and
    // line[4] needs five characters.
    ASSERT_GT(line.size(), 40u);
    EXPECT_EQ(line.substr(line.size() - std::strlen(want)), want);
    // Index 4 is the dash that follows a four-digit year.
    EXPECT_EQ(line[4], '-');
    EXPECT_NE(line.find(" - pid=" + std::to_string(getpid()) + ": "), std::string::npos);
}

namespace {
// One start-up case: the system version and the host setting go in; which of the three mutexes
// exist and whether the host was asked come out.
struct MutexRow {
    const char* version;
    int config;  // 1 true, 0 false, -1 unanswered
    bool zeb, zeb86, zeb2010, asksHost;
};
}  // namespace

TEST(StartupMutexes, EveryRowOfTheVersionTable)
{
    // The version decides first. 1038 gets the plain mutex; 1039 and 105F get neither it nor the
    // 2010 one. At 1060 and 14FF the host is asked, and the 2010 mutex is made unless the answer
    // is false, so no answer counts as true. From 1500 the setting is ignored. The 0x prefix is
    // optional.
    const MutexRow rows[] = {
        {"1038", -1, true, true, false, false},  {"0x1039", -1, false, true, false, false},
        {"105F", -1, false, true, false, false}, {"1060", 1, false, true, true, true},
        {"1060", 0, false, true, false, true},   {"1060", -1, false, true, true, true},
        {"14FF", 0, false, true, false, true},   {"14FF", 1, false, true, true, true},
        {"1500", 0, false, true, false, false},  {"1500", 1, false, true, false, false},
        {"1038", 0, true, true, false, false},
    };
    const char* key = "ZEB.UseMutexAtVecLibCalls";
    for (const MutexRow& r : rows) {
        // Drops the mutexes of the previous row; without this a leftover one would pass for newly
        // made.
        kx::FiniLibraryMutexes();
        EXPECT_EQ(gZEBMutex, nullptr);
        EXPECT_EQ(gZEBMutex_86, nullptr);
        EXPECT_EQ(gZEBMutex_2010, nullptr);
        setenv("KESTREL_SYSTEM_VERSION", r.version, 1);
        if (r.config < 0)
            qhClearConfig(key);
        else
            qhSetConfigBool(key, r.config);
        // The host's counter keeps running across rows, so the difference is what gets compared.
        int asked = qhConfigQueryCount();
        kx::InitLibraryMutexes();
        SCOPED_TRACE(std::string(r.version) + " config " + std::to_string(r.config));
        EXPECT_EQ(gZEBMutex != nullptr, r.zeb);
        EXPECT_EQ(gZEBMutex_86 != nullptr, r.zeb86);
        EXPECT_EQ(gZEBMutex_2010 != nullptr, r.zeb2010);
        EXPECT_EQ(qhConfigQueryCount() - asked, r.asksHost ? 1 : 0);
    }
    // Without the variable the version falls back to the default; removing it also keeps the last
    // row's value from later tests.
    unsetenv("KESTREL_SYSTEM_VERSION");
    EXPECT_EQ(kxplat::SystemVersion(), kxplat::kDefaultSystemVersion);
}

TEST(StartupMutexes, RecursiveAndNullBrackets)
{
    // Taking or releasing a null mutex does nothing, so callers need no check when start-up made
    // none.
    MutexAcquire(nullptr);
    MutexRelease(nullptr);
    ZEBMutex m = nullptr;
    EXPECT_EQ(qxThMutexCreate(&m, nullptr), 0);
    ASSERT_NE(m, nullptr);
    MutexAcquire(m);
    MutexAcquire(m);  // recursive: the same thread may take it again
    MutexRelease(m);
    MutexRelease(m);
    bool taken = false;
    // Another thread is needed here, as the owner could retake a recursive mutex even with a
    // release missing. In that case this thread would block and join would not return.
    std::thread t([&] {
        MutexBracket hold(m);
        taken = true;
    });
    t.join();
    EXPECT_TRUE(taken);  // free again for another thread
    qxThMutexDestroy(m);
}
