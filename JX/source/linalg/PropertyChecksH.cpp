// Symmetry, positive-definiteness and semidefiniteness of a square host matrix; the
// answers are flags (and a rank), no output array is sized.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/LinAlg.h"

namespace {

// Sends the flag through posdef and the code through dsperr. posdef may be null, and the code is
// then still set.
template <class Block, class Core>
int32 PosDef(Block** a, intnum* posdef, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    if (posdef) *posdef = 0;
    const int32 rows = jxla::Rows(a), cols = jxla::Cols(a);
    errnum e = kx::kNoErr;
    // The core writes to a local flag, so the caller's variable changes only after the code is
    // known.
    intnum flag = 0;
    if (rows < 1 || cols < 1) e = kx::kEmptyArrayErr;
    else if (rows != cols) e = kx::kNotSquareErr;
    else e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(a), rows, &flag); });
    if (posdef) *posdef = e == kx::kNoErr ? flag : 0;
    d.Set(e);
    return 0;
}

// Returns the code directly and tests squareness first: 0 x 3 is not square here, whereas PosDef
// calls it empty. Both output pointers may be null.
template <class Block, class Core>
int32 PosSemiDef(Block** a, floatnum tol, intnum* possemidef, sizenum* rank, Core core)
{
    intnum flag = 0;
    // A rank of -1 marks that none was determined, which keeps it apart from a true rank of 0.
    sizenum r = -1;
    const int32 rows = jxla::Rows(a), cols = jxla::Cols(a);
    errnum e = kx::kNoErr;
    if (rows != cols) e = kx::kNotSquareErr;
    else if (rows < 1) e = kx::kEmptyArrayErr;
    else e = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(a), rows, tol, &flag, &r); });
    // Any nonzero code, a warning included, resets both answers, so a flag or rank from an
    // unfinished check does not get out.
    if (e != kx::kNoErr) flag = 0, r = -1;
    if (possemidef) *possemidef = flag;
    if (rank) *rank = r;
    return e;
}

// Runs the core without a mutex, unlike the two checks above. A flag of 0 can mean either not
// symmetric or an error, so callers need the returned code to tell them apart.
template <class Block, class Core>
int32 Sym(Block** a, intnum* sym, Core core)
{
    intnum flag = 0;
    const int32 rows = jxla::Rows(a), cols = jxla::Cols(a);
    errnum e = kx::kNoErr;
    if (rows < 1 || cols < 1) e = kx::kEmptyArrayErr;
    else if (rows != cols) e = kx::kNotSquareErr;
    else e = core(jx::Data(a), rows, &flag);
    if (sym) *sym = e == kx::kNoErr ? flag : 0;
    return e;
}

}  // namespace

int32 CheckPosdef_head(FlNum2DH xH, intnum* posdef, errnum* dsperr) { return PosDef(xH, posdef, dsperr, qxCheckPosDef); }

int32 CxCheckPosdef_head(CxFlNum2DH aH, intnum* posdef, errnum* dsperr)
{
    return PosDef(aH, posdef, dsperr, qxCxCheckSymPosDef);
}

int32 CheckPosSemiDef_head(FlNum2DH aH, floatnum tol, intnum* possemidef, sizenum* rank)
{
    return PosSemiDef(aH, tol, possemidef, rank, qxCheckPosSemiDef);
}

int32 CxCheckPosSemiDef_head(CxFlNum2DH aH, floatnum tol, intnum* possemidef, sizenum* rank)
{
    return PosSemiDef(aH, tol, possemidef, rank, qxCxCheckPosSemiDef);
}

int32 CheckSym_head(FlNum2DH aH, floatnum tol, intnum reltol, intnum* sym)
{
    // The lambda captures the tolerance settings, so that Sym can call each core with just the
    // data, the order and the flag.
    return Sym(aH, sym, [&](floatnum* A, sizenum n, intnum* s) { return qxCheckSym(A, n, tol, reltol, s); });
}

int32 CxCheckSym_head(CxFlNum2DH aH, floatnum tol, intnum reltol, intnum conj, intnum* sym)
{
    // The complex check also binds conj, which Sym itself does not see.
    return Sym(aH, sym,
               [&](complexnum* A, sizenum n, intnum* s) { return qxCxCheckSym(A, n, tol, reltol, conj, s); });
}
