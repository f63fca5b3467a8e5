// Zero-phase filtering, windowless FIR design, the running median and
// Savitzky-Golay smoothing. Signals are capped at 2^14 samples (2^11 for the
// zero-phase filters, whose coefficients may be the signal itself: two passes over
// the signal padded by the coefficients' length, samples times coefficients each,
// took a minute a call at 2^14 under the fuzz build's comparison hooks) and
// coefficient arrays at 2^10. Window lengths, frames and orders are decoded as
// hostile integers but folded below 2^12 (frames below 2^10) when they would be
// valid and huge: a valid window of 2^31 samples or a frame of 40000 (an F x F
// matrix) legitimately needs gigabytes.
#include "Fuzz.h"
#include "kestrel/filters.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

const int32_t kSignalCap = 1 << 14;
const int32_t kZeroPhaseSignalCap = 1 << 11;
const int32_t kCoefCap = 1 << 10;

// A hostile integer, folded below `fold` when it lies in (fold, limit].
int32_t Size(Call& c, int32_t limit, int32_t fold = 1 << 12)
{
    int32_t v = c.in().Int();
    if (v > fold && v <= limit) v %= fold;
    return v;
}

// A fresh array, or (rarely) one of the handles given.
FlNum1DH Arr(Call& c, int32_t cap, std::initializer_list<FlNum1DH> others = {})
{
    uint8_t k = c.in().U8();
    if (others.size() && (k & 15) == 15) return others.begin()[(k >> 4) % others.size()];
    return c.In1D<FlNum1D>(cap);
}

}  // namespace

KFUZZ_REGISTER(
    {"zeroPhaseFiltH", ENTRY(auto x = c.In1D<FlNum1D>(kZeroPhaseSignalCap); auto a = Arr(c, kCoefCap, {x});
                             auto b = Arr(c, kCoefCap, {x, a}); auto x1 = Arr(c, kCoefCap, {x, a, b});
                             auto x2 = Arr(c, kCoefCap, {x, a, b, x1}); auto y1 = Arr(c, kCoefCap, {x, a, b, x1, x2});
                             auto y2 = Arr(c, kCoefCap, {x, a, b, x1, x2, y1}); intnum r = c.in().Int();
                             c.Run([&] { return zeroPhaseFiltH(x, a, b, x1, x2, y1, y2, r); });)},
    {"zeroPhaseCascadeFiltH", ENTRY(auto x = c.In1D<FlNum1D>(kZeroPhaseSignalCap); uint8_t k = c.in().U8();
                                    intnum st = (k & 7) == 7 ? c.in().Int() : (k & 1); auto a = Arr(c, kCoefCap, {x});
                                    auto b = Arr(c, kCoefCap, {x, a}); auto s1 = Arr(c, kCoefCap, {x, a, b});
                                    auto s2 = Arr(c, kCoefCap, {x, a, b, s1}); intnum r = c.in().Int();
                                    c.Run([&] { return zeroPhaseCascadeFiltH(x, &st, a, b, s1, s2, r); });)},
    {"FIRCoefs", ENTRY(floatnum fs = c.in().Double(), fl = c.in().Double(), fh = c.in().Double();
                       intnum taps = c.in().CountOrBad(kSignalCap), type = c.in().Int(); auto coef = c.Out1D<FlNum1D>();
                       errnum e; c.Run([&] { return Worst(FIRCoefs(&fs, &fl, &fh, &taps, coef, &type, &e), e); });)},
    {"MedianFilterEKP", ENTRY(auto x = c.InOut1D<FlNum1D>(kSignalCap); sizenum rank = Size(c, INT32_MAX / 2);
                              errnum e; c.Run([&] { return Worst(MedianFilterEKP(x, &rank, &e), e); });)},
    {"MedianFilter81_H", ENTRY(auto x = c.InOut1D<FlNum1D>(kSignalCap); sizenum rl = Size(c, INT32_MAX - 1);
                               sizenum rr = Size(c, INT32_MAX - 1);
                               c.Run([&] { return MedianFilter81_H(x, rl, rr); });)},
    {"SavitzkyGolayCoefH", ENTRY(intnum p = Size(c, INT32_MAX) % 64, F = Size(c, 46340, 1 << 10); auto w = c.In1D<FlNum1D>(kCoefCap);
                                 intnum need = c.in().Int(); auto s = c.Out2D<FlNum2D>(); auto d = c.Out2D<FlNum2D>(s);
                                 c.Run([&] { return SavitzkyGolayCoefH(p, F, w, need, s, d); });)},
    {"SavitzkyGolayFiltH", ENTRY(auto x = c.In1D<FlNum1D>(kSignalCap); intnum p = Size(c, INT32_MAX) % 64;
                                 intnum F = Size(c, 46340, 1 << 10); auto w = Arr(c, kCoefCap, {x}); auto y = c.Out1D<FlNum1D>(x);
                                 c.Run([&] { return SavitzkyGolayFiltH(x, p, F, w, y); });)});
