// Tests of square matrices: symmetric (Hermitian) or diagonal within a tolerance,
// positive definite, positive semidefinite with the numerical rank. The code is 0
// whenever the test could be carried out, whatever its answer.
#include <cblas.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "linalg/Eigen.h"
#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"
#include "utility/InputCheck.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Answers yes/no questions about square row-major matrices through an output flag, keeping the
// return code for failures. Symmetry and diagonal tests compare elements directly against a
// tolerance. Positive definiteness demands exact symmetry and then looks at the eigenvalues.
// Semidefiniteness reuses the symmetry test, then eliminates on a private copy with the largest
// remaining diagonal entry as pivot, counting the accepted pivots as the rank. One template does
// this for both element types, with the swap, update and pivot search supplied by RealOps or
// CxOps.
constexpr double kEps = 2.220446049250313e-16;  // 2^-52

inline int64_t At(int64_t n, int64_t i, int64_t j) { return i * n + j; }

// Threshold of the symmetry tests from the largest element magnitude m.
double SymTolerance(sizenum n, double tol, intnum reltol, double m)
{
    if (std::isnan(tol)) return 0.0;  // a NaN tolerance would pass every pair
    // A relative tolerance grows with n and m: n = 4, tol = 1e-10 and m = 5 give 2e-9. A negative
    // tol selects 2^-52 in its place.
    if (reltol != 0) return (tol < 0 ? n * kEps : n * tol) * m;
    // An absolute tolerance ignores n and m, and a negative one means exact equality.
    return tol > 0 ? tol : 0.0;
}

// Owns one ZEBAllocateMem block.
template <class T>
struct Work {
    // The destructor disposes of this block on every return path. A Work must not be copied, or
    // two objects would dispose of the same block.
    T* p = nullptr;
    ~Work()
    {
        if (p) ZEBDisposeMem(p);
    }
    // Call once per object, as an earlier block is not released here.
    errnum Get(int64_t count)
    {
        return ZEBAllocateMem(&p, static_cast<size_t>(count) * sizeof(T));
    }
};

// The indices count from the start of the whole matrix, not from the row where the search began,
// so maxind can go straight to the swap.
struct DiagRange {
    double maxval, minval;
    sizenum maxind, minind;
};

// Largest and smallest of the diagonal entries ind..n-1; the first index wins ties.
DiagRange SPDMaxMinDiag(const floatnum* A, sizenum n, sizenum ind)
{
    // Starting from entry ind requires ind < n. The strict comparisons below keep the first index
    // on ties.
    DiagRange r{A[At(n, ind, ind)], A[At(n, ind, ind)], ind, ind};
    for (sizenum k = ind + 1; k < n; ++k) {
        const double v = A[At(n, k, k)];
        if (v > r.maxval) r.maxval = v, r.maxind = k;
        if (v < r.minval) r.minval = v, r.minind = k;
    }
    return r;
}

DiagRange CxSPDMaxMinDiag(const complexnum* A, sizenum n, sizenum ind)
{
    DiagRange r{A[At(n, ind, ind)].re, A[At(n, ind, ind)].re, ind, ind};
    for (sizenum k = ind + 1; k < n; ++k) {
        const double v = A[At(n, k, k)].re;
        if (v > r.maxval) r.maxval = v, r.maxind = k;
        if (v < r.minval) r.minval = v, r.minind = k;
    }
    return r;
}

// Symmetric exchange of indices ind1 < ind2 in a matrix of which only the upper
// triangle from row ind1 on is current.
void SPDSwap(floatnum* A, sizenum n, sizenum ind1, sizenum ind2)
{
    if (ind1 == ind2) return;
    std::swap(A[At(n, ind1, ind1)], A[At(n, ind2, ind2)]);
    // Entries between the two indices cross the diagonal, so a row piece trades with a column
    // piece. For n = 4 and indices 0 and 2, (0,1) trades with (1,2), and the next loop trades
    // (0,3) with (2,3). Entry (0,2) would map to its own mirror and stays put.
    for (sizenum k = ind1 + 1; k < ind2; ++k) std::swap(A[At(n, ind1, k)], A[At(n, k, ind2)]);
    for (sizenum k = ind2 + 1; k < n; ++k) std::swap(A[At(n, ind1, k)], A[At(n, ind2, k)]);
}

void CxSPDSwap(complexnum* A, sizenum n, sizenum ind1, sizenum ind2)
{
    if (ind1 == ind2) return;
    // Only real parts move, because the pivot search and the update read nothing else from the
    // diagonal.
    std::swap(A[At(n, ind1, ind1)].re, A[At(n, ind2, ind2)].re);
    // This entry maps to its mirror below the diagonal, which in a Hermitian matrix is its
    // conjugate.
    A[At(n, ind1, ind2)].im = -A[At(n, ind1, ind2)].im;
    for (sizenum k = ind1 + 1; k < ind2; ++k) {
        complexnum& a = A[At(n, ind1, k)];
        complexnum& b = A[At(n, k, ind2)];
        const complexnum t = a;
        // Crossing the diagonal conjugates both entries as they trade places.
        a = complexnum{b.re, -b.im};
        b = complexnum{t.re, -t.im};
    }
    for (sizenum k = ind2 + 1; k < n; ++k) std::swap(A[At(n, ind1, k)], A[At(n, ind2, k)]);
}

// Rank-one update of the trailing upper triangle by the unscaled pivot row.
void SPDUpdate(floatnum* A, sizenum n, sizenum ind)
{
    const int m = n - ind - 1;
    if (m < 1) return;
    const double piv = A[At(n, ind, ind)];
    // Subtracts row^T * row / piv, so the pivot must be nonzero; the caller only comes here with
    // one above a nonnegative tolerance. For [[4,2],[2,3]] the trailing entry becomes 3 - 2*2/4 =
    // 2.
    cblas_dsyrk(CblasRowMajor, CblasUpper, CblasTrans, m, 1, -1.0 / piv, A + At(n, ind, ind + 1), n, 1.0,
                A + At(n, ind + 1, ind + 1), n);
}

void CxSPDUpdate(complexnum* A, sizenum n, sizenum ind)
{
    const int m = n - ind - 1;
    if (m < 1) return;
    const double alpha[2] = {-1.0 / A[At(n, ind, ind)].re, 0.0};
    const double beta[2] = {1.0, 0.0};
    const complexnum* row = A + At(n, ind, ind + 1);
    // The conjugate transpose of the row times the row, divided by the pivot, is subtracted from
    // the full trailing square. The lower triangle is written too but must not be relied on, since
    // the swaps do not maintain it.
    cblas_zgemm(CblasRowMajor, CblasConjTrans, CblasNoTrans, m, m, 1, alpha, row, n, row, n, beta,
                A + At(n, ind + 1, ind + 1), n);
}

}  // namespace

errnum qxCheckSym(floatnum* A, sizenum n, floatnum tol, intnum reltol, intnum* sym)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    // Needed because a NaN difference compares false with > t and would pass as symmetric.
    if (qxHasInfNaN(A, static_cast<sizenum>(nn))) return kx::kInfNaNErr;
    double m = 0;
    // The largest magnitude matters only for a relative tolerance, so the scan is skipped
    // otherwise.
    if (reltol != 0)
        for (int64_t k = 0; k < nn; ++k) m = std::fmax(m, std::fabs(A[k]));
    const double t = SymTolerance(n, tol, reltol, m);
    *sym = 0;
    for (sizenum i = 0; i < n; ++i)
        for (sizenum j = i + 1; j < n; ++j)
            if (std::fabs(A[At(n, i, j)] - A[At(n, j, i)]) > t) return kx::kNoErr;
    *sym = 1;
    return kx::kNoErr;
}

errnum qxCxCheckSym(complexnum* A, sizenum n, floatnum tol, intnum reltol, intnum conj, intnum* sym)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    if (qxCxHasInfNaN(A, static_cast<sizenum>(nn))) return kx::kInfNaNErr;
    double m = 0;
    // Magnitude here is the larger component, not the modulus: 3+4i counts as 4. The pair test
    // below measures differences the same way.
    if (reltol != 0)
        for (int64_t k = 0; k < nn; ++k) m = std::fmax(m, std::fmax(std::fabs(A[k].re), std::fabs(A[k].im)));
    const double t = SymTolerance(n, tol, reltol, m);
    *sym = 0;
    for (sizenum i = 0; i < n; ++i) {
        // A Hermitian diagonal is real. Only conj == 1 tests this; other nonzero values just
        // conjugate the off-diagonal pairs.
        if (conj == 1 && std::fabs(A[At(n, i, i)].im) > t) return kx::kNoErr;
        for (sizenum j = i + 1; j < n; ++j) {
            const complexnum a = A[At(n, i, j)], b = A[At(n, j, i)];
            const double dRe = a.re - b.re;
            const double dIm = conj != 0 ? a.im + b.im : a.im - b.im;
            if (std::fmax(std::fabs(dRe), std::fabs(dIm)) > t) return kx::kNoErr;
        }
    }
    *sym = 1;
    return kx::kNoErr;
}

errnum qxCheckDiag(floatnum* A, sizenum n, floatnum tol, intnum* diag)
{
    *diag = 1;
    if (n < 1) return kx::kEmptyArrayErr;
    if (tol < 0) tol = 0;
    // The n elements after each diagonal element (r, r), r < n-1, are exactly the
    // off-diagonal ones.
    for (sizenum r = 0; r + 1 < n; ++r) {
        // For n = 3 the diagonal sits at offsets 0, 4 and 8; r = 0 covers offsets 1 to 3 and r = 1
        // covers 5 to 7. With n = 1 there is no such run and the answer stays 1.
        const floatnum* p = A + At(n, r, r) + 1;
        for (sizenum k = 0; k < n; ++k)
            if (std::fabs(p[k]) > tol) {
                *diag = 0;
                return kx::kNoErr;
            }
    }
    return kx::kNoErr;
}

errnum qxCxCheckDiag(complexnum* A, sizenum n, floatnum tol, intnum* diag)
{
    *diag = 1;
    if (n < 1) return kx::kEmptyArrayErr;
    if (tol < 0) tol = 0;
    for (sizenum r = 0; r + 1 < n; ++r) {
        const complexnum* p = A + At(n, r, r) + 1;
        for (sizenum k = 0; k < n; ++k)
            if (std::fabs(p[k].re) > tol || std::fabs(p[k].im) > tol) {
                *diag = 0;
                return kx::kNoErr;
            }
    }
    return kx::kNoErr;
}

namespace {

// Every eigenvalue (ascending in d) above max(|first|, |last|)*2^-52.
bool AllAboveTolerance(const double* d, sizenum n)
{
    // With ascending order the largest magnitude is at one of the two ends. Eigenvalues 1e-17 and
    // 1 give a threshold of about 2.2e-16, so the first fails; a zero matrix fails as 0 > 0 is
    // false.
    const double t = std::fmax(std::fabs(d[0]), std::fabs(d[n - 1])) * kEps;
    for (sizenum i = 0; i < n; ++i)
        if (!(d[i] > t)) return false;
    return true;
}

}  // namespace

errnum qxCheckPosDef(floatnum* a, sizenum n, intnum* posdef)
{
    if (n < 1) return kx::kEmptyArrayErr;
    *posdef = 0;
    // Symmetry must be exact here, with no tolerance; a mismatch is an answer of 0, not an error.
    for (sizenum i = 0; i < n; ++i)
        for (sizenum j = i + 1; j < n; ++j)
            if (!(a[At(n, i, j)] == a[At(n, j, i)])) return kx::kNoErr;  // a NaN is unequal too
    Work<double> d;
    if (d.Get(n) != kx::kNoErr) return kx::kOutOfMemoryErr;
    // The flag is still 0 at this point, so a failing eigenvalue routine leaves it at 0 beside the
    // error code.
    const errnum e = qxSymEigenValueVector(a, n, 0, d.p, nullptr);
    if (e != kx::kNoErr) return e;
    *posdef = AllAboveTolerance(d.p, n) ? 1 : 0;
    return kx::kNoErr;
}

errnum qxCxCheckSymPosDef(complexnum* a, sizenum n, intnum* posdef)
{
    if (n < 1) return kx::kEmptyArrayErr;
    *posdef = 0;
    // The diagonal is compared with itself: its imaginary part must be exactly 0.
    for (sizenum i = 0; i < n; ++i)
        for (sizenum j = i; j < n; ++j) {
            const complexnum x = a[At(n, i, j)], y = a[At(n, j, i)];
            if (!(x.re == y.re) || !(x.im == -y.im)) return kx::kNoErr;
        }
    Work<double> d;
    if (d.Get(n) != kx::kNoErr) return kx::kOutOfMemoryErr;
    const errnum e = qxHermEvectorEvalue(a, n, 0, d.p, nullptr);
    if (e != kx::kNoErr) return e;
    *posdef = AllAboveTolerance(d.p, n) ? 1 : 0;
    return kx::kNoErr;
}

namespace {

// Real element operations for PosSemiDef. Sym passes reltol = 0 because the tolerance it receives
// is already scaled.
struct RealOps {
    using T = floatnum;
    static DiagRange MaxMin(const T* A, sizenum n, sizenum i) { return SPDMaxMinDiag(A, n, i); }
    static void Swap(T* A, sizenum n, sizenum i, sizenum j) { SPDSwap(A, n, i, j); }
    static void Update(T* A, sizenum n, sizenum i) { SPDUpdate(A, n, i); }
    static double Re(const T& x) { return x; }
    static double OffMag(const T& x) { return std::fabs(x); }
    static errnum Sym(T* A, sizenum n, double t, intnum* sym) { return qxCheckSym(A, n, t, 0, sym); }
};

// Complex counterpart of RealOps: pivots are real parts, and Sym asks for the Hermitian form
// including a real diagonal.
struct CxOps {
    using T = complexnum;
    static DiagRange MaxMin(const T* A, sizenum n, sizenum i) { return CxSPDMaxMinDiag(A, n, i); }
    static void Swap(T* A, sizenum n, sizenum i, sizenum j) { CxSPDSwap(A, n, i, j); }
    static void Update(T* A, sizenum n, sizenum i) { CxSPDUpdate(A, n, i); }
    static double Re(const T& x) { return x.re; }
    static double OffMag(const T& x) { return std::fmax(std::fabs(x.re), std::fabs(x.im)); }
    static errnum Sym(T* A, sizenum n, double t, intnum* sym) { return qxCxCheckSym(A, n, t, 0, 1, sym); }
};

// Diagonal-pivoted symmetric elimination on a copy. Rounding in the elimination of a
// rank-deficient matrix leaves remaining pivots a few ulps either side of 0; a value
// within slack = n*2^-52*max|a_ii| of 0 counts as 0 (slack is 0 for a zero diagonal,
// so exact cases keep their exact answers).
template <class Ops>
errnum PosSemiDef(typename Ops::T* A, sizenum n, floatnum tol, intnum* possemidef, sizenum* rank)
{
    using T = typename Ops::T;
    if (n < 1) return kx::kEmptyArrayErr;
    *possemidef = 0;
    *rank = -1;
    DiagRange d = Ops::MaxMin(A, n, 0);
    // A semidefinite matrix has no negative diagonal entry, so this settles the answer before any
    // allocation. It also makes maxval, and with it the tolerance, nonnegative.
    if (d.maxval < 0 || d.minval < 0) return kx::kNoErr;
    if (std::isnan(tol)) tol = 0;  // else no pivot would count and every test would pass
    const double tolerance = tol < 0 ? d.maxval * (n * kEps) : d.maxval * (n * tol);
    intnum sym = 0;
    const errnum e = Ops::Sym(A, n, tolerance, &sym);
    if (e < 0) return e;
    if (!sym) return kx::kNoErr;
    // Taken from the original diagonal, before d is overwritten by the searches in the loop.
    const double slack = d.maxval * (n * kEps);
    const int64_t nn = int64_t(n) * n;
    Work<T> w;
    if (w.Get(nn) != kx::kNoErr) return kx::kOutOfMemoryErr;
    // The elimination overwrites its matrix, so it works on a copy and leaves A as it was.
    std::memcpy(static_cast<void*>(w.p), A, static_cast<size_t>(nn) * sizeof(T));
    T* W = w.p;
    sizenum r = 0;
    for (sizenum i = 0; i + 1 < n; ++i) {
        // d always describes the diagonal from i on, from the search above or the end of the
        // previous step, so maxind >= i as the swap needs.
        Ops::Swap(W, n, i, d.maxind);
        const double piv = Ops::Re(W[At(n, i, i)]);
        if (piv > tolerance) {
            Ops::Update(W, n, i);
            ++r;
        } else {
            // In a semidefinite matrix no off-diagonal entry exceeds the largest diagonal one,
            // which is this pivot. [[0,1],[1,0]] has pivot 0 and bound 0, so the 1 disproves it.
            // Later pivots cannot be larger without an update, so the rank stops growing and the
            // remaining steps only check.
            const double bound = std::fmax(piv, 0.0) + slack;
            for (sizenum j = i + 1; j < n; ++j)
                if (Ops::OffMag(W[At(n, i, j)]) > bound) return kx::kNoErr;
        }
        d = Ops::MaxMin(W, n, i + 1);
        // A clearly negative remaining diagonal entry disproves semidefiniteness: [[1,2],[2,1]]
        // leaves 1 - 2*2/1 = -3.
        if (d.maxval < -slack || d.minval < -slack) return kx::kNoErr;
    }
    // The loop stops before the last pivot, which has no row to its right and only affects the
    // rank. [[1,1],[1,1]] leaves 0 here, giving rank 1; for n = 1 this is the only pivot.
    if (Ops::Re(W[At(n, n - 1, n - 1)]) > tolerance) ++r;
    *possemidef = 1;
    *rank = r;
    return kx::kNoErr;
}

}  // namespace

errnum qxCheckPosSemiDef(floatnum* A, sizenum n, floatnum tol, intnum* possemidef, sizenum* rank)
{
    return PosSemiDef<RealOps>(A, n, tol, possemidef, rank);
}

errnum qxCxCheckPosSemiDef(complexnum* A, sizenum n, floatnum tol, intnum* possemidef, sizenum* rank)
{
    return PosSemiDef<CxOps>(A, n, tol, possemidef, rank);
}
