// Interpolation: interpolants at one abscissa, spline derivatives and evaluation, the
// smoothing spline over y and the B-spline curve with its control points.
#include "Fuzz.h"
#include "kestrel/curvefit.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

// Used unreduced for the B-spline degree, control point count and method, so zero, negative and
// huge values get through.
#define I c.in().Int()
#define D c.in().Double()
// Variadic, since the comma in floatnum v, est would otherwise end the argument.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Bounds the polynomial and rational tables and the B-spline weights and parameters; the spline
// entries take the harness's default length instead.
constexpr int32_t kTable = 1 << 12;

}  // namespace

// SpInterp_head takes the addresses of the three handles, one level of indirection more than its
// neighbours, which take the handles themselves. Spline_head may get x as its output y2, and on
// -20008 that output is expected to stay as it was. The B-spline points in y are read as input and
// also marked as an output, under a null test because the handle can be null; the same y is
// offered as the alias for the control points, so both results can share one array.
KFUZZ_REGISTER(
    {"PolyInterp_head", ENTRY(auto y = c.In1D<FlNum1D>(kTable); auto x = c.In1D<FlNum1D>(kTable); floatnum at = D;
                              floatnum v, est; errnum e;
                              c.Run([&] { return Worst(PolyInterp_head(y, x, &at, &v, &est, &e), e); });)},
    {"RatInterp_head", ENTRY(auto y = c.In1D<FlNum1D>(kTable); auto x = c.In1D<FlNum1D>(kTable); floatnum at = D;
                             floatnum v, est; errnum e;
                             c.Run([&] { return Worst(RatInterp_head(y, x, &at, &v, &est, &e), e); });)},
    {"Spline_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); floatnum a = D, b = D;
                          auto y2 = c.Out1D<FlNum1D>(x); errnum e; c.KeepsOutputsOn({-20008});
                          c.Run([&] { return Worst(Spline_head(y, x, &a, &b, y2, &e), e); });)},
    {"SpInterp_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto y2 = c.In1D<FlNum1D>();
                            floatnum at = D, v; errnum e;
                            c.Run([&] { return Worst(SpInterp_head(&y, &x, &y2, &at, &v, &e), e); });)},
    {"CubicSplineFit_head", ENTRY(auto y = c.InOut1D<FlNum1D>(); auto x = c.In1D<FlNum1D>(); auto w = c.In1D<FlNum1D>();
                                  auto l = c.In1D<FlNum1D>(); floatnum p = D, m;
                                  c.Run([&] { return CubicSplineFit_head(y, x, w, l, p, &m); });)},
    {"BSplineFit_head", ENTRY(auto y = c.In2D<FlNum2D>(1 << 10, 1 << 10); auto w = c.In1D<FlNum1D>(kTable);
                              auto p = c.In1D<FlNum1D>(kTable); sizenum deg = I, ncp = I; int32 method = I;
                              auto cp = c.Out2D<FlNum2D>(y); floatnum m; if (y) c.MarkOutput(y);
                              // A refused resize of the control points returns the host's
                              // code at once with nothing changed (the harness injects -1).
                              c.KeepsOutputsOn({-1});
                              c.Run([&] { return BSplineFit_head(y, w, p, deg, ncp, method, cp, &m); });)});
