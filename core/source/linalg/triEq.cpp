// Triangular systems and inverses: packed solves (dtptrs/ztptrs) behind a relative
// singularity test, packed inverses (dtptri/ztptri) and full inverses (dtrtri/ztrtri).
#include <cblas.h>

#include <cmath>

#include "linalg/LAWork.h"
#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/LinAlgPacked.h"
#include "utility/InputCheck.h"

namespace {

using kxla::Work;

void tptrs(const char* u, la_int n, la_int nrhs, const double* a, double* b, la_int* info)
{
    dtptrs_(u, "N", "N", &n, &nrhs, a, b, &n, info, 1, 1, 1);
}
void tptrs(const char* u, la_int n, la_int nrhs, const complexnum* a, complexnum* b, la_int* info)
{
    ztptrs_(u, "N", "N", &n, &nrhs, a, b, &n, info, 1, 1, 1);
}
void tptri(const char* u, la_int n, double* a, la_int* info) { dtptri_(u, "N", &n, a, info, 1, 1); }
void tptri(const char* u, la_int n, complexnum* a, la_int* info) { ztptri_(u, "N", &n, a, info, 1, 1); }
void trtri(const char* u, la_int n, double* a, la_int* info) { dtrtri_(u, "N", &n, a, &n, info, 1, 1); }
void trtri(const char* u, la_int n, complexnum* a, la_int* info) { ztrtri_(u, "N", &n, a, &n, info, 1, 1); }
errnum Transpose(double* x, sizenum r, sizenum c, double* y) { return qxTranspose(x, r, c, y); }
errnum Transpose(complexnum* x, sizenum r, sizenum c, complexnum* y) { return qxCxUnConjTranspose(x, r, c, y); }
intnum HasInfNaN(const floatnum* x, sizenum n) { return qxHasInfNaN(x, n); }
intnum HasInfNaN(const complexnum* x, sizenum n) { return qxCxHasInfNaN(x, n); }

// Position of diagonal element j in the packed order of the triangle.
inline int64_t DiagPos(int64_t j, int64_t n, intnum upper) { return upper ? j * (j + 3) / 2 : j * n - j * (j - 1) / 2; }

// True when some diagonal element is at or below 2^-52 times the largest packed
// element in magnitude (a zero matrix is singular).
bool NearlySingular(const double* a, sizenum n, int64_t len, intnum upper)
{
    const double tol = 2.220446049250313e-16 * std::fabs(a[cblas_idamax(static_cast<int>(len), a, 1)]);
    for (int64_t j = 0; j < n; ++j)
        if (std::fabs(a[DiagPos(j, n, upper)]) <= tol) return true;
    return false;
}
// Complex: on squared magnitudes, taken after scaling every element by one power of
// two so that the squares neither overflow (|a| above ~1e154) nor vanish (below
// ~1e-154); the scaling is exact, so where the squares were representable the
// outcome is the same as without it.
bool NearlySingular(const complexnum* a, sizenum n, int64_t len, intnum upper)
{
    double big = 0;
    for (int64_t k = 0; k < len; ++k) big = std::fmax(big, std::fmax(std::fabs(a[k].re), std::fabs(a[k].im)));
    if (big == 0) return true;
    int ex = 0;
    std::frexp(big, &ex);
    const double s = std::ldexp(1.0, -ex);
    auto sq = [s](complexnum v) {
        const double re = v.re * s, im = v.im * s;
        return re * re + im * im;
    };
    double m = 0;
    for (int64_t k = 0; k < len; ++k) m = std::fmax(m, sq(a[k]));
    const double tol = m * 4.930380657631324e-32;
    for (int64_t j = 0; j < n; ++j)
        if (sq(a[DiagPos(j, n, upper)]) <= tol) return true;
    return false;
}

template <class T>
errnum TriEqsSet(T* A, sizenum nA, T* B, sizenum nB, intnum flag, T* X)
{
    if (flag != 0 && flag != 1) return kx::kSelectorErr;
    if (nA < 1 || nB < 1) return kx::kEmptyArrayErr;
    const int64_t len = kxla::PackedLen(nA), nb = int64_t(nA) * nB;
    if (!kx::FitsInt32(len) || !kx::FitsInt32(nb)) return kx::kOutOfMemoryErr;
    if (HasInfNaN(A, static_cast<sizenum>(len)) || HasInfNaN(B, static_cast<sizenum>(nb))) return kx::kInfNaNErr;
    if (NearlySingular(A, nA, len, flag)) return kx::kSingularErr;
    Work<T> wb(nb), wa(len);
    if (!wb.ok() || !wa.ok()) return kx::kOutOfMemoryErr;
    errnum e = Transpose(B, nA, nB, wb.get());
    if (e != kx::kNoErr) return e;
    kxla::CopyN(wa.get(), A, len);
    la_int info = 0;
    tptrs(flag ? "U" : "L", nA, nB, wa.get(), wb.get(), &info);
    if (info != 0) return kx::kInternalErr;
    return Transpose(wb.get(), nB, nA, X ? X : B);
}

template <class T>
errnum TriInv(T* a, sizenum n, intnum flag, T* inva)
{
    if (flag != 0 && flag != 1) return kx::kSelectorErr;
    if (n < 1) return kx::kEmptyArrayErr;
    return kxla::OnCopy(a, kxla::PackedLen(n), inva, kx::kSingularErr, [n, flag](T* w) {
        la_int info = 0;
        tptri(flag ? "U" : "L", n, w, &info);
        return info;
    });
}

template <class T>
errnum InvTriDri(T* a, sizenum n, intnum flag, T* inva)
{
    if (flag != 0 && flag != 1) return kx::kSelectorErr;
    if (n < 1) return kx::kEmptyArrayErr;
    // LAPACK sees the row-major matrix as its transpose: the triangle letter flips.
    return kxla::OnCopy(a, int64_t(n) * n, inva, kx::kSingularErr, [n, flag](T* w) {
        la_int info = 0;
        trtri(flag ? "L" : "U", n, w, &info);
        return info;
    });
}

}  // namespace

errnum qxTriEqsSetDri(floatnum* A, sizenum nA, floatnum* B, sizenum nB, intnum flag, floatnum* X)
{
    return TriEqsSet(A, nA, B, nB, flag, X);
}
errnum qxCxTriEqsSetDri(complexnum* A, sizenum nA, complexnum* B, sizenum nB, intnum type, complexnum* X)
{
    return TriEqsSet(A, nA, B, nB, type, X);
}
errnum qxTriLinEqs(floatnum* a, floatnum* b, sizenum n, intnum flag, floatnum* x) { return qxTriEqsSetDri(a, n, b, 1, flag, x); }
errnum qxCxTriLinEqs(complexnum* a, complexnum* b, sizenum n, intnum type, complexnum* x)
{
    return qxCxTriEqsSetDri(a, n, b, 1, type, x);
}
errnum qxTriInvMatrix(floatnum* a, sizenum n, intnum flag, floatnum* inva) { return TriInv(a, n, flag, inva); }
errnum qxCxTriInvMatrix(complexnum* a, sizenum n, intnum flag, complexnum* inva) { return TriInv(a, n, flag, inva); }
errnum qxInvMatrixTriDri(floatnum* a, sizenum n, intnum flag, floatnum* inva) { return InvTriDri(a, n, flag, inva); }
errnum qxCxInvMatrixTriDri(complexnum* a, sizenum n, intnum flag, complexnum* inva) { return InvTriDri(a, n, flag, inva); }
