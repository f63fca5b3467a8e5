// The ten entry points of the exponential, power, logarithmic and Gaussian-peak fits:
// size checks, NaN scalars and emptied y on negative codes, the initial-coefficient
// warning, standard deviations, allocation failures and the lock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "curveFit/ModelFits.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

// One call of an entry point on (y, x, weights or standard deviations, initial
// coefficients); the scalar outputs come back in `out` (the last is the MSE when
// there is one), `curve` says whether y receives the curve.
struct Entry {
    const char* name;
    bool curve, locks;
    int ncoef;  // initial coefficients it takes (0: none)
    std::function<errnum(RealArray& y, RealArray& x, RealArray& w, RealArray& init, std::vector<double>& out)> call;
};

const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> e = {
        {"ExpFitCoef_head", false, true, 0, [](RealArray& y, RealArray& x, RealArray&, RealArray&, std::vector<double>& o) {
             o.assign(2, 7);
             return ExpFitCoef_head(y, x, &o[0], &o[1]);
         }},
        {"ExpFitCoef80_head", false, true, 2, [](RealArray& y, RealArray& x, RealArray& w, RealArray& c, std::vector<double>& o) {
             o.assign(2, 7);
             intnum it = 50;
             return ExpFitCoef80_head(y, x, w, 1, 0, c, &o[0], &o[1], &it, 0);
         }},
        {"ExpFit_head", true, true, 0, [](RealArray& y, RealArray& x, RealArray& sd, RealArray&, std::vector<double>& o) {
             o.assign(3, 7);
             return ExpFit_head(y, x, sd, &o[0], &o[1], &o[2]);
         }},
        {"ExpFit80_head", true, true, 2, [](RealArray& y, RealArray& x, RealArray& w, RealArray& c, std::vector<double>& o) {
             o.assign(3, 7);
             intnum it = 50;
             return ExpFit80_head(y, x, w, 0, c, 1, &o[0], &o[1], &o[2], &it, 0);
         }},
        {"PowerFitCoef_head", false, true, 2, [](RealArray& y, RealArray& x, RealArray& w, RealArray& c, std::vector<double>& o) {
             o.assign(2, 7);
             intnum it = 50;
             return PowerFitCoef_head(y, x, w, 0, c, &o[0], &o[1], &it, 0);
         }},
        {"PowerFit_head", true, true, 2, [](RealArray& y, RealArray& x, RealArray& w, RealArray& c, std::vector<double>& o) {
             o.assign(3, 7);
             intnum it = 50;
             return PowerFit_head(y, x, w, 0, c, &o[0], &o[1], &o[2], &it, 0);
         }},
        {"LogFitCoef_head", false, false, 0, [](RealArray& y, RealArray& x, RealArray& w, RealArray&, std::vector<double>& o) {
             o.assign(2, 7);
             return LogFitCoef_head(y, x, w, 10.0, &o[0], &o[1]);
         }},
        {"LogFit_head", true, false, 0, [](RealArray& y, RealArray& x, RealArray& w, RealArray&, std::vector<double>& o) {
             o.assign(3, 7);
             return LogFit_head(y, x, w, 2.71828, &o[0], &o[1], &o[2]);
         }},
        {"GaussianPeakFitCoef_head", false, true, 3, [](RealArray& y, RealArray& x, RealArray& w, RealArray& c, std::vector<double>& o) {
             o.assign(3, 7);
             intnum it = 100;
             return GaussianPeakFitCoef_head(y, x, w, 0, c, &o[0], &o[1], &o[2], &it, 0);
         }},
        {"GaussianPeakFit_head", true, true, 3, [](RealArray& y, RealArray& x, RealArray& w, RealArray& c, std::vector<double>& o) {
             o.assign(4, 7);
             intnum it = 100;
             return GaussianPeakFit_head(y, x, w, 0, c, &o[0], &o[1], &o[2], &o[3], &it, 0);
         }},
    };
    return e;
}

// Peak-shaped, positive data that suits every model.
const std::vector<double> kX = {0.5, 1, 1.5, 2, 2.5, 3, 3.5};
const std::vector<double> kY = {0.9, 1.6, 2.3, 2.6, 2.4, 1.8, 1.1};

bool AllNaN(const std::vector<double>& v)
{
    for (double d : v)
        if (!std::isnan(d)) return false;
    return true;
}

}  // namespace

// Size mismatches -20002 (no core call); a negative code gives NaN scalars and, for
// the curve forms, an emptied y; success keeps y's length.
TEST(ModelFitEntryPoints, SizeChecksAndNegativeCodes)
{
    for (const Entry& en : Entries()) {
        struct Shape { std::vector<double> y, x, w; errnum code; };
        std::vector<Shape> shapes = {
            {kY, {0.5, 1, 1.5}, {}, -20002},
            {{1, 2}, kX, {}, -20002},
            {kY, kX, {1, 1, 1}, -20002},
            {{}, {}, {}, std::string(en.name).find("Gaussian") != std::string::npos ? -20007 : -20006},
            {kY, kX, {}, 0},
        };
        if (std::string(en.name) == "ExpFitCoef_head") shapes.erase(shapes.begin() + 2);  // no weights taken
        for (const Shape& s : shapes) {
            RealArray y(s.y), x(s.x), w(s.w), init;
            std::vector<double> out;
            EXPECT_EQ(en.call(y, x, w, init, out), s.code) << en.name;
            if (s.code < 0) {
                EXPECT_TRUE(AllNaN(out)) << en.name;
                EXPECT_EQ(y.size(), en.curve ? 0 : int(s.y.size())) << en.name;
            } else {
                for (double d : out) EXPECT_TRUE(std::isfinite(d)) << en.name;
                EXPECT_EQ(y.size(), int(kY.size())) << en.name;
                if (!en.curve) {
                    EXPECT_EQ(y.values(), kY) << en.name;
                }
            }
        }
    }
}

// Initial coefficients: a count other than 0 and the model's gives +20010 on an
// otherwise clean fit (the first ones are used when there are more), never on a
// failure; a NaN among them is no warning. An injected allocation failure is -20001.
TEST(ModelFitEntryPoints, InitialCoefficientsAndAllocationFailure)
{
    for (const Entry& en : Entries()) {
        RealArray x(kX), w;
        std::vector<double> out;
        if (en.ncoef > 0) {
            const std::vector<double> good = en.ncoef == 2 ? std::vector<double>{1.0, 0.3} : std::vector<double>{2.5, 2.0, 1.0};
            std::vector<double> nanStart = good;
            nanStart[0] = NAN;
            std::vector<double> longer = good;
            longer.push_back(99);
            struct Row { std::vector<double> init; errnum code; };
            for (const Row& r : {Row{{}, 0}, Row{good, 0}, Row{nanStart, 0}, Row{longer, 20010},
                                 Row{std::vector<double>(good.begin(), good.end() - 1), 20010}}) {
                RealArray y(kY), init(r.init);
                EXPECT_EQ(en.call(y, x, w, init, out), r.code) << en.name << " " << r.init.size();
            }
            // more values than needed: the same fit as the exact count
            RealArray y1(kY), y2(kY), i1(good), i2(longer);
            std::vector<double> o1, o2;
            en.call(y1, x, w, i1, o1);
            en.call(y2, x, w, i2, o2);
            EXPECT_EQ(o1, o2) << en.name;
            // a failing core is not turned into a warning
            RealArray yShort{1}, xShort{1}, bad{1};
            EXPECT_LT(en.call(yShort, xShort, w, bad, out), 0) << en.name;
        }
        for (int k = 1; k <= 2; ++k) {
            RealArray y(kY), sd(std::vector<double>(kY.size(), 0.5)), init;
            kx::InjectAllocFailure(k);
            const errnum e = en.call(y, x, std::string(en.name) == "ExpFit_head" ? sd : w, init, out);
            kx::InjectAllocFailure(0);
            if (k == 1 || std::string(en.name) == "ExpFit_head") {
                EXPECT_EQ(e, -20001) << en.name << " k=" << k;
                EXPECT_TRUE(AllNaN(out)) << en.name;
                if (en.curve) {
                    EXPECT_EQ(y.size(), 0) << en.name;
                }
            }
        }
    }
}

// ExpFit_head: w = 1/sd^2, 1 where sd = 0; a NaN sd -20068. The plain coefficient form
// is the linearised fit.
TEST(ModelFitEntryPoints, StandardDeviations)
{
    const std::vector<double> sd = {0.5, 0, 2, 1, 0.25, 0, 1.5};
    std::vector<double> w(sd.size());
    for (size_t i = 0; i < sd.size(); ++i) w[i] = sd[i] == 0 ? 1 : 1 / (sd[i] * sd[i]);
    RealArray y1(kY), y2(kY), x(kX), s(sd), wh(w), none;
    double a1, b1, m1, a2, b2, m2;
    intnum it = 0;
    ASSERT_EQ(ExpFit_head(y1, x, s, &a1, &b1, &m1), 0);
    ASSERT_EQ(ExpFit80_head(y2, x, wh, -1.0, none, 0, &a2, &b2, &m2, &it, 1e-10), 0);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(y1.values(), y2.values());
    std::vector<double> sdNaN = sd;
    sdNaN[2] = NAN;
    RealArray y3(kY), sn(sdNaN);
    EXPECT_EQ(ExpFit_head(y3, x, sn, &a1, &b1, &m1), -20068);
    EXPECT_TRUE(std::isnan(a1) && std::isnan(b1) && std::isnan(m1));
    EXPECT_EQ(y3.size(), 0);
    RealArray y4(kY);
    ASSERT_EQ(ExpFitCoef_head(y4, x, &a1, &b1), 0);
    std::vector<double> yv = kY, xv = kX;
    ASSERT_EQ(qxExpFit(xv.data(), yv.data(), nullptr, 7, nullptr, &a2, &b2, nullptr, 0, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(b1, b2);
    // an algorithm other than 0 and 1 is refused, not a success with stale outputs
    RealArray y5(kY);
    EXPECT_EQ(ExpFit80_head(y5, x, none, 0, none, 7, &a1, &b1, &m1, &it, 0), -20061);
    EXPECT_TRUE(std::isnan(a1) && std::isnan(m1));
    EXPECT_EQ(y5.size(), 0);
    EXPECT_EQ(ExpFitCoef80_head(y4, x, none, 2, 0, none, &a1, &b1, &it, 0), -20061);
}

// The base of the logarithmic forms: the coefficient form checks it before the sizes,
// the curve form after.
TEST(ModelFitEntryPoints, LogBaseOrder)
{
    RealArray y{1, 2, 3}, x{1, 2}, none;
    double a, k, m;
    EXPECT_EQ(LogFitCoef_head(y, x, none, 0.0, &a, &k), -20140);
    EXPECT_EQ(LogFitCoef_head(y, x, none, -3.0, &a, &k), -20140);
    EXPECT_TRUE(std::isnan(a) && std::isnan(k));
    EXPECT_EQ(LogFit_head(y, x, none, 0.0, &a, &k, &m), -20002);
    EXPECT_EQ(y.size(), 0);
    RealArray y2{1, 2, 3}, x2{1, 2, 3};
    EXPECT_EQ(LogFit_head(y2, x2, none, -1.0, &a, &k, &m), -20140);
    EXPECT_TRUE(std::isnan(a) && std::isnan(k) && std::isnan(m));
    EXPECT_EQ(y2.size(), 0);
    RealArray y3{1, 2, 3}, x3{1, -2, 3};
    EXPECT_EQ(LogFitCoef_head(y3, x3, none, 10.0, &a, &k), -20036);
    // power with an x <= 0: -20140 before any allocation
    RealArray y4(kY), x4{1, 2, 3, 0, 4, 5, 6};
    kx::InjectAllocFailure(1);
    intnum it = 5;
    EXPECT_EQ(PowerFitCoef_head(y4, x4, none, 0, none, &a, &k, &it, 0), -20140);
    kx::InjectAllocFailure(0);
}

// Exactly the eight exponential, power and Gaussian forms take gZEBMutex, once, and
// only around a core call.
TEST(ModelFitEntryPoints, Locks)
{
    static std::vector<ZEBMutex*> seen;
    jxla::SetLockHook([](ZEBMutex* g) { seen.push_back(g); });
    for (const Entry& en : Entries()) {
        for (bool refused : {false, true}) {
            seen.clear();
            RealArray y(kY), x(refused ? std::vector<double>{1} : kX), w, init;
            std::vector<double> out;
            en.call(y, x, w, init, out);
            EXPECT_EQ(int(seen.size()), en.locks && !refused ? 1 : 0) << en.name << refused;
            for (ZEBMutex* g : seen) EXPECT_EQ(g, &gZEBMutex);
        }
    }
    jxla::SetLockHook(nullptr);
}

// The only resize these entry points make is the emptying of y after a failure: a
// host refusing it changes neither the code nor the zero size word.
TEST(ModelFitEntryPoints, RefusedResizeOfTheEmptiedY)
{
    for (const Entry& en : Entries()) {
        if (!en.curve) continue;
        RealArray y(kY), x{1, 2}, w, init;
        std::vector<double> out;
        qhInjectResizeFailure(1, -7);
        EXPECT_EQ(en.call(y, x, w, init, out), -20002) << en.name;
        qhInjectResizeFailure(0, 0);
        EXPECT_EQ(y.size(), 0) << en.name;
        EXPECT_TRUE(AllNaN(out)) << en.name;
    }
}

// One handle given as y and as the weights (or standard deviations), or as y and
// as x: the same outputs and curve as with separate copies, though the curve goes
// over the shared array.
TEST(ModelFitEntryPoints, SharedHandles)
{
    for (const Entry& en : Entries()) {
        for (bool asX : {false, true}) {
            RealArray y1(kY), x1(asX ? kY : kX), w1(kY), none1, init1, shared(kY), x2(kX), none, init2;
            std::vector<double> o1, o2;
            const errnum e1 = en.call(y1, x1, asX ? none1 : w1, init1, o1);
            EXPECT_EQ(e1, 0) << en.name << " " << asX;
            const errnum e2 = asX ? en.call(shared, shared, none, init2, o2) : en.call(shared, x2, shared, init2, o2);
            EXPECT_EQ(e1, e2) << en.name << " " << asX;
            EXPECT_EQ(o1, o2) << en.name << " " << asX;
            EXPECT_EQ(y1.values(), shared.values()) << en.name << " " << asX;
        }
    }
}

// Every allocation of a weighted call (the core's blocks, the weights from standard
// deviations, the linear solves of the refinement) refused in turn: -20001 with NaN
// scalars and, for the curve forms, an empty y; past the last allocation the call
// succeeds. The sanitizer build checks that nothing leaks on any of these paths.
TEST(ModelFitEntryPoints, EachAllocationRefused)
{
    const std::vector<double> w = {1, 2, 0.5, 1, 3, 1, 2};
    for (const Entry& en : Entries()) {
        bool succeeded = false;
        for (int k = 1; k <= 40 && !succeeded; ++k) {
            RealArray y(kY), x(kX), wa(w), init;
            std::vector<double> out;
            kx::InjectAllocFailure(k);
            const errnum e = en.call(y, x, wa, init, out);
            kx::InjectAllocFailure(0);
            if (e == 0) {
                succeeded = true;
                continue;
            }
            EXPECT_EQ(e, -20001) << en.name << " k=" << k;
            EXPECT_TRUE(AllNaN(out)) << en.name << " k=" << k;
            EXPECT_EQ(y.size(), en.curve ? 0 : int(kY.size())) << en.name << " k=" << k;
        }
        EXPECT_TRUE(succeeded) << en.name;
    }
}
