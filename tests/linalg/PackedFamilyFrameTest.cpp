// The frame of the packed, Cholesky and triangular entry points, against the table
// of every linear-algebra entry point: where the code goes, which mutex is held
// around the core, what a failed resize returns, and an output handle that is also
// an input.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "PackedSupport.h"
#include "quillon_host.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;

namespace {

// Runs each packed, Cholesky and triangular entry point through a small probe and checks the
// outcome against a text table. A probe builds fresh arguments and hands its call to Run, which
// gives it an error slot preset to this value, so a slot that was never written can be told from
// one set to 0. The tests reuse the same probes with a lock hook installed, with a resize failure
// armed, and with the mutex globals null or live. Three globals carry state between a test and its
// probes: gFail, gSeen and the mutexes themselves.
constexpr errnum kUnset = 12345;

struct Outcome {
    int32 result = 0;
    errnum dsperr = kUnset;
    int outputSize = 0;  // elements of the output array afterwards
    std::vector<double> values;  // the output array's bits, for comparing runs
};

// Nonzero while FailedResize runs a probe: the result code that the injected failure should carry.
int32 gFail = 0;
void Armed()
{
    // Run gets here after the probe has built its arguments, so the failure is aimed at the call
    // under test and not at the setup.
    if (gFail) qhInjectResizeFailure(1, gFail);
}

template <class A>
int Size(const A& a)
{
    return a.size();
}
// More specialized than the template above, so a matrix counts rows times columns.
template <class B>
int Size(const Array2D<B>& a)
{
    return a.rows() * a.cols();
}

// Runs call with the output array out and records what it left.
template <class Out, class F>
Outcome Run(const Out& out, F call, bool hasDsperr = true)
{
    Outcome o;
    if (!hasDsperr) o.dsperr = kUnset;
    Armed();
    o.result = call(&o.dsperr);
    // Measured after the call, because the routine may have resized the output.
    o.outputSize = Size(out);
    auto v = out.values();
    // Counted in doubles so that real and complex outputs share one type: three complex elements
    // become six doubles.
    o.values.resize(v.size() * sizeof(v[0]) / sizeof(double));
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!v.empty()) std::memcpy(o.values.data(), v.data(), v.size() * sizeof(v[0]));
    return o;
}

// Row by row, symmetric and positive definite: the leading minors are 4, 11 and 51, so a Cholesky
// factorization goes through.
const std::vector<double> kSpd = {4, 1, 0, 1, 3, 1, 0, 1, 5};
// Hermitian counterpart: the entries below the diagonal are conjugates of those above it, and the
// leading minors are 4, 10 and 34.
const std::vector<complexnum> kHpd = {{4, 0}, {1, 1}, {0, 0}, {1, -1}, {3, 0}, {0, 2}, {0, 0}, {0, -2}, {5, 0}};
const std::vector<double> kSpdPacked = {4, 1, 0, 3, 1, 5};  // lower packed of kSpd
// Lower triangle of kHpd column by column: 4, 1-i, 0, then 3, -2i, then 5.
const std::vector<complexnum> kHpdPacked = {{4, 0}, {1, -1}, {0, 0}, {3, 0}, {0, -2}, {5, 0}};
const std::vector<double> kUpperPacked = {4, 1, 3, 0, 1, 5};  // upper packed of kSpd
// Upper triangle of kHpd column by column: 4, then 1+i, 3, then 0, 2i, 5.
const std::vector<complexnum> kCxUpperPacked = {{4, 0}, {1, 1}, {3, 0}, {0, 0}, {0, 2}, {5, 0}};

// Maps an entry point's name to a call that can be repeated. Many of the routines overwrite their
// input, so each lambda constructs its arrays anew and no run sees what an earlier one left.
// Probes that pass false to Run ignore the error slot offered to them, which therefore keeps
// kUnset.
const std::map<std::string, std::function<Outcome()>>& Probes()
{
    static const std::map<std::string, std::function<Outcome()>> p = {
        {"Compact_to_Matrix_head", [] { RealArray a(kSpdPacked); auto c = packedtest::Clust(a, 2); RealMatrix m; return Run(m, [&](errnum* e) { return Compact_to_Matrix_head(&c, m, e); }); }},
        {"CxCompact_to_Matrix_head", [] { CxArray a(kHpdPacked); auto c = packedtest::Clust(a, 2); CxMatrix m; return Run(m, [&](errnum* e) { return CxCompact_to_Matrix_head(&c, m, e); }); }},
        {"Matrix_to_Compact_head", [] { RealMatrix m(3, 3, kSpd); RealArray a; intnum t = 1; return Run(a, [&](errnum* e) { return Matrix_to_Compact_head(m, &t, a, e); }); }},
        {"CxMatrix_to_Compact_head", [] { CxMatrix m(3, 3, kHpd); CxArray a; intnum t = 0; return Run(a, [&](errnum* e) { return CxMatrix_to_Compact_head(m, &t, a, e); }); }},
        {"CompactToMatrix_H", [] { RealMatrix m(3, 3); RealArray a(kSpdPacked); return Run(m, [&](errnum*) { return CompactToMatrix_H(m, a); }, false); }},
        {"MatrixToCompact_H", [] { RealMatrix m(3, 3, kSpd); RealArray a(std::vector<double>(6)); return Run(a, [&](errnum*) { return MatrixToCompact_H(m, a); }, false); }},
        {"Cholesky_head", [] { RealArray a(kSpdPacked); return Run(a, [&](errnum* e) { return Cholesky_head(a, e); }); }},
        {"CxCholesky_head", [] { CxArray a(kHpdPacked); return Run(a, [&](errnum* e) { return CxCholesky_head(a, e); }); }},
        {"Cholesky_InvMatrix_head", [] { RealArray a({2, 1, 3}); return Run(a, [&](errnum* e) { return Cholesky_InvMatrix_head(a, e); }); }},
        {"CxCholesky_InvMatrix_head", [] { CxArray a({{2, 0}, {1, 1}, {3, 0}}); return Run(a, [&](errnum* e) { return CxCholesky_InvMatrix_head(a, e); }); }},
        {"CholeskyLinEqs_head", [] { RealArray a({2, 1, 3}), x({1, 2}); return Run(x, [&](errnum* e) { return CholeskyLinEqs_head(a, x, e); }); }},
        {"CxCholeskyLinEqs_head", [] { CxArray a({{2, 0}, {1, 1}, {3, 0}}), x({{1, 0}, {0, 2}}); return Run(x, [&](errnum* e) { return CxCholeskyLinEqs_head(a, x, e); }); }},
        {"FullCholesky_head", [] { RealMatrix a(3, 3, kSpd); return Run(a, [&](errnum* e) { return FullCholesky_head(a, e); }); }},
        {"CxFullCholesky_head", [] { CxMatrix a(3, 3, kHpd); return Run(a, [&](errnum* e) { return CxFullCholesky_head(a, e); }); }},
        {"EqsByCholeskyDri_head", [] { RealMatrix a(3, 3, kSpd); RealArray b({1, 2, 3}), x; return Run(x, [&](errnum* e) { return EqsByCholeskyDri_head(a, b, x, e); }); }},
        {"CxEqsByCholeskyDri_head", [] { CxMatrix a(3, 3, kHpd); CxArray b({{1, 0}, {2, 1}, {3, 0}}), x; return Run(x, [&](errnum* e) { return CxEqsByCholeskyDri_head(a, b, x, e); }); }},
        {"EqsSetByCholeskyDri_head", [] { RealMatrix a(3, 3, kSpd), b(3, 2, {1, 2, 3, 4, 5, 6}), x; return Run(x, [&](errnum*) { return EqsSetByCholeskyDri_head(a, 1, b, x); }, false); }},
        {"CxEqsSetByCholeskyDri_head", [] { CxMatrix a(3, 3, kHpd), b(3, 1, {{1, 0}, {2, 1}, {3, 0}}), x; return Run(x, [&](errnum*) { return CxEqsSetByCholeskyDri_head(a, 0, b, x); }, false); }},
        {"InvMatrixChoDri_head", [] { RealMatrix a(3, 3, kSpd); return Run(a, [&](errnum* e) { return InvMatrixChoDri_head(a, e); }); }},
        {"CxInvMatrixChoDri_head", [] { CxMatrix a(3, 3, kHpd); return Run(a, [&](errnum* e) { return CxInvMatrixChoDri_head(a, e); }); }},
        {"PreallocInvMatrixChoDri_H", [] { RealMatrix m(3, 3, kSpd); RealArray a(std::vector<double>(6)), x(std::vector<double>(3)); return Run(a, [&](errnum*) { return PreallocInvMatrixChoDri_H(m, a, x, nullptr); }, false); }},
        {"TriLinEqs_head", [] { RealArray a(kUpperPacked), x({1, 2, 3}); auto c = packedtest::Clust(a, 1); return Run(x, [&](errnum* e) { return TriLinEqs_head(&c, x, e); }); }},
        {"CxTriLinEqs_head", [] { CxArray a(kHpdPacked), x({{1, 0}, {2, 0}, {0, 3}}); auto c = packedtest::Clust(a, 0); return Run(x, [&](errnum* e) { return CxTriLinEqs_head(&c, x, e); }); }},
        {"TriEqsSetDri_head", [] { RealMatrix a(3, 3, kSpd), b(3, 2, {1, 2, 3, 4, 5, 6}), x; return Run(x, [&](errnum*) { return TriEqsSetDri_head(a, 0, b, x); }, false); }},
        {"CxTriEqsSetDri_head", [] { CxMatrix a(3, 3, kHpd), b(3, 1, {{1, 0}, {2, 1}, {3, 0}}), x; return Run(x, [&](errnum*) { return CxTriEqsSetDri_head(a, 1, b, x); }, false); }},
        {"Tri_InvMatrix_head", [] { RealArray a(kSpdPacked); auto c = packedtest::Clust(a, 0); return Run(a, [&](errnum* e) { return Tri_InvMatrix_head(&c, e); }); }},
        {"CxTri_InvMatrix_head", [] { CxArray a(kCxUpperPacked); auto c = packedtest::Clust(a, 1); return Run(a, [&](errnum* e) { return CxTri_InvMatrix_head(&c, e); }); }},
        {"InvMatrixTriDri_head", [] { RealMatrix a(3, 3, kSpd); intnum t = 1; return Run(a, [&](errnum* e) { return InvMatrixTriDri_head(a, &t, e); }); }},
        {"CxInvMatrixTriDri_head", [] { CxMatrix a(3, 3, kHpd); intnum t = 0; return Run(a, [&](errnum* e) { return CxInvMatrixTriDri_head(a, &t, e); }); }},
    };
    return p;
}

// One table row: how the error code is delivered, which mutex is held, and what a failed resize
// returns.
struct Entry {
    std::string conv, mutex, resize;
};
std::map<std::string, Entry> Table()
{
    std::map<std::string, Entry> t;
    std::ifstream in(DataPath("linalg/entrypoints.txt"));
    std::string line, name, target;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        Entry e;
        // Fields are separated by white space. The last one is read into target and not kept.
        ss >> name >> e.conv >> e.mutex >> e.resize >> target;
        t[name] = e;
    }
    return t;
}

// Filled by the lock hook with the address of each mutex global that gets locked. It is cleared
// before each probe so that the entries belong to a single call.
std::vector<ZEBMutex*> gSeen;

}  // namespace

TEST(PackedFamilyFrame, ConventionAndMutexOfEachEntryPoint)
{
    auto t = Table();
    // A map silently drops a repeated key, so a name pasted twice above would show up here as a
    // smaller count.
    ASSERT_EQ(Probes().size(), 29u);
    jxla::SetLockHook([](ZEBMutex* g) { gSeen.push_back(g); });
    for (auto& [n, probe] : Probes()) {
        // Has to stop the test on failure, since at() on the next line throws for a name the table
        // lacks.
        ASSERT_EQ(t.count(n), 1u) << n;
        const Entry& e = t.at(n);
        gSeen.clear();
        Outcome o = probe();
        EXPECT_EQ(o.result, 0) << n;
        EXPECT_GT(o.outputSize, 0) << n;
        // The probe for PreallocInvMatrixChoDri_H passes nullptr as its last argument instead of
        // the slot from Run, so its slot stays unset whatever the table says.
        if (e.conv == "dsperr" && n != "PreallocInvMatrixChoDri_H")
            EXPECT_EQ(o.dsperr, 0) << n;
        else
            EXPECT_EQ(o.dsperr, kUnset) << n;
        // Any mutex field other than M or M86 means that no lock is expected.
        ZEBMutex* want = e.mutex == "M" ? &gZEBMutex : e.mutex == "M86" ? &gZEBMutex_86 : nullptr;
        if (want) {
            // Exactly one lock per call. The assertion also guards the gSeen[0] read that follows.
            ASSERT_EQ(gSeen.size(), 1u) << n;
            // Compares the address of the global and not the mutex stored in it, so the two
            // globals can be told apart even when both are null.
            EXPECT_EQ(gSeen[0], want) << n;
        } else {
            EXPECT_TRUE(gSeen.empty()) << n;
        }
    }
    jxla::SetLockHook(nullptr);
}

// Only the converters and the driver solves size an output; the others work in place.
TEST(PackedFamilyFrame, FailedResize)
{
    auto t = Table();
    constexpr int32 kHost = 77;
    int sized = 0;
    // Has to agree with the probe names letter for letter; the count at the end of the test
    // notices an entry that matches none.
    const std::set<std::string> sizing = {"Compact_to_Matrix_head", "CxCompact_to_Matrix_head", "Matrix_to_Compact_head",
                                           "CxMatrix_to_Compact_head", "EqsByCholeskyDri_head", "CxEqsByCholeskyDri_head",
                                           "EqsSetByCholeskyDri_head", "CxEqsSetByCholeskyDri_head", "TriEqsSetDri_head",
                                           "CxTriEqsSetDri_head"};
    for (auto& [n, probe] : Probes()) {
        const bool resizes = sizing.count(n) != 0;
        gFail = kHost;
        Outcome o = probe();
        gFail = 0;
        // An in-place routine may leave the armed failure unused. Disarming here keeps it from
        // striking the next probe.
        qhInjectResizeFailure(0, 0);
        if (!resizes) continue;
        ++sized;
        // After a failed resize the output is left with no elements.
        EXPECT_EQ(o.outputSize, 0) << n;
        const Entry& e = t.at(n);
        // The table's resize field picks the expected return value: "host" passes the injected 77
        // through, "0" reports success, and anything else gives the out-of-memory code.
        EXPECT_EQ(o.result, e.resize == "host" ? kHost : e.resize == "0" ? 0 : kx::kOutOfMemoryErr) << n;
        // The error slot gets the out-of-memory code even where the return value is 77 or 0.
        if (e.conv == "dsperr") { EXPECT_EQ(o.dsperr, kx::kOutOfMemoryErr) << n; }
    }
    // Five real and complex pairs. A misspelt name in the set would otherwise just be skipped.
    EXPECT_EQ(sized, 10);
}

// An output handle that is also an input is read from a copy taken before the resize.
TEST(PackedFamilyFrame, OutputHandleThatIsAlsoAnInput)
{
    // A = [[4, 2], [2, 3]] and b = (2, 1) give x = (0.5, 0), since 4 * 0.5 = 2 and 2 * 0.5 = 1.
    RealMatrix a(2, 2, {4, 2, 2, 3}), b(2, 1, {2, 1});
    RealMatrix x(2, 2, {4, 2, 2, 3});
    // x = A: A^-1 b
    EXPECT_EQ(EqsSetByCholeskyDri_head(x, 1, b, x), 0);
    // The handle went in as the 2 by 2 matrix and comes back with the 2 by 1 shape of the
    // solution.
    ASSERT_EQ(x.rows(), 2);
    ASSERT_EQ(x.cols(), 1);
    // A tolerance is needed because the factor of A contains sqrt(2), which is not exact.
    EXPECT_NEAR(x.data()[0], 0.5, 1e-15);
    EXPECT_NEAR(x.data()[1], 0.0, 1e-15);
    // Forward substitution with L = [[2, 0], [1, 4]]: the first row of the solution is (2, 4, 6) /
    // 2 = (1, 2, 3), and the second is ((1, 2, 3) - (1, 2, 3)) / 4 = 0. Each step is exact in
    // binary, so the result is compared with ==.
    RealMatrix l(2, 2, {2, 0, 1, 4}), bl(2, 3, {2, 4, 6, 1, 2, 3});
    EXPECT_EQ(TriEqsSetDri_head(l, 0, bl, bl), 0);
    EXPECT_EQ(bl.values(), (std::vector<double>{1, 2, 3, 0, 0, 0}));
    RealArray bv({2, 1});
    // Here the right-hand side shares its handle with the solution, and a null error pointer is
    // accepted.
    EXPECT_EQ(EqsByCholeskyDri_head(a, bv, bv, nullptr), 0);
    EXPECT_NEAR(bv[0], 0.5, 1e-15);
    // The packed factor also given as b (only order 1 fits both): L = 4, b = 4 solves
    // L L^T x = b to x = 1/4; complex L = 2, b = 2 to 1/2.
    errnum e = 1;
    RealArray f({4});
    CholeskyLinEqs_head(f, f, &e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(f.values(), std::vector<double>{0.25});
    CxArray cf({{2, 0}});
    CxCholeskyLinEqs_head(cf, cf, &e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(cf[0].re, 0.5);
    EXPECT_EQ(cf[0].im, 0.0);
}

// The same results, bit for bit, with the mutex globals null and holding mutexes.
TEST(PackedFamilyFrame, ResultsDoNotDependOnTheMutexes)
{
    // The globals belong to the whole process, so their values are put back at the end.
    ZEBMutex saved[2] = {gZEBMutex, gZEBMutex_86};
    ZEBMutex own[2] = {};
    for (auto& m : own) ASSERT_EQ(qxThMutexCreate(&m, nullptr), 0);
    std::map<std::string, Outcome> first;
    for (int setting = 0; setting < 2; ++setting) {
        // The first pass runs with both globals null, the second with two live mutexes.
        gZEBMutex = setting ? own[0] : nullptr;
        gZEBMutex_86 = setting ? own[1] : nullptr;
        for (auto& [n, probe] : Probes()) {
            Outcome o = probe();
            // The null pass only records. The second pass finds its reference under the same name.
            if (!setting) {
                first[n] = o;
                continue;
            }
            EXPECT_EQ(o.result, first[n].result) << n;
            EXPECT_EQ(o.dsperr, first[n].dsperr) << n;
            // Must stop on a mismatch, because the memcmp below reads as many doubles from both
            // sides.
            ASSERT_EQ(o.values.size(), first[n].values.size()) << n;
            if (!o.values.empty()) {
                EXPECT_EQ(std::memcmp(o.values.data(), first[n].values.data(), o.values.size() * sizeof(double)), 0) << n;
            }
        }
    }
    // Restored before the mutexes are destroyed, so the globals do not point at dead ones.
    gZEBMutex = saved[0];
    gZEBMutex_86 = saved[1];
    for (auto m : own) qxThMutexDestroy(m);
}
