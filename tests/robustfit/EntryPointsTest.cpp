// The thirteen robust entry points: size checks, the isCoef rule, NaN scalars and
// emptied outputs on negative codes, the initial-coefficient warning, the log base,
// allocation and resize failures and the locks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

// Wraps one entry point so that the tests can loop over signatures that differ in argument count
// and order. The flags record how each one is expected to behave, and the tests below derive their
// expected codes and lock counts from them.
struct Entry {
    const char* name;
    bool locks;
    int ncoef;    // initial coefficients taken (0: none)
    int minimum;  // fewest points accepted
    // The arrays go in by reference because the entry points write back into y: the fitted curve
    // on success, nothing left in it on failure, and no change at all when isCoef is nonzero.
    std::function<errnum(RealArray& y, RealArray& x, RealArray& w, RealArray& init, intnum isCoef,
                         std::vector<double>& out)>
        call;  // out: the coefficients, then meanErr
};

// Gives every table lambda the same parameter names, so a row only has to spell out its own
// argument order. It is undefined again right after the table.
#define ARGS RealArray &y, RealArray &x, RealArray &w, RealArray &c, intnum isCoef, std::vector<double> &o
const std::vector<Entry>& Entries()
{
    // Built on the first call and shared by every later one, so the returned reference stays valid
    // for the whole run.
    static const std::vector<Entry> e = {
        {"LARLinearFit_head", false, 0, 2, [](ARGS) {
             // The value 7 marks slots not yet written. A failing call must turn all of them into
             // NaN, while a successful call with nonzero isCoef must leave the last one, the mean
             // error, at 7.
             o.assign(3, 7);
             intnum it = 30;
             (void)c;
             return LARLinearFit_head(y, x, w, 0, &o[0], &o[1], &o[2], &it, 0, isCoef);
         }},
        {"LARExpFit_head", true, 2, 2, [](ARGS) {
             o.assign(3, 7);
             intnum it = 30;
             return LARExpFit_head(y, x, w, 0, c, 1, &o[0], &o[1], &o[2], &it, 0, isCoef);
         }},
        {"LARGaussFit_head", true, 3, 3, [](ARGS) {
             // Three coefficients plus the mean error make four slots here; the error is still
             // last, so out.back() reads it for every model.
             o.assign(4, 7);
             intnum it = 30;
             return LARGaussFit_head(y, x, w, 0, c, &o[0], &o[1], &o[2], &o[3], &it, 0, isCoef);
         }},
        {"LARLogFit_head", false, 0, 2, [](ARGS) {
             o.assign(3, 7);
             intnum it = 30;
             (void)c;
             // The base follows the weights here, and must be positive for the fit to run; LogBase
             // covers the refused values.
             return LARLogFit_head(y, x, w, 10.0, 0, &o[0], &o[1], &o[2], &it, 0, isCoef);
         }},
        {"LARPowerFit_head", true, 2, 2, [](ARGS) {
             o.assign(3, 7);
             intnum it = 30;
             return LARPowerFit_head(y, x, w, 0, c, &o[0], &o[1], &o[2], &it, 0, isCoef);
         }},
        {"BiLinearFit_head", true, 0, 2, [](ARGS) {
             o.assign(3, 7);
             intnum it = 30;
             (void)c;
             // The bisquare linear and logarithmic forms take isCoef directly after the iteration
             // count, without the extra argument that the other rows pass as 0.
             return BiLinearFit_head(y, x, w, 0, &o[0], &o[1], &o[2], &it, isCoef);
         }},
        {"BiExpFit_head", true, 2, 2, [](ARGS) {
             o.assign(3, 7);
             intnum it = 30;
             return BiExpFit_head(y, x, w, 0, c, 1, &o[0], &o[1], &o[2], &it, 0, isCoef);
         }},
        {"BiGaussFit_head", true, 3, 3, [](ARGS) {
             o.assign(4, 7);
             intnum it = 30;
             return BiGaussFit_head(y, x, w, 0, c, &o[0], &o[1], &o[2], &o[3], &it, 0, isCoef);
         }},
        {"BiLogFit_head", true, 0, 2, [](ARGS) {
             o.assign(3, 7);
             intnum it = 30;
             (void)c;
             return BiLogFit_head(y, x, w, 2.71828, 0, &o[0], &o[1], &o[2], &it, isCoef);
         }},
        {"BiPowerFit_head", true, 2, 2, [](ARGS) {
             o.assign(3, 7);
             intnum it = 30;
             return BiPowerFit_head(y, x, w, 0, c, &o[0], &o[1], &o[2], &it, 0, isCoef);
         }},
    };
    return e;
}
#undef ARGS

// Positive, peak-shaped, slightly noisy data that suit every model.
const std::vector<double> kX = {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4};
// The points lie on no model curve exactly. SizeChecksIsCoefAndNegativeCodes relies on that: a
// successful fit with isCoef 0 has to leave y different from these values.
const std::vector<double> kY = {0.9, 1.6, 2.3, 2.6, 2.4, 1.8, 1.1, 0.7};
const std::vector<double> kW = {1, 2, 0.5, 1, 3, 1, 2, 1};

// An empty vector also counts as all NaN, so this proves something only after the table lambda has
// filled the vector with its 7s.
bool AllNaN(const std::vector<double>& v)
{
    for (double d : v)
        if (!std::isnan(d)) return false;
    return true;
}

}  // namespace

TEST(RobustEntryPoints, SizeChecksIsCoefAndNegativeCodes)
{
    for (const Entry& en : Entries()) {
        for (intnum isCoef : {0, 1}) {
            struct Shape { std::vector<double> y, x, w; errnum code; };
            // In order: x shorter than y, weights shorter than y, one point fewer than the model
            // accepts, then a plain and a weighted fit that succeed. The third row depends on the
            // entry: a minimum of 3 gives two points and -20007, a minimum of 2 gives one point
            // and -20006.
            const std::vector<Shape> shapes = {
                {kY, {0.5, 1, 1.5}, {}, -20002},
                {kY, kX, {1, 1, 1}, -20002},
                {std::vector<double>(kY.begin(), kY.begin() + en.minimum - 1),
                 std::vector<double>(kX.begin(), kX.begin() + en.minimum - 1), {}, en.minimum == 3 ? -20007 : -20006},
                {kY, kX, {}, 0},
                {kY, kX, kW, 0},
            };
            for (const Shape& s : shapes) {
                // Fresh arrays for each shape, since a call with isCoef 0 replaces or empties y
                // and would spoil the next round.
                RealArray y(s.y), x(s.x), w(s.w), init;
                std::vector<double> out;
                EXPECT_EQ(en.call(y, x, w, init, isCoef, out), s.code) << en.name << " " << isCoef;
                if (s.code < 0) {
                    EXPECT_TRUE(AllNaN(out)) << en.name;
                    // With isCoef 0, y doubles as the output curve and is emptied on failure;
                    // otherwise it is input only and must keep both its size and its values.
                    EXPECT_EQ(y.size(), isCoef == 0 ? 0 : int(s.y.size())) << en.name;
                    if (isCoef != 0) {
                        EXPECT_EQ(y.values(), s.y) << en.name;
                    }
                } else {
                    EXPECT_EQ(y.size(), int(kY.size())) << en.name;
                    // Stops before the last slot, because the mean error follows its own rule and
                    // is checked in the branches below.
                    for (size_t j = 0; j + 1 < out.size(); ++j) EXPECT_TRUE(std::isfinite(out[j])) << en.name;
                    if (isCoef != 0) {
                        EXPECT_EQ(y.values(), kY) << en.name;
                        EXPECT_EQ(out.back(), 7) << en.name;  // no error asked for
                    } else {
                        EXPECT_NE(y.values(), kY) << en.name;
                        EXPECT_TRUE(std::isfinite(out.back()) && out.back() >= 0) << en.name;
                    }
                }
            }
        }
    }
}

// The logarithmic forms refuse a base <= 0 after the size checks.
TEST(RobustEntryPoints, LogBase)
{
    for (bool bisquare : {false, true}) {
        for (double base : {0.0, -2.0}) {
            // shortX has two values against eight in y, so the second pair of calls has both a
            // wrong size and a bad base.
            RealArray y(kY), x(kX), none, shortX{1, 2};
            double a = 1, s = 1, m = 1;
            intnum it = 5;
            const errnum e = bisquare ? BiLogFit_head(y, x, none, base, 0, &a, &s, &m, &it, 0)
                                      : LARLogFit_head(y, x, none, base, 0, &a, &s, &m, &it, 0, 0);
            EXPECT_EQ(e, -20140);
            EXPECT_TRUE(std::isnan(a) && std::isnan(s) && std::isnan(m));
            EXPECT_EQ(y.size(), 0);
            // The first call has emptied y, so the order check needs a new copy.
            RealArray y2(kY);
            // Both faults are present and -20002 comes back, which shows that the sizes are
            // compared before the base is looked at. isCoef is 1 this time, so y2 must survive the
            // failure.
            EXPECT_EQ(bisquare ? BiLogFit_head(y2, shortX, none, base, 0, &a, &s, &m, &it, 1)
                               : LARLogFit_head(y2, shortX, none, base, 0, &a, &s, &m, &it, 0, 1),
                      -20002);
            EXPECT_EQ(y2.values(), kY);
        }
    }
}

// Initial coefficients: a count other than 0 and the model's gives +20010 on a clean
// fit, the first ones used when there are more; a failing fit keeps its code.
TEST(RobustEntryPoints, InitialCoefficientWarning)
{
    for (const Entry& en : Entries()) {
        if (en.ncoef == 0) continue;
        // Starting values in the order of each model's coefficients, with as many entries as the
        // model takes.
        const std::vector<double> good = en.ncoef == 2 ? std::vector<double>{1.0, 0.3} : std::vector<double>{2.5, 2.0, 1.0};
        std::vector<double> longer = good;
        longer.push_back(99);
        struct Row { std::vector<double> init; errnum code; };
        // For a model with two coefficients the rows hold 0, 2, 3 and 1 starting values: none or
        // exactly two give 0, three or one give 20010. The code is positive because the fit still
        // goes through.
        for (const Row& r : {Row{{}, 0}, Row{good, 0}, Row{longer, 20010}, Row{{good[0]}, 20010}}) {
            RealArray y(kY), x(kX), w, init(r.init);
            std::vector<double> out;
            EXPECT_EQ(en.call(y, x, w, init, 1, out), r.code) << en.name << " " << r.init.size();
        }
        // Separate y arrays, as each call overwrites its own with the curve.
        RealArray y1(kY), y2(kY), x(kX), w, i1(good), i2(longer);
        std::vector<double> o1, o2;
        en.call(y1, x, w, i1, 0, o1);
        en.call(y2, x, w, i2, 0, o2);
        // Exact equality of the coefficients and the mean error: the surplus 99 must have no
        // influence at all on the result.
        EXPECT_EQ(o1, o2) << en.name;
        // One point is below every model's minimum, and a single starting value would by itself
        // earn the warning. The negative code must win over +20010.
        RealArray ys{1}, xs{1}, bad{1};
        std::vector<double> out;
        EXPECT_LT(en.call(ys, xs, w, bad, 0, out), 0) << en.name;
    }
}

// Every allocation of a weighted call refused in turn: -20001, NaN scalars, y emptied
// only without isCoef; past the last allocation the call succeeds. The sanitizer build
// checks that nothing leaks on these paths.
TEST(RobustEntryPoints, EachAllocationRefused)
{
    for (const Entry& en : Entries()) {
        for (intnum isCoef : {0, 1}) {
            bool succeeded = false;
            // k is the number of the allocation to refuse. It grows until the call needs fewer
            // than k allocations and so succeeds; the 400 only keeps the loop finite, and the
            // check after it fails if that point is never reached.
            for (int k = 1; k <= 400 && !succeeded; ++k) {
                RealArray y(kY), x(kX), w(kW), init;
                std::vector<double> out;
                // Armed after the arrays are built, so that the refusal lands inside the call
                // under test.
                kx::InjectAllocFailure(k);
                const errnum e = en.call(y, x, w, init, isCoef, out);
                // Disarmed before anything is checked, so a refusal that was not used up cannot
                // hit later code.
                kx::InjectAllocFailure(0);
                if (e == 0) {
                    succeeded = true;
                    continue;
                }
                EXPECT_EQ(e, -20001) << en.name << " k=" << k;
                EXPECT_TRUE(AllNaN(out)) << en.name << " k=" << k;
                EXPECT_EQ(y.size(), isCoef == 0 ? 0 : int(kY.size())) << en.name << " k=" << k;
            }
            EXPECT_TRUE(succeeded) << en.name;
        }
    }
}

// LARLinearFit_head and LARLogFit_head take no lock; the others take gZEBMutex once,
// around the core call only.
TEST(RobustEntryPoints, Locks)
{
    // Static because the hook lambda captures nothing and so could not reach an ordinary local.
    static std::vector<ZEBMutex*> seen;
    jxla::SetLockHook([](ZEBMutex* g) { seen.push_back(g); });
    for (const Entry& en : Entries()) {
        for (bool refused : {false, true}) {
            seen.clear();
            // One x against eight y values fails the size check, which has to happen before the
            // lock is taken: a refused call must record no lock.
            RealArray y(kY), x(refused ? std::vector<double>{1} : kX), w, init;
            std::vector<double> out;
            en.call(y, x, w, init, 0, out);
            // One entry means exactly one acquisition: a locking function that is not refused
            // gives 1, any other combination 0.
            EXPECT_EQ(int(seen.size()), en.locks && !refused ? 1 : 0) << en.name << refused;
            for (ZEBMutex* g : seen) EXPECT_EQ(g, &gZEBMutex);
        }
    }
    // A straight-line design of four rows, each a 1 and an x from 0 to 3, for the three general
    // forms; all of them are expected to lock once.
    auto general = [](int which) {
        RealMatrix H(4, 2, {1, 0, 1, 1, 1, 2, 1, 3});
        RealArray y{1, 2, 3.5, 4}, w, k, f;
        RealMatrix cov;
        double m;
        intnum it = 5;
        return which == 0 ? GenLARFit_head(H, y, w, 0, 0, 0, 0, &it, k, f, cov, &m)
               : which == 1 ? GenBisquareFit_head(H, y, w, 0, 0, 0, &it, k, f, cov, &m)
                            : GenBisquareFit_Weight_head(H, y, w, 0, 0, 0, &it, k, f, cov, &m);
    };
    for (int which = 0; which < 3; ++which) {
        seen.clear();
        EXPECT_EQ(general(which), 0);
        EXPECT_EQ(seen.size(), 1u);
    }
    // Removes the hook so that later tests do not go on filling the list.
    jxla::SetLockHook(nullptr);
}

// A NaN residual in a bisquare fit is -20104 (through the median), with NaN scalars
// and the outputs emptied.
TEST(RobustEntryPoints, NaNResidual)
{
    std::vector<double> yn = kY;
    yn[3] = NAN;
    RealArray y(yn), x(kX), none;
    double s = 1, b = 1, m = 1;
    intnum it = 5;
    EXPECT_EQ(BiLinearFit_head(y, x, none, 0, &s, &b, &m, &it, 0), -20104);
    EXPECT_TRUE(std::isnan(s) && std::isnan(b) && std::isnan(m));
    EXPECT_EQ(y.size(), 0);
    RealMatrix H(8, 2);
    // Fills the design row by row: row i is 1 and kX[i], the same line that the linear fit above
    // used.
    for (int i = 0; i < 8; ++i) {
        H.data()[2 * i] = 1;
        H.data()[2 * i + 1] = kX[i];
    }
    RealArray y2(yn), k, f;
    RealMatrix cov;
    // The covariance is requested here, so its being empty afterwards comes from the failure and
    // not from the flag.
    EXPECT_EQ(GenBisquareFit_head(H, y2, none, 4, 1, 0, &it, k, f, cov, &m), -20104);
    EXPECT_TRUE(std::isnan(m));
    EXPECT_EQ(k.size(), 0);
    EXPECT_EQ(f.size(), 0);
    EXPECT_EQ(cov.rows(), 0);
    EXPECT_EQ(cov.cols(), 0);
}

// The general entry points: size checks, row < col, output sizes with and without the
// covariance, resize and allocation failures, and the weights of the weighted form.
TEST(RobustEntryPoints, GeneralFits)
{
    // flag asks for the covariance. The least-absolute-residual form takes one argument more than
    // the two bisquare forms, which is why they are dispatched here.
    auto call = [](int which, RealMatrix& H, RealArray& y, RealArray& w, intnum flag, RealArray& k, RealArray& f,
                   RealMatrix& cov, double* m) {
        intnum it = 10;
        return which == 0 ? GenLARFit_head(H, y, w, 0, flag, 0, 0, &it, k, f, cov, m)
               : which == 1 ? GenBisquareFit_head(H, y, w, 0, flag, 0, &it, k, f, cov, m)
                            : GenBisquareFit_Weight_head(H, y, w, 0, flag, 0, &it, k, f, cov, m);
    };
    const std::vector<double> h = {1, 0.5, 1, 1, 1, 1.5, 1, 2, 1, 2.5, 1, 3};
    // The first five values rise by about 1 per step; the last, 12 where about 6 would follow, is
    // an outlier.
    const std::vector<double> yv = {1.1, 1.9, 3.2, 3.9, 5.1, 12};
    for (int which = 0; which < 3; ++which) {
        struct Shape { int rows, cols; std::vector<double> y, w; errnum code; };
        // The third row has two equations for three unknowns; its y matches the row count, so the
        // size check passes and -20037 comes from the shape of the design. The last row shows that
        // a negative weight is accepted.
        const std::vector<Shape> shapes = {
            {6, 2, {1, 2, 3}, {}, -20002},
            {6, 2, yv, {1, 2}, -20002},
            {2, 3, {1, 2}, {}, -20037},
            {6, 2, yv, {}, 0},
            {6, 2, yv, {1, -2, 1, 0.5, 1, 2}, 0},
        };
        for (const Shape& s : shapes) {
            for (intnum flag : {0, 1}) {
                RealMatrix H(s.rows, s.cols, h);
                // The outputs start out non-empty, so a size of 0 after a failure shows that they
                // were really cleared.
                RealArray y(s.y), w(s.w), k{9}, f{9};
                RealMatrix cov(1, 1);
                double m = 7;
                EXPECT_EQ(call(which, H, y, w, flag, k, f, cov, &m), s.code) << which;
                if (s.code < 0) {
                    EXPECT_TRUE(std::isnan(m));
                    EXPECT_EQ(k.size(), 0);
                    EXPECT_EQ(f.size(), 0);
                    EXPECT_EQ(cov.rows() + cov.cols(), 0);
                    // Only the weighted form treats w as an output and empties it on failure; the
                    // other two must leave the caller's weights in place.
                    EXPECT_EQ(w.size(), which == 2 ? 0 : int(s.w.size()));
                } else {
                    EXPECT_EQ(k.size(), 2);
                    EXPECT_EQ(f.size(), 6);
                    EXPECT_EQ(cov.rows(), flag ? 2 : 0);
                    EXPECT_EQ(cov.cols(), flag ? 2 : 0);
                    // The weighted form returns one weight per row, six here, even when it was
                    // given none.
                    EXPECT_EQ(w.size(), which == 2 ? 6 : int(s.w.size()));
                    if (which != 2 && !s.w.empty()) {
                        EXPECT_EQ(w.values(), s.w);
                    }
                }
            }
        }
        // a refused resize of each output in turn
        for (int r = 1; r <= 4; ++r) {
            RealMatrix H(6, 2, h);
            RealArray y(yv), w, k, f;
            RealMatrix cov;
            double m = 7;
            // The refused resize reports -7, and the entry point must translate that to -20001
            // instead of passing it on.
            qhInjectResizeFailure(r, -7);
            const errnum e = call(which, H, y, w, 1, k, f, cov, &m);
            // Cleared on every round, since with r = 4 the two forms without a weight output may
            // never reach the refusal.
            qhInjectResizeFailure(0, 0);
            // The weighted form has four outputs to resize, the others three, so for those r = 4
            // is not checked.
            if (r <= (which == 2 ? 4 : 3)) {
                EXPECT_EQ(e, -20001) << which << " r=" << r;
                EXPECT_TRUE(std::isnan(m));
                EXPECT_EQ(k.size(), 0);
            }
        }
        // every allocation refused in turn
        bool succeeded = false;
        // The same search as in EachAllocationRefused, run with weights and the covariance so that
        // their allocations are covered as well.
        for (int a = 1; a <= 400 && !succeeded; ++a) {
            RealMatrix H(6, 2, h);
            RealArray y(yv), w({1, 2, 1, 0.5, 1, 2}), k, f;
            RealMatrix cov;
            double m = 7;
            kx::InjectAllocFailure(a);
            const errnum e = call(which, H, y, w, 1, k, f, cov, &m);
            kx::InjectAllocFailure(0);
            if (e == 0) {
                succeeded = true;
                continue;
            }
            EXPECT_EQ(e, -20001) << which << " a=" << a;
            EXPECT_TRUE(std::isnan(m));
            EXPECT_EQ(k.size() + f.size(), 0);
        }
        EXPECT_TRUE(succeeded) << which;
    }
}
