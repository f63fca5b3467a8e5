// Generalized singular value decompositions of a pair of host matrices with equal
// column counts.
#include <algorithm>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/SVDCores.h"

namespace {

// These two overloads let the template choose the real or complex core by element type. The
// singular values and the c and s factors are real in both.
inline errnum Core(floatnum* a, floatnum* b, sizenum m, sizenum p, sizenum n, intnum opt, floatnum* sval,
                   floatnum* u, floatnum* v, floatnum* r, floatnum* c, floatnum* s)
{
    return qxGSVD(a, b, m, p, n, opt, sval, u, v, r, c, s);
}
inline errnum Core(complexnum* a, complexnum* b, sizenum m, sizenum p, sizenum n, intnum opt, floatnum* sval,
                   complexnum* u, complexnum* v, complexnum* r, floatnum* c, floatnum* s)
{
    return qxCxGSVD(a, b, m, p, n, opt, sval, u, v, r, c, s);
}

// With job 0 all factors are computed; any other job gives only the singular values. The checks
// form one chain in which the outputs are sized last, after the input copies exist.
template <class MBlock>
int32 Gsvd(MBlock** aH, MBlock** bH, intnum job, intnum opt, FlNum1DH svalH, MBlock** uH, MBlock** vH, MBlock** rH,
           FlNum2DH cH, FlNum2DH sH)
{
    using T = jx::Elem<MBlock>;
    const int32 m = jxla::Rows(aH), p = jxla::Rows(bH), n = jxla::Cols(aH);
    errnum e = kx::kNoErr;
    // When the shapes are bad no sharing is looked for, so no copy is allocated for a call that is
    // about to be refused.
    const bool sized = jxla::Cols(bH) == n && m >= 1 && p >= 1 && n >= 1;
    // An output may be A's or B's own handle: those are read from copies taken before
    // the outputs are resized.
    const jxla::Operand<MBlock> a(aH, sized ? jxla::SharedWith(aH, uH, vH, rH, cH, sH) : nullptr, int64_t(m) * n);
    const jxla::Operand<MBlock> b(bH, sized ? jxla::SharedWith(bH, uH, vH, rH, cH, sH) : nullptr, int64_t(p) * n);
    if (jxla::Cols(bH) != n)
        e = kx::kMatrixPairErr;
    else if (m < 1 || p < 1 || n < 1)
        e = kx::kEmptyArrayErr;
    else if (job == 0 && jxla::OutputsShared(uH, vH, rH, cH, sH))
        e = kx::kInconsistentSizesErr;
    else if (a.Refused() || b.Refused() || jxla::Size1D(svalH, n))
        e = kx::kOutOfMemoryErr;
    else if (job == 0) {
        // A nonzero opt asks for the full square factors, zero for the economy size. With m = 5
        // and n = 3, uH is 5 x 5 or 5 x 3, and cH takes as many rows as uH has columns.
        const int64_t uCol = opt ? m : std::min(m, n), vCol = opt ? p : std::min(p, n);
        if (jxla::Size2D(uH, m, uCol) || jxla::Size2D(vH, p, vCol) || jxla::Size2D(rH, n, n) ||
            jxla::Size2D(cH, uCol, n) || jxla::Size2D(sH, vCol, n))
            e = kx::kOutOfMemoryErr;
    }
    if (e == kx::kNoErr)
        e = jxla::Locked(&gZEBMutex, [&] {
            // For the other jobs the factor outputs were never sized, so the core gets null
            // pointers in their place.
            const bool all = (job == 0);
            return Core(a.Data(), b.Data(), m, p, n, opt, jx::Data(svalH),
                        all ? jx::Data(uH) : static_cast<T*>(nullptr), all ? jx::Data(vH) : static_cast<T*>(nullptr),
                        all ? jx::Data(rH) : static_cast<T*>(nullptr), all ? jx::Data(cH) : nullptr,
                        all ? jx::Data(sH) : nullptr);
        });
    // Only negative codes discard results; a positive one is returned with the outputs kept.
    if (e < 0) jxla::Empty(svalH);
    // The factors are emptied even after success when job is not 0, and an input handle passed as
    // one of them is emptied with them.
    if (e < 0 || job != 0) jxla::EmptyAll(uH, vH, rH, cH, sH);
    return e;
}

}  // namespace

int32 GSVD_head(FlNum2DH aH, FlNum2DH bH, intnum job, intnum opt, FlNum1DH svalH, FlNum2DH uH, FlNum2DH vH,
                FlNum2DH rH, FlNum2DH cH, FlNum2DH sH)
{
    return Gsvd(aH, bH, job, opt, svalH, uH, vH, rH, cH, sH);
}

int32 CxGSVD_head(CxFlNum2DH aH, CxFlNum2DH bH, intnum job, intnum opt, FlNum1DH svalH, CxFlNum2DH uH,
                  CxFlNum2DH vH, CxFlNum2DH rH, FlNum2DH cH, FlNum2DH sH)
{
    return Gsvd(aH, bH, job, opt, svalH, uH, vH, rH, cH, sH);
}
