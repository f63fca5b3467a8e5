// QR decompositions: the older full-form pair with its method selector, and the
// Householder pair with optional column pivoting and full, economy or R-only output.
#include <algorithm>

#include "JX/source/linalg/LAFrame.h"
#include "kestrel/linalg.h"
#include "linalg/QR.h"

namespace {

// The real core takes a rank count that the entry point does not deliver.
errnum RealQR(floatnum* A, sizenum m, sizenum n, intnum alg, floatnum* Q, floatnum* R)
{
    sizenum rank = 0;
    return qxQR(A, m, n, alg, Q, R, &rank);
}

template <class Block, class Core>
int32 FullQR(Block** aH, intnum* alg, Block** qH, Block** rH, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH);
    if (m < 1 || n < 1) {
        jxla::EmptyAll(qH, rH);
        d.Set(kx::kEmptyArrayErr);
        return 0;
    }
    // One handle for Q and R would receive an m x m Q in an m x n block.
    if (jx::SameHandle(qH, rH)) {
        jxla::Empty(qH);
        d.Set(kx::kSizeMismatchErr);
        return 0;
    }
    // A read through a copy when it is also one of the outputs being resized.
    const jxla::Operand<Block> a(aH, jx::SameHandle(aH, rH) ? rH : qH, jx::Elements2D(aH));
    if (a.Refused()) {
        jxla::EmptyAll(qH, rH);
        d.Set(kx::kOutOfMemoryErr);
        return 0;
    }
    int32 host = jxla::Size2D(qH, m, m);
    if (host == 0) host = jxla::Size2D(rH, m, n);
    if (host != 0) {
        jxla::EmptyAll(qH, rH);
        return d.ResizeFailed(host, true);
    }
    const intnum method = *alg;
    errnum e = jxla::Locked(&gZEBMutex, [&] { return core(a.Data(), m, n, method, jx::Data(qH), jx::Data(rH)); });
    if (e != 0) jxla::EmptyAll(qH, rH);
    d.Set(e);
    return 0;
}

template <class Block, class Plain, class Pivoting>
int32 HouseholderQR(Block** aH, intnum pvt, intnum qOption, Int2DH pvtH, Block** qH, Block** rH, Plain plain,
                    Pivoting pivoting)
{
    const int32 m = jxla::Rows(aH), n = jxla::Cols(aH), k = std::min(m, n);
    int64_t qRow = 0, qCol = 0, rRow = 0;
    errnum e = kx::kNoErr;
    if (m < 1 || n < 1)
        e = kx::kEmptyArrayErr;
    else if (qOption == 0)
        qRow = m, qCol = m, rRow = m;
    else if (qOption == 1)
        qRow = m, qCol = k, rRow = k;
    else if (qOption == 2)
        rRow = k;
    else
        e = kx::kSelectorErr;
    // The n x n permutation is formed in 64 bits and refused before anything is sized.
    if (e == kx::kNoErr && pvt != 0 && !kx::FitsInt32(int64_t(n) * n)) e = kx::kOutOfMemoryErr;
    // Q and R in one handle: the core would write both into the block sized last.
    if (e == kx::kNoErr && jx::SameHandle(qH, rH)) e = kx::kSizeMismatchErr;
    if (e != kx::kNoErr) {
        jxla::EmptyAll(pvtH, qH, rH);
        return e;
    }
    const jxla::Operand<Block> a(aH, jx::SameHandle(aH, rH) ? rH : qH, jx::Elements2D(aH));
    if (a.Refused()) e = kx::kOutOfMemoryErr;
    if (e == kx::kNoErr) e = jxla::Size2D(qH, qRow, qCol);
    if (e == kx::kNoErr) e = jxla::Size2D(rH, rRow, n);
    if (e != kx::kNoErr) {
        jxla::EmptyAll(pvtH, qH, rH);
        return e;
    }
    jx::Elem<Block>* Q = qOption == 2 ? nullptr : jx::Data(qH);
    if (pvt == 0) {
        e = jxla::Locked(&gZEBMutex, [&] { return plain(a.Data(), m, n, qOption, Q, jx::Data(rH)); });
        jxla::Empty(pvtH);
        if (e != kx::kNoErr) jxla::EmptyAll(qH, rH);
        return e;
    }
    sizenum* pv = nullptr;
    if (ZEBAllocateMem(&pv, size_t(n) * sizeof(sizenum)) != kx::kNoErr) {
        jxla::EmptyAll(pvtH, qH, rH);
        return kx::kOutOfMemoryErr;
    }
    // Any nonzero qOption is the economy form for the core: qOption 2 gives the economy R.
    e = jxla::Locked(&gZEBMutex, [&] { return pivoting(a.Data(), m, n, qOption, pv, Q, jx::Data(rH)); });
    if (e == kx::kNoErr) e = jxla::Size2D(pvtH, n, n);
    if (e == kx::kNoErr) {
        int32* P = jx::Data(pvtH);
        std::fill(P, P + size_t(n) * n, 0);
        for (int32 i = 0; i < n; ++i) P[size_t(pv[i]) * n + i] = 1;
    }
    ZEBDisposeMem(pv);
    if (e != kx::kNoErr) jxla::EmptyAll(pvtH, qH, rH);
    return e;
}

}  // namespace

int32 qrd_head(FlNum2DH aH, intnum* alg, FlNum2DH qH, FlNum2DH rH, errnum* dsperr)
{
    return FullQR(aH, alg, qH, rH, dsperr, RealQR);
}

int32 Cxqrd_head(CxFlNum2DH aH, intnum* alg, CxFlNum2DH qH, CxFlNum2DH rH, errnum* dsperr)
{
    return FullQR(aH, alg, qH, rH, dsperr, qxCxQR);
}

int32 QRDecH(FlNum2DH aH, intnum pvt, intnum qOption, Int2DH pvtH, FlNum2DH qH, FlNum2DH rH)
{
    return HouseholderQR(aH, pvt, qOption, pvtH, qH, rH, qxQRWithoutPivot, qxQRWithPivot);
}

int32 CxQRDecH(CxFlNum2DH aH, intnum pvt, intnum qOption, Int2DH pvtH, CxFlNum2DH qH, CxFlNum2DH rH)
{
    return HouseholderQR(aH, pvt, qOption, pvtH, qH, rH, qxCxQRWithoutPivot, qxCxQRWithPivot);
}
