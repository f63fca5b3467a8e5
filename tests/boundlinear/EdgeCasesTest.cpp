// Fewest points, fixed coefficients, weights, two-point robust fits, budgets, the
// result codes of the cores and the entry points' bound handling, error outputs and
// lock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "curveFit/BoundLinearFit.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

constexpr double kInf = INFINITY;

struct Line {
    errnum code;
    double s, b, e;
};

// The three cores with every output, bounds as (minSlope, maxSlope, minIntercept,
// maxIntercept), the line into f.
Line LS(std::vector<double> x, std::vector<double> y, std::vector<double> w, std::vector<double> box,
        std::vector<double>* f = nullptr)
{
    double mx[2] = {box[1], box[3]}, mn[2] = {box[0], box[2]};
    Line r{0, NAN, NAN, NAN};
    std::vector<double> out(x.size(), NAN);
    r.code = qxBoundLinearFit(x.data(), y.data(), w.empty() ? nullptr : w.data(), int(x.size()), mx, mn, out.data(),
                              &r.s, &r.b, &r.e);
    if (f) *f = out;
    return r;
}
Line Bi(std::vector<double> x, std::vector<double> y, std::vector<double> w, std::vector<double> box, intnum it = 50)
{
    double mx[2] = {box[1], box[3]}, mn[2] = {box[0], box[2]};
    Line r{0, NAN, NAN, NAN};
    r.code = qxBoundLinearFitBi(x.data(), y.data(), w.empty() ? nullptr : w.data(), int(x.size()), mx, mn, nullptr,
                                &r.s, &r.b, &r.e, 0, &it);
    return r;
}
Line LAR(std::vector<double> x, std::vector<double> y, std::vector<double> w, std::vector<double> box,
         intnum it = 50)
{
    double mx[2] = {box[1], box[3]}, mn[2] = {box[0], box[2]};
    Line r{0, NAN, NAN, NAN};
    r.code = qxBoundLinearFitLAR(x.data(), y.data(), w.empty() ? nullptr : w.data(), int(x.size()), mx, mn, nullptr,
                                 &r.s, &r.b, &r.e, 0, &it, -1);
    return r;
}

const std::vector<double> kFree = {-kInf, kInf, -kInf, kInf};
const std::vector<double> kX = {0.5, 1, 2, 3, 4, 5, 6, 7};
const std::vector<double> kY = {2.1, 2.9, 5.2, 7.1, 8.8, 11.2, 13.1, 14.8};

}  // namespace

// No points or one point: the fixed coefficients and a second point on the allowed
// line through the first (values worked by hand).
TEST(BoundedLineFewPoints, ZeroAndOnePoint)
{
    struct Case {
        std::vector<double> x, y, box;
        double s, b, residue;
    } cases[] = {
        {{}, {}, {2, 2, -1, -1}, 2, -1, 0},
        {{3}, {10}, {2, 2, -kInf, kInf}, 2, 4, 0},           // fixed slope: through the point
        {{2}, {7}, {-kInf, kInf, 1, 1}, 3, 1, 0},            // fixed intercept, x0 != 0
        {{0}, {5}, {-kInf, kInf, 2, 2}, 4, 2, 9},            // x0 = 0: second point (1, 6)
        {{3}, {10}, {2, 2, -1, 1}, 2, 1, 9},                 // one free coefficient, clamped
        {{1}, {4}, {2, 2, 1, 1}, 2, 1, 1},                   // both fixed: the fixed line
    };
    for (const Case& c : cases) {
        std::vector<double> f;
        Line r = LS(c.x, c.y, {}, c.box, &f);
        ASSERT_EQ(r.code, 0) << c.s;
        EXPECT_DOUBLE_EQ(r.s, c.s);
        EXPECT_DOUBLE_EQ(r.b, c.b);
        EXPECT_DOUBLE_EQ(r.e, c.residue);
        ASSERT_EQ(f.size(), c.x.size()) << "fitted values cover the real points only";
        if (!c.x.empty()) {
            EXPECT_DOUBLE_EQ(f[0], c.s * c.x[0] + c.b);
        }
        // The robust forms give the same line and set the budget to 0; the absolute
        // form reports the mean absolute residual.
        intnum it = 9;
        double mx[2] = {c.box[1], c.box[3]}, mn[2] = {c.box[0], c.box[2]};
        std::vector<double> x = c.x, y = c.y;
        double s, b, e;
        ASSERT_EQ(qxBoundLinearFitBi(x.data(), y.data(), nullptr, int(x.size()), mx, mn, nullptr, &s, &b, &e, 0, &it), 0);
        EXPECT_EQ(it, 0);
        EXPECT_EQ(std::vector<double>({s, b, e}), std::vector<double>({r.s, r.b, r.e}));
        x = c.x, y = c.y, it = 9;
        ASSERT_EQ(qxBoundLinearFitLAR(x.data(), y.data(), nullptr, int(x.size()), mx, mn, nullptr, &s, &b, &e, 0, &it, -1),
                  0);
        EXPECT_EQ(it, 0);
        EXPECT_EQ(std::vector<double>({s, b}), std::vector<double>({r.s, r.b}));
        EXPECT_DOUBLE_EQ(e, std::sqrt(c.residue));
    }
    // Fewer points than free coefficients.
    EXPECT_EQ(LS({}, {}, {}, {2, 2, -1, 1}).code, -20127);
    EXPECT_EQ(LS({1}, {1}, {}, kFree).code, -20127);
    EXPECT_EQ(Bi({1}, {1}, {}, kFree).code, -20127);
    EXPECT_EQ(LAR({}, {}, {}, {0, 1, 1, 1}).code, -20127);
}

// Result codes of the cores, in the order they are tested.
TEST(BoundedLineCodes, Cores)
{
    using Core = std::function<Line(std::vector<double>, std::vector<double>, std::vector<double>, std::vector<double>)>;
    const Core cores[] = {[](auto x, auto y, auto w, auto b) { return LS(x, y, w, b); },
                          [](auto x, auto y, auto w, auto b) { return Bi(x, y, w, b); },
                          [](auto x, auto y, auto w, auto b) { return LAR(x, y, w, b); }};
    std::vector<double> oneNonzero(kX.size(), 0.0), nanW(kX.size(), 1.0), infW(kX.size(), 1.0), yNaN = kY;
    oneNonzero[3] = 2;
    nanW[2] = NAN;
    infW[5] = -kInf;
    yNaN[4] = NAN;
    for (const Core& core : cores) {
        EXPECT_EQ(core(kX, kY, oneNonzero, kFree).code, -20141);
        EXPECT_EQ(core(kX, kY, nanW, kFree).code, -20068);
        EXPECT_EQ(core(kX, kY, infW, kFree).code, -20068);
        EXPECT_EQ(core(kX, kY, {}, {1, 0, -kInf, kInf}).code, -20019);
        EXPECT_EQ(core(kX, kY, {}, {-kInf, kInf, 3, 2}).code, -20019);
        // Data that are not numbers leave no line (the line would be NaN with code 0).
        EXPECT_EQ(core(kX, yNaN, {}, {-1, 1, -1, 1}).code, -20068);
        // A coefficient fixed at an infinity: no line (an infinite or NaN one with code 0).
        for (const auto& box : {std::vector<double>{kInf, kInf, -kInf, kInf}, {-1, 1, -kInf, -kInf},
                                std::vector<double>{-kInf, -kInf, kInf, kInf}})
            EXPECT_EQ(core(kX, kY, {}, box).code, -20068);
        // All-zero weights: the unweighted fit, the same bits.
        Line a = core(kX, kY, std::vector<double>(kX.size(), 0.0), {0, 1.5, 0, 2}), b = core(kX, kY, {}, {0, 1.5, 0, 2});
        EXPECT_EQ(a.code, 0);
        EXPECT_EQ(std::vector<double>({a.s, a.b, a.e}), std::vector<double>({b.s, b.b, b.e}));
    }
    EXPECT_EQ(LAR({0, 1, 0, 2}, {1, 2, 3, 4}, {}, kFree).code, -20055);
    EXPECT_EQ(LAR({0, 1, 3, 2}, {1, 2, 3, 4}, {}, kFree).code, 0);
}

// Two points: the line through them when it respects the bounds (the robust forms
// too), the bounded least-squares line when it does not, and no division by zero for
// equal abscissae.
TEST(BoundedLineFewPoints, TwoPoints)
{
    const std::vector<double> x = {1, 3}, y = {2, 8};  // y = 3x - 1
    const Line inside[] = {LS(x, y, {}, {0, 5, -2, 0}), Bi(x, y, {}, {0, 5, -2, 0}), LAR(x, y, {}, {0, 5, -2, 0})};
    for (const Line& r : inside) {
        EXPECT_EQ(r.code, 0);
        EXPECT_DOUBLE_EQ(r.s, 3);
        EXPECT_DOUBLE_EQ(r.b, -1);
        EXPECT_NEAR(r.e, 0, 1e-28);
    }
    // Slope at most 2: the intercept best for slope 2 is 0; residuals -0, +2.
    const Line clamped[] = {Bi(x, y, {}, {0, 2, -kInf, kInf}), LAR(x, y, {}, {0, 2, -kInf, kInf})};
    EXPECT_DOUBLE_EQ(clamped[0].s, 2);
    EXPECT_DOUBLE_EQ(clamped[0].b, 1);
    EXPECT_DOUBLE_EQ(clamped[0].e, 1);  // (1 + 1) / 2
    EXPECT_DOUBLE_EQ(clamped[1].s, 2);
    EXPECT_DOUBLE_EQ(clamped[1].b, 1);
    EXPECT_DOUBLE_EQ(clamped[1].e, 1);  // (1 + 1) / 2
    // Weights count: one non-zero weight is refused as in the least-squares line.
    EXPECT_EQ(Bi(x, y, {0, 1}, kFree).code, -20141);
    // Equal abscissae: finite, the mean ordinate, slope nearest 0 inside its bounds.
    for (const Line& r : {Bi({2, 2}, {1, 3}, {}, kFree), LAR({2, 2}, {1, 3}, {}, {0.5, 4, -kInf, kInf})}) {
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(std::isfinite(r.s) && std::isfinite(r.b));
        EXPECT_DOUBLE_EQ(r.s * 2 + r.b, 2);
    }
}

// The robust budgets: the bisquare form always makes one pass, the absolute form
// none for a budget of 0 (it returns the bounded least-squares start).
TEST(BoundedLineRobust, Budgets)
{
    std::vector<double> y = kY;
    y[6] += 20;
    const std::vector<double> box = {0, 5, -10, 10};
    const Line start = LS(kX, y, {}, box), bi0 = Bi(kX, y, {}, box, 0), bi1 = Bi(kX, y, {}, box, 1),
               lar0 = LAR(kX, y, {}, box, 0), lar = LAR(kX, y, {}, box, 50);
    EXPECT_EQ(bi0.s, bi1.s);
    EXPECT_EQ(bi0.b, bi1.b);
    EXPECT_NE(bi0.s, start.s);
    EXPECT_EQ(lar0.s, start.s);
    EXPECT_EQ(lar0.b, start.b);
    EXPECT_LT(lar.e, lar0.e);
}

// A fixed coefficient does not count as settled: with the intercept fixed the passes
// go on while the slope moves (one pass only, were the fixed intercept taken as
// settled), and they bring the slope nearer the line of the clean points.
TEST(BoundedLineRobust, FixedCoefficientKeepsPassing)
{
    std::vector<double> x, y, xc, yc;
    for (int i = 0; i < 20; ++i) {
        x.push_back(i);
        y.push_back(2.0 * i + 1.0 + 0.1 * std::sin(3.0 * i));
        if (i != 17 && i != 12 && i != 7) {
            xc.push_back(x.back());
            yc.push_back(y.back());
        }
    }
    for (int k : {17, 12, 7}) y[k] += 1.0;
    const std::vector<double> box = {-10, 10, 1, 1};
    const Line one = Bi(x, y, {}, box, 1), many = Bi(x, y, {}, box, 50), clean = LS(xc, yc, {}, box);
    EXPECT_EQ(many.b, 1.0);
    EXPECT_NE(many.s, one.s);
    EXPECT_LT(std::fabs(many.s - clean.s), 0.5 * std::fabs(one.s - clean.s));
}

namespace {

using HeadFn = std::function<errnum(RealArray& y, RealArray& x, RealArray& w, RealArray& lo, RealArray& hi,
                                    std::vector<double>& out)>;
struct Head {
    const char* name;
    bool strict;  // bound-size problems refused rather than warned about
    HeadFn call;
};
const Head kHeads[] = {
    {"BoundLinearFit_head", true,
     [](RealArray& y, RealArray& x, RealArray& w, RealArray& lo, RealArray& hi, std::vector<double>& o) {
         o.assign(3, 7);
         return BoundLinearFit_head(y, x, w, lo, hi, &o[0], &o[1], &o[2]);
     }},
    {"BoundLinearFitBi_head", false,
     [](RealArray& y, RealArray& x, RealArray& w, RealArray& lo, RealArray& hi, std::vector<double>& o) {
         o.assign(3, 7);
         intnum it = 20;
         return BoundLinearFitBi_head(y, x, w, 0, &it, lo, hi, &o[0], &o[1], &o[2]);
     }},
    {"BoundLinearFitLAR_head", false,
     [](RealArray& y, RealArray& x, RealArray& w, RealArray& lo, RealArray& hi, std::vector<double>& o) {
         o.assign(3, 7);
         intnum it = 20;
         return BoundLinearFitLAR_head(y, x, w, 0, &it, lo, hi, &o[0], &o[1], &o[2]);
     }},
};

// A negative code: y emptied, every scalar NaN.
void ExpectErrorOutputs(const RealArray& y, const std::vector<double>& o, const char* name)
{
    EXPECT_EQ(y.size(), 0) << name;
    for (double v : o) EXPECT_TRUE(std::isnan(v)) << name;
}

}  // namespace

// Bound arrays: sizes, missing values (no bound), NaN values, values past the second.
TEST(BoundedLineEntryPoints, Bounds)
{
    struct Case {
        std::vector<double> lo, hi;
        errnum strict, loose;  // codes of the least-squares and the robust entry points
        std::vector<double> lsLine;  // slope, intercept of the least-squares line (empty: not checked)
    } cases[] = {
        {{}, {}, 0, 0, {}},
        {{0, -1}, {1.5, 1}, 0, 0, {1.5, 1}},
        {{0, -1, NAN}, {1.5, 1, 99}, 0, 0, {1.5, 1}},  // values past the second ignored
        {{0}, {1.5}, -20008, 20010, {}},                 // one value: the slope's bound only
        {{0, -1}, {}, -20008, 20010, {}},
        {{NAN, -1}, {1.5, 1}, -20104, -20104, {}},
        {{0, -1}, {1.5, NAN}, -20104, -20104, {}},
    };
    for (const Head& h : kHeads) {
        for (const Case& c : cases) {
            RealArray y(kY), x(kX), w, lo(c.lo), hi(c.hi);
            std::vector<double> o;
            const errnum e = h.call(y, x, w, lo, hi, o);
            EXPECT_EQ(e, h.strict ? c.strict : c.loose) << h.name << " " << c.lo.size() << c.hi.size();
            if (e < 0) {
                ExpectErrorOutputs(y, o, h.name);
                continue;
            }
            EXPECT_EQ(y.size(), int(kY.size()));
            for (size_t i = 0; i < kX.size(); ++i) EXPECT_DOUBLE_EQ(y[i], o[0] * kX[i] + o[1]) << h.name;
            if (h.strict && !c.lsLine.empty()) {
                EXPECT_DOUBLE_EQ(o[0], c.lsLine[0]);
                EXPECT_DOUBLE_EQ(o[1], c.lsLine[1]);
            }
            // A single value bounds the slope; the intercept stays free.
            if (c.lo.size() == 1) {
                EXPECT_GE(o[0], 0.0);
                EXPECT_LE(o[0], 1.5);
                EXPECT_GT(o[1], 1.0);
            }
        }
    }
}

// Sizes, a core error, a failed workspace: the error outputs; and the lock.
TEST(BoundedLineEntryPoints, ErrorsAndLock)
{
    static int locks = 0;
    jxla::SetLockHook([](ZEBMutex* g) {
        EXPECT_EQ(g, &gZEBMutex);
        ++locks;
    });
    for (const Head& h : kHeads) {
        for (int k = 0; k < 5; ++k) {
            RealArray y(kY), x(k == 0 ? std::vector<double>{1, 2} : kX), w(k == 1 ? std::vector<double>{1} : std::vector<double>{}),
                lo{0, 1}, hi{k == 2 ? -1.0 : 9.0, 9};
            std::vector<double> o;
            if (k == 3) kx::InjectAllocFailure(1);
            locks = 0;
            const errnum e = h.call(y, x, w, lo, hi, o);
            kx::InjectAllocFailure(0);
            const errnum want[] = {-20002, -20002, -20019, h.strict ? 0 : -20001, 0};
            EXPECT_EQ(e, want[k]) << h.name << " k=" << k;
            EXPECT_EQ(locks, k < 2 ? 0 : 1) << h.name << " k=" << k;
            if (e < 0) ExpectErrorOutputs(y, o, h.name);
        }
    }
    jxla::SetLockHook(nullptr);
}

// One host array as y and x, or as y and the weights: the same line and outputs as
// with separate copies (the line is written over y only after y, x and w are read).
TEST(BoundedLineEntryPoints, SharedHandles)
{
    for (const Head& h : kHeads) {
        for (bool asWeights : {false, true}) {
            RealArray y(kY), other(kY), none, lo{0, -1}, hi{1.5, 1}, shared(kY), x1(kX), x2(kX);
            std::vector<double> want, got;
            ASSERT_EQ(asWeights ? h.call(y, x1, other, lo, hi, want) : h.call(y, other, none, lo, hi, want), 0);
            ASSERT_EQ(asWeights ? h.call(shared, x2, shared, lo, hi, got) : h.call(shared, shared, none, lo, hi, got),
                      0);
            EXPECT_EQ(got, want) << h.name << asWeights;
            EXPECT_EQ(shared.values(), y.values()) << h.name << asWeights;
        }
    }
}
