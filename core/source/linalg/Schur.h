// Schur forms with eigenvalue ordering, Hessenberg reduction, balancing and the
// back-transformation of eigenvectors of a balanced matrix. Row-major matrices,
// 0-based ranges; LAPACK works on column-major copies.
#pragma once
#include "kestrel/types.h"

errnum qxSchur(const floatnum* A, sizenum n, int32 orderOpt, void* Selector, sizenum* Selected, floatnum* Q,
               floatnum* T, complexnum* ev);
errnum qxCxSchur(const complexnum* A, sizenum n, int32 orderOpt, void* Selector, sizenum* Selected, complexnum* Q,
                 complexnum* T, complexnum* ev);

errnum qxHessenberg(floatnum* a, sizenum n, sizenum lo, sizenum hi, floatnum* h, floatnum* q);
errnum qxCxHessenberg(complexnum* a, sizenum n, sizenum lo, sizenum hi, complexnum* h, complexnum* q);

errnum qxMatrixBalance(intnum job, floatnum* a, sizenum msize, sizenum* ilo, sizenum* ihi, floatnum* scale,
                       floatnum* b);
errnum qxCxMatrixBalance(intnum job, complexnum* a, sizenum msize, sizenum* ilo, sizenum* ihi, floatnum* scale,
                         complexnum* b);

errnum qxEigenVBack(intnum job, intnum side, sizenum vl, sizenum ilo, sizenum ihi, floatnum* scale, sizenum nv,
                    floatnum* inV, floatnum* outV);
errnum qxCxEigenVBack(intnum job, intnum side, sizenum vl, sizenum ilo, sizenum ihi, floatnum* scale, sizenum nv,
                      complexnum* inV, complexnum* outV);

namespace kxla {
// Test seam: the k-th next exchange of the Schur ordering (1-based) reports that the
// blocks were too close to swap, as LAPACK does for ill-conditioned neighbours.
// 0 switches it off.
void RefuseSchurExchange(int k);
}  // namespace kxla
