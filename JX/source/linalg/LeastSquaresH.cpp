// Least-squares solutions by the SVD: one right-hand side (rank deficiency reported
// as 0) or several (+20001 handed back with the solution).
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/SVDCores.h"

namespace {

// Passed by the entry points that take no tolerance; the others hand on the caller's relativeTol
// unchanged.
constexpr floatnum kDefaultTol = -1.0;

// GenLinEqs_head, GenLinEqs82_head and the complex twins.
template <class MBlock, class VBlock, class Core>
int32 OneRhs(MBlock** aH, VBlock** bH, VBlock** xH, floatnum tol, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    // m counts the equations and n the unknowns, so b must have m entries while x receives n. For
    // a 5 x 3 matrix that means five in and three out.
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH);
    if (n < 1 || m < 1 || jxla::Len(bH) != m) {
        jxla::Empty(xH);
        // An empty matrix outranks a wrong length of b: 0 x 3 with two entries in b gives the
        // empty code.
        d.Set((n < 1 || m < 1) ? kx::kEmptyArrayErr : kx::kSizeMismatchErr);
        return 0;
    }
    // x may be b's own handle: b is read from a copy taken before x is resized.
    const jxla::Operand<VBlock> b(bH, xH, m);
    if (b.Refused()) {
        jxla::Empty(xH);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    // x is resized only after the operand for b is in place. When both are one handle, this
    // changes its length from m to n.
    if (int32 host = jxla::Size1D(xH, n)) {
        jxla::Empty(xH);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex_2010, [&] { return core(jx::Data(aH), m, n, b.Data(), jx::Data(xH), tol); });
    // The warning is cleared before the next test, which empties x for every other nonzero code.
    // Swapping the two lines would throw away the solution of a rank-deficient system.
    if (e == kx::kRankDeficientWarn) e = kx::kNoErr;
    if (e != kx::kNoErr) jxla::Empty(xH);
    d.Set(e);
    return 0;
}

// EqsSetBySVDDri_head, EqsSetBySVDDri82_head and the complex twins.
template <class MBlock, class Core>
int32 ManyRhs(MBlock** aH, MBlock** bH, MBlock** xH, floatnum tol, Core core)
{
    // Each column of B is one right-hand side of m entries, and the matching column of X has n.
    // With m = 5, n = 3 and nrhs = 2, B is 5 x 2 and X is 3 x 2.
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH), nrhs = jxla::Cols(bH);
    errnum e;
    if (n < 1 || m < 1 || nrhs < 1)
        e = kx::kEmptyArrayErr;
    else if (jxla::Rows(bH) != m)
        e = kx::kSizeMismatchErr;
    else {
        // X may be A's or B's own handle: those are read from copies taken before X is
        // resized.
        const jxla::Operand<MBlock> a(aH, xH, int64_t(m) * n), b(bH, xH, int64_t(m) * nrhs);
        // X is touched only if neither operand was refused. A failed resize is reported as out of
        // memory, whatever code the host gave.
        if (a.Refused() || b.Refused() || jxla::Size2D(xH, n, nrhs))
            e = kx::kOutOfMemoryErr;
        else
            e = jxla::Locked(&gZEBMutex_2010, [&] { return core(a.Data(), m, n, b.Data(), nrhs, jx::Data(xH), tol); });
    }
    // The rank warning is the one nonzero code that keeps X, and it is returned as it stands so
    // that the caller can see it.
    if (e != kx::kNoErr && e != kx::kRankDeficientWarn) jxla::Empty(xH);
    return e;
}

}  // namespace

int32 GenLinEqs_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, errnum* dsperr)
{
    return OneRhs(aH, bH, xH, kDefaultTol, dsperr, qxSVDLinEqs);
}

int32 GenLinEqs82_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, floatnum relativeTol, errnum* dsperr)
{
    return OneRhs(aH, bH, xH, relativeTol, dsperr, qxSVDLinEqs);
}

int32 CxGenLinEqs_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, errnum* dsperr)
{
    return OneRhs(aH, bH, xH, kDefaultTol, dsperr, qxCxSVDLinEqs);
}

int32 CxGenLinEqs82_head(CxFlNum2DH aH, CxFlNum1DH bH, CxFlNum1DH xH, floatnum relativeTol, errnum* dsperr)
{
    return OneRhs(aH, bH, xH, relativeTol, dsperr, qxCxSVDLinEqs);
}

// The caller-workspace form: the workspace query refuses every call (-20078).
int32 GenLinEqs2010_head(FlNum2DH aH, FlNum1DH bH, FlNum1DH xH, floatnum relativeTol, FlNum1DH workH)
{
    // The result goes back as the return value, and the caller's workH serves as the core's
    // scratch array. Both x and workH are resized along the way, so neither keeps its old length.
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH);
    errnum e;
    if (n < 1 || m < 1)
        e = kx::kEmptyArrayErr;
    else if (jxla::Len(bH) != m)
        e = kx::kSizeMismatchErr;
    else if (jxla::Size1D(xH, n))
        e = kx::kOutOfMemoryErr;
    else {
        sizenum nWork = 0, nInternal = 0;
        // The first call passes a null workspace to obtain nWork, and it runs outside the mutex.
        // The 1 is the number of right-hand sides, which lets the routine for several serve a
        // single vector.
        e = qxEqsSetBySVDDri_workspace(jx::Data(aH), m, n, jx::Data(bH), 1, jx::Data(xH), relativeTol, nullptr, &nWork,
                                       &nInternal);
        // A negative code from the query skips the resize and the second call, and goes straight
        // to the emptying below.
        if (e >= 0) {
            if (jxla::Size1D(workH, nWork))
                e = kx::kOutOfMemoryErr;
            else
                e = jxla::Locked(&gZEBMutex_2010, [&] {
                    return qxEqsSetBySVDDri_workspace(jx::Data(aH), m, n, jx::Data(bH), 1, jx::Data(xH), relativeTol,
                                                      jx::Data(workH), &nWork, &nInternal);
                });
        }
    }
    if (e == kx::kRankDeficientWarn) e = kx::kNoErr;
    // Only negative codes empty the two arrays; a positive code other than the rank warning is
    // returned with both kept.
    if (e < 0) jxla::EmptyAll(xH, workH);
    return e;
}

int32 EqsSetBySVDDri_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH xH)
{
    return ManyRhs(aH, bH, xH, kDefaultTol, qxEqsSetBySVDDri);
}

int32 EqsSetBySVDDri82_head(FlNum2DH aH, FlNum2DH bH, FlNum2DH xH, floatnum relativeTol)
{
    return ManyRhs(aH, bH, xH, relativeTol, qxEqsSetBySVDDri);
}

int32 CxEqsSetBySVDDri_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH xH)
{
    return ManyRhs(aH, bH, xH, kDefaultTol, qxCxEqsSetBySVDDri);
}

int32 CxEqsSetBySVDDri82_head(CxFlNum2DH aH, CxFlNum2DH bH, CxFlNum2DH xH, floatnum relativeTol)
{
    return ManyRhs(aH, bH, xH, relativeTol, qxCxEqsSetBySVDDri);
}
