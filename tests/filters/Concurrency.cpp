// Eight threads filtering at once, each with its own states, give the results of one
// thread (run under ThreadSanitizer too: the filters share nothing).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Fixtures.h"
#include "kestrel/filters.h"
#include "support/HostArray.h"

namespace {

using kxtest::CxArray;
using kxtest::RealArray;

// Everything one thread produces, kept apart by filter so that a mismatch names the one that
// differs.
struct Outputs {
    std::vector<double> cascade, direct, fir, state;
    std::vector<complexnum> cx;
};

// One thread's work: a signal of its own through three filters, in blocks.
Outputs Work(int id)
{
    Outputs o;
    // Seeds depend on the id, so data leaking from one thread into another would show as a
    // difference.
    const auto x = iirt::Noise(2000, 100 + id);
    const auto cx = iirt::CxNoise(700, 200 + id);
    // The empty array none stands for the missing a, which selects the FIR path, and also for the
    // output history that path leaves alone.
    RealArray sa(iirt::Sos2A()), sb(iirt::Sos2B()), s, da(iirt::DirectA()), db(iirt::DirectB()), x1, y1, fx1, none;
    CxArray ca(iirt::CxA()), cb(iirt::CxB()), cx1, cy1;
    intnum type = 0;
    // Eight blocks of 250; the step must divide the signal length because the slice below is not
    // clipped.
    for (size_t at = 0, blk = 0; at < x.size(); at += 250, ++blk) {
        JXBoolean r = blk ? 1 : 0;
        errnum err = 0;
        std::vector<double> part(x.begin() + at, x.begin() + at + 250);
        RealArray p1(part), p2(part), p3(part);
        IIR_Filter2(p1, &type, sa, sb, s, &r, &err);
        IIR_Filter(p2, da, db, x1, y1, &r, &err);
        IIR_Filter(p3, none, db, fx1, none, &r, &err);
        for (double v : p1.values()) o.cascade.push_back(v);
        for (double v : p2.values()) o.direct.push_back(v);
        for (double v : p3.values()) o.fir.push_back(v);
    }
    JXBoolean r = 0;
    errnum err = 0;
    CxArray c(cx);
    CxIIR_Filter_H(c, ca, cb, cx1, cy1, &r, &err);
    o.cx = c.values();
    o.state = iirt::Concat<double>({s.values(), x1.values(), y1.values(), fx1.values()});
    return o;
}

TEST(Concurrency, EightThreadsWithTheirOwnStates)
{
    constexpr int kThreads = 8;
    std::vector<Outputs> want(kThreads), got(kThreads);
    // The expected results are computed one after another before any thread starts.
    for (int id = 0; id < kThreads; ++id) want[id] = Work(id);
    std::vector<std::thread> th;
    std::atomic<int> go{0};
    // got has its full size already and each thread writes only its own element, so no lock is
    // needed.
    for (int id = 0; id < kThreads; ++id)
        th.emplace_back([id, &got, &go] {
            go.fetch_add(1);
            // Spins until all eight threads have arrived, so that their filtering overlaps.
            while (go.load() < kThreads) {
            }
            // Repeating lengthens the overlap; only the last result is compared.
            for (int rep = 0; rep < 3; ++rep) got[id] = Work(id);
        });
    for (auto& t : th) t.join();
    for (int id = 0; id < kThreads; ++id) {
        EXPECT_TRUE(iirt::SameBits(got[id].cascade, want[id].cascade)) << id;
        EXPECT_TRUE(iirt::SameBits(got[id].direct, want[id].direct)) << id;
        EXPECT_TRUE(iirt::SameBits(got[id].fir, want[id].fir)) << id;
        EXPECT_TRUE(iirt::SameBits(got[id].cx, want[id].cx)) << id;
        EXPECT_TRUE(iirt::SameBits(got[id].state, want[id].state)) << id;
    }
}

}  // namespace
