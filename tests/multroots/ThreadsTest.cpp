// Four threads on both entry points give the one-thread results, with the library
// mutexes created and with none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "kestrel/numeric.h"
#include "support/HostArray.h"

using namespace kxtest;

namespace {

std::vector<double> Once()
{
    std::vector<double> out;
    {
        RealArray p{-4, 8, -1, -5, 1, 1};
        CxArray a, r;
        IntArray m;
        out.push_back(MultPolyRoots_head(p, 1, 0, a, r, m));
        for (complexnum z : r.values()) {
            out.push_back(z.re);
            out.push_back(z.im);
        }
        for (sizenum k : m.values()) out.push_back(k);
    }
    {
        RealArray p{6, -5, -2, 1}, q{-8, 2, 5, 1}, u, v, w;
        out.push_back(PolyGCD_H(p, q, 0, u, v, w, 1));
        for (const RealArray* h : {&u, &v, &w})
            for (double c : h->values()) out.push_back(c);
    }
    return out;
}

void Hammer(const std::vector<double>& alone)
{
    std::vector<std::vector<double>> got(4);
    std::vector<std::thread> ts;
    for (int t = 0; t < 4; ++t)
        ts.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) got[t] = Once();
        });
    for (auto& t : ts) t.join();
    for (const auto& g : got) EXPECT_EQ(g, alone);
}

}  // namespace

TEST(MultRootThreads, WithAndWithoutTheMutexes)
{
    const std::vector<double> alone = Once();
    ASSERT_EQ(alone[0], 0.0);
    // Created: the system version that brings gZEBMutex_2010 (gZEBMutex_86 always).
    kx::FiniLibraryMutexes();
    setenv("KESTREL_SYSTEM_VERSION", "0x1060", 1);
    kx::InitLibraryMutexes();
    ASSERT_NE(gZEBMutex_86, nullptr);
    ASSERT_NE(gZEBMutex_2010, nullptr);
    Hammer(alone);
    // Absent: no mutex at all, the cores run side by side on their own data.
    kx::FiniLibraryMutexes();
    ASSERT_EQ(gZEBMutex_86, nullptr);
    ASSERT_EQ(gZEBMutex_2010, nullptr);
    Hammer(alone);
    unsetenv("KESTREL_SYSTEM_VERSION");
    kx::InitLibraryMutexes();
}
