// Which library mutex each entry point holds around its core: the definiteness tests
// and the autocorrelation matrix hold gZEBMutex once, the symmetry tests none.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "support/HostArray.h"

using namespace kxtest;

namespace {

// Mutexes reported to Record since the last clear, in the order reported. The list is global
// because the hook is handed only the mutex, so Record has no other place to reach it.
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }

TEST(PropertyChecksLock, MutexOfEachEntryPoint)
{
    jxla::SetLockHook(Record);
    RealMatrix a(2, 2, {2, 1, 1, 2});
    CxMatrix z(2, 2, {{2, 0}, {1, 0}, {1, 0}, {2, 0}});
    intnum f = 0;
    sizenum r = 0;
    errnum e = 0;
    // A run starts at index 0. The real call advances index to 3, the length of x, so the complex
    // call needs its own counter, cindex, to start a run as well.
    sizenum index = 0, prev = 0;
    RealArray x({1, 2, 3}), h({0});
    CxArray cx({{1, 1}, {2, 0}, {0, 3}}), ch({{0, 0}});
    RealMatrix R, X;
    CxMatrix cR, cX;
    sizenum cindex = 0;
    struct Probe {
        const char* name;
        std::function<int32()> call;
        bool locked;
    };
    const Probe probes[] = {
        {"CheckPosdef_head", [&] { return CheckPosdef_head(a, &f, &e); }, true},
        {"CxCheckPosdef_head", [&] { return CxCheckPosdef_head(z, &f, &e); }, true},
        {"CheckPosSemiDef_head", [&] { return CheckPosSemiDef_head(a, -1, &f, &r); }, true},
        {"CxCheckPosSemiDef_head", [&] { return CxCheckPosSemiDef_head(z, -1, &f, &r); }, true},
        {"CheckSym_head", [&] { return CheckSym_head(a, 0, 0, &f); }, false},
        {"CxCheckSym_head", [&] { return CxCheckSym_head(z, 0, 0, 1, &f); }, false},
        {"AutoCorrMtrxH", [&] { return AutoCorrMtrxH(x, h, R, X, 1, 0, &index, &prev); }, true},
        {"CxAutoCorrMtrxH", [&] { return CxAutoCorrMtrxH(cx, ch, cR, cX, 1, 4, &cindex, &prev); }, true},
    };
    for (const Probe& p : probes) {
        gSeen.clear();
        EXPECT_EQ(p.call(), 0) << p.name;
        if (p.locked) {
            // The list was cleared just before the call, so its size counts this call's locks
            // alone: a second lock fails here, and a missing one stops the test before gSeen[0] is
            // read.
            ASSERT_EQ(gSeen.size(), 1u) << p.name;
            EXPECT_EQ(gSeen[0], &gZEBMutex) << p.name;
        } else {
            EXPECT_TRUE(gSeen.empty()) << p.name;
        }
    }
    // Detached so that tests run after this one no longer append to gSeen.
    jxla::SetLockHook(nullptr);
}

}  // namespace
