// The library's own matrix-product kernels: plain loops, each sum accumulated from 0
// in k order, every operand contiguous row-major at its natural width.
#include "linalg/CxArith.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"

namespace {

bool ValidOp(intnum op) { return op == kYVNoTrans || op == kYVTrans || op == kYVConjTrans; }

// The flag is ignored for real elements, so kYVConjTrans acts there as kYVTrans.
inline floatnum Elem(const floatnum* p, size_t i, bool) { return p[i]; }
inline complexnum Elem(const complexnum* p, size_t i, bool conj) { return conj ? kxla::Conj(p[i]) : p[i]; }

// Real factors arrive by value and complex ones by pointer; these overloads let Gemm treat both
// alike.
inline floatnum Scale(floatnum f, floatnum v) { return f * v; }
inline complexnum Scale(const complexnum* f, complexnum v) { return kxla::Mul(*f, v); }

template <class T, class S>
errnum Gemm(intnum opA, intnum opB, sizenum rowC, sizenum colC, sizenum tmpcol, S alpha, const T* a, const T* b,
            S beta, T* c)
{
    // Selectors are tested before the loops, so a bad one leaves c unchanged.
    if (!ValidOp(opA) || !ValidOp(opB)) return kx::kSelectorErr;
    const bool ta = opA != kYVNoTrans, tb = opB != kYVNoTrans;
    const bool ca = opA == kYVConjTrans, cb = opB == kYVConjTrans;
    for (sizenum i = 0; i < rowC; ++i)
        for (sizenum j = 0; j < colC; ++j) {
            // With tmpcol below 1 the sum stays 0 and c is only scaled by beta.
            T s = kxla::Zero(c);
            for (sizenum k = 0; k < tmpcol; ++k) {
                // A transposed operand is stored with its dimensions swapped, so the row stride
                // changes too. For rowC 2, tmpcol 3, i 1, k 0 the index is 3 untransposed and 1
                // transposed.
                const size_t ia = ta ? static_cast<size_t>(k) * rowC + i : static_cast<size_t>(i) * tmpcol + k;
                const size_t ib = tb ? static_cast<size_t>(j) * tmpcol + k : static_cast<size_t>(k) * colC + j;
                s = kxla::Add(s, kxla::Mul(Elem(a, ia, ca), Elem(b, ib, cb)));
            }
            T& cij = c[static_cast<size_t>(i) * colC + j];
            // c is read even when beta is 0, so it must be initialised: 0 times NaN is still NaN.
            // It must not overlap a or b, whose elements are still needed for later sums.
            cij = kxla::Add(Scale(beta, cij), Scale(alpha, s));
        }
    return kx::kNoErr;
}

}  // namespace

// The unnamed arguments are ignored; strides come from rowC, colC and tmpcol alone.
errnum YV_dgemm(intnum opA, intnum opB, sizenum rowC, sizenum colC, sizenum tmpcol, floatnum alpha, floatnum* a,
                sizenum, floatnum* b, sizenum, floatnum beta, floatnum* c, sizenum)
{
    return Gemm(opA, opB, rowC, colC, tmpcol, alpha, a, b, beta, c);
}

errnum YV_zgemm(intnum opA, intnum opB, sizenum rowC, sizenum colC, sizenum tmpcol, complexnum* alpha,
                complexnum* a, sizenum, complexnum* b, sizenum, complexnum* beta, complexnum* c, sizenum)
{
    return Gemm(opA, opB, rowC, colC, tmpcol, static_cast<const complexnum*>(alpha), a, b,
                static_cast<const complexnum*>(beta), c);
}
