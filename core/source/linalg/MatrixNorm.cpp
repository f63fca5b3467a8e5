// Matrix norms: the 2-norm from the largest singular value, the 1- and infinity norms
// as the largest column and row sums of moduli, the Frobenius norm by CBLAS.
#include <cblas.h>

#include <algorithm>
#include <cmath>

#include "linalg/LUWork.h"
#include "numeric/Numeric.h"
#include "utility/IEEE754.h"

namespace {

inline double Modulus(double v) { return std::fabs(v); }
// sqrt(re^2 + im^2), guarded where the squares would overflow or underflow (moduli
// beyond about 1e154 or below 1e-154); the plain value otherwise.
inline double Modulus(complexnum v) { return kx::GuardedModulus(v.re, v.im); }

inline double Euclid(const floatnum* a, int64_t n) { return cblas_dnrm2(static_cast<int>(n), a, 1); }
inline double Euclid(const complexnum* a, int64_t n) { return cblas_dznrm2(static_cast<int>(n), a, 1); }

inline errnum SingularValues(floatnum* a, sizenum m, sizenum n, floatnum* s) { return qxSVDS(a, m, n, s); }
inline errnum SingularValues(complexnum* a, sizenum m, sizenum n, floatnum* s) { return qxCxSVDS(a, m, n, s); }

// The largest of `outer` sums of `inner` moduli: element (o, i) at a[o * so + i * si].
template <class T>
double LargestSum(const T* a, int64_t outer, int64_t inner, int64_t so, int64_t si)
{
    double best = 0.0;
    for (int64_t o = 0; o < outer; ++o) {
        double sum = 0.0;
        for (int64_t i = 0; i < inner; ++i) sum += Modulus(a[o * so + i * si]);
        best = std::max(best, sum);
    }
    return best;
}

template <class T>
errnum Norm(T* a, sizenum m, sizenum n, intnum ntype, floatnum* norm)
{
    if (m < 1 || n < 1) return kx::kEmptyArrayErr;
    const int64_t M = m, N = n;
    *norm = NAN;
    if (luw::NonFinite(a, M * N)) return kx::kInfNaNErr;
    switch (ntype) {
    case 0: {
        luw::Aligned<double> s;
        if (errnum e = s.Get(std::min(M, N))) return e;
        if (errnum e = SingularValues(a, m, n, s)) return e;
        *norm = s[0];
        return kx::kNoErr;
    }
    case 1:  // columns
        *norm = LargestSum(a, N, M, 1, N);
        return kx::kNoErr;
    case 2:
        if (M * N > 2147483647LL) return kx::kOutOfMemoryErr;
        *norm = Euclid(a, M * N);
        return kx::kNoErr;
    case 3:  // rows
        *norm = LargestSum(a, M, N, N, 1);
        return kx::kNoErr;
    default:
        return kx::kSelectorErr;
    }
}

}  // namespace

errnum qxMatrixNorm(floatnum* a, sizenum m, sizenum n, intnum ntype, floatnum* norm)
{
    return Norm(a, m, n, ntype, norm);
}
errnum qxCxMatrixNorm(complexnum* a, sizenum m, sizenum n, intnum ntype, floatnum* norm)
{
    return Norm(a, m, n, ntype, norm);
}
