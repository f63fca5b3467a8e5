// The band, tridiagonal and QR entry points hold gZEBMutex once, around their core
// call only: a call refused by the entry point's own checks takes no lock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "support/HostArray.h"

using namespace kxtest;

namespace {

// Mutexes reported by the lock hook, in order. The list lives at namespace scope because Record is
// a plain function and has no captured state to write to.
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }

// One call and the number of locks it should take. The callable returns nothing, so a probe checks
// locking only, not the status or the numbers computed.
struct Probe {
    std::string name;
    int locks;
    std::function<void()> call;
};

}  // namespace

TEST(SolveAndQREntryPoints, HoldTheLibraryMutexAroundTheCoreOnly)
{
    using IntMatrix = Array2D<Int2D>;
    // Operands are built inside each lambda, so every probe starts from fresh arrays. The refused
    // band call has a matrix of 2 rows, too few for the 1 + 1 + 1 = 3 diagonals it announces. The
    // bad pivots start with 3, whereas row 1 of a tridiagonal factorization can only stay or swap
    // with row 2. Not every odd argument counts as a refusal: Cxqrd_head with alg 9 is still
    // expected to lock once.
    const std::vector<Probe> probes = {
        {"BandEqsDriH", 1, [] { RealMatrix a(3, 3, {0, 1, 1, 4, 4, 4, 1, 1, 0}); RealArray b{1, 2, 3}; BandEqsDriH(a, b, 1, 1); }},
        {"BandEqsSetDriH", 1, [] { RealMatrix a(1, 2, {2, 4}), b(2, 2, {1, 2, 3, 4}); BandEqsSetDriH(a, b, 0, 0); }},
        {"CxBandEqsDriH", 1, [] { CxMatrix a(1, 1, {{2, 1}}); CxArray b{{1, 0}}; CxBandEqsDriH(a, b, 0, 0); }},
        {"CxBandEqsSetDriH", 1, [] { CxMatrix a(1, 1, {{2, 1}}), b(1, 2); CxBandEqsSetDriH(a, b, 0, 0); }},
        {"BandEqsDriH refused", 0, [] { RealMatrix a(2, 3); RealArray b{1, 2, 3}; BandEqsDriH(a, b, 1, 1); }},
        {"TriDiagLU_head", 1, [] { RealArray l{1, 1}, d{3, 3, 3}, u{1, 1}, u2; IntArray p; TriDiagLU_head(l, d, u, u2, p); }},
        {"TriDiagEqsByLU_head", 1, [] { RealArray l{1, 1}, d{3, 3, 3}, u{1, 1}, u2{0}, b{1, 1, 1}; IntArray p{1, 2, 3}; TriDiagEqsByLU_head(0, l, d, u, u2, p, b); }},
        {"TriDiagEqsSetByLU_head", 1, [] { RealArray l{1, 1}, d{3, 3, 3}, u{1, 1}, u2{0}; RealMatrix b(3, 1, {1, 1, 1}); IntArray p{1, 2, 3}; TriDiagEqsSetByLU_head(1, l, d, u, u2, p, b); }},
        {"TriDiagEqsByLU_head bad pivots", 0, [] { RealArray l{1, 1}, d{3, 3, 3}, u{1, 1}, u2{0}, b{1, 1, 1}; IntArray p{3, 2, 3}; TriDiagEqsByLU_head(0, l, d, u, u2, p, b); }},
        {"qrd_head", 1, [] { RealMatrix a(2, 2, {1, 2, 3, 4}), q, r; intnum alg = 1; errnum e; qrd_head(a, &alg, q, r, &e); }},
        {"Cxqrd_head", 1, [] { CxMatrix a(1, 2, {{1, 2}, {3, 4}}), q, r; intnum alg = 9; errnum e; Cxqrd_head(a, &alg, q, r, &e); }},
        {"QRDecH", 1, [] { RealMatrix a(2, 2, {1, 2, 3, 4}), q, r; IntMatrix p; QRDecH(a, 1, 2, p, q, r); }},
        {"QRDecH no pivoting", 1, [] { RealMatrix a(2, 2, {1, 2, 3, 4}), q, r; IntMatrix p; QRDecH(a, 0, 1, p, q, r); }},
        {"CxQRDecH", 1, [] { CxMatrix a(2, 1, {{1, 2}, {3, 4}}), q, r; IntMatrix p; CxQRDecH(a, 1, 0, p, q, r); }},
        {"CxQRDecH refused", 0, [] { CxMatrix a(2, 1, {{1, 2}, {3, 4}}), q, r; IntMatrix p; CxQRDecH(a, 1, 4, p, q, r); }},
    };
    jxla::SetLockHook(Record);
    for (const Probe& p : probes) {
        // Without this reset the locks of earlier probes would be added to the count of the
        // current one.
        gSeen.clear();
        p.call();
        ASSERT_EQ(int(gSeen.size()), p.locks) << p.name;
        // The count alone would accept a lock on some other mutex, so the address is compared too.
        // For a refused call the list is empty and the loop does nothing.
        for (ZEBMutex* g : gSeen) EXPECT_EQ(g, &gZEBMutex) << p.name;
    }
    // Removes the hook so that locks taken by later tests are no longer recorded.
    jxla::SetLockHook(nullptr);
}
