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

template <class Block> int64_t Count(Block** h) { return h ? (*h)->dimSize : 0; }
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
    auto y = c.In1D<FlNum1D>(SecondCap(Count(x), d));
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
    {"CxConvolution", ENTRY(intnum d = Domain(c); auto x = c.In1D<CxFlNum1D>(); auto y = c.In1D<CxFlNum1D>(SecondCap(Count(x), d));
                            // An empty input leaves the output as it was: checked as an output otherwise.
                            uint8_t k = c.in().U8(); auto z = (k & 3) == 3 ? x : (k & 3) == 2 ? y : c.In1D<CxFlNum1D>(64);
                            if (z && Count(x) > 0 && Count(y) > 0) c.MarkOutput(z); intnum cc = c.in().Int(), norm = c.in().Int();
                            c.Run([&] { return CxConvolution(x, y, z, d, cc, norm); });)},
    {"Convolve_2DH", ENTRY(Frame2D<FlNum2D>(c, Size2D(c), Convolve_2DH);)},
    {"CxConvolve_2DH", ENTRY(Frame2D<CxFlNum2D>(c, Size2D(c), CxConvolve_2DH);)},
    {"Correlation_2DH", ENTRY(Frame2D<FlNum2D>(c, 0, [](FlNum2DH x, FlNum2DH y, FlNum2DH z, intnum, intnum d) {
                              return Correlation_2DH(x, y, z, d);
                          });)},
    {"CxCorrelation_2DH", ENTRY(Frame2D<CxFlNum2D>(c, 0, [](CxFlNum2DH x, CxFlNum2DH y, CxFlNum2DH z, intnum, intnum d) {
                                return CxCorrelation_2DH(x, y, z, d);
                            });)});
