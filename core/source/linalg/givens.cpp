// Rank-revealing QR by sweeps of plane rotations of adjacent rows, with ordinary
// Givens rotations or square-root-free fast Givens transformations.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "linalg/LinAlg.h"
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

constexpr double kEps = 2.220446049250313e-16;

inline floatnum& At(floatnum* M, sizenum cols, sizenum i, sizenum j) { return M[size_t(i) * size_t(cols) + j]; }

// Rows i and k of the m x n matrix R rotated by (c, s).
errnum MMprodGivens(floatnum c, floatnum s, sizenum i, sizenum k, floatnum* R, sizenum m, sizenum n)
{
    if (i < 0 || i >= m || k < 0 || k >= m) return kx::kIndexRangeErr;
    floatnum* ri = R + size_t(i) * n;
    floatnum* rk = R + size_t(k) * n;
    for (sizenum j = 0; j < n; ++j) {
        // Both old values are read before either row is written, since each new element needs
        // both.
        const floatnum a = ri[j], b = rk[j];
        ri[j] = c * a + s * b;
        rk[j] = -s * a + c * b;
    }
    return kx::kNoErr;
}

// Rows i and k of R transformed by the fast Givens pair (a, b) of the given type,
// over the columns from step on.
errnum MMprodFastGivens(floatnum a, floatnum b, intnum type, sizenum i, sizenum k, floatnum* R, sizenum rows,
                        sizenum cols, sizenum step)
{
    if (i < 0 || i >= rows || k < 0 || k >= rows) return kx::kIndexRangeErr;
    floatnum* ri = R + size_t(i) * cols;
    floatnum* rk = R + size_t(k) * cols;
    for (sizenum j = step; j < cols; ++j) {
        const floatnum x1 = ri[j], x2 = rk[j];
        // Type 1 applies [b 1; 1 a] and type 2 applies [1 b; a 1]. In both, the a from
        // qxFastGivens makes the second row vanish in the pivot column.
        if (type == 1) {
            ri[j] = b * x1 + x2;
            rk[j] = x1 + a * x2;
        } else {
            ri[j] = x1 + b * x2;
            rk[j] = a * x1 + x2;
        }
    }
    return kx::kNoErr;
}

// b = a diag(d); b may be a.
errnum MDprod(floatnum* a, sizenum am, sizenum an, floatnum* d, sizenum dn, floatnum* b)
{
    if (dn != an) return kx::kInconsistentSizesErr;
    for (sizenum i = 0; i < am; ++i)
        for (sizenum j = 0; j < an; ++j) At(b, an, i, j) = At(a, an, i, j) * d[j];
    return kx::kNoErr;
}

// b = diag(d) a; b may be a.
errnum DMprod(floatnum* a, sizenum am, sizenum an, floatnum* d, sizenum dn, floatnum* b)
{
    if (dn != am) return kx::kInconsistentSizesErr;
    for (sizenum i = 0; i < am; ++i)
        for (sizenum j = 0; j < an; ++j) At(b, an, i, j) = d[i] * At(a, an, i, j);
    return kx::kNoErr;
}

// Workspaces of one sweep: column buffer, accumulator, and (fast form) scalings.
struct Sweep {
    // The pointers start null so that the destructor can tell what was obtained, even when Take
    // stops halfway.
    floatnum* v = nullptr;
    floatnum* G = nullptr;
    floatnum* d = nullptr;
    ~Sweep()
    {
        if (v) ZEBDisposeMem(v);
        if (G) ZEBDisposeMem(G);
        if (d) ZEBDisposeMem(d);
    }
    errnum Take(sizenum rows, bool scalings)
    {
        const int64_t g = int64_t(rows) * rows;
        if (!kx::FitsInt32(g)) return kx::kOutOfMemoryErr;
        // The chain stops at the first failure. Without scalings d stays null.
        if (ZEBAllocateMem(&v, size_t(rows) * sizeof(floatnum)) != kx::kNoErr ||
            ZEBAllocateMem(&G, size_t(g) * sizeof(floatnum)) != kx::kNoErr ||
            (scalings && ZEBAllocateMem(&d, size_t(rows) * sizeof(floatnum)) != kx::kNoErr))
            return kx::kOutOfMemoryErr;
        return kx::kNoErr;
    }
};

// The sweep shared by both forms; rotate(i, j, W, G) eliminates W[i][j] against
// W[i-1][j].
template <class Rotate>
sizenum RunSweep(floatnum* W, sizenum rows, sizenum cols, floatnum* v, Rotate rotate)
{
    // The number of pivots found so far, and also the row where the next pivot goes.
    sizenum rank = 0;
    for (sizenum j = 0; j < cols && rank < rows; ++j) {
        qxIndexMatrixCol(W, rows, cols, j, v);
        floatnum norm = 0;
        qxVnorm2(v, rows, &norm);
        // A column of exact zeros has no pivot and needs no rotation, so the same pivot row is
        // tried with the next column.
        if (norm == 0) continue;
        // Zero in column 0, growing with the column index.
        const floatnum eps = norm * kEps * j / std::sqrt(floatnum(rows - rank));
        // v still holds the column as it was before its rotations. In column 0 eps is 0 and the
        // strict test cannot hold, so any nonzero first column counts as a pivot column.
        bool found = !(-eps < v[rank] && v[rank] < eps);
        // Going from the bottom up gathers the column's weight in row rank. Each rotation changes
        // W[i-1][j], which is the next element to eliminate, so y is read from W and not from v.
        for (sizenum i = rows - 1; i > rank; --i) {
            const floatnum y = At(W, cols, i, j);
            if (-eps < y && y < eps) continue;
            found = true;
            rotate(i, j, At(W, cols, i - 1, j), y);
        }
        if (found) ++rank;
        // Clears rounding residue and the entries skipped as negligible. When no pivot was found
        // this starts at row rank itself, so later columns can count on zeros to their left in all
        // rows from rank on.
        for (sizenum r = rank; r < rows; ++r) At(W, cols, r, j) = 0;
    }
    return rank;
}

// The matrix the sweep works in: R holding a copy of A, or A itself.
floatnum* WorkMatrix(floatnum* A, sizenum rows, sizenum cols, floatnum* R)
{
    // Without R the caller's A is overwritten by the triangular factor.
    if (!R) return A;
    std::memcpy(R, A, size_t(rows) * size_t(cols) * sizeof(floatnum));
    return R;
}

}  // namespace

errnum qxGivens(floatnum x1, floatnum x2, floatnum* c, floatnum* s)
{
    if (x2 == 0) {
        *c = 1;
        *s = 0;
    } else if (std::fabs(x2) > std::fabs(x1)) {
        // Dividing the smaller by the larger magnitude keeps |t| at most 1, so t * t cannot
        // overflow.
        const floatnum t = x1 / x2;
        *s = 1 / std::sqrt(1 + t * t);
        *c = *s * t;
    } else {
        const floatnum t = x2 / x1;
        *c = 1 / std::sqrt(1 + t * t);
        *s = *c * t;
    }
    return kx::kNoErr;
}

// The square roots are put off by tracking the squared row scales d1 and d2, updated here in
// place. For x1 = 1, x2 = 2 and unit scales, a = -0.5, b = 0.5 and g = 0.25. The type 1 rows
// become 2.5 and 0, both scales become 1.25, and 2.5 / sqrt(1.25) is the true length sqrt(5).
errnum qxFastGivens(floatnum x1, floatnum x2, intnum* type, floatnum* a, floatnum* b, floatnum* d1, floatnum* d2)
{
    if (x2 == 0) {
        *type = 2;
        *a = 0;
        *b = 0;
        // Type 2 with a = b = 0 is the identity, so the scales stay as they are.
        return kx::kNoErr;
    }
    *a = -x1 / x2;
    *b = -*a * *d2 / *d1;
    floatnum g = -*a * *b;
    // g equals (x1 / x2)^2 * d2 / d1. Choosing the form by its size keeps the growth factor 1 + g
    // at 2 or less. With x1 = 0, g is 0 and type 1 is taken, so the reciprocals below never divide
    // by a zero a.
    if (g <= 1) {
        *type = 1;
        // Type 1 exchanges the roles of the two rows, so the scales cross over and the old d1 must
        // be kept.
        const floatnum od1 = *d1;
        *d1 = (1 + g) * *d2;
        *d2 = (1 + g) * od1;
    } else {
        *type = 2;
        *a = 1 / *a;
        *b = 1 / *b;
        g = 1 / g;
        *d1 = (1 + g) * *d1;
        *d2 = (1 + g) * *d2;
    }
    return kx::kNoErr;
}

errnum qxQRbyGivens(floatnum* A, sizenum rows, sizenum cols, floatnum* Q, floatnum* R, sizenum* Arank)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    Sweep ws;
    if (ws.Take(rows, false) != kx::kNoErr) return kx::kOutOfMemoryErr;
    floatnum* W = WorkMatrix(A, rows, cols, R);
    floatnum* G = ws.G;
    // G starts as the identity and takes every rotation that W takes, so G * A = W holds
    // throughout.
    qxIdentityMatrix(rows, G);
    *Arank = RunSweep(W, rows, cols, ws.v, [&](sizenum i, sizenum, floatnum x, floatnum y) {
        floatnum c, s;
        qxGivens(x, y, &c, &s);
        MMprodGivens(c, s, i - 1, i, W, rows, cols);
        MMprodGivens(c, s, i - 1, i, G, rows, rows);
    });
    // G is orthogonal, so its transpose is the full rows x rows factor Q.
    qxTranspose(G, rows, rows, Q);
    return kx::kNoErr;
}

errnum qxQRbyFastGivens(floatnum* A, sizenum rows, sizenum cols, floatnum* Q, floatnum* R, sizenum* Arank)
{
    if (rows < 1 || cols < 1) return kx::kEmptyArrayErr;
    Sweep ws;
    if (ws.Take(rows, true) != kx::kNoErr) return kx::kOutOfMemoryErr;
    floatnum* W = WorkMatrix(A, rows, cols, R);
    floatnum* G = ws.G;
    floatnum* d = ws.d;
    qxIdentityMatrix(rows, G);
    // Unit scales match the identity in G: the invariant is G * G^T = diag(d).
    for (sizenum i = 0; i < rows; ++i) d[i] = 1.0;
    *Arank = RunSweep(W, rows, cols, ws.v, [&](sizenum i, sizenum j, floatnum x, floatnum y) {
        intnum type;
        floatnum a, b;
        qxFastGivens(x, y, &type, &a, &b, &d[i - 1], &d[i]);
        // Columns left of j are already zero in both rows, so W is updated from j on. G has no
        // such zeros and needs all its columns.
        MMprodFastGivens(a, b, type, i - 1, i, W, rows, cols, j);
        MMprodFastGivens(a, b, type, i - 1, i, G, rows, rows, 0);
    });
    qxTranspose(G, rows, rows, Q);
    // The rows of G are orthogonal but have squared length d[i]. Dividing by the root normalizes
    // them: Q takes the factor on its columns and W on its rows, which leaves the product Q * R
    // unchanged.
    for (sizenum i = 0; i < rows; ++i) d[i] = 1 / std::sqrt(d[i]);
    MDprod(Q, rows, rows, d, rows, Q);
    DMprod(W, rows, cols, d, rows, W);
    return kx::kNoErr;
}
