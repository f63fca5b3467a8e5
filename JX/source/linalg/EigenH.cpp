// Eigenproblems, the matrix from given eigenvalues, and characteristic polynomials.
#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/Eigen.h"

int32 EigenValueVector_head(FlNum2DH aH, intnum* otype, CxFlNum1DH EvalH, CxFlNum2DH EvecH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    // Both outputs are emptied before any check, so the early returns below leave no results from
    // a previous call.
    jxla::EmptyAll(EvalH, EvecH);
    const int32 n = jxla::Rows(aH);
    errnum e = kx::kNoErr;
    if (n < 1) e = kx::kEmptyArrayErr;
    if (jxla::Cols(aH) != n) e = kx::kNotSquareErr;
    if (e != 0) {
        d.Set(e);
        return 0;
    }
    if (jxla::Size1D(EvalH, n) != 0) {
        jxla::Empty(EvalH);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    const intnum ot = *otype;
    // EvecH is sized only when otype is 1. For other values it stays empty and the core gets a
    // null pointer for the vectors.
    if (ot == 1 && jxla::Size2D(EvecH, n, n) != 0) {
        jxla::EmptyAll(EvalH, EvecH);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    complexnum* vec = ot == 1 ? jx::Data(EvecH) : nullptr;
    e = jxla::Locked(&gZEBMutex_2010, [&] { return qxGenEigenValueVector(jx::Data(aH), n, ot, jx::Data(EvalH), vec); });
    if (e != 0) jxla::EmptyAll(EvalH, EvecH);
    d.Set(e);
    return 0;
}

// aH is both the input matrix and the place for the vectors, so the call consumes it: any failure
// empties it, even a failed shape check, and so does success with otype 0.
int32 CxEigenValueVector_head(CxFlNum2DH aH, intnum* mtype, intnum* otype, CxFlNum1DH EvalH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Rows(aH);
    errnum e = kx::kNoErr;
    if (n < 1) e = kx::kEmptyArrayErr;
    if (jxla::Cols(aH) != n) e = kx::kNotSquareErr;
    if (e == 0 && jxla::Size1D(EvalH, n) != 0) e = kx::kOutOfMemoryErr;
    if (e != 0) {
        jxla::EmptyAll(EvalH, aH);
        d.Set(e);
        return 0;
    }
    const intnum mt = *mtype, ot = *otype;
    e = jxla::Locked(&gZEBMutex, [&] {
        // The pointer is taken after EvalH has been resized, so that it is current when the core
        // reads and overwrites the matrix through it.
        complexnum* a = jx::Data(aH);
        return qxCxEigenValueVector(a, n, mt, ot, jx::Data(EvalH), a);
    });
    if (e != 0)
        jxla::EmptyAll(EvalH, aH);
    else if (ot == 0)
        jxla::Empty(aH);  // it holds no vectors
    d.Set(e);
    return 0;
}

// Works in place like the complex routine above, but a failed resize of evH returns the host's
// code, with -20001 in dsperr.
int32 SymEvectorEvalue_head(FlNum2DH aH, intnum* otype, FlNum1DH evH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Rows(aH);
    if (jxla::Cols(aH) != n) {
        jxla::EmptyAll(aH, evH);
        d.Set(kx::kNotSquareErr);
        return 0;
    }
    // A 0 x 0 matrix goes on to the core, which refuses it.
    if (int32 host = jxla::Size1D(evH, n)) {
        jxla::EmptyAll(aH, evH);
        return d.ResizeFailed(host, true);
    }
    const intnum ot = *otype;
    errnum e = jxla::Locked(&gZEBMutex_2010, [&] {
        floatnum* a = jx::Data(aH);
        return qxSymEigenValueVector(a, n, ot, jx::Data(evH), a);
    });
    // With otype 0 the matrix is emptied even on success, while the eigenvalues in evH are dropped
    // only on an error.
    if (ot == 0 || e != 0) jxla::Empty(aH);
    if (e != 0) jxla::Empty(evH);
    d.Set(e);
    return 0;
}

// The count of eigenvalues fixes the order: 3 values give a 3 x 3 matrix. The matrix is emptied on
// every failure.
int32 CreateMatrixFromEVs_head(CxFlNum1DH evH, FlNum2DH aH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    const int32 n = jxla::Len(evH);
    if (n < 1) {
        jxla::Empty(aH);
        d.Set(kx::kEmptyArrayErr);
        return 0;
    }
    if (int32 host = jxla::Size2D(aH, n, n)) {
        jxla::Empty(aH);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] { return qxCreateMtrxFromEVs(jx::Data(evH), n, jx::Data(aH)); });
    if (e != 0) jxla::Empty(aH);
    d.Set(e);
    return 0;
}

int32 MatrixCharacteristicPoly_head(FlNum2DH aH, FlNum1DH polyH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH);
    errnum e = kx::kNoErr;
    if (rows < 1 || cols < 1) e = kx::kEmptyArrayErr;
    if (rows != cols) e = kx::kNotSquareErr;
    if (e != 0) {
        jxla::Empty(polyH);
        d.Set(e);
        return 0;
    }
    // A polynomial of degree n has n + 1 coefficients, so a 3 x 3 matrix needs 4. The sum is made
    // in 64 bits so that the largest row count cannot wrap.
    if (int32 host = jxla::Size1D(polyH, int64_t(rows) + 1)) {
        jxla::Empty(polyH);
        return d.ResizeFailed(host, true);
    }
    e = jxla::Locked(&gZEBMutex, [&] { return qxMtrxCharacteristicPoly(jx::Data(aH), rows, jx::Data(polyH)); });
    if (e != 0) jxla::Empty(polyH);
    d.Set(e);
    return 0;
}

// With no dsperr, the code is the function result, and a failed resize gives -20001 instead of the
// host's code. The first failing check decides, so 0 x 3 is reported as empty here but as not
// square in the real version.
int32 CxMatrixCharacteristicPoly_head(CxFlNum2DH aH, CxFlNum1DH polyH)
{
    const int32 rows = jxla::Rows(aH), cols = jxla::Cols(aH);
    errnum e = kx::kNoErr;
    if (rows < 1 || cols < 1)
        e = kx::kEmptyArrayErr;
    else if (rows != cols)
        e = kx::kNotSquareErr;
    else if (jxla::Size1D(polyH, int64_t(rows) + 1) != 0)
        e = kx::kOutOfMemoryErr;
    else
        e = jxla::Locked(&gZEBMutex, [&] { return qxCxMtrxCharacteristicPoly(jx::Data(aH), rows, jx::Data(polyH)); });
    // A positive code keeps the polynomial; the real version empties it on any nonzero code.
    if (e < 0) jxla::Empty(polyH);
    return e;
}
