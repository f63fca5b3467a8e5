// Four threads on both entry points give the one-thread results, with the library
// mutexes created and with none.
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

}  // namespace

TEST(MultRootThreads, WithAndWithoutTheMutexes)
{
    ASSERT_EQ(Once()[0], 0.0);
    ExpectSameUnderThreads(Once, 40);
}
