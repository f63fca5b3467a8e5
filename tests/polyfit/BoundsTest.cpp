// Confidence and prediction bounds of the six models against numpy's pinv of
// J'|W|J and scipy's t quantile, and their checks and emptied outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kestrel/curvefit.h"
#include "quillon_host.h"
#include "statistics/Statistics.h"
#include "support/HostArray.h"
#include "support/Table.h"
#include "curveFit/PolyFitBounds.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

// Receives the outputs of one call. The poly entry point writes its coefficient half-widths to dc,
// the other models write theirs to d. The NaN start makes a half-width that was never written fail
// every comparison.
struct Outs {
    RealArray up, lo, uc, lc, dc;
    double d[3] = {NAN, NAN, NAN};
};

using Conf = std::function<int32_t(RealArray&, RealArray&, RealArray&, const std::vector<double>&, double, Outs&)>;
using Pred = std::function<int32_t(RealArray&, RealArray&, RealArray&, const std::vector<double>&, double, Outs&)>;

// One row per model, so that the tests can loop over entry points whose argument lists differ. p
// counts the fitted coefficients, which also fixes the degrees of freedom as n - p.
struct Model {
    const char* name;
    int p;
    std::vector<int> coefFromJ;  // output position -> J column of the reference
    Conf conf;
    Pred pred;
};

// Each adapter spreads the coefficient vector c over its entry point's own arguments and returns
// the code unchanged. Samples go in as y, x, w, in that order.
std::vector<Model> Models()
{
    // The line model reports slope, then intercept, while the reference has the intercept's column
    // first, hence {1, 0}. The other models keep the reference order.
    return {
        {"line", 2, {1, 0},
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return ConfBndLinear_head(y, x, w, c[0], c[1], cl, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]);
         },
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return PredBndLinear_head(y, x, w, c[0], c[1], cl, o.up, o.lo);
         }},
        {"exp", 2, {0, 1},
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return ConfBndExp_head(y, x, w, c[0], c[1], cl, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]);
         },
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return PredBndExp_head(y, x, w, c[0], c[1], cl, o.up, o.lo);
         }},
        {"power", 2, {0, 1},
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return ConfBndPower_head(y, x, w, c[0], c[1], cl, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]);
         },
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return PredBndPower_head(y, x, w, c[0], c[1], cl, o.up, o.lo);
         }},
        {"log", 2, {0, 1},
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             // c holds three values here, though p is 2: c[0] is the base, which is given and not
             // fitted, so only c[1] and c[2] get limits and half-widths.
             return ConfBndLog_head(y, x, w, c[0], c[1], c[2], cl, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]);
         },
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return PredBndLog_head(y, x, w, c[0], c[1], c[2], cl, o.up, o.lo);
         }},
        {"gauss", 3, {0, 1, 2},
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return ConfBndGauss_head(y, x, w, c[0], c[1], c[2], cl, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1],
                                      &o.d[2]);
         },
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             return PredBndGauss_head(y, x, w, c[0], c[1], c[2], cl, o.up, o.lo);
         }},
        {"poly", 4, {0, 1, 2, 3},
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             // The poly entry points take the coefficients as a host array, so one is built on
             // each call. That happens after a caller has armed a resize failure, which is why a
             // sweep through this adapter would not count output resizes alone.
             RealArray ch(c);
             return ConfBndPoly_head(y, x, w, ch, cl, o.up, o.lo, o.uc, o.lc, o.dc);
         },
         [](RealArray& y, RealArray& x, RealArray& w, const std::vector<double>& c, double cl, Outs& o) {
             RealArray ch(c);
             return PredBndPoly_head(y, x, w, ch, cl, o.up, o.lo);
         }},
    };
}

// Table rows, in order: coefficients, x, y, weights, fitted values, then confidence, prediction
// and coefficient half-widths, each divided by t, and last scipy's t quantile. Both bounds are
// checked through their half-widths and, for the confidence bounds, their midpoints.
TEST(Bounds, SixModelsMatchNumpyAndScipy)
{
    for (const auto& m : Models()) {
        for (const char* tag : {"w", "u"}) {
            const std::string file = std::string("polyfit/") + m.name + "_" + tag + ".txt";
            auto t = LoadTable(file);
            const auto &c = t[0], &f = t[4], &ch = t[5], &ph = t[6], &kh = t[7];
            const double tScipy = t[8][0];
            const int n = int(t[1].size());
            // The library's own quantile agrees with scipy only to about 1e-4. Dividing the
            // half-widths by tLib removes that error, so the linear algebra can be held to 1e-10.
            // A two-sided level of 0.95 leaves 0.025 in each tail, hence 0.975.
            double tLib = 0;
            ASSERT_EQ(qxInvTDist(0.975, n - m.p, &tLib), 0);
            EXPECT_LT(RelErr(tLib, tScipy), 1e-4);
            RealArray x(t[1]), y(t[2]), w, ww(t[3]);
            // The "u" files run with the empty array w, the unweighted call. Their weight row is
            // loaded but not passed on.
            RealArray& wh = tag[0] == 'w' ? ww : w;
            Outs o, q;
            ASSERT_EQ(m.conf(y, x, wh, c, 0.95, o), 0) << file;
            ASSERT_EQ(m.pred(y, x, wh, c, 0.95, q), 0) << file;
            ASSERT_EQ(o.up.size(), n);
            for (int i = 0; i < n; ++i) {
                // Upper minus lower cancels the fitted value and leaves twice the half-width.
                const double h = (o.up[i] - o.lo[i]) / 2, hp = (q.up[i] - q.lo[i]) / 2;
                EXPECT_LT(RelErr(h / tLib, ch[i]), 1e-10) << file << " " << i;
                EXPECT_LT(RelErr(hp / tLib, ph[i]), 1e-10) << file << " " << i;
                EXPECT_LT(RelErr(h, ch[i] * tScipy), 1e-4) << file;
                // The midpoint of the bounds must be the fitted value itself.
                EXPECT_LT(RelErr((o.up[i] + o.lo[i]) / 2, f[i], 1e-12), 1e-12) << file;
                // A prediction interval adds the scatter of a new observation to the uncertainty
                // of the curve, so it can't be narrower than the confidence interval at the same
                // x.
                EXPECT_GE(hp, h);
            }
            const size_t off = std::string(m.name) == "log" ? 1 : 0;  // the base comes first
            for (int k = 0; k < m.p; ++k) {
                const double want = kh[m.coefFromJ[k]];
                // p == 4 singles out the poly model, whose half-widths come in an array.
                const double got = m.p == 4 ? o.dc[k] : o.d[k];
                EXPECT_LT(RelErr(got / tLib, want), 1e-10) << file << " coef " << k;
                // Limits are symmetric about the coefficient: upper minus c and c minus lower must
                // both give the reported half-width. For log, k = 0 is compared with c[1].
                EXPECT_LT(RelErr(o.uc[k] - c[k + off], got), 1e-9) << file;
                EXPECT_LT(RelErr(c[k + off] - o.lc[k], got), 1e-9) << file;
            }
        }
    }
}

TEST(Bounds, EdgeCases)
{
    // n = 3 on a line: t from one degree of freedom (12.706...); a perfect fit: zero widths.
    RealArray x{1, 2, 3}, yPerfect{3, 5, 7}, yOff{3, 5.5, 7}, none;
    Outs o;
    // 2x + 1 passes through 3, 5, 7 exactly, so every residual is zero and the bounds can be
    // compared with the samples for exact equality.
    ASSERT_EQ(ConfBndLinear_head(yPerfect, x, none, 2.0, 1.0, 0.95, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]), 0);
    EXPECT_EQ(o.up.values(), yPerfect.values());
    EXPECT_EQ(o.lo.values(), yPerfect.values());
    EXPECT_EQ(o.d[0], 0.0);
    EXPECT_EQ(o.d[1], 0.0);
    // The coefficients are used as given, not refitted: at x = 2 the line is still 5 against a
    // sample of 5.5, so the one residual is 0.5.
    ASSERT_EQ(ConfBndLinear_head(yOff, x, none, 2.0, 1.0, 0.95, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]), 0);
    // q at x = 2 is 1/3, SSE = 0.25 over one degree of freedom.
    EXPECT_LT(RelErr((o.up[1] - o.lo[1]) / 2 / std::sqrt(0.25 / 3.0), 12.706204736174707), 1e-4);
    // A zero weight gives infinite prediction bounds there; negative weights act as |w|.
    RealArray x4w{1, 2, 3, 4}, y4w{3, 5.5, 7, 9.2}, w4w{1, 0, 1, 1};
    ASSERT_EQ(PredBndLinear_head(y4w, x4w, w4w, 2.0, 1.0, 0.95, o.up, o.lo), 0);
    EXPECT_EQ(o.up[1], INFINITY);
    EXPECT_EQ(o.lo[1], -INFINITY);
    RealArray wp{1, 2, 3}, wn{-1, 2, -3};
    Outs a, b;
    // Three samples for three coefficients leave no degree of freedom, so the call is refused. The
    // fourth sample below leaves one.
    ASSERT_EQ(ConfBndGauss_head(yOff, x, wp, 1, 2, 1, 0.9, a.up, a.lo, a.uc, a.lc, &a.d[0], &a.d[1], &a.d[2]), -20069);
    RealArray x4{1, 2, 3, 4}, y4{1, 2, 1.5, 0.5}, wp4{1, 2, 3, 4}, wn4{-1, 2, -3, 4};
    ASSERT_EQ(ConfBndGauss_head(y4, x4, wp4, 2, 2, 1, 0.9, a.up, a.lo, a.uc, a.lc, &a.d[0], &a.d[1], &a.d[2]), 0);
    ASSERT_EQ(ConfBndGauss_head(y4, x4, wn4, 2, 2, 1, 0.9, b.up, b.lo, b.uc, b.lc, &b.d[0], &b.d[1], &b.d[2]), 0);
    // Equality is exact, because both calls must do the same arithmetic once the signs are
    // dropped.
    EXPECT_EQ(a.up.values(), b.up.values());
    EXPECT_EQ(a.d[2], b.d[2]);
}

TEST(Bounds, CodesAndEmptiedOutputs)
{
    RealArray x{1, 2, 3, 4}, y{1, 2, 2.5, 4}, none, x2{1, 2}, y2{1, 2}, xz{0, 1, 2, 3}, wnan{1, NAN, 1, 1};
    RealArray c3{1, 1, 0}, cinf{1, INFINITY}, empty;
    Outs o;
    // Sets both half-widths to 7 before the call, so a zero found afterwards was written by the
    // call.
    auto line = [&](RealArray& yy, RealArray& xx, RealArray& w, double s, double cl) {
        o.d[0] = o.d[1] = 7.0;
        return ConfBndLinear_head(yy, xx, w, s, 0.0, cl, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]);
    };
    struct Case {
        const char* what;
        int32_t code;
        std::function<int32_t()> call;
    } cases[] = {
        {"line n = 2", -20007, [&] { return line(y2, x2, none, 1.0, 0.95); }},
        {"x length", -20002, [&] { return line(y, x2, none, 1.0, 0.95); }},
        {"weight length", -20002, [&] { return line(y, x, x2, 1.0, 0.95); }},
        {"c = 0", -20053, [&] { return line(y, x, none, 1.0, 0.0); }},
        {"c = 1", -20053, [&] { return line(y, x, none, 1.0, 1.0); }},
        {"c NaN", -20053, [&] { return line(y, x, none, 1.0, NAN); }},
        {"slope Inf", -20068, [&] { return line(y, x, none, INFINITY, 0.95); }},
        {"power x = 0", -20140,
         [&] { return ConfBndPower_head(y, xz, none, 1, 1, 0.95, o.up, o.lo, o.uc, o.lc, &o.d[0], &o.d[1]); }},
        {"log base 0 before n", -20140,
         [&] { return PredBndLog_head(y2, x2, none, 0.0, 1, 1, 0.95, o.up, o.lo); }},
        {"gauss deviation 0", -20026,
         [&] { return PredBndGauss_head(y, x, none, 1, 1, 0.0, 0.95, o.up, o.lo); }},
        {"gauss n = 3", -20069, [&] {
             // Local arrays, since the shared ones hold four samples, which is enough for this
             // model.
             RealArray y3{1, 2, 3}, x3{1, 2, 3};
             return PredBndGauss_head(y3, x3, none, 1, 1, 1, 0.95, o.up, o.lo);
         }},
        {"poly empty", -20003, [&] { return ConfBndPoly_head(y, x, none, empty, 0.95, o.up, o.lo, o.uc, o.lc, o.dc); }},
        {"poly n = nCoef", -20037, [&] {
             RealArray c4{1, 1, 1, 1};
             return ConfBndPoly_head(y, x, none, c4, 0.95, o.up, o.lo, o.uc, o.lc, o.dc);
         }},
        {"poly level before", -20053, [&] {
             // Both the count (four samples, four coefficients) and the level 2.0 are invalid. The
             // row passes only if the call answers with the count's -20037, which is mapped to the
             // expected code; any other answer becomes 0 and fails.
             RealArray c4{1, 1, 1, 1};
             return PredBndPoly_head(y, x, none, c4, 2.0, o.up, o.lo) == -20037 ? -20053 : 0;
         }},
        {"poly weight NaN", -20068, [&] { return PredBndPoly_head(y, x, wnan, c3, 0.95, o.up, o.lo); }},
        {"poly coef Inf", -20068, [&] { return PredBndPoly_head(y, x, none, cinf, 0.95, o.up, o.lo); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.code) << c.what;
        EXPECT_EQ(o.up.size() + o.lo.size() + o.uc.size() + o.lc.size() + o.dc.size(), 0) << c.what;
    }
    // Called again because the last table rows don't go through line, so d has to be set to 7 and
    // cleared afresh.
    EXPECT_EQ(line(y2, x2, none, 1.0, 0.95), -20007);
    EXPECT_EQ(o.d[0], 0.0);
    EXPECT_EQ(o.d[1], 0.0);

    // Refuses the k-th of the five output resizes in turn. The host's -7 must not come through,
    // and outputs already sized must be emptied again.
    for (int k = 1; k <= 5; ++k) {
        qhInjectResizeFailure(k, -7);
        const int32_t got = ConfBndPoly_head(y, x, none, c3, 0.95, o.up, o.lo, o.uc, o.lc, o.dc);
        // Disarms the injection, so one that did not fire can't hit a later resize.
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(got, -20001) << k;
        EXPECT_EQ(o.up.size() + o.lo.size() + o.uc.size() + o.lc.size() + o.dc.size(), 0) << k;
        // The prediction bounds have two outputs, so there is no third resize to refuse.
        if (k > 2) continue;
        qhInjectResizeFailure(k, -7);
        const int32_t gp = PredBndPoly_head(y, x, none, c3, 0.95, o.up, o.lo);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(gp, -20001) << k;
        EXPECT_EQ(o.up.size() + o.lo.size(), 0) << k;
    }
    for (int k = 1; k <= 4; ++k) {
        qhInjectResizeFailure(k, -7);
        const int32_t got = line(y, x, none, 1.0, 0.95);
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(got, -20001) << k;
        EXPECT_EQ(o.d[0], 0.0);
    }
}

// Every entry point: a refused resize of any output gives -20001 with all emptied.
TEST(Bounds, ResizeFailureInEveryEntryPoint)
{
    for (const auto& m : Models()) {
        if (m.p == 4) continue;  // its adapter makes a host array itself; see CodesAndEmptiedOutputs
        auto t = LoadTable(std::string("polyfit/") + m.name + "_w.txt");
        RealArray x(t[1]), y(t[2]), w(t[3]);
        for (int k = 1; k <= (m.p == 4 ? 5 : 4); ++k) {
            // Fresh outputs for each k: d starts as NaN, so the zero expected below shows that the
            // failing call wrote it.
            Outs o, q;
            qhInjectResizeFailure(k, -7);
            const int32_t got = m.conf(y, x, w, t[0], 0.95, o);
            qhInjectResizeFailure(0, 0);
            EXPECT_EQ(got, -20001) << m.name << " " << k;
            EXPECT_EQ(o.up.size() + o.lo.size() + o.uc.size() + o.lc.size() + o.dc.size(), 0) << m.name;
            if (m.p != 4) { EXPECT_EQ(o.d[0], 0.0) << m.name; }
            if (k > 2) continue;
            qhInjectResizeFailure(k, -7);
            const int32_t gp = m.pred(y, x, w, t[0], 0.95, q);
            qhInjectResizeFailure(0, 0);
            EXPECT_EQ(gp, -20001) << m.name << " " << k;
            EXPECT_EQ(q.up.size() + q.lo.size(), 0) << m.name;
        }
    }
}

// Work sizes formed in 64 bits: beyond int32 the call ends with -20001 before any
// allocation or sample is touched; every allocation refused in turn gives -20001
// with the outputs emptied, or success once the sweep passes the last one.
TEST(Bounds, WorkSizesAndAllocationFailures)
{
    // One double each for up and lo is enough, since the call must end before writing n values.
    // The null samples would likewise fault if read. n itself fits int32, but 2 * 1200000000 =
    // 2.4e9 exceeds 2147483647.
    double up = 0, lo = 0, uc[4], lc[4], d0, d1;
    EXPECT_EQ(qxConfBndLinear(nullptr, nullptr, nullptr, 1200000000, 1.0, 0.0, 0.95, &up, &lo, uc, lc, &d0, &d1),
              -20001);
    double coef[26] = {1.0};
    // Here 100000000 * 25 = 2.5e9 is past the int32 limit. The second call repeats the sizes with
    // so and sc supplied, to take that path to the same refusal.
    EXPECT_EQ(qxPolyFit(nullptr, nullptr, nullptr, 100000000, 25, 0, nullptr, nullptr, 0, nullptr, coef, nullptr, 0,
                        -1, -1, nullptr),
              -20001);
    intnum so[] = {0};
    double sc[] = {1.0};
    EXPECT_EQ(qxPolyFit(nullptr, nullptr, nullptr, 100000000, 25, 0, so, sc, 1, nullptr, coef, nullptr, 0, -1, -1,
                        nullptr),
              -20001);

    auto t = LoadTable("polyfit/poly_w.txt");
    // The inputs are built before any failure is armed, so the sweep counts only what happens
    // inside the call.
    RealArray x(t[1]), y(t[2]), w(t[3]), c(t[0]);
    bool passed = false;
    // If the call makes three allocations, k = 1 to 3 each give -20001 and k = 4 succeeds, which
    // ends the sweep.
    for (int k = 1; k <= 40 && !passed; ++k) {
        Outs o;
        kx::InjectAllocFailure(k);
        const int32_t got = ConfBndPoly_head(y, x, w, c, 0.95, o.up, o.lo, o.uc, o.lc, o.dc);
        kx::InjectAllocFailure(0);
        if (got == 0) {
            passed = true;
            break;
        }
        EXPECT_EQ(got, -20001) << k;
        EXPECT_EQ(o.up.size() + o.lo.size() + o.uc.size() + o.lc.size() + o.dc.size(), 0) << k;
    }
    // Fails if 40 steps were not enough to get past the last allocation, since some would then be
    // untested.
    EXPECT_TRUE(passed);
}

}  // namespace
