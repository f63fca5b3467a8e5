// The multiplicity structure of a complex polynomial from the chain of approximate
// GCDs of the polynomial and its derivative, level by level; the structure found is
// the one returned (complex roots need not pair up).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/Eigen.h"
#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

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
    const int64_t r = 2 * K - 1, c = 2 * K - 1;
    return r * c + 2 * r + c + 3 * (K + 1) + 2 * (K + 1) + (r + 2 * r * c + r + c);
}

}  // namespace

errnum GCDRoot(const complexnum* p, sizenum n, floatnum tol, complexnum* root, sizenum* mult, sizenum* nroot)
{
    const int64_t K = int64_t(n) - 1;
    if (K < 3 || K > (int64_t(1) << 27)) return kx::kOutOfMemoryErr;
    const int64_t nn = K + 1, S_ = 2 * K * (2 * K + 1), sv_ = (2 * K + 1) * (2 * K + 1);
    const int64_t ls_ = CxScaLSWork(static_cast<sizenum>(nn), static_cast<sizenum>(K));
    const int64_t total = 5 * nn + 2 * S_ + sv_ + nn * K + ls_ + K * K + CxRefineBound(K);
    const int64_t rtotal = (2 * K + 1) + nn + (2 * K - 1);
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
    complexnum* ref = q;
    floatnum* s = rblock;
    floatnum* lsw = s + (2 * K + 1);
    floatnum* refw = lsw + nn;
    const size_t cb = sizeof(complexnum);

    errnum err = 0;
    const floatnum kGrowth = 100.0, kDrop = 5e-8;
    floatnum sthresh = kGrowth * tol;
    floatnum bke = 0.0, sigma = 0.0;
    std::memcpy(static_cast<void*>(F), p, static_cast<size_t>(nn) * cb);
    int64_t k = K, mx = K;
    sizenum nr = 0;
    bool first = true;
    while (k > 0) {
        MonicPoly(F, static_cast<sizenum>(k + 1));
        for (int64_t i = 0; i < k; ++i) {
            const floatnum f = static_cast<floatnum>(k - i);
            G[i] = {F[i].re * f, F[i].im * f};
        }
        MonicPoly(G, static_cast<sizenum>(k));
        floatnum maxcoef = 0.0;
        for (int64_t i = 0; i <= k; ++i) maxcoef = std::max(maxcoef, CxAbs(F[i]));

        int64_t m = 1;
        if (k == 1) {
            U[0] = F[0];
            U[1] = F[1];
        } else {
            for (m = 1; m <= k; ++m) {
                if (m == K) {  // every root simple: the cofactor is p itself
                    std::memcpy(static_cast<void*>(U), p, static_cast<size_t>(nn) * cb);
                    break;
                }
                const int64_t rows = k + m, cols = 2 * m + 1, ns = std::min(rows, cols);
                // A wide S (m = k at a later level) always has a null vector, which the
                // economy factors leave out: take the full V there and its last column.
                const bool wide = rows < cols;
                const int64_t ldv = wide ? cols : ns;
                SylDisMtrx(F, G, static_cast<sizenum>(k + 1), static_cast<sizenum>(m), S);
                err = qxCxSVD(S, static_cast<sizenum>(rows), static_cast<sizenum>(cols), su, s, sv, wide ? 1 : 0);
                if (err != 0) goto done;
                const floatnum sigPrev = sigma;
                sigma = s[ns - 1];
                if (!(sthresh * maxcoef > sigma || m == mx || kDrop * sigPrev > sigma)) continue;
                // The right singular vector of the smallest singular value: the last
                // column of V (S = U diag(s) V^H), taken without conjugation.
                for (int64_t r = 0; r <= m; ++r) U[r] = sv[r * ldv + ldv - 1];
                for (int64_t r = 0; r < m; ++r) V[r] = sv[(m + 1 + r) * ldv + ldv - 1];
                MonicPoly(U, static_cast<sizenum>(m + 1));
                MonicPoly(V, static_cast<sizenum>(m));
                const int64_t ng = k - m + 1;
                CauchyMtrx(U, static_cast<sizenum>(m + 1), static_cast<sizenum>(ng), C);
                err = ScaLS(C, static_cast<sizenum>(k + 1), static_cast<sizenum>(ng), F, nullptr, g, ls, lsw);
                if (err != 0) goto done;
                err = GCDRefine(F, G, g, static_cast<sizenum>(ng), U, static_cast<sizenum>(m + 1), V,
                                static_cast<sizenum>(m), &bke, ref, refw);
                if (err != 0) goto done;
                if (tol > bke || m == mx) {
                    tol = std::max(tol, kGrowth * bke);
                    sthresh = std::max(sthresh, kGrowth * sigma / maxcoef);
                    break;
                }
            }
            if (m > k) m = k;  // not reached: m = mx always ends the search
        }

        err = PolyRootsCompMtrx(U, static_cast<sizenum>(m + 1), found, comp);
        if (err != 0) goto done;
        kxpoly::RecordLevel(found, m, k, first, root, mult, nr);
        first = false;
        if (m <= 1) break;
        k -= m;
        if (k > 0) {
            std::memcpy(static_cast<void*>(F), g, static_cast<size_t>(k + 1) * cb);
            mx = k;
        }
    }
    *nroot = nr;
done:
    ZEBDisposeMem(found);
    ZEBDisposeMem(rblock);
    ZEBDisposeMem(block);
    return err;
}
