// Bessel IIR design: the roots of the Bessel polynomial of the order (reciprocals of
// the eigenvalues of a tridiagonal matrix), scaled so that the prototype's -3 dB
// frequency is 1, then each stage by the bilinear transform with prewarping.
#include <cmath>

#include "array/ArrayHelpers.h"
#include "filters/IIRDesign.h"
#include "linalg/Eigen.h"
#include "numeric/Numeric.h"
#include "timeSeries/TimeSeries.h"

namespace {

// Frees a block on every path out of a scope.
struct Block {
    // Owner of one allocation. Get overwrites it without freeing the previous one, so each Block
    // serves a single Get; that is why bsslScaleFactor declares five of them.
    void* p = nullptr;
    ~Block() { ZEBDisposeMem(p); }
    template <class T>
    bool Get(T** out, size_t count)
    {
        // A nonzero return and a null pointer both count as failure, and in either case *out stays
        // unset, so callers must leave before using it.
        if (ZEBAllocateMem(&p, count * sizeof(T)) != 0 || !p) return false;
        *out = static_cast<T*>(p);
        return true;
    }
};

// Absolute tolerance on the imaginary part below which a computed root counts as real. It is used
// for the -3 dB search and, after scaling, for splitting off the real poles.
constexpr floatnum kRealTol = 1e-8;

// Prepare must succeed before a design method runs, because all four read roots and sfactor. Those
// methods also compact roots in place when they split off the real ones, so one Prepare serves one
// design. The array lives as long as this object.
struct Bessel : kxf::DesignFamily {
    complexnum* roots = nullptr;
    floatnum sfactor = 0.0;
    Block block;
    errnum Prepare(intnum, sizenum order)
    {
        // One complex entry for each pole of the prototype; block keeps ownership and roots is a
        // plain view into it.
        if (!block.Get(&roots, size_t(order))) return kx::kOutOfMemoryErr;
        return RootsBesselPoly(order, roots, &sfactor);
    }
    errnum Lowpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return BsslScaledLPF(fs, fc, N, a, na, b, nb, roots, sfactor);
    }
    errnum Highpass(floatnum fs, floatnum fc, sizenum N, floatnum* a, sizenum na, floatnum* b, sizenum nb)
    {
        return BsslScaledHPF(fs, fc, N, a, na, b, nb, roots, sfactor);
    }
    errnum Bandpass(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return BsslScaledBPF(fs, fl, fh, N, a, na, b, nb, roots, sfactor);
    }
    errnum Bandstop(floatnum fs, floatnum fl, floatnum fh, sizenum N, floatnum* a, sizenum na, floatnum* b,
                    sizenum nb)
    {
        return BsslScaledBSF(fs, fl, fh, N, a, na, b, nb, roots, sfactor);
    }
};

}  // namespace

errnum qxBesselCascadeCoef_EX(floatnum fs, floatnum fl, floatnum fh, ZEBIIRFilterPtr filterInfo)
{
    Bessel family;
    return kxf::DesignCascade(fs, fl, fh, filterInfo, family);
}

// Works with a normalised polynomial P whose roots have product of magnitude 1, then multiplies
// them by the scale that puts the -3 dB point at 1. For order 2, theta = s^2 + 3s + 3 and g =
// sqrt(3), so P = x^2 + 1.732x + 1; the scale is about 1.272 and both final poles have that
// magnitude.
errnum RootsBesselPoly(sizenum order, complexnum* roots, floatnum* sfactor)
{
    const sizenum n = order;
    floatnum *poly, *matr;
    Block pb, mb;
    if (!pb.Get(&poly, size_t(n) + 1)) return kx::kOutOfMemoryErr;

    // theta_N(s) = sum a_k s^k, a_0 = (2N)! / (2^N N!), a_N = 1.
    floatnum a0 = 1.0;
    // Multiplies n, n - 1/2, n - 1 and so on, which gives the factorial ratio without forming
    // (2N)!. For n = 3 this is 3 * 2.5 * 2 = 15.
    for (sizenum i = 0; i < n; ++i) a0 *= n - i / 2.0;
    poly[0] = a0;
    // Each coefficient comes from the one before it, so the loop must run upwards. For n = 3 it
    // gives 15, 15, 6, and the leading 1 is set separately.
    for (sizenum k = 1; k < n; ++k) poly[k] = 2.0 * poly[k - 1] * (n - k + 1) / ((2.0 * n - k + 1) * k);
    poly[n] = 1.0;
    // P(x) = theta_N(g x) / g^N, constant term and leading coefficient 1.
    const floatnum g = std::pow(a0, 1.0 / n);
    floatnum gp = 1.0;
    // Coefficient k has to be divided by g^(n-k). Running downwards lets gp gain one factor of g
    // per step, and the leading coefficient needs no division.
    for (sizenum k = n - 1; k >= 1; --k) {
        gp *= g;
        poly[k] /= gp;
    }
    // a0 / g^n is 1 by the choice of g; storing it directly avoids the rounding of pow.
    poly[0] = 1.0;
    for (sizenum k = 0; k <= n; ++k)
        if (!std::isfinite(poly[k]) || !std::isfinite(g)) return kx::kPolyInfNaNErr;
    // The matrix is allocated once the polynomial is known to be finite, so that an
    // order whose coefficients overflow does not claim N^2 doubles first.
    if (!mb.Get(&matr, size_t(n) * size_t(n))) return kx::kOutOfMemoryErr;

    // Tridiagonal matrix whose eigenvalues are the reciprocals of the Bessel roots.
    for (size_t i = 0; i < size_t(n) * size_t(n); ++i) matr[i] = 0.0;
    // With order 1 the matrix has a single element, so the superdiagonal write of the other branch
    // would fall outside the block.
    if (n == 1) {
        matr[0] = -1.0;
    } else {
        matr[0] = -1.0;
        matr[1] = 1.0;
        // Fills the inner rows; the first and last rows have one neighbour each and are written
        // separately. For n = 2 this loop does not run and the matrix is [-1, 1; -1/3, 0], with
        // x^2 + x + 1/3 as characteristic polynomial. Its reciprocal roots satisfy s^2 + 3s + 3 =
        // 0, as the Bessel roots should.
        for (sizenum i = 1; i <= n - 2; ++i) {
            matr[size_t(i) * n + i - 1] = -1.0 / (2.0 * i + 1.0);
            matr[size_t(i) * n + i + 1] = 1.0 / (2.0 * i + 1.0);
        }
        matr[size_t(n - 1) * n + n - 2] = -1.0 / (2.0 * n - 1.0);
    }
    errnum err = qxGenEigenValueVector(matr, n, 0, roots, nullptr);
    if (err < 0) return err;
    // An eigenvalue e is 1/s for a root s of theta, and the matching root of P is s/g, hence 1/(e
    // g).
    for (sizenum i = 0; i < n; ++i) qxCxRecip(roots[i].re * g, roots[i].im * g, &roots[i].re, &roots[i].im);

    floatnum scale = 1.0;
    err = bsslScaleFactor(poly, n + 1, &scale);
    if (err < 0) return err;
    // Poles and sfactor must carry the same scale: the product of the pole magnitudes is then
    // sfactor^n, which is what gives the finished cascade unit passband gain.
    for (sizenum i = 0; i < n; ++i) {
        roots[i].re *= scale;
        roots[i].im *= scale;
    }
    *sfactor = scale;
    return 0;
}

// Solves |P(jw)|^2 = 2 for the smallest positive w and returns 1/w. coeff holds len real
// coefficients, constant term first, and is left unchanged. For 1 + 1.732x + x^2 the equation is
// w^4 + w^2 - 1 = 0, so w is about 0.786 and the scale about 1.272.
errnum bsslScaleFactor(floatnum* coeff, sizenum len, floatnum* scale)
{
    // Length of the square of a polynomial with len coefficients, so its degree, and the number of
    // roots, is newLen - 1.
    const sizenum newLen = 2 * len - 1;
    floatnum *xy, *poly, *realroots;
    complexnum *cpoly, *root;
    Block b1, b2, b3, b4, b5;
    if (!b1.Get(&xy, 2 * size_t(len) + 2 * size_t(newLen))) return kx::kOutOfMemoryErr;
    if (!b2.Get(&poly, size_t(newLen))) return kx::kOutOfMemoryErr;
    if (!b3.Get(&cpoly, size_t(newLen))) return kx::kOutOfMemoryErr;
    if (!b4.Get(&root, size_t(newLen) - 1)) return kx::kOutOfMemoryErr;
    if (!b5.Get(&realroots, size_t(newLen) - 1)) return kx::kOutOfMemoryErr;
    // One block is cut into four consecutive pieces: x and y of len entries, then xx and yy of
    // newLen entries.
    floatnum* x = xy;
    floatnum* y = x + len;
    floatnum* xx = y + len;
    floatnum* yy = xx + newLen;

    // P(j w) = X(w) + j Y(w).
    for (sizenum i = 0; i < len; ++i) {
        // Powers of j run 1, j, -1, -j: bit 0 of i decides between real and imaginary part, bit 1
        // gives the sign.
        const floatnum sign = ((i >> 1) & 1) ? -1.0 : 1.0;
        x[i] = (i & 1) ? 0.0 : coeff[i] * sign;
        y[i] = (i & 1) ? coeff[i] * sign : 0.0;
    }
    errnum err = qxConvolve(x, len, x, len, 0, xx);
    if (err < 0) return err;
    err = qxConvolve(y, len, y, len, 0, yy);
    if (err < 0) return err;
    for (sizenum i = 0; i < newLen; ++i) poly[i] = xx[i] + yy[i];
    // Moves the 2 of |P(jw)|^2 = 2 to the left side, so that the roots are the wanted frequencies.
    poly[0] -= 2.0;

    // The reversed polynomial's roots are the reciprocals of those of |P(jw)|^2 = 2.
    qxReverse(poly, newLen, poly);
    for (sizenum i = 0; i < newLen; ++i) cpoly[i] = complexnum{poly[i], 0.0};
    err = qxCxPolyRoots(cpoly, newLen, 100, root);
    if (err < 0) return err;
    for (sizenum i = 0; i < newLen - 1; ++i)
        realroots[i] = std::fabs(root[i].im) < kRealTol ? root[i].re : 0.0;
    floatnum mx, mn;
    sizenum imx, imn;
    // The largest reciprocal belongs to the lowest frequency at which the response reaches -3 dB.
    err = qxMaxMin1D(realroots, newLen - 1, &mx, &imx, &mn, &imn);
    if (err < 0) return err;
    // No positive real root: no -3 dB point was found, and a zero scale would collapse
    // the design.
    if (!(mx > 0.0) || !std::isfinite(mx)) return kx::kNoConvergenceErr;
    *scale = mx;
    return 0;
}

namespace {

// Moves the real roots (imaginary part below the tolerance) out of roots into real,
// keeping the order of both; returns their count.
sizenum SplitRoots(complexnum* roots, sizenum n, floatnum* real)
{
    sizenum nr = 0;
    // Each removal pulls the tail one place left, so j stays where it is to test the entry that
    // moved in, and the bound shrinks to skip the stale copies left at the end.
    for (sizenum j = 0; j < n - nr;) {
        if (std::fabs(roots[j].im) < kRealTol) {
            real[nr++] = roots[j].re;
            for (sizenum i = j; i + 1 < n; ++i) roots[i] = roots[i + 1];
        } else {
            ++j;
        }
    }
    return nr;
}

// The product of two monic second-order polynomials [1, p1, p2] [1, q1, q2] into a1..a4.
void Multiply2(floatnum p1, floatnum p2, floatnum q1, floatnum q2, floatnum* a)
{
    // The leading 1 of the product is implied, as in the coefficient arrays, so a[0] is the z^-1
    // term.
    a[0] = p1 + q1;
    a[1] = p2 + q2 + p1 * q1;
    a[2] = p1 * q2 + p2 * q1;
    a[3] = p2 * q2;
}

// Runs design(real, nr) with the real roots split off into a workspace of N doubles.
template <class Design>
errnum WithRealRoots(complexnum* roots, sizenum order, Design design)
{
    floatnum* real;
    Block blk;
    if (!blk.Get(&real, size_t(order))) return kx::kOutOfMemoryErr;
    const sizenum nr = SplitRoots(roots, order, real);
    // Every two real roots take the place of one conjugate pair. With order 5, one real root
    // leaves 2 pairs and three real roots leave 1. The pair loops read roots[2 * k], which relies
    // on conjugates being adjacent after the split.
    design(real, nr, (order >> 1) - nr / 2);
    return 0;
}

}  // namespace

// Puts s = (1/w)(1 - z^-1)/(1 + z^-1) into sfactor/(s - r) for each pole r. A single stage need
// not have unit gain at DC; the product over the cascade does, because the pole magnitudes
// multiply to sfactor^order. The array sizes are not examined, so a needs 2 and b needs 3 entries
// per stage.
errnum BsslScaledLPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum,
                     complexnum* roots, floatnum s)
{
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    return WithRealRoots(roots, order, [&](const floatnum* real, sizenum nr, sizenum npairs) {
        sizenum j = 0;
        if (nr & 1) {
            // The poles lie in the left half plane, so u is negative and u - 1 cannot vanish. For
            // order 1 with fc = fs/4, w = 1 and u = -1, giving a[0] = 0 and b[0] = b[1] = 0.5.
            const floatnum u = real[j++] * w;
            a[0] = (u + 1.0) / (u - 1.0);
            a[1] = 0.0;
            b[0] = b[1] = w * s / (1.0 - u);
            b[2] = 0.0;
            a += 2;
            b += 3;
        }
        // After the odd root an even number remains, so the real roots are used up two at a time.
        // a and b are captured by reference, and the pair loop continues at the stage where this
        // one stops.
        for (; j + 1 < nr; j += 2, a += 2, b += 3) {
            const floatnum u1 = real[j] * w, u2 = real[j + 1] * w;
            const floatnum p = (u1 + 1.0) / (u1 - 1.0), q = (u2 + 1.0) / (u2 - 1.0);
            a[0] = p + q;
            a[1] = p * q;
            b[0] = b[2] = (w * s) * (w * s) / ((1.0 - u1) * (1.0 - u2));
            b[1] = 2.0 * b[0];
        }
        for (sizenum k = 0; k < npairs; ++k, a += 2, b += 3) {
            const complexnum r = roots[2 * k];
            const floatnum v = (r.re * r.re + r.im * r.im) * w * w;
            // For order 2 and w = 1 the pole is about -1.102 + 0.636j, v is 1.618 and den 4.821,
            // giving a = (0.256, 0.086) and b[0] = 0.336. Both coefficient sums are then 1.342, so
            // the DC gain is 1.
            const floatnum den = 1.0 - 2.0 * r.re * w + v;
            a[0] = 2.0 * (v - 1.0) / den;
            a[1] = (1.0 + 2.0 * r.re * w + v) / den;
            b[0] = b[2] = w * w * s * s / den;
            b[1] = 2.0 * b[0];
        }
    });
}

// Same scheme with s replaced by its reciprocal: w moves from the pole terms into the denominators
// on its own, the zeros go to z = 1, and the cascade has unit gain at fs/2.
errnum BsslScaledHPF(floatnum fs, floatnum fc, sizenum order, floatnum* a, sizenum, floatnum* b, sizenum,
                     complexnum* roots, floatnum s)
{
    const floatnum w = std::tan(kxf::kDesignPi * fc / fs);
    return WithRealRoots(roots, order, [&](const floatnum* real, sizenum nr, sizenum npairs) {
        sizenum j = 0;
        if (nr & 1) {
            const floatnum r = real[j++];
            a[0] = (r + w) / (w - r);
            a[1] = 0.0;
            b[0] = s / (w - r);
            b[1] = -b[0];
            b[2] = 0.0;
            a += 2;
            b += 3;
        }
        for (; j + 1 < nr; j += 2, a += 2, b += 3) {
            const floatnum r1 = real[j], r2 = real[j + 1];
            const floatnum p = (r1 + w) / (w - r1), q = (r2 + w) / (w - r2);
            a[0] = p + q;
            a[1] = p * q;
            b[0] = b[2] = s * s / ((w - r1) * (w - r2));
            b[1] = -2.0 * b[0];
        }
        for (sizenum k = 0; k < npairs; ++k, a += 2, b += 3) {
            const complexnum r = roots[2 * k];
            const floatnum v = r.re * r.re + r.im * r.im;
            const floatnum den = w * w - 2.0 * r.re * w + v;
            a[0] = 2.0 * (w * w - v) / den;
            a[1] = (w * w + 2.0 * r.re * w + v) / den;
            b[0] = b[2] = s * s / den;
            b[1] = -2.0 * b[0];
        }
    });
}

// Uses the substitution p = (S^2 + k2)/(k1 S) with S = (1 - z^-1)/(1 + z^-1), so each prototype
// pole becomes two poles. A stage takes 4 entries of a and 5 of b, and its zeros sit at z = 1 and
// z = -1.
errnum BsslScaledBPF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum, floatnum* b,
                     sizenum, complexnum* roots, floatnum s)
{
    floatnum k2, k1;
    kxf::BandEdges(fs, fl, fh, &k2, &k1);
    return WithRealRoots(roots, order, [&](const floatnum* real, sizenum nr, sizenum npairs) {
        sizenum j = 0;
        if (nr & 1) {
            const floatnum r = real[j++];
            const floatnum t1 = k2 + 1.0 - r * k1;
            a[0] = 2.0 * (k2 - 1.0) / t1;
            a[1] = (r * k1 + k2 + 1.0) / t1;
            a[2] = a[3] = 0.0;
            b[0] = k1 * s / t1;
            b[1] = 0.0;
            b[2] = -b[0];
            b[3] = b[4] = 0.0;
            a += 4;
            b += 5;
        }
        for (; j + 1 < nr; j += 2, a += 4, b += 5) {
            const floatnum r1 = real[j], r2 = real[j + 1];
            const floatnum t1 = k2 + 1.0 - r1 * k1, t2 = k2 + 1.0 - r2 * k1;
            Multiply2(2.0 * (k2 - 1.0) / t1, (r1 * k1 + k2 + 1.0) / t1, 2.0 * (k2 - 1.0) / t2,
                      (r2 * k1 + k2 + 1.0) / t2, a);
            const floatnum B = (k1 * s) * (k1 * s) / (t1 * t2);
            b[0] = b[4] = B;
            b[1] = b[3] = 0.0;
            b[2] = -2.0 * B;
        }
        for (sizenum k = 0; k < npairs; ++k, a += 4, b += 5) {
            const complexnum r = roots[2 * k];
            const floatnum sg = r.re, v = r.re * r.re + r.im * r.im;
            // The product of (1 + k2 - r k1) with its conjugate, which is why the stage
            // coefficients come out real; v is |r|^2.
            const floatnum den = (1.0 + k2) * (1.0 + k2) - 2.0 * sg * k1 * (1.0 + k2) + v * k1 * k1;
            a[0] = 4.0 * ((k2 * k2 - 1.0) + (1.0 - k2) * sg * k1) / den;
            a[1] = (6.0 * k2 * k2 - 4.0 * k2 + 6.0 - 2.0 * v * k1 * k1) / den;
            a[2] = 4.0 * ((k2 * k2 - 1.0) + (k2 - 1.0) * sg * k1) / den;
            a[3] = ((1.0 + k2) * (1.0 + k2) + 2.0 * sg * k1 * (1.0 + k2) + v * k1 * k1) / den;
            const floatnum B = s * s * k1 * k1 / den;
            b[0] = b[4] = B;
            b[1] = b[3] = 0.0;
            b[2] = -2.0 * B;
        }
    });
}

// Uses the inverse of the bandpass substitution, p = k1 S/(S^2 + k2). The numerator vanishes where
// S^2 = -k2, which places the notch, and the same notch factor appears in every stage.
errnum BsslScaledBSF(floatnum fs, floatnum fl, floatnum fh, sizenum order, floatnum* a, sizenum, floatnum* b,
                     sizenum, complexnum* roots, floatnum s)
{
    floatnum k2, k1;
    kxf::BandEdges(fs, fl, fh, &k2, &k1);
    return WithRealRoots(roots, order, [&](const floatnum* real, sizenum nr, sizenum npairs) {
        sizenum j = 0;
        if (nr & 1) {
            const floatnum r = real[j++];
            const floatnum t1 = k1 - r * (1.0 + k2);
            a[0] = 2.0 * (1.0 - k2) * r / t1;
            a[1] = -((1.0 + k2) * r + k1) / t1;
            a[2] = a[3] = 0.0;
            b[0] = b[2] = (1.0 + k2) * s / t1;
            b[1] = 2.0 * (k2 - 1.0) * s / t1;
            b[3] = b[4] = 0.0;
            a += 4;
            b += 5;
        }
        for (; j + 1 < nr; j += 2, a += 4, b += 5) {
            const floatnum r1 = real[j], r2 = real[j + 1];
            const floatnum t1 = k1 - r1 * (1.0 + k2), t2 = k1 - r2 * (1.0 + k2);
            Multiply2(2.0 * (1.0 - k2) * r1 / t1, -((1.0 + k2) * r1 + k1) / t1, 2.0 * (1.0 - k2) * r2 / t2,
                      -((1.0 + k2) * r2 + k1) / t2, a);
            // Numerators n(1 + m z^-1 + z^-2) with n = (1 + k2) s / t, m = 2 (k2 - 1) / (1 + k2).
            const floatnum n0 = (1.0 + k2) * s / t1 * (1.0 + k2) * s / t2;
            const floatnum m = 2.0 * (k2 - 1.0) / (1.0 + k2);
            b[0] = b[4] = n0;
            b[1] = b[3] = 2.0 * m * n0;
            b[2] = (2.0 + m * m) * n0;
        }
        for (sizenum k = 0; k < npairs; ++k, a += 4, b += 5) {
            const complexnum r = roots[2 * k];
            const floatnum sg = r.re, v = r.re * r.re + r.im * r.im;
            const floatnum q = 1.0 + k2;
            const floatnum den = k1 * k1 - 2.0 * sg * k1 * q + q * q * v;
            a[0] = 4.0 * (sg * k1 * (1.0 - k2) + (k2 * k2 - 1.0) * v) / den;
            a[1] = ((6.0 * k2 * k2 - 4.0 * k2 + 6.0) * v - 2.0 * k1 * k1) / den;
            a[2] = 4.0 * (sg * k1 * (k2 - 1.0) + (k2 * k2 - 1.0) * v) / den;
            a[3] = (k1 * k1 + 2.0 * sg * k1 * q + q * q * v) / den;
            b[0] = b[4] = q * q * s * s / den;
            b[1] = b[3] = 4.0 * (k2 * k2 - 1.0) * s * s / den;
            // Middle term of the squared notch factor: 2 (1 + k2)^2 + 4 (k2 - 1)^2 = 6 k2^2 - 4 k2
            // + 6.
            b[2] = (6.0 * k2 * k2 - 4.0 * k2 + 6.0) * s * s / den;
        }
    });
}
