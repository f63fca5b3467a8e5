// Least-absolute-residual and bisquare fits: samples, weights, designs and initial
// coefficients in; coefficients, the curve over y (isCoef 0) or nothing else
// (isCoef nonzero: y is then an input only), weights of the weighted general form.
// Iteration limits and lengths are bounded: every pass is a full inner fit.
#include <cstdint>

#include "Fuzz.h"
#include "kestrel/curvefit.h"

namespace {
using kfuzz::Call;

// Each use of this macro is a fresh read from the input, so `intnum alg = I, flag = I` draws two
// separate values. It expands to an expression on `c`, so it works only where the Call is in scope
// under that name. Defined after the includes, it cannot rewrite an `I` inside a header.
#define I c.in().Int()
// Initializers within one declaration run left to right, so `t = D, at = D` always reads t first.
// Written straight into a call's argument list, the same reads would come in an order the language
// does not fix, which is why entries decode into locals before calling.
#define D c.in().Double()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// The remainder keeps the sign of the draw, so the limit lies in -19..19: 47 gives 7, 40 gives 0
// and -47 gives -7. Zero and negative limits therefore still reach the fits. Entries store the
// result in a local because the fits take the limit by address.
intnum Budget(Call& c) { return static_cast<intnum>(c.in().Int() % 20); }
// Cap passed for y, x and w alike. Each of them comes from its own draw, so nothing here ties
// their lengths together and mismatched arrays can reach a fit. The design matrices use their own
// cap of 1 << 10, and the initial coefficients one of 8.
constexpr int32_t kLen = 256;

// y as an output only when the curve replaces it.
FlNum1DH Y(Call& c, intnum isCoef) { return isCoef == 0 ? c.InOut1D<FlNum1D>(kLen) : c.In1D<FlNum1D>(kLen); }

}  // namespace

// In the curve-specific fits ic is decoded first, because Y needs it to choose between an in-out
// and an input array. `I % 2` yields -1, 0 or 1: a draw of 4 gives 0 and lets the curve replace y,
// while 7 and -7 give 1 and -1, which both leave y an input. `I % 3` can be negative too, and the
// cast to uint16_t turns -1 into 65535, so alg is 0, 1, 2, 65534 or 65535. The declarations fix
// the reading order, so moving one changes what a stored input decodes to.
KFUZZ_REGISTER(
    {"GenLARFit_head", ENTRY(auto h = c.In2D<FlNum2D>(1 << 10); auto y = c.In1D<FlNum1D>(kLen);
                             auto w = c.In1D<FlNum1D>(kLen); intnum alg = I, flag = I; floatnum t = D, at = D;
                             intnum it = Budget(c); auto k = c.Out1D<FlNum1D>(); auto f = c.Out1D<FlNum1D>();
                             auto v = c.Out2D<FlNum2D>(); floatnum m;
                             c.Run([&] { return GenLARFit_head(h, y, w, alg, flag, t, at, &it, k, f, v, &m); });)},
    {"GenBisquareFit_head", ENTRY(auto h = c.In2D<FlNum2D>(1 << 10); auto y = c.In1D<FlNum1D>(kLen);
                                  auto w = c.In1D<FlNum1D>(kLen); intnum alg = I, flag = I; floatnum t = D;
                                  intnum it = Budget(c); auto k = c.Out1D<FlNum1D>(); auto f = c.Out1D<FlNum1D>();
                                  auto v = c.Out2D<FlNum2D>(); floatnum m;
                                  c.Run([&] { return GenBisquareFit_head(h, y, w, alg, flag, t, &it, k, f, v, &m); });)},
    {"GenBisquareFit_Weight_head",
     ENTRY(auto h = c.In2D<FlNum2D>(1 << 10); auto y = c.In1D<FlNum1D>(kLen); auto w = c.InOut1D<FlNum1D>(kLen);
           intnum alg = I, flag = I; floatnum t = D; intnum it = Budget(c); auto k = c.Out1D<FlNum1D>();
           auto f = c.Out1D<FlNum1D>(); auto v = c.Out2D<FlNum2D>(); floatnum m;
           c.Run([&] { return GenBisquareFit_Weight_head(h, y, w, alg, flag, t, &it, k, f, v, &m); });)},
    {"LARLinearFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                                auto w = c.In1D<FlNum1D>(kLen); floatnum t = D, at = D; floatnum s, b, m;
                                intnum it = Budget(c);
                                c.Run([&] { return LARLinearFit_head(y, x, w, t, &s, &b, &m, &it, at, ic); });)},
    {"LARExpFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                             auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; auto k = c.In1D<FlNum1D>(8);
                             uint16_t alg = static_cast<uint16_t>(I % 3); floatnum a, b, m; intnum it = Budget(c);
                             floatnum at = D;
                             c.Run([&] { return LARExpFit_head(y, x, w, t, k, alg, &a, &b, &m, &it, at, ic); });)},
    {"LARGaussFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                               auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; auto k = c.In1D<FlNum1D>(8);
                               floatnum a, b, s, m; intnum it = Budget(c); floatnum at = D;
                               c.Run([&] { return LARGaussFit_head(y, x, w, t, k, &a, &b, &s, &m, &it, at, ic); });)},
    {"LARLogFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                             auto w = c.In1D<FlNum1D>(kLen); floatnum B = D, t = D, at = D; floatnum a, s, m;
                             intnum it = Budget(c);
                             c.Run([&] { return LARLogFit_head(y, x, w, B, t, &a, &s, &m, &it, at, ic); });)},
    {"LARPowerFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                               auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; auto k = c.In1D<FlNum1D>(8);
                               floatnum a, b, m; intnum it = Budget(c); floatnum at = D;
                               c.Run([&] { return LARPowerFit_head(y, x, w, t, k, &a, &b, &m, &it, at, ic); });)},
    {"BiLinearFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                               auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; floatnum s, b, m; intnum it = Budget(c);
                               c.Run([&] { return BiLinearFit_head(y, x, w, t, &s, &b, &m, &it, ic); });)},
    {"BiExpFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                            auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; auto k = c.In1D<FlNum1D>(8);
                            uint16_t alg = static_cast<uint16_t>(I % 3); floatnum a, b, m; intnum it = Budget(c);
                            floatnum at = D;
                            c.Run([&] { return BiExpFit_head(y, x, w, t, k, alg, &a, &b, &m, &it, at, ic); });)},
    {"BiGaussFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                              auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; auto k = c.In1D<FlNum1D>(8);
                              floatnum a, b, s, m; intnum it = Budget(c); floatnum at = D;
                              c.Run([&] { return BiGaussFit_head(y, x, w, t, k, &a, &b, &s, &m, &it, at, ic); });)},
    {"BiLogFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                            auto w = c.In1D<FlNum1D>(kLen); floatnum B = D, t = D; floatnum a, s, m;
                            intnum it = Budget(c);
                            c.Run([&] { return BiLogFit_head(y, x, w, B, t, &a, &s, &m, &it, ic); });)},
    {"BiPowerFit_head", ENTRY(intnum ic = I % 2; auto y = Y(c, ic); auto x = c.In1D<FlNum1D>(kLen);
                              auto w = c.In1D<FlNum1D>(kLen); floatnum t = D; auto k = c.In1D<FlNum1D>(8);
                              floatnum a, b, m; intnum it = Budget(c); floatnum at = D;
                              c.Run([&] { return BiPowerFit_head(y, x, w, t, k, &a, &b, &m, &it, at, ic); });)});
