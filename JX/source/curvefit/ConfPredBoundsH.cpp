// Confidence and prediction bounds of the six models. Every entry point sizes its
// outputs, runs its core under the lock and, on a negative code, empties its arrays
// and sets its half-width scalars to 0.0.
#include <initializer_list>

#include "JX/source/curvefit/CFFrame.h"
#include "curveFit/PolyFitBounds.h"
#include "kestrel/curvefit.h"

namespace {

// Turns array handles into raw pointers for twelve bound cores, six for confidence and six for
// prediction. An entry point describes its call in a Frame, built by Two for the models with a
// fixed number of coefficients or by Poly for the polynomial, and hands it to Run with a lambda
// that calls its core. Run checks the inputs, resizes the outputs, then fetches the data pointers
// and calls the lambda. The place of a handle in the outs list decides both its size and its index
// in d, so the list and the lambda must agree.
struct Frame {
    FlNum1DH yH, xH, weightH;
    // Minimum sample count of the two- and three-coefficient forms (0: polynomial).
    int32 minN;
    // Returned when n is below minN. Poly leaves it 0, since its minN of 0 turns that check off.
    errnum fewCode;
    FlNum1DH polyCoefH;  // polynomial forms
    // Null for models without a base, which skips the sign check. Otherwise it points at the entry
    // point's own parameter, which outlives the Run call.
    const floatnum* logBase;
    // Filled from index 0: the upper and lower curves, then the coefficient arrays.
    // ConfBndPoly_head uses all five slots, and the builders do not check for a longer list.
    FlNum1DH outs[5];
    int32 nOuts;
    // Two stores 2 or 3 here; Poly stores 0 and Run takes the count from polyCoefH instead.
    int32 p;  // coefficient count (sizes of the coefficient outputs)
    // Needed for the failure path alone: the lambdas hand the same pointers to the cores
    // themselves. Slots without a half-width stay null and are skipped.
    floatnum* scalars[3];
};

// The first failing check decides the code: a log base of 0 with two samples gives
// kMustBePositiveErr, not the too-few-samples code. Every return goes through settle, so a refusal
// before the core runs leaves the outputs in the same state as a failure inside it.
template <class Core>
int32 Run(const Frame& f, Core&& core)
{
    const int32 n = jx::Count(f.yH);
    // Tests for a negative code, so a positive warning passes through with the arrays and
    // half-widths kept.
    auto settle = [&](errnum e) {
        if (e < 0) {
            for (int32 i = 0; i < f.nOuts; ++i) jx::Empty(f.outs[i]);
            for (floatnum* s : f.scalars)
                if (s) *s = 0.0;  // 0.0, not NaN, for the half-widths
        }
        return e;
    };
    if (f.logBase && *f.logBase <= 0.0) return settle(kx::kMustBePositiveErr);
    // One sample more than there are coefficients: three for the p of 2 models, four for the
    // Gaussian. For a polynomial, minN is 0 and no minimum is tested here.
    if (f.minN > 0 && n < f.minN) return settle(f.fewCode);
    // An empty weight handle passes and reaches the core as a null pointer.
    if (!jxcf::SameLength(f.xH, n) || !jxcf::WeightsFit(f.weightH, n)) return settle(kx::kSizeMismatchErr);
    if (f.minN == 0 && jx::Count(f.polyCoefH) <= 0) return settle(kx::kEmptyArrayErr);
    // An output given as an input handle (or two outputs as one) would be resized
    // under the core that reads it: refused.
    for (int32 i = 0; i < f.nOuts; ++i) {
        if (jx::SameHandle(f.outs[i], f.yH) || jx::SameHandle(f.outs[i], f.xH) ||
            jx::SameHandle(f.outs[i], f.weightH) || jx::SameHandle(f.outs[i], f.polyCoefH))
            return settle(kx::kSizeMismatchErr);
        // Running j below i compares each pair of outputs once; the five outputs of
        // ConfBndPoly_head make ten comparisons.
        for (int32 j = 0; j < i; ++j)
            if (jx::SameHandle(f.outs[i], f.outs[j])) return settle(kx::kSizeMismatchErr);
    }
    // minN of 0 marks the polynomial form; three coefficients in polyCoefH give coefficient
    // outputs of three elements.
    const int32 p = f.minN == 0 ? jx::Count(f.polyCoefH) : f.p;
    for (int32 i = 0; i < f.nOuts; ++i) {
        // The first two outputs are curves over the samples, the rest hold one value per
        // coefficient. A Gaussian confidence call with 100 samples gets sizes 100, 100, 3 and 3.
        errnum e = jxcf::Size(f.outs[i], i < 2 ? n : p);
        // Stopping midway still goes through settle, which also empties the outputs that were
        // already resized.
        if (e != 0) return settle(e);
    }
    floatnum* d[5] = {};
    // Fetched after the last resize, because resizing can move the block behind a handle. Entries
    // past nOuts stay null.
    for (int32 i = 0; i < f.nOuts; ++i) d[i] = jx::Data(f.outs[i]);
    const errnum e = jxcf::Locked([&] {
        // The core takes x before y, although the entry points list yH first.
        return core(jx::Data(f.xH), jx::Data(f.yH), jxcf::Weights(f.weightH), n, d);
    });
    return settle(e);
}

// Serves the three-coefficient Gaussian too, through p = 3. The lists are copied without a bounds
// check, so they must fit the five outs and three scalars of Frame.
Frame Two(FlNum1DH yH, FlNum1DH xH, FlNum1DH wH, std::initializer_list<FlNum1DH> outs,
          std::initializer_list<floatnum*> scalars, const floatnum* logBase = nullptr, int32 p = 2)
{
    // The initializer is positional, so a new or moved field in Frame has to be matched here and
    // in Poly. A p other than 3 gets the three-sample minimum and its code.
    Frame f{yH, xH, wH, p == 3 ? 4 : 3, p == 3 ? kx::kFewerThan4Err : kx::kFewerThan3Err, nullptr, logBase, {}, 0,
            p, {}};
    int32 k = 0;
    for (floatnum* s : scalars) f.scalars[k++] = s;
    for (FlNum1DH h : outs) f.outs[f.nOuts++] = h;
    return f;
}

// The 0 for minN is what Run recognises as the polynomial form. No scalars are set, because the
// polynomial half-widths come back as an array, deltaCoefH.
Frame Poly(FlNum1DH yH, FlNum1DH xH, FlNum1DH wH, FlNum1DH coefH, std::initializer_list<FlNum1DH> outs)
{
    Frame f{yH, xH, wH, 0, 0, coefH, nullptr, {}, 0, 0, {}};
    for (FlNum1DH h : outs) f.outs[f.nOuts++] = h;
    return f;
}

}  // namespace

// The pattern for the confidence forms: d[0] to d[3] follow the order of the outs list, and the
// half-width pointers are given twice, to Two for the reset on failure and to the core for the
// result.
int32 ConfBndLinear_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum slope, floatnum intercept,
                         floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH,
                         FlNum1DH lowerCoefH, floatnum* deltaSlope, floatnum* deltaIntcpt)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH, upperCoefH, lowerCoefH}, {deltaSlope, deltaIntcpt}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxConfBndLinear(x, y, w, n, slope, intercept, confLevel, d[0], d[1], d[2], d[3],
                                          deltaSlope, deltaIntcpt);
               });
}

int32 ConfBndExp_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum damping,
                      floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH,
                      FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaDamp)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH, upperCoefH, lowerCoefH}, {deltaAmp, deltaDamp}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxConfBndExp(x, y, w, n, amplitude, damping, confLevel, d[0], d[1], d[2], d[3], deltaAmp,
                                       deltaDamp);
               });
}

int32 ConfBndPower_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum power,
                        floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH,
                        FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaPow)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH, upperCoefH, lowerCoefH}, {deltaAmp, deltaPow}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxConfBndPower(x, y, w, n, amplitude, power, confLevel, d[0], d[1], d[2], d[3], deltaAmp,
                                         deltaPow);
               });
}

// Passing &logBase to Two is what turns on the check for a positive base; the core receives the
// value through the lambda.
int32 ConfBndLog_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum amplitude,
                      floatnum scale, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH,
                      FlNum1DH upperCoefH, FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaScl)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH, upperCoefH, lowerCoefH}, {deltaAmp, deltaScl}, &logBase),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxConfBndLog(x, y, w, n, logBase, amplitude, scale, confLevel, d[0], d[1], d[2], d[3],
                                       deltaAmp, deltaScl);
               });
}

// The final 3 raises the minimum to four samples and gives upperCoefH and lowerCoefH three
// elements; the third scalar is the half-width of the deviation.
int32 ConfBndGauss_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum center,
                        floatnum deviation, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH,
                        FlNum1DH upperCoefH, FlNum1DH lowerCoefH, floatnum* deltaAmp, floatnum* deltaCnt,
                        floatnum* deltaDev)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH, upperCoefH, lowerCoefH}, {deltaAmp, deltaCnt, deltaDev},
                   nullptr, 3),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxConfBndGauss(x, y, w, n, amplitude, center, deviation, confLevel, d[0], d[1], d[2], d[3],
                                         deltaAmp, deltaCnt, deltaDev);
               });
}

// deltaCoefH is the fifth output, so it arrives as d[4] and is sized like the coefficients.
int32 ConfBndPoly_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH polyCoefH, floatnum confLevel,
                       FlNum1DH upperBndH, FlNum1DH lowerBndH, FlNum1DH upperCoefH, FlNum1DH lowerCoefH,
                       FlNum1DH deltaCoefH)
{
    return Run(Poly(yH, xH, weightH, polyCoefH, {upperBndH, lowerBndH, upperCoefH, lowerCoefH, deltaCoefH}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxConfBndPoly(x, y, w, n, jx::Data(polyCoefH), jx::Count(polyCoefH), confLevel, d[0], d[1],
                                        d[2], d[3], d[4]);
               });
}

// The pattern for the prediction forms: two curves and no coefficient bounds, so the scalar list
// is empty and a failure has just the two arrays to clear.
int32 PredBndLinear_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum slope, floatnum intercept,
                         floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH}, {}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxPredBndLinear(x, y, w, n, slope, intercept, confLevel, d[0], d[1]);
               });
}

int32 PredBndExp_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum damping,
                      floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH}, {}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxPredBndExp(x, y, w, n, amplitude, damping, confLevel, d[0], d[1]);
               });
}

int32 PredBndPower_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum power,
                        floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH}, {}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxPredBndPower(x, y, w, n, amplitude, power, confLevel, d[0], d[1]);
               });
}

int32 PredBndLog_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum logBase, floatnum amplitude,
                      floatnum scale, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH}, {}, &logBase),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxPredBndLog(x, y, w, n, logBase, amplitude, scale, confLevel, d[0], d[1]);
               });
}

// p sizes nothing here, as there are no coefficient outputs, but 3 is still needed for the
// four-sample minimum.
int32 PredBndGauss_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum amplitude, floatnum center,
                        floatnum deviation, floatnum confLevel, FlNum1DH upperBndH, FlNum1DH lowerBndH)
{
    return Run(Two(yH, xH, weightH, {upperBndH, lowerBndH}, {}, nullptr, 3),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxPredBndGauss(x, y, w, n, amplitude, center, deviation, confLevel, d[0], d[1]);
               });
}

// Both outputs have n elements, yet an empty polyCoefH is still refused by Run.
int32 PredBndPoly_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, FlNum1DH polyCoefH, floatnum confLevel,
                       FlNum1DH upperBndH, FlNum1DH lowerBndH)
{
    return Run(Poly(yH, xH, weightH, polyCoefH, {upperBndH, lowerBndH}),
               [&](floatnum* x, floatnum* y, floatnum* w, int32 n, floatnum** d) {
                   return qxPredBndPoly(x, y, w, n, jx::Data(polyCoefH), jx::Count(polyCoefH), confLevel, d[0], d[1]);
               });
}
