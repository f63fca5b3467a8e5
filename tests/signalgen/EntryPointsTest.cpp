// All 30 signal entry points through host handles: each check code in its order,
// the emptied outputs, and a failed host resize (-20001 in the out-parameter and
// the host's own code as result, or -20001 as result), per entry style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kestrel/signalgen.h"
#include "quillon_host.h"
#include "support/HostArray.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_steps.h"

using kxtest::Array1D;
using kxtest::CxArray;
using kxtest::IntArray;
using kxtest::RealArray;

namespace {

// NaN compares false with every bound, so a check written as p < 0 or p > 1 lets it through. The
// rows that use it need the entry to refuse it on purpose.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Each library code expected in these tests is zero or negative, so a positive result can only be
// this injected code handed back by the entry.
const int32_t kHostCode = 4711;

// What a call left: the function result, the out-parameter code (result style:
// the result again) and the total size of its output arrays.
struct Outcome {
    errnum result;
    errnum code;
    // Entries with two outputs add up both sizes. Sizes are not negative, so a sum of 0 proves
    // that each output is empty.
    int64_t outSize;
};

// One call with its expected outcome. The closure makes its own arrays when it is run, so building
// the table calls no entry.
struct Row {
    const char* entry;
    const char* what;
    std::function<Outcome()> run;
    // The two differ mostly in out-parameter style, where a refused argument still returns 0 and
    // shows only in the code. In result style both hold the same number.
    errnum result, code;
    // False skips the size check, for calls that succeed and keep their data or that have no array
    // at all.
    bool emptied;
};

// Arms the injected resize failure, when asked, right before an entry call (the
// test's own arrays are made through the host's resize too).
bool gArmed = false;
// Does nothing while gArmed is false, which lets the same Out helper serve the plain check rows
// and the failed-resize rows.
void Arm()
{
    if (gArmed) qhInjectResizeFailure(1, kHostCode);
}

// Out-parameter style around one double output: out(xH, &err).
Outcome Out(const std::function<errnum(FlNum1DH, errnum*)>& call)
{
    // The array starts with three elements, so a size of 0 after the call shows that the entry
    // emptied it.
    RealArray x{1, 2, 3};
    // No row expects 12345, so an entry that returns without writing its code fails the
    // comparison.
    errnum err = 12345;
    Arm();
    const errnum r = call(x, &err);
    return {r, err, x.size()};
}

// Callers write the entry call as the second argument. Arguments are evaluated before the body
// runs, and the array comes in by reference, so the size read here is the one the entry left
// behind.
template <class A>
Outcome Res(A& a, errnum r)
{
    return {r, r, a.size()};
}

// These states are shared by the rows and carry over from call to call. That is harmless to the
// expectations because no row compares drawn values, only codes and sizes. Rows that need an
// all-zero state bring their own.
RNGState gState{0, 0, 0};
gaussDevState gGauss{0, 0};
binomialDevState gBinom{};

// Sizes and scalars by pointer for the out-parameter rows.
struct P {
    // Rows fill this by position as n, a, b, c, d, i, j, so {4, 1, 0, 0, 0, 2, 3} means n = 4, a =
    // 1, i = 2, j = 3. Reordering the fields would silently change the arguments of the rows.
    sizenum n;
    double a, b, c, d;
    intnum i, j;
};

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    // Expects result 0 whatever the code, since this style reports a refused argument only through
    // the out-parameter. The inner lambda copies f, because the row runs long after this parameter
    // is gone.
    auto out = [&](const char* e, const char* w, std::function<errnum(FlNum1DH, errnum*)> f, errnum code) {
        const bool bad = code != 0;
        rows.push_back({e, w, [f] { return Out(f); }, 0, code, bad});
    };
    // --- out-parameter style
    for (sizenum n : {0, -3}) {
        // The loop runs these rows with 0 and with -3, so both zero and negative sizes must be
        // refused. The lambda copies n, as it is called after the loop has ended.
        out("white", "size", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0, 0, 0, 1, 0}; return white(x, &p.n, &p.a, &p.i, e, &gState); }, -20003);
        out("Gauss", "size", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0, 0, 0, 1, 0}; return Gauss(x, &p.n, &p.a, &p.i, e, &gState, &gGauss); }, -20003);
        out("SineWaveEKP", "size", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0.1, 0, 0, 0, 0}; return SineWaveEKP(x, &p.n, &p.a, &p.b, &p.c, e); }, -20003);
        out("SquareWaveEKP", "size", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0.1, 0, 50, 0, 0}; return SquareWaveEKP(x, &p.n, &p.a, &p.b, &p.c, &p.d, e); }, -20003);
        out("SawtoothWaveEKP", "size", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0.1, 0, 0, 0, 0}; return SawtoothWaveEKP(x, &p.n, &p.a, &p.b, &p.c, e); }, -20003);
        out("TriangleWaveEKP", "size", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0.1, 0, 0, 0, 0}; return TriangleWaveEKP(x, &p.n, &p.a, &p.b, &p.c, e); }, -20003);
        // Size and phase are both bad here and -20003 must win. With n = 3 the same NaN phase
        // gives -20068 further down, which fixes the order of the two checks.
        out("ArbitraryWaveEKP", "size before NaN phase", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0.1, kNaN, 0, 1, 0}; RealArray t{1, 2}; return ArbitraryWaveEKP(x, &p.n, &p.a, &p.b, &p.c, t, &p.i, e); }, -20003);
        out("SinePtrn", "size before cycles", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0, -1, 0, 0, 0}; return SinePtrn(x, &p.n, &p.a, &p.b, &p.c, e); }, -20003);
        // Duty (b) and cycles (c) are both 0 as well, yet the size code must come out. The later
        // Square rows separate those two checks with a valid n = 8.
        out("Square", "size before duty", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0, 0, 0, 0, 0}; return Square(x, &p.n, &p.a, &p.b, &p.c, e); }, -20003);
        out("ImpulsePtrn", "size before index", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0, 0, 0, 9, 0}; return ImpulsePtrn(x, &p.n, &p.a, &p.i, e); }, -20003);
        out("PulsePtrn", "size before fit", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0, 0, 0, -1, 0}; return PulsePtrn(x, &p.n, &p.a, &p.i, &p.j, e); }, -20003);
        out("SincWave", "size before dt", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0, 0, 0, 0, 0}; return SincWave(x, &p.n, &p.a, &p.b, &p.c, e); }, -20003);
        out("ChirpEKP", "size", [n](FlNum1DH x, errnum* e) { P p{n, 1, 0.1, 0.2, 0, 0, 0}; return ChirpEKP(x, &p.n, &p.a, &p.b, &p.c, e); }, -20003);
        // The ramp's own code comes back here: sizes 0 and -3 give -20006, the same as a single
        // sample, and not the -20003 of the other generators.
        out("RampPtrn", "size forwarded", [n](FlNum1DH x, errnum* e) { P p{n, 0, 1, 0, 0, 0, 0}; return RampPtrn(x, &p.n, &p.a, &p.b, e); }, -20006);
    }
    // Seed 0 continues the given state instead of reseeding it, so the zeros stay and the
    // generator must report them. The state is local, which leaves gState untouched.
    out("Gauss", "all-zero state", [](FlNum1DH x, errnum* e) { P p{3, 1, 0, 0, 0, 0, 0}; RNGState z{0, 0, 0}; return Gauss(x, &p.n, &p.a, &p.i, e, &z, &gGauss); }, -20061);
    out("ArbitraryWaveEKP", "NaN phase", [](FlNum1DH x, errnum* e) { P p{3, 1, 0.1, kNaN, 0, 1, 0}; RealArray t{1, 2}; return ArbitraryWaveEKP(x, &p.n, &p.a, &p.b, &p.c, t, &p.i, e); }, -20068);
    out("ArbitraryWaveEKP", "infinite f", [](FlNum1DH x, errnum* e) { P p{3, 1, -INFINITY, 0, 0, 1, 0}; RealArray t{1, 2}; return ArbitraryWaveEKP(x, &p.n, &p.a, &p.b, &p.c, t, &p.i, e); }, -20068);
    out("SinePtrn", "cycles 0", [](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 0, 0}; return SinePtrn(x, &p.n, &p.a, &p.b, &p.c, e); }, -20012);
    // The limit is the sample count: 4.5 cycles do not fit n = 4.
    out("SinePtrn", "cycles above n", [](FlNum1DH x, errnum* e) { P p{4, 1, 0, 4.5, 0, 0, 0}; return SinePtrn(x, &p.n, &p.a, &p.b, &p.c, e); }, -20012);
    out("Square", "duty 0", [](FlNum1DH x, errnum* e) { P p{8, 1, 0, 2, 0, 0, 0}; return Square(x, &p.n, &p.a, &p.b, &p.c, e); }, -20011);
    // Duty 0 alone gives -20011, as in the row above. With cycles 0 added the code becomes -20012,
    // so the cycles error takes precedence.
    out("Square", "cycles override duty", [](FlNum1DH x, errnum* e) { P p{8, 1, 0, 0, 0, 0, 0}; return Square(x, &p.n, &p.a, &p.b, &p.c, e); }, -20012);
    // Here the limit is half the sample count: 5 cycles exceed 9 / 2 = 4.5, while the duty of 50
    // is valid.
    out("Square", "cycles above n/2", [](FlNum1DH x, errnum* e) { P p{9, 1, 50, 5, 0, 0, 0}; return Square(x, &p.n, &p.a, &p.b, &p.c, e); }, -20012);
    // Valid indices for four samples are 0 to 3, so 4 is the first one past the end.
    out("ImpulsePtrn", "index n", [](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 4, 0}; return ImpulsePtrn(x, &p.n, &p.a, &p.i, e); }, -20017);
    out("PulsePtrn", "negative delay", [](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, -1, 1}; return PulsePtrn(x, &p.n, &p.a, &p.i, &p.j, e); }, -20014);
    // Delay 2 plus width 3 needs 5 samples and only 4 exist.
    out("PulsePtrn", "too wide", [](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 2, 3}; return PulsePtrn(x, &p.n, &p.a, &p.i, &p.j, e); }, -20014);
    out("SincWave", "dt 0", [](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 0, 0}; return SincWave(x, &p.n, &p.a, &p.b, &p.c, e); }, -20016);
    out("RampPtrn", "one sample", [](FlNum1DH x, errnum* e) { P p{1, 0, 1, 0, 0, 0, 0}; return RampPtrn(x, &p.n, &p.a, &p.b, e); }, -20006);

    // PeriodNoise: the handle comes fourth, and a generator code is also the result.
    rows.push_back({"PeriodNoise", "size", [] {
        RealArray x{1, 2}; errnum e = 5; P p{0, 1, 0, 0, 0, 1, 0};
        errnum r = PeriodNoise(&p.n, &p.a, &p.i, x, &e, &gState); return Outcome{r, e, x.size()}; }, 0, -20003, true});
    rows.push_back({"PeriodNoise", "no plan for the transform", [] {
        RealArray x{1, 2}; errnum e = 5; P p{4999, 1, 0, 0, 0, 1, 0};
        // Armed after the array has been built, so that the failure hits the entry, and cleared
        // right after the call so that later rows are not affected.
        kx::InjectAllocFailure(1);
        errnum r = PeriodNoise(&p.n, &p.a, &p.i, x, &e, &gState);
        kx::InjectAllocFailure(0);
        // Unlike the size row, the failed allocation shows in both places: the function result and
        // the out-parameter are -20001.
        return Outcome{r, e, x.size()}; }, -20001, -20001, true});

    // --- result style
    auto res = [&](const char* e, const char* w, std::function<Outcome()> f, errnum code) {
        // Emptied outputs are expected only for a negative code, so a successful row with code 0
        // keeps its data unchecked.
        rows.push_back({e, w, f, code, code, code < 0});
    };
    // Returns a closure that copies its arguments and makes a fresh non-empty array for each run.
    // The first two rows below also pass size 0, so -20061 there proves that trials and
    // probability are checked before the size.
    auto bin = [](sizenum n, intnum N, double p) { return [=] { Array1D<UInt1D> x{1, 2}; return Res(x, BinomialNoiseH(x, n, N, p, 1, &gState, &gBinom)); }; };
    res("BinomialNoiseH", "trials before size", bin(0, -1, 0.5), -20061);
    res("BinomialNoiseH", "probability before size", bin(0, 5, 1.5), -20061);
    res("BinomialNoiseH", "NaN probability", bin(4, 5, kNaN), -20061);
    res("BinomialNoiseH", "size", bin(0, 5, 0.5), -20003);
    auto poi = [](sizenum n, double m) { return [=] { RealArray x{1, 2}; return Res(x, PoissonNoiseH(x, n, m, 1, &gState)); }; };
    res("PoissonNoiseH", "mean before size", poi(0, -1), -20061);
    res("PoissonNoiseH", "infinite mean", poi(3, INFINITY), -20061);
    res("PoissonNoiseH", "size", poi(-2, 3), -20003);
    // A null state means gState with seed 1. A given state gets seed 0, because 1 - 1 = 0, and is
    // therefore continued as it stands; a positive seed would overwrite the zeros that the last
    // row needs.
    auto gam = [](sizenum n, intnum k, RNGState* st) { return [=] { RealArray x{1, 2}; return Res(x, GammaNoiseH(x, n, k, 1 - (st != nullptr), st ? st : &gState)); }; };
    // Static because the closure keeps only the address and runs after Rows has returned; an
    // ordinary local would be gone by then.
    static RNGState zero{0, 0, 0};
    res("GammaNoiseH", "order before size", gam(0, 0, nullptr), -20061);
    res("GammaNoiseH", "size", gam(0, 2, nullptr), -20003);
    // Order 8 lies in the rejection range that starts at 6, where an all-zero state would loop
    // forever. Order 5 or lower would succeed instead.
    res("GammaNoiseH", "all-zero state", gam(3, 8, &zero), -20061);
    // The kind picks the element type: 0 real, 1 complex, anything else integer. The values array
    // is empty, which is the error under test, while the index starts with two elements so that
    // its emptying can be seen.
    auto riffle = [](int kind) {
        return [=] {
            IntArray idx{7, 7};
            errnum r;
            int64_t sz;
            if (kind == 0) { RealArray x; r = RiffleArrayDBL_head(x, idx, 1, &gState); sz = x.size(); }
            else if (kind == 1) { CxArray x; r = RiffleArrayCDB_head(x, idx, 1, &gState); sz = x.size(); }
            else { IntArray x; r = RiffleArrayInt_head(x, idx, 1, &gState); sz = x.size(); }
            return Outcome{r, r, sz + idx.size()};
        };
    };
    res("RiffleArrayDBL_head", "empty", riffle(0), -20003);
    res("RiffleArrayCDB_head", "empty", riffle(1), -20003);
    res("RiffleArrayInt_head", "empty", riffle(2), -20003);
    // The same handle serves as values and indices, so the entry must refuse with -20008. The size
    // is counted once, as there is only one array.
    res("RiffleArrayInt_head", "values and indices one handle", [] {
            IntArray x{5, 6, 7};
            errnum r = RiffleArrayInt_head(x, x, 1, &gState);
            return Outcome{r, r, x.size()};
        }, -20008);
    res("RiffleIntNum_head", "size", [] { IntArray x{1}; return Res(x, RiffleIntNum_head(x, 0, 1, &gState)); }, -20003);
    auto ramp = [](sizenum n, double s, double e, intnum noEnd, intnum type) { return [=] { RealArray x{1}; return Res(x, RampPtrn85(x, n, s, e, noEnd, type)); }; };
    // Type 9 is invalid too, but the sample count is checked first: -20005 for no samples with
    // noEnd set, and -20006 in the next row for one sample without it. Only from 3 samples on does
    // a bad type show as -20061.
    res("RampPtrn85", "noEnd, no samples", ramp(0, 0, 1, 1, 9), -20005);
    res("RampPtrn85", "one sample", ramp(1, 0, 1, 0, 9), -20006);
    res("RampPtrn85", "ramp type", ramp(3, 0, 1, 0, 2), -20061);
    // Type 1 is logarithmic, so a start value of 0 has no logarithm and is refused.
    res("RampPtrn85", "log of 0", ramp(3, 0, 1, 0, 1), -20140);
    res("RampPtrn80", "one sample", [] { RealArray x{1}; return Res(x, RampPtrn80(x, 1, 0, 1, 0)); }, -20006);
    // The array starts empty on purpose: PeriodicSincH takes a non-empty array as given instants,
    // as its last two rows show.
    auto pulse = [](std::function<errnum(FlNum1DH)> f) { return [=] { RealArray x; return Res(x, f(x)); }; };
    res("GaussMonopulseH", "samples", pulse([](FlNum1DH x) { return GaussMonopulseH(x, 0, 1, 0, 1, 1); }), -20003);
    res("GaussMonopulseH", "fc", pulse([](FlNum1DH x) { return GaussMonopulseH(x, 3, 0, 0, 0, 1); }), -20140);
    res("GaussPulseH", "bw", pulse([](FlNum1DH x) { return GaussPulseH(x, 3, 1, 0, 1, 1, -1, 6); }), -20140);
    res("GaussPulseH", "delta", pulse([](FlNum1DH x) { return GaussPulseH(x, 3, 1, 0, 0, 1, 1, 6); }), -20016);
    // The asymmetry of 2 is out of range as well and gives -20053 in the next row, so -20140 here
    // shows that the width is checked first.
    res("AperiodTriangleH", "width", pulse([](FlNum1DH x) { return AperiodTriangleH(x, 3, 1, 0, 0, 0, 2); }), -20140);
    res("AperiodTriangleH", "asymmetry", pulse([](FlNum1DH x) { return AperiodTriangleH(x, 3, 1, 0, 1, 1, 2); }), -20053);
    res("PeriodicSincH", "N", pulse([](FlNum1DH x) { return PeriodicSincH(x, 3, 1, 0, 1, 0); }), -20140);
    // Two instants are supplied, so the delta of -1 is never judged and the call succeeds. The
    // same call style with N = 0 fails in the next row and empties the caller's instants.
    res("PeriodicSincH", "given instants: delta not used", [] { RealArray x{1, 2}; return Res(x, PeriodicSincH(x, 3, 1, 3, -1, 0)); }, 0);
    res("PeriodicSincH", "given instants lost on error", [] { RealArray x{1, 2}; return Res(x, PeriodicSincH(x, 3, 1, 0, 1, 0)); }, -20140);

    // --- plain pointers: nothing is checked and the result is always 0
    res("FreqMod", "no samples", [] { double ph, r = 0, f = 0; return Outcome{FreqMod(-1, 0, &ph, 1, nullptr, &r, &f), 0, 0}; }, 0);
    // There is no handle and no out-parameter, so code and size are literal zeros and only the
    // function result is really tested.
    res("PhasMod", "no samples", [] { double ph, r = 0, f = 0; return Outcome{PhasMod(0, 0, &ph, 1, nullptr, &r, &f), 0, 0}; }, 0);
    return rows;
}

}  // namespace

TEST(EntryPoints, CheckCodesInOrderAndEmptiedOutputs)
{
    std::vector<std::string> seen;
    for (const Row& r : Rows()) {
        SCOPED_TRACE(std::string(r.entry) + ": " + r.what);
        const Outcome o = r.run();
        EXPECT_EQ(o.result, r.result);
        EXPECT_EQ(o.code, r.code);
        if (r.emptied) {
            EXPECT_EQ(o.outSize, 0);
        }
        // Skips only immediate repeats. The size loop visits the entries twice, so names still
        // recur and are removed after the loop.
        if (seen.empty() || seen.back() != r.entry) seen.push_back(r.entry);
    }
    std::sort(seen.begin(), seen.end());
    // std::unique drops only neighbouring duplicates, which is why the names are sorted first.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    // Guards the coverage of the table: dropping the last row of an entry, or misspelling a name,
    // changes the count.
    EXPECT_EQ(seen.size(), 30u);
}

// A failed resize of the output (or the riffle index): the out-parameter entries
// put -20001 in their code and return the host's code; the result-style entries
// return -20001. Either way every output is emptied.
TEST(EntryPoints, FailedHostResize)
{
    struct Fail {
        const char* entry;
        bool outParam;
        std::function<Outcome()> run;
    };
    // Arguments are valid, so that the resize is the only failure, except in the second Square
    // row: its duty of 0 would give -20011, but the failed resize must win. Rows that do not go
    // through Out call Arm themselves, after their arrays exist.
    const Fail fails[] = {
        {"white", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 1, 0}; return white(x, &p.n, &p.a, &p.i, e, &gState); }); }},
        {"Gauss", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 1, 0}; return Gauss(x, &p.n, &p.a, &p.i, e, &gState, &gGauss); }); }},
        {"PeriodNoise", true, [] { RealArray x{1}; errnum e; P p{8, 1, 0, 0, 0, 1, 0}; Arm(); errnum r = PeriodNoise(&p.n, &p.a, &p.i, x, &e, &gState); return Outcome{r, e, x.size()}; }},
        {"SineWaveEKP", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0.1, 0, 0, 0, 0}; return SineWaveEKP(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"SquareWaveEKP", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0.1, 0, 50, 0, 0}; return SquareWaveEKP(x, &p.n, &p.a, &p.b, &p.c, &p.d, e); }); }},
        {"SawtoothWaveEKP", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0.1, 0, 0, 0, 0}; return SawtoothWaveEKP(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"TriangleWaveEKP", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0.1, 0, 0, 0, 0}; return TriangleWaveEKP(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"ArbitraryWaveEKP", true, [] { RealArray x{1}, t{1, 2}; errnum e; P p{4, 1, 0.1, 0, 0, 1, 0}; Arm(); errnum r = ArbitraryWaveEKP(x, &p.n, &p.a, &p.b, &p.c, t, &p.i, &e); return Outcome{r, e, x.size()}; }},
        {"SinePtrn", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0, 1, 0, 0, 0}; return SinePtrn(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"Square", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{8, 1, 50, 2, 0, 0, 0}; return Square(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"Square (its own check failed too)", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{8, 1, 0, 2, 0, 0, 0}; return Square(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"ImpulsePtrn", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 1, 0}; return ImpulsePtrn(x, &p.n, &p.a, &p.i, e); }); }},
        {"PulsePtrn", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0, 0, 0, 1, 1}; return PulsePtrn(x, &p.n, &p.a, &p.i, &p.j, e); }); }},
        {"SincWave", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0, 1, 0, 0, 0}; return SincWave(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"ChirpEKP", true, [] { return Out([](FlNum1DH x, errnum* e) { P p{4, 1, 0.1, 0.2, 0, 0, 0}; return ChirpEKP(x, &p.n, &p.a, &p.b, &p.c, e); }); }},
        {"BinomialNoiseH", false, [] { Array1D<UInt1D> x{1}; Arm(); return Res(x, BinomialNoiseH(x, 4, 5, 0.5, 1, &gState, &gBinom)); }},
        {"PoissonNoiseH", false, [] { RealArray x{1}; Arm(); return Res(x, PoissonNoiseH(x, 4, 3, 1, &gState)); }},
        {"GammaNoiseH", false, [] { RealArray x{1}; Arm(); return Res(x, GammaNoiseH(x, 4, 3, 1, &gState)); }},
        {"RiffleArrayDBL_head", false, [] { RealArray x{1, 2}; IntArray i{5}; Arm(); errnum r = RiffleArrayDBL_head(x, i, 1, &gState); return Outcome{r, r, x.size() + i.size()}; }},
        {"RiffleArrayCDB_head", false, [] { CxArray x{{1, 1}}; IntArray i{5}; Arm(); errnum r = RiffleArrayCDB_head(x, i, 1, &gState); return Outcome{r, r, x.size() + i.size()}; }},
        {"RiffleArrayInt_head", false, [] { IntArray x{1, 2}; IntArray i{5}; Arm(); errnum r = RiffleArrayInt_head(x, i, 1, &gState); return Outcome{r, r, x.size() + i.size()}; }},
        {"RiffleIntNum_head", false, [] { IntArray x{1}; Arm(); return Res(x, RiffleIntNum_head(x, 4, 1, &gState)); }},
        {"RampPtrn85", false, [] { RealArray x{1}; Arm(); return Res(x, RampPtrn85(x, 4, 0, 1, 0, 0)); }},
        {"RampPtrn80", false, [] { RealArray x{1}; Arm(); return Res(x, RampPtrn80(x, 4, 0, 1, 0)); }},
        {"GaussMonopulseH", false, [] { RealArray x; Arm(); return Res(x, GaussMonopulseH(x, 4, 1, 0, 1, 1)); }},
        {"GaussPulseH", false, [] { RealArray x; Arm(); return Res(x, GaussPulseH(x, 4, 1, 0, 1, 1, 1, 6)); }},
        {"AperiodTriangleH", false, [] { RealArray x; Arm(); return Res(x, AperiodTriangleH(x, 4, 1, 0, 1, 1, 0.5)); }},
        {"PeriodicSincH", false, [] { RealArray x; Arm(); return Res(x, PeriodicSincH(x, 4, 1, 3, 1, 0)); }},
    };
    for (const Fail& f : fails) {
        SCOPED_TRACE(f.entry);
        gArmed = true;
        const Outcome o = f.run();
        gArmed = false;
        // Clears an injection the entry may not have used up; otherwise it could strike while the
        // next row builds its arrays.
        qhInjectResizeFailure(0, 0);
        if (f.outParam) {
            // The host's code comes back as the result while the library's own code goes to the
            // out-parameter, so a caller can see both.
            EXPECT_EQ(o.result, kHostCode);
            EXPECT_EQ(o.code, -20001);
        } else {
            EXPECT_EQ(o.result, -20001);
        }
        // Holds for both styles, and for the riffles it covers the index array as well as the
        // values.
        EXPECT_EQ(o.outSize, 0);
    }
    // RampPtrn passes the ramp's -20001 through its out-parameter and returns 0.
    RealArray x{1};
    // Tested apart from the table because the table expects the host's code as the result of each
    // out-parameter entry, and here the result is 0.
    P p{4, 0, 1, 0, 0, 0, 0};
    errnum e;
    // Called directly since gArmed is false again and Arm would do nothing. It must follow the
    // construction of x, which resizes through the host too.
    qhInjectResizeFailure(1, kHostCode);
    EXPECT_EQ(RampPtrn(x, &p.n, &p.a, &p.b, &e), 0);
    qhInjectResizeFailure(0, 0);
    EXPECT_EQ(e, -20001);
    EXPECT_EQ(x.size(), 0);
}
