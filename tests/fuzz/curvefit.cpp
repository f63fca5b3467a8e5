// Curve fitting: observation matrices, samples and weights in; coefficients, best
// fits and covariances out, with the line fits' code through dsperr.
#include "Fuzz.h"
#include "kestrel/curvefit.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

// Unreduced, so alg and flag can be negative or far beyond the choices a fit knows.
#define I c.in().Int()
// Variadic, because lists such as floatnum a, b, m would otherwise be split into several macro
// arguments.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

}  // namespace

// The general fits cap the observation matrix and both vectors at 4096 elements, while the line
// fits use the harness's default length. LinFit_head takes y as input and output in one, unlike
// the coefficient fits, which only read it. Where a fit reports a code through e as well as by
// return, both go to Worst, so Run receives a single code. The outputs k, f and v are requested
// without an alias candidate.
KFUZZ_REGISTER(
    {"GenLSFit_head", ENTRY(auto h = c.In2D<FlNum2D>(1 << 12); auto y = c.In1D<FlNum1D>(1 << 12);
                            auto s = c.In1D<FlNum1D>(1 << 12); intnum alg = I, flag = I; auto k = c.Out1D<FlNum1D>();
                            auto f = c.Out1D<FlNum1D>(); auto v = c.Out2D<FlNum2D>(); floatnum m;
                            c.Run([&] { return GenLSFit_head(h, y, s, alg, flag, k, f, v, &m); });)},
    {"GenLSFit80_head", ENTRY(auto h = c.In2D<FlNum2D>(1 << 12); auto y = c.In1D<FlNum1D>(1 << 12);
                              auto w = c.In1D<FlNum1D>(1 << 12); intnum alg = I, flag = I; auto k = c.Out1D<FlNum1D>();
                              auto f = c.Out1D<FlNum1D>(); auto v = c.Out2D<FlNum2D>(); floatnum m;
                              c.Run([&] { return GenLSFit80_head(h, y, w, alg, flag, k, f, v, &m); });)},
    {"LinFit_head", ENTRY(auto y = c.InOut1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
                          floatnum a, b, m; c.Run([&] { return LinFit_head(y, x, w, &a, &b, &m); });)},
    {"LinFitCoef_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); floatnum a, b; errnum e;
                              c.Run([&] { return Worst(LinFitCoef_head(y, x, &a, &b, &e), e); });)},
    {"LinFitCoef80_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
                                floatnum a, b; errnum e;
                                c.Run([&] { return Worst(LinFitCoef80_head(y, x, w, &a, &b, &e), e); });)});
