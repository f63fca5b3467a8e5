// Bounded exponential, power, Gaussian-peak and logarithmic fits: samples, weights,
// initial coefficients and bound arrays of any size in; coefficients, the residue
// and the curve over y out (kept, at its size, when a budget ends unconverged).
// Budgets are small (a negative one, no limit, included).
#include <cstdint>

#include "Fuzz.h"
#include "kestrel/curvefit.h"

namespace {
using kfuzz::Call;

// Each use is a separate read, and declarations run in order, so moving one inside an entry
// changes what a stored input decodes to.
#define I c.in().Int()
#define D c.in().Double()
// Takes variable arguments so that the bare commas in a body's declaration lists survive the
// expansion.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Runs from -19 to 19, since the remainder follows the sign of the dividend: 45 gives 5, -45 gives
// -5, and 40 gives a budget of zero.
intnum Budget(Call& c) { return static_cast<intnum>(c.in().Int() % 20); }
// Applies to the samples and weights; coefficients and bounds stop at 8 elements, enough to be too
// short or too long for these models.
constexpr int32_t kLen = 256;

}  // namespace

// The cast of alg keeps the low 16 bits, so 65538 arrives as 2 and -1 as 65535. KeepsOutputsOn
// comes before Run, so the exempt code is known by the time the call is made. In the logarithmic
// fit B is an input drawn after alg, while a, s and r in the same declaration are results.
KFUZZ_REGISTER(
    {"BoundExpFit_head",
     ENTRY(auto y = c.InOut1D<FlNum1D>(kLen); auto x = c.In1D<FlNum1D>(kLen); auto w = c.In1D<FlNum1D>(kLen);
           floatnum t = D; intnum it = Budget(c); auto k = c.In1D<FlNum1D>(8); auto lo = c.In1D<FlNum1D>(8);
           auto hi = c.In1D<FlNum1D>(8); uint16_t alg = static_cast<uint16_t>(I); floatnum a, b, o, r;
           c.KeepsOutputsOn({-20062});
           c.Run([&] { return BoundExpFit_head(y, x, w, t, &it, k, lo, hi, alg, &a, &b, &o, &r); });)},
    {"BoundPowerFit_head",
     ENTRY(auto y = c.InOut1D<FlNum1D>(kLen); auto x = c.In1D<FlNum1D>(kLen); auto w = c.In1D<FlNum1D>(kLen);
           floatnum t = D; intnum it = Budget(c); auto k = c.In1D<FlNum1D>(8); auto lo = c.In1D<FlNum1D>(8);
           auto hi = c.In1D<FlNum1D>(8); uint16_t alg = static_cast<uint16_t>(I); floatnum a, b, o, r;
           c.KeepsOutputsOn({-20062});
           c.Run([&] { return BoundPowerFit_head(y, x, w, t, &it, k, lo, hi, alg, &a, &b, &o, &r); });)},
    {"BoundGaussianFit_head",
     ENTRY(auto y = c.InOut1D<FlNum1D>(kLen); auto x = c.In1D<FlNum1D>(kLen); auto w = c.In1D<FlNum1D>(kLen);
           floatnum t = D; intnum it = Budget(c); auto k = c.In1D<FlNum1D>(8); auto lo = c.In1D<FlNum1D>(8);
           auto hi = c.In1D<FlNum1D>(8); uint16_t alg = static_cast<uint16_t>(I); floatnum a, b, d, o, r;
           c.KeepsOutputsOn({-20062});
           c.Run([&] { return BoundGaussianFit_head(y, x, w, t, &it, k, lo, hi, alg, &a, &b, &d, &o, &r); });)},
    {"BoundLogFit_head",
     ENTRY(auto y = c.InOut1D<FlNum1D>(kLen); auto x = c.In1D<FlNum1D>(kLen); auto w = c.In1D<FlNum1D>(kLen);
           floatnum t = D; intnum it = Budget(c); auto k = c.In1D<FlNum1D>(8); auto lo = c.In1D<FlNum1D>(8);
           auto hi = c.In1D<FlNum1D>(8); uint16_t alg = static_cast<uint16_t>(I); floatnum B = D, a, s, r;
           c.KeepsOutputsOn({-20062});
           c.Run([&] { return BoundLogFit_head(y, x, w, t, &it, k, lo, hi, alg, B, &a, &s, &r); });)});
