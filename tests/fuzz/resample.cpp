// Resampling: decimation in place and rational resampling with caller-held stream
// state. The state (start index, samples in the buffer, the buffer itself) is hostile:
// wrong sizes, negative or huge counts. Interpolation multiplies the output, so it
// stays at 64 and the input at 2^14 (channels x samples at 2^14 in 2-D); the filter
// stays at 2^10 taps, keeping a call near 2^20 products.
#include "Fuzz.h"
#include "kestrel/resample.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// A factor or state count: small mostly, else any int (negative, zero, huge), capped
// only where `cap` is positive.
sizenum Factor(Call& c, int32_t cap)
{
    uint8_t k = c.in().U8();
    if ((k & 7) == 7) {
        int32_t v = c.in().Int();
        return cap > 0 && v > cap ? cap : v;
    }
    return k % 13;
}

constexpr int32_t kIn = 1 << 14;
constexpr int32_t kTaps = 1 << 10;

template <class Block>
Block** Either(Call& c, Block** a, Block** b)
{
    return c.in().Bool() ? a : b;
}
}  // namespace

KFUZZ_REGISTER(
    {"DecimateEKP", ENTRY(auto x = c.In1D<FlNum1D>(); sizenum d = Factor(c, 0); JXBoolean a = c.in().U8(); errnum e;
                          c.Run([&] { return Worst(DecimateEKP(x, &d, &a, &e), e); });)},
    {"CxDecimate_H", ENTRY(auto x = c.In1D<CxFlNum1D>(); sizenum d = Factor(c, 0); intnum a = c.in().Int();
                           c.Run([&] { return CxDecimate_H(x, d, a); });)},
    {"DecimateContinuous_H",
     ENTRY(auto x = c.In1D<FlNum1D>(); sizenum d = Factor(c, 0); intnum a = c.in().Int(); sizenum si = Factor(c, 0);
           intnum r = c.in().Int(); sizenum nb = Factor(c, 0); floatnum s = c.in().Double();
           c.Run([&] { return DecimateContinuous_H(x, d, a, &si, r, &nb, &s); });)},
    {"CxDecimateContinuous_H",
     ENTRY(auto x = c.In1D<CxFlNum1D>(); sizenum d = Factor(c, 0); intnum a = c.in().Int(); sizenum si = Factor(c, 0);
           intnum r = c.in().Int(); sizenum nb = Factor(c, 0); complexnum s{c.in().Double(), c.in().Double()};
           c.Run([&] { return CxDecimateContinuous_H(x, d, a, &si, r, &nb, &s); });)},
    {"RationalResample_H",
     ENTRY(auto x = c.In1D<FlNum1D>(kIn); sizenum up = Factor(c, 64), dn = Factor(c, 0); intnum r = c.in().Int();
           sizenum si = Factor(c, 0); auto f = c.In1D<FlNum1D>(kTaps); auto b = c.In1D<FlNum1D>(kTaps);
           sizenum nb = Factor(c, 0); auto y = c.Out1D<FlNum1D>(Either(c, x, b));
           c.Run([&] { return RationalResample_H(x, up, dn, r, &si, f, b, &nb, y); });)},
    {"CxRationalResample_H",
     ENTRY(auto x = c.In1D<CxFlNum1D>(kIn); sizenum up = Factor(c, 64), dn = Factor(c, 0); intnum r = c.in().Int();
           sizenum si = Factor(c, 0); auto f = c.In1D<FlNum1D>(kTaps); auto b = c.In1D<CxFlNum1D>(kTaps);
           sizenum nb = Factor(c, 0); auto y = c.Out1D<CxFlNum1D>(Either(c, x, b));
           c.Run([&] { return CxRationalResample_H(x, up, dn, r, &si, f, b, &nb, y); });)},
    {"RationalResampleMultiCh_H",
     ENTRY(auto x = c.In2D<FlNum2D>(kIn, kIn); sizenum up = Factor(c, 64), dn = Factor(c, 0); intnum r = c.in().Int();
           sizenum si = Factor(c, 0); auto f = c.In1D<FlNum1D>(kTaps); auto b = c.In2D<FlNum2D>(kTaps, kTaps);
           sizenum nb = Factor(c, 0); auto y = c.Out2D<FlNum2D>(Either(c, x, b));
           c.Run([&] { return RationalResampleMultiCh_H(x, up, dn, r, &si, f, b, &nb, y); });)},
    {"CxRationalResampleMCh_H",
     ENTRY(auto x = c.In2D<CxFlNum2D>(kIn, kIn); sizenum up = Factor(c, 64), dn = Factor(c, 0); intnum r = c.in().Int();
           sizenum si = Factor(c, 0); auto f = c.In1D<FlNum1D>(kTaps); auto b = c.In2D<CxFlNum2D>(kTaps, kTaps);
           sizenum nb = Factor(c, 0); auto y = c.Out2D<CxFlNum2D>(Either(c, x, b));
           c.Run([&] { return CxRationalResampleMCh_H(x, up, dn, r, &si, f, b, &nb, y); });)});
