// Four threads on both complex entry points give the one-thread results, with the
// library mutexes created and with none.
#include <gtest/gtest.h>

#include <vector>

#include "kestrel/numeric.h"
#include "support/HostArray.h"
#include "support/Threads.h"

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

}  // namespace

TEST(CxMultRootThreads, WithAndWithoutTheMutexes)
{
    ASSERT_EQ(Once()[0], 0.0);
    ExpectSameUnderThreads(Once, 30);
}
