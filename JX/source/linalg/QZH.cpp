// Generalized Schur (QZ) decompositions and the generalized eigenproblem. The code is
// the function result.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/Eigen.h"
#include "linalg/QZ.h"

namespace {

// A pair (A, B) of square matrices of one size: 0 and n, or the code.
template <class Block>
errnum PairSize(Block** aH, Block** bH, int32* n)
{
    *n = jxla::Rows(aH);
    // *n is set before the tests, and their order decides the code: a 0 x 3 A gives kNotSquareErr,
    // a 3 x 3 A with a 4 x 4 B gives kMatrixPairErr, and kEmptyArrayErr is left for two 0 x 0
    // matrices.
    if (jxla::Cols(aH) != *n) return kx::kNotSquareErr;
    if (jxla::Cols(bH) != jxla::Rows(bH)) return kx::kNotSquareErr;
    if (jxla::Rows(bH) != *n) return kx::kMatrixPairErr;
    if (*n <= 0) return kx::kEmptyArrayErr;
    return kx::kNoErr;
}

// A result handle that is also another argument would be resized under the matrices
// the core reads, or written over another result: refused.
template <class... H>
bool Overlapping(H**... h)
{
    // Converting to void pointers lets handles of different block types be compared by address.
    // Null handles are skipped in the comparison, so two omitted outputs do not count as one
    // shared handle.
    const void* p[] = {static_cast<const void*>(h)...};
    const size_t k = sizeof...(h);
    for (size_t i = 0; i < k; ++i)
        for (size_t j = i + 1; j < k; ++j)
            if (p[i] && p[i] == p[j]) return true;
    return false;
}

// Runs the core into two scratch matrices, then copies Q over A and Z over B, so the caller's
// matrices are consumed. Any failure empties all five handles, the two inputs included.
template <class Block, class BetaBlock, class Core>
int32 QZ80H(Block** aH, Block** bH, intnum type, intnum orderOpt, CxFlNum1DH alphaH, BetaBlock** betaH,
            CxFlNum2DH evH, Core core)
{
    using T = jx::Elem<Block>;
    auto fail = [&](errnum e) {
        jxla::EmptyAll(aH, bH, alphaH, betaH, evH);
        return e;
    };
    int32 n = 0;
    if (errnum e = PairSize(aH, bH, &n)) return fail(e);
    if (orderOpt < 0 || orderOpt > 4) return fail(kx::kSelectorErr);
    // Q and Z both come back over the matrices: one handle for both would lose Q.
    if (Overlapping(aH, bH) || Overlapping(alphaH, betaH, evH, aH) || Overlapping(alphaH, betaH, evH, bH))
        return fail(kx::kInconsistentSizesErr);
    // A failed resize is reported as kOutOfMemoryErr whatever code it gave, whereas TmiQZH passes
    // the resize code on.
    if (jxla::Size1D(alphaH, n) || jxla::Size1D(betaH, n) || jxla::Size2D(evH, n, n))
        return fail(kx::kOutOfMemoryErr);
    // The product is formed in 64 bits: n = 50000 gives 2.5e9 elements, more than an int32 holds.
    const size_t bytes = size_t(int64_t(n) * n) * sizeof(T);
    T *q = nullptr, *z = nullptr;
    // A pointer is put back to null when its allocation fails, so the tests at the end release
    // just what was obtained. e starts as kOutOfMemoryErr and keeps that value when the core is
    // skipped.
    if (ZEBAllocateMem(&q, bytes) != kx::kNoErr) q = nullptr;
    if (q && ZEBAllocateMem(&z, bytes) != kx::kNoErr) z = nullptr;
    errnum e = kx::kOutOfMemoryErr;
    if (q && z)
        e = jxla::Locked(&gZEBMutex_2010, [&] {
            return core(jx::Data(aH), jx::Data(bH), n, type, orderOpt, nullptr, nullptr, q, z, jx::Data(alphaH),
                        jx::Data(betaH), jx::Data(evH), nullptr);
        });
    // Only a negative code is a failure here. A positive code still copies Q and Z back and is
    // returned with the results in place, unlike in TmiQZH, where any nonzero code empties
    // everything.
    if (e < 0) {
        fail(e);
    } else {
        // PairSize has shown both matrices to be n x n, so each scratch block fits its destination
        // exactly. The copy has to wait until the core is done, because the core reads A and B
        // from these blocks.
        std::memcpy(static_cast<void*>(jx::Data(aH)), q, bytes);
        std::memcpy(static_cast<void*>(jx::Data(bH)), z, bytes);
    }
    if (q) ZEBDisposeMem(q);
    if (z) ZEBDisposeMem(z);
    return e;
}

// Sizes the outputs, then lets the call work directly on A and B without scratch matrices. Since
// the inputs may be partly overwritten when an error appears, every failure empties them along
// with the outputs.
template <class Block, class BetaBlock, class Call>
int32 TmiQZH(Block** aH, Block** bH, Block** qH, Block** zH, CxFlNum1DH alphaH, BetaBlock** betaH, intnum ev,
             Block** revH, Block** levH, Call call)
{
    using T = jx::Elem<Block>;
    auto fail = [&](errnum e) {
        jxla::EmptyAll(aH, bH, qH, zH, alphaH, betaH, revH, levH);
        return e;
    };
    int32 n = 0;
    if (errnum e = PairSize(aH, bH, &n)) return fail(e);
    // S and T both come back over the matrices: one handle for both would lose S.
    if (Overlapping(aH, bH) || Overlapping(qH, zH, alphaH, betaH, revH, levH, aH) ||
        Overlapping(qH, zH, alphaH, betaH, revH, levH, bH))
        return fail(kx::kInconsistentSizesErr);
    if (int32 h = jxla::Size2D(qH, n, n)) return fail(h);
    if (int32 h = jxla::Size2D(zH, n, n)) return fail(h);
    if (int32 h = jxla::Size1D(alphaH, n)) return fail(h);
    if (int32 h = jxla::Size1D(betaH, n)) return fail(h);
    // ev picks the eigenvector outputs: 1 sizes revH, 2 sizes levH, 3 sizes both. An output that
    // is not picked reaches the call as a null pointer, and with ev 1 or 2 its handle keeps its
    // earlier contents.
    T *v = nullptr, *w = nullptr;
    if (ev == 1 || ev == 3) {
        if (int32 h = jxla::Size2D(revH, n, n)) return fail(h);
        // The overlap test has shown revH and levH to be different handles, so sizing levH below
        // does not resize the block v points into.
        v = jx::Data(revH);
    }
    if (ev == 2 || ev == 3) {
        if (int32 h = jxla::Size2D(levH, n, n)) return fail(h);
        w = jx::Data(levH);
    }
    // With ev 0 both eigenvector outputs become 0 x 0, and a null handle is passed over.
    if (ev == 0) {
        for (Block** h : {revH, levH})
            if (int32 c = h ? jxla::Size2D(h, 0, 0) : 0) return fail(c);
    }
    // Data pointers are taken only now, after every resize, because a resize may move a block.
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        T *a = jx::Data(aH), *b = jx::Data(bH);
        return call(a, b, n, jx::Data(qH), jx::Data(zH), jx::Data(alphaH), jx::Data(betaH), v, w);
    });
    return e != 0 ? fail(e) : e;
}

// lambda = alpha / beta: the real quotient leaves a zero imaginary part alone, so a
// real infinite eigenvalue stays real.
void Divide(complexnum* ev, const floatnum* beta, int32 n)
{
    // For example, alpha = 3 + 0i with beta = 0 gives an infinite real part and keeps the
    // imaginary 0, where 0/0 would have made it NaN.
    for (int32 j = 0; j < n; ++j) {
        ev[j].re /= beta[j];
        if (ev[j].im != 0) ev[j].im /= beta[j];  // NaN is divided too
    }
}
// Overload for a complex beta; the type of the scratch array in GenEigenExH selects between the
// two.
void Divide(complexnum* ev, complexnum* beta, int32 n)
{
    for (int32 j = 0; j < n; ++j) ev[j] = Cdiv(&ev[j], &beta[j]);
}

// Computes alpha into EvalH and beta into a scratch array, then replaces alpha by the quotient.
// Failures empty only the two outputs, so this wrapper never empties A or B. Beta appears in no
// parameter, so callers must name it explicitly.
template <class Block, class Beta, class Core>
int32 GenEigenExH(Block** aH, Block** bH, intnum otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH, Core core)
{
    auto fail = [&](errnum e) {
        jxla::EmptyAll(EvalH, EvecH);
        return e;
    };
    int32 n = 0;
    if (errnum e = PairSize(aH, bH, &n)) return fail(e);
    if (otype != 0 && otype != 1) return fail(kx::kSelectorErr);
    // A and B are not compared with each other, so one handle may serve as both: no result is
    // written back over them here.
    if (Overlapping(EvalH, EvecH, aH) || Overlapping(EvalH, EvecH, bH)) return fail(kx::kInconsistentSizesErr);
    if (jxla::Size1D(EvalH, n)) return fail(kx::kOutOfMemoryErr);
    // otype 0 asks for values only: EvecH is emptied so that no old vectors remain beside new
    // values, and the core gets a null vector pointer.
    if (otype == 0)
        jxla::Empty(EvecH);
    else if (jxla::Size2D(EvecH, n, n))
        return fail(kx::kOutOfMemoryErr);
    Beta* beta = nullptr;
    if (ZEBAllocateMem(&beta, size_t(n) * sizeof(Beta)) != kx::kNoErr) return fail(kx::kOutOfMemoryErr);
    complexnum* vec = otype == 1 ? jx::Data(EvecH) : nullptr;
    errnum e = jxla::Locked(&gZEBMutex_2010, [&] {
        return core(jx::Data(aH), jx::Data(bH), n, jx::Data(EvalH), beta, nullptr, vec);
    });
    // The division runs only on success and must come before beta is released. Until then EvalH
    // holds alpha, not eigenvalues.
    if (e != 0)
        fail(e);
    else
        Divide(jx::Data(EvalH), beta, n);
    ZEBDisposeMem(beta);
    return e;
}

}  // namespace

int32 QZ80_head(FlNum2DH aH, FlNum2DH bH, intnum type, intnum orderOpt, CxFlNum1DH alphaH, FlNum1DH betaH,
                CxFlNum2DH evH)
{
    return QZ80H(aH, bH, type, orderOpt, alphaH, betaH, evH, qxQZ);
}
// Fixes type and orderOpt at 0, which always passes the selector test.
int32 QZ_head(FlNum2DH aH, FlNum2DH bH, CxFlNum1DH alphaH, FlNum1DH betaH, CxFlNum2DH evH)
{
    return QZ80_head(aH, bH, 0, 0, alphaH, betaH, evH);
}
int32 CxQZ80_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum type, intnum orderOpt, CxFlNum1DH alphaH, CxFlNum1DH betaH,
                  CxFlNum2DH evH)
{
    return QZ80H(aH, bH, type, orderOpt, alphaH, betaH, evH, qxCxQZ);
}
int32 CxQZ_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum1DH alphaH, CxFlNum1DH betaH, CxFlNum2DH evH)
{
    return CxQZ80_head(aH, bH, 0, 0, alphaH, betaH, evH);
}

int32 TmiQZ_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH qH, FlNum2DH zH, CxFlNum1DH alphaH, FlNum1DH betaH, intnum ev,
                 FlNum2DH revH, FlNum2DH levH)
{
    return TmiQZH(aH, bH, qH, zH, alphaH, betaH, ev, revH, levH,
                  [](floatnum* a, floatnum* b, int32 n, floatnum* q, floatnum* z, complexnum* al, floatnum* be,
                     floatnum* v, floatnum* w) {
                      // a and b are passed twice, as the matrices to read and as the places for S
                      // and T, which is how the results come back over the inputs.
                      errnum e = qxTmiQZ(a, b, n, 0, 1, 0, 0, a, b, q, z, al, be, v, w);
                      // The driver's route, under the same lock, when an exchange was refused.
                      if (e == kx::kReorderErr) e = qxTmiQZ(a, b, n, 0, 1, 0, 1, a, b, q, z, al, be, v, w);
                      return e;
                  });
}
int32 CxTmiQZ_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH qH, CxFlNum2DH zH, CxFlNum1DH alphaH, CxFlNum1DH betaH,
                   intnum ev, CxFlNum2DH revH, CxFlNum2DH levH)
{
    return TmiQZH(aH, bH, qH, zH, alphaH, betaH, ev, revH, levH,
                  [](complexnum* a, complexnum* b, int32 n, complexnum* q, complexnum* z, complexnum* al,
                     complexnum* be, complexnum* v, complexnum* w) {
                      // The complex call takes one integer fewer and has no second attempt, so
                      // kReorderErr goes straight to the failure path of TmiQZH.
                      return qxCxTmiQZ(a, b, n, 0, 1, 0, a, b, q, z, al, be, v, w);
                  });
}

int32 GenEigenEx_head(FlNum2DH aH, FlNum2DH bH, intnum otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH)
{
    return GenEigenExH<FlNum2D, floatnum>(aH, bH, otype, EvalH, EvecH, qxGenEigenEx);
}
int32 CxGenEigenEx_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH)
{
    return GenEigenExH<CxFlNum2D, complexnum>(aH, bH, otype, EvalH, EvecH, qxCxGenEigenEx);
}
