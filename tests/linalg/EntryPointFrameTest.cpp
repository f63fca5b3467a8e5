// The frame shared by the linear-algebra entry points, checked against the table of
// all of them: where the code goes, which library mutex is held, what a failed
// resize returns, results with and without the mutexes, and counts beyond int32.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "utility/ErrorCodes.h"

using namespace kxtest;

namespace {

// Start value of dsperr in each Outcome. The success path writes 0 and the failed-resize path
// -20001, so finding 12345 after a call means that nothing wrote the word.
constexpr errnum kUnset = 12345;

// What one call left behind.
struct Outcome {
    // One Outcome is filled by one probe and then judged by several tests. The flags start true
    // and are only ever ANDed by Collect and Scalar, so a single non-empty output is enough to
    // turn outputsEmpty false. A probe that collects no array keeps the start value, which is why
    // the scalar probes set outputsEmpty to false by hand.
    int32 result = 0;
    errnum dsperr = kUnset;      // kUnset: the entry point has no dsperr
    bool outputsEmpty = true;    // every output array has 0 elements and size words 0
    bool scalarsNaN = true;      // every double scalar output is NaN (true when none)
    std::vector<double> values;  // everything written, for comparing runs
};

// Push is declared further down, yet the calls in both Collect templates resolve: they depend on
// the element type, and argument-dependent lookup finds Push at instantiation through the
// namespace of Outcome. A Push overload for a new element type must stay in that namespace if the
// type itself brings no other.
template <class Block>
void Collect(Outcome& o, const Array2D<Block>& m)
{
    o.outputsEmpty = o.outputsEmpty && m.rows() == 0 && m.cols() == 0;
    // The dimensions go in ahead of the elements, so runs that give the same numbers in another
    // shape still compare as different. A 2 x 3 result adds 2, 3 and then its six elements.
    o.values.push_back(m.rows());
    o.values.push_back(m.cols());
    for (auto v : m.values()) Push(o, v);
}
template <class Block>
void Collect(Outcome& o, const Array1D<Block>& a)
{
    o.outputsEmpty = o.outputsEmpty && a.size() == 0;
    o.values.push_back(a.size());
    for (auto v : a.values()) Push(o, v);
}
inline void Push(Outcome& o, double v) { o.values.push_back(v); }
// A complex element becomes two doubles, real part first, so that real and complex outcomes share
// one flat vector and can be compared with a single memcmp.
inline void Push(Outcome& o, complexnum v)
{
    o.values.push_back(v.re);
    o.values.push_back(v.im);
}
inline void Scalar(Outcome& o, double v)
{
    o.scalarsNaN = o.scalarsNaN && std::isnan(v);
    o.values.push_back(v);
}
inline void Scalar(Outcome& o, complexnum v)
{
    // Both parts must be NaN; a value with only one NaN part turns the flag false.
    o.scalarsNaN = o.scalarsNaN && std::isnan(v.re) && std::isnan(v.im);
    Push(o, v);
}

// A resize failure to inject into the next entry-point call (0: none). Armed just
// before the call, so that the test's own arrays are made normally.
int32 gFailNextResize = 0;
void Armed()
{
    // Asks for the first resize from here on to fail with the given code. With gFailNextResize at
    // 0 the injector is left alone, so the same probes serve the success tests as well.
    if (gFailNextResize) qhInjectResizeFailure(1, gFailNextResize);
}

// The caller owns the matrix returned by this and the next three functions; the probes hold it in
// a unique_ptr. The shapes are chosen to conform: 2 x 3 times 3 x 2 gives a 2 x 2 product, and the
// Kronecker product of the two is 6 x 6.
RealMatrix* M23() { return new RealMatrix(2, 3, {1, -2, 3, 0.5, 4, -1}); }
RealMatrix* M32() { return new RealMatrix(3, 2, {2, 1, -1, 3, 0.25, 5}); }
CxMatrix* C23() { return new CxMatrix(2, 3, {{1, 1}, {-2, 0}, {3, -1}, {0.5, 2}, {4, 0}, {-1, -1}}); }
CxMatrix* C32() { return new CxMatrix(3, 2, {{2, 0}, {1, 1}, {-1, 2}, {3, 0}, {0.25, -1}, {5, 5}}); }

// One valid call of each built entry point.
const std::map<std::string, std::function<Outcome()>>& Probes()
{
    // The map is built on the first call and kept, but each lambda makes its arrays anew, so a
    // probe can be run again and again, even for entry points that overwrite their input. The
    // order inside a probe matters: make the arrays, arm the failure, call, then collect. Matrices
    // changed in place are collected as outputs too, so a failed call is expected to have emptied
    // them as well.
    static const std::map<std::string, std::function<Outcome()>> probes = {
        {"MatrixMulAligned_head", [] { std::unique_ptr<RealMatrix> a(M23()), b(M32()); RealMatrix c; Outcome o; Armed(); o.result = MatrixMulAligned_head(*a, *b, c, 1, &o.dsperr); Collect(o, c); return o; }},
        {"MatrixMul_head", [] { std::unique_ptr<RealMatrix> a(M23()), b(M32()); RealMatrix c; Outcome o; Armed(); o.result = MatrixMul_head(*a, *b, c, &o.dsperr); Collect(o, c); return o; }},
        {"AxBCxAlignedEKP", [] { std::unique_ptr<CxMatrix> a(C23()), b(C32()); CxMatrix c; Outcome o; Armed(); o.result = AxBCxAlignedEKP(*a, *b, c, 1, &o.dsperr); Collect(o, c); return o; }},
        {"AxBCxEKP", [] { std::unique_ptr<CxMatrix> a(C23()), b(C32()); CxMatrix c; Outcome o; Armed(); o.result = AxBCxEKP(*a, *b, c, &o.dsperr); Collect(o, c); return o; }},
        {"AxVectAligned_head", [] { std::unique_ptr<RealMatrix> a(M23()); RealArray x({1, 2, 3}), y; Outcome o; Armed(); o.result = AxVectAligned_head(*a, x, y, 1, &o.dsperr); Collect(o, y); return o; }},
        {"AxVect_head", [] { std::unique_ptr<RealMatrix> a(M23()); RealArray x({1, 2, 3}), y; Outcome o; Armed(); o.result = AxVect_head(*a, x, y, &o.dsperr); Collect(o, y); return o; }},
        {"AxVectorCxAligned", [] { std::unique_ptr<CxMatrix> a(C23()); CxArray x({{1, 0}, {2, 1}, {0, 3}}), y; Outcome o; Armed(); o.result = AxVectorCxAligned(*a, x, y, 1, &o.dsperr); Collect(o, y); return o; }},
        {"AxVectorCx", [] { std::unique_ptr<CxMatrix> a(C23()); CxArray x({{1, 0}, {2, 1}, {0, 3}}), y; Outcome o; Armed(); o.result = AxVectorCx(*a, x, y, &o.dsperr); Collect(o, y); return o; }},
        {"vectxAAligned_head", [] { std::unique_ptr<RealMatrix> a(M23()); RealArray x({1, 2}), y; Outcome o; Armed(); o.result = vectxAAligned_head(x, *a, y, 1); Collect(o, y); return o; }},
        {"vectxA_head", [] { std::unique_ptr<RealMatrix> a(M23()); RealArray x({1, 2}), y; Outcome o; Armed(); o.result = vectxA_head(x, *a, y); Collect(o, y); return o; }},
        {"CxVectxAAligned_head", [] { std::unique_ptr<CxMatrix> a(C23()); CxArray x({{1, 0}, {2, 1}}), y; Outcome o; Armed(); o.result = CxVectxAAligned_head(x, *a, y, 1); Collect(o, y); return o; }},
        {"CxVectxA_head", [] { std::unique_ptr<CxMatrix> a(C23()); CxArray x({{1, 0}, {2, 1}}), y; Outcome o; Armed(); o.result = CxVectxA_head(x, *a, y); Collect(o, y); return o; }},
        {"DotProduct_head", [] { RealArray x({1, 2, 3}), y({4, 5, -6}); double d = 0; Outcome o; Armed(); o.result = DotProduct_head(x, y, &d, &o.dsperr); Scalar(o, d); o.outputsEmpty = false; return o; }},
        {"DotprodCx", [] { CxArray x({{1, 2}, {3, 0}}), y({{0, 1}, {2, -2}}); complexnum d{}; Outcome o; Armed(); o.result = DotprodCx(x, y, &d, &o.dsperr); Scalar(o, d); o.outputsEmpty = false; return o; }},
        {"OuterProd_head", [] { RealArray x({1, 2}), y({3, 4, 5}); RealMatrix z; Outcome o; Armed(); o.result = OuterProd_head(x, y, z, &o.dsperr); Collect(o, z); return o; }},
        {"OuterProdCx_head", [] { CxArray x({{1, 2}}), y({{3, 4}, {0, 1}}); CxMatrix z; Outcome o; Armed(); o.result = OuterProdCx_head(x, y, z, &o.dsperr); Collect(o, z); return o; }},
        {"KroneckerProd_H", [] { std::unique_ptr<RealMatrix> a(M23()), b(M32()); RealMatrix c; Outcome o; Armed(); o.result = KroneckerProd_H(*a, *b, c); Collect(o, c); return o; }},
        {"CxKroneckerProd_H", [] { std::unique_ptr<CxMatrix> a(C23()), b(C32()); CxMatrix c; Outcome o; Armed(); o.result = CxKroneckerProd_H(*a, *b, c); Collect(o, c); return o; }},
        {"Transpose_head", [] { std::unique_ptr<RealMatrix> a(M23()); RealMatrix c; Outcome o; Armed(); o.result = Transpose_head(*a, c); Collect(o, c); return o; }},
        {"CxTranspose_head", [] { std::unique_ptr<CxMatrix> a(C23()); CxMatrix c; Outcome o; Armed(); o.result = CxTranspose_head(*a, c, &o.dsperr); Collect(o, c); return o; }},
        {"Trace_head", [] { std::unique_ptr<RealMatrix> a(M23()); double t = 0; Outcome o; Armed(); o.result = Trace_head(*a, &t, &o.dsperr); Scalar(o, t); o.outputsEmpty = false; return o; }},
        {"CxTrace_head", [] { std::unique_ptr<CxMatrix> a(C23()); complexnum t{}; Outcome o; Armed(); o.result = CxTrace_head(*a, &t, &o.dsperr); Scalar(o, t); o.outputsEmpty = false; return o; }},
        {"SpecialMatrix_head", [] { RealArray u({1, 2, 3}), w({9, 4, 5}); RealMatrix a; intnum t = 2; sizenum s = 0; Outcome o; Armed(); o.result = SpecialMatrix_head(&t, &s, u, w, a, &o.dsperr); Collect(o, a); return o; }},
        {"CxSpecialMatrix_head", [] { CxArray u({{2, 1}, {-6, 0}, {4, 2}}), w; CxMatrix a; intnum t = 4; sizenum s = 0; Outcome o; Armed(); o.result = CxSpecialMatrix_head(&t, &s, u, w, a, &o.dsperr); Collect(o, a); return o; }},
        // Both outputs are emptied before anything else: the failure is aimed at the third resize.
        {"EigenValueVector_head", [] { RealMatrix a(2, 2, {0, -1, 1, 0}); CxArray w; CxMatrix v; intnum t = 1; Outcome o; if (gFailNextResize) qhInjectResizeFailure(3, gFailNextResize); o.result = EigenValueVector_head(a, &t, w, v, &o.dsperr); Collect(o, w); Collect(o, v); return o; }},
        {"CxEigenValueVector_head", [] { CxMatrix a(2, 2, {{2, 0}, {1, 1}, {0, 0}, {3, -1}}); CxArray w; intnum mt = 0, t = 1; Outcome o; Armed(); o.result = CxEigenValueVector_head(a, &mt, &t, w, &o.dsperr); Collect(o, w); Collect(o, a); return o; }},
        {"SymEvectorEvalue_head", [] { RealMatrix a(2, 2, {2, 1, 1, 3}); RealArray w; intnum t = 1; Outcome o; Armed(); o.result = SymEvectorEvalue_head(a, &t, w, &o.dsperr); Collect(o, w); Collect(o, a); return o; }},
        {"CreateMatrixFromEVs_head", [] { CxArray ev({{1, 0}, {2, 0}, {3, 0}}); RealMatrix a; Outcome o; Armed(); o.result = CreateMatrixFromEVs_head(ev, a, &o.dsperr); Collect(o, a); return o; }},
        {"MatrixCharacteristicPoly_head", [] { RealMatrix a(2, 2, {2, 0, 0, 3}); RealArray p; Outcome o; Armed(); o.result = MatrixCharacteristicPoly_head(a, p, &o.dsperr); Collect(o, p); return o; }},
        {"CxMatrixCharacteristicPoly_head", [] { CxMatrix a(2, 2, {{1, 1}, {0, 0}, {0, 0}, {2, 0}}); CxArray p; Outcome o; Armed(); o.result = CxMatrixCharacteristicPoly_head(a, p); Collect(o, p); return o; }},
        {"Schur_head", [] { RealMatrix a(2, 2, {1, 2, -3, 1}), q; CxArray ev; Outcome o; Armed(); o.result = Schur_head(a, 1, q, ev); Collect(o, a); Collect(o, q); Collect(o, ev); return o; }},
        {"Schur80_head", [] { RealMatrix a(2, 2, {4, 1, 0, 2}), q; CxArray ev; Outcome o; Armed(); o.result = Schur80_head(a, 1, 1, q, ev); Collect(o, a); Collect(o, q); Collect(o, ev); return o; }},
        {"CxSchur_head", [] { CxMatrix a(2, 2, {{1, 1}, {2, 0}, {0, -1}, {3, 0}}), q; CxArray ev; Outcome o; Armed(); o.result = CxSchur_head(a, 1, q, ev); Collect(o, a); Collect(o, q); Collect(o, ev); return o; }},
        {"CxSchur80_head", [] { CxMatrix a(2, 2, {{1, 1}, {2, 0}, {0, -1}, {3, 0}}), q; CxArray ev; Outcome o; Armed(); o.result = CxSchur80_head(a, 1, 4, q, ev); Collect(o, a); Collect(o, q); Collect(o, ev); return o; }},
        {"Hessenberg_head", [] { RealMatrix a(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10}), q; Outcome o; Armed(); o.result = Hessenberg_head(a, 0, 2, q); Collect(o, a); Collect(o, q); return o; }},
        {"CxHessenberg_head", [] { CxMatrix a(2, 2, {{1, 1}, {2, 0}, {0, -1}, {3, 0}}), q; Outcome o; Armed(); o.result = CxHessenberg_head(a, 0, 1, q); Collect(o, a); Collect(o, q); return o; }},
        {"MatrixBalance_head", [] { RealMatrix x(2, 2, {1, 100, 0.01, 1}); RealArray s; sizenum lo = 0, hi = 0; Outcome o; Armed(); o.result = MatrixBalance_head(x, 3, &lo, &hi, s); Collect(o, x); Collect(o, s); return o; }},
        {"CxMatrixBalance_head", [] { CxMatrix x(2, 2, {{1, 0}, {100, 1}, {0.01, 0}, {1, 1}}); RealArray s; sizenum lo = 0, hi = 0; Outcome o; Armed(); o.result = CxMatrixBalance_head(x, 3, &lo, &hi, s); Collect(o, x); Collect(o, s); return o; }},
        {"EigenVBack_head", [] { RealMatrix v(2, 2, {1, 2, 3, 4}); RealArray s({4, 0.5}); Outcome o; Armed(); o.result = EigenVBack_head(v, 2, 0, 0, 1, s); Collect(o, v); return o; }},
        {"CxEigenVBack_head", [] { CxMatrix v(2, 2, {{1, 1}, {2, 0}, {0, -1}, {3, 0}}); RealArray s({4, 0.5}); Outcome o; Armed(); o.result = CxEigenVBack_head(v, 2, 0, 0, 1, s); Collect(o, v); return o; }},
        {"InitialMatrixH", [] { RealMatrix x(1, 1, {7}); Outcome o; Armed(); o.result = InitialMatrixH(2, 3, x); Collect(o, x); return o; }},
        {"CxInitialMatrixH", [] { CxMatrix x(1, 1, {{7, 7}}); Outcome o; Armed(); o.result = CxInitialMatrixH(3, 2, x); Collect(o, x); return o; }},
    };
    return probes;
}

// Entry points that size no output: a scalar is their only output, or they work in place.
bool SizesAnOutput(const std::string& n)
{
    // Decided by a case-sensitive search in the name. Of the present probes it leaves out six: the
    // two dot products, the two traces and the two EigenVBack ones. A new probe whose name
    // contains one of these pieces is dropped from the failed-resize test without notice, so check
    // the name when adding one.
    return n.find("Dot") == std::string::npos && n.find("Trace") == std::string::npos &&
           n.find("VBack") == std::string::npos;
}

// One row of the table, read as plain words. conv is "dsperr" when the code goes into that
// argument; mutex is M, M86, M2010 or another word for no lock; resizeResult is "host", "0" or
// another word for -20001; target is "-" or the name of the entry point this one forwards to.
struct Entry {
    std::string name, conv, mutex, resizeResult, target;
};
std::map<std::string, Entry> LoadEntries()
{
    std::map<std::string, Entry> t;
    std::ifstream in(DataPath("linalg/entrypoints.txt"));
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines that begin with # carry no row. Only the first character is looked
        // at, so a # after leading spaces would be read as a name.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        Entry e;
        // A line with fewer than five words leaves the last fields empty. An empty target is not
        // "-", so the table test then looks it up as a name and fails.
        ss >> e.name >> e.conv >> e.mutex >> e.resizeResult >> e.target;
        // A repeated name replaces the earlier row, so the size of the map counts distinct names.
        // That is how the size check in the table test notices a row listed twice in place of
        // another.
        t[e.name] = e;
    }
    return t;
}

// Filled by Record, in locking order, while the hook is installed. It keeps the address of the
// global and not the handle stored there, so the three globals can be told apart even when they
// hold null.
std::vector<ZEBMutex*> gSeen;
void Record(ZEBMutex* g) { gSeen.push_back(g); }

ZEBMutex* GlobalOf(const std::string& label)
{
    if (label == "M") return &gZEBMutex;
    if (label == "M86") return &gZEBMutex_86;
    if (label == "M2010") return &gZEBMutex_2010;
    // An unknown label also ends here, and the caller takes null to mean that no lock is expected.
    // A misspelt label is caught by the totals in the table test, not here.
    return nullptr;
}

}  // namespace

TEST(LinAlgFrame, TableListsEveryEntryPointOnce)
{
    auto t = LoadEntries();
    EXPECT_EQ(t.size(), 156u);
    // Each comparison below adds 0 or 1. The three mutex totals make 97 + 14 + 22 = 133, so 23 of
    // the 156 rows name none of these mutexes. A change to the table has to be carried into these
    // numbers.
    int dsperr = 0, m = 0, m86 = 0, m2010 = 0;
    for (auto& [n, e] : t) {
        dsperr += e.conv == "dsperr";
        m += e.mutex == "M";
        m86 += e.mutex == "M86";
        m2010 += e.mutex == "M2010";
        // The later tests fetch the target's row with at(), which throws on an unknown name. They
        // follow one step only, so a target should be the entry point that does the work and not
        // another forwarder.
        if (e.target != "-") {
            EXPECT_EQ(t.count(e.target), 1u) << n;
        }
    }
    EXPECT_EQ(dsperr, 83);
    EXPECT_EQ(m, 97);
    EXPECT_EQ(m86, 14);
    EXPECT_EQ(m2010, 22);
    // Checks the other direction: a probe without a row would make at() throw in the tests below.
    for (auto& [n, p] : Probes()) EXPECT_EQ(t.count(n), 1u) << n;
}

// The code convention and the one mutex of each call, as the table has them
// (a forwarder takes its target's).
TEST(LinAlgFrame, ConventionAndMutexOfEachEntryPoint)
{
    auto t = LoadEntries();
    jxla::SetLockHook(Record);
    for (auto& [n, probe] : Probes()) {
        const Entry& e = t.at(n);
        // A forwarder is judged by two rows: its own says where the code goes, while its target's
        // says which mutex is taken.
        const Entry& owner = e.target == "-" ? e : t.at(e.target);
        // Emptied for each probe, so that the size checked below counts the locks of this one
        // call.
        gSeen.clear();
        Outcome o = probe();
        EXPECT_EQ(o.result, 0) << n;
        if (e.conv == "dsperr")
            EXPECT_EQ(o.dsperr, 0) << n;
        else
            EXPECT_EQ(o.dsperr, kUnset) << n;
        // Shows that the probe really produces something. Without it, the failed-resize test could
        // pass on a probe whose outputs are empty even when the call succeeds.
        EXPECT_FALSE(o.outputsEmpty) << n;
        ZEBMutex* want = GlobalOf(owner.mutex);
        if (want) {
            // An assertion rather than an expectation, because the next line reads element 0. A
            // size of 2 fails as well: the call may go through the lock bracket once only.
            ASSERT_EQ(gSeen.size(), 1u) << n;
            EXPECT_EQ(gSeen[0], want) << n;
        } else {
            EXPECT_TRUE(gSeen.empty()) << n;
        }
    }
    // Takes the hook away again, so that calls made by later tests no longer add to gSeen.
    jxla::SetLockHook(nullptr);
}

// A failed resize: -20001 in dsperr (or as the result), outputs emptied, and the
// function result the table gives: the host's own code, 0 or -20001.
TEST(LinAlgFrame, FailedResizeOfEachEntryPoint)
{
    auto t = LoadEntries();
    // Differs from both 0 and -20001, so the three possible results in the table cannot be
    // mistaken for one another.
    constexpr int32 kHostCode = 77;
    for (auto& [n, probe] : Probes()) {
        if (!SizesAnOutput(n)) continue;
        const Entry& e = t.at(n);
        const Entry& owner = e.target == "-" ? e : t.at(e.target);
        // Only passes the code on; the probe itself arms the injector once its arrays exist.
        // Setting it back to 0 right after the call keeps the next probes free of failures.
        gFailNextResize = kHostCode;
        Outcome o = probe();
        gFailNextResize = 0;
        // Disarms a failure that the call did not use up, which would otherwise strike a resize
        // made by a later probe.
        qhInjectResizeFailure(0, 0);
        EXPECT_TRUE(o.outputsEmpty) << n;
        // The result comes from the owner's row: "host" expects 77, "0" expects 0 and another word
        // expects -20001. So an entry point may return 0 here and report the failure through
        // dsperr alone, which is checked next.
        int32 want = owner.resizeResult == "host" ? kHostCode : owner.resizeResult == "0" ? 0 : kx::kOutOfMemoryErr;
        EXPECT_EQ(o.result, want) << n;
        if (e.conv == "dsperr") {
            EXPECT_EQ(o.dsperr, kx::kOutOfMemoryErr) << n;
        }
    }
}

// The same results whether the mutex globals exist or are null.
TEST(LinAlgFrame, ResultsDoNotDependOnTheMutexes)
{
    // The globals are shared by the whole process, so their values are kept here and put back at
    // the end.
    ZEBMutex saved[3] = {gZEBMutex, gZEBMutex_86, gZEBMutex_2010};
    ZEBMutex own[3] = {};
    for (auto& m : own) ASSERT_EQ(qxThMutexCreate(&m, nullptr), 0);
    std::map<std::string, std::vector<double>> first;
    for (int setting = 0; setting < 3; ++setting) {
        // 0: all null; 1: all three present; 2: gZEBMutex absent, the others present.
        gZEBMutex = setting == 1 ? own[0] : nullptr;
        gZEBMutex_86 = setting ? own[1] : nullptr;
        gZEBMutex_2010 = setting ? own[2] : nullptr;
        for (auto& [n, probe] : Probes()) {
            Outcome o = probe();
            // The run with all three globals null is the reference; the two later settings are
            // compared with it.
            if (setting == 0) {
                first[n] = o.values;
                continue;
            }
            // The sizes must agree before the memcmp, which reads as many doubles from the
            // reference as this run produced.
            ASSERT_EQ(o.values.size(), first[n].size()) << n;
            // Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals a NaN
            // with the same bits. No tolerance is wanted, since the same code runs on the same
            // input.
            EXPECT_EQ(std::memcmp(o.values.data(), first[n].data(), o.values.size() * sizeof(double)), 0) << n;
        }
    }
    // Restored before the mutexes are destroyed, so that no global is left pointing at a destroyed
    // one.
    gZEBMutex = saved[0];
    gZEBMutex_86 = saved[1];
    gZEBMutex_2010 = saved[2];
    for (auto m : own) qxThMutexDestroy(m);
}

// Element counts beyond int32 (65536 x 65536 = 2^32 wraps to 0 in 32 bits) are
// refused with -20001 before any resize to them and before the core runs.
TEST(LinAlgFrame, CountsBeyondInt32AreRefused)
{
    // The inputs stay small, 65536 doubles or 512 KiB each; only the product of their lengths,
    // 4294967296, passes the int32 limit of 2147483647.
    const int n = 65536;
    RealArray x(std::vector<double>(n, 1.0)), y(std::vector<double>(n, 1.0));
    RealMatrix col(n, 1, std::vector<double>(n, 1.0)), row(1, n, std::vector<double>(n, 1.0));
    // The only resize each call may make is the emptying of its output.
    int32 resizes = qhResizeCount();
    // Expects exactly one resize since the last baseline and then moves the baseline on. Result
    // and code are separate arguments because some of the entry points report through dsperr and
    // others through the result alone.
    auto check = [&resizes](const char* what, int32 result, errnum code, int32 wantResult, const RealMatrix& out) {
        EXPECT_EQ(qhResizeCount() - resizes, 1) << what;
        resizes = qhResizeCount();
        EXPECT_EQ(code, kx::kOutOfMemoryErr) << what;
        EXPECT_EQ(result, wantResult) << what;
        EXPECT_EQ(out.rows(), 0) << what;
        EXPECT_EQ(out.cols(), 0) << what;
    };
    {
        // Starts with one element, so that the emptying can be seen in the dimensions. The
        // baseline is read after z is made, which keeps resizes from its construction out of the
        // count.
        RealMatrix z(1, 1, {5});
        resizes = qhResizeCount();
        errnum err = 0;
        int32 r = OuterProd_head(x, y, z, &err);
        check("outer", r, err, kx::kOutOfMemoryErr, z);
    }
    {
        RealMatrix z(1, 1, {5});
        resizes = qhResizeCount();
        errnum err = 0;
        int32 r = MatrixMulAligned_head(col, row, z, 1, &err);
        check("matmul", r, err, kx::kOutOfMemoryErr, z);
    }
    {
        RealMatrix z(1, 1, {5});
        resizes = qhResizeCount();
        int32 r = KroneckerProd_H(col, row, z);
        // There is no dsperr here, so the result is passed as the code too; the zeros case below
        // does the same.
        check("kron", r, r, kx::kOutOfMemoryErr, z);
    }
    {
        RealMatrix z(1, 1, {5});
        resizes = qhResizeCount();
        RealArray none;
        intnum t = 0;
        sizenum s = n;
        errnum err = 0;
        // Read again because another array, none, was made after the first reading.
        resizes = qhResizeCount();
        int32 r = SpecialMatrix_head(&t, &s, none, none, z, &err);
        check("identity", r, err, kx::kOutOfMemoryErr, z);
    }
    {
        RealMatrix z(1, 1, {5});
        resizes = qhResizeCount();
        int32 r = InitialMatrixH(n, n, z);
        check("zeros", r, r, kx::kOutOfMemoryErr, z);
        CxMatrix cz(1, 1, {{5, 5}});
        // Checked by hand, since the lambda takes a RealMatrix.
        EXPECT_EQ(CxInitialMatrixH(n, n, cz), kx::kOutOfMemoryErr);
        EXPECT_EQ(cz.rows() + cz.cols(), 0);
    }
}

// The mutexes as start-up makes them for an old system version (gZEBMutex exists)
// and a current one (it does not): the same results, and each call takes the mutex
// global it names whether or not that global holds a mutex.
TEST(LinAlgFrame, PlatformVersionSettings)
{
    std::map<std::string, std::vector<double>> first;
    const char* versions[] = {"0x1038", "0x1060"};
    for (int v = 0; v < 2; ++v) {
        // The order matters: the old mutexes go first, then the variable is set, and only then are
        // new ones made, because the version decides at that moment whether gZEBMutex gets a
        // mutex.
        kx::FiniLibraryMutexes();
        setenv("KESTREL_SYSTEM_VERSION", versions[v], 1);
        kx::InitLibraryMutexes();
        EXPECT_EQ(gZEBMutex != nullptr, v == 0);
        EXPECT_NE(gZEBMutex_86, nullptr);
        for (auto& [n, probe] : Probes()) {
            Outcome o = probe();
            EXPECT_EQ(o.result, 0) << n;
            // The first version's values serve as the reference for the second, again compared bit
            // by bit.
            if (v == 0) {
                first[n] = o.values;
                continue;
            }
            ASSERT_EQ(o.values.size(), first[n].size()) << n;
            EXPECT_EQ(std::memcmp(o.values.data(), first[n].data(), o.values.size() * sizeof(double)), 0) << n;
        }
    }
    kx::FiniLibraryMutexes();
    // Removed before the last initialisation, so that the tests that follow run with mutexes made
    // without a version override.
    unsetenv("KESTREL_SYSTEM_VERSION");
    kx::InitLibraryMutexes();
}

// The bracket: a null global takes no lock, and the mutexes are recursive (a core
// that calls another entry point's core under the same global does not deadlock).
TEST(LinAlgFrame, LockBracketIsRecursiveAndSkipsNull)
{
    ZEBMutex saved = gZEBMutex, own = nullptr;
    ASSERT_EQ(qxThMutexCreate(&own, nullptr), 0);
    gZEBMutex = own;
    int depth = 0;
    // The inner call locks the same global while the outer one still holds it; a mutex that is not
    // recursive would hang here. The 5 returned by the innermost function has to come back through
    // both brackets, and depth shows that it ran.
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        return jxla::Locked(&gZEBMutex, [&] {
            depth = 2;
            return errnum(5);
        });
    });
    EXPECT_EQ(e, 5);
    EXPECT_EQ(depth, 2);
    gZEBMutex = nullptr;
    EXPECT_EQ(jxla::Locked(&gZEBMutex, [] { return errnum(3); }), 3);
    // A different case from the line above: there the global exists and holds null, here there is
    // no global at all. The function must run and its value be returned in both.
    EXPECT_EQ(jxla::Locked(nullptr, [] { return errnum(4); }), 4);
    gZEBMutex = saved;
    qxThMutexDestroy(own);
}
