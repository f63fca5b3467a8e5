// Four threads on both complex entry points give the one-thread results, with the
// library mutexes created and with none.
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
        // (x - i)^3 (x + 2)
        CxArray p{{0, 2}, {-6, 1}, {-3, -6}, {2, -3}, {1, 0}}, a, r;
        IntArray m;
        out.push_back(CxMultPolyRoots_head(p, 1, 0, a, r, m));
        for (complexnum z : r.values()) {
            out.push_back(z.re);
            out.push_back(z.im);
        }
        for (sizenum k : m.values()) out.push_back(k);
    }
    {
        // (x - i)(x - 1) and (x - i)(x + 1)
        CxArray p{{0, 1}, {-1, -1}, {1, 0}}, q{{0, -1}, {1, -1}, {1, 0}}, u, v, w;
        out.push_back(CxPolyGCD_H(p, q, 0, u, v, w, 1));
        for (const CxArray* h : {&u, &v, &w})
            for (complexnum c : h->values()) {
                out.push_back(c.re);
                out.push_back(c.im);
            }
    }
    return out;
}

void Hammer(const std::vector<double>& alone)
{
    std::vector<std::vector<double>> got(4);
    std::vector<std::thread> ts;
    for (int t = 0; t < 4; ++t)
        ts.emplace_back([&, t] {
            for (int i = 0; i < 30; ++i) got[t] = Once();
        });
    for (auto& t : ts) t.join();
    for (const auto& g : got) EXPECT_EQ(g, alone);
}

}  // namespace

TEST(CxMultRootThreads, WithAndWithoutTheMutexes)
{
    const std::vector<double> alone = Once();
    ASSERT_EQ(alone[0], 0.0);
    kx::FiniLibraryMutexes();
    setenv("KESTREL_SYSTEM_VERSION", "0x1060", 1);
    kx::InitLibraryMutexes();
    ASSERT_NE(gZEBMutex_86, nullptr);
    ASSERT_NE(gZEBMutex_2010, nullptr);
    Hammer(alone);
    kx::FiniLibraryMutexes();
    ASSERT_EQ(gZEBMutex_86, nullptr);
    ASSERT_EQ(gZEBMutex_2010, nullptr);
    Hammer(alone);
    unsetenv("KESTREL_SYSTEM_VERSION");
    kx::InitLibraryMutexes();
}
