// 2-D convolution and correlation entry points. Argument errors return with the
// output untouched; a failed resize or a core error leaves it empty.
#include <cstdint>

#include "JX/source/transform/FrontEnd.h"
#include "kestrel/timeseries.h"
#include "timeSeries/TimeSeries.h"

namespace {

// Output shape for Size 0 (full), 1 (as x) and 2 (compact); -20061 for other sizes,
// -20008 when the compact block does not exist.
errnum OutputShape(int64_t m1, int64_t n1, int64_t m2, int64_t n2, intnum size, int64_t* rows, int64_t* cols)
{
    // For a 5x4 x and a 3x2 y, size 0 gives 7x5, size 1 gives 5x4 and size 2 gives 3x3.
    switch (size) {
    case 0: *rows = m1 + m2 - 1; *cols = n1 + n2 - 1; return 0;
    case 1: *rows = m1; *cols = n1; return 0;
    case 2:
        *rows = m1 - m2 + 1;
        *cols = n1 - n2 + 1;
        // The compact block needs y to fit inside x in both directions. The shape is already
        // stored when this fails, so the code must be tested before using it.
        return (*rows < 1 || *cols < 1) ? kx::kInconsistentSizesErr : 0;
    default: return kx::kSelectorErr;
    }
}

template <class Block, class Core>
errnum Frame2D(Block** xH, Block** yH, Block** outH, intnum size, Core core)
{
    // The dimensions are read before any resize, because outH may be one of the inputs.
    // OutputShape takes them as 64-bit values, so the sums cannot overflow int32.
    const int32 m1 = jx::Rows(xH), n1 = jx::Cols(xH), m2 = jx::Rows(yH), n2 = jx::Cols(yH);
    if (m1 < 1 || n1 < 1 || m2 < 1 || n2 < 1) return kx::kEmptyArrayErr;
    int64_t rows = 0, cols = 0;
    errnum err = OutputShape(m1, n1, m2, n2, size, &rows, &cols);
    if (err != 0) return err;
    using T = jx::Elem<Block>;
    // Inputs that are also the output are read from copies taken before the resize.
    T *cx = nullptr, *cy = nullptr;
    if (jxt::SameHandle(xH, outH)) err = jxt::PaddedCopy(jx::Data(xH), jx::Elements2D(xH), jx::Elements2D(xH), &cx);
    // When both inputs are the output handle, each gets its own copy.
    if (err == 0 && jxt::SameHandle(yH, outH))
        err = jxt::PaddedCopy(jx::Data(yH), jx::Elements2D(yH), jx::Elements2D(yH), &cy);
    if (err == 0) err = jx::ResizeErr(jx::SetSize2D(outH, rows, cols));
    // A null copy means the input is not the output, so its own data is used. The data pointers
    // are fetched here, after the resize, since the resize may move the output.
    if (err == 0) err = core(cx ? cx : jx::Data(xH), m1, n1, cy ? cy : jx::Data(yH), m2, n2, jx::Data(outH));
    // Failures from the copies onward fall through to here, so a copy already made is released
    // whichever step failed.
    FreeScratch(cx, cy);
    // If the output is also an input, this empties that input too.
    if (err != 0) jx::Empty(outH);
    return err;
}

}  // namespace

errnum Convolve_2DH(FlNum2DH xHandle, FlNum2DH yHandle, FlNum2DH cxyHandle, intnum Size, intnum Domain)
{
    return Frame2D(xHandle, yHandle, cxyHandle, Size,
                   [=](const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                       floatnum* out) { return qxConvolve_2D(x, m1, n1, y, m2, n2, out, Size, Domain); });
}

errnum CxConvolve_2DH(CxFlNum2DH xHandle, CxFlNum2DH yHandle, CxFlNum2DH cxyHandle, intnum Size, intnum Domain)
{
    return Frame2D(xHandle, yHandle, cxyHandle, Size,
                   [=](const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2, sizenum n2,
                       complexnum* out) { return qxCxConvolve_2D(x, m1, n1, y, m2, n2, out, Size, Domain); });
}

errnum Correlation_2DH(FlNum2DH xHandle, FlNum2DH yHandle, FlNum2DH rxyHandle, intnum Domain)
{
    // The core takes no size, so the shape is fixed at 0: the output has m1 + m2 - 1 rows and n1 +
    // n2 - 1 columns.
    return Frame2D(xHandle, yHandle, rxyHandle, 0,
                   [=](const floatnum* x, sizenum m1, sizenum n1, const floatnum* y, sizenum m2, sizenum n2,
                       floatnum* out) { return qxCorrelation_2D(x, m1, n1, y, m2, n2, out, Domain); });
}

errnum CxCorrelation_2DH(CxFlNum2DH xHandle, CxFlNum2DH yHandle, CxFlNum2DH rxyHandle, intnum Domain)
{
    return Frame2D(xHandle, yHandle, rxyHandle, 0,
                   [=](const complexnum* x, sizenum m1, sizenum n1, const complexnum* y, sizenum m2, sizenum n2,
                       complexnum* out) { return qxCxCorrelation_2D(x, m1, n1, y, m2, n2, out, Domain); });
}
