// Linear algebra: real and complex matrices and vectors in, matrices, vectors and
// scalars out. Outputs are given now and then as the same handle as an input of their
// type; matrices a call rewrites in place are inputs (the family leaves them as they
// were on an error, so only their size words are checked).
#include <cstdlib>

#include "Fuzz.h"
#include "kestrel/linalg.h"

namespace {
using kfuzz::Call;
using kfuzz::Worst;

// Feeds tolerances and the order p of the vector norms without any reduction, so negative,
// infinite and NaN values are possible. In a declaration such as floatnum p = D, r only p is
// drawn, and r is left for the call to fill.
#define D c.in().Double()
// A selector drawn with this alone can be any int. Many entries instead write a Bool, then either
// a byte reduced to a small range or this macro: for the norm type a byte of 13 gives 13 % 5 = 3,
// while the other branch may give -40000. Only the chosen branch is evaluated, so the two paths
// use up different amounts of input, and whatever is drawn after them depends on the choice.
#define I c.in().Int()
// Macros ignore namespaces, so this one and the two above stay in force past the closing brace and
// also serve the second registration block at the end. The outer lambda captures nothing, so an
// entry depends on the Call it is given and on the constants here. The inner closures capture by
// reference and therefore see the entry's locals. The arguments are variadic because the bodies
// are full of commas outside parentheses, as in intnum kl = I, ku = I.
#define ENTRY(...) [](Call& c) { __VA_ARGS__ }

// Element caps. Products and factorisations cost up to the cube of an order, and
// several give square outputs of the longer side (a full Q or U, V, the permutation):
// their matrices stay at 2^14 elements and 512 rows or columns (a 512 x 512 output at
// most); products whose output is the outer size of two operands at 2^10 each.
constexpr int64_t kCubic = 1 << 14;
// The element cap does not bound a square output by itself: a 1 x 16384 matrix passes kCubic, yet
// a full square factor of its longer side would hold about 268 million elements. With this limit
// the longest matrix at the full element count is 512 x 32, and a square one reaches 128 x 128.
// Raising either constant alone moves a different cost: kCubic moves the factorisation work, this
// one the size of the square outputs. It also caps the scale vector given to the
// back-transformations, which lets that vector match any side of its matrix.
constexpr int32_t kSide = 512;
// A 1024 x 1 column times a 1 x 1024 row gives 1024 x 1024, or 2^20 elements, and a Kronecker
// product of two full operands reaches the same count whatever their shapes. The output grows with
// the product of both caps, so doubling this constant makes it four times as large. No separate
// side limit is passed for these operands, because in a matrix that has elements the count already
// keeps each side at 1024 or less.
constexpr int64_t kOuter = 1 << 10;
// Used for vectors that go with a matrix: right-hand sides, pivots, the defining vectors of
// special matrices and one of the workspaces. It is well above kSide, so a vector can match any
// side of a factored matrix and can also be far too long for it. Vectors with no matrix beside
// them, as in the dot products and norms, take the harness's default length. In the
// autocorrelation entries it bounds the block of samples, and there it multiplies with the order,
// so raising it enlarges their data matrix as well.
constexpr int32_t kVec = 1 << 12;

// One of two handles of a type, chosen by the input: what an output may alias.
template <class Block>
Block** Either(Call& c, Block** a, Block** b)
{
    // The Bool is read on each call, even when both handles are the same, as in Schur_head, which
    // passes a twice; dropping such a call would shift every later draw. The choice is made before
    // Out1D or Out2D runs, because it is their argument. It is just a candidate: the output may
    // still be a fresh array. Block is deduced from both parameters, so the handles must have one
    // type. That is why the complex GSVD chooses between u and v for r but offers the real cc
    // directly for the real ss.
    return c.in().Bool() ? a : b;
}

// A packed triangle: the array and its type (0 lower, 1 upper, 2 symmetric, or hostile).
template <class Clust, class Block>
Clust Packed(Call& c, Block** h)
{
    // One byte settles both questions: its low two bits decide whether the type is hostile, and
    // the whole value then supplies an ordinary one. For a uniform byte the hostile branch is
    // taken one time in four.
    uint8_t k = c.in().U8();
    // A byte of 4 has low bits 0 and gives 4 % 3 = 1, an upper triangle; 7 has both low bits set,
    // so a full int is drawn instead, which may still happen to be 0, 1 or 2. Types 0, 1 and 2
    // stay reachable through bytes 0, 1 and 2. The cluster stores the handle it is given and not a
    // copy of the array, so an entry that later passes p as the right-hand side makes the call
    // read and write one array in two roles.
    return Clust{h, (k & 3) == 3 ? c.in().Int() : k % 3};
}

}  // namespace

// Inputs and selectors are drawn first and outputs requested after them, since an output may reuse
// a handle that must already exist. Aliases can chain: in GSVD_head u may be a, r may be u and ss
// may be r, so one matrix can fill four roles. Some entries draw a last Bool inside the closure,
// as DotProduct_head does to pass x twice; that read happens when Run makes the call, after all
// the declarations. Functions that also report through e have both codes joined by Worst, while
// the rest return their own code directly.
KFUZZ_REGISTER(
    // Products
    {"MatrixMulAligned_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kOuter); auto b = c.In2D<FlNum2D>(kOuter); auto o = c.Out2D<FlNum2D>(Either(c, a, b));
           intnum al = I; errnum e; c.Run([&] { return Worst(MatrixMulAligned_head(a, b, o, al, &e), e); });)},
    {"MatrixMul_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kOuter); auto b = c.In2D<FlNum2D>(kOuter); auto o = c.Out2D<FlNum2D>(Either(c, a, b));
           errnum e; c.Run([&] { return Worst(MatrixMul_head(a, b, o, &e), e); });)},
    {"AxBCxAlignedEKP",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kOuter); auto b = c.In2D<CxFlNum2D>(kOuter);
           auto o = c.Out2D<CxFlNum2D>(Either(c, a, b)); intnum al = I; errnum e;
           c.Run([&] { return Worst(AxBCxAlignedEKP(a, b, o, al, &e), e); });)},
    {"AxBCxEKP",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kOuter); auto b = c.In2D<CxFlNum2D>(kOuter);
           auto o = c.Out2D<CxFlNum2D>(Either(c, a, b)); errnum e; c.Run([&] { return Worst(AxBCxEKP(a, b, o, &e), e); });)},
    {"AxVectAligned_head",
     ENTRY(auto a = c.In2D<FlNum2D>(); auto x = c.In1D<FlNum1D>(kVec); auto y = c.Out1D<FlNum1D>(x); intnum al = I; errnum e;
           c.Run([&] { return Worst(AxVectAligned_head(a, x, y, al, &e), e); });)},
    {"AxVect_head", ENTRY(auto a = c.In2D<FlNum2D>(); auto x = c.In1D<FlNum1D>(kVec); auto y = c.Out1D<FlNum1D>(x); errnum e;
                          c.Run([&] { return Worst(AxVect_head(a, x, y, &e), e); });)},
    {"AxVectorCxAligned",
     ENTRY(auto a = c.In2D<CxFlNum2D>(); auto x = c.In1D<CxFlNum1D>(kVec); auto y = c.Out1D<CxFlNum1D>(x); intnum al = I;
           errnum e; c.Run([&] { return Worst(AxVectorCxAligned(a, x, y, al, &e), e); });)},
    {"AxVectorCx", ENTRY(auto a = c.In2D<CxFlNum2D>(); auto x = c.In1D<CxFlNum1D>(kVec); auto y = c.Out1D<CxFlNum1D>(x);
                         errnum e; c.Run([&] { return Worst(AxVectorCx(a, x, y, &e), e); });)},
    {"vectxAAligned_head", ENTRY(auto x = c.In1D<FlNum1D>(kVec); auto a = c.In2D<FlNum2D>(); auto y = c.Out1D<FlNum1D>(x);
                                 intnum al = I; c.Run([&] { return vectxAAligned_head(x, a, y, al); });)},
    {"vectxA_head", ENTRY(auto x = c.In1D<FlNum1D>(kVec); auto a = c.In2D<FlNum2D>(); auto y = c.Out1D<FlNum1D>(x);
                          c.Run([&] { return vectxA_head(x, a, y); });)},
    {"CxVectxAAligned_head",
     ENTRY(auto x = c.In1D<CxFlNum1D>(kVec); auto a = c.In2D<CxFlNum2D>(); auto y = c.Out1D<CxFlNum1D>(x); intnum al = I;
           c.Run([&] { return CxVectxAAligned_head(x, a, y, al); });)},
    {"CxVectxA_head", ENTRY(auto x = c.In1D<CxFlNum1D>(kVec); auto a = c.In2D<CxFlNum2D>(); auto y = c.Out1D<CxFlNum1D>(x);
                            c.Run([&] { return CxVectxA_head(x, a, y); });)},
    {"DotProduct_head", ENTRY(auto x = c.In1D<FlNum1D>(); auto y = c.In1D<FlNum1D>(); floatnum r; errnum e;
                              c.Run([&] { return Worst(DotProduct_head(x, c.in().Bool() ? x : y, &r, &e), e); });)},
    {"DotprodCx", ENTRY(auto x = c.In1D<CxFlNum1D>(); auto y = c.In1D<CxFlNum1D>(); complexnum r; errnum e;
                        c.Run([&] { return Worst(DotprodCx(x, c.in().Bool() ? x : y, &r, &e), e); });)},
    {"OuterProd_head", ENTRY(auto x = c.In1D<FlNum1D>(kOuter); auto y = c.In1D<FlNum1D>(kOuter); auto z = c.Out2D<FlNum2D>();
                             errnum e; c.Run([&] { return Worst(OuterProd_head(x, y, z, &e), e); });)},
    {"OuterProdCx_head",
     ENTRY(auto x = c.In1D<CxFlNum1D>(kOuter); auto y = c.In1D<CxFlNum1D>(kOuter); auto z = c.Out2D<CxFlNum2D>(); errnum e;
           c.Run([&] { return Worst(OuterProdCx_head(x, y, z, &e), e); });)},
    // The Kronecker product has the product of both sizes: operands of 2^10 elements.
    {"KroneckerProd_H", ENTRY(auto a = c.In2D<FlNum2D>(kOuter); auto b = c.In2D<FlNum2D>(kOuter);
                              auto o = c.Out2D<FlNum2D>(Either(c, a, b)); c.Run([&] { return KroneckerProd_H(a, b, o); });)},
    {"CxKroneckerProd_H",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kOuter); auto b = c.In2D<CxFlNum2D>(kOuter); auto o = c.Out2D<CxFlNum2D>(Either(c, a, b));
           c.Run([&] { return CxKroneckerProd_H(a, b, o); });)},
    // Transposes and traces
    {"Transpose_head", ENTRY(auto a = c.In2D<FlNum2D>(); auto o = c.Out2D<FlNum2D>(a); c.Run([&] { return Transpose_head(a, o); });)},
    {"CxTranspose_head", ENTRY(auto a = c.In2D<CxFlNum2D>(); auto o = c.Out2D<CxFlNum2D>(a); errnum e;
                               c.Run([&] { return Worst(CxTranspose_head(a, o, &e), e); });)},
    {"Trace_head", ENTRY(auto a = c.In2D<FlNum2D>(); floatnum r; errnum e; c.Run([&] { return Worst(Trace_head(a, &r, &e), e); });)},
    {"CxTrace_head", ENTRY(auto a = c.In2D<CxFlNum2D>(); complexnum r; errnum e;
                           c.Run([&] { return Worst(CxTrace_head(a, &r, &e), e); });)},
    // Special and initial matrices: orders up to 2^10 (a square output of 2^20).
    {"SpecialMatrix_head",
     ENTRY(intnum t = c.in().Bool() ? c.in().U8() % 16 : I; sizenum n = c.in().CountOrBad(1 << 10);
           auto v1 = c.In1D<FlNum1D>(kVec); auto v2 = c.In1D<FlNum1D>(kVec); auto a = c.Out2D<FlNum2D>(); errnum e;
           c.Run([&] { return Worst(SpecialMatrix_head(&t, &n, v1, v2, a, &e), e); });)},
    {"CxSpecialMatrix_head",
     ENTRY(intnum t = c.in().Bool() ? c.in().U8() % 16 : I; sizenum n = c.in().CountOrBad(1 << 10);
           auto v1 = c.In1D<CxFlNum1D>(kVec); auto v2 = c.In1D<CxFlNum1D>(kVec); auto a = c.Out2D<CxFlNum2D>(); errnum e;
           c.Run([&] { return Worst(CxSpecialMatrix_head(&t, &n, v1, v2, a, &e), e); });)},
    {"InitialMatrixH", ENTRY(sizenum r = c.in().CountOrBad(1 << 10), k = c.in().CountOrBad(1 << 10); auto a = c.Out2D<FlNum2D>();
                             c.Run([&] { return InitialMatrixH(r, k, a); });)},
    {"CxInitialMatrixH", ENTRY(sizenum r = c.in().CountOrBad(1 << 10), k = c.in().CountOrBad(1 << 10);
                               auto a = c.Out2D<CxFlNum2D>(); c.Run([&] { return CxInitialMatrixH(r, k, a); });)},
    // Singular value decompositions
    {"SVD_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto w = c.Out1D<FlNum1D>(); auto v = c.Out2D<FlNum2D>(a); errnum e;
                       c.Run([&] { return Worst(SVD_head(a, w, v, &e), e); });)},
    {"CxSVD_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto w = c.Out1D<CxFlNum1D>(); auto v = c.Out2D<CxFlNum2D>(a);
                         errnum e; c.Run([&] { return Worst(CxSVD_head(a, w, v, &e), e); });)},
    {"SVDEx_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum f = c.in().Bool() ? c.in().U8() % 4 : I;
                         auto u = c.Out2D<FlNum2D>(a); auto w = c.Out1D<FlNum1D>(); auto v = c.Out2D<FlNum2D>(Either(c, a, u));
                         c.Run([&] { return SVDEx_head(a, f, u, w, v); });)},
    {"CxSVDEx_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum f = c.in().Bool() ? c.in().U8() % 4 : I; auto u = c.Out2D<CxFlNum2D>(a);
           auto w = c.Out1D<FlNum1D>(); auto v = c.Out2D<CxFlNum2D>(Either(c, a, u));
           c.Run([&] { return CxSVDEx_head(a, f, u, w, v); });)},
    {"SVDS_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto w = c.Out1D<FlNum1D>(); errnum e;
                        c.Run([&] { return Worst(SVDS_head(a, w, &e), e); });)},
    {"CxSVDS_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto w = c.Out1D<FlNum1D>(); errnum e;
                          c.Run([&] { return Worst(CxSVDS_head(a, w, &e), e); });)},
    {"GSVD_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In2D<FlNum2D>(kCubic, kSide); intnum job = c.in().Bool() ? c.in().U8() % 8 : I;
           intnum opt = c.in().Bool() ? c.in().U8() % 4 : I; auto s = c.Out1D<FlNum1D>(); auto u = c.Out2D<FlNum2D>(a);
           auto v = c.Out2D<FlNum2D>(b); auto r = c.Out2D<FlNum2D>(Either(c, a, u)); auto cc = c.Out2D<FlNum2D>(Either(c, b, v));
           auto ss = c.Out2D<FlNum2D>(Either(c, r, cc)); c.Run([&] { return GSVD_head(a, b, job, opt, s, u, v, r, cc, ss); });)},
    {"CxGSVD_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In2D<CxFlNum2D>(kCubic, kSide); intnum job = c.in().Bool() ? c.in().U8() % 8 : I;
           intnum opt = c.in().Bool() ? c.in().U8() % 4 : I; auto s = c.Out1D<FlNum1D>(); auto u = c.Out2D<CxFlNum2D>(a);
           auto v = c.Out2D<CxFlNum2D>(b); auto r = c.Out2D<CxFlNum2D>(Either(c, u, v)); auto cc = c.Out2D<FlNum2D>();
           auto ss = c.Out2D<FlNum2D>(cc); c.Run([&] { return CxGSVD_head(a, b, job, opt, s, u, v, r, cc, ss); });)},
    // Least squares and pseudo-inverses
    {"GenLinEqs_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In1D<FlNum1D>(kVec); auto x = c.Out1D<FlNum1D>(b);
                             errnum e; c.Run([&] { return Worst(GenLinEqs_head(a, b, x, &e), e); });)},
    {"GenLinEqs82_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In1D<FlNum1D>(kVec); auto x = c.Out1D<FlNum1D>(b);
                               floatnum t = D; errnum e; c.Run([&] { return Worst(GenLinEqs82_head(a, b, x, t, &e), e); });)},
    // The workspace is the caller's, of any size (wrong ones among them).
    {"GenLinEqs2010_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In1D<FlNum1D>(kVec); auto x = c.Out1D<FlNum1D>(b); floatnum t = D;
           auto w = c.In1D<FlNum1D>(kCubic); c.Run([&] { return GenLinEqs2010_head(a, b, x, t, c.in().Bool() ? w : x); });)},
    {"CxGenLinEqs_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In1D<CxFlNum1D>(kVec);
                               auto x = c.Out1D<CxFlNum1D>(b); errnum e;
                               c.Run([&] { return Worst(CxGenLinEqs_head(a, b, x, &e), e); });)},
    {"CxGenLinEqs82_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In1D<CxFlNum1D>(kVec);
                                 auto x = c.Out1D<CxFlNum1D>(b); floatnum t = D; errnum e;
                                 c.Run([&] { return Worst(CxGenLinEqs82_head(a, b, x, t, &e), e); });)},
    {"EqsSetBySVDDri_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In2D<FlNum2D>(kCubic, kSide);
                                  auto x = c.Out2D<FlNum2D>(Either(c, a, b)); c.Run([&] { return EqsSetBySVDDri_head(a, b, x); });)},
    {"EqsSetBySVDDri82_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In2D<FlNum2D>(kCubic, kSide); auto x = c.Out2D<FlNum2D>(Either(c, a, b));
           floatnum t = D; c.Run([&] { return EqsSetBySVDDri82_head(a, b, x, t); });)},
    {"CxEqsSetBySVDDri_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In2D<CxFlNum2D>(kCubic, kSide); auto x = c.Out2D<CxFlNum2D>(Either(c, a, b));
           c.Run([&] { return CxEqsSetBySVDDri_head(a, b, x); });)},
    {"CxEqsSetBySVDDri82_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In2D<CxFlNum2D>(kCubic, kSide); auto x = c.Out2D<CxFlNum2D>(Either(c, a, b));
           floatnum t = D; c.Run([&] { return CxEqsSetBySVDDri82_head(a, b, x, t); });)},
    {"PseudoInverse_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); floatnum t = D; errnum e;
                                 c.Run([&] { return Worst(PseudoInverse_head(a, &t, &e), e); });)},
    {"CxPseudoInverse_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); floatnum t = D; errnum e;
                                   c.Run([&] { return Worst(CxPseudoInverse_head(a, &t, &e), e); });)},
    // Band and tridiagonal systems (band widths hostile; pivots of any values)
    {"BandEqsDriH", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In1D<FlNum1D>(kVec); sizenum kl = I, ku = I;
                          c.Run([&] { return BandEqsDriH(a, b, kl, ku); });)},
    {"BandEqsSetDriH", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In2D<FlNum2D>(kCubic, kSide); sizenum kl = I, ku = I;
                             c.Run([&] { return BandEqsSetDriH(a, c.in().Bool() ? a : b, kl, ku); });)},
    {"CxBandEqsDriH", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In1D<CxFlNum1D>(kVec); sizenum kl = I, ku = I;
                            c.Run([&] { return CxBandEqsDriH(a, b, kl, ku); });)},
    {"CxBandEqsSetDriH", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In2D<CxFlNum2D>(kCubic, kSide); sizenum kl = I, ku = I;
                               c.Run([&] { return CxBandEqsSetDriH(a, c.in().Bool() ? a : b, kl, ku); });)},
    {"TriDiagLU_head",
     ENTRY(auto l = c.In1D<FlNum1D>(); auto d = c.In1D<FlNum1D>(); auto u = c.In1D<FlNum1D>(); auto u2 = c.In1D<FlNum1D>();
           auto p = c.In1D<Int1D>(); c.Run([&] { return TriDiagLU_head(l, c.in().Bool() ? d : l, u, c.in().Bool() ? u2 : u, p); });)},
    {"TriDiagEqsByLU_head",
     ENTRY(intnum t = c.in().Bool() ? c.in().U8() % 3 : I; auto l = c.In1D<FlNum1D>(); auto d = c.In1D<FlNum1D>();
           auto u = c.In1D<FlNum1D>(); auto u2 = c.In1D<FlNum1D>(); auto p = c.In1D<Int1D>(); auto b = c.In1D<FlNum1D>();
           c.Run([&] { return TriDiagEqsByLU_head(t, l, d, u, u2, p, c.in().Bool() ? b : d); });)},
    {"TriDiagEqsSetByLU_head",
     ENTRY(intnum t = c.in().Bool() ? c.in().U8() % 3 : I; auto l = c.In1D<FlNum1D>(); auto d = c.In1D<FlNum1D>();
           auto u = c.In1D<FlNum1D>(); auto u2 = c.In1D<FlNum1D>(); auto p = c.In1D<Int1D>(); auto b = c.In2D<FlNum2D>();
           c.Run([&] { return TriDiagEqsSetByLU_head(t, l, d, u, u2, p, b); });)},
    // QR decompositions
    {"qrd_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum alg = c.in().Bool() ? c.in().U8() % 4 : I;
                       auto q = c.Out2D<FlNum2D>(a); auto r = c.Out2D<FlNum2D>(Either(c, a, q)); errnum e;
                       c.Run([&] { return Worst(qrd_head(a, &alg, q, r, &e), e); });)},
    {"Cxqrd_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum alg = c.in().Bool() ? c.in().U8() % 4 : I;
                         auto q = c.Out2D<CxFlNum2D>(a); auto r = c.Out2D<CxFlNum2D>(Either(c, a, q)); errnum e;
                         c.Run([&] { return Worst(Cxqrd_head(a, &alg, q, r, &e), e); });)},
    {"QRDecH", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum pv = I; intnum qo = c.in().Bool() ? c.in().U8() % 4 : I;
                     auto p = c.Out2D<Int2D>(); auto q = c.Out2D<FlNum2D>(a); auto r = c.Out2D<FlNum2D>(Either(c, a, q));
                     c.Run([&] { return QRDecH(a, pv, qo, p, q, r); });)},
    {"CxQRDecH", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum pv = I; intnum qo = c.in().Bool() ? c.in().U8() % 4 : I;
                       auto p = c.Out2D<Int2D>(); auto q = c.Out2D<CxFlNum2D>(a); auto r = c.Out2D<CxFlNum2D>(Either(c, a, q));
                       c.Run([&] { return CxQRDecH(a, pv, qo, p, q, r); });)},
    // Eigenproblems and characteristic polynomials
    {"EigenValueVector_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum o = c.in().Bool() ? c.in().U8() % 3 : I; auto v = c.Out1D<CxFlNum1D>();
           auto m = c.Out2D<CxFlNum2D>(); errnum e; c.Run([&] { return Worst(EigenValueVector_head(a, &o, v, m, &e), e); });)},
    {"CxEigenValueVector_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 3 : I;
           intnum o = c.in().Bool() ? c.in().U8() % 3 : I; auto v = c.Out1D<CxFlNum1D>(); errnum e;
           c.Run([&] { return Worst(CxEigenValueVector_head(a, &t, &o, v, &e), e); });)},
    {"SymEvectorEvalue_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum o = c.in().Bool() ? c.in().U8() % 3 : I;
                                    auto v = c.Out1D<FlNum1D>(); errnum e;
                                    c.Run([&] { return Worst(SymEvectorEvalue_head(a, &o, v, &e), e); });)},
    {"CreateMatrixFromEVs_head", ENTRY(auto v = c.In1D<CxFlNum1D>(128); auto a = c.Out2D<FlNum2D>(); errnum e;
                                       c.Run([&] { return Worst(CreateMatrixFromEVs_head(v, a, &e), e); });)},
    {"MatrixCharacteristicPoly_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto p = c.Out1D<FlNum1D>(); errnum e;
                                            c.Run([&] { return Worst(MatrixCharacteristicPoly_head(a, p, &e), e); });)},
    {"CxMatrixCharacteristicPoly_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto p = c.Out1D<CxFlNum1D>();
                                              c.Run([&] { return CxMatrixCharacteristicPoly_head(a, p); });)},
    // Packed storage
    {"Compact_to_Matrix_head", ENTRY(auto p = c.In1D<FlNum1D>(kCubic); auto cl = Packed<CompArrayClust>(c, p);
                                     auto m = c.Out2D<FlNum2D>(); errnum e;
                                     c.Run([&] { return Worst(Compact_to_Matrix_head(&cl, m, &e), e); });)},
    {"CxCompact_to_Matrix_head", ENTRY(auto p = c.In1D<CxFlNum1D>(kCubic); auto cl = Packed<CxCompArrayClust>(c, p);
                                       auto m = c.Out2D<CxFlNum2D>(); errnum e;
                                       c.Run([&] { return Worst(CxCompact_to_Matrix_head(&cl, m, &e), e); });)},
    {"Matrix_to_Compact_head", ENTRY(auto m = c.In2D<FlNum2D>(); intnum t = c.in().Bool() ? c.in().U8() % 3 : I;
                                     auto p = c.Out1D<FlNum1D>(); errnum e;
                                     c.Run([&] { return Worst(Matrix_to_Compact_head(m, &t, p, &e), e); });)},
    {"CxMatrix_to_Compact_head", ENTRY(auto m = c.In2D<CxFlNum2D>(); intnum t = c.in().Bool() ? c.in().U8() % 3 : I;
                                       auto p = c.Out1D<CxFlNum1D>(); errnum e;
                                       c.Run([&] { return Worst(CxMatrix_to_Compact_head(m, &t, p, &e), e); });)},
    // Both arrays preallocated by the caller, of any sizes.
    {"CompactToMatrix_H", ENTRY(auto m = c.In2D<FlNum2D>(); auto p = c.In1D<FlNum1D>(kCubic);
                                c.Run([&] { return CompactToMatrix_H(m, p); });)},
    {"MatrixToCompact_H", ENTRY(auto m = c.In2D<FlNum2D>(); auto p = c.In1D<FlNum1D>(kCubic);
                                c.Run([&] { return MatrixToCompact_H(m, p); });)},
    // Cholesky
    {"Cholesky_head", ENTRY(auto a = c.In1D<FlNum1D>(kCubic); errnum e; c.Run([&] { return Worst(Cholesky_head(a, &e), e); });)},
    {"CxCholesky_head", ENTRY(auto a = c.In1D<CxFlNum1D>(kCubic); errnum e;
                              c.Run([&] { return Worst(CxCholesky_head(a, &e), e); });)},
    {"Cholesky_InvMatrix_head", ENTRY(auto a = c.In1D<FlNum1D>(kCubic); errnum e;
                                      c.Run([&] { return Worst(Cholesky_InvMatrix_head(a, &e), e); });)},
    {"CxCholesky_InvMatrix_head", ENTRY(auto a = c.In1D<CxFlNum1D>(kCubic); errnum e;
                                        c.Run([&] { return Worst(CxCholesky_InvMatrix_head(a, &e), e); });)},
    {"CholeskyLinEqs_head", ENTRY(auto a = c.In1D<FlNum1D>(kCubic); auto x = c.In1D<FlNum1D>(kVec); errnum e;
                                  c.Run([&] { return Worst(CholeskyLinEqs_head(a, c.in().Bool() ? a : x, &e), e); });)},
    {"CxCholeskyLinEqs_head", ENTRY(auto a = c.In1D<CxFlNum1D>(kCubic); auto x = c.In1D<CxFlNum1D>(kVec); errnum e;
                                    c.Run([&] { return Worst(CxCholeskyLinEqs_head(a, c.in().Bool() ? a : x, &e), e); });)},
    {"FullCholesky_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); errnum e;
                                c.Run([&] { return Worst(FullCholesky_head(a, &e), e); });)},
    {"CxFullCholesky_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); errnum e;
                                  c.Run([&] { return Worst(CxFullCholesky_head(a, &e), e); });)},
    {"EqsByCholeskyDri_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In1D<FlNum1D>(kVec); auto x = c.Out1D<FlNum1D>(b);
                                    errnum e; c.Run([&] { return Worst(EqsByCholeskyDri_head(a, b, x, &e), e); });)},
    {"CxEqsByCholeskyDri_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In1D<CxFlNum1D>(kVec);
                                      auto x = c.Out1D<CxFlNum1D>(b); errnum e;
                                      c.Run([&] { return Worst(CxEqsByCholeskyDri_head(a, b, x, &e), e); });)},
    {"EqsSetByCholeskyDri_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum ul = c.in().Bool() ? c.in().U8() % 3 : I; auto b = c.In2D<FlNum2D>(kCubic, kSide);
           auto x = c.Out2D<FlNum2D>(Either(c, a, b)); c.Run([&] { return EqsSetByCholeskyDri_head(a, ul, b, x); });)},
    {"CxEqsSetByCholeskyDri_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum ul = c.in().Bool() ? c.in().U8() % 3 : I;
           auto b = c.In2D<CxFlNum2D>(kCubic, kSide); auto x = c.Out2D<CxFlNum2D>(Either(c, a, b));
           c.Run([&] { return CxEqsSetByCholeskyDri_head(a, ul, b, x); });)},
    {"InvMatrixChoDri_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); errnum e;
                                   c.Run([&] { return Worst(InvMatrixChoDri_head(a, &e), e); });)},
    {"CxInvMatrixChoDri_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); errnum e;
                                     c.Run([&] { return Worst(CxInvMatrixChoDri_head(a, &e), e); });)},
    // Two caller-held workspaces of any sizes, or one array as both.
    {"PreallocInvMatrixChoDri_H",
     ENTRY(auto m = c.In2D<FlNum2D>(kCubic, kSide); auto a = c.In1D<FlNum1D>(kCubic); auto x = c.In1D<FlNum1D>(kVec); errnum e;
           c.Run([&] { return Worst(PreallocInvMatrixChoDri_H(m, a, c.in().Bool() ? a : x, &e), e); });)},
    // Triangular systems and inverses
    {"TriLinEqs_head", ENTRY(auto p = c.In1D<FlNum1D>(kCubic); auto cl = Packed<CompArrayClust>(c, p);
                             auto x = c.In1D<FlNum1D>(kVec); errnum e;
                             c.Run([&] { return Worst(TriLinEqs_head(&cl, c.in().Bool() ? p : x, &e), e); });)},
    {"CxTriLinEqs_head", ENTRY(auto p = c.In1D<CxFlNum1D>(kCubic); auto cl = Packed<CxCompArrayClust>(c, p);
                               auto x = c.In1D<CxFlNum1D>(kVec); errnum e;
                               c.Run([&] { return Worst(CxTriLinEqs_head(&cl, c.in().Bool() ? p : x, &e), e); });)},
    {"TriEqsSetDri_head",
     ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum ul = c.in().Bool() ? c.in().U8() % 3 : I; auto b = c.In2D<FlNum2D>(kCubic, kSide);
           auto x = c.Out2D<FlNum2D>(Either(c, a, b)); c.Run([&] { return TriEqsSetDri_head(a, ul, b, x); });)},
    {"CxTriEqsSetDri_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum ul = c.in().Bool() ? c.in().U8() % 3 : I;
           auto b = c.In2D<CxFlNum2D>(kCubic, kSide); auto x = c.Out2D<CxFlNum2D>(Either(c, a, b));
           c.Run([&] { return CxTriEqsSetDri_head(a, ul, b, x); });)},
    {"Tri_InvMatrix_head", ENTRY(auto p = c.In1D<FlNum1D>(kCubic); auto cl = Packed<CompArrayClust>(c, p); errnum e;
                                 c.Run([&] { return Worst(Tri_InvMatrix_head(&cl, &e), e); });)},
    {"CxTri_InvMatrix_head", ENTRY(auto p = c.In1D<CxFlNum1D>(kCubic); auto cl = Packed<CxCompArrayClust>(c, p); errnum e;
                                   c.Run([&] { return Worst(CxTri_InvMatrix_head(&cl, &e), e); });)},
    {"InvMatrixTriDri_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 3 : I; errnum e;
                                   c.Run([&] { return Worst(InvMatrixTriDri_head(a, &t, &e), e); });)},
    {"CxInvMatrixTriDri_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 3 : I;
                                     errnum e; c.Run([&] { return Worst(CxInvMatrixTriDri_head(a, &t, &e), e); });)},
    // Norms (the 2-norm takes an SVD: cubic cap)
    {"Norm_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 5 : I; floatnum r; errnum e;
                        c.Run([&] { return Worst(Norm_head(a, &t, &r, &e), e); });)},
    {"CxNorm_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 5 : I; floatnum r;
                          errnum e; c.Run([&] { return Worst(CxNorm_head(a, &t, &r, &e), e); });)},
    {"vectorNormH", ENTRY(auto x = c.In1D<FlNum1D>(); floatnum p = D, r; c.Run([&] { return vectorNormH(x, p, &r); });)},
    {"CxVectorNormH", ENTRY(auto x = c.In1D<CxFlNum1D>(); floatnum p = D, r; c.Run([&] { return CxVectorNormH(x, p, &r); });)},
    // LU: pivots come back in a sized array; given back to the solves with any values.
    {"LU_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto p = c.Out1D<Int1D>(); intnum s; errnum e;
                      c.Run([&] { return Worst(LU_head(a, p, &s, &e), e); });)},
    {"CxLU_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto p = c.Out1D<Int1D>(); intnum s; errnum e;
                        c.Run([&] { return Worst(CxLU_head(a, p, &s, &e), e); });)},
    {"LULinEqs_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto p = c.In1D<Int1D>(kVec); auto x = c.In1D<FlNum1D>(kVec);
                            errnum e; c.Run([&] { return Worst(LULinEqs_head(a, p, x, &e), e); });)},
    {"CxLULinEqs_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto p = c.In1D<Int1D>(kVec); auto x = c.In1D<CxFlNum1D>(kVec);
                              errnum e; c.Run([&] { return Worst(CxLULinEqs_head(a, p, x, &e), e); });)},
    {"LUInvMatrix_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto p = c.In1D<Int1D>(kVec); errnum e;
                               c.Run([&] { return Worst(LUInvMatrix_head(a, p, &e), e); });)},
    {"CxLUInvMatrix_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto p = c.In1D<Int1D>(kVec); errnum e;
                                 c.Run([&] { return Worst(CxLUInvMatrix_head(a, p, &e), e); });)},
    {"EqsByLUDri_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In1D<FlNum1D>(kVec); auto x = c.Out1D<FlNum1D>(b);
                              errnum e; c.Run([&] { return Worst(EqsByLUDri_head(a, b, x, &e), e); });)},
    {"CxEqsByLUDri_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In1D<CxFlNum1D>(kVec);
                                auto x = c.Out1D<CxFlNum1D>(b); errnum e;
                                c.Run([&] { return Worst(CxEqsByLUDri_head(a, b, x, &e), e); });)},
    {"EqsSetByLUDri_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); auto b = c.In2D<FlNum2D>(kCubic, kSide);
                                 auto x = c.Out2D<FlNum2D>(Either(c, a, b)); c.Run([&] { return EqsSetByLUDri_head(a, b, x); });)},
    {"CxEqsSetByLUDri_head",
     ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); auto b = c.In2D<CxFlNum2D>(kCubic, kSide); auto x = c.Out2D<CxFlNum2D>(Either(c, a, b));
           c.Run([&] { return CxEqsSetByLUDri_head(a, b, x); });)},
    {"InvMatrixLUDri_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); errnum e;
                                  c.Run([&] { return Worst(InvMatrixLUDri_head(a, &e), e); });)},
    {"CxInvMatrixLUDri_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); errnum e;
                                    c.Run([&] { return Worst(CxInvMatrixLUDri_head(a, &e), e); });)},
    // Determinant, rank and condition number
    {"Determinant_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 6 : I; floatnum r;
                               errnum e; c.Run([&] { return Worst(Determinant_head(a, &t, &r, &e), e); });)},
    {"CxDeterminant_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 6 : I;
                                 complexnum r; errnum e; c.Run([&] { return Worst(CxDeterminant_head(a, &t, &r, &e), e); });)},
    {"Rank_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); floatnum t = D; sizenum r; errnum e;
                        c.Run([&] { return Worst(Rank_head(a, &t, &r, &e), e); });)},
    {"CxRank_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); floatnum t = D; sizenum r; errnum e;
                          c.Run([&] { return Worst(CxRank_head(a, &t, &r, &e), e); });)},
    {"CondNumber_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 5 : I; floatnum r;
                              errnum e; c.Run([&] { return Worst(CondNumber_head(a, &t, &r, &e), e); });)},
    {"CxCondNumber_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum t = c.in().Bool() ? c.in().U8() % 5 : I; floatnum r;
                                errnum e; c.Run([&] { return Worst(CxCondNumber_head(a, &t, &r, &e), e); });)});

// Schur, Hessenberg, balancing, back-transformation, property checks and the running
// autocorrelation matrix. The square factorisations keep the cubic caps above; the
// autocorrelation matrix is order x order and its data matrix order x block, so the
// order stays at 256 and the block at 2^12 (2^20 elements at most).
namespace {
// Caps the history array and, through a test in the two autocorrelation entries, the order itself.
// That test works from above only: a draw of 100000 becomes 256, while -5 passes unchanged, so
// negative orders still reach the call. The history length is a separate draw, so it can be
// shorter than the order, longer or zero. An order from the small range of Index is at most 16 and
// never meets the cap, which matters just for the extreme draws; without it one of those could ask
// for a matrix with billions of rows.
constexpr int32_t kOrder = 256;

// A hostile size or index: mostly small, now and then an extreme int.
sizenum Index(Call& c)
{
    // A single byte picks the case and also supplies the small value, so an ordinary index uses up
    // one byte and only the extreme case reads further.
    uint8_t k = c.in().U8();
    // One byte in eight has its three low bits set and leads to a full int, negative values
    // included. The others give 0 to 16: a byte of 20 gives 3, while 23 takes the extreme path.
    // The filter removes none of the small results, since 7 and 15, whose own bytes are diverted,
    // still come from 24 and 32. Small values matter because they fall inside or just outside the
    // matrices, where the bounds of a range are decided, and zero is among them.
    return (k & 7) == 7 ? c.in().Int() : k % 17;
}
}  // namespace

// The scalar outputs of the balancing and property checks start from a fixed value, so what they
// hold before the call is the same on every run. In the Hessenberg and back-transformation entries
// lo and hi are independent draws, so a reversed range such as lo = 9, hi = 2 occurs as well as an
// ordered one. The autocorrelation entries clamp the order before Run, because the closure refers
// to that variable and would otherwise pass the raw draw. Their two counters go in by address with
// drawn values, as state left by an earlier call would, and m may share the handle of r.
KFUZZ_REGISTER(
    {"Schur_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum sv = I; auto q = c.Out2D<FlNum2D>(Either(c, a, a));
                         auto ev = c.Out1D<CxFlNum1D>(); c.Run([&] { return Schur_head(a, sv, q, ev); });)},
    {"Schur80_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum sv = I, ord = I; auto q = c.Out2D<FlNum2D>(a);
                           auto ev = c.Out1D<CxFlNum1D>(); c.Run([&] { return Schur80_head(a, sv, ord, q, ev); });)},
    {"CxSchur_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum sv = I; auto q = c.Out2D<CxFlNum2D>(a);
                           auto ev = c.Out1D<CxFlNum1D>(); c.Run([&] { return CxSchur_head(a, sv, q, ev); });)},
    {"CxSchur80_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum sv = I, ord = I; auto q = c.Out2D<CxFlNum2D>(a);
                             auto ev = c.Out1D<CxFlNum1D>(); c.Run([&] { return CxSchur80_head(a, sv, ord, q, ev); });)},
    {"Hessenberg_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); sizenum lo = Index(c), hi = Index(c);
                              auto q = c.Out2D<FlNum2D>(a); c.Run([&] { return Hessenberg_head(a, lo, hi, q); });)},
    {"CxHessenberg_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); sizenum lo = Index(c), hi = Index(c);
                                auto q = c.Out2D<CxFlNum2D>(a); c.Run([&] { return CxHessenberg_head(a, lo, hi, q); });)},
    {"MatrixBalance_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum job = I; sizenum lo = -7, hi = -7;
                                 auto s = c.Out1D<FlNum1D>(); c.Run([&] { return MatrixBalance_head(a, job, &lo, &hi, s); });)},
    {"CxMatrixBalance_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum job = I; sizenum lo = -7, hi = -7;
                                   auto s = c.Out1D<FlNum1D>(); c.Run([&] { return CxMatrixBalance_head(a, job, &lo, &hi, s); });)},
    // The scale vector is the caller's: hostile lengths and values (indices out of range).
    {"EigenVBack_head", ENTRY(auto v = c.In2D<FlNum2D>(kCubic, kSide); intnum job = I, side = I; sizenum lo = Index(c), hi = Index(c);
                              auto s = c.In1D<FlNum1D>(kSide); c.Run([&] { return EigenVBack_head(v, job, side, lo, hi, s); });)},
    {"CxEigenVBack_head", ENTRY(auto v = c.In2D<CxFlNum2D>(kCubic, kSide); intnum job = I, side = I; sizenum lo = Index(c), hi = Index(c);
                                auto s = c.In1D<FlNum1D>(kSide); c.Run([&] { return CxEigenVBack_head(v, job, side, lo, hi, s); });)},
    {"CheckPosdef_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); intnum p = -7; errnum e;
                               c.Run([&] { return Worst(CheckPosdef_head(a, &p, &e), e); });)},
    {"CxCheckPosdef_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); intnum p = -7; errnum e;
                                 c.Run([&] { return Worst(CxCheckPosdef_head(a, &p, &e), e); });)},
    {"CheckPosSemiDef_head", ENTRY(auto a = c.In2D<FlNum2D>(kCubic, kSide); floatnum t = D; intnum p = -7; sizenum r = -7;
                                   c.Run([&] { return CheckPosSemiDef_head(a, t, &p, &r); });)},
    {"CxCheckPosSemiDef_head", ENTRY(auto a = c.In2D<CxFlNum2D>(kCubic, kSide); floatnum t = D; intnum p = -7; sizenum r = -7;
                                     c.Run([&] { return CxCheckPosSemiDef_head(a, t, &p, &r); });)},
    {"CheckSym_head", ENTRY(auto a = c.In2D<FlNum2D>(); floatnum t = D; intnum rel = I, s = -7;
                            c.Run([&] { return CheckSym_head(a, t, rel, &s); });)},
    {"CxCheckSym_head", ENTRY(auto a = c.In2D<CxFlNum2D>(); floatnum t = D; intnum rel = I, cj = I, s = -7;
                              c.Run([&] { return CxCheckSym_head(a, t, rel, cj, &s); });)},
    // Caller-held stream state of any size: History and the two counters are hostile.
    {"AutoCorrMtrxH", ENTRY(auto x = c.In1D<FlNum1D>(kVec); auto h = c.In1D<FlNum1D>(kOrder); auto r = c.Out2D<FlNum2D>();
                            auto m = c.Out2D<FlNum2D>(r); sizenum ord = Index(c); if (ord > kOrder) ord = kOrder; intnum meth = I;
                            sizenum idx = Index(c), prev = Index(c);
                            c.Run([&] { return AutoCorrMtrxH(x, h, r, m, ord, meth, &idx, &prev); });)},
    {"CxAutoCorrMtrxH", ENTRY(auto x = c.In1D<CxFlNum1D>(kVec); auto h = c.In1D<CxFlNum1D>(kOrder); auto r = c.Out2D<CxFlNum2D>();
                              auto m = c.Out2D<CxFlNum2D>(r); sizenum ord = Index(c); if (ord > kOrder) ord = kOrder; intnum meth = I;
                              sizenum idx = Index(c), prev = Index(c);
                              c.Run([&] { return CxAutoCorrMtrxH(x, h, r, m, ord, meth, &idx, &prev); });)});
