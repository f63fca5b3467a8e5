// Sylvester and Lyapunov equations, solved in place of their right-hand side. The
// code is the function result; on error the right-hand side is emptied and the scale
// set to 1 (Sylvester: every nonzero code, Lyapunov: negative codes). The perturbed
// flag is the core's alone.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/Sylvester.h"

namespace {

// Solves for the unknown in the place of C. A is m x m, B is n x n and C must be m x n: with A of
// order 3 and B of order 2, C has 3 rows and 2 columns. A and B are not emptied on failure.
template <class Block, class Core>
int32 SylvesterH(Block** aH, Block** bH, Block** cH, intnum opA, intnum opB, intnum sgn, intnum type,
                 floatnum* scale, intnum* perturbed, ZEBMutex* mutex, Core core)
{
    auto fail = [&](errnum e) {
        jxla::Empty(cH);
        // scale may be null, here and on success.
        if (scale) *scale = 1.0;
        return e;
    };
    const int32 m = jxla::Rows(aH);
    if (jxla::Cols(aH) != m) return fail(kx::kNotSquareErr);
    const int32 n = jxla::Rows(bH);
    if (jxla::Cols(bH) != n) return fail(kx::kNotSquareErr);
    if (jxla::Rows(cH) != m || jxla::Cols(cH) != n) return fail(kx::kSizeMismatchErr);
    // Emptiness is tested last, so empty input with matching shapes gives kEmptyArrayErr, while a
    // shape conflict is reported first.
    if (m < 1 || n < 1) return fail(kx::kEmptyArrayErr);
    // The core writes its scale into a local, so the caller sees that value only on success.
    // perturbed is handed straight to the core and stays untouched when an earlier test fails.
    floatnum sc = 1.0;
    const errnum e = jxla::Locked(mutex, [&] {
        return core(opA, opB, sgn, type, jx::Data(aH), jx::Data(bH), jx::Data(cH), m, n, nullptr, &sc, perturbed);
    });
    if (e != kx::kNoErr) return fail(e);
    if (scale) *scale = sc;
    return e;
}

// Solves in place of B, which must have the same n x n shape as A. The caller supplies two cores,
// and eqtype chooses between them.
template <class Block, class Continuous, class Discrete>
int32 LyapunovH(Block** aH, Block** bH, intnum type, intnum eqtype, floatnum* scale, ZEBMutex* mutex,
                Continuous continuous, Discrete discrete)
{
    auto fail = [&](errnum e) {
        jxla::Empty(bH);
        if (scale) *scale = 1.0;
        return e;
    };
    const int32 n = jxla::Rows(aH);
    if (jxla::Cols(aH) != n) return fail(kx::kNotSquareErr);
    if (n <= 0) return fail(kx::kEmptyArrayErr);
    if (jxla::Rows(bH) != n || jxla::Cols(bH) != n) return fail(kx::kSizeMismatchErr);
    floatnum sc = 1.0;
    const errnum e = jxla::Locked(mutex, [&] {
        // eqtype 0 runs the continuous core and 1 the discrete one. The errnum conversion on the
        // last return gives the lambda a single return type, as its deduction requires.
        if (eqtype == 0) return continuous(jx::Data(aH), jx::Data(bH), n, type, nullptr, &sc);
        if (eqtype == 1) return discrete(jx::Data(aH), jx::Data(bH), n, type, nullptr, &sc);
        return errnum(kx::kSelectorErr);
    });
    // A positive code is not a failure here: the solution and the core's scale are kept and the
    // code is passed on. SylvesterH empties its right-hand side for any nonzero code.
    if (e < 0) return fail(e);
    if (scale) *scale = sc;
    return e;
}

}  // namespace

int32 Sylvester81_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH cH, intnum opA, intnum opB, intnum sgn, intnum type,
                       floatnum* scale, intnum* perturbed)
{
    return SylvesterH(aH, bH, cH, opA, opB, sgn, type, scale, perturbed, &gZEBMutex_2010, qxSylvesterEqu);
}
int32 Sylvester_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH cH, intnum opA, intnum opB, intnum sgn, floatnum* scale,
                     intnum* perturbed)
{
    // Fixes type at 1 and otherwise behaves like Sylvester81_head.
    return Sylvester81_head(aH, bH, cH, opA, opB, sgn, 1, scale, perturbed);
}
int32 CxSylvester81_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH cH, intnum opA, intnum opB, intnum sgn,
                         intnum type, floatnum* scale, intnum* perturbed)
{
    return SylvesterH(aH, bH, cH, opA, opB, sgn, type, scale, perturbed, &gZEBMutex, qxCxSylvesterEqu);
}
int32 CxSylvester_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH cH, intnum opA, intnum opB, intnum sgn,
                       floatnum* scale, intnum* perturbed)
{
    return CxSylvester81_head(aH, bH, cH, opA, opB, sgn, 1, scale, perturbed);
}
int32 Lyapunov85_head(FlNum2DH aH, FlNum2DH bH, intnum type, intnum eqtype, floatnum* scale)
{
    return LyapunovH(aH, bH, type, eqtype, scale, &gZEBMutex_2010, qxLyapunovsolver, qxDLyapunovsolver);
}
int32 Lyapunov_head(FlNum2DH aH, FlNum2DH bH, intnum type, floatnum* scale)
{
    // Fixes eqtype at 0, so this entry point reaches only the continuous core.
    return Lyapunov85_head(aH, bH, type, 0, scale);
}
int32 CxLyapunov85_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum type, intnum eqtype, floatnum* scale)
{
    return LyapunovH(aH, bH, type, eqtype, scale, &gZEBMutex_86, qxCxLyapunovsolver, qxCxDLyapunovsolver);
}
int32 CxLyapunov_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum type, floatnum* scale)
{
    return CxLyapunov85_head(aH, bH, type, 0, scale);
}
