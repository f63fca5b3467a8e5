// The frame of the LU, norm, determinant, rank and condition-number entry points:
// the library mutex held once around the core, and refused host resizes and refused
// workspaces, each in turn: the call either succeeds with the clean run's result or
// reports -20001 (or the host's code) with every output empty and every scalar
// output at its failure value. Never a wrong result with code 0.
#include <gtest/gtest.h>

#include <cmath>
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
using kxtest::IntArray;
using kxtest::RealArray;
using kxtest::RealMatrix;

namespace {

// Passed to the injected resize failure and expected back as the call's result. It differs from
// both 0 and kOutOfMemoryErr, so a result of 7 can have come from the refused resize alone.
constexpr int32 kHostCode = 7;

// What one run of a scenario leaves behind, in a form two runs can be compared by. The two flags
// start true and are and-ed with every output recorded, so a scenario without arrays counts as
// empty and one without scalars counts as failed. That lets ExpectRefused test both flags for all
// scenarios.
struct Outcome {
    int32 result = 0;
    errnum code = 0;          // dsperr, or the result for the other forms
    std::vector<double> out;  // every output, flattened with its size words
    bool empty = true;        // every output array has size words 0
    bool failedScalars = true;  // every scalar output holds its failure value
};

// Appends an array or matrix to the flattened output, the element count first and then the
// elements as doubles. With the count in front, a shorter array followed by another cannot be
// mistaken for one longer array.
template <class A>
void Add(Outcome& o, const A& arr)
{
    const auto v = arr.values();
    std::vector<double> d;
    for (auto x : v) {
        // Zeroed because an element may fill part of a double: the bytes a 4-byte pivot does not
        // cover must be the same in each run for the vectors to compare equal.
        double buf[2] = {0, 0};
        std::memcpy(buf, &x, sizeof x);
        // The number of doubles an element takes, rounded up: a 4-byte integer gives (4 + 7) / 8 =
        // 1, a double 15 / 8 = 1, a complexnum of two doubles 23 / 8 = 2. An integer is copied as
        // raw bits and not converted, so its entry is good for comparing but not for reading as a
        // number.
        d.insert(d.end(), buf, buf + (sizeof x + sizeof(double) - 1) / sizeof(double));
    }
    o.out.push_back(double(v.size()));
    o.out.insert(o.out.end(), d.begin(), d.end());
    o.empty = o.empty && v.empty();
}
// NaN is the failure value of a floating-point output. As NaN is unequal to itself, a NaN recorded
// by a clean run could never match a later run, so the clean result has to be a number.
void Scalar(Outcome& o, double v)
{
    o.out.push_back(v);
    o.failedScalars = o.failedScalars && std::isnan(v);
}
// Both parts must be NaN for the output to count as failed; one NaN part is not enough.
void Scalar(Outcome& o, complexnum v)
{
    Scalar(o, v.re);
    Scalar(o, v.im);
}
// A rank is an integer and cannot be NaN, so its failure value is -1.
void Rank(Outcome& o, sizenum r)
{
    o.out.push_back(r);
    o.failedScalars = o.failedScalars && r == -1;
}

const std::vector<double> kA = {4, -2, 1, 3, 0.5, 2, -1, 5, 2, 1, 1, -3, 0, 2, 7, 1};  // 4 x 4
std::vector<complexnum> Cx(const std::vector<double>& v)
{
    std::vector<complexnum> c;
    // The imaginary parts cycle through 0, 0.25 and 0.5, so the first three elements of kA become
    // 4, -2 + 0.25i and 1 + 0.5i. This keeps the complex entry points from being run on purely
    // real data.
    for (size_t i = 0; i < v.size(); ++i) c.push_back({v[i], 0.25 * double(i % 3)});
    return c;
}
// n must not exceed the 16 elements of kA, as nothing checks it. First(12) serves both as a 3 x 4
// and as a 4 x 3 matrix.
std::vector<double> First(size_t n) { return std::vector<double>(kA.begin(), kA.begin() + n); }

// The factor and pivots LU_head makes of kA, for the entry points that take them.
template <class M>
void Factored(M& a, IntArray& p)
{
    // The sign and the code are dropped here. Scenarios call this before arm(), so the lock,
    // resizes and allocations of the factorisation are not charged to the entry point under test.
    intnum sign = 0;
    errnum e = 0;
    // The branch must be chosen at compile time: with a plain if, both calls would have to compile
    // for either matrix type.
    if constexpr (std::is_same_v<M, RealMatrix>)
        LU_head(a, p, &sign, &e);
    else
        CxLU_head(a, p, &sign, &e);
}

// One entry point with fixed inputs. run builds its arrays afresh on each call, so the same
// scenario can be repeated with a different failure and compared with its clean run.
struct Scenario {
    const char* name;
    bool dsperrForm;  // the code goes to dsperr and a failed resize returns the host's code
    // Null means that no lock is expected. The LU and determinant scenarios name gZEBMutex, the
    // matrix norm, rank and condition-number ones gZEBMutex_86.
    ZEBMutex* mutex;
    std::function<Outcome(const std::function<void()>&)> run;  // arms the failure just before the call
};

// All the lambdas keep one order: build the inputs, call arm(), make the call, record the outputs.
// A new scenario must do its setup before arm(), or locks and allocations of the setup would be
// counted and the injected failure could strike there.
std::vector<Scenario> Scenarios()
{
    using Arm = const std::function<void()>&;
    return {
        {"LU_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             RealMatrix a(3, 4, First(12));
             IntArray p;
             intnum sign = 5;
             arm();
             o.result = LU_head(a, p, &sign, &o.code);
             // The matrix is overwritten by its factor, so it is an output here along with the
             // pivots. The sign is not recorded.
             Add(o, a), Add(o, p);
             return o;
         }},
        {"CxLU_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 3, Cx(First(12)));
             IntArray p;
             intnum sign = 5;
             arm();
             o.result = CxLU_head(a, p, &sign, &o.code);
             Add(o, a), Add(o, p);
             return o;
         }},
        {"LULinEqs_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             RealMatrix a(4, 4, kA);
             IntArray p;
             Factored(a, p);
             RealArray x{1, 2, 3, 4};
             arm();
             o.result = LULinEqs_head(a, p, x, &o.code);
             // x goes in as the right-hand side and comes back as the solution. The factor and
             // pivots are inputs and must stay out of the outcome, since a refused call does not
             // empty them and the empty flag would turn false.
             Add(o, x);
             return o;
         }},
        {"CxLULinEqs_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 4, Cx(kA));
             IntArray p;
             Factored(a, p);
             CxArray x{{1, 0}, {0, 2}, {3, 1}, {4, 0}};
             arm();
             o.result = CxLULinEqs_head(a, p, x, &o.code);
             Add(o, x);
             return o;
         }},
        {"LUInvMatrix_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             RealMatrix a(4, 4, kA);
             IntArray p;
             Factored(a, p);
             arm();
             o.result = LUInvMatrix_head(a, p, &o.code);
             Add(o, a);
             return o;
         }},
        {"CxLUInvMatrix_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 4, Cx(kA));
             IntArray p;
             Factored(a, p);
             arm();
             o.result = CxLUInvMatrix_head(a, p, &o.code);
             Add(o, a);
             return o;
         }},
        {"EqsByLUDri_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             RealMatrix a(4, 4, kA);
             RealArray b{1, 2, 3, 4}, x;
             arm();
             o.result = EqsByLUDri_head(a, b, x, &o.code);
             Add(o, x);
             return o;
         }},
        {"CxEqsByLUDri_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 4, Cx(kA));
             CxArray b{{1, 0}, {0, 2}, {3, 1}, {4, 0}}, x;
             arm();
             o.result = CxEqsByLUDri_head(a, b, x, &o.code);
             Add(o, x);
             return o;
         }},
        {"EqsSetByLUDri_head", false, &gZEBMutex, [](Arm arm) {
             Outcome o;
             RealMatrix a(4, 4, kA), b(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}), x;
             arm();
             // This form has no dsperr, so its return value is stored as both code and result, and
             // ExpectRefused then wants kOutOfMemoryErr in both.
             o.result = o.code = EqsSetByLUDri_head(a, b, x);
             Add(o, x);
             return o;
         }},
        {"CxEqsSetByLUDri_head", false, &gZEBMutex, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 4, Cx(kA)), b(4, 2, Cx({1, 2, 3, 4, 5, 6, 7, 8})), x;
             arm();
             o.result = o.code = CxEqsSetByLUDri_head(a, b, x);
             Add(o, x);
             return o;
         }},
        {"InvMatrixLUDri_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             RealMatrix a(4, 4, kA);
             arm();
             o.result = InvMatrixLUDri_head(a, &o.code);
             Add(o, a);
             return o;
         }},
        {"CxInvMatrixLUDri_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 4, Cx(kA));
             arm();
             o.result = CxInvMatrixLUDri_head(a, &o.code);
             Add(o, a);
             return o;
         }},
        {"Determinant_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             RealMatrix a(4, 4, kA);
             intnum t = 0;
             // Starts at a value other than NaN, so failedScalars can become true only if the call
             // itself writes the failure value. The other floating-point outputs start at 0 for
             // the same reason.
             double det = 0;
             arm();
             o.result = Determinant_head(a, &t, &det, &o.code);
             Scalar(o, det);
             return o;
         }},
        {"CxDeterminant_head", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 4, Cx(kA));
             intnum t = 0;
             complexnum det{};
             arm();
             o.result = CxDeterminant_head(a, &t, &det, &o.code);
             Scalar(o, det);
             return o;
         }},
        {"Determinant_head Cholesky", true, &gZEBMutex, [](Arm arm) {
             Outcome o;
             // Symmetric with leading minors 4, 4 * 5 - 2 * 2 = 16 and 16, hence positive
             // definite, as a Cholesky factorisation requires. The determinant is 16.
             RealMatrix a(3, 3, {4, 2, 0, 2, 5, 0, 0, 0, 1});
             intnum t = 1;
             double det = 0;
             arm();
             o.result = Determinant_head(a, &t, &det, &o.code);
             Scalar(o, det);
             return o;
         }},
        {"Norm_head", true, &gZEBMutex_86, [](Arm arm) {
             Outcome o;
             RealMatrix a(3, 4, First(12));
             intnum t = 0;
             double v = 0;
             arm();
             o.result = Norm_head(a, &t, &v, &o.code);
             Scalar(o, v);
             return o;
         }},
        {"CxNorm_head", true, &gZEBMutex_86, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 3, Cx(First(12)));
             intnum t = 0;
             double v = 0;
             arm();
             o.result = CxNorm_head(a, &t, &v, &o.code);
             Scalar(o, v);
             return o;
         }},
        {"Rank_head", true, &gZEBMutex_86, [](Arm arm) {
             Outcome o;
             RealMatrix a(3, 4, First(12));
             double tol = -1;
             // Neither the failure value -1 nor a possible rank of a 3 x 4 matrix, which is at
             // most 3.
             sizenum r = 9;
             arm();
             o.result = Rank_head(a, &tol, &r, &o.code);
             Rank(o, r);
             return o;
         }},
        {"CxRank_head", true, &gZEBMutex_86, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 3, Cx(First(12)));
             double tol = -1;
             sizenum r = 9;
             arm();
             o.result = CxRank_head(a, &tol, &r, &o.code);
             Rank(o, r);
             return o;
         }},
        {"CondNumber_head", true, &gZEBMutex_86, [](Arm arm) {
             Outcome o;
             RealMatrix a(4, 4, kA);
             intnum t = 1;
             double c = 0;
             arm();
             o.result = CondNumber_head(a, &t, &c, &o.code);
             Scalar(o, c);
             return o;
         }},
        {"CxCondNumber_head", true, &gZEBMutex_86, [](Arm arm) {
             Outcome o;
             CxMatrix a(4, 4, Cx(kA));
             intnum t = 3;
             double c = 0;
             arm();
             o.result = CxCondNumber_head(a, &t, &c, &o.code);
             Scalar(o, c);
             return o;
         }},
        {"CondNumber_head 2-norm", true, &gZEBMutex_86, [](Arm arm) {
             Outcome o;
             // The 2-norm condition number, a ratio of singular values, is defined for a
             // rectangular matrix too, so this scenario can use 3 x 4 where the other two use a
             // square one.
             RealMatrix a(3, 4, First(12));
             intnum t = 0;
             double c = 0;
             arm();
             o.result = CondNumber_head(a, &t, &c, &o.code);
             Scalar(o, c);
             return o;
         }},
        {"vectorNormH", false, nullptr, [](Arm arm) {
             Outcome o;
             RealArray x{3, -4, 1};
             double v = 0;
             arm();
             o.result = o.code = vectorNormH(x, 3.0, &v);
             Scalar(o, v);
             return o;
         }},
        {"CxVectorNormH", false, nullptr, [](Arm arm) {
             Outcome o;
             CxArray x{{3, 1}, {-4, 0}};
             double v = 0;
             arm();
             o.result = o.code = CxVectorNormH(x, 0.5, &v);
             Scalar(o, v);
             return o;
         }},
    };
}

// The mutexes reported by the lock hook, in order. It lives at namespace scope because Record is a
// plain function with no state of its own.
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }

// The code is kOutOfMemoryErr whichever resource was refused; the result tells the cases apart.
// With dsperr it is 7 after a refused resize and 0 after a refused workspace; without dsperr it
// repeats the code.
void ExpectRefused(const Scenario& sc, const Outcome& o, bool hostRefused)
{
    EXPECT_EQ(o.code, kx::kOutOfMemoryErr);
    EXPECT_EQ(o.result, sc.dsperrForm ? (hostRefused ? kHostCode : 0) : kx::kOutOfMemoryErr);
    EXPECT_TRUE(o.empty);
    EXPECT_TRUE(o.failedScalars);
}

}  // namespace

TEST(LUFrame, EachEntryPointHoldsItsMutexOnce)
{
    jxla::SetLockHook(Record);
    for (const auto& sc : Scenarios()) {
        // Clearing in arm() discards the locks taken during setup. LULinEqs_head, for instance, is
        // preceded by an LU_head call that takes the same mutex, and without the clear two entries
        // would be seen.
        const Outcome o = sc.run([] { gSeen.clear(); });
        EXPECT_EQ(o.code, 0) << sc.name;
        EXPECT_EQ(o.result, 0) << sc.name;
        if (sc.mutex) {
            // Must be an ASSERT, because the next line reads gSeen[0].
            ASSERT_EQ(gSeen.size(), 1u) << sc.name;
            EXPECT_EQ(gSeen[0], sc.mutex) << sc.name;
        } else {
            EXPECT_TRUE(gSeen.empty()) << sc.name;
        }
    }
    // Removes the hook so that tests run later in this process do not go on recording.
    jxla::SetLockHook(nullptr);
}

TEST(LUFailures, EveryHostResizeRefusedInTurn)
{
    for (const auto& sc : Scenarios()) {
        SCOPED_TRACE(sc.name);
        int32 before = 0;
        // The counter is read inside arm(), so the difference below leaves out resizes made while
        // building the inputs. The clean run thus gives both the reference output and the number
        // of failures to try.
        const Outcome clean = sc.run([&] { before = qhResizeCount(); });
        const int32 resizes = qhResizeCount() - before;
        ASSERT_EQ(clean.code, 0);
        for (int32 k = 1; k <= resizes; ++k) {
            const Outcome o = sc.run([k] { qhInjectResizeFailure(k, kHostCode); });
            // Disarms the injection before the next run, whose setup resizes host arrays as well
            // and must not meet a leftover failure.
            qhInjectResizeFailure(0, 0);
            // A refused resize need not fail the call, but success is accepted only with output
            // exactly equal to the clean run's, with no tolerance.
            if (o.code == 0)
                EXPECT_EQ(o.out, clean.out);
            else
                ExpectRefused(sc, o, true);
        }
    }
}

TEST(LUFailures, EveryWorkspaceRefusedInTurn)
{
    for (const auto& sc : Scenarios()) {
        SCOPED_TRACE(sc.name);
        const Outcome clean = sc.run([] {});
        ASSERT_EQ(clean.code, 0);
        int refused = 0;
        // There is no count of workspaces to loop to, so a fixed bound is used. When k lies beyond
        // the last allocation of a call, nothing is refused and the run has to match the clean
        // one.
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(testing::Message() << "allocation " << k);
            const Outcome o = sc.run([k] { kx::InjectAllocFailure(k); });
            kx::InjectAllocFailure(0);
            if (o.code == 0) {
                EXPECT_EQ(o.out, clean.out);
            } else {
                // The host refused nothing here, so a dsperr form must return 0 and report the
                // failure through dsperr alone.
                ExpectRefused(sc, o, false);
                // Counted because a run in which the injection never struck would pass through the
                // branch above; without the count, the loop could succeed having tested no refusal
                // at all.
                ++refused;
            }
        }
        // The vector norms and the complex solve with a factor need no workspace.
        const std::string n = sc.name;
        // n is a std::string so that != compares the text; on the bare const char* it would
        // compare addresses. Renaming one of these scenarios means changing its name here too.
        if (n != "vectorNormH" && n != "CxVectorNormH" && n != "CxLULinEqs_head") {
            EXPECT_GT(refused, 0);
        }
    }
}
