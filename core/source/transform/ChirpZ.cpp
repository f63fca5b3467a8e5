// Chirp-Z transform by direct powers or Bluestein's method, and its exact inverse
// by Lagrange interpolation on the spiral's points.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "timeSeries/TimeSeries.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "yvfft/FFTScratch.h"

namespace {

inline complexnum Mul(complexnum a, complexnum b)
{
    complexnum z;
    qxCxMul(a.re, a.im, b.re, b.im, &z.re, &z.im);
    return z;
}
inline complexnum Div(complexnum a, complexnum b)
{
    complexnum z;
    qxCxDiv(a.re, a.im, b.re, b.im, &z.re, &z.im);
    return z;
}
inline complexnum Recip(complexnum a)
{
    complexnum z{0.0, 0.0};
    qxCxRecip(a.re, a.im, &z.re, &z.im);
    return z;
}
inline bool IsZero(complexnum a) { return a.re == 0.0 && a.im == 0.0; }

// Both parts of c times a real or complex sample.
inline complexnum Scale(complexnum c, floatnum x) { return {c.re * x, c.im * x}; }
// The two overloads let one template body serve real and complex samples.
inline complexnum Scale(complexnum c, complexnum x) { return Mul(x, c); }

// A spiral parameter: Inf/NaN -20068, zero -20141.
errnum CheckParameter(complexnum p)
{
    if (qxCxHasInfNaN(&p, 1)) return kx::kInfNaNErr;
    // The test uses the squared magnitude, so a value small enough for its squares to underflow is
    // refused as zero too.
    if (p.re * p.re + p.im * p.im == 0.0) return kx::kMustBeNonzeroErr;
    return 0;
}

// Sums y[k] = sum of x[j] * A^(-j) * W^(kj) term by term, with one power of W for each pair of k
// and j. With A = 1 and W = exp(-2 pi i/n) this is the ordinary DFT.
template <class T>
errnum DirectCZT(const T* x, sizenum n, complexnum A, complexnum W, complexnum* y, sizenum samples)
{
    complexnum* p = nullptr;
    if (AllocScratch(&p, n) != 0) return kx::kOutOfMemoryErr;
    // p[j] = A^(-j), from A^(1-n) upward by multiplication with A.
    errnum err = qxCxPow(A, 1.0 - n, p + (n - 1));
    for (sizenum j = n - 2; err == 0 && j >= 0; --j) p[j] = Mul(A, p[j + 1]);
    // y is cleared before x is read, so the two must not overlap.
    if (err == 0) std::memset(static_cast<void*>(y), 0, static_cast<size_t>(samples) * sizeof(complexnum));
    for (sizenum k = 0; err == 0 && k < samples; ++k) {
        complexnum acc = y[k];
        for (sizenum j = 0; j < n; ++j) {
            complexnum t;
            // k*j in 64 bits: the int32 product overflows from about 46341 squared.
            err = qxCxPow(W, static_cast<double>(static_cast<int64_t>(k) * j), &t);
            // This leaves only the inner loop; the partial sum is still stored, and then err ends
            // the outer loop.
            if (err != 0) break;
            const complexnum term = Scale(Mul(p[j], t), x[j]);
            acc.re += term.re;
            acc.im += term.im;
        }
        y[k] = acc;
    }
    FreeScratch(p);
    return err;
}

// Rewrites kj as (j^2 + k^2 - (k-j)^2)/2, which turns the sum into a convolution of a with the
// chirp b. The chirp is stored shifted by n so that negative k - j get valid indices.
template <class T>
errnum BluesteinCZT(const T* x, sizenum n, complexnum A, complexnum W, complexnum* y, sizenum samples)
{
    const int64_t nb = static_cast<int64_t>(n) + samples;
    // Full length of the convolution of n with nb values. For n = 4 and samples = 3, b has 7
    // values and cv 10, of which cv[4] to cv[6] are used.
    const int64_t ncv = 2 * static_cast<int64_t>(n) + samples - 1;
    if (!kx::FitsInt32(nb) || !kx::FitsInt32(ncv)) return kx::kOutOfMemoryErr;
    complexnum* block = nullptr;
    if (AllocScratch(&block, n + nb + ncv) != 0) return kx::kOutOfMemoryErr;
    complexnum *a = block, *b = block + n, *cv = block + n + nb;
    errnum err = 0;
    // b[i] = W^(-(i-n)^2/2); the exponent's product is formed in 64 bits.
    for (int64_t i = 0; err == 0 && i < nb; ++i)
        err = qxCxPow(W, static_cast<double>((i - n) * (n - i)) / 2.0, b + i);
    // a[j] = x[j] * A^(-j) * W^(j^2/2).
    for (sizenum j = 0; err == 0 && j < n; ++j) {
        complexnum t;
        err = qxCxPow(A, -static_cast<double>(j), &t);
        // b[n - j] is W^(-j^2/2), so dividing by it supplies the factor W^(j^2/2).
        if (err == 0) a[j] = Scale(Div(t, b[n - j]), x[j]);
    }
    if (err == 0) err = qxCxConvolve(a, n, b, static_cast<sizenum>(nb), cv, 1);
    // Dividing by b[n + k] = W^(-k^2/2) supplies the remaining factor W^(k^2/2).
    if (err == 0)
        for (sizenum k = 0; k < samples; ++k) y[k] = Div(cv[n + k], b[n + k]);
    FreeScratch(block);
    return err;
}

template <class T>
errnum ChirpZ(const T* x, sizenum n, intnum algorithm, complexnum A, complexnum W, complexnum* y, sizenum samples)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (algorithm != 0 && algorithm != 1) return kx::kSelectorErr;
    errnum err = CheckParameter(A);
    if (err == 0) err = CheckParameter(W);
    if (err != 0) return err;
    // Without a sample count the output is as long as the input, so y must have room for n values.
    if (samples < 1) samples = n;
    return algorithm == 0 ? DirectCZT(x, n, A, W, y, samples) : BluesteinCZT(x, n, A, W, y, samples);
}

}  // namespace

errnum qxChirpZT(const floatnum* x, sizenum n, intnum algorithm, complexnum A, complexnum W, complexnum* y,
                 sizenum samples)
{
    return ChirpZ(x, n, algorithm, A, W, y, samples);
}

errnum qxCxChirpZT(const complexnum* x, sizenum n, intnum algorithm, complexnum A, complexnum W, complexnum* y,
                   sizenum samples)
{
    return ChirpZ(x, n, algorithm, A, W, y, samples);
}

void CxSwap(complexnum* x, complexnum* y)
{
    const complexnum t = *x;
    *x = *y;
    *y = t;
}

errnum CxMul1D(const complexnum* x, sizenum n, const complexnum* y, complexnum* z)
{
    return qxCxMul1D_CxPtr(x, y, n, z);
}

// With a null y the product replaces x. The result is 0 in every case, which is why qxInvChirpZT
// ignores it.
errnum CxNumMulArray(complexnum* x, sizenum n, complexnum z, complexnum* y)
{
    complexnum* out = y ? y : x;
    for (sizenum i = 0; i < n; ++i) out[i] = Mul(x[i], z);
    return 0;
}

// Expands the product of (z - x[i]) into a, where a[i] belongs to z^i and the leading 1 is not
// stored. x is left reordered, and n must be at least 1. Roots 2 and 3 are taken as 3, 2 and give
// a = 6, -5.
errnum PolyRoots2Coefs(complexnum* x, sizenum n, complexnum* a)
{
    floatnum* w = nullptr;
    if (AllocScratch(&w, n) != 0) return kx::kOutOfMemoryErr;
    auto sq = [](complexnum v) { return v.re * v.re + v.im * v.im; };
    // Leja order: the largest root first, then each next root the one farthest (in
    // product of distances) from those already chosen; it keeps the coefficient
    // recursion below well conditioned.
    sizenum big = 0;
    for (sizenum i = 1; i < n; ++i)
        if (sq(x[i]) > sq(x[big])) big = i;
    if (big != 0) CxSwap(x, x + big);
    for (sizenum i = 0; i < n; ++i) w[i] = 1.0;
    for (sizenum k = 1; k < n; ++k) {
        sizenum pick = k;
        floatnum best = 0.0;
        for (sizenum i = k; i < n; ++i) {
            // w[i] accumulates the squared distances to all chosen roots, so each round multiplies
            // in only the newest one. If all remaining products are 0, as with duplicates, pick
            // stays at k.
            w[i] *= sq({x[i].re - x[k - 1].re, x[i].im - x[k - 1].im});
            if (w[i] > best) {
                best = w[i];
                pick = i;
            }
        }
        if (pick != k) {
            CxSwap(x + pick, x + k);
            // The root moved out of position k takes its product along; w[k] is not read again.
            w[pick] = w[k];
        }
    }
    a[0] = {-x[0].re, -x[0].im};
    for (sizenum i = 1; i < n; ++i) {
        a[i] = {a[i - 1].re - x[i].re, a[i - 1].im - x[i].im};
        // Running q downward keeps a[q - 1] at its old value until it has been used.
        for (sizenum q = i - 1; q >= 1; --q) {
            const complexnum t = Mul(x[i], a[q]);
            a[q] = {a[q - 1].re - t.re, a[q - 1].im - t.im};
        }
        const complexnum t = Mul(x[i], a[0]);
        a[0] = {-t.re, -t.im};
    }
    FreeScratch(w);
    return 0;
}

// Finds the n samples whose transform takes the given values at the points t_k = W^k / A. Lagrange
// interpolation is written as the product of all (1 - t/t_j) times a sum of weighted terms 1/(1 -
// t/t_k). The sum is expanded as a power series in P2, the product goes into P3, and their
// convolution gives the samples. The result has degree n - 1, so the first n terms are enough.
errnum qxInvChirpZT(complexnum* x, sizenum m, complexnum A, complexnum W, complexnum* y, sizenum n)
{
    if (m < 1) return kx::kEmptyArrayErr;
    errnum err = CheckParameter(A);
    if (err == 0) err = CheckParameter(W);
    if (err != 0) return err;
    if (n < 1) n = m;
    // Fewer values than unknown samples cannot determine the result.
    if (m < n) return kx::kInconsistentSizesErr;

    complexnum Ai = Recip(A);
    // Window: the n samples around the spiral point nearest the unit circle.
    sizenum s = 0;
    if (m > n) {
        const floatnum absAi = std::hypot(Ai.re, Ai.im), absW = std::hypot(W.re, W.im);
        floatnum best = std::fabs(absAi - 1.0), pw = 1.0;
        sizenum J = 0;
        // The magnitude of the points changes monotonically, so the search can stop once the
        // distance to 1 no longer shrinks. Magnitudes 0.25, 0.5, 1, 2 give J = 2; with n = 2 and m
        // = 5 the window then starts at s = 1.
        for (sizenum j = 1; j < m; ++j) {
            pw *= absW;
            const floatnum d = std::fabs(absAi * pw - 1.0);
            if (!(d < best)) break;
            best = d;
            J = j;
        }
        s = J - n / 2;
        if (s < 0) s = 0;
        if (s > m - n) s = m - n;
        // Moves the starting point along with the window, so the code below can treat X[0] as the
        // value at t_0 = A'.
        for (sizenum i = 0; i < s; ++i) Ai = Mul(Ai, W);
    }
    const complexnum* X = x + s;

    const int64_t len = static_cast<int64_t>(n) + 1;
    complexnum* block = nullptr;
    if (AllocScratch(&block, 4 * len) != 0) return kx::kOutOfMemoryErr;
    // The four arrays must stay adjacent: the final convolution writes 2n - 1 values from P0 on
    // and runs into P1 when n > 2. P1 is no longer needed by then, and P2 starts beyond the end of
    // that output.
    complexnum *P0 = block, *P1 = block + len, *P2 = block + 2 * len, *P3 = block + 3 * len;
    const complexnum one{1.0, 0.0};

    // P0[j] = W^j; g = W^(n(n-1)/2).
    P0[0] = one;
    complexnum g = one;
    for (sizenum j = 1; j <= n; ++j) {
        g = Mul(g, P0[j - 1]);
        P0[j] = Mul(P0[j - 1], W);
    }
    // Lagrange weights 1/((1-W)...(1-W^k) (1-W^-1)...(1-W^-(n-1-k))). A zero
    // denominator means the spiral repeats within n points: no unique answer.
    P1[0] = one;
    for (sizenum i = 1; i < n && err == 0; ++i) {
        const complexnum r = Recip(P0[i]);
        const complexnum d = {1.0 - r.re, -r.im};
        // With W = -1 and n = 3, W^2 = 1 makes the first and third points coincide, and the
        // denominator is 0.
        if (IsZero(d)) err = kx::kMustBeNonzeroErr;
        else P1[0] = Div(P1[0], d);
    }
    if (err == 0) {
        // P0[n] now holds W^(-n), so that t below becomes W^(k-n).
        P0[n] = Recip(P0[n]);
        for (sizenum k = 1; k < n; ++k) {
            const complexnum d = {1.0 - P0[k].re, -P0[k].im};
            if (IsZero(d)) {
                err = kx::kMustBeNonzeroErr;
                break;
            }
            const complexnum t = Mul(P0[k], P0[n]);
            // Each weight follows from its neighbour: the factor 1 - W^-(n-k) leaves the
            // denominator and 1 - W^k enters it.
            P1[k] = Div(Mul(P1[k - 1], {1.0 - t.re, -t.im}), d);
        }
    }
    if (err == 0) err = CxMul1D(X, n, P1, P1);
    // P2[q] = sum_k P1[k] * W^(-kq).
    if (err == 0) err = qxCxChirpZT(P1, n, 0, one, Recip(W), P2, n);
    if (err == 0) {
        const complexnum Ap = Recip(Ai);
        P1[0] = one;
        // P1 is reused for the powers of 1/A'. It runs to n because P1[n] is needed again when g
        // is scaled.
        for (sizenum q = 1; q <= n; ++q) P1[q] = Mul(P1[q - 1], Ap);
        err = CxMul1D(P2, n, P1, P2);
    }
    if (err == 0) {
        CxNumMulArray(P0, n, Ai, nullptr);  // the spiral points t_j = W^j / A'
        // Reordering the points in P0 does no harm here, since the weights that depended on their
        // order are already used up.
        err = PolyRoots2Coefs(P0, n, P3);
    }
    if (err == 0) {
        // 1 / ((-t_0)...(-t_(n-1))) scales the monic polynomial to constant term 1.
        g = Recip(g);
        // The product of the points is A'^n * W^(n(n-1)/2), so its reciprocal is 1/g times P1[n];
        // an odd n adds the minus sign.
        g = Mul(g, P1[n]);
        if (n % 2 != 0) g = {-g.re, -g.im};
        CxNumMulArray(P3, n, g, nullptr);
        // The scaled constant term is 1 up to rounding, so it is set exactly.
        P3[0] = one;
        err = qxCxConvolve(P2, n, P3, n, P0, 0);
    }
    // The output is written only on success, so after an error both x and y are unchanged.
    if (err == 0) std::memcpy(static_cast<void*>(y ? y : x), P0, static_cast<size_t>(n) * sizeof(complexnum));
    FreeScratch(block);
    return err;
}
