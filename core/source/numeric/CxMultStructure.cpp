// The multiplicity structure of a complex polynomial from the chain of approximate
// GCDs of the polynomial and its derivative, level by level; the structure found is
// the one returned (complex roots need not pair up).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/Eigen.h"
#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "numeric/StructureLevels.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

// Computes root estimates and multiplicities for a complex polynomial, and roots alone from the
// eigenvalues of its (n - 1) x (n - 1) companion matrix. GCDRoot sizes and allocates the
// workspace, cuts it into slices and runs kxpoly::StructureLevels on them. CxOps connects that
// template to the complex SVD, least-squares and refinement routines. The slices last for one call
// and are released on success and failure alike.
errnum PolyRootsCompMtrx(const complexnum* p, sizenum n, complexnum* root, complexnum* work)
{
    errnum e = qxCxCompanMatrix(const_cast<complexnum*>(p), n, work);
    if (e != 0) return e;
    return qxCxGenEigenVectorValue(work, n - 1, 0, root, nullptr);
}

errnum CauchyMtrx(const complexnum* p, sizenum n, sizenum k, complexnum* a)
{
    kxpoly::Cauchy(p, n, k, a);
    return 0;
}

errnum SylDisMtrx(const complexnum* p, const complexnum* q, sizenum n, sizenum k, complexnum* a)
{
    kxpoly::SylDis(p, q, n, k, a);
    return 0;
}

namespace {

// Largest refinement workspace over the levels (complex values): the Jacobian is at
// most (2K - 1) x (2K - 1) and the factors together hold at most K + 2 coefficients.
int64_t CxRefineBound(int64_t K)
{
    // Follows the terms of CxGCDRefineWork with each length at its maximum; the last bracket is
    // CxScaLSWork(r, c). K = 3 gives r = c = 5 and 25 + 10 + 5 + 12 + 8 + 65 = 125. A new slice in
    // the refinement layout has to be added here too.
    const int64_t r = 2 * K - 1, c = 2 * K - 1;
    return r * c + 2 * r + c + 3 * (K + 1) + 2 * (K + 1) + (r + 2 * r * c + r + c);
}

struct CxOps {
    static constexpr floatnum kDrop = 5e-8;
    static floatnum Modulus(complexnum c) { return CxAbs(c); }
    static complexnum Times(complexnum c, floatnum f) { return {c.re * f, c.im * f}; }
    static errnum SVD(complexnum* S, sizenum rows, sizenum cols, complexnum* u, floatnum* s, complexnum* v,
                      intnum jobz)
    {
        return qxCxSVD(S, rows, cols, u, s, v, jobz);
    }
    static errnum Solve(complexnum* C, sizenum rows, sizenum cols, const complexnum* F, complexnum* g,
                        complexnum* ls, floatnum* lsw)
    {
        // Null weights make ScaLS derive them from F into lsw, which therefore needs one real per
        // row.
        return ScaLS(C, rows, cols, F, nullptr, g, ls, lsw);
    }
    static errnum Refine(complexnum* F, complexnum* G, complexnum* g, sizenum ng, complexnum* U, sizenum nu,
                         complexnum* V, sizenum nv, floatnum* bke, complexnum* ref, floatnum* refw)
    {
        return GCDRefine(F, G, g, ng, U, nu, V, nv, bke, ref, refw);
    }
};

}  // namespace

errnum GCDRoot(const complexnum* p, sizenum n, floatnum tol, complexnum* root, sizenum* mult, sizenum* nroot)
{
    const int64_t K = int64_t(n) - 1;
    // Degrees below 3 are refused with the same code as a failed allocation. The upper limit keeps
    // the 64-bit sizes from overflowing: total grows like 28 K^2, which stays below 2^59 at K =
    // 2^27.
    if (K < 3 || K > (int64_t(1) << 27)) return kx::kOutOfMemoryErr;
    const int64_t nn = K + 1, S_ = 2 * K * (2 * K + 1), sv_ = (2 * K + 1) * (2 * K + 1);
    const int64_t ls_ = CxScaLSWork(static_cast<sizenum>(nn), static_cast<sizenum>(K));
    // Must equal the sum of the slices taken below: five vectors of nn, S and su of S_ each, then
    // sv, C, ls, comp and ref.
    const int64_t total = 5 * nn + 2 * S_ + sv_ + nn * K + ls_ + K * K + CxRefineBound(K);
    // Lengths of s, lsw and refw in that order; K = 4 gives 9 + 5 + 7 = 21.
    const int64_t rtotal = (2 * K + 1) + nn + (2 * K - 1);
    // Guards the byte count where size_t is narrower than 64 bits.
    if (static_cast<uint64_t>(total) > SIZE_MAX / sizeof(complexnum)) return kx::kOutOfMemoryErr;
    complexnum* block = nullptr;
    floatnum* rblock = nullptr;
    complexnum* found = nullptr;
    if (ZEBAllocateMem(&block, static_cast<size_t>(total) * sizeof(complexnum)) != 0 || !block)
        return kx::kOutOfMemoryErr;
    if (ZEBAllocateMem(&rblock, static_cast<size_t>(rtotal) * sizeof(floatnum)) != 0 || !rblock ||
        ZEBAllocateMem(&found, static_cast<size_t>(K) * sizeof(complexnum)) != 0 || !found) {
        ZEBDisposeMem(rblock);
        ZEBDisposeMem(block);
        return kx::kOutOfMemoryErr;
    }
    complexnum* q = block;
    auto take = [&q](int64_t m) {
        complexnum* r = q;
        q += m;
        return r;
    };
    complexnum* F = take(nn);
    complexnum* G = take(nn);
    complexnum* g = take(nn);
    complexnum* U = take(nn);
    complexnum* V = take(nn);
    complexnum* S = take(S_);
    complexnum* su = take(S_);
    complexnum* sv = take(sv_);
    complexnum* C = take(nn * K);
    complexnum* ls = take(ls_);
    complexnum* comp = take(K * K);
    // The refinement gets the rest of the block, CxRefineBound(K) values, so this must follow the
    // last take.
    complexnum* ref = q;
    floatnum* s = rblock;
    floatnum* lsw = s + (2 * K + 1);
    floatnum* refw = lsw + nn;

    // Initialised by position, so the order has to match the members of LevelWork.
    const kxpoly::LevelWork<complexnum> work = {F, G, g, U, V, S, su, sv, C, ls, comp, ref, s, lsw, refw, found};
    const errnum err = kxpoly::StructureLevels<CxOps>(p, K, tol, work, root, mult, nroot);
    ZEBDisposeMem(found);
    ZEBDisposeMem(rblock);
    ZEBDisposeMem(block);
    return err;
}
