// Generalized Schur (QZ) decompositions and the generalized eigenproblem: square
// pairs in, matrices and vectors out. The matrices of the QZ calls are rewritten in
// place and are checked as outputs; the result handles may alias each other.
#include "Fuzz.h"
#include "kestrel/linalg.h"

namespace {
using kfuzz::Call;

#define I c.in().Int()
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Order up to 128: the iteration and the ordering cost a cube of it.
constexpr int64_t kCubic = 1 << 14;
constexpr int32_t kSide = 512;

template <class Block>
Block** Pair(Call& c, Block** a, bool marked)
{
    Block** b = c.in().U8() == 255 ? a : c.In2D<Block>(kCubic, kSide);
    if (marked && b) c.MarkOutput(b);
    return b;
}

template <class Block>
Block** Rewritten(Call& c)
{
    Block** a = c.In2D<Block>(kCubic, kSide);
    if (a) c.MarkOutput(a);
    return a;
}

}  // namespace

KFUZZ_REGISTER(
    {"QZ80_head", ENTRY(auto a = Rewritten<FlNum2D>(c); auto b = Pair(c, a, true); intnum t = I, o = I;
                        auto al = c.Out1D<CxFlNum1D>(); auto be = c.Out1D<FlNum1D>(); auto v = c.Out2D<CxFlNum2D>();
                        c.Run([&] { return QZ80_head(a, b, t, o, al, be, v); });)},
    {"QZ_head", ENTRY(auto a = Rewritten<FlNum2D>(c); auto b = Pair(c, a, true); auto al = c.Out1D<CxFlNum1D>();
                      auto be = c.Out1D<FlNum1D>(); auto v = c.Out2D<CxFlNum2D>();
                      c.Run([&] { return QZ_head(a, b, al, be, v); });)},
    {"CxQZ80_head", ENTRY(auto a = Rewritten<CxFlNum2D>(c); auto b = Pair(c, a, true); intnum t = I, o = I;
                          auto al = c.Out1D<CxFlNum1D>(); auto be = c.Out1D<CxFlNum1D>(al); auto v = c.Out2D<CxFlNum2D>(a);
                          c.Run([&] { return CxQZ80_head(a, b, t, o, al, be, v); });)},
    {"CxQZ_head", ENTRY(auto a = Rewritten<CxFlNum2D>(c); auto b = Pair(c, a, true); auto al = c.Out1D<CxFlNum1D>();
                        auto be = c.Out1D<CxFlNum1D>(); auto v = c.Out2D<CxFlNum2D>();
                        c.Run([&] { return CxQZ_head(a, b, al, be, v); });)},
    {"TmiQZ_head", ENTRY(auto a = Rewritten<FlNum2D>(c); auto b = Pair(c, a, true); auto q = c.Out2D<FlNum2D>(a);
                         auto z = c.Out2D<FlNum2D>(q); auto al = c.Out1D<CxFlNum1D>(); auto be = c.Out1D<FlNum1D>();
                         intnum ev = c.in().U8() % 6; auto rv = c.Out2D<FlNum2D>(b); auto lv = c.Out2D<FlNum2D>(rv);
                         c.Run([&] { return TmiQZ_head(a, b, q, z, al, be, ev, rv, lv); });)},
    {"CxTmiQZ_head", ENTRY(auto a = Rewritten<CxFlNum2D>(c); auto b = Pair(c, a, true); auto q = c.Out2D<CxFlNum2D>(a);
                           auto z = c.Out2D<CxFlNum2D>(); auto al = c.Out1D<CxFlNum1D>(); auto be = c.Out1D<CxFlNum1D>(al);
                           intnum ev = c.in().U8() % 6; auto rv = c.Out2D<CxFlNum2D>(); auto lv = c.Out2D<CxFlNum2D>(b);
                           c.Run([&] { return CxTmiQZ_head(a, b, q, z, al, be, ev, rv, lv); });)},
    {"GenEigenEx_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = Pair(c, a, false); intnum o = I;
                              auto ev = c.Out1D<CxFlNum1D>(); auto v = c.Out2D<CxFlNum2D>();
                              c.Run([&] { return GenEigenEx_head(a, b, o, ev, v); });)},
    {"CxGenEigenEx_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = Pair(c, a, false); intnum o = c.in().U8() % 3;
                                auto ev = c.Out1D<CxFlNum1D>(); auto v = c.Out2D<CxFlNum2D>(a);
                                c.Run([&] { return CxGenEigenEx_head(a, b, o, ev, v); });)});
