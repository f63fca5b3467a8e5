// Statistics: 1-D samples, level indices and tables in; scalars, histograms and
// interaction tables out. Most report their error through an error argument.
#include <cstdlib>

#include "Fuzz.h"
#include "kestrel/statistics.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define D c.in().Double()
#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// The bins of the general histogram are no host element type: made by hand in the
// host's layout (size word, then the elements at their alignment).
JXBinArrayH NewBins(Call& c, JXBinArrayP* block)
{
    // The allocation has room for at least one element even when n is not positive, while dimSize
    // still carries n as drawn.
    int32_t n = c.in().Count(1024);  // samples times bins stays below about 2^22
    *block = static_cast<JXBinArrayP>(std::calloc(1, sizeof(JXBinArray) + sizeof(JXBinSpec) * (n > 0 ? n : 1)));
    (*block)->dimSize = n;
    // Regular bins share edges: with lo 0 and step 0.5, bin 0 is 0 to 0.5 and bin 1 is 0.5 to 1.
    // Every fourth bin (i = 3, 7, ...) takes its upper edge from the input instead, which can
    // leave gaps, overlaps or reversed edges. Inclusion cycles through 0 to 3, except that every
    // eighth bin (i = 7, 15, ...) gets a raw int.
    double lo = D, step = D;
    for (int32_t i = 0; i < n; ++i) {
        (*block)->elt[i].lower = lo + i * step;
        (*block)->elt[i].upper = (i & 3) == 3 ? D : lo + (i + 1) * step;
        (*block)->elt[i].inclusion = (i & 7) == 7 ? I : i & 3;
    }
    // The handle is the address of the caller's own pointer, so that variable must outlive every
    // use of the bins, and the caller frees the block.
    return block;
}

}  // namespace

// Entries first decode all their arguments, then make the library call inside Run, whose lambda
// captures the locals by reference. GenHistH limits its samples to 2^12 to go with the 1024 bins,
// and frees its hand-made block only after Run has returned.
KFUZZ_REGISTER(
    {"Mean_head", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum r; errnum e;
                        c.Run([&] { return Worst(Mean_head(x, &r, &e), e); });)},
    {"Moment_head", ENTRY(auto x = c.In1D<FlNum1D>(); intnum k = I; floatnum r; errnum e;
                          c.Run([&] { return Worst(Moment_head(x, &k, &r, &e), e); });)},
    {"MSE_head", ENTRY(auto x = c.In1D<FlNum1D>(); auto y = c.In1D<FlNum1D>(); floatnum r; errnum e;
                       c.Run([&] { return Worst(MSE_head(x, y, &r, &e), e); });)},
    {"RMS_head", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum r; errnum e;
                       c.Run([&] { return Worst(RMS_head(x, &r, &e), e); });)},
    {"CxRMS_head", ENTRY(auto x = c.In1D<CxFlNum1D>(); floatnum r; c.Run([&] { return CxRMS_head(x, &r); });)},
    {"Median_head", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum r; errnum e;
                          c.Run([&] { return Worst(Median_head(x, &r, &e), e); });)},
    {"ModeH", ENTRY(auto x = c.In1D<FlNum1D>(); sizenum k = c.in().CountOrBad(1 << 16);
                    auto m = c.Out1D<FlNum1D>(x); c.Run([&] { return ModeH(x, k, m); });)},
    {"histgran_head", ENTRY(auto x = c.In1D<FlNum1D>(); sizenum k = c.in().CountOrBad(1 << 16);
                            auto h = c.Out1D<Int1D>(); auto a = c.Out1D<FlNum1D>(x); errnum e;
                            c.Run([&] { return Worst(histgran_head(x, &k, h, a, &e), e); });)},
    {"GenHistH", ENTRY(auto x = c.In1D<FlNum1D>(1 << 12); JXBinArrayP block; JXBinArrayH bins = NewBins(c, &block);
                       auto h = c.Out1D<Int1D>(); NoCountCluster none; errnum e;
                       c.Run([&] { return Worst(GenHistH(x, bins, h, &none, &e), e); }); std::free(block);)},
    {"NormDist_head", ENTRY(floatnum x = D, p; c.Run([&] { return NormDist_head(&x, &p); });)},
    {"TDist_head", ENTRY(floatnum t = D, p; intnum n = I; errnum e; c.Run([&] { return Worst(TDist_head(&t, &n, &p, &e), e); });)},
    {"FDist_head", ENTRY(floatnum f = D, p; intnum n = I, m = I; errnum e;
                         c.Run([&] { return Worst(FDist_head(&f, &n, &m, &p, &e), e); });)},
    {"ChiSquare_head", ENTRY(floatnum x = D, p; intnum n = I; errnum e;
                             c.Run([&] { return Worst(ChiSquare_head(&x, &n, &p, &e), e); });)},
    {"InvNdist_head", ENTRY(floatnum p = D, x; errnum e; c.Run([&] { return Worst(InvNdist_head(&p, &x, &e), e); });)},
    {"InvTdist_head", ENTRY(floatnum p = D, t; intnum n = I; errnum e;
                            c.Run([&] { return Worst(InvTdist_head(&p, &n, &t, &e), e); });)},
    {"InvFDist_head", ENTRY(floatnum p = D, f; intnum n = I, m = I; errnum e;
                            c.Run([&] { return Worst(InvFDist_head(&p, &n, &m, &f, &e), e); });)},
    {"InvChiSquare_head", ENTRY(floatnum p = D, x; intnum n = I; errnum e;
                                c.Run([&] { return Worst(InvChiSquare_head(&p, &n, &x, &e), e); });)},
    {"Anova1Way_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto i = c.In1D<Int1D>(); sizenum lv = I;
                             floatnum ssa, msa, f, sig, sse, mse, tss; errnum e;
                             c.Run([&] { return Worst(Anova1Way_head(y, i, &lv, &ssa, &msa, &f, &sig, &sse, &mse, &tss, &e), e); });)},
    {"Anova2Way_head", ENTRY(auto y = c.In1D<FlNum1D>(); auto a = c.In1D<Int1D>(); auto b = c.In1D<Int1D>();
                             sizenum obs = I, la = I, lb = I; auto t = c.Out2D<FlNum2D>(); floatnum sa, sb, sab; errnum e;
                             c.Run([&] { return Worst(Anova2Way_head(y, a, b, &obs, &la, &lb, t, &sa, &sb, &sab, &e), e); });)},
    {"ANOVA3Way_head",
     ENTRY(auto y = c.In1D<FlNum1D>(); auto a = c.In1D<Int1D>(); auto b = c.In1D<Int1D>(); auto cc = c.In1D<Int1D>();
           sizenum obs = I, la = I, lb = I, lc = I; auto t = c.Out2D<FlNum2D>(); floatnum s[7]; errnum e;
           c.Run([&] {
               return Worst(ANOVA3Way_head(y, a, b, cc, &obs, &la, &lb, &lc, t, &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &e), e);
           });)},
    {"Contingency_head", ENTRY(auto t = c.In2D<Int2D>(); floatnum x, sig; errnum e;
                               c.Run([&] { return Worst(Contingency_head(t, &x, &sig, &e), e); });)});
