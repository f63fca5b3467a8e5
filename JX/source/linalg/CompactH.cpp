// Converters between full matrices and packed triangles: checked ones that size
// their output, and two unchecked ones that work in arrays the caller sized.
#include "JX/source/linalg/PackedFrame.h"
#include "linalg/LinAlgPacked.h"

namespace {

template <class Clust, class MBlock, class Core>
int32 ToMatrix(Clust* aClust, MBlock** matrixH, errnum* dsperr, Core core)
{
    jxla::Dsperr d(dsperr);
    auto packed = jxla::Packed(aClust);
    const intnum type = jxla::ArrayType(aClust);
    const int32 len = jxla::Len(packed);
    errnum code = kx::kNoErr;
    if (type < 0 || type > 2) code = kx::kSelectorErr;
    code = jxla::CheckPacked(len, code);
    if (code != kx::kNoErr) {
        jxla::Empty(matrixH);
        d.Set(code);
        return 0;
    }
    const int32 n = jxla::PackedOrder(len);
    if (int32 host = jxla::Size2D(matrixH, n, n)) {
        jxla::Empty(matrixH);
        return d.ResizeFailed(host, true);
    }
    code = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(packed), n, type, jx::Data(matrixH)); });
    if (code != kx::kNoErr) jxla::Empty(matrixH);
    d.Set(code);
    return 0;
}

// Real: every check before sizing; complex: only the square test, the others from
// the core after sizing (the same codes).
template <class MBlock, class ABlock, class Core>
int32 ToCompact(MBlock** matrixH, intnum type, ABlock** arrayH, errnum* dsperr, bool checkAll, Core core)
{
    jxla::Dsperr d(dsperr);
    const int32 rows = jxla::Rows(matrixH), cols = jxla::Cols(matrixH);
    errnum code = kx::kNoErr;
    if (checkAll) {
        if (type < 0 || type > 2) code = kx::kSelectorErr;
        if (rows < 1 || cols < 1) code = kx::kEmptyArrayErr;
    }
    if (rows != cols) code = kx::kNotSquareErr;
    if (code != kx::kNoErr) {
        jxla::Empty(arrayH);
        d.Set(code);
        return 0;
    }
    if (int32 host = jxla::Size1D(arrayH, jxla::PackedLength(rows < 0 ? 0 : rows))) {
        jxla::Empty(arrayH);
        return d.ResizeFailed(host, true);
    }
    code = jxla::Locked(&gZEBMutex, [&] { return core(jx::Data(matrixH), rows, type, jx::Data(arrayH)); });
    if (code != kx::kNoErr) jxla::Empty(arrayH);
    d.Set(code);
    return 0;
}

// The unchecked pair: the order is rows; a matrix that is not square or a packed
// array shorter than the order needs leaves both arrays as they are.
bool Fits(FlNum2DH matrixH, FlNum1DH aH, int64_t* n)
{
    *n = jxla::Rows(matrixH);
    return *n >= 1 && jxla::Cols(matrixH) == *n && jx::Data(matrixH) && jx::Data(aH) &&
           jxla::Len(aH) >= jxla::PackedLength(*n);
}

inline int64_t Pos(int64_t i, int64_t j, int64_t n) { return j * n - j * (j - 1) / 2 + (i - j); }

}  // namespace

int32 Compact_to_Matrix_head(CompArrayClust* aClust, FlNum2DH matrixH, errnum* dsperr)
{
    return ToMatrix(aClust, matrixH, dsperr, qxCompactToMatrix);
}

int32 CxCompact_to_Matrix_head(CxCompArrayClust* aClust, CxFlNum2DH matrixH, errnum* dsperr)
{
    return ToMatrix(aClust, matrixH, dsperr, qxCxCompactToMatrix);
}

int32 Matrix_to_Compact_head(FlNum2DH matrixH, intnum* mtype, FlNum1DH arrayH, errnum* dsperr)
{
    return ToCompact(matrixH, mtype ? *mtype : -1, arrayH, dsperr, true, qxMatrixToCompact);
}

int32 CxMatrix_to_Compact_head(CxFlNum2DH matrixH, intnum* type, CxFlNum1DH arrayH, errnum* dsperr)
{
    return ToCompact(matrixH, type ? *type : -1, arrayH, dsperr, false, qxCxMatrixToCompact);
}

int32 CompactToMatrix_H(FlNum2DH matrixH, FlNum1DH aH)
{
    int64_t n;
    if (!Fits(matrixH, aH, &n)) return 0;
    floatnum* m = jx::Data(matrixH);
    const floatnum* a = jx::Data(aH);
    for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j; i < n; ++i) m[i * n + j] = m[j * n + i] = a[Pos(i, j, n)];
    return 0;
}

int32 MatrixToCompact_H(FlNum2DH matrixH, FlNum1DH aH)
{
    int64_t n;
    if (!Fits(matrixH, aH, &n)) return 0;
    const floatnum* m = jx::Data(matrixH);
    floatnum* a = jx::Data(aH);
    for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j; i < n; ++i) a[Pos(i, j, n)] = m[i * n + j];
    return 0;
}
