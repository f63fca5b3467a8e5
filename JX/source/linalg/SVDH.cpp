// Singular value decompositions of host matrices: U written back into A, U in its
// own output, or the values alone.
#include <algorithm>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/SVDCores.h"

namespace {

inline errnum Svd(floatnum* a, sizenum m, sizenum n, floatnum* u, floatnum* s, floatnum* v, intnum jobz)
{
    return qxSVD(a, m, n, u, s, v, jobz);
}
inline errnum Svd(complexnum* a, sizenum m, sizenum n, complexnum* u, floatnum* s, complexnum* v, intnum jobz)
{
    return qxCxSVD(a, m, n, u, s, v, jobz);
}
inline errnum Values(floatnum* a, sizenum m, sizenum n, floatnum* s) { return qxSVDS(a, m, n, s); }
inline errnum Values(complexnum* a, sizenum m, sizenum n, floatnum* s) { return qxCxSVDS(a, m, n, s); }

// The core wrote k doubles at the start of a k-element complex array: spread them,
// last first, into complex values with a zero imaginary part.
inline floatnum* AsValues(floatnum* s) { return s; }
inline floatnum* AsValues(complexnum* s) { return reinterpret_cast<floatnum*>(s); }
inline void Spread(floatnum*, int32) {}
inline void Spread(complexnum* s, int32 k)
{
    const floatnum* w = reinterpret_cast<const floatnum*>(s);
    for (int32 i = k - 1; i >= 0; --i) s[i] = complexnum{w[i], 0.0};
}

// SVD_head and CxSVD_head: economy factors, U left in aH (m x k).
template <class MBlock, class WBlock>
int32 SvdInPlace(MBlock** aH, WBlock** wH, MBlock** vH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    jxla::EmptyAll(vH, wH);
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH);
    const int32 k = std::min(m, n);
    if (k < 1) {
        jxla::Empty(aH);
        d.Set(kx::kEmptyArrayErr);
        return 0;
    }
    int32 host = jxla::Size2D(vH, n, k);
    if (host == 0) host = jxla::Size1D(wH, k);
    if (host != 0) {
        jxla::EmptyAll(vH, wH, aH);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex, [&] {
        return Svd(jx::Data(aH), m, n, jx::Data(aH), AsValues(jx::Data(wH)), jx::Data(vH), 0);
    });
    if (e == kx::kNoErr) {
        Spread(jx::Data(wH), k);
        // The handle now holds U: shrink it to m x k, a refusal treated as every
        // other resize failure of this entry point.
        host = jxla::Size2D(aH, m, k);
        if (host != 0) {
            jxla::EmptyAll(vH, wH, aH);
            return d.ResizeFailed(host, true);
        }
    } else {
        jxla::EmptyAll(wH, vH, aH);
    }
    d.Set(e);
    return 0;
}

// SVDEx_head and CxSVDEx_head: economy (flag 0) or full factors in three outputs.
template <class MBlock>
int32 SvdEx(MBlock** aH, intnum flag, MBlock** uH, FlNum1DH wH, MBlock** vH)
{
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH);
    const int32 k = std::min(m, n);
    errnum e = kx::kEmptyArrayErr;
    if (k >= 1 && jxla::OutputsShared(uH, vH)) {
        e = kx::kInconsistentSizesErr;
    } else if (k >= 1) {
        const int64_t uCol = flag ? m : k, vCol = flag ? n : k;
        // U or V may go to A's own handle: A is then read from a copy taken before
        // the outputs are resized.
        const jxla::Operand<MBlock> a(aH, jxla::SharedWith(aH, uH, vH), int64_t(m) * n);
        if (a.Refused() || jxla::Size2D(uH, m, uCol) || jxla::Size2D(vH, n, vCol) || jxla::Size1D(wH, k))
            e = kx::kOutOfMemoryErr;
        else
            e = jxla::Locked(&gZEBMutex_2010, [&] {
                return Svd(a.Data(), m, n, jx::Data(uH), jx::Data(wH), jx::Data(vH), flag);
            });
    }
    if (e != kx::kNoErr) jxla::EmptyAll(uH, vH, wH);
    return e;
}

// SVDS_head and CxSVDS_head: the k values only.
template <class MBlock>
int32 SvdValues(MBlock** aH, FlNum1DH wH, errnum* dsperr)
{
    jxla::Dsperr d(dsperr);
    jxla::Empty(wH);
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH);
    if (m < 1 || n < 1) {
        d.Set(kx::kEmptyArrayErr);
        return 0;
    }
    if (int32 host = jxla::Size1D(wH, std::min(m, n))) {
        jxla::Empty(wH);
        return d.ResizeFailed(host, true);
    }
    errnum e = jxla::Locked(&gZEBMutex_86, [&] { return Values(jx::Data(aH), m, n, jx::Data(wH)); });
    if (e != kx::kNoErr) jxla::Empty(wH);
    d.Set(e);
    return 0;
}

}  // namespace

int32 SVD_head(FlNum2DH aH, FlNum1DH wH, FlNum2DH vH, errnum* dsperr) { return SvdInPlace(aH, wH, vH, dsperr); }

int32 CxSVD_head(CxFlNum2DH aH, CxFlNum1DH sH, CxFlNum2DH vH, errnum* dsperr)
{
    return SvdInPlace(aH, sH, vH, dsperr);
}

int32 SVDEx_head(FlNum2DH aH, intnum flag, FlNum2DH uH, FlNum1DH wH, FlNum2DH vH)
{
    return SvdEx(aH, flag, uH, wH, vH);
}

int32 CxSVDEx_head(CxFlNum2DH aH, intnum flag, CxFlNum2DH uH, FlNum1DH wH, CxFlNum2DH vH)
{
    return SvdEx(aH, flag, uH, wH, vH);
}

int32 SVDS_head(FlNum2DH aH, FlNum1DH wH, errnum* dsperr) { return SvdValues(aH, wH, dsperr); }

int32 CxSVDS_head(CxFlNum2DH aH, FlNum1DH sH, errnum* dsperr) { return SvdValues(aH, sH, dsperr); }
