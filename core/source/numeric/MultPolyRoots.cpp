// Roots of a real polynomial with their multiplicities: closed forms up to degree 2,
// otherwise the GCD-chain structure, an optional refinement with the structure held,
// and plain companion eigenvalues when either does not hold up.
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


// The closed form on c + b x + a2 x^2, the sum that avoids cancellation.
void QuadraticRoots(floatnum c, floatnum b, floatnum a2, complexnum* root)
{
    const floatnum D = b * b - 4.0 * a2 * c;
    if (D >= 0.0) {
        const floatnum q = b > 0.0 ? -b - std::sqrt(D) : std::sqrt(D) - b;
        root[0] = {0.5 * q / a2, 0.0};
        root[1] = {2.0 * c / q, 0.0};
    } else {
        const floatnum re = 0.5 * (-b / a2);
        const floatnum im = 0.5 * std::sqrt(-D) / a2;
        root[0] = {re, im};
        root[1] = {re, -im};
    }
}

// Nonzero magnitudes within 2^-480 .. 2^480: b^2 - 4 a2 c neither overflows nor
// loses a term to underflow.
bool Moderate(floatnum v) { return std::fabs(v) >= 0x1p-480 && std::fabs(v) <= 0x1p480; }

}  // namespace

errnum Quadratic(const floatnum* a, complexnum* root)
{
    const floatnum c = a[0], b = a[1], a2 = a[2];
    if (Moderate(c) && Moderate(a2) && (b == 0.0 || Moderate(b))) {
        QuadraticRoots(c, b, a2, root);
        return 0;
    }
    // Far from 1 the discriminant overflows or underflows (1 + 1e200 x + x^2 gave -inf
    // and 0, 1e300 (1 + x + x^2) NaN parts). Solve instead for y = x / 2^k, k balancing
    // a2 against c, with the coefficients scaled by a power of two so that the largest
    // is near 1; powers of two change no digit.
    const int ea = std::ilogb(a2), ec = std::ilogb(c);
    const int k = (ec - ea) / 2;
    int top = std::max(ea + 2 * k, ec);
    if (b != 0.0) top = std::max(top, std::ilogb(b) + k);
    QuadraticRoots(std::ldexp(c, -top), std::ldexp(b, k - top), std::ldexp(a2, 2 * k - top), root);
    for (int i = 0; i < 2; ++i) root[i] = {std::ldexp(root[i].re, k), std::ldexp(root[i].im, k)};
    return 0;
}

int CompAbsDescend(const void* x, const void* y)
{
    const floatnum a = static_cast<const absroot*>(x)->absv, b = static_cast<const absroot*>(y)->absv;
    if (a > b) return -1;
    if (a < b) return 1;
    return 0;
}

namespace {

struct RealOps {
    static bool HasInfNaN(const floatnum* p, sizenum n) { return qxHasInfNaN(p, n) != 0; }
    static bool IsZero(floatnum c) { return c == 0.0; }
    static complexnum Linear(floatnum p0, floatnum p1) { return {-p0 / p1, 0.0}; }
    static floatnum Modulus(floatnum c) { return std::fabs(c); }
    static floatnum DivReal(floatnum c, floatnum t) { return c / t; }
    // P reversed into descending powers and made monic.
    static void Descending(const floatnum* P, sizenum N, floatnum* w)
    {
        qxReverse(P, N, w);
        MonicPoly(w, N);
    }
    // The squared modulus.
    static floatnum Pow2(floatnum c, int e) { return std::ldexp(c, e); }
    static floatnum SortKey(complexnum z) { return z.re * z.re + z.im * z.im; }
};

}  // namespace

errnum qxMultPolyRoots(const floatnum* p, sizenum n, intnum doRef, floatnum tol, complexnum* approot,
                       sizenum* nappr, complexnum* root, sizenum* mult, sizenum* nroot)
{
    return kxpoly::MultPolyRootsT<RealOps>(p, n, doRef, tol, approot, nappr, root, mult, nroot);
}
