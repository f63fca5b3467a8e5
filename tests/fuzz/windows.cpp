// Windows: applied in place to real and complex signals, by code, with caller-given
// cosine coefficients, or with a parameter. Dolph-Chebyshev windows are summed
// directly (quadratic in the length), so signals given to code 61 stay below 2^11
// samples; caller-given cosine sums cost length times terms, kept near 2^22.
#include "Fuzz.h"
#include "kestrel/windows.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

// Supplies window parameters such as taper ratios and decay values straight from the input, with
// no range applied here.
#define D c.in().Double()
// Has to come after the includes: as a macro, this single letter would replace any matching token
// in the headers.
#define I c.in().Int()
// Yields a lambda without captures, so an entry can use only its Call, globals and the helpers
// above.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Squared, this gives 2^22, the same budget that CosSum keeps to. The Dolph-Chebyshev entries,
// which take no code, apply it directly.
const int32_t kChebyshevCap = 1 << 11;

// A catalogue code (valid ones mostly, neighbours and raw values now and then).
intnum WinType(Call& c)
{
    // The first nineteen codes, up to 62, form runs; the last seven (10, 12, 29, 35, 59, 63 and
    // -1) sit just outside those runs and probe the edges of the library's code check.
    static const intnum kCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 30, 31, 32, 33, 34, 60, 61, 62, 10, 12, 29, 35, 59, 63, -1};
    // A single byte picks the table entry; further input is read only for a raw code.
    uint8_t k = c.in().U8();
    // Bytes 0 to 239 index the 26 codes by remainder: k = 17 and k = 43 both give index 17, which
    // is code 61. The 16 values from 240 up, one in sixteen, take a raw int. The divisor follows
    // the table's size, so codes can be added without touching this line.
    return k < 240 ? kCodes[k % (sizeof kCodes / sizeof kCodes[0])] : c.in().Int();
}

// Tests the code itself, so a 61 that arrived as a raw int is capped as well. Other codes may have
// up to 2^20 + 1 samples. Callers must decode the code before the signal, since the signal's limit
// depends on it.
int32_t CapFor(intnum winType) { return winType == 61 ? kChebyshevCap : (1 << 20) + 1; }

// The flag of symmetric forms and scaling: 0, 1 or any int.
intnum Flag(Call& c)
{
    // Always consumes one byte, and an int after it only in the raw case.
    uint8_t k = c.in().U8();
    // Of the eight low-bit patterns, four give 0 (0, 2, 4, 6), three give 1 (1, 3, 5) and the
    // pattern 7 gives a raw int.
    return (k & 7) == 7 ? c.in().Int() : (k & 1);
}

// Serves the four entries with caller-given coefficients. Block is the signal's type, real or
// complex, while the coefficients are real in both cases.
template <class Block>
void CosSum(Call& c, errnum (*f)(Block**, FlNum1DH))
{
    // Decoded before the signal because their number sets how long the signal may be.
    auto a = c.In1D<FlNum1D>(1 << 10);
    // Kept in 64 bits to match the quotient below; the cast to int32_t comes only after the
    // division.
    const int64_t na = kfuzz::Elements(a);
    // With 1000 coefficients the signal may have 4194304 / 1000 = 4194 samples, and with the full
    // 1024 it may have 4096. Up to 4 coefficients the flat limit applies, since 2^22 / 4 is
    // already 2^20; this also keeps an empty coefficient array from causing a division by zero.
    auto x = c.InOut1D<Block>(static_cast<int32_t>(na > 4 ? (int64_t(1) << 22) / na : (1 << 20) + 1));
    // The signal goes first in the call although it was decoded second; it is rewritten in place,
    // while the coefficients are input only.
    c.Run([&] { return f(x, a); });
}

}  // namespace

// Entries that take a code draw it first, because CapFor needs it to limit the signal.
// WinConstByNameH has no signal at all, so the same limit applies to the length it passes. Where a
// function also has an error argument, as in CosTapered, ExpWindEKP or Kaiser_Bessel, its return
// code and that argument both go through Worst; the others hand their return code to Run directly.
KFUZZ_REGISTER(
    {"AllCosWinH", ENTRY(intnum t = WinType(c); auto x = c.InOut1D<FlNum1D>(CapFor(t)); intnum s = Flag(c);
                         c.Run([&] { return AllCosWinH(x, t, s); });)},
    {"CxAllCosWinH", ENTRY(intnum t = WinType(c); auto x = c.InOut1D<CxFlNum1D>(CapFor(t)); intnum s = Flag(c);
                           c.Run([&] { return CxAllCosWinH(x, t, s); });)},
    {"GenCosWinH", ENTRY(CosSum<FlNum1D>(c, GenCosWinH);)},
    {"ScaledGenCosWinH", ENTRY(CosSum<FlNum1D>(c, ScaledGenCosWinH);)},
    {"CxGenCosWinH", ENTRY(CosSum<CxFlNum1D>(c, CxGenCosWinH);)},
    {"ScaledCxGenCosWinH", ENTRY(CosSum<CxFlNum1D>(c, ScaledCxGenCosWinH);)},
    // The samples are input only here.
    {"NumWinConstH", ENTRY(auto x = c.In1D<FlNum1D>(); WindowConst w; c.Run([&] { return NumWinConstH(x, &w); });)},
    {"WinConstByNameH", ENTRY(intnum t = WinType(c); sizenum n = c.in().CountOrBad(CapFor(t)); floatnum p = D; WindowConst w;
                              c.Run([&] { return WinConstByNameH(n, t, p, &w); });)},
    {"ScaledWinH", ENTRY(intnum t = WinType(c); auto x = c.InOut1D<FlNum1D>(CapFor(t)); floatnum p = D; WindowConst w;
                         c.Run([&] { return ScaledWinH(x, t, p, &w); });)},
    {"CxScaledWinH", ENTRY(intnum t = WinType(c); auto x = c.InOut1D<CxFlNum1D>(CapFor(t)); floatnum p = D; WindowConst w;
                           c.Run([&] { return CxScaledWinH(x, t, p, &w); });)},
    {"SymmWinH", ENTRY(intnum t = WinType(c); auto x = c.InOut1D<FlNum1D>(CapFor(t)); floatnum p = D;
                       c.Run([&] { return SymmWinH(x, t, p); });)},
    {"CxSymmWinH", ENTRY(intnum t = WinType(c); auto x = c.InOut1D<CxFlNum1D>(CapFor(t)); floatnum p = D;
                         c.Run([&] { return CxSymmWinH(x, t, p); });)},
    {"CosTaperedH", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum r = D; c.Run([&] { return CosTaperedH(x, r); });)},
    {"CxCosTaperedH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); floatnum r = D; c.Run([&] { return CxCosTaperedH(x, r); });)},
    {"CosTapered", ENTRY(auto x = c.InOut1D<FlNum1D>(); errnum e; c.Run([&] { return Worst(CosTapered(x, &e), e); });)},
    {"DolChebyWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(kChebyshevCap); floatnum s = D; intnum y = Flag(c);
                           c.Run([&] { return DolChebyWinH(x, s, y); });)},
    {"CxDolChebyWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(kChebyshevCap); floatnum s = D; intnum y = Flag(c);
                             c.Run([&] { return CxDolChebyWinH(x, s, y); });)},
    {"ExpWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum f = D; c.Run([&] { return ExpWinH(x, f); });)},
    {"CxExpWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); floatnum f = D; c.Run([&] { return CxExpWinH(x, f); });)},
    {"ExpWindEKP", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum f = D; errnum e;
                         c.Run([&] { return Worst(ExpWindEKP(x, &f, &e), e); });)},
    {"ForceWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum d = D; c.Run([&] { return ForceWinH(x, d); });)},
    {"CxForceWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); floatnum d = D; c.Run([&] { return CxForceWinH(x, d); });)},
    {"ForceWindEKP", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum d = D; errnum e;
                           c.Run([&] { return Worst(ForceWindEKP(x, &d, &e), e); });)},
    {"GaussWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum s = D; intnum y = Flag(c); c.Run([&] { return GaussWinH(x, s, y); });)},
    {"CxGaussWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); floatnum s = D; intnum y = Flag(c);
                          c.Run([&] { return CxGaussWinH(x, s, y); });)},
    {"KaiserH", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum b = D; c.Run([&] { return KaiserH(x, b); });)},
    {"CxKaiserH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); floatnum b = D; c.Run([&] { return CxKaiserH(x, b); });)},
    {"Kaiser_Bessel", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum b = D; errnum e;
                            c.Run([&] { return Worst(Kaiser_Bessel(x, &b, &e), e); });)},
    {"TriangleWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); c.Run([&] { return TriangleWinH(x); });)},
    {"CxTriangleWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); c.Run([&] { return CxTriangleWinH(x); });)},
    {"TriangleWin", ENTRY(auto x = c.InOut1D<FlNum1D>(); errnum e; c.Run([&] { return Worst(TriangleWin(x, &e), e); });)},
    {"BartHannWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); c.Run([&] { return BartHannWinH(x); });)},
    {"CxBartHannWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); c.Run([&] { return CxBartHannWinH(x); });)},
    {"BohmanWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); c.Run([&] { return BohmanWinH(x); });)},
    {"CxBohmanWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); c.Run([&] { return CxBohmanWinH(x); });)},
    {"ParzenWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); c.Run([&] { return ParzenWinH(x); });)},
    {"CxParzenWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); c.Run([&] { return CxParzenWinH(x); });)},
    {"WelchWinH", ENTRY(auto x = c.InOut1D<FlNum1D>(); c.Run([&] { return WelchWinH(x); });)},
    {"CxWelchWinH", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); c.Run([&] { return CxWelchWinH(x); });)});
