// Tridiagonal LU (LAPACK dgttrf) and its solves (dgttrs), both on copies so that a
// failure leaves the caller's arrays as they were.
#include <cstring>

#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/QR.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Aligned copies of a few vectors, all freed together.
template <int N>
class Copies {
public:
    // Returns false when one of them cannot be had.
    bool Take(const floatnum* const (&src)[N], const size_t (&len)[N])
    {
        // A failed allocation does not stop the loop. The slot stays null, and the destructor
        // releases whatever the other slots hold.
        bool ok = true;
        for (int i = 0; i < N; ++i) {
            p_[i] = static_cast<floatnum*>(AlignedMalloc(len[i] * sizeof(floatnum), 16));
            if (!p_[i]) {
                ok = false;
                continue;
            }
            // A null source gives a block of the asked length with undefined contents, for the
            // caller to fill.
            if (src[i] && len[i]) std::memcpy(p_[i], src[i], len[i] * sizeof(floatnum));
        }
        return ok;
    }
    ~Copies()
    {
        for (floatnum* p : p_) AlignedFree(p);
    }
    floatnum* operator[](int i) const { return p_[i]; }

private:
    floatnum* p_[N] = {};
};

}  // namespace

errnum qxTriDiagLU(sizenum n, floatnum* SubDiag, floatnum* Diag, floatnum* SuperDiag, floatnum* SuperDiag2,
                   sizenum* PVT)
{
    const size_t nn = size_t(n), n1 = nn - 1;
    Copies<3> c;
    if (!c.Take({SubDiag, Diag, SuperDiag}, {n1, nn, n1})) return kx::kOutOfMemoryErr;
    la_int info = 0;
    const la_int ln = n;
    // dgttrf overwrites the three diagonals, hence the copies. SuperDiag2 and PVT are pure outputs
    // and are written directly, with PVT holding 1-based row numbers.
    dgttrf_(&ln, c[0], c[1], c[2], SuperDiag2, PVT, &info);
    if (info < 0) return kx::kInternalErr;
    // A zero pivot still completes the factorisation: deliver it with the warning.
    std::memcpy(SubDiag, c[0], n1 * sizeof(floatnum));
    std::memcpy(Diag, c[1], nn * sizeof(floatnum));
    std::memcpy(SuperDiag, c[2], n1 * sizeof(floatnum));
    // The warning matters to a later solve: dgttrs divides by the pivots without testing them.
    return info > 0 ? kx::kZeroPivotWarn : kx::kNoErr;
}

errnum qxTriDiagEqsSetByLU(intnum trans, sizenum n, sizenum nrhs, floatnum* L, floatnum* Diag, floatnum* SuperDiag,
                           floatnum* SuperDiag2, sizenum* PVT, floatnum* B, sizenum ldb)
{
    const char* t = trans != 0 ? "T" : "N";
    const size_t nn = size_t(n), bCount = size_t(ldb) * size_t(nrhs > 0 ? nrhs : 0);
    Copies<5> c;
    // A single right-hand side has the same layout in row and column order, so it is copied as it
    // is. For two or more, the null source leaves c[4] raw and the transpose below fills it.
    if (!c.Take({L, Diag, SuperDiag, SuperDiag2, nrhs < 2 ? B : nullptr}, {nn - 1, nn, nn - 1, nn - 2, bCount}))
        return kx::kOutOfMemoryErr;
    floatnum* bc = c[4];
    if (nrhs >= 2) {
        // B has ldb rows of nrhs values, while LAPACK wants each right-hand side contiguous. With
        // ldb 5 and nrhs 2, element (1,0) moves from index 2 to index 1.
        errnum e = qxTranspose(B, ldb, nrhs, bc);
        if (e != kx::kNoErr) return e;
    }
    la_int info = 0;
    const la_int ln = n, lr = nrhs, lb = ldb;
    dgttrs_(t, &ln, &lr, c[0], c[1], c[2], c[3], PVT, bc, &lb, &info, 1);
    if (info != 0) return kx::kInternalErr;
    if (nrhs < 2) {
        if (bCount) std::memcpy(B, bc, bCount * sizeof(floatnum));
        return kx::kNoErr;
    }
    // B is first written here or in the memcpy above, so an error from dgttrs leaves it untouched.
    return qxTranspose(bc, nrhs, ldb, B);
}

errnum qxTriDiagEqsByLU(intnum trans, sizenum n, floatnum* L, floatnum* Diag, floatnum* SuperDiag,
                        floatnum* SuperDiag2, sizenum* PVT, floatnum* B, sizenum ldb)
{
    return qxTriDiagEqsSetByLU(trans, n, 1, L, Diag, SuperDiag, SuperDiag2, PVT, B, ldb);
}
