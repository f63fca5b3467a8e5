// Polynomial fits, goodness of fit, outlier removal and the confidence and
// prediction bounds: samples, weights, fixed terms, ranges and coefficients in;
// curves, coefficients, marks and bounds out. Orders and lengths are bounded so
// every call stays a small fit.
#include <cstdint>

#include "Fuzz.h"
#include "kestrel/curvefit.h"

namespace {
using kfuzz::Call;

#define I c.in().Int()
#define D c.in().Double()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

constexpr int32_t kLen = 256;
intnum Order(Call& c) { return static_cast<intnum>(c.in().Int() % 40) - 2; }
intnum Budget(Call& c) { return static_cast<intnum>(c.in().Int() % 20); }

}  // namespace

KFUZZ_REGISTER(
    {"PolyFit_head", ENTRY(auto x = c.In1D<FlNum1D>(kLen); auto y = c.In1D<FlNum1D>(kLen); intnum m = Order(c);
                           intnum alg = I; auto f = c.Out1D<FlNum1D>(); auto k = c.Out1D<FlNum1D>(); floatnum e;
                           c.Run([&] { return PolyFit_head(x, y, m, alg, f, k, &e); });)},
    {"PolyFit80_head", ENTRY(auto x = c.In1D<FlNum1D>(kLen); auto y = c.In1D<FlNum1D>(kLen); intnum m = Order(c);
                             intnum alg = I; auto so = c.In1D<Int1D>(64); auto sc = c.In1D<FlNum1D>(64);
                             auto f = c.Out1D<FlNum1D>(); auto k = c.Out1D<FlNum1D>(); floatnum e;
                             c.Run([&] { return PolyFit80_head(x, y, m, alg, so, sc, f, k, &e); });)},
    {"PolyFit81_head", ENTRY(auto x = c.In1D<FlNum1D>(kLen); auto y = c.In1D<FlNum1D>(kLen); intnum m = Order(c);
                             auto w = c.In1D<FlNum1D>(kLen); intnum alg = I; auto so = c.In1D<Int1D>(64);
                             auto sc = c.In1D<FlNum1D>(64); auto f = c.Out1D<FlNum1D>(); auto k = c.Out1D<FlNum1D>();
                             floatnum e; c.Run([&] { return PolyFit81_head(x, y, m, w, alg, so, sc, f, k, &e); });)},
    {"BiPolyFit_head",
     ENTRY(auto x = c.In1D<FlNum1D>(kLen); auto y = c.In1D<FlNum1D>(kLen); intnum m = Order(c);
           auto w = c.In1D<FlNum1D>(kLen); intnum alg = I; auto so = c.In1D<Int1D>(64); auto sc = c.In1D<FlNum1D>(64);
           auto f = c.Out1D<FlNum1D>(); auto k = c.Out1D<FlNum1D>(); floatnum e, t = D; intnum it = Budget(c);
           intnum isCoef = I;
           c.Run([&] { return BiPolyFit_head(x, y, m, w, alg, so, sc, f, k, &e, t, &it, isCoef); });)},
    {"LARPolyFit_head",
     ENTRY(auto x = c.In1D<FlNum1D>(kLen); auto y = c.In1D<FlNum1D>(kLen); intnum m = Order(c);
           auto w = c.In1D<FlNum1D>(kLen); intnum alg = I; auto so = c.In1D<Int1D>(64); auto sc = c.In1D<FlNum1D>(64);
           auto f = c.Out1D<FlNum1D>(); auto k = c.Out1D<FlNum1D>(); floatnum e, t = D, a = D; intnum it = Budget(c);
           intnum isCoef = I;
           c.Run([&] { return LARPolyFit_head(x, y, m, w, alg, so, sc, f, k, &e, t, &it, a, isCoef); });)},
    {"GoodnessOfFit_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto f = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
                                 sizenum dof = I; floatnum s, r, m;
                                 c.Run([&] { return GoodnessOfFit_head(y, f, w, dof, &s, &r, &m); });)},
    {"RmvOutlierIndx_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
           auto idx = c.In1D<Int1D>(); auto yo = c.Out1D<FlNum1D>(); auto xo = c.Out1D<FlNum1D>();
           auto wo = c.Out1D<FlNum1D>(); auto mk = c.Out1D<Bool1D>();
           c.Run([&] { return RmvOutlierIndx_head(y, x, w, idx, yo, xo, wo, mk); });)},
    {"RmvOutlierRng_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
           auto r = c.In1D<FlNum1D>(); int32 kind = I; auto yo = c.Out1D<FlNum1D>(); auto xo = c.Out1D<FlNum1D>();
           auto wo = c.Out1D<FlNum1D>(); auto ri = c.Out1D<Int1D>();
           c.Run([&] { return RmvOutlierRng_head(y, x, w, r, kind, yo, xo, wo, ri); });)},
    {"ConfBndLinear_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>(); auto uc = c.Out1D<FlNum1D>();
           auto lc = c.Out1D<FlNum1D>(); floatnum d0, d1;
           c.Run([&] { return ConfBndLinear_head(y, x, w, a, b, cl, u, l, uc, lc, &d0, &d1); });)},
    {"ConfBndExp_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>(); auto uc = c.Out1D<FlNum1D>();
           auto lc = c.Out1D<FlNum1D>(); floatnum d0, d1;
           c.Run([&] { return ConfBndExp_head(y, x, w, a, b, cl, u, l, uc, lc, &d0, &d1); });)},
    {"ConfBndPower_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>(); auto uc = c.Out1D<FlNum1D>();
           auto lc = c.Out1D<FlNum1D>(); floatnum d0, d1;
           c.Run([&] { return ConfBndPower_head(y, x, w, a, b, cl, u, l, uc, lc, &d0, &d1); });)},
    {"ConfBndLog_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum B = D, a = D,
           b = D, cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>(); auto uc = c.Out1D<FlNum1D>();
           auto lc = c.Out1D<FlNum1D>(); floatnum d0, d1;
           c.Run([&] { return ConfBndLog_head(y, x, w, B, a, b, cl, u, l, uc, lc, &d0, &d1); });)},
    {"ConfBndGauss_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           s = D, cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>(); auto uc = c.Out1D<FlNum1D>();
           auto lc = c.Out1D<FlNum1D>(); floatnum d0, d1, d2;
           c.Run([&] { return ConfBndGauss_head(y, x, w, a, b, s, cl, u, l, uc, lc, &d0, &d1, &d2); });)},
    {"ConfBndPoly_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
           auto k = c.In1D<FlNum1D>(32); floatnum cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>();
           auto uc = c.Out1D<FlNum1D>(); auto lc = c.Out1D<FlNum1D>(); auto dc = c.Out1D<FlNum1D>();
           c.Run([&] { return ConfBndPoly_head(y, x, w, k, cl, u, l, uc, lc, dc); });)},
    {"PredBndLinear_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>();
           c.Run([&] { return PredBndLinear_head(y, x, w, a, b, cl, u, l); });)},
    {"PredBndExp_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>();
           c.Run([&] { return PredBndExp_head(y, x, w, a, b, cl, u, l); });)},
    {"PredBndPower_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>();
           c.Run([&] { return PredBndPower_head(y, x, w, a, b, cl, u, l); });)},
    {"PredBndLog_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum B = D, a = D,
           b = D, cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>();
           c.Run([&] { return PredBndLog_head(y, x, w, B, a, b, cl, u, l); });)},
    {"PredBndGauss_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>(); floatnum a = D, b = D,
           s = D, cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>();
           c.Run([&] { return PredBndGauss_head(y, x, w, a, b, s, cl, u, l); });)},
    {"PredBndPoly_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
           auto k = c.In1D<FlNum1D>(32); floatnum cl = D; auto u = c.Out1D<FlNum1D>(); auto l = c.Out1D<FlNum1D>();
           c.Run([&] { return PredBndPoly_head(y, x, w, k, cl, u, l); });)});
