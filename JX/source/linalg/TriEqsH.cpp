// Triangular entry points: packed solves and inverses, the full-matrix solve (packed
// internally) and the full-matrix inverse.
#include "JX/source/linalg/PackedFrame.h"
#include "linalg/LAWork.h"
#include "linalg/LinAlgPacked.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Overwrite form: (complex only) type, then -20003, -20040, then the length of xH.
template <class Clust, class Block, class Core>
int32 PackedSolve(Clust* aClust, Block** xH, errnum* dsperr, bool checkType, Core core)
{
    jxla::Dsperr d(dsperr);
    auto packed = jxla::Packed(aClust);
    // The order n comes from the packed length alone, so a wrong xH shows up only in the length
    // comparison below.
    const intnum type = jxla::ArrayType(aClust);
    const int32 len = jxla::Len(packed), n = jxla::PackedOrder(len);
    errnum code = kx::kNoErr;
    // Only the complex form restricts the type to 0 or 1; the real form hands it to the core as it
    // is.
    if (checkType && type != 0 && type != 1) code = kx::kSelectorErr;
    code = jxla::CheckPacked(len, code);
    // Tested last and assigned unconditionally, so a wrong xH length replaces whatever code the
    // type or packed-length check had left.
    if (jxla::Len(xH) != n) code = kx::kSizeMismatchErr;
    if (code == kx::kNoErr)
        code = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(packed), jx::Data(xH), n, type, jx::Data(xH)); });
    // xH holds both the right-hand side and the solution, so after an error or a warning the
    // right-hand side is gone too. The code travels through dsperr, and the return value is 0 in
    // either case.
    if (code != kx::kNoErr) jxla::Empty(xH);
    d.Set(code);
    return 0;
}

// Solves for nrhs right-hand sides held as the columns of bH. The uplo triangle of aH is first
// packed into a scratch block, and the packed core then writes the n x nrhs solution to xH. Unlike
// the packed entry points, the code is the return value.
template <class Block, class Pack, class Core>
int32 SolveSet(Block** aH, intnum uplo, Block** bH, Block** xH, Pack pack, Core core)
{
    using T = jx::Elem<Block>;
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH), nrhs = jxla::Cols(bH);
    errnum code = jxla::CheckSolveSet(m, n, jxla::Rows(bH), nrhs, uplo);
    if (code == kx::kNoErr) {
        // Both inputs are wrapped before xH is resized and read through the wrappers afterwards,
        // because xH may be the same handle as aH or bH. The counts are widened before
        // multiplying: n = 50000 gives 2,500,000,000, which does not fit in 32 bits.
        jxla::Operand<Block> a(aH, xH, int64_t(n) * n), b(bH, xH, int64_t(n) * nrhs);
        T* packed = nullptr;
        // The tests run left to right, so a refused operand leaves xH unresized. Either refusal
        // leaves packed null, and the release below is then skipped.
        if (a.Refused() || b.Refused() || jxla::Size2D(xH, n, nrhs) != 0)
            code = kx::kOutOfMemoryErr;
        else
            code = ZEBAllocateMem(&packed, static_cast<size_t>(kxla::PackedLen(n)) * sizeof(T));
        if (code == kx::kNoErr) {
            code = jxla::Locked(&gZEBMutex, [&] {
                // Packing and solving share one hold of the mutex. A packing error skips the solve
                // and becomes the result.
                errnum e = pack(a.Data(), n, uplo, packed);
                return e != kx::kNoErr ? e : core(packed, n, b.Data(), nrhs, uplo, jx::Data(xH));
            });
        }
        // Released whether or not the core succeeded, and before the final test, so that a failed
        // release can still empty xH.
        if (packed) kx::MergeErr(&code, ZEBDisposeMem(packed));
    }
    if (code != kx::kNoErr) jxla::Empty(xH);
    return code;
}

// Inverts the packed triangle over itself: the core gets the same pointer as input and output. On
// any nonzero code the caller's matrix is emptied, not restored.
template <class Clust, class Core>
int32 PackedInverse(Clust* aClust, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    auto packed = jxla::Packed(aClust);
    const int32 len = jxla::Len(packed);
    errnum code = jxla::CheckPacked(len, kx::kNoErr);
    if (code == kx::kNoErr) {
        const int32 n = jxla::PackedOrder(len);
        const intnum type = jxla::ArrayType(aClust);
        code = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(packed), n, type, jx::Data(packed)); });
    }
    if (code != kx::kNoErr) jxla::Empty(packed);
    d.Set(code);
    return 0;
}

template <class Block, class Core>
int32 FullInverse(Block** aH, intnum* mtype, errnum* dsperr, Core core)
{
    // A null mtype reaches the core as -1.
    const intnum flag = mtype ? *mtype : -1;
    // The full inverse runs under gZEBMutex_86, whereas the packed forms and the full solve hold
    // gZEBMutex.
    return jxla::SquareInPlace(aH, dsperr, &gZEBMutex_86,
                               [&](jx::Elem<Block>* a, sizenum n) { return core(a, n, flag, a); });
}

}  // namespace

int32 TriLinEqs_head(CompArrayClust* aClust, FlNum1DH xH, errnum* dsperr)
{
    return PackedSolve(aClust, xH, dsperr, false, qxTriLinEqs);
}
int32 CxTriLinEqs_head(CxCompArrayClust* aClust, CxFlNum1DH xH, errnum* dsperr)
{
    return PackedSolve(aClust, xH, dsperr, true, qxCxTriLinEqs);
}

int32 TriEqsSetDri_head(FlNum2DH aH, intnum uplo, FlNum2DH bH, FlNum2DH xH)
{
    return SolveSet(aH, uplo, bH, xH, qxMatrixToCompact, qxTriEqsSetDri);
}
int32 CxTriEqsSetDri_head(CxFlNum2DH aH, intnum uplo, CxFlNum2DH bH, CxFlNum2DH xH)
{
    return SolveSet(aH, uplo, bH, xH, qxCxMatrixToCompact, qxCxTriEqsSetDri);
}

int32 Tri_InvMatrix_head(CompArrayClust* aClust, errnum* dsperr) { return PackedInverse(aClust, dsperr, qxTriInvMatrix); }
int32 CxTri_InvMatrix_head(CxCompArrayClust* aClust, errnum* dsperr)
{
    return PackedInverse(aClust, dsperr, qxCxTriInvMatrix);
}

int32 InvMatrixTriDri_head(FlNum2DH aH, intnum* mtype, errnum* dsperr) { return FullInverse(aH, mtype, dsperr, qxInvMatrixTriDri); }
int32 CxInvMatrixTriDri_head(CxFlNum2DH aH, intnum* mtype, errnum* dsperr)
{
    return FullInverse(aH, mtype, dsperr, qxCxInvMatrixTriDri);
}
