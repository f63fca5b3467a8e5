// Numerics: polynomial roots and refinement, evaluation, scaling and normalisation in
// place, unit vectors, integration in one to three dimensions, polar conversion. The
// in-place entry points empty their array on an error, so it is checked as an output.
#include <cstdlib>

#include "Fuzz.h"
#include "kestrel/numeric.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

#define D c.in().Double()
#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Root finding costs iterations times roots times degree: polynomials and candidate
// lists stay at 256 coefficients, and iteration limits at 1023 (a valid limit of 2^31
// iterations legitimately runs that long), hostile negative and zero limits among them.
constexpr int32_t kPoly = 256;
intnum MaxIter(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 7) == 7 ? c.in().Int() % 1024 : c.in().U16() % 1024;
}
// Evaluation costs points times coefficients: coefficients stay at 256.
constexpr int32_t kCoef = 256;
constexpr int64_t kPoints2D = 1 << 16;

// The integration choice: mostly a valid one, else any 16-bit value.
uint16_t Choice(Call& c)
{
    uint8_t k = c.in().U8();
    return (k & 3) == 3 ? c.in().U16() : k % 5;
}

// A 3-D grid is no host element type: made by hand in the host's layout, its sizes
// capped at 2^16 values in all (0 and 1 among them).
struct Grid {
    explicit Grid(Call& c)
    {
        int32_t r = c.in().Count(64), k = c.in().Count(64), p = c.in().Count(64);
        while (static_cast<int64_t>(r) * k * p > (1 << 16)) (r >= k && r >= p ? r : k >= p ? k : p) /= 2;
        const size_t n = static_cast<size_t>(r) * k * p;
        block = static_cast<FlNum3D*>(std::calloc(1, offsetof(FlNum3D, elt) + (n ? n : 1) * sizeof(floatnum)));
        block->rows = r;
        block->cols = k;
        block->pages = p;
        kfuzz::FillDoubles(c.in(), block->elt, static_cast<int64_t>(n));
    }
    ~Grid() { std::free(block); }
    FlNum3D* block;
};

}  // namespace

KFUZZ_REGISTER(
    {"CxPolyRoots_head", ENTRY(auto p = c.InOut1D<CxFlNum1D>(kPoly); intnum m = MaxIter(c); errnum e;
                               c.Run([&] { return Worst(CxPolyRoots_head(p, &m, &e), e); });)},
    {"PolyRootsNtBst_head",
     ENTRY(auto p = c.In1D<FlNum1D>(kPoly); auto nt = c.In1D<FlNum1D>(kPoly); intnum nm = MaxIter(c); floatnum ntol = D;
           auto bst = c.In1D<CxFlNum1D>(kPoly); intnum bm = MaxIter(c); floatnum btol = D; auto r = c.Out1D<CxFlNum1D>(bst);
           c.Run([&] { return PolyRootsNtBst_head(p, nt, nm, ntol, bst, bm, btol, r); });)},
    {"Line1", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum o = D, s = D; errnum e;
                    c.Run([&] { return Worst(Line1(x, &o, &s, &e), e); });)},
    {"LinEv", ENTRY(auto x = c.In2D<FlNum2D>(); if (x) c.MarkOutput(x); floatnum a = D, b = D; errnum e;
                    c.Run([&] { return Worst(LinEv(x, &a, &b, &e), e); });)},
    // The same handle as points and coefficients now and then (then both capped alike).
    {"PolyEv", ENTRY(bool same = c.in().Bool(); auto x = c.InOut1D<FlNum1D>(same ? kCoef : 1 << 16);
                     auto k = same ? x : c.In1D<FlNum1D>(kCoef); errnum e;
                     c.Run([&] { return Worst(PolyEv(x, k, &e), e); });)},
    {"EvPoly2D", ENTRY(auto x = c.In2D<FlNum2D>(kPoints2D); if (x) c.MarkOutput(x); auto k = c.In1D<FlNum1D>(kCoef); errnum e;
                       c.Run([&] { return Worst(EvPoly2D(x, k, &e), e); });)},
    {"QS1D", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum q; errnum e; c.Run([&] { return Worst(QS1D(x, &q, &e), e); });)},
    {"QScale", ENTRY(auto x = c.In2D<FlNum2D>(); if (x) c.MarkOutput(x); floatnum q; errnum e;
                     c.Run([&] { return Worst(QScale(x, &q, &e), e); });)},
    {"Scale1DEKP", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum o, s; errnum e;
                         c.Run([&] { return Worst(Scale1DEKP(x, &o, &s, &e), e); });)},
    {"Scale", ENTRY(auto x = c.In2D<FlNum2D>(); if (x) c.MarkOutput(x); floatnum s, o; errnum e;
                    c.Run([&] { return Worst(Scale(x, &s, &o, &e), e); });)},
    {"Norm1", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum s, m; errnum e; c.Run([&] { return Worst(Norm1(x, &s, &m, &e), e); });)},
    {"Norm2", ENTRY(auto x = c.In2D<FlNum2D>(); if (x) c.MarkOutput(x); floatnum m, s; errnum e;
                    c.Run([&] { return Worst(Norm2(x, &m, &s, &e), e); });)},
    {"unitVector_head", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum n; errnum e;
                              c.Run([&] { return Worst(unitVector_head(x, &n, &e), e); });)},
    {"unitVector80_head", ENTRY(auto x = c.InOut1D<FlNum1D>(); floatnum p = D, n; errnum e;
                                c.Run([&] { return Worst(unitVector80_head(x, p, &n, &e), e); });)},
    {"CxUnitVector_head", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); floatnum n; c.Run([&] { return CxUnitVector_head(x, &n); });)},
    {"CxUnitVector80_head", ENTRY(auto x = c.InOut1D<CxFlNum1D>(); floatnum p = D, n;
                                  c.Run([&] { return CxUnitVector80_head(x, p, &n); });)},
    {"NumerIntegration_head", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum dt = D; intnum ch = c.in().Bool() ? c.in().U8() % 5 : I;
                                    floatnum r; errnum e;
                                    c.Run([&] { return Worst(NumerIntegration_head(x, &dt, &ch, &r, &e), e); });)},
    {"NumerIntegration2D_head", ENTRY(auto x = c.In2D<FlNum2D>(); auto dx = c.In1D<FlNum1D>(16); uint16_t ch = Choice(c);
                                      floatnum r; c.Run([&] { return NumerIntegration2D_head(x, dx, ch, &r); });)},
    {"NumerIntegration3D_head",
     ENTRY(bool none = (c.in().U8() & 31) == 31; Grid g(c); FlNum3DH x = none ? nullptr : &g.block;
           auto dx = c.In1D<FlNum1D>(16); uint16_t ch = Choice(c); floatnum r;
           c.Run([&] { return NumerIntegration3D_head(x, dx, ch, &r); });)},
    // Magnitude and phase in place: the same handle as both now and then.
    {"PolarToRect1D_head", ENTRY(auto m = c.InOut1D<FlNum1D>(); auto p = c.in().Bool() ? m : c.InOut1D<FlNum1D>(); errnum e;
                                 c.Run([&] { return Worst(PolarToRect1D_head(m, p, &e), e); });)},
    {"RectToPolar1D_head", ENTRY(auto x = c.InOut1D<FlNum1D>(); auto y = c.in().Bool() ? x : c.InOut1D<FlNum1D>(); errnum e;
                                 c.Run([&] { return Worst(RectToPolar1D_head(x, y, &e), e); });)});
