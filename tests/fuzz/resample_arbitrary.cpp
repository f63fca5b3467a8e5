// Arbitrary-rate resampling: the stream state record (held offsets, counts, periods,
// buffers of any size or none) and the configuration are hostile. The work of a call
// grows with the number of outputs times the window, so the input stays at 2^12
// samples, the prototype at 64 taps, and finite periods and times that the library
// accepts are pulled into ranges where a call stays near 2^23 products; the values it
// must refuse (NaN, infinities, 1e12 and beyond) pass unchanged.
#include <cmath>

#include "Fuzz.h"
#include "kestrel/resample.h"

namespace {
using kfuzz::Call;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

constexpr int32_t kIn = 1 << 12;
constexpr int32_t kTaps = 64;

sizenum MaxDec(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() : k % 17;
}

// A period: hostile values kept; accepted ones held within [1/32, 256].
double Period(Call& c)
{
    double T = c.in().Double();
    if (std::isfinite(T) && T > 0 && T < 1e11) T = std::fmin(std::fmax(T, 1.0 / 32), 256.0);
    return T;
}

// A time: hostile values kept; accepted ones held within [-2^12, 2^13].
double Time(double t)
{
    if (std::isfinite(t) && std::fabs(t) < 1e9) t = std::fmin(std::fmax(t, -4096.0), 8192.0);
    return t;
}

JX_PFILTER Prototype(Call& c) { return JX_PFILTER{c.In1D<FlNum1D>(kTaps), MaxDec(c)}; }

JX_RESAMPLE_CONFIG Config(Call& c)
{
    JX_RESAMPLE_CONFIG cfg{};
    cfg.T = Period(c);
    cfg.timing_jitter = c.in().Int();
    cfg.start_time = Time(c.in().Double());
    cfg.prototype_filter = Prototype(c);
    return cfg;
}

// A held state: small buffers or none, any counts and timing.
template <class State, class Block>
State HeldState(Call& c)
{
    State s{};
    s.preConditionBufferH = c.In1D<Block>(256);
    s.preConditionLen = c.in().Bool() ? c.in().Int() : c.in().U8() % 64;
    s.extractFilterBufferH = c.In1D<FlNum1D>(256);
    s.extractFilterScaling = c.in().Double();
    s.extractFilterLeftLen = c.in().Int();
    s.extractFilterRightLen = c.in().Int();
    s.extractFilterMethod = c.in().Int();
    s.T = Period(c);
    s.offset = c.in().Bool() ? c.in().Double() : 0.0;
    s.index = c.in().Bool() ? c.in().Int() : static_cast<int8_t>(c.in().U8());
    return s;
}

template <class Block>
Block** Either(Call& c, Block** a, Block** b)
{
    return c.in().Bool() ? a : b;
}

void ClampTimes(FlNum1DH t)
{
    if (!t || !*t) return;
    for (int32_t i = 0; i < (*t)->dimSize; ++i) (*t)->elt[i] = Time((*t)->elt[i]);
}

JX_RESAMPLE_VARIABLE_CONFIG VariableConfig(Call& c)
{
    JX_RESAMPLE_VARIABLE_CONFIG cfg{};
    cfg.timing_jitter = c.in().Int();
    cfg.bandLimiting = c.in().U8();
    cfg.prototype_filter = Prototype(c);
    return cfg;
}
}  // namespace

KFUZZ_REGISTER(
    {"Resample_Const",
     ENTRY(auto x = c.In1D<FlNum1D>(kIn); auto st = HeldState<JX_RESAMPLE_STATE_INFO, FlNum1D>(c);
           auto cfg = Config(c); intnum reset = c.in().Int(); intnum band = c.in().Int();
           auto y = c.Out1D<FlNum1D>(Either(c, x, st.preConditionBufferH));
           // Every error clears the state: its buffers must come back empty too.
           if (st.preConditionBufferH) c.MarkOutput(st.preConditionBufferH);
           if (st.extractFilterBufferH) c.MarkOutput(st.extractFilterBufferH); sizenum n = 0;
           c.Run([&] { return Resample_Const(x, &st, &cfg, reset, y, &n, band); });)},
    {"CxResample_Const",
     ENTRY(auto x = c.In1D<CxFlNum1D>(kIn); auto st = HeldState<CX_JX_RESAMPLE_STATE_INFO, CxFlNum1D>(c);
           auto cfg = Config(c); intnum reset = c.in().Int(); intnum band = c.in().Int();
           // y stays at its estimated size after a core error, so it is not checked as
           // an output that every error empties.
           auto y = c.In1D<CxFlNum1D>(16); sizenum n = 0;
           c.Run([&] { return CxResample_Const(Either(c, x, y), &st, &cfg, reset, y, &n, band); });)},
    {"Resample_Variable",
     ENTRY(auto x = c.In1D<FlNum1D>(kIn); auto t = c.In1D<FlNum1D>(kIn); ClampTimes(t);
           auto cfg = VariableConfig(c); floatnum last = Time(c.in().Double()); sizenum n = 0, left = 0;
           c.Run([&] { return Resample_Variable(x, t, &cfg, &last, &n, &left); });)},
    {"CxResample_Variable",
     ENTRY(auto x = c.In1D<CxFlNum1D>(kIn); auto t = c.In1D<FlNum1D>(kIn); ClampTimes(t);
           auto cfg = VariableConfig(c); floatnum last = Time(c.in().Double()); sizenum n = 0, left = 0;
           auto y = c.Out1D<CxFlNum1D>(Either(c, x, static_cast<CxFlNum1DH>(nullptr)));
           c.Run([&] { return CxResample_Variable(x, y, t, &cfg, &last, &n, &left); });)});
