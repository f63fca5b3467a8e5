// The levels of the structure stage, shared by the real and the complex finder: at
// each level the number m of distinct roots of F from the Sylvester discriminant
// matrices of F and F', the factorisation F ~ g U refined by Gauss-Newton, the roots
// of U recorded, and the next level on g. Ops gives the coefficient type's Modulus,
// Times (by a real), SVD, Solve (ScaLS with weights from F), Refine (GCDRefine) and
// the drop ratio kDrop of the rank decision.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "numeric/MultRoots.h"

namespace kxpoly {

template <class T>
struct LevelWork {
    T *F, *G, *g, *U, *V, *S, *su, *sv, *C, *ls, *comp, *ref;
    floatnum *s, *lsw, *refw;  // singular values; the complex solvers' real scratch
    complexnum* found;
};

// p: the monic polynomial of degree K >= 3; root and mult receive *nroot entries.
template <class Ops, class T>
errnum StructureLevels(const T* p, int64_t K, floatnum tol, const LevelWork<T>& work, complexnum* root,
                       sizenum* mult, sizenum* nroot)
{
    T *F = work.F, *G = work.G, *g = work.g, *U = work.U, *V = work.V, *S = work.S, *su = work.su, *sv = work.sv,
      *C = work.C, *ls = work.ls, *comp = work.comp, *ref = work.ref;
    floatnum *s = work.s, *lsw = work.lsw, *refw = work.refw;
    complexnum* found = work.found;
    const int64_t nn = K + 1;
    errnum err = 0;
    const floatnum kGrowth = 100.0;
    floatnum sthresh = kGrowth * tol;
    floatnum bke = 0.0, sigma = 0.0;
    std::memcpy(static_cast<void*>(F), p, static_cast<size_t>(nn) * sizeof(T));
    int64_t k = K, mx = K;
    sizenum nr = 0;
    bool first = true;
    while (k > 0) {
        MonicPoly(F, static_cast<sizenum>(k + 1));
        for (int64_t i = 0; i < k; ++i) G[i] = Ops::Times(F[i], static_cast<floatnum>(k - i));
        MonicPoly(G, static_cast<sizenum>(k));
        floatnum maxcoef = 0.0;
        for (int64_t i = 0; i <= k; ++i) maxcoef = std::max(maxcoef, Ops::Modulus(F[i]));

        int64_t m = 1;
        if (k == 1) {
            U[0] = F[0];
            U[1] = F[1];
        } else {
            for (m = 1; m <= k; ++m) {
                if (m == K) {  // every root simple: the cofactor is p itself
                    std::memcpy(static_cast<void*>(U), p, static_cast<size_t>(nn) * sizeof(T));
                    break;
                }
                const int64_t rows = k + m, cols = 2 * m + 1, ns = std::min(rows, cols);
                // A wide S (m = k at a later level) always has a null vector, which the
                // economy factors leave out: take the full V there and its last column.
                const bool wide = rows < cols;
                const int64_t ldv = wide ? cols : ns;
                SylDis(F, G, static_cast<sizenum>(k + 1), static_cast<sizenum>(m), S);
                err = Ops::SVD(S, static_cast<sizenum>(rows), static_cast<sizenum>(cols), su, s, sv, wide ? 1 : 0);
                if (err != 0) return err;
                const floatnum sigPrev = sigma;
                sigma = s[ns - 1];
                if (!(sthresh * maxcoef > sigma || m == mx || Ops::kDrop * sigPrev > sigma)) continue;
                // The right singular vector of the smallest singular value: the last column of
                // V, for complex data taken without conjugation (S = U diag(s) V^H).
                for (int64_t r = 0; r <= m; ++r) U[r] = sv[r * ldv + ldv - 1];
                for (int64_t r = 0; r < m; ++r) V[r] = sv[(m + 1 + r) * ldv + ldv - 1];
                MonicPoly(U, static_cast<sizenum>(m + 1));
                MonicPoly(V, static_cast<sizenum>(m));
                const int64_t ng = k - m + 1;
                Cauchy(U, static_cast<sizenum>(m + 1), static_cast<sizenum>(ng), C);
                err = Ops::Solve(C, static_cast<sizenum>(k + 1), static_cast<sizenum>(ng), F, g, ls, lsw);
                if (err != 0) return err;
                err = Ops::Refine(F, G, g, static_cast<sizenum>(ng), U, static_cast<sizenum>(m + 1), V,
                                  static_cast<sizenum>(m), &bke, ref, refw);
                if (err != 0) return err;
                if (tol > bke || m == mx) {
                    tol = std::max(tol, kGrowth * bke);
                    sthresh = std::max(sthresh, kGrowth * sigma / maxcoef);
                    break;
                }
            }
            if (m > k) m = k;  // not reached: m = mx always ends the search
        }

        err = PolyRootsCompMtrx(U, static_cast<sizenum>(m + 1), found, comp);
        if (err != 0) return err;
        RecordLevel(found, m, k, first, root, mult, nr);
        first = false;
        if (m <= 1) break;
        k -= m;
        if (k > 0) {
            std::memcpy(static_cast<void*>(F), g, static_cast<size_t>(k + 1) * sizeof(T));
            mx = k;
        }
    }
    *nroot = nr;
    return 0;
}

}  // namespace kxpoly
