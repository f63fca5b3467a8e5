// 2-D FFT front ends: row plan in tblRow (length = columns), column plan in tblCol
// (length = rows); the output is emptied on any nonzero result.
#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"
#include "yvfft/2DYVFFT.h"
#include "yvfft/yvfft.h"

namespace {

template <class Out>
inline errnum EmptyOnError(errnum err, Out** bH)
{
    if (err != 0) jx::Empty(bH);
    return err;
}

// Both plans, then the input (copied when the output is the same handle), then the
// output sized rows x cols. *copy is the input to read when it is not null.
template <class In, class Out>
errnum Prepare(In** aH, Out** bH, yvfft_table*** tblRow, yvfft_table*** tblCol, sizenum rows, sizenum cols,
               jx::Elem<In>** copy)
{
    *copy = nullptr;
    // An output beyond int32 elements is refused before either plan is built: a plan
    // of a length near 2^31 alone would ask for gigabytes.
    if (!kx::FitsInt32(static_cast<int64_t>(rows) * cols)) return kx::kOutOfMemoryErr;
    errnum err = JX_create_yvfft_table(tblRow, cols);
    if (err == 0) err = JX_create_yvfft_table(tblCol, rows);
    // One slot (or one cell) given for both axes holds one length only, and the
    // transforms take their sizes from the plans: refused unless rows == cols, as
    // a row plan of the column length would overrun the output.
    if (err == 0 && (SlotPlan(tblRow)->n != cols || SlotPlan(tblCol)->n != rows)) err = kx::kOutOfMemoryErr;
    if (err == 0 && jxt::SameHandle(aH, bH)) {
        const int64_t count = jx::Elements2D(aH);
        err = jxt::PaddedCopy(jx::Data(aH), count, count, copy);
    }
    if (err == 0) err = jx::SetSize2D(bH, rows, cols);
    return err;
}

template <class In>
errnum CheckForward(In** aH, sizenum orgRow, sizenum orgCol, sizenum rowsFFT, sizenum colsFFT)
{
    const int32 rows = jx::Rows(aH), cols = jx::Cols(aH);
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    if (orgRow >= rows || orgCol >= cols) return kx::kIndexRangeErr;  // negative: the transform's check
    if (rowsFFT < 1 || colsFFT < 1) return kx::kInconsistentSizesErr;
    return 0;
}

template <class In, class Transform>
errnum Forward(In** aH, sizenum orgRow, sizenum orgCol, sizenum rowsFFT, sizenum colsFFT, intnum shift, CxFlNum2DH bH,
               yvfft_table*** tblRow, yvfft_table*** tblCol, Transform transform)
{
    errnum err = CheckForward(aH, orgRow, orgCol, rowsFFT, colsFFT);
    const int32 rows = jx::Rows(aH), cols = jx::Cols(aH);  // before the output's resize
    jx::Elem<In>* copy = nullptr;
    if (err == 0) err = Prepare(aH, bH, tblRow, tblCol, rowsFFT, colsFFT, &copy);
    if (err == 0)
        err = transform(SlotPlan(tblRow), SlotPlan(tblCol), copy ? copy : jx::Data(aH), rows, cols, orgRow, orgCol,
                        shift, jx::Data(bH));
    FreeScratch(copy);
    return EmptyOnError(err, bH);
}

template <class Out, class Transform>
errnum Inverse(CxFlNum2DH aH, intnum shifted, Out** bH, yvfft_table*** tblRow, yvfft_table*** tblCol,
               Transform transform)
{
    const int32 rows = jx::Rows(aH), cols = jx::Cols(aH);
    errnum err = (rows < 1 || cols < 1) ? kx::kEmptyArrayErr : 0;
    complexnum* copy = nullptr;
    if (err == 0) err = Prepare(aH, bH, tblRow, tblCol, rows, cols, &copy);
    if (err == 0)
        err = transform(SlotPlan(tblRow), SlotPlan(tblCol), copy ? copy : jx::Data(aH), shifted, jx::Data(bH));
    FreeScratch(copy);
    return EmptyOnError(err, bH);
}

}  // namespace

errnum CxFFT2D_H(CxFlNum2DH aH, sizenum orgRow, sizenum orgCol, sizenum rowsFFT, sizenum colsFFT, intnum shift,
                 CxFlNum2DH bH, yvfft_table*** tblRow, yvfft_table*** tblCol)
{
    return Forward(aH, orgRow, orgCol, rowsFFT, colsFFT, shift, bH, tblRow, tblCol, qxCxFFT2D);
}

errnum ReFFT2D_H(FlNum2DH aH, sizenum orgRow, sizenum orgCol, sizenum rowsFFT, sizenum colsFFT, intnum shift,
                 CxFlNum2DH bH, yvfft_table*** tblRow, yvfft_table*** tblCol)
{
    return Forward(aH, orgRow, orgCol, rowsFFT, colsFFT, shift, bH, tblRow, tblCol, qxReFFT2D);
}

errnum CxInvFFT2D_H(CxFlNum2DH aH, intnum shifted, CxFlNum2DH bH, yvfft_table*** tblRow, yvfft_table*** tblCol)
{
    return Inverse(aH, shifted, bH, tblRow, tblCol, qxCxInvFFT2D);
}

errnum ReInvFFT2D_H(CxFlNum2DH aH, intnum shifted, FlNum2DH bH, yvfft_table*** tblRow, yvfft_table*** tblCol)
{
    return Inverse(aH, shifted, bH, tblRow, tblCol, qxReInvFFT2D);
}
