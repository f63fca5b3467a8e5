// Complex multiple roots and the complex polynomial GCD. Both run one SVD per trial
// degree (O(n^4) in all), so the polynomials stay at 40 coefficients. The root finder
// empties its coefficient array on an error, so that array is checked as an output.
#include "Fuzz.h"
#include "kestrel/numeric.h"

namespace {
using kfuzz::Call;

#define D c.in().Double()
#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

constexpr int32_t kPoly = 40;

}  // namespace

KFUZZ_REGISTER(
    {"CxMultPolyRoots_head", ENTRY(auto p = c.InOut1D<CxFlNum1D>(kPoly); intnum doRef = I; floatnum tol = D;
                                   auto a = c.Out1D<CxFlNum1D>(); auto r = c.Out1D<CxFlNum1D>(a);
                                   auto m = c.Out1D<Int1D>();
                                   c.Run([&] { return CxMultPolyRoots_head(p, doRef, tol, a, r, m); });)},
    {"CxPolyGCD_H", ENTRY(auto p = c.In1D<CxFlNum1D>(kPoly); auto q = c.In1D<CxFlNum1D>(kPoly); floatnum tol = D;
                          auto u = c.Out1D<CxFlNum1D>(p); auto v = c.Out1D<CxFlNum1D>(q);
                          auto w = c.Out1D<CxFlNum1D>(); intnum isLCM = I;
                          c.Run([&] { return CxPolyGCD_H(p, q, tol, u, v, w, isLCM); });)});
