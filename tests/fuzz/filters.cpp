// Filters: in-place IIR filtering with caller-held state arrays of any length (the
// wrong lengths are the case of interest) and, now and then, the same handle as
// signal, coefficients and state. The signal is capped at 2^12 samples and the
// coefficient arrays at 2^10: a valid call costs samples times coefficients, and a
// coefficient array may be the signal itself (a 2^14-sample signal as its own
// coefficients took a minute a call under the fuzz build's comparison hooks).
#include "Fuzz.h"
#include "kestrel/filters.h"

namespace {
using kfuzz::Call;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

const int32_t kSignalCap = 1 << 12;
const int32_t kCoefCap = 1 << 10;

// A fresh array of up to `cap` elements, or (rarely) one of the handles given.
template <class Block>
Block** Arr(Call& c, int32_t cap, std::initializer_list<Block**> others = {})
{
    uint8_t k = c.in().U8();
    if (others.size() && (k & 15) == 15) return others.begin()[(k >> 4) % others.size()];
    return c.In1D<Block>(cap);
}

JXBoolean Reset(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 3) ? 1 : static_cast<JXBoolean>(k >> 2);
}

intnum StageType(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() : (k & 1);
}

}  // namespace

KFUZZ_REGISTER(
    {"IIR_Filter2", ENTRY(auto x = Arr<FlNum1D>(c, kSignalCap); intnum st = StageType(c); auto a = Arr<FlNum1D>(c, kCoefCap, {x});
                          auto b = Arr<FlNum1D>(c, kCoefCap, {x, a}); auto s = Arr<FlNum1D>(c, kCoefCap, {x, a, b});
                          JXBoolean r = Reset(c); errnum e; c.Run([&] { return IIR_Filter2(x, &st, a, b, s, &r, &e); });)},
    {"IIR_Filter", ENTRY(auto x = Arr<FlNum1D>(c, kSignalCap); auto a = Arr<FlNum1D>(c, kCoefCap, {x});
                         auto b = Arr<FlNum1D>(c, kCoefCap, {x, a}); auto x1 = Arr<FlNum1D>(c, kCoefCap, {x, a, b});
                         auto y1 = Arr<FlNum1D>(c, kCoefCap, {x, a, b, x1}); JXBoolean r = Reset(c); errnum e;
                         c.Run([&] { return IIR_Filter(x, a, b, x1, y1, &r, &e); });)},
    {"CxSigIIR_Filter2", ENTRY(auto x = Arr<CxFlNum1D>(c, kSignalCap); intnum st = StageType(c); auto a = Arr<FlNum1D>(c, kCoefCap);
                               auto b = Arr<FlNum1D>(c, kCoefCap, {a}); auto s = Arr<CxFlNum1D>(c, kCoefCap, {x});
                               JXBoolean r = Reset(c); errnum e; c.Run([&] { return CxSigIIR_Filter2(x, &st, a, b, s, &r, &e); });)},
    {"CxSigIIR_Filter", ENTRY(auto x = Arr<CxFlNum1D>(c, kSignalCap); auto a = Arr<FlNum1D>(c, kCoefCap);
                              auto b = Arr<FlNum1D>(c, kCoefCap, {a}); auto x1 = Arr<CxFlNum1D>(c, kCoefCap, {x});
                              auto y1 = Arr<CxFlNum1D>(c, kCoefCap, {x, x1}); JXBoolean r = Reset(c); errnum e;
                              c.Run([&] { return CxSigIIR_Filter(x, a, b, x1, y1, &r, &e); });)},
    {"CxIIR_Filter_H", ENTRY(auto x = Arr<CxFlNum1D>(c, kSignalCap); auto a = Arr<CxFlNum1D>(c, kCoefCap, {x});
                             auto b = Arr<CxFlNum1D>(c, kCoefCap, {x, a}); auto x1 = Arr<CxFlNum1D>(c, kCoefCap, {x, a, b});
                             auto y1 = Arr<CxFlNum1D>(c, kCoefCap, {x, a, b, x1}); JXBoolean r = Reset(c); errnum e;
                             c.Run([&] { return CxIIR_Filter_H(x, a, b, x1, y1, &r, &e); });)},
    {"CxIIRReSig_Filter_H", ENTRY(auto x = Arr<FlNum1D>(c, kSignalCap); auto a = Arr<CxFlNum1D>(c, kCoefCap);
                                  auto b = Arr<CxFlNum1D>(c, kCoefCap, {a}); auto y = c.Out1D<CxFlNum1D>(a);
                                  auto x1 = Arr<FlNum1D>(c, kCoefCap, {x}); auto y1 = Arr<CxFlNum1D>(c, kCoefCap, {a, b, y});
                                  JXBoolean r = Reset(c); c.Run([&] { return CxIIRReSig_Filter_H(x, y, a, b, x1, y1, &r); });)});
