// The multiplicity structure of a polynomial from a chain of approximate GCDs of the
// polynomial and its derivative, level by level.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "linalg/Eigen.h"
#include "linalg/LinAlg.h"
#include "numeric/MultRoots.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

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
    const int64_t r = 2 * K - 1, c = 2 * K - 1;
    return r * c + 4 * r + c + 3 * (K + 1) + 2 * (K + 1) + (r + 2 * r * c + r + c);
}

}  // namespace

errnum GCDRoot(const floatnum* p, sizenum n, floatnum tol, complexnum* root, sizenum* mult, sizenum* nroot)
{
    const int64_t K = int64_t(n) - 1;
    // Beyond about 2^28 coefficients the block cannot exist; refuse before forming it.
    if (K < 3 || K > (int64_t(1) << 28)) return kx::kOutOfMemoryErr;
    const int64_t nn = K + 1, S_ = 2 * K * (2 * K + 1), sv_ = (2 * K + 1) * (2 * K + 1);
    const int64_t ls_ = ScaLSWork(static_cast<sizenum>(nn), static_cast<sizenum>(K), true);
    const int64_t total = 5 * nn + 2 * S_ + (2 * K + 1) + sv_ + nn * K + ls_ + K * K + RefineBound(K);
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

    errnum err = 0;
    const floatnum kGrowth = 100.0, kDrop = 5e-5;
    floatnum sthresh = kGrowth * tol;
    floatnum bke = 0.0, sigma = 0.0;
    std::memcpy(F, p, static_cast<size_t>(nn) * sizeof(floatnum));
    int64_t k = K, mx = K;
    sizenum nr = 0;
    bool first = true;
    while (k > 0) {
        MonicPoly(F, static_cast<sizenum>(k + 1));
        for (int64_t i = 0; i < k; ++i) G[i] = F[i] * static_cast<floatnum>(k - i);
        MonicPoly(G, static_cast<sizenum>(k));
        floatnum maxcoef = 0.0;
        for (int64_t i = 0; i <= k; ++i) maxcoef = std::max(maxcoef, std::fabs(F[i]));

        int64_t m = 1;
        if (k == 1) {
            U[0] = F[0];
            U[1] = F[1];
        } else {
            for (m = 1; m <= k; ++m) {
                if (m == K) {  // every root simple: the cofactor is p itself
                    std::memcpy(U, p, static_cast<size_t>(nn) * sizeof(floatnum));
                    break;
                }
                const int64_t rows = k + m, cols = 2 * m + 1, ns = std::min(rows, cols);
                // A wide S (m = k at a later level) always has a null vector, which the
                // economy factors leave out: take the full V there and its last column.
                const bool wide = rows < cols;
                const int64_t ldv = wide ? cols : ns;
                SylDisMtrx(F, G, static_cast<sizenum>(k + 1), static_cast<sizenum>(m), S);
                err = qxSVD(S, static_cast<sizenum>(rows), static_cast<sizenum>(cols), su, s, sv, wide ? 1 : 0);
                if (err != 0) goto done;
                const floatnum sigPrev = sigma;
                sigma = s[ns - 1];
                if (!(sthresh * maxcoef > sigma || m == mx || kDrop * sigPrev > sigma)) continue;
                // The right singular vector of the smallest singular value: the last column of V.
                for (int64_t r = 0; r <= m; ++r) U[r] = sv[r * ldv + ldv - 1];
                for (int64_t r = 0; r < m; ++r) V[r] = sv[(m + 1 + r) * ldv + ldv - 1];
                MonicPoly(U, static_cast<sizenum>(m + 1));
                MonicPoly(V, static_cast<sizenum>(m));
                const int64_t ng = k - m + 1;
                CauchyMtrx(U, static_cast<sizenum>(m + 1), static_cast<sizenum>(ng), C);
                err = ScaLS(C, static_cast<sizenum>(k + 1), static_cast<sizenum>(ng), F, nullptr, g, ls);
                if (err != 0) goto done;
                err = GCDRefine(F, G, g, static_cast<sizenum>(ng), U, static_cast<sizenum>(m + 1), V,
                                static_cast<sizenum>(m), &bke, ref);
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
            std::memcpy(F, g, static_cast<size_t>(k + 1) * sizeof(floatnum));
            mx = k;
        }
    }

    if (!CheckCDBConjPair(root, mult, nr)) {
        err = PolyRootsCompMtrx(p, n, root, comp);
        if (err != 0) goto done;
        for (int64_t i = 0; i < K; ++i) mult[i] = 1;
        nr = static_cast<sizenum>(K);
    }
    *nroot = nr;
done:
    ZEBDisposeMem(found);
    ZEBDisposeMem(block);
    return err;
}
