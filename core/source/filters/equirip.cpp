// Equiripple linear-phase FIR design: the Remez exchange on a dense frequency grid
// (McClellan, Parks and Rabiner), with the library's own search and exchange rules.
#include <cmath>
#include <cstdint>
#include <vector>

#include "filters/FIRDesign.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kPi = 3.1415926535897932384626433832795;
constexpr int64_t kMaxFunctions = 2045;  // M + 2 <= 2047

// Desired value and weight at the normalised frequency f of band b.
inline double DA(const floatnum* amp, int b, double f, intnum type) { return type == 2 ? amp[b] * f : amp[b]; }
inline double Weight(const floatnum* amp, const floatnum* weights, int b, double f, intnum type)
{
    return (type == 2 && amp[b] >= 0.0001) ? weights[b] / f : weights[b];
}

// One block holding every workspace of a design, freed on every path.
struct Work {
    double* mem = nullptr;
    ~Work()
    {
        if (mem) ZEBDisposeMem(mem);
    }
};

struct Design {
    int64_t G = 0;   // grid points
    int64_t M = 0;   // cosine terms
    int64_t R = 0;   // extremals
    double* grid;    // normalised frequencies
    double* cosg;    // cos(2 pi grid), computed once
    double* D;
    double* W;
    double* ad;      // barycentric weights
    double* x;       // abscissae of the extremals
    double* y;       // values at the extremals
    double* alpha;
    double* ext;     // extremal grid indices (R + 1 slots, the last the end marker)
    double* a;
    double* p;
    double* q;

    int64_t Ext(int64_t k) const { return static_cast<int64_t>(ext[k]); }

    // Barycentric interpolant at abscissa c = cos(2 pi f).
    double A(double c) const
    {
        double num = 0.0, den = 0.0;
        for (int64_t k = 0; k < R; ++k) {
            double d = c - x[k];
            if (d == 0.0) return y[k];
            d = ad[k] / d;
            den += d;
            num += d * y[k];
        }
        return num / den;
    }
    double E(int64_t l, double sign) const { return W[l] * sign * (A(cosg[l]) - D[l]); }
};

// Climbs right from l (E(l) already taken as the level) while E does not fall;
// returns the last point before the fall.
int64_t ClimbRight(const Design& d, int64_t l, int64_t kup, double sign, double* level)
{
    for (;;) {
        int64_t n = l + 1;
        if (n >= kup) return l;
        double e = d.E(n, sign);
        if (e < *level) return l;
        *level = e;
        l = n;
    }
}
int64_t ClimbLeft(const Design& d, int64_t l, int64_t klow, double sign, double* level)
{
    for (;;) {
        int64_t n = l - 1;
        if (n <= klow) return l;
        double e = d.E(n, sign);
        if (e < *level) return l;
        *level = e;
        l = n;
    }
}

// Search right over [from, kup) for a point whose E is above the level, then climb.
// Returns the new index or -1.
int64_t ForwardSearch(const Design& d, int64_t from, int64_t kup, double sign, double* level)
{
    for (int64_t l = from; l < kup; ++l) {
        double e = d.E(l, sign);
        if (e > *level) {
            *level = e;
            return ClimbRight(d, l, kup, sign, level);
        }
    }
    return -1;
}
// The forward climb from the point right of the extremal: taken when E there is at
// least the level.
int64_t ForwardSearch2(const Design& d, int64_t l, int64_t kup, double sign, double* level)
{
    if (l >= kup) return -1;
    double e = d.E(l, sign);
    if (e < *level) return -1;
    *level = e;
    return ClimbRight(d, l, kup, sign, level);
}
// Search left from `from` down to klow + 1, then climb left.
int64_t BackwardSearch(const Design& d, int64_t from, int64_t klow, double sign, double* level)
{
    for (int64_t l = from; l > klow; --l) {
        double e = d.E(l, sign);
        if (e > *level) {
            *level = e;
            return ClimbLeft(d, l, klow, sign, level);
        }
    }
    return -1;
}

errnum Remes(Design& d, intnum maxiter, double* delta)
{
    const int64_t R = d.R, G = d.G;
    double dmax = -1.0, dev = 0.0;
    bool change = true;
    int counter = maxiter;
    bool converged = false;
    while (--counter != 0) {
        if (!change && std::fabs(dev - dmax) < 1e-9) {
            converged = true;
            break;
        }
        d.ext[R] = static_cast<double>(G);
        for (int64_t k = 0; k < R; ++k) d.x[k] = d.cosg[d.Ext(k)];
        // Each factor is doubled and the running product kept as a mantissa and a
        // binary exponent: the plain products overflow or underflow from about a
        // thousand terms on (their partial products reach 4^M), while the common
        // factors cancel in the deviation and in A.
        for (int64_t k = 0; k < R; ++k) {
            double prod = 1.0;
            int scale = 0;
            for (int64_t i = 0; i < R; ++i) {
                if (i == k) continue;
                prod *= 2.0 * (d.x[k] - d.x[i]);
                const double mag = std::fabs(prod);
                if (mag > 0x1p+400 || (mag < 0x1p-400 && mag != 0.0)) {
                    int e;
                    prod = std::frexp(prod, &e);
                    scale += e;
                }
            }
            if (prod == 0.0) return kx::kFIRParamsErr;
            d.ad[k] = std::ldexp(1.0 / prod, -scale);
        }
        double num = 0.0, den = 0.0;
        for (int64_t k = 0; k < R; ++k) {
            int64_t l = d.Ext(k);
            num += d.ad[k] * d.D[l];
            den += ((k & 1) ? -d.ad[k] : d.ad[k]) / d.W[l];
        }
        dev = num / den;
        for (int64_t k = 0; k < R; ++k) {
            int64_t l = d.Ext(k);
            d.y[k] = (k & 1) ? d.D[l] + dev / d.W[l] : d.D[l] - dev / d.W[l];
        }
        const double sign0 = dev > 0.0 ? -1.0 : 1.0;
        dev = std::fabs(dev);
        if (dmax > dev) return kx::kFIRParamsErr;
        dmax = dev;
        change = false;

        const int64_t first0 = d.Ext(0), last0 = d.Ext(R - 1);
        int64_t klow = -1;
        double sign = sign0, level = dev, level0 = dev;
        for (int64_t j = 0; j < R; ++j) {
            if (j == 1) level0 = level;
            sign = (j & 1) ? -sign0 : sign0;
            level = dev;
            const int64_t kup = d.Ext(j + 1), old = d.Ext(j);
            int64_t found = ForwardSearch2(d, old + 1, kup, sign, &level);
            if (found < 0) {
                found = BackwardSearch(d, old - 1, klow, sign, &level);
                if (found < 0 && !change) found = ForwardSearch(d, old + 2, kup, sign, &level);
            }
            if (found >= 0 && found != old) {
                d.ext[j] = static_cast<double>(found);
                change = true;
            }
            klow = old > d.Ext(j) ? old : d.Ext(j);
        }
        const double levelLast = level;

        // Edge exchange: a new extremum in front of the first or behind the last.
        const int64_t k0 = first0 < d.Ext(0) ? first0 : d.Ext(0);
        const int64_t kR = last0 > d.Ext(R - 1) ? last0 : d.Ext(R - 1);
        double frontLevel = levelLast * 1.00001;
        const int64_t front = ForwardSearch(d, 0, k0, -sign0, &frontLevel);
        if (front >= 0) {
            for (int64_t k = R - 1; k > 0; --k) d.ext[k] = d.ext[k - 1];
            d.ext[0] = static_cast<double>(front);
            change = true;
        } else {
            double endLevel = level0 * 1.00001;
            const int64_t end = BackwardSearch(d, G - 1, kR, -sign, &endLevel);
            if (end >= 0) {
                for (int64_t k = 0; k < R - 1; ++k) d.ext[k] = d.ext[k + 1];
                d.ext[R - 1] = static_cast<double>(end);
                change = true;
            }
        }
    }
    *delta = dev;
    return converged ? 0 : kx::kFIRParamsErr;
}

// Cosine coefficients of the best approximation, mapped back for the Hilbert type.
void InvDFT(Design& d, intnum type)
{
    const int64_t M = d.M, G = d.G, cn = 2 * M - 1;
    double kA = 0.0, kB = 0.0;
    if (type == 3) {
        const double c0 = d.cosg[0], c1 = d.cosg[G - 1];
        kA = 2.0 / (c0 - c1);
        kB = -(c0 + c1) / (c0 - c1);
    }
    std::vector<double> ctab(static_cast<size_t>(cn));
    for (int64_t i = 0; i < cn; ++i) ctab[i] = std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(cn));
    int64_t l = 0;
    for (int64_t j = 0; j < M; ++j) {
        double xt = ctab[j];
        if (type == 3) {
            xt = (xt - kB) / kA;
            xt = std::cos(kTwoPi * (std::acos(xt) / kTwoPi));
        }
        for (;;) {
            if (std::fabs(d.x[l] - xt) < 1e-6) {
                d.a[j] = d.y[l];
                break;
            }
            if (xt > d.x[l] || l >= M) {
                d.a[j] = d.A(xt);
                break;
            }
            ++l;
        }
        if (l > 0) --l;
    }
    for (int64_t i = 0; i < M; ++i) {
        double s = 0.0;
        for (int64_t k = 1; k < M; ++k) s += d.a[k] * ctab[(k * i) % cn];
        d.alpha[i] = d.a[0] + 2.0 * s;
    }
    d.alpha[0] /= static_cast<double>(cn);
    for (int64_t i = 1; i < M; ++i) d.alpha[i] = 2.0 * d.alpha[i] / static_cast<double>(cn);

    if (type == 3) {
        // Terms below alpha[0] (M < 3) count as 0.
        auto al = [&](int64_t i) { return (i >= 0 && i < M) ? d.alpha[i] : 0.0; };
        double* p = d.p;
        double* q = d.q;
        double* a = d.a;
        for (int64_t i = 0; i < M + 2; ++i) p[i] = q[i] = 0.0;
        // The recursion below holds from three terms on (it halves kA and kB at its
        // last step); one or two terms map directly: T1(kA x + kB) = kA x + kB.
        if (M == 1) p[0] = d.alpha[0];
        if (M == 2) {
            p[0] = d.alpha[0] + kB * d.alpha[1];
            p[1] = kA * d.alpha[1];
        }
        if (M >= 3) {
        p[0] = al(M - 2) + 2.0 * kB * al(M - 1);
        p[1] = 2.0 * kA * al(M - 1);
        q[0] = al(M - 3) - al(M - 1);
        for (int64_t j = 2; j <= M - 1; ++j) {
            if (j == M - 1) {
                kA *= 0.5;
                kB *= 0.5;
            }
            p[j] = 0.0;
            for (int64_t k = 0; k <= j - 1; ++k) {
                a[k] = p[k];
                p[k] = 2.0 * kB * a[k];
            }
            p[1] += 2.0 * kA * a[0];
            for (int64_t k = 0; k <= j - 2; ++k) p[k] += q[k] + kA * a[k + 1];
            for (int64_t k = 2; k <= j; ++k) p[k] += kA * a[k - 1];
            if (j < M - 1) {
                for (int64_t k = 0; k <= j - 1; ++k) q[k] = -a[k];
                q[0] += al(M - 2 - j);
            }
        }
        }
        for (int64_t j = 0; j < M; ++j) d.alpha[j] = p[j];
    }
    if (M <= 3) d.alpha[M] = d.alpha[M + 1] = 0.0;
}

void Taps(const Design& d, bool symmetric, int64_t N, floatnum* h)
{
    const int64_t M = d.M;
    auto al = [&](int64_t i) { return (i >= 0 && i < M + 2) ? d.alpha[i] : 0.0; };
    auto set = [&](int64_t j, double v) {
        if (j >= 0 && j < N) h[j] = v;
    };
    const bool odd = N & 1;
    if (symmetric && odd) {
        for (int64_t j = 0; j <= M - 2; ++j) {
            set(j, 0.5 * al(M - 1 - j));
            set(N - 1 - j, 0.5 * al(M - 1 - j));
        }
        set(M - 1, al(0));
    } else if (symmetric) {
        set(0, 0.25 * al(M - 1));
        set(N - 1, 0.25 * al(M - 1));
        for (int64_t j = 1; j <= M - 2; ++j) {
            double v = 0.25 * (al(M - 1 - j) + al(M - j));
            set(j, v);
            set(N - 1 - j, v);
        }
        double v = 0.5 * al(0) + 0.25 * al(1);
        set(M - 1, v);
        set(M, v);
    } else if (odd) {
        set(0, 0.25 * al(M - 1));
        if (M >= 2) set(1, 0.25 * al(M - 2));
        for (int64_t j = 2; j <= M - 2; ++j) set(j, 0.25 * (al(M - 1 - j) - al(M + 1 - j)));
        set(M - 1, 0.5 * al(0) - 0.25 * al(2));
        for (int64_t j = 0; j <= M - 1; ++j) set(N - 1 - j, -h[j]);
        set(M, 0.0);
    } else {
        set(0, 0.25 * al(M - 1));
        for (int64_t j = 1; j <= M - 2; ++j) set(j, 0.25 * (al(M - 1 - j) - al(M - j)));
        set(M - 1, 0.5 * (al(0) - 0.5 * al(1)));
        for (int64_t j = 0; j <= M - 1; ++j) set(N - 1 - j, -h[j]);
    }
}

}  // namespace

errnum qxEquiRippleIter(sizenum totalBands, const floatnum* amp, const floatnum* weights, floatnum fs,
                        const floatnum* freqs, intnum filterType, sizenum N, floatnum* h, floatnum* delta,
                        intnum maxiter)
{
    if (maxiter < 1) maxiter = 100;
    if (N <= 2) return kx::kFIRParamsErr;
    if (totalBands < 1) return kx::kEmptyArrayErr;
    if (!std::isfinite(fs)) return kx::kFIRParamsErr;
    if (fs <= 0.0) return kx::kBandsErr;
    const int64_t nb = totalBands, ne = 2 * nb;
    for (int64_t i = 0; i < ne; ++i) {
        if (!std::isfinite(freqs[i])) return kx::kFIRParamsErr;
        if (freqs[i] < 0.0) return kx::kBandsErr;
    }
    for (int64_t b = 0; b < nb; ++b) {
        if (!std::isfinite(weights[b])) return kx::kFIRParamsErr;
        if (weights[b] <= 0.0) return kx::kBandsErr;
        if (!std::isfinite(amp[b])) return kx::kFIRParamsErr;
        if (amp[b] < 0.0) return kx::kBandsErr;
    }
    if (freqs[ne - 1] / fs > 0.5) return kx::kCutoffErr;
    for (int64_t i = 0; i + 1 < ne; ++i)
        if (freqs[i] >= freqs[i + 1]) return kx::kBandsErr;
    const bool odd = N & 1;
    const double f0 = freqs[0], e = std::fabs(freqs[ne - 1] - 0.5 * fs);
    if (filterType == 1) {
        if (f0 != 0.0 || e > 0.001) return kx::kFIRParamsErr;
        if (!odd && amp[nb - 1] != 0.0) return kx::kMustBeOddErr;
    } else if (filterType == 2) {
        if (f0 != 0.0 || (odd ? !(e >= 0.01) : !(e <= 0.001))) return kx::kFIRParamsErr;
    } else if (filterType == 3) {
        if (f0 == 0.0 || (odd ? !(e >= 0.001) : !(e <= 0.001))) return kx::kFIRParamsErr;
    }
    const bool symmetric = filterType == 1;
    const int64_t M = (N >> 1) + ((symmetric && odd) ? 1 : 0);
    if (M + 2 > kMaxFunctions + 2) return kx::kOutOfMemoryErr;

    // The grid holds every band's points: at most (width/df + 2) per band, whatever
    // the number of bands.
    const double df = 0.5 / (16.0 * static_cast<double>(M));
    int64_t gsize = 16 * (M + 2) > nb ? 16 * (M + 2) : nb;
    gsize += 2 * nb + 2;
    const int64_t R = M + 1, small = M + 2;
    Work work;
    const int64_t total = 4 * gsize + 8 * small + 1;
    if (ZEBAllocateMem(&work.mem, static_cast<size_t>(total) * sizeof(double)) != 0 || !work.mem)
        return kx::kOutOfMemoryErr;
    Design d;
    double* m = work.mem;
    d.grid = m; m += gsize;
    d.cosg = m; m += gsize;
    d.D = m; m += gsize;
    d.W = m; m += gsize;
    d.ad = m; m += small;
    d.x = m; m += small;
    d.y = m; m += small;
    d.alpha = m; m += small;
    d.ext = m; m += small + 1;
    d.a = m; m += small;
    d.p = m; m += small;
    d.q = m;
    d.M = M;
    d.R = R;

    int64_t j = 0;
    d.grid[0] = freqs[0] / fs;
    if (!symmetric && d.grid[0] < df) d.grid[0] = df;
    for (int64_t b = 0; b < nb; ++b) {
        const double fup = freqs[2 * b + 1] / fs;
        if (b > 0) d.grid[j] = freqs[2 * b] / fs;
        for (;;) {
            const double f = d.grid[j];
            d.D[j] = DA(amp, static_cast<int>(b), f, filterType);
            d.W[j] = Weight(amp, weights, static_cast<int>(b), f, filterType);
            ++j;
            const double next = f + df;
            if (next > fup) break;
            d.grid[j] = next;
        }
        d.grid[j - 1] = fup;
        d.D[j - 1] = DA(amp, static_cast<int>(b), fup, filterType);
        d.W[j - 1] = Weight(amp, weights, static_cast<int>(b), fup, filterType);
    }
    int64_t G = j;
    if (symmetric != odd && d.grid[G - 1] > 0.5 - df) --G;
    d.G = G;
    for (int64_t l = 0; l < G; ++l) {
        const double f = d.grid[l];
        double cw = 1.0;
        if (symmetric && !odd)
            cw = std::cos(kPi * f);
        else if (!symmetric && odd)
            cw = std::sin(kTwoPi * f);
        else if (!symmetric)
            cw = std::sin(kPi * f);
        if (!(symmetric && odd)) {
            d.D[l] /= cw;
            d.W[l] *= cw;
        }
        d.cosg[l] = std::cos(kTwoPi * f);
    }
    for (int64_t i = 0; i + 1 < R; ++i)
        d.ext[i] = static_cast<double>(i) * static_cast<double>(G - 1) / static_cast<double>(R - 1);
    d.ext[R - 1] = static_cast<double>(G - 1);

    // delta is written only when the passes ran to their end (converged or not).
    const errnum rc = Remes(d, maxiter, delta);
    if (rc != 0) return rc;
    InvDFT(d, filterType);
    Taps(d, symmetric, N, h);
    return 0;
}

errnum qxEquiRipple(sizenum totalBands, const floatnum* amp, const floatnum* weights, floatnum fs,
                    const floatnum* freqs, intnum filterType, sizenum N, floatnum* h, floatnum* delta)
{
    return qxEquiRippleIter(totalBands, amp, weights, fs, freqs, filterType, N, h, delta, 100);
}
