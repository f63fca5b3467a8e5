// Time series: 1-D and 2-D convolution and correlation. The direct sums cost the
// product of the two sizes, so the second operand is capped to keep that product
// near 2^22 (2^20 + 1 elements each through the FFT); 2-D axes stay below 2^9 so
// that the full output stays near 2^20 elements.
#include "Fuzz.h"
#include "kestrel/timeseries.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

using kfuzz::Elements;
template <class Block> int64_t Rows(Block** h) { return h ? (*h)->rows : 0; }
template <class Block> int64_t Cols(Block** h) { return h ? (*h)->cols : 0; }

intnum Domain(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() : (k & 1);
}

// Second operand of a 1-D call: its cap keeps the direct sum bounded.
int32_t SecondCap(int64_t n, intnum domain)
{
    if (domain == 1 || n < 4) return (1 << 20) + 1;
    int64_t cap = (int64_t(1) << 22) / n;
    return static_cast<int32_t>(cap > 1 ? cap : 1);
}

template <class F>
void Frame1D(Call& c, F f)
{
    intnum d = Domain(c);
    auto x = c.In1D<FlNum1D>();
    auto y = c.In1D<FlNum1D>(SecondCap(Elements(x), d));
    auto z = c.Out1D<FlNum1D>(c.in().Bool() ? x : y);
    errnum e;
    c.Run([&] { return Worst(f(x, y, z, &d, &e), e); });
}

// 2-D operands; the output is checked as one only when the call passes the
// argument checks (those leave it as it was).
template <class Block, class F>
void Frame2D(Call& c, intnum size, F f)
{
    intnum d = Domain(c);
    auto x = c.In2D<Block>(d == 1 ? 1 << 16 : 1 << 12, 1 << 9);
    auto y = c.In2D<Block>(d == 1 ? 1 << 16 : 1 << 10, 1 << 9);
    uint8_t k = c.in().U8();
    Block** out;
    if ((k & 7) == 7)
        out = x;
    else if ((k & 7) == 6)
        out = y;
    else
        out = c.In2D<Block>(64, 8);
    bool args = Rows(x) > 0 && Cols(x) > 0 && Rows(y) > 0 && Cols(y) > 0 && size >= 0 && size <= 2 &&
                (size != 2 || (Rows(x) >= Rows(y) && Cols(x) >= Cols(y)));
    if (args && out) c.MarkOutput(out);
    c.Run([&] { return f(x, y, out, size, d); });
}

intnum Size2D(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() : k % 3;
}

}  // namespace

KFUZZ_REGISTER(
    {"Convolution", ENTRY(Frame1D(c, Convolution);)},
    {"Rxy", ENTRY(Frame1D(c, Rxy);)},
    {"Rxy80", ENTRY(intnum norm = c.in().Int();
                    Frame1D(c, [norm](FlNum1DH x, FlNum1DH y, FlNum1DH z, intnum* d, errnum* e) { return Rxy80(x, y, z, d, norm, e); });)},
    // In place: after a core error the array keeps its 2n - 1 lags, so it is checked
    // as an array, not as an output.
    {"AutoCorrelation80", ENTRY(auto x = c.In1D<FlNum1D>(); intnum norm = c.in().Int(); errnum e;
                                c.Run([&] { return Worst(AutoCorrelation80(x, norm, &e), 0); });)},
    {"AutoCorrelation", ENTRY(auto x = c.In1D<FlNum1D>(); errnum e; c.Run([&] { return Worst(AutoCorrelation(x, &e), 0); });)},
    {"CxConvolution", ENTRY(intnum d = Domain(c); auto x = c.In1D<CxFlNum1D>(); auto y = c.In1D<CxFlNum1D>(SecondCap(Elements(x), d));
                            // An empty input leaves the output as it was: checked as an output otherwise.
                            uint8_t k = c.in().U8(); auto z = (k & 3) == 3 ? x : (k & 3) == 2 ? y : c.In1D<CxFlNum1D>(64);
                            if (z && Elements(x) > 0 && Elements(y) > 0) c.MarkOutput(z); intnum cc = c.in().Int(), norm = c.in().Int();
                            c.Run([&] { return CxConvolution(x, y, z, d, cc, norm); });)},
    {"Convolve_2DH", ENTRY(Frame2D<FlNum2D>(c, Size2D(c), Convolve_2DH);)},
    {"CxConvolve_2DH", ENTRY(Frame2D<CxFlNum2D>(c, Size2D(c), CxConvolve_2DH);)},
    {"Correlation_2DH", ENTRY(Frame2D<FlNum2D>(c, 0, [](FlNum2DH x, FlNum2DH y, FlNum2DH z, intnum, intnum d) {
                              return Correlation_2DH(x, y, z, d);
                          });)},
    {"CxCorrelation_2DH", ENTRY(Frame2D<CxFlNum2D>(c, 0, [](CxFlNum2DH x, CxFlNum2DH y, CxFlNum2DH z, intnum, intnum d) {
                                return CxCorrelation_2DH(x, y, z, d);
                            });)});

// Deconvolution, streaming moving sums, complex modulators, integration, differences
// and unwrapping. All work in place on the caller's array, so it is checked as an
// array (its size words), not as an output. The moving sums hold stages x N state:
// stages stay at 64 and N at 2^12 (a 2^18-element state at most); the deconvolution
// divides in time, costing ny x nh, so h is capped like the second operand above.
namespace {
sizenum Small(Call& c, int32_t cap)
{
    uint8_t k = c.in().U8();
    if ((k & 7) == 7) {
        int32_t v = c.in().Int();
        return v > cap ? cap : v;
    }
    return k % 19;
}
}  // namespace

KFUZZ_REGISTER(
    {"Deconvolution", ENTRY(auto y = c.In1D<FlNum1D>(); auto h = c.In1D<FlNum1D>(SecondCap(Elements(y), 0));
                            auto hh = c.in().Bool() ? y : h; errnum e;
                            c.Run([&] { return Worst(Deconvolution(y, hh, &e), e); });)},
    {"ReCascadedMovingAverageH",
     ENTRY(auto x = c.In1D<FlNum1D>(); sizenum st = Small(c, 64), n = Small(c, 1 << 12); auto s = c.In1D<FlNum1D>(64);
           auto b = c.In2D<FlNum2D>(64, 16); sizenum cnt = Small(c, 1 << 12); intnum r = c.in().Int();
           c.Run([&] { return ReCascadedMovingAverageH(x, st, n, s, b, &cnt, r); });)},
    {"CxCascadedMovingAverageH",
     ENTRY(auto x = c.In1D<CxFlNum1D>(); sizenum st = Small(c, 64), n = Small(c, 1 << 12); auto s = c.In1D<CxFlNum1D>(64);
           auto b = c.In2D<CxFlNum2D>(64, 16); sizenum cnt = Small(c, 1 << 12); intnum r = c.in().Int();
           c.Run([&] { return CxCascadedMovingAverageH(x, st, n, s, b, &cnt, r); });)},
    {"ReDecimatedMovingAverageH",
     ENTRY(auto x = c.In1D<FlNum1D>(); sizenum n = Small(c, 1 << 30); floatnum st = c.in().Double(); sizenum cnt = Small(c, 1 << 30);
           intnum r = c.in().Int(); sizenum len = c.in().Bool() ? Elements(x) : Small(c, 1 << 30);
           c.Run([&] { return ReDecimatedMovingAverageH(x, n, &st, &cnt, r, &len); });)},
    {"CxDecimatedMovingAverageH",
     ENTRY(auto x = c.In1D<CxFlNum1D>(); sizenum n = Small(c, 1 << 30); complexnum st{c.in().Double(), c.in().Double()};
           sizenum cnt = Small(c, 1 << 30); intnum r = c.in().Int(); sizenum len = c.in().Bool() ? Elements(x) : Small(c, 1 << 30);
           c.Run([&] { return CxDecimatedMovingAverageH(x, n, &st, &cnt, r, &len); });)},
    {"CxComplexModulatorH", ENTRY(auto x = c.In1D<CxFlNum1D>(); floatnum fc = c.in().Double(), fs = c.in().Double(), ph = c.in().Double();
                                  c.Run([&] { return CxComplexModulatorH(x, fc, fs, &ph); });)},
    {"ReComplexModulatorH", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum fc = c.in().Double(), fs = c.in().Double(), ph = c.in().Double();
                                  auto y = c.Out1D<CxFlNum1D>(); c.Run([&] { return ReComplexModulatorH(x, fc, fs, &ph, y); });)},
    {"Integral", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum a = c.in().Double(), b = c.in().Double(), dt = c.in().Double(); errnum e;
                       c.Run([&] { return Worst(Integral(x, &a, &b, &dt, &e), e); });)},
    {"Integral90", ENTRY(auto x = c.In1D<FlNum1D>(); auto a = c.In1D<FlNum1D>(64); auto b = c.in().Bool() ? x : c.In1D<FlNum1D>(64);
                         floatnum dt = c.in().Double(); intnum m = c.in().Int();
                         c.Run([&] { return Integral90(x, a, b, dt, m); });)},
    {"Derivative", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum a = c.in().Double(), b = c.in().Double(), dx = c.in().Double(); errnum e;
                         c.Run([&] { return Worst(Derivative(x, &a, &b, &dx, &e), e); });)},
    {"Derivative85", ENTRY(auto x = c.In1D<FlNum1D>(); auto a = c.In1D<FlNum1D>(64); auto b = c.in().Bool() ? x : c.In1D<FlNum1D>(64);
                           floatnum dx = c.in().Double(); intnum t = c.in().Int();
                           c.Run([&] { return Derivative85(x, a, b, &dx, t); });)},
    {"unWrap85", ENTRY(auto x = c.In1D<FlNum1D>(); intnum t = c.in().Int(); c.Run([&] { return unWrap85(x, t); });)},
    {"unWrap", ENTRY(auto x = c.In1D<FlNum1D>(); errnum e; c.Run([&] { return Worst(unWrap(x, &e), e); });)});
