// The frame of every entry point: the library mutex held around the core, and
// refused host resizes and refused workspaces, each in turn: the call either
// succeeds with the clean run's result or reports -20001 (or the host's code) with
// every output empty. Never a wrong result with code 0.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

using kxtest::CxArray;
using kxtest::CxMatrix;
using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

// Runs one small call per scenario under several injected conditions. Scenarios() supplies lambdas
// that build fresh arrays, invoke a callback named arm, make the call and flatten the outputs into
// an Outcome. The tests differ mainly in what they arm: nothing while a hook records locks, the
// k-th host resize refused, or the k-th workspace refused. The hook and both failure injectors
// outlive a call, so they must be reset before unrelated calls run. kHostCode differs from 0 and
// -20001, which lets a test tell the host's own code from the library's.
constexpr int32 kHostCode = 7;

// In the dsperr form result and code are separate facts; in the other form both hold the return
// value. empty starts true and Add can only clear it, so it describes all the outputs added.
struct Outcome {
    int32 result = 0;
    errnum code = 0;           // dsperr, or the result for the other forms
    std::vector<double> out;   // every output, flattened with its size words
    bool empty = true;         // every output has size words 0
};

template <class A>
void Add(Outcome& o, const A& arr)
{
    const auto v = arr.values();
    // A complex element counts as two doubles, so 4 complex values give a d of length 8, and real
    // and complex outputs share one vector type.
    std::vector<double> d(v.size() * sizeof(v[0]) / sizeof(double));
    // data() of an empty vector may be null, which memcpy does not accept even for zero bytes.
    if (!v.empty()) std::memcpy(d.data(), v.data(), d.size() * sizeof(double));
    // The length goes in first to keep the boundaries between outputs: without it {1, 2} then {3}
    // would compare equal to {1} then {2, 3}.
    o.out.push_back(double(d.size()));
    o.out.insert(o.out.end(), d.begin(), d.end());
    o.empty = o.empty && d.empty();
}

// The scenarios also use these 12 values as a 4 x 3 matrix, which gives a tall case without a
// second table.
const std::vector<double> kA = {4, -2, 1, 3, 0.5, 2, -1, 5, 2, 1, 1, -3};  // 3 x 4
std::vector<complexnum> Cx(const std::vector<double>& v)
{
    std::vector<complexnum> c;
    // The imaginary parts cycle through 0, 0.25 and 0.5, so the input is not a real matrix in
    // disguise: element 5 of kA becomes 2 + 0.5i.
    for (size_t i = 0; i < v.size(); ++i) c.push_back({v[i], 0.25 * double(i % 3)});
    return c;
}

struct Scenario {
    const char* name;
    bool dsperrForm;  // the code goes to dsperr and the result is the host's code
    // Kept as the address of the global, so the comparison tells which mutex was used, whatever
    // value it holds.
    ZEBMutex* mutex;  // the library mutex held around the core call
    // Arming this late keeps the setup of the input arrays from using up the failure countdown.
    std::function<Outcome(const std::function<void()>&)> run;  // arms the failure just before the call
};

// The lambdas create their arrays on each run, so a run that overwrites or empties its input
// cannot affect the next one.
std::vector<Scenario> Scenarios()
{
    return {
        {"SVD_head", true, &gZEBMutex, [](const std::function<void()>& arm) {
             Outcome o;
             RealMatrix a(3, 4, kA), v;
             RealArray w;
             arm();
             o.result = SVD_head(a, w, v, &o.code);
             // a is added as an output because U is written over it.
             Add(o, a), Add(o, w), Add(o, v);
             return o;
         }},
        {"CxSVD_head", true, &gZEBMutex, [](const std::function<void()>& arm) {
             Outcome o;
             CxMatrix a(4, 3, Cx(kA)), v;
             CxArray s;
             arm();
             o.result = CxSVD_head(a, s, v, &o.code);
             Add(o, a), Add(o, s), Add(o, v);
             return o;
         }},
        {"SVDEx_head", false, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             RealMatrix a(3, 4, kA), u, v;
             RealArray w;
             arm();
             // The return value is the code here, so it fills both fields. The input a is not
             // added below, as this form puts U in its own array.
             o.result = o.code = SVDEx_head(a, 1, u, w, v);
             Add(o, u), Add(o, w), Add(o, v);
             return o;
         }},
        {"CxSVDEx_head", false, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             CxMatrix a(3, 4, Cx(kA)), u, v;
             RealArray w;
             arm();
             o.result = o.code = CxSVDEx_head(a, 0, u, w, v);
             Add(o, u), Add(o, w), Add(o, v);
             return o;
         }},
        {"SVDS_head", true, &gZEBMutex_86, [](const std::function<void()>& arm) {
             Outcome o;
             RealMatrix a(3, 4, kA);
             RealArray w;
             arm();
             o.result = SVDS_head(a, w, &o.code);
             Add(o, w);
             return o;
         }},
        {"CxSVDS_head", true, &gZEBMutex_86, [](const std::function<void()>& arm) {
             Outcome o;
             CxMatrix a(3, 4, Cx(kA));
             RealArray w;
             arm();
             o.result = CxSVDS_head(a, w, &o.code);
             Add(o, w);
             return o;
         }},
        {"GSVD_head", false, &gZEBMutex, [](const std::function<void()>& arm) {
             Outcome o;
             // a and b have the same number of columns, 4, as a generalized SVD requires; their
             // row counts may differ.
             RealMatrix a(3, 4, kA), b(2, 4, {1, 0, 2, 0, 0, 1, 0, 3}), u, v, r, c, s;
             RealArray sval;
             arm();
             o.result = o.code = GSVD_head(a, b, 0, 1, sval, u, v, r, c, s);
             Add(o, sval), Add(o, u), Add(o, v), Add(o, r), Add(o, c), Add(o, s);
             return o;
         }},
        {"CxGSVD_head", false, &gZEBMutex, [](const std::function<void()>& arm) {
             Outcome o;
             CxMatrix a(3, 4, Cx(kA)), b(2, 4, Cx({1, 0, 2, 0, 0, 1, 0, 3})), u, v, r;
             // c and s are real matrices even in the complex form.
             RealMatrix c, s;
             RealArray sval;
             arm();
             o.result = o.code = CxGSVD_head(a, b, 0, 0, sval, u, v, r, c, s);
             Add(o, sval), Add(o, u), Add(o, v), Add(o, r), Add(o, c), Add(o, s);
             return o;
         }},
        {"EqsSetBySVDDri_head", false, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             // b has one row for each row of a, and its two columns are two right-hand sides
             // solved in one call.
             RealMatrix a(3, 4, kA), b(3, 2, {1, 2, 3, 4, 5, 6}), x;
             arm();
             o.result = o.code = EqsSetBySVDDri_head(a, b, x);
             Add(o, x);
             return o;
         }},
        {"EqsSetBySVDDri_head own path", false, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             std::vector<double> wide(740);
             // Values run from 1 to 7 and repeat, so the single row has no zeros and rank 1.
             for (size_t i = 0; i < wide.size(); ++i) wide[i] = 1.0 + double(i % 7);
             RealMatrix a(1, 740, wide), b(1, 2, {1, 2}), x;
             arm();
             o.result = o.code = EqsSetBySVDDri_head(a, b, x);
             Add(o, x);
             return o;
         }},
        {"CxEqsSetBySVDDri_head", false, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             CxMatrix a(3, 4, Cx(kA)), b(3, 5, Cx({1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6})), x;
             arm();
             o.result = o.code = CxEqsSetBySVDDri_head(a, b, x);
             Add(o, x);
             return o;
         }},
        {"GenLinEqs_head", true, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             RealMatrix a(3, 4, kA);
             // This form takes a single right-hand side as a 1-D array, with one entry per row of
             // a.
             RealArray b{1, 2, 3}, x;
             arm();
             o.result = GenLinEqs_head(a, b, x, &o.code);
             Add(o, x);
             return o;
         }},
        {"CxGenLinEqs_head", true, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             // Four equations in three unknowns, so this scenario covers the overdetermined shape
             // in complex arithmetic.
             CxMatrix a(4, 3, Cx(kA));
             CxArray b{{1, 0}, {2, 1}, {3, 0}, {0, 1}}, x;
             arm();
             o.result = CxGenLinEqs_head(a, b, x, &o.code);
             Add(o, x);
             return o;
         }},
        {"EqsSetBySVDDri82_head", false, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             RealMatrix a(4, 3, kA), b(4, 1, {1, 2, 3, 4}), x;
             arm();
             o.result = o.code = EqsSetBySVDDri82_head(a, b, x, 1e-10);
             Add(o, x);
             return o;
         }},
        {"CxEqsSetBySVDDri82_head", false, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             CxMatrix a(3, 4, Cx(kA)), b(3, 1, Cx({1, 2, 3})), x;
             arm();
             o.result = o.code = CxEqsSetBySVDDri82_head(a, b, x, 1e-10);
             Add(o, x);
             return o;
         }},
        {"GenLinEqs82_head", true, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             RealMatrix a(4, 3, kA);
             RealArray b{1, 2, 3, 4}, x;
             arm();
             o.result = GenLinEqs82_head(a, b, x, 0.0, &o.code);
             Add(o, x);
             return o;
         }},
        {"CxGenLinEqs82_head", true, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             CxMatrix a(3, 4, Cx(kA));
             CxArray b{{1, 0}, {2, 1}, {3, 0}}, x;
             arm();
             o.result = CxGenLinEqs82_head(a, b, x, 0.0, &o.code);
             Add(o, x);
             return o;
         }},
        {"PseudoInverse_head", true, &gZEBMutex_2010, [](const std::function<void()>& arm) {
             Outcome o;
             RealMatrix a(3, 4, kA);
             double tol = -1;
             arm();
             o.result = PseudoInverse_head(a, &tol, &o.code);
             // The result replaces the input, so a is the one output to compare.
             Add(o, a);
             return o;
         }},
        {"CxPseudoInverse_head", true, &gZEBMutex, [](const std::function<void()>& arm) {
             // The expected mutex is gZEBMutex, unlike the real form above, which expects
             // gZEBMutex_2010.
             Outcome o;
             CxMatrix a(4, 3, Cx(kA));
             double tol = -1;
             arm();
             o.result = CxPseudoInverse_head(a, &tol, &o.code);
             Add(o, a);
             return o;
         }},
    };
}

// Kept at namespace scope because Record receives nothing but the mutex. Clear it before a run, or
// entries from earlier calls are counted too.
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }

// A failed run: -20001 delivered the entry point's way, every output empty.
void ExpectRefused(const Scenario& sc, const Outcome& o, bool hostRefused)
{
    EXPECT_EQ(o.code, kx::kOutOfMemoryErr);
    // In the dsperr form a refused resize returns the host's 7 and a refused workspace returns 0,
    // with -20001 in dsperr both times. In the other form the return value itself is -20001.
    EXPECT_EQ(o.result, sc.dsperrForm ? (hostRefused ? kHostCode : 0) : kx::kOutOfMemoryErr);
    EXPECT_TRUE(o.empty);
}

}  // namespace

TEST(Frame, EachEntryPointHoldsItsMutexOnce)
{
    jxla::SetLockHook(Record);
    for (const auto& sc : Scenarios()) {
        gSeen.clear();
        EXPECT_EQ(sc.run([] {}).code, 0) << sc.name;
        // Fatal because gSeen[0] is read next. A count of 1 rules out both a call that takes no
        // lock and one that locks twice.
        ASSERT_EQ(gSeen.size(), 1u) << sc.name;
        EXPECT_EQ(gSeen[0], sc.mutex) << sc.name;
    }
    jxla::SetLockHook(nullptr);
}

TEST(Failures, EveryHostResizeRefusedInTurn)
{
    for (const auto& sc : Scenarios()) {
        SCOPED_TRACE(sc.name);
        int32 before = 0;
        // The count is read inside arm, so resizes made while the inputs were built are left out
        // of the total.
        const Outcome clean = sc.run([&] { before = qhResizeCount(); });
        const int32 resizes = qhResizeCount() - before;
        ASSERT_EQ(clean.code, 0);
        int refused = 0;
        // k counts from 1 and covers the resizes of the clean run, one refusal per run.
        for (int32 k = 1; k <= resizes; ++k) {
            SCOPED_TRACE(testing::Message() << "resize " << k << " of " << resizes);
            const Outcome o = sc.run([k] { qhInjectResizeFailure(k, kHostCode); });
            // Disarms a failure that was not reached, so it cannot hit a later run.
            qhInjectResizeFailure(0, 0);
            if (o.code == 0) {
                EXPECT_EQ(o.out, clean.out);  // a refused emptying changes nothing
            } else {
                ExpectRefused(sc, o, true);
                // Counted so that the loop cannot pass with every refusal ending in code 0.
                ++refused;
            }
        }
        if (resizes > 0) { EXPECT_GT(refused, 0); }  // the pseudo-inverses resize nothing
    }
}

TEST(Failures, EveryWorkspaceRefusedInTurn)
{
    for (const auto& sc : Scenarios()) {
        SCOPED_TRACE(sc.name);
        const Outcome clean = sc.run([] {});
        ASSERT_EQ(clean.code, 0);
        int refused = 0;
        // 16 is a ceiling, not the number of allocations. A call that makes five, say, runs
        // undisturbed for k from 6 to 16 and must then match the clean result.
        for (int k = 1; k <= 16; ++k) {
            SCOPED_TRACE(testing::Message() << "allocation " << k);
            const Outcome o = sc.run([k] { kx::InjectAllocFailure(k); });
            kx::InjectAllocFailure(0);
            if (o.code == 0) {
                EXPECT_EQ(o.out, clean.out);
            } else {
                // No host call was refused, so the dsperr form has to return 0 and report the
                // failure through dsperr alone.
                ExpectRefused(sc, o, false);
                ++refused;
            }
        }
        // Fails if no k led to a reported error, which would mean the injection never had an
        // effect.
        EXPECT_GT(refused, 0);
    }
}

// The final shrink of aH to m x k is the last resize of SVD_head and CxSVD_head;
// refused, it is reported like every other resize failure.
TEST(Failures, FinalShrinkOfTheInputRefused)
{
    for (int cx = 0; cx < 2; ++cx) {
        errnum err = 0;
        int32 result;
        RealMatrix probeA(3, 4, kA), probeV;
        RealArray probeW;
        const int32 before = qhResizeCount();
        SVD_head(probeA, probeW, probeV, &err);
        // The total number of resizes is also the index of the last one. It is measured on the
        // real form and used for both, so SVD_head and CxSVD_head must make equally many resizes
        // on a 3 x 4 input.
        const int32 last = qhResizeCount() - before;
        if (cx) {
            CxMatrix a(3, 4, Cx(kA)), v;
            CxArray s;
            // Armed after the arrays exist, so that the countdown begins with the call itself.
            qhInjectResizeFailure(last, kHostCode);
            result = CxSVD_head(a, s, v, &err);
            // a is included: a failure at the very last step must still empty the input along with
            // the finished factors.
            EXPECT_EQ(a.rows() + a.cols() + s.size() + v.rows() + v.cols(), 0);
        } else {
            RealMatrix a(3, 4, kA), v;
            RealArray w;
            qhInjectResizeFailure(last, kHostCode);
            result = SVD_head(a, w, v, &err);
            EXPECT_EQ(a.rows() + a.cols() + w.size() + v.rows() + v.cols(), 0);
        }
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(result, kHostCode);
        EXPECT_EQ(err, kx::kOutOfMemoryErr);
    }
}

// The caller-workspace form: its x refused by the host gives -20001; otherwise the
// workspace query refuses before any lock is taken.
TEST(Failures, WorkspaceFormResizeAndLock)
{
    RealMatrix a(2, 2, {2, 0, 0, 4});
    RealArray b{2, 4}, x, work;
    // Refuses the first resize of the call, which is the one for x.
    qhInjectResizeFailure(1, kHostCode);
    EXPECT_EQ(GenLinEqs2010_head(a, b, x, -1.0, work), kx::kOutOfMemoryErr);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(x.size() + work.size(), 0);
    // Installed after the first call, so what gSeen holds below comes from the second one.
    jxla::SetLockHook(Record);
    gSeen.clear();
    EXPECT_EQ(GenLinEqs2010_head(a, b, x, -1.0, work), kx::kNotAvailableErr);
    EXPECT_TRUE(gSeen.empty());
    jxla::SetLockHook(nullptr);
}

// Full factors of a 65536 x 1 matrix: U would hold 2^32 elements, refused before the
// host is asked.
TEST(Failures, FullFactorBeyondInt32Count)
{
    // 65536 * 65536 is 2^32, above the int32 limit of 2^31 - 1; cut to 32 bits it would become 0
    // and look like an empty array. The input itself has just 65536 elements, so creating it is no
    // problem.
    RealMatrix a(65536, 1, std::vector<double>(65536, 1.0)), u(1, 1), v(1, 1);
    RealArray w{1};
    EXPECT_EQ(SVDEx_head(a, 1, u, w, v), kx::kOutOfMemoryErr);
    // u, v and w began with one element each, so the zero sum shows that the call emptied them and
    // did not merely return early.
    EXPECT_EQ(u.rows() + u.cols() + w.size() + v.rows() + v.cols(), 0);
}
