// Exponential, power, logarithmic and Gaussian-peak fits: samples, weights or standard
// deviations and initial coefficients in; coefficients, curve over y and MSE out.
// Step budgets are bounded here (the descent may legitimately take every step it is
// given), everything else is as decoded.
#include <cstdint>

#include "Fuzz.h"
#include "kestrel/curvefit.h"

namespace {
using kfuzz::Call;

#define I c.in().Int()
#define D c.in().Double()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

intnum Budget(Call& c) { return static_cast<intnum>(c.in().Int() % 300); }

}  // namespace

KFUZZ_REGISTER(
    {"ExpFitCoef_head", ENTRY(auto y = c.In1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12); floatnum a, b;
                              c.Run([&] { return ExpFitCoef_head(y, x, &a, &b); });)},
    {"ExpFitCoef80_head", ENTRY(auto y = c.In1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12);
                                auto w = c.In1D<FlNum1D>(1 << 12); intnum alg = I % 3; floatnum tol = D;
                                auto k = c.In1D<FlNum1D>(8); floatnum a, b; intnum it = Budget(c); floatnum at = D;
                                c.Run([&] { return ExpFitCoef80_head(y, x, w, alg, tol, k, &a, &b, &it, at); });)},
    {"ExpFit_head", ENTRY(auto y = c.InOut1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12);
                          auto s = c.In1D<FlNum1D>(1 << 12); floatnum a, b, m;
                          c.Run([&] { return ExpFit_head(y, x, s, &a, &b, &m); });)},
    {"ExpFit80_head", ENTRY(auto y = c.InOut1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12);
                            auto w = c.In1D<FlNum1D>(1 << 12); floatnum tol = D; auto k = c.In1D<FlNum1D>(8);
                            uint16_t alg = static_cast<uint16_t>(I % 3); floatnum a, b, m; intnum it = Budget(c);
                            floatnum at = D;
                            c.Run([&] { return ExpFit80_head(y, x, w, tol, k, alg, &a, &b, &m, &it, at); });)},
    {"PowerFitCoef_head", ENTRY(auto y = c.In1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12);
                                auto w = c.In1D<FlNum1D>(1 << 12); floatnum tol = D; auto k = c.In1D<FlNum1D>(8);
                                floatnum a, b; intnum it = Budget(c); floatnum at = D;
                                c.Run([&] { return PowerFitCoef_head(y, x, w, tol, k, &a, &b, &it, at); });)},
    {"PowerFit_head", ENTRY(auto y = c.InOut1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12);
                            auto w = c.In1D<FlNum1D>(1 << 12); floatnum tol = D; auto k = c.In1D<FlNum1D>(8);
                            floatnum a, b, m; intnum it = Budget(c); floatnum at = D;
                            c.Run([&] { return PowerFit_head(y, x, w, tol, k, &a, &b, &m, &it, at); });)},
    {"LogFitCoef_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
                              floatnum B = D, a, k; c.Run([&] { return LogFitCoef_head(y, x, w, B, &a, &k); });)},
    {"LogFit_head", ENTRY(auto y = c.InOut1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
                          floatnum B = D, a, k, m; c.Run([&] { return LogFit_head(y, x, w, B, &a, &k, &m); });)},
    {"GaussianPeakFitCoef_head",
     ENTRY(auto y = c.In1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12); auto w = c.In1D<FlNum1D>(1 << 12);
           floatnum tol = D; auto k = c.In1D<FlNum1D>(8); floatnum a, b, s; intnum it = Budget(c); floatnum at = D;
           c.Run([&] { return GaussianPeakFitCoef_head(y, x, w, tol, k, &a, &b, &s, &it, at); });)},
    {"GaussianPeakFit_head",
     ENTRY(auto y = c.InOut1D<FlNum1D>(1 << 12); auto x = c.In1D<FlNum1D>(1 << 12); auto w = c.In1D<FlNum1D>(1 << 12);
           floatnum tol = D; auto k = c.In1D<FlNum1D>(8); floatnum a, b, s, m; intnum it = Budget(c); floatnum at = D;
           c.Run([&] { return GaussianPeakFit_head(y, x, w, tol, k, &a, &b, &s, &m, &it, at); });)});
