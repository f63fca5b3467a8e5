// The locking entry points take gZEBMutex once around the core; the straight-line
// ones never do. With the mutex created (old system version) eight threads give the
// one-thread results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"

using namespace kxtest;

namespace {
// Shared by the hook and the probe loop with no synchronisation, so it suits single-threaded
// recording only.
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }

// Returns the coefficients with the MSE appended, so one vector comparison covers every number
// checked.
std::vector<double> FitOnce()
{
    RealMatrix H(5, 2, {1, 0, 1, 1, 1, 2, 1, 3, 1, 4});
    RealArray y{1, 2.5, 2.9, 4.2, 5.1}, w{1, 2, 1, 2, 1}, coef, fit;
    RealMatrix cov;
    double mse = 0;
    GenLSFit80_head(H, y, w, 0, 1, coef, fit, cov, &mse);
    std::vector<double> out = coef.values();
    out.push_back(mse);
    return out;
}
}  // namespace

TEST(CurveFitLocks, WhichEntryPointsLock)
{
    struct Probe { std::string name; int locks; std::function<void()> call; };
    // The refused probe pairs a two-row H with a one-element y and expects no lock at all.
    const std::vector<Probe> probes = {
        {"GenLSFit_head", 1, [] { RealMatrix H(2, 1, {1, 2}), c; RealArray y{1, 2}, s, k, f; double m; GenLSFit_head(H, y, s, 0, 1, k, f, c, &m); }},
        {"GenLSFit80_head", 1, [] { FitOnce(); }},
        {"GenLSFit_head refused", 0, [] { RealMatrix H(2, 1, {1, 2}), c; RealArray y{1}, s, k, f; double m; GenLSFit_head(H, y, s, 0, 1, k, f, c, &m); }},
        {"LinFit_head", 0, [] { RealArray y{1, 2}, x{0, 1}, w; double a, b, m; LinFit_head(y, x, w, &a, &b, &m); }},
        {"LinFitCoef_head", 0, [] { RealArray y{1, 2}, x{0, 1}; double a, b; errnum d; LinFitCoef_head(y, x, &a, &b, &d); }},
        {"LinFitCoef80_head", 0, [] { RealArray y{1, 2}, x{0, 1}, w; double a, b; errnum d; LinFitCoef80_head(y, x, w, &a, &b, &d); }},
    };
    jxla::SetLockHook(Record);
    for (const Probe& p : probes) {
        // Cleared before each probe so the count belongs to that call alone.
        gSeen.clear();
        p.call();
        ASSERT_EQ(int(gSeen.size()), p.locks) << p.name;
        for (ZEBMutex* g : gSeen) EXPECT_EQ(g, &gZEBMutex) << p.name;
    }
    // The hook must be off before FitOnce runs on several threads, since Record would then append
    // to gSeen concurrently.
    jxla::SetLockHook(nullptr);
}

TEST(CurveFitLocks, ThreadsUnderTheCreatedMutex)
{
    const std::vector<double> alone = FitOnce();  // default: null mutex, no locking
    kx::FiniLibraryMutexes();
    setenv("KESTREL_SYSTEM_VERSION", "0x1038", 1);
    // Runs after setenv so the new version is in force; the assertion below stops the test if the
    // mutex is still null, when the threads would run unlocked.
    kx::InitLibraryMutexes();
    ASSERT_NE(gZEBMutex, nullptr);
    // Sized before any thread starts: each thread assigns only its own slot, so the vector never
    // reallocates under them.
    std::vector<std::vector<double>> got(8);
    std::vector<std::thread> ts;
    for (int t = 0; t < 8; ++t)
        ts.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) got[t] = FitOnce();
        });
    // Joining comes before the results are read and before the mutex is torn down.
    for (auto& t : ts) t.join();
    // Exact equality, with no tolerance.
    for (const auto& g : got) EXPECT_EQ(g, alone);
    kx::FiniLibraryMutexes();
    // Unset before the second initialisation, so later tests in this process don't inherit the old
    // version.
    unsetenv("KESTREL_SYSTEM_VERSION");
    kx::InitLibraryMutexes();
}
