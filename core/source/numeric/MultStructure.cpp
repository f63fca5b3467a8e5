// The multiplicity structure of a polynomial from a chain of approximate GCDs of the
// polynomial and its derivative, level by level.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/Eigen.h"
#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "numeric/StructureLevels.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

// Finds the distinct roots of a real polynomial together with their multiplicities. GCDRoot carves
// one block into workspace, passes the pieces to the StructureLevels template and keeps its answer
// only if CheckCDBConjPair accepts it; otherwise it takes the companion eigenvalues, each with
// multiplicity 1. RealOps binds that template to the real SVD, least-squares and refinement
// routines.
errnum PolyRootsCompMtrx(const floatnum* p, sizenum n, complexnum* root, floatnum* work)
{
    errnum e = qxCompanMatrix(const_cast<floatnum*>(p), n, work);
    if (e != 0) return e;
    return qxGenEigenValueVector(work, n - 1, 0, root, nullptr);
}

errnum CauchyMtrx(const floatnum* p, sizenum n, sizenum k, floatnum* a)
{
    kxpoly::Cauchy(p, n, k, a);
    return 0;
}

errnum SylDisMtrx(const floatnum* p, const floatnum* q, sizenum n, sizenum k, floatnum* a)
{
    kxpoly::SylDis(p, q, n, k, a);
    return 0;
}

// Partners must be adjacent, because the walk steps over two entries after a non-real root. With
// only the first root real, multiplicities 1, 2, 2 pass and 1, 2, 1 fail; an empty list passes.
bool CheckCDBConjPair(const complexnum* root, const sizenum* mult, sizenum nr)
{
    sizenum i = 0;
    while (i < nr) {
        if (root[i].im == 0.0) {
            ++i;
            continue;
        }
        if (i + 1 >= nr || mult[i] != mult[i + 1]) return false;
        i += 2;
    }
    return true;
}

namespace {

// Largest refinement workspace over the levels: ng + nu + nv = k + 2 with k <= K, so
// the Jacobian is at most (2K - 1) x (2K - 1).
int64_t RefineBound(int64_t K)
{
    // For K = 3 both sides are 5 and the bound comes to 135 doubles.
    const int64_t r = 2 * K - 1, c = 2 * K - 1;
    return r * c + 4 * r + c + 3 * (K + 1) + 2 * (K + 1) + (r + 2 * r * c + r + c);
}

struct RealOps {
    static constexpr floatnum kDrop = 5e-5;
    static floatnum Modulus(floatnum c) { return std::fabs(c); }
    static floatnum Times(floatnum c, floatnum f) { return c * f; }
    static errnum SVD(floatnum* S, sizenum rows, sizenum cols, floatnum* u, floatnum* s, floatnum* v, intnum jobz)
    {
        return qxSVD(S, rows, cols, u, s, v, jobz);
    }
    // The null weights make ScaLS derive its own, so GCDRoot must size ls with deriveWeights true.
    // C is overwritten.
    static errnum Solve(floatnum* C, sizenum rows, sizenum cols, const floatnum* F, floatnum* g, floatnum* ls,
                        floatnum*)
    {
        return ScaLS(C, rows, cols, F, nullptr, g, ls);
    }
    static errnum Refine(floatnum* F, floatnum* G, floatnum* g, sizenum ng, floatnum* U, sizenum nu, floatnum* V,
                         sizenum nv, floatnum* bke, floatnum* ref, floatnum*)
    {
        return GCDRefine(F, G, g, ng, U, nu, V, nv, bke, ref);
    }
};

}  // namespace

errnum GCDRoot(const floatnum* p, sizenum n, floatnum tol, complexnum* root, sizenum* mult, sizenum* nroot)
{
    const int64_t K = int64_t(n) - 1;
    // Beyond about 2^28 coefficients the block cannot exist; refuse before forming it.
    if (K < 3 || K > (int64_t(1) << 28)) return kx::kOutOfMemoryErr;
    // S_ fits the SylDisMtrx matrix at k = K, with 2K rows and 2K + 1 columns, and sv_ is square
    // in those columns: 42 and 49 doubles for K = 3.
    const int64_t nn = K + 1, S_ = 2 * K * (2 * K + 1), sv_ = (2 * K + 1) * (2 * K + 1);
    const int64_t ls_ = ScaLSWork(static_cast<sizenum>(nn), static_cast<sizenum>(K), true);
    // Each term pays for a take() below, so the two lists must change together. The last,
    // RefineBound(K), is what remains for ref.
    const int64_t total = 5 * nn + 2 * S_ + (2 * K + 1) + sv_ + nn * K + ls_ + K * K + RefineBound(K);
    // Tested before the multiplication by sizeof, which could otherwise wrap and allocate too
    // little.
    if (static_cast<uint64_t>(total) > SIZE_MAX / sizeof(floatnum)) return kx::kOutOfMemoryErr;
    floatnum* block = nullptr;
    if (ZEBAllocateMem(&block, static_cast<size_t>(total) * sizeof(floatnum)) != 0 || !block)
        return kx::kOutOfMemoryErr;
    complexnum* found = nullptr;
    if (ZEBAllocateMem(&found, static_cast<size_t>(K) * sizeof(complexnum)) != 0 || !found) {
        ZEBDisposeMem(block);
        return kx::kOutOfMemoryErr;
    }
    floatnum* q = block;
    auto take = [&q](int64_t m) {
        floatnum* r = q;
        q += m;
        return r;
    };
    floatnum* F = take(nn);
    floatnum* G = take(nn);
    floatnum* g = take(nn);
    floatnum* U = take(nn);
    floatnum* V = take(nn);
    floatnum* S = take(S_);
    floatnum* su = take(S_);
    floatnum* s = take(2 * K + 1);
    floatnum* sv = take(sv_);
    floatnum* C = take(nn * K);
    floatnum* ls = take(ls_);
    floatnum* comp = take(K * K);
    floatnum* ref = q;

    const kxpoly::LevelWork<floatnum> work = {F, G, g, U, V, S, su, sv, C, ls, comp, ref, s, nullptr, nullptr, found};
    sizenum nr = 0;
    errnum err = kxpoly::StructureLevels<RealOps>(p, K, tol, work, root, mult, &nr);
    if (err != 0) goto done;
    // Real coefficients require conjugate pairs, so a structure without them is discarded. The K
    // replacement multiplicities of 1 still sum to the degree.
    if (!CheckCDBConjPair(root, mult, nr)) {
        err = PolyRootsCompMtrx(p, n, root, comp);
        if (err != 0) goto done;
        for (int64_t i = 0; i < K; ++i) mult[i] = 1;
        nr = static_cast<sizenum>(K);
    }
    *nroot = nr;
// Success and failure both release the buffers here; *nroot is written only on success.
done:
    ZEBDisposeMem(found);
    ZEBDisposeMem(block);
    return err;
}
