// Roots of a complex polynomial with their multiplicities: closed forms up to degree
// 2, otherwise the GCD-chain structure, an optional refinement with the structure
// held, and plain companion eigenvalues when either does not hold up.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "numeric/MultRoots.h"
#include "numeric/MultRootsDriver.h"
#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"
#include "utility/NumericHelpers.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

inline bool IsZero(complexnum c) { return c.re == 0.0 && c.im == 0.0; }

// y / x by Smith's method with d = Re x (1 + r^2) (or Im x (1 + r^2)), the rounding
// of the closed forms.
complexnum SmithDiv(complexnum y, complexnum x)
{
    if (std::fabs(x.re) >= std::fabs(x.im)) {
        const floatnum r = x.im / x.re, d = x.re * (1.0 + r * r);
        return {(y.re + r * y.im) / d, (y.im - r * y.re) / d};
    }
    const floatnum r = x.re / x.im, d = x.im * (1.0 + r * r);
    return {(r * y.re + y.im) / d, (r * y.im - y.re) / d};
}

inline complexnum Mul(complexnum x, complexnum y) { return {x.re * y.re - x.im * y.im, x.im * y.re + x.re * y.im}; }
inline floatnum Norm2(complexnum x) { return x.re * x.re + x.im * x.im; }

}  // namespace

namespace {

// The closed form on c + b x + a2 x^2: the sum without cancellation, on a tie b + s.
void QuadraticRoots(complexnum c, complexnum b, complexnum a2, complexnum* root)
{
    const complexnum bb = Mul(b, b), ac = Mul(a2, c);
    const complexnum D = {bb.re - 4.0 * ac.re, bb.im - 4.0 * ac.im};
    complexnum s;
    qxCxSqrt(D.re, D.im, &s.re, &s.im);
    const complexnum plus = {b.re + s.re, b.im + s.im}, minus = {b.re - s.re, b.im - s.im};
    const complexnum q = Norm2(minus) > Norm2(plus) ? minus : plus;
    const complexnum r0 = SmithDiv(q, a2), r1 = SmithDiv(c, q);
    root[0] = {-0.5 * r0.re, -0.5 * r0.im};
    root[1] = {-2.0 * r1.re, -2.0 * r1.im};
}

inline floatnum Larger(complexnum z) { return std::max(std::fabs(z.re), std::fabs(z.im)); }
// Nonzero parts within 2^-240 .. 2^240: the discriminant and the square of its
// modulus (formed by the square root) neither overflow nor underflow.
inline bool Moderate(complexnum z) { return Larger(z) >= 0x1p-240 && Larger(z) <= 0x1p240; }
inline complexnum Scaled(complexnum z, int e) { return {std::ldexp(z.re, e), std::ldexp(z.im, e)}; }

}  // namespace

errnum Quadratic(const complexnum* a, complexnum* root)
{
    const complexnum c = a[0], b = a[1], a2 = a[2];
    if (Moderate(c) && Moderate(a2) && (IsZero(b) || Moderate(b))) {
        QuadraticRoots(c, b, a2, root);
        return 0;
    }
    // Far from 1 the discriminant or the square of its modulus overflows or
    // underflows (1 + 1e-300i x^2 gave the roots 0 and NaN). Solve instead for
    // y = x / 2^k, k balancing a2 against c, with the coefficients scaled by a power
    // of two so that the largest is near 1; powers of two change no digit.
    const int ea = std::ilogb(Larger(a2)), ec = std::ilogb(Larger(c));
    const int k = (ec - ea) / 2;
    int top = std::max(ea + 2 * k, ec);
    if (!IsZero(b)) top = std::max(top, std::ilogb(Larger(b)) + k);
    QuadraticRoots(Scaled(c, -top), Scaled(b, k - top), Scaled(a2, 2 * k - top), root);
    for (int i = 0; i < 2; ++i) root[i] = Scaled(root[i], k);
    return 0;
}

namespace {

struct CxOps {
    static bool HasInfNaN(const complexnum* p, sizenum n) { return qxCxHasInfNaN(p, n) != 0; }
    static bool IsZero(complexnum c) { return ::IsZero(c); }
    static complexnum Linear(complexnum p0, complexnum p1) { return SmithDiv({-p0.re, -p0.im}, p1); }
    static floatnum Modulus(complexnum c) { return CxAbs(c); }
    static complexnum DivReal(complexnum c, floatnum t) { return {c.re / t, c.im / t}; }
    // P reversed into descending powers and made monic.
    static void Descending(const complexnum* P, sizenum N, complexnum* w)
    {
        for (sizenum i = 0; i < N; ++i) w[i] = P[N - 1 - i];
        MonicPoly(w, N);
    }
    static complexnum Pow2(complexnum c, int e) { return {std::ldexp(c.re, e), std::ldexp(c.im, e)}; }
    static floatnum SortKey(complexnum z) { return CxAbs(z); }
};

}  // namespace

errnum qxCxMultPolyRoots(const complexnum* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot,
                         sizenum* nappr, complexnum* root, sizenum* mult, sizenum* nroot)
{
    return kxpoly::MultPolyRootsT<CxOps>(p, n, doRef, tol, approot, nappr, root, mult, nroot);
}
