// Roots of a complex polynomial one at a time: a step-controlled Newton search in two
// stages, deflation by each accepted root, closed forms for the last one or two.
// Every test on |p| values is an exact comparison; that is what makes the search
// reproducible bit for bit.
#include <cmath>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

struct Cx {
    double re, im;
};

inline Cx Add(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }
inline Cx Sub(Cx a, Cx b) { return {a.re - b.re, a.im - b.im}; }
inline Cx Mul(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
inline Cx Scale(double k, Cx a) { return {k * a.re, k * a.im}; }
inline Cx Neg(Cx a) { return {-a.re, -a.im}; }
inline double Abs(Cx a) { return std::sqrt(a.re * a.re + a.im * a.im); }
inline double Abs2(Cx a) { return a.re * a.re + a.im * a.im; }
inline bool IsZero(Cx a) { return a.re == 0.0 && a.im == 0.0; }

// Smith's quotient with d = (1 + r^2) * (larger part), the rounding this search uses.
inline Cx Div(Cx a, Cx b)
{
    if (std::fabs(b.re) >= std::fabs(b.im)) {
        double r = b.im / b.re;
        double d = (1.0 + r * r) * b.re;
        return {(a.re + r * a.im) / d, (a.im - r * a.re) / d};
    }
    double r = b.re / b.im;
    double d = (1.0 + r * r) * b.im;
    return {(r * a.re + a.im) / d, (r * a.im - a.re) / d};
}

const Cx kTurn = {-0.4, -0.3};     // about 217 degrees, half length
const Cx kRotate = {0.8, 0.6};     // unit rotation for an over-long Newton step
const Cx kTurnedQuarter = {0.2, 0.15};

// A trial point with its polynomial value and that value's modulus.
struct Trial {
    Cx z, fz;
    double f;
};

class Search {
public:
    Search(const Cx* a, int n, int maxiter) : a_(a), n_(n), maxiter_(maxiter) {}
    errnum Find(Cx* root);

private:
    Cx P(Cx z) const
    {
        Cx v = a_[n_ - 1];
        for (int k = n_ - 2; k >= 0; --k) v = Add(Mul(v, z), a_[k]);
        return v;
    }
    // Derivative by Horner over k a[k]; *preLast receives the running value before
    // the a[1] term is added.
    Cx DP(Cx z, Cx* preLast) const
    {
        Cx v = Scale(static_cast<double>(n_ - 1), a_[n_ - 1]);
        for (int k = n_ - 2; k >= 1; --k) {
            if (k == 1) *preLast = v;
            v = Add(Mul(v, z), Scale(static_cast<double>(k), a_[k]));
        }
        return v;
    }
    Trial At(Cx z) const
    {
        Cx v = P(z);
        return {z, v, Abs(v)};
    }
    Cx DP(Cx z) const
    {
        Cx dummy;
        return DP(z, &dummy);
    }

    const Cx* a_;
    int n_;
    int maxiter_;
};

errnum Search::Find(Cx* root)
{
    const int n = n_;
    Cx z0 = {0.0, 0.0};
    double f0 = Abs(a_[0]);
    Cx dz0 = IsZero(a_[1]) ? Cx{1.0, 0.0} : Div(Neg(a_[0]), a_[1]);
    double s = 1.0;
    for (int i = n - 1; i >= 1; --i) {
        if (IsZero(a_[i])) continue;
        double t = std::pow(Abs2(Div(a_[0], a_[i])), 0.5 / i);
        if (t < s) s = t;
    }
    double m = Abs(dz0);
    Cx z1 = Scale(s / 2, Cx{dz0.re / m, dz0.im / m});
    Cx ff1 = P(z1);
    double f1 = Abs(ff1);
    const double tol = 1e-10 * 16 * (n - 2) * f0;
    if (f1 == 0.0 || (f0 == f1 && f0 <= tol)) {
        *root = z1;
        return 0;
    }

    Cx dz1{0.0, 0.0};
    double beta = 0.0;
    int attemp = 0;
    for (;;) {
        // Newton step at z1, cut to three times the last move and turned when long.
        Cx pre{0.0, 0.0};
        Cx d = DP(z1, &pre);
        if (std::isnan(pre.re)) return kx::kRootNaNErr;
        if (IsZero(d)) {
            dz1 = Mul(kTurn, dz0);
        } else {
            dz1 = Neg(Div(ff1, d));
            double L = 3 * Abs(Sub(z1, z0));
            double len = Abs(dz1);
            if (len > L) dz1 = Scale(L / len, Mul(dz1, kRotate));
        }
        beta = 0.0;
        attemp = 0;

        for (;;) {  // trial attempts, then stage 2; leaving this loop forms a new Newton step
            while (attemp <= maxiter_ && beta == 0.0) {
                beta = 1.0;
                Trial best = At(Add(z1, dz1));
                if (best.f == 0.0 || (best.f == f1 && best.f <= tol)) {
                    *root = best.z;
                    return 0;
                }
                if (best.f < f1) {
                    // The full step improves: try its multiples while they improve.
                    for (int k = 2;; ++k) {
                        beta = k;
                        Trial t = At(Add(z1, Scale(k, dz1)));
                        if (t.f == 0.0) {
                            *root = t.z;
                            return 0;
                        }
                        if (t.f >= best.f) {
                            beta = k - 1;
                            break;
                        }
                        best = t;
                        if (k == n - 1) break;
                    }
                } else {
                    // Shorter trials: half, quarter, turned quarter; each taken only
                    // while it beats the best so far.
                    beta = 0.5;
                    Trial t = At(Add(z1, Scale(0.5, dz1)));
                    if (t.f == 0.0 || (t.f == f1 && t.f <= tol)) {
                        *root = t.z;
                        return 0;
                    }
                    if (t.f >= best.f) {
                        ++attemp;
                        beta = 0.0;
                        dz1 = Mul(kTurn, dz0);
                        dz0 = dz1;
                    } else {
                        best = t;
                        t = At(Add(z1, Scale(0.25, dz1)));
                        if (t.f == 0.0 || (t.f == best.f && t.f <= tol)) {
                            *root = t.z;
                            return 0;
                        }
                        if (t.f < best.f) {
                            best = t;
                            t = At(Add(z1, Mul(kTurnedQuarter, dz1)));
                            if (t.f == 0.0 || (t.f == f1 && t.f <= tol)) {
                                *root = t.z;
                                return 0;
                            }
                            if (t.f < best.f) best = t;
                        }
                    }
                }
                if (beta != 0.0) {
                    z0 = z1;
                    dz0 = dz1;
                    z1 = best.z;
                    ff1 = best.fz;
                    f0 = f1;
                    f1 = best.f;
                }
            }

            if (beta == 0.0 && attemp != 0) return kx::kNoConvergenceErr;
            if (f1 == 0.0 || (f0 == f1 && f0 <= tol) || 1e-10 * Abs(z1) > Abs(Sub(z1, z0))) {
                *root = z1;
                return 0;
            }
            if (beta != 1.0) break;  // a multiple or a shorter step moved: new Newton step

            // Stage 2: plain Newton steps while convergence is assured.
            bool toTrials = false;
            for (;;) {
                Cx d1 = DP(z1);
                Cx d0 = DP(z0);
                if (2 * Abs(Sub(d0, d1)) * f1 > Abs2(d1) * Abs(Sub(z1, z0))) break;
                Cx w1 = Div(ff1, d1);
                Cx zp1 = Sub(z1, w1);
                Cx zfp1 = P(zp1);
                double fp1 = Abs(zfp1);
                if ((f1 == fp1 && f1 <= tol) || 1e-10 * Abs(zp1) > Abs(w1) || fp1 == 0.0) {
                    *root = zp1;
                    return 0;
                }
                if (fp1 >= f1) {
                    dz1 = Mul(kTurn, dz0);
                    dz0 = dz1;
                    beta = 0.0;
                    attemp = 0;
                    toTrials = true;
                    break;
                }
                z0 = z1;
                dz0 = dz1;
                z1 = zp1;
                dz1 = Neg(w1);
                ff1 = zfp1;
                f0 = f1;
                f1 = fp1;
            }
            if (!toTrials) break;
        }
    }
}

}  // namespace

errnum qxCxPolyRoots(const complexnum* poly, sizenum n, intnum maxiter, complexnum* root)
{
    if (n <= 0) return kx::kEmptyArrayErr;
    // A negative bound would allow no attempt at all and the search would never end.
    if (maxiter < 0) return kx::kSelectorErr;

    const size_t bytes = static_cast<size_t>(n) * sizeof(Cx);
    Cx* copy = nullptr;
    const Cx* src = reinterpret_cast<const Cx*>(poly);
    if (static_cast<const void*>(poly) == static_cast<const void*>(root)) {
        if (ZEBAllocateMem(&copy, bytes) != 0) return kx::kOutOfMemoryErr;
        std::memcpy(copy, poly, bytes);
        src = copy;
    }
    Cx* a = nullptr;
    if (ZEBAllocateMem(&a, bytes) != 0) {
        ZEBDisposeMem(copy);
        return kx::kOutOfMemoryErr;
    }

    errnum err = 0;
    for (sizenum i = 0; i < n; ++i) {
        if (std::isnan(src[i].re) || std::isnan(src[i].im)) err = kx::kPolyInfNaNErr;
        a[i] = src[i];
    }
    ZEBDisposeMem(copy);
    if (err == 0) {
        while (n > 0 && IsZero(a[n - 1])) --n;
        if (n <= 1) err = kx::kPolyInfNaNErr;
    }
    if (err != 0) {
        ZEBDisposeMem(a);
        return err;
    }

    Cx* out = reinterpret_cast<Cx*>(root);
    sizenum found = 0;
    while (IsZero(a[0]) && n != 1) {
        out[found++] = {0.0, 0.0};
        std::memmove(a, a + 1, static_cast<size_t>(n - 1) * sizeof(Cx));
        --n;
    }

    while (n > 1 && err == 0) {
        if (n == 2) {
            out[found++] = Neg(Div(a[0], a[1]));
            break;
        }
        if (n == 3) {
            if (IsZero(a[0])) {
                out[found++] = {0.0, 0.0};
                out[found++] = Neg(Div(a[1], a[2]));
                break;
            }
            Cx D = Sub(Mul(a[1], a[1]), Mul(Scale(4.0, a[2]), a[0]));
            Cx sq;
            qxCxSqrt(D.re, D.im, &sq.re, &sq.im);
            Cx q = Add(a[1], sq);
            Cx qm = Sub(a[1], sq);
            if (Abs2(qm) > Abs2(q)) q = qm;
            out[found++] = Scale(-0.5, Div(q, a[2]));
            out[found++] = Scale(-2.0, Div(a[0], q));
            break;
        }
        Cx z;
        err = Search(a, n, maxiter).Find(&z);
        if (err != 0) break;
        out[found++] = z;
        for (sizenum i = n - 2; i >= 1; --i) a[i] = Add(a[i], Mul(z, a[i + 1]));
        for (sizenum i = 0; i <= n - 2; ++i) a[i] = a[i + 1];
        --n;
    }
    ZEBDisposeMem(a);
    return err;
}
