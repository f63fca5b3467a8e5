// Least-squares clamped B-spline curve: parameters, averaged knots, Cox-de Boor
// basis, normal equations on the upper triangle and a Cholesky solve.
#include <cmath>
#include <cstring>

#include "curveFit/Interpolation.h"
#include "curveFit/ModelFitWork.h"
#include "linalg/LinAlgPacked.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"

// Gives each point a parameter in [0, 1], non-decreasing in point order; y holds nData rows of dim
// values. Method 0 spaces them evenly, 1 by the distance between neighbours, 2 by the square root
// of that distance. For one-dimensional values 0, 4, 5 the running lengths are 0, 4, 5 under
// method 1, giving 0, 0.8, 1, and 0, 2, 3 under method 2, giving 0, 0.667, 1.
errnum MapNDData2param(floatnum* y, sizenum nData, sizenum dim, intnum method, floatnum* param)
{
    if (nData < 1 || dim < 1) return kx::kEmptyArrayErr;
    if (method < 0 || method > 2) return kx::kSelectorErr;
    const auto uniform = [&] {
        // A single point gets 0, which avoids dividing by nData - 1 = 0.
        for (sizenum i = 0; i < nData; ++i) param[i] = nData > 1 ? static_cast<floatnum>(i) / (nData - 1) : 0.0;
    };
    if (method == 0 || nData < 2) {
        uniform();
        return 0;
    }
    kxcf::Work work;
    if (errnum e = work.Get(nData)) return e;
    floatnum* L = work.get();
    L[0] = 0.0;
    for (sizenum i = 0; i + 1 < nData; ++i) {
        const floatnum* a = y + static_cast<int64_t>(i) * dim;
        const floatnum* b = a + dim;
        floatnum d;
        if (dim == 1) {
            d = std::fabs(b[0] - a[0]);
        } else {
            floatnum ss = 0.0;
            for (sizenum j = 0; j < dim; ++j) ss += (b[j] - a[j]) * (b[j] - a[j]);
            d = std::sqrt(ss);
        }
        L[i + 1] = L[i] + (method == 2 ? std::sqrt(d) : d);
    }
    const floatnum total = L[nData - 1];
    // Coincident points (no length) or an overflowing or NaN length: uniform.
    if (!(total > 0.0) || !std::isfinite(total)) {
        uniform();
        return 0;
    }
    for (sizenum i = 0; i < nData; ++i) param[i] = std::fmin(L[i] / total, 1.0);
    return 0;
}

// Fills the n + deg + 2 knots of a clamped curve from non-decreasing parameters uk; n is the last
// control point index and must be at least deg. Each interior knot blends two neighbouring
// parameters, so knots follow the density of the data. With nData = 10, deg = 3, n = 5, d is
// 3.333: j = 1 gives i = 3, alpha = 0.333 and U[4] = 0.333 uk[3] + 0.667 uk[2].
void CreateApproxKnotVector(floatnum* uk, sizenum nData, sizenum deg, sizenum n, floatnum* U)
{
    for (sizenum i = 0; i <= deg; ++i) {
        U[i] = 0.0;
        U[n + 1 + i] = 1.0;
    }
    const floatnum d = static_cast<floatnum>(nData) / (n + 1 - deg);
    for (sizenum j = 1; j <= n - deg; ++j) {
        const floatnum t = j * d;
        sizenum i = static_cast<sizenum>(t);
        const floatnum alpha = t - i;
        // In exact arithmetic t stays below nData, so this clamp matters only if rounding carries
        // it up.
        if (i > nData - 1) i = nData - 1;
        // With fewer points than spans t can fall below 1: the first parameter stands
        // in for the one before it.
        const floatnum before = i >= 1 ? uk[i - 1] : uk[0];
        U[deg + j] = alpha * uk[i] + (1.0 - alpha) * before;
    }
}

// Binary search for the span k in deg..n with U[k] <= u < U[k + 1]. The end knot belongs to no
// half-open span, so it is given to the last one. With deg = 2, n = 3 and knots 0 0 0 0.5 1 1 1, u
// = 0.2 gives 2, while 0.5 and 1 both give 3.
sizenum FindSpan(sizenum n, sizenum deg, floatnum u, floatnum* U)
{
    if (u == U[n + 1]) return n;
    // Invariant U[low] <= u < U[high] for u inside; u outside or NaN ends at an end span.
    sizenum low = deg, high = n + 1;
    while (high - low > 1) {
        const sizenum mid = low + (high - low) / 2;
        if (u < U[mid])
            high = mid;
        else
            low = mid;
    }
    return low;
}

namespace {
// The span index of each point, from the library allocator.
struct SpanBlock {
    // Owned once non-null; the destructor releases it on every return path of the fit.
    int32* p = nullptr;
    ~SpanBlock()
    {
        if (p) ZEBDisposeMem(p);
    }
};

// Writes the deg + 1 basis values that can be non-zero at u, for control points index - deg to
// index, raising the degree by one per outer pass. left and right need deg entries each. The span
// must not be empty: every denominator is a knot difference that covers U[index]..U[index + 1], so
// a non-empty span keeps it above zero. For deg = 1 on a span from 0 to 1, u = 0.25 gives 0.75 and
// 0.25.
errnum Basis(sizenum index, floatnum u, sizenum deg, const floatnum* U, floatnum* N, floatnum* left, floatnum* right)
{
    N[0] = 1.0;
    for (sizenum j = 1; j <= deg; ++j) {
        left[j - 1] = u - U[index + 1 - j];
        right[j - 1] = U[index + j] - u;
        floatnum saved = 0.0;
        for (sizenum r = 0; r < j; ++r) {
            const floatnum temp = N[r] / (right[r] + left[j - r - 1]);
            N[r] = saved + right[r] * temp;
            // The share of the old N[r] that belongs to the next basis function, carried over
            // because N is updated in place.
            saved = left[j - r - 1] * temp;
        }
        N[j] = saved;
    }
    return 0;
}
}  // namespace

errnum BasisFunc(sizenum index, floatnum u, sizenum deg, floatnum* U, floatnum* N)
{
    // Degree 0 needs no scratch: the recurrence loop does not run and N[0] is 1.
    if (deg < 0) return kx::kOrderErr;
    kxcf::Work work;
    if (deg > 0)
        if (errnum e = work.Get(2LL * deg)) return e;
    return Basis(index, u, deg, U, N, work.get(), work.get() + deg);
}

// Fits n + 1 control points of dimension dim and writes them to P row by row. method matters only
// when param is null. With fittedY null the fitted points replace y.
errnum qxLSBSplineCurveFit_CP_nD(const floatnum* param, floatnum* y, floatnum* w, sizenum nData, sizenum dim,
                                 sizenum deg, sizenum n, intnum method, floatnum* fittedY, floatnum* P,
                                 floatnum* wmse)
{
    if (nData < 2) return kx::kFewerThan2Err;
    if (deg <= 0) return kx::kOrderErr;
    if (n < deg) return kx::kOrderTooLargeErr;
    if (method < 0 || method > 2) return kx::kSelectorErr;
    if (dim < 1) return kx::kEmptyArrayErr;
    if (w) {
        // Weights enter by absolute value, so negative ones are accepted, but a zero is refused.
        if (qxHasInfNaN(w, nData)) return kx::kInfNaNErr;
        for (sizenum i = 0; i < nData; ++i)
            if (w[i] == 0.0) return kx::kMustBeNonzeroErr;
    }
    if (param) {
        if (qxHasInfNaN(param, nData)) return kx::kInfNaNErr;
        // Equal neighbours are allowed; only a decreasing step is an error.
        for (sizenum i = 0; i + 1 < nData; ++i)
            if (param[i] > param[i + 1]) return kx::kXValuesErr;
    }
    const int64_t nc = static_cast<int64_t>(n) + 1;  // control points
    // More control points than data points: the normal matrix has rank below its
    // order, so it cannot be positive definite; say so before an O(nc^3) solve.
    if (nc > nData) return kx::kNotPosDefErr;
    const int64_t m = nc + deg;                      // last knot index
    const int64_t nb = static_cast<int64_t>(deg) + 1;  // non-zero basis values per point
    // U, u, the basis rows (only their deg + 1 non-zeros), NN, beta, and the
    // recurrence's left/right values.
    const double words = double(m + 1) + nData + double(nData) * nb + double(nc) * nc + double(nc) * dim + 2.0 * deg;
    if (words > 2147483647.0 / sizeof(floatnum)) return kx::kOutOfMemoryErr;
    kxcf::Work work;
    if (errnum e = work.Get(static_cast<long long>(words))) return e;
    floatnum* U = work.get();
    floatnum* u = U + (m + 1);
    floatnum* N = u + nData;
    floatnum* NN = N + static_cast<int64_t>(nData) * nb;
    floatnum* beta = NN + nc * nc;
    floatnum* left = beta + nc * dim;
    floatnum* right = left + deg;
    SpanBlock spans;
    if (ZEBAllocateMem(&spans.p, static_cast<size_t>(nData) * sizeof(int32)) != 0 || !spans.p) {
        spans.p = nullptr;
        return kx::kOutOfMemoryErr;
    }
    int32* span = spans.p;
    if (param) {
        const floatnum first = param[0], last = param[nData - 1];
        const floatnum spanLen = last - first;
        // Maps the caller's parameters to [0, 1], the range of the knots. A zero or extremely
        // small range has an infinite reciprocal, and is shifted instead of divided; when all
        // parameters are equal this makes every u zero.
        if (std::isfinite(1.0 / spanLen)) {
            for (sizenum i = 0; i < nData; ++i) u[i] = (param[i] - first) / spanLen;
        } else {
            for (sizenum i = 0; i < nData; ++i) u[i] = param[i] - last;
        }
        // A range that overflows to infinity passes the reciprocal test, but then the last point
        // becomes infinity over infinity, a NaN that is caught here.
        if (qxHasInfNaN(u, nData)) return kx::kInfNaNErr;
    } else if (errnum e = MapNDData2param(y, nData, dim, method, u)) {
        return e;
    }
    CreateApproxKnotVector(u, nData, deg, n, U);
    // NN and beta are adjacent in the block, so one call clears both sums.
    std::memset(NN, 0, static_cast<size_t>(nc * nc + nc * dim) * sizeof(floatnum));
    for (sizenum i = 0; i < nData; ++i) {
        const sizenum k = FindSpan(n, deg, u[i], U);
        span[i] = k;
        floatnum* Ni = N + static_cast<int64_t>(i) * nb;
        Basis(k, u[i], deg, U, Ni, left, right);
        const floatnum wi = w ? std::fabs(w[i]) : 1.0;
        // First control point this data point touches: k = 5 with deg = 3 touches 2 to 5.
        const int64_t c0 = k - deg;
        const floatnum* yi = y + static_cast<int64_t>(i) * dim;
        // Only the deg + 1 non-zeros of the row add anything to the sums.
        for (int64_t a = 0; a < nb; ++a) {
            const floatnum wa = w ? wi * Ni[a] : Ni[a];
            floatnum* row = NN + (c0 + a) * nc;
            // Starting at b = a fills the upper triangle only.
            for (int64_t b = a; b < nb; ++b) row[c0 + b] += wa * Ni[b];
            floatnum* br = beta + (c0 + a) * dim;
            for (sizenum j = 0; j < dim; ++j) br[j] += wa * yi[j];
        }
    }
    // The solution replaces beta. A failure here leaves P, fittedY and y unchanged.
    if (errnum e = qxEqsSetByCholeskyDri(NN, static_cast<sizenum>(nc), 1, beta, dim, nullptr)) return e;
    std::memcpy(P, beta, static_cast<size_t>(nc * dim) * sizeof(floatnum));
    floatnum* out = fittedY ? fittedY : y;
    floatnum acc = 0.0;
    for (sizenum i = 0; i < nData; ++i) {
        const floatnum* Ni = N + static_cast<int64_t>(i) * nb;
        const int64_t c0 = span[i] - deg;
        floatnum pointSum = 0.0;
        for (sizenum j = 0; j < dim; ++j) {
            floatnum f = 0.0;
            for (int64_t a = 0; a < nb; ++a) f += Ni[a] * P[(c0 + a) * dim + j];
            const int64_t at = static_cast<int64_t>(i) * dim + j;
            // Read before the store below, since out may be y itself.
            const floatnum yv = y[at];
            // The squared residual in expanded form: yv = 3, f = 2 gives (3 - 4) * 3 + 4 = 1.
            pointSum += (yv - 2.0 * f) * yv + f * f;
            out[at] = f;
        }
        acc += w ? std::fabs(w[i]) * pointSum : pointSum;
    }
    // Divides by the number of points, not by nData * dim or the sum of the weights.
    if (wmse) *wmse = acc / nData;
    return 0;
}
