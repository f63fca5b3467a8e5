// Bounded straight lines: samples, weights and bound arrays (short, empty, NaN,
// reversed, equal) in; the coefficients, the error scalar and the line over y out.
#include "Fuzz.h"
#include "kestrel/curvefit.h"

namespace {
using kfuzz::Call;

#define D c.in().Double()
// The body is variadic because declarations such as floatnum s, b, r hold commas that the
// preprocessor would otherwise take for argument breaks.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// The remainder keeps the sign of the dividend, so the budget runs from -29 to 29: 65 gives 5 and
// -65 gives -5.
intnum Budget(Call& c) { return static_cast<intnum>(c.in().Int() % 30); }
// Caps each of y, x and w; the bound arrays take 4 instead, which leaves room for fewer, as many
// or more than a line's two coefficients.
constexpr int32_t kLen = 512;

}  // namespace

// The iterative fits get the budget by address and can write back to it. The closure captures by
// reference, so the call works on the locals decoded just before it.
KFUZZ_REGISTER(
    {"BoundLinearFit_head", ENTRY(auto y = c.InOut1D<FlNum1D>(kLen); auto x = c.In1D<FlNum1D>(kLen);
                                  auto w = c.In1D<FlNum1D>(kLen); auto lo = c.In1D<FlNum1D>(4);
                                  auto hi = c.In1D<FlNum1D>(4); floatnum s, b, r;
                                  c.Run([&] { return BoundLinearFit_head(y, x, w, lo, hi, &s, &b, &r); });)},
    {"BoundLinearFitBi_head", ENTRY(auto y = c.InOut1D<FlNum1D>(kLen); auto x = c.In1D<FlNum1D>(kLen);
                                    auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; intnum it = Budget(c);
                                    auto lo = c.In1D<FlNum1D>(4); auto hi = c.In1D<FlNum1D>(4); floatnum s, b, m;
                                    c.Run([&] { return BoundLinearFitBi_head(y, x, w, t, &it, lo, hi, &s, &b, &m); });)},
    {"BoundLinearFitLAR_head", ENTRY(auto y = c.InOut1D<FlNum1D>(kLen); auto x = c.In1D<FlNum1D>(kLen);
                                     auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; intnum it = Budget(c);
                                     auto lo = c.In1D<FlNum1D>(4); auto hi = c.In1D<FlNum1D>(4); floatnum s, b, m;
                                     c.Run([&] { return BoundLinearFitLAR_head(y, x, w, t, &it, lo, hi, &s, &b, &m); });)});
