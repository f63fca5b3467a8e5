// The four bounded entry points: size and bound checks, the codes of the cores, NaN
// scalars and an emptied y on failure, the initial-coefficient warning and the
// Gaussian's non-finite start, empty data, allocation failures and the lock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "JX/build/mac/Init/InitFini.h"
#include "JX/source/linalg/LAFrame.h"
#include "boundnlfits/BoundFitsTestSupport.h"
#include "utility/ZEBMemoryAllocate.h"

using namespace kxtest;

namespace {

const double kInf = INFINITY;
// Positive, peak-shaped data that suit every model.
const std::vector<double> kX = {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5};
const std::vector<double> kY = {0.9, 1.6, 2.3, 2.6, 2.4, 1.8, 1.1, 0.7, 0.5, 0.45};

struct Inputs {
    std::vector<double> y = kY, x = kX, w, init, minB, maxB;
    uint16_t algorithm = 0;
    double logBase = 10.0;
};

errnum Call(int kind, const Inputs& s, RealArray& y, std::vector<double>& out, intnum* M)
{
    RealArray x(s.x), w(s.w), init(s.init), minB(s.minB), maxB(s.maxB);
    return CallBound(kind, y, x, w, init, minB, maxB, s.algorithm, M, out, 0.0, s.logBase);
}

std::vector<double> Fill(int K, double v) { return std::vector<double>(size_t(K), v); }

}  // namespace

// Every refusal: the code, NaN coefficients and residue, y emptied.
TEST(BoundEntryPoints, Refusals)
{
    for (int kind : {kExp, kPower, kGauss, kLog}) {
        const int K = CoefCount(kind);
        struct Row { std::string what; Inputs s; errnum code; bool only; int onlyKind; };
        std::vector<Row> rows;
        auto add = [&](std::string what, errnum code, auto edit, int onlyKind = -1) {
            Inputs s;
            edit(s);
            rows.push_back({what, s, code, onlyKind >= 0, onlyKind});
        };
        add("x size", -20002, [](Inputs& s) { s.x.pop_back(); });
        add("weight size", -20002, [](Inputs& s) { s.w = {1, 2, 3}; });
        add("short bounds", -20008, [&](Inputs& s) { s.minB = Fill(K - 1, -1); s.maxB = Fill(K - 1, 1); });
        add("one bound array", -20008, [&](Inputs& s) { s.maxB = Fill(K, 5); });
        add("unequal bounds", -20008, [&](Inputs& s) { s.minB = Fill(K, -5); s.maxB = Fill(K + 1, 5); });
        add("NaN maximum", -20104, [&](Inputs& s) { s.minB = Fill(K, -5); s.maxB = Fill(K, 5); s.maxB[K - 1] = NAN; });
        add("NaN minimum", -20104, [&](Inputs& s) { s.minB = Fill(K, -5); s.maxB = Fill(K, 5); s.minB[0] = NAN; });
        add("algorithm 3", -20061, [](Inputs& s) { s.algorithm = 3; });
        add("fewer points than free coefficients", -20127, [&](Inputs& s) {
            s.y.resize(size_t(K - 1));
            s.x.resize(size_t(K - 1));
        });
        add("NaN weight", -20068, [](Inputs& s) { s.w = std::vector<double>(kX.size(), 1.0); s.w[3] = NAN; });
        add("one non-zero weight", -20141, [](Inputs& s) { s.w = std::vector<double>(kX.size(), 0.0); s.w[2] = 1; });
        add("zero abscissa", -20140, [](Inputs& s) { s.x[4] = 0.0; }, kPower);
        add("negative abscissa", -20140, [](Inputs& s) { s.x[0] = -1.0; }, kPower);
        add("zero abscissa", -20036, [](Inputs& s) { s.x[4] = 0.0; }, kLog);
        add("start deviation 0", -20026, [](Inputs& s) { s.init = {2, 2, 0, 0.4}; }, kGauss);
        add("fixed deviation 0 for one point", -20026, [](Inputs& s) {
            s.y = {2}, s.x = {1};
            s.minB = {-kInf, 1, 0, 0.5}, s.maxB = {kInf, 1, 0, 0.5};
        }, kGauss);
        add("one point, fixed scale, scale x <= 0", -20068, [](Inputs& s) {
            s.y = {2}, s.x = {1};
            s.minB = {-kInf, -2}, s.maxB = {kInf, -2};
        }, kLog);
        for (const Row& r : rows) {
            if (r.only && r.onlyKind != kind) continue;
            RealArray y(r.s.y);
            std::vector<double> out;
            intnum M = 30;
            EXPECT_EQ(Call(kind, r.s, y, out, &M), r.code) << Name(kind) << ": " << r.what;
            EXPECT_EQ(y.size(), 0) << Name(kind) << ": " << r.what;
            for (double v : out) EXPECT_TRUE(std::isnan(v)) << Name(kind) << ": " << r.what;
            EXPECT_EQ(M, 30);
        }
    }
}

// No data: the maxima with residue 0 and the budget written 0 when every coefficient
// is fixed, otherwise -20127. Empty bound arrays are no bounds.
TEST(BoundEntryPoints, NoData)
{
    for (int kind : {kExp, kPower, kGauss, kLog}) {
        const int K = CoefCount(kind);
        Inputs s;
        s.y.clear();
        s.x.clear();
        for (int j = 0; j < K; ++j) {
            s.minB.push_back(0.5 + j);
            s.maxB.push_back(0.5 + j);
        }
        RealArray y;
        std::vector<double> out;
        intnum M = 30;
        ASSERT_EQ(Call(kind, s, y, out, &M), 0) << Name(kind);
        EXPECT_EQ(M, 0);
        for (int j = 0; j < K; ++j) EXPECT_EQ(out[size_t(j)], 0.5 + j);
        EXPECT_EQ(out[size_t(K)], 0.0);
        s.maxB[0] = 9;
        M = 30;
        EXPECT_EQ(Call(kind, s, y, out, &M), -20127) << Name(kind);
        s.minB.clear();
        s.maxB.clear();
        EXPECT_EQ(Call(kind, s, y, out, &M), -20127) << Name(kind);
        EXPECT_EQ(M, 30);
    }
}

// The start: K initial values are used; another count earns +20010 (the first K used
// when there are enough); a Gaussian start whose first value is not finite is
// dropped without a code (the fit makes its own). The logarithm reads none.
TEST(BoundEntryPoints, InitialCoefficients)
{
    struct Row { int kind; std::vector<double> init; errnum code; bool used; };
    const std::vector<Row> rows = {
        {kExp, {2, -0.5, 0.3}, 0, true},          {kExp, {2, -0.5, 0.3, 9, 9}, 20010, true},
        {kExp, {2, -0.5}, 20010, false},          {kPower, {2, 0.5, 0.1}, 0, true},
        {kPower, {2, 0.5, 0.1, 7}, 20010, true},  {kGauss, {2, 2, 1, 0.4}, 0, true},
        {kGauss, {NAN, 2, 1, 0.4}, 0, false},     {kGauss, {kInf, 2, 1, 0.4}, 0, false},
        {kGauss, {NAN, 2, 1, 0.4, 1}, 20010, false}, {kLog, {1, 1}, 0, false},
        {kLog, {1, 1, 1}, 20010, false},
    };
    for (const Row& r : rows) {
        EngineRecorder rec;
        Inputs s;
        s.init = r.init;
        // The logarithm's engine runs only when its ordinary fit breaks a bound.
        if (r.kind == kLog) s.minB = {50, -kInf}, s.maxB = {kInf, kInf};
        RealArray y(s.y);
        std::vector<double> out;
        intnum M = 30;
        EXPECT_EQ(Call(r.kind, s, y, out, &M), r.code) << Name(r.kind);
        ASSERT_FALSE(rec.passes().empty()) << Name(r.kind);
        const std::vector<double>& start = rec.passes()[0].coef;
        const size_t K = size_t(CoefCount(r.kind));
        const std::vector<double> given(r.init.begin(), r.init.begin() + std::min(K, r.init.size()));
        EXPECT_EQ(start == given, r.used) << Name(r.kind);
        for (double v : start) EXPECT_TRUE(std::isfinite(v)) << Name(r.kind);
    }
}

// Each allocation refused in turn: -20001 with NaN outputs and y emptied, until the
// call gets through. The sanitizer build checks that nothing leaks on these paths.
TEST(BoundEntryPoints, EachAllocationRefused)
{
    for (int kind : {kExp, kPower, kGauss, kLog})
        for (int shape = 0; shape < 2; ++shape) {
            Inputs s;
            s.w = std::vector<double>(kX.size(), 1.5);
            if (shape == 1) {  // short data: the padded copies
                s.y = {2, 1}, s.x = {1, 2}, s.w = {1, 1};
                const int K = CoefCount(kind);
                s.minB = Fill(K, 0.5), s.maxB = Fill(K, 0.5);
                s.maxB[0] = 3;
            } else if (kind == kLog) {  // bounds the ordinary fit breaks: the engine runs
                s.minB = {50, -kInf}, s.maxB = {kInf, kInf};
            }
            bool through = false;
            for (int k = 1; k <= 200 && !through; ++k) {
                RealArray y(s.y);
                std::vector<double> out;
                intnum M = 30;
                kx::InjectAllocFailure(k);
                const errnum e = Call(kind, s, y, out, &M);
                kx::InjectAllocFailure(0);
                if (e != -20001) {
                    through = true;
                    EXPECT_TRUE(e >= 0 || e == -20062) << Name(kind) << " k=" << k << " code " << e;
                    continue;
                }
                EXPECT_EQ(y.size(), 0) << Name(kind) << " k=" << k;
                for (double v : out) EXPECT_TRUE(std::isnan(v)) << Name(kind) << " k=" << k;
            }
            EXPECT_TRUE(through) << Name(kind);
        }
}

// gZEBMutex once, around the core call only (none for a refused call).
TEST(BoundEntryPoints, Lock)
{
    static std::vector<ZEBMutex*> seen;
    jxla::SetLockHook([](ZEBMutex* g) { seen.push_back(g); });
    for (int kind : {kExp, kPower, kGauss, kLog})
        for (bool refused : {false, true}) {
            seen.clear();
            Inputs s;
            if (refused) s.x.pop_back();
            RealArray y(s.y);
            std::vector<double> out;
            intnum M = 30;
            Call(kind, s, y, out, &M);
            EXPECT_EQ(int(seen.size()), refused ? 0 : 1) << Name(kind);
            for (ZEBMutex* g : seen) EXPECT_EQ(g, &gZEBMutex);
        }
    jxla::SetLockHook(nullptr);
}
