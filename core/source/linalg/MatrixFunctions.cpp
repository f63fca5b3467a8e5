// Matrix exponential (scaling and squaring around a diagonal Pade approximant),
// principal logarithm (eigen route, square-root/Taylor route, perturbed refinement),
// principal square root (Schur method) and integer powers (squaring from the low bit).
#include "linalg/MatrixFunctions.h"

#include <cblas.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "linalg/Eigen.h"
#include "linalg/LAWork.h"
#include "linalg/LUCores.h"
#include "linalg/LinAlg.h"
#include "linalg/SVDCores.h"
#include "linalg/Schur.h"
#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/InputCheck.h"

using kxla::Work;

namespace {

// --- element-wise helpers shared by the real and complex forms -------------------------
inline floatnum Scaled(floatnum v, floatnum s) { return v * s; }
inline complexnum Scaled(complexnum v, floatnum s) { return complexnum{v.re * s, v.im * s}; }
inline floatnum AddScaled(floatnum x, floatnum y, floatnum c) { return x + c * y; }
inline complexnum AddScaled(complexnum x, complexnum y, floatnum c) { return complexnum{x.re + c * y.re, x.im + c * y.im}; }
inline void AddOne(floatnum& v) { v += 1.0; }
inline void AddOne(complexnum& v) { v.re += 1.0; }

// z[i] depends only on x[i] and y[i], so z may be the same array as x or y. Exp relies on this
// when it adds terms into m and D in place; MulScaler allows the same.
template <class T>
errnum Saxpy(T* x, T* y, sizenum n, floatnum c, T* z)
{
    const int64_t nn = int64_t(n) * n;
    for (int64_t i = 0; i < nn; ++i) z[i] = AddScaled(x[i], y[i], c);
    return kx::kNoErr;
}
template <class T>
errnum MulScaler(T* x, sizenum n, floatnum s, T* y)
{
    const int64_t nn = int64_t(n) * n;
    for (int64_t i = 0; i < nn; ++i) y[i] = Scaled(x[i], s);
    return kx::kNoErr;
}

// These overloads let the templates below be written once for real and complex matrices. The
// tolerance 0.0 asks for an exactly diagonal matrix, since the shortcut taken for such input would
// drop even tiny off-diagonal elements.
inline errnum CheckDiag(floatnum* a, sizenum n, intnum* d) { return qxCheckDiag(a, n, 0.0, d); }
inline errnum CheckDiag(complexnum* a, sizenum n, intnum* d) { return qxCxCheckDiag(a, n, 0.0, d); }
inline errnum Norm(floatnum* a, sizenum n, intnum t, floatnum* v) { return qxMatrixNorm(a, n, n, t, v); }
inline errnum Norm(complexnum* a, sizenum n, intnum t, floatnum* v) { return qxCxMatrixNorm(a, n, n, t, v); }
inline errnum Mul(floatnum* x, floatnum* y, sizenum n, floatnum* z) { return qxMatrixMul(x, y, n, n, n, z); }
inline errnum Mul(complexnum* x, complexnum* y, sizenum n, complexnum* z) { return qxMatrixMulCx(x, y, n, n, n, z); }
inline errnum Factor(floatnum* a, sizenum n, sizenum* p, intnum* s) { return qxLUFactor(a, n, p, s); }
inline errnum Factor(complexnum* a, sizenum n, sizenum* p, intnum* s) { return qxCxLU(a, n, p, s); }
// The inverse is written over the LU factors in a, so the factorisation is gone after the call.
inline errnum InvFromLU(floatnum* a, sizenum* p, sizenum n) { return qxLUInvMatrix(a, p, n, a); }
inline errnum InvFromLU(complexnum* a, sizenum* p, sizenum n) { return qxCxLUInvMatrix(a, p, n, a); }
inline errnum Pinv(floatnum* a, sizenum n, floatnum* out) { return qxPseudoInverse(a, n, n, -1.0, out); }
inline errnum Pinv(complexnum* a, sizenum n, complexnum* out) { return qxCxPseudoInverse(a, n, n, -1.0, out); }
inline void ExpOf(floatnum& v) { v = std::exp(v); }
inline void ExpOf(complexnum& v) { qxCxExp(v.re, v.im, &v.re, &v.im); }

template <class T>
inline void Copy(T* dst, const T* src, int64_t count)
{
    kxla::CopyN(dst, src, count);
}

inline bool IsNaN(floatnum v) { return v != v; }
inline bool IsNaN(complexnum v) { return v.re != v.re || v.im != v.im; }
// Tests the off-diagonal elements only, by the rule that a NaN is the one value unequal to itself.
// A NaN on the diagonal does not count here.
template <class T>
bool NaNOffDiagonal(const T* m, sizenum n)
{
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j)
            if (i != j && IsNaN(m[i * n + j])) return true;
    return false;
}

template <class T>
void Identity(T* z, sizenum n)
{
    const int64_t nn = int64_t(n) * n;
    std::memset(static_cast<void*>(z), 0, size_t(nn) * sizeof(T));
    for (int64_t i = 0; i < n; ++i) AddOne(z[i * n + i]);
}

constexpr floatnum kPadeTol = 1e-8;

// accurate false: the degree rule with the tolerance 1e-8 on the unscaled norm; true:
// the degree whose truncation error at the scaled norm is below double precision.
template <class T>
errnum Exp(T* m, sizenum n, bool accurate)
{
    if (n < 1) return kx::kEmptyArrayErr;
    intnum diag = 0;
    CheckDiag(m, n, &diag);
    // The check lets a NaN pass as zero; off the diagonal it is no zero, and the norm
    // then refuses the matrix.
    if (diag && NaNOffDiagonal(m, n)) diag = 0;
    // The exponential of a diagonal matrix is diagonal with the exponentials of its elements, so
    // neither workspace nor scaling is needed and the off-diagonal zeros stay as they are.
    if (diag) {
        for (int64_t i = 0; i < n; ++i) ExpOf(m[i * n + i]);
        return kx::kNoErr;
    }
    const int64_t nn = int64_t(n) * n;
    // One allocation holds four n x n arrays: A the scaled matrix, D the denominator, X the
    // current power of A, tmp the target of products, which must not overlap their operands.
    Work<T> block(4 * nn);
    if (!block.ok()) return kx::kOutOfMemoryErr;
    T* A = block.get();
    T* D = A + nn;
    T* X = D + nn;
    T* tmp = X + nn;

    floatnum norm = 0.0;
    Norm(m, n, 3, &norm);
    // A non-finite norm would make the squaring count meaningless, and above 2^1023
    // the scale itself overflows: both are refused.
    if (!std::isfinite(norm)) return kx::kInfNaNErr;
    int s = 0;
    floatnum scale = 1.0;
    // Picks s so that norm / 2^s falls in about 0.5 to 1. A norm of 5 gives trunc(1 + 2.32) = 3,
    // scale 8 and a scaled norm of 0.625; a norm of 0.5 gives s = 0. Smaller norms skip this block
    // and stay unscaled.
    if (norm >= 0.5) {
        const floatnum sd = std::trunc(1.0 + std::log(norm) / std::log(2.0));
        if (!(sd <= 1023.0)) return kx::kInfNaNErr;
        s = int(sd);
        scale = std::pow(2.0, s);
    }
    MulScaler(m, n, 1.0 / scale, A);
    // From here m no longer holds the input but the numerator I + A/2, while D starts as the
    // denominator I - A/2. A failure further down therefore returns with m already changed.
    MulScaler(A, n, 1.0 / 2.0, m);
    MulScaler(A, n, 1.0 / -2.0, D);
    for (int64_t i = 0; i < n; ++i) {
        AddOne(m[i * n + i]);
        AddOne(D[i * n + i]);
    }
    errnum e = Mul(A, A, n, X);
    if (e < 0) return e;
    // c is the coefficient of A^k, starting with 1/2 for k = 1. For q = 3 the recurrence gives
    // 0.5*2/(5*2) = 1/10 and then 0.1*1/(4*3) = 1/120. The denominator uses the same coefficients
    // with alternating signs, plus at k = 2 and minus at k = 3.
    floatnum c = 0.5, sign = 1.0;
    const intnum q = accurate ? kxla::AccuratePadeDegree(norm / scale) : _ComputePadeIterations(kPadeTol, norm);
    for (intnum k = 2; k <= q; ++k) {
        c = c * floatnum(q - k + 1) / (floatnum(2 * q - k + 1) * floatnum(k));
        Saxpy(m, X, n, c, m);
        Saxpy(D, X, n, sign * c, D);
        // The last term needs no further power of A, so leaving here saves one matrix product.
        if (k == q) break;
        if ((e = Mul(X, A, n, tmp)) < 0) return e;
        Copy(X, tmp, nn);
        sign = -sign;
    }
    Work<sizenum> piv(n);
    if (!piv.ok()) return kx::kOutOfMemoryErr;
    intnum psign = 0;
    // The approximant is D^-1 times the numerator. A is free once the power loop is done, so it
    // takes a copy of the numerator and later serves as one of the two squaring buffers.
    e = Factor(D, n, piv.get(), &psign);
    if (e < 0) return e;
    if ((e = InvFromLU(D, piv.get(), n)) < 0) return e;
    Copy(A, m, nn);
    if ((e = Mul(D, A, n, tmp)) < 0) return e;
    // Square s times, the two buffers taking turns.
    T* cur = tmp;
    T* other = A;
    // Undoes the scaling, since e^M = (e^(M/2^s))^(2^s): with s = 3, three squarings raise the
    // approximant to the eighth power. The swap is needed because a product cannot be written over
    // its own operands; cur ends on the newest result, also when s is 0.
    for (int i = 0; i < s; ++i) {
        if ((e = Mul(cur, cur, n, other)) < 0) return e;
        T* t = cur;
        cur = other;
        other = t;
    }
    Copy(m, cur, nn);
    return kx::kNoErr;
}

// --- integer power ---------------------------------------------------------------------
template <class T>
errnum Pow(const T* x, sizenum n, intnum power, T* z)
{
    // z is written only at the end of a successful path, after x has been read, so an error return
    // leaves z as it was.
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    // |power| as unsigned: INT32_MIN gives 2^31.
    const uint32_t p = power < 0 ? uint32_t(0) - uint32_t(power) : uint32_t(power);
    const T* base = x;
    // For a non-negative power this asks for zero elements, which is why ok() is tested only
    // inside the negative branch.
    Work<T> inv(power < 0 ? nn : 0);
    if (power < 0) {
        if (!inv.ok()) return kx::kOutOfMemoryErr;
        // A negative power is the positive power of the pseudo-inverse, so x^-3 is computed as the
        // cube of it and a singular x is not refused for being singular. Here a non-zero code of
        // either sign stops the routine, while the products below stop only on negative ones.
        errnum e = Pinv(const_cast<T*>(x), n, inv.get());
        if (e != 0) return e;
        base = inv.get();
    }
    // Reached only with power 0: the result is the identity whatever x holds, the zero matrix
    // included.
    if (p == 0) {
        Identity(z, n);
        return kx::kNoErr;
    }
    if (p == 1) {
        Copy(z, base, nn);
        return kx::kNoErr;
    }
    if (p == 2) {
        Work<T> w(2 * nn);
        if (!w.ok()) return kx::kOutOfMemoryErr;
        // The product must not overlap its operands, so the base is copied first and the square is
        // built in the second half of the workspace.
        Copy(w.get(), base, nn);
        errnum e = Mul(w.get(), w.get(), n, w.get() + nn);
        if (e < 0) return e;
        Copy(z, w.get() + nn, nn);
        return kx::kNoErr;
    }
    Work<T> w(3 * nn);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    T* P = w.get();
    T* Tb = P + nn;
    T* R = Tb + nn;
    Copy(P, base, nn);
    // Binary powering: P holds base^(2^bit), R the product of the powers for the bits handled so
    // far, and Tb is spare. factor says whether R holds a real factor yet; bit 0 is settled here,
    // before the loop.
    bool factor = (p & 1u) != 0;
    if (factor)
        Copy(R, base, nn);
    else
        Identity(R, n);
    // p is at least 3 here, so L is at least 1 and the top set bit is handled in the last pass.
    // For p = 5 the passes give x^2 (bit clear, R stays x) and x^4 (bit set, R becomes x^4 * x =
    // x^5).
    const intnum L = kxla::Log2U(p);
    for (intnum bit = 1; bit <= L; ++bit) {
        errnum e = Mul(P, P, n, Tb);
        if (e < 0) return e;
        if ((p >> bit) & 1u) {
            // At the lowest set bit R is still the identity, so copying the power replaces a
            // product with it. For p = 6 this happens at bit 1, and bit 2 then multiplies x^4 by
            // x^2.
            if (!factor) {
                Copy(P, Tb, nn);
            } else if ((e = Mul(Tb, R, n, P)) < 0) {
                return e;
            }
            // P was just overwritten with the new product and becomes R, the new square in Tb
            // becomes P, and the old R becomes the spare. Moving pointers avoids copying matrices;
            // all three must change together or two names would share one buffer.
            T* written = P;
            P = Tb;
            Tb = R;
            R = written;
            factor = true;
        } else {
            T* t = P;
            P = Tb;
            Tb = t;
        }
    }
    Copy(z, R, nn);
    return kx::kNoErr;
}

// --- logarithm helpers -------------------------------------------------------------------
constexpr floatnum kLnTol = 1e-12;
// Last power kept in the logarithm series. For a scalar distance of 0.1 from 1, the first term
// left out is 0.1^11/11, about 9e-13, before the factor 2^k is applied.
constexpr intnum kTaylorDegree = 10;
constexpr floatnum kTaylorTolerance = 0.1;
constexpr int kNewtonSteps = 2;

inline complexnum Sub(complexnum a, complexnum b) { return complexnum{a.re - b.re, a.im - b.im}; }
inline complexnum CAdd(complexnum a, complexnum b) { return complexnum{a.re + b.re, a.im + b.im}; }
inline complexnum CMul(complexnum a, complexnum b)
{
    return complexnum{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}


// ln z in place; exact zero gives -20060. The scalar logarithm squares the modulus,
// which overflows beyond about 1e154 (an infinite logarithm) and underflows below about
// 1e-162 (refused as zero): such a z is brought near 1 by a power of two first and
// k*ln 2 added back. Values within 2^+-500 take the scalar logarithm unchanged.
errnum ElementLn(complexnum& z)
{
    if (z.re == 0.0 && z.im == 0.0) return kx::kComplexZeroErr;
    const floatnum m = std::fmax(std::fabs(z.re), std::fabs(z.im));
    int k = 0;
    complexnum w = z;
    if (m > 0x1p500 || m < 0x1p-500) {
        // frexp returns k with m = f * 2^k and f in [0.5, 1), so the larger component of w lands
        // there. For z = 2^600, k is 601, w is 0.5, and -ln 2 + 601 ln 2 gives 600 ln 2. A
        // positive scale leaves the angle alone, so only the real part is corrected.
        std::frexp(m, &k);
        w = complexnum{std::ldexp(z.re, -k), std::ldexp(z.im, -k)};
    }
    errnum e = qxCxLn(w.re, w.im, &z.re, &z.im);
    if (e < 0) return e;
    if (k != 0) z.re += floatnum(k) * 0.69314718055994530942;
    return kx::kNoErr;
}
errnum ElementsLn(complexnum* v, int64_t count)
{
    // Stops at the first element that fails; the elements before it have already been replaced by
    // their logarithms.
    for (int64_t i = 0; i < count; ++i)
        if (errnum e = ElementLn(v[i])) return e;
    return kx::kNoErr;
}

// out = e^L (a copy of L exponentiated), judged with the accurate degree.
errnum ExpInto(const complexnum* L, sizenum n, complexnum* out)
{
    Copy(out, L, int64_t(n) * n);
    return kxla::CxMatrixExpAccurate(out, n);
}

}  // namespace

// --- exponential -------------------------------------------------------------------------
intnum _ComputePadeIterations(floatnum _tolr, floatnum _norm)
{
    // Finds the smallest q whose error term c satisfies e^c * c <= bound, with c = 2^(3-2q) (q!)^2
    // / ((2q)! (2q+1)!). For tolerance 1e-8 and norm 1 the bound is about 3.7e-9 and c runs 1/6,
    // 1/1440, 1.2e-6, 1.2e-9, so q = 4. When exp(_norm) overflows the bound is 0 and the loop ends
    // once c has underflowed to 0.
    const floatnum bound = _tolr / (std::exp(_norm) * _norm);
    intnum q = 1;
    floatnum c = 1.0 / 6.0, v = 3.0;
    while (std::exp(c) * c > bound) {
        q = q + 1;
        const floatnum t = 2.0 * q;
        c = c * v * q * q;
        floatnum k = std::trunc(v);
        // v enters as 2q-1, so this loop runs twice, dividing by (2q-1)^2 and (2q)^2. The factor v
        // above cancels one 2q-1, and the lines after the loop supply the remaining 1/4 and
        // 1/(2q+1).
        while (t >= k) {
            c = c / (k * k);
            k = k + 1.0;
        }
        v = t + 1.0;
        c = 0.25 * c / v;
    }
    return q;
}

errnum MatrixSaxpy(floatnum* x, floatnum* y, sizenum n, floatnum c, floatnum* z) { return Saxpy(x, y, n, c, z); }
errnum MatrixMulScaler(floatnum* x, sizenum n, floatnum scaler, floatnum* y) { return MulScaler(x, n, scaler, y); }
errnum MatrixDivideScaler(floatnum* x, sizenum n, floatnum scaler, floatnum* y)
{
    // The reciprocal is formed once and multiplied in. A zero scaler is not refused: the factor
    // becomes infinite and zero elements turn into NaN.
    return MulScaler(x, n, 1.0 / scaler, y);
}
errnum CxMatrixSaxpy(complexnum* x, complexnum* y, sizenum n, floatnum c, complexnum* z) { return Saxpy(x, y, n, c, z); }
errnum CxMatrixMulScaler(complexnum* x, sizenum n, floatnum scaler, complexnum* y)
{
    return MulScaler(x, n, scaler, y);
}
errnum CxMatrixDivideScaler(complexnum* x, sizenum n, floatnum scaler, complexnum* y)
{
    return MulScaler(x, n, 1.0 / scaler, y);
}

errnum qxMatrixExp(floatnum* _matrix, sizenum n) { return Exp(_matrix, n, false); }
errnum qxCxMatrixExp(complexnum* _matrix, sizenum n) { return Exp(_matrix, n, false); }

namespace kxla {
intnum AccuratePadeDegree(floatnum theta)
{
    // c_q = (q!)^2 / ((2q)! (2q+1)!), the leading error term of the (q, q) approximant.
    floatnum c = 1.0 / 12.0, t = theta * theta * theta;
    intnum q = 1;
    while (q < 20 && c * t >= 0x1p-53) {
        ++q;
        const floatnum qq = q;
        c = c * qq * qq / ((2 * qq) * (2 * qq - 1) * (2 * qq + 1) * (2 * qq));
        t *= theta * theta;
    }
    return q;
}
errnum CxMatrixExpAccurate(complexnum* m, sizenum n) { return Exp(m, n, true); }

// Floor of the base-2 logarithm, -1 for 0; 10 gives 3. The 64-bit v keeps v * 2 from wrapping for
// n of 2^31 and above, a value Pow passes for a power of INT32_MIN.
intnum Log2U(uint32_t n)
{
    if (n == 0) return -1;
    intnum k = 0;
    for (uint64_t v = 1; v * 2 <= n; v *= 2) ++k;
    return k;
}
intnum Log2(intnum n) { return n <= 0 ? -1 : Log2U(uint32_t(n)); }
}  // namespace kxla

// --- power ---------------------------------------------------------------------------------
errnum qxMatrixPow(const floatnum* x, sizenum order, intnum power, floatnum* z) { return Pow(x, order, power, z); }
errnum qxCxMatrixPow(const complexnum* x, sizenum order, intnum power, complexnum* z)
{
    return Pow(x, order, power, z);
}

// --- square root ---------------------------------------------------------------------------
namespace {
// Principal root of a diagonal element. The scalar root squares the modulus, which
// overflows beyond about 1e154 and counts values below about 1e-162 as zero; such an
// element is brought near 1 by an even power of two first, so the root scales back
// exactly. Elements within 2^+-500 take the scalar root unchanged.
void DiagonalRoot(complexnum t, complexnum* r)
{
    const floatnum m = std::fmax(std::fabs(t.re), std::fabs(t.im));
    int k = 0;
    if (m > 0x1p500 || (m > 0.0 && m < 0x1p-500)) {
        int ex = 0;
        std::frexp(m, &ex);
        // The exponent removed from t is 2k, so the root is off by exactly 2^k. For t = 2^601, ex
        // is 602 and k is 301; the root of 2^-1 times 2^301 is 2^300.5. An odd ex leaves its spare
        // factor of 2 inside t.
        k = ex / 2;
        t = complexnum{std::ldexp(t.re, -2 * k), std::ldexp(t.im, -2 * k)};
    }
    qxCxSqrt(t.re, t.im, &r->re, &r->im);
    r->re = std::ldexp(r->re, k);
    r->im = std::ldexp(r->im, k);
}
}  // namespace

// Solves R*R = T for an upper triangular R; elements of T below the diagonal are not read. From
// t_ij = sum of r_ik * r_kj over k = i..j follows r_ij = (t_ij - the inner terms) / (r_ii + r_jj).
// For T = [4 5; 0 9] the diagonal roots are 2 and 3 and r_01 = 5/(2+3) = 1.
errnum _qxTriMatrixSqrt(complexnum* T, sizenum n, complexnum* R)
{
    const int64_t N = n;
    std::memset(static_cast<void*>(R), 0, size_t(N * N) * sizeof(complexnum));
    for (int64_t j = 0; j < N; ++j) {
        DiagonalRoot(T[j * N + j], &R[j * N + j]);
        // Row i needs the elements of column j below it and the rows of earlier columns, so i must
        // run upwards from the diagonal and j from left to right.
        for (int64_t i = j - 1; i >= 0; --i) {
            complexnum s = T[i * N + j];
            for (int64_t k = i + 1; k <= j - 1; ++k) s = Sub(s, CMul(R[i * N + k], R[k * N + j]));
            const complexnum d = CAdd(R[i * N + i], R[j * N + j]);
            complexnum& rij = R[i * N + j];
            // Two vanishing diagonal roots, as with a repeated zero eigenvalue, would make this
            // 0/0. When the numerator vanishes too, 0 satisfies the equation within the tolerance
            // and is taken.
            if (std::fabs(d.re) + std::fabs(d.im) < 1e-12 && std::fabs(s.re) + std::fabs(s.im) < 1e-12)
                rij = complexnum{0.0, 0.0};
            else
                qxCxDiv(s.re, s.im, d.re, d.im, &rij.re, &rij.im);
        }
    }
    return kx::kNoErr;
}

errnum qxCxMatrixSqrt(complexnum* _matrix, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    if (qxCxHasInfNaN(_matrix, sizenum(nn))) return kx::kInfNaNErr;
    Work<complexnum> block(3 * nn + n);
    if (!block.ok()) return kx::kOutOfMemoryErr;
    complexnum* Q = block.get();
    complexnum* T = Q + nn;
    complexnum* R = T + nn;
    complexnum* ev = R + nn;
    errnum e = qxCxSchur(_matrix, n, 4, nullptr, nullptr, Q, T, ev);
    if (e != 0) return e;
    errnum warn = kx::kNoErr;
    // Raises a warning without stopping: the root is still computed and written. The n != 1 test
    // keeps ev[n - 2] inside the array.
    if (n != 1 && std::fabs(ev[n - 2].re) + std::fabs(ev[n - 2].im) < 1e-12) warn = kx::kPrecisionLossWarn;
    _qxTriMatrixSqrt(T, n, R);
    // With the input equal to Q T Q^H its root is Q R Q^H, because the inner Q^H Q cancels on
    // squaring. T is spent once R exists, so it takes Q*R, and R then takes the finished product;
    // this order avoids another buffer.
    if ((e = qxMatrixMulCx(Q, R, n, n, n, T)) != 0) return e;
    const complexnum one{1.0, 0.0}, zero{0.0, 0.0};
    cblas_zgemm(CblasRowMajor, CblasNoTrans, CblasConjTrans, n, n, n, &one, T, n, Q, n, &zero, R, n);
    Copy(_matrix, R, nn);
    return warn;
}

// The result is complex even for real input, since a negative eigenvalue has an imaginary root:
// the 1 x 1 matrix -4 gives 2i. mtrxSqrt carries the complex copy in and the root out.
errnum qxMatrixSqrt(floatnum* _matrix, sizenum n, complexnum* mtrxSqrt)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    for (int64_t i = 0; i < nn; ++i) mtrxSqrt[i] = complexnum{_matrix[i], 0.0};
    return qxCxMatrixSqrt(mtrxSqrt, n);
}

// --- logarithm ------------------------------------------------------------------------------
floatnum _qxCxabs(complexnum a) { return std::sqrt(a.re * a.re + a.im * a.im); }

// Largest element difference divided by the sum of the two largest moduli, hence a relative
// measure of at most about 1: largest elements 2 and 2.002 differing by 0.002 give about 0.0005.
// Two zero matrices give 0/0, a NaN, which fails every "less than tolerance" test.
errnum _qxCxMatrixDis(complexnum* matrix1, complexnum* matrix2, sizenum n, floatnum* distance)
{
    if (n < 1) {
        *distance = 0.0;
        return kx::kEmptyArrayErr;
    }
    const int64_t nn = int64_t(n) * n;
    if (qxCxHasInfNaN(matrix1, sizenum(nn)) || qxCxHasInfNaN(matrix2, sizenum(nn))) {
        *distance = std::nan("");
        return kx::kInfNaNErr;
    }
    floatnum dmax = 0.0, m1 = 0.0, m2 = 0.0;
    for (int64_t i = 0; i < nn; ++i) {
        // Guarded moduli: plain squares would turn elements beyond about 1e154 into an
        // infinite (and the quotient into a NaN) distance.
        const complexnum df = Sub(matrix1[i], matrix2[i]);
        dmax = std::fmax(dmax, kx::GuardedModulus(df.re, df.im));
        m1 = std::fmax(m1, kx::GuardedModulus(matrix1[i].re, matrix1[i].im));
        m2 = std::fmax(m2, kx::GuardedModulus(matrix2[i].re, matrix2[i].im));
    }
    *distance = dmax / (m1 + m2);
    return kx::kNoErr;
}

// Eigen route: with matrix = V diag(ev) V^-1 the logarithm is V diag(ln ev) V^-1. The error codes
// matter to qxCxMatrixLn, which picks its fallback by them: a zero eigenvalue, badly conditioned
// eigenvectors and a singular V are told apart.
errnum _qxCxMatrixLn(complexnum* matrix, sizenum n, complexnum* matrixln)
{
    const int64_t nn = int64_t(n) * n;
    Work<complexnum> w(2 * nn + n);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    complexnum* V = w.get();
    complexnum* Vi = V + nn;
    complexnum* ev = Vi + nn;
    errnum e = qxCxGenEigenVectorValue(matrix, n, 1, ev, V);
    if (e < 0) return e;
    floatnum cond = 0.0;
    if ((e = qxCxConditionNumber(V, n, n, 0, &cond)) < 0) return e;
    // Nearly dependent eigenvectors would ruin the inverse of V. The negated comparison also sends
    // a NaN condition number this way.
    if (!(cond <= 1e14)) return kx::kReorderErr;
    if ((e = ElementsLn(ev, n)) < 0) return e;
    if ((e = qxCxInvMatrixLUDri(V, n, Vi)) < 0) return e;
    // Scaling column k of V by the k-th logarithm is the product V diag(ln ev) without a separate
    // diagonal matrix.
    for (int64_t i = 0; i < n; ++i)
        for (int64_t k = 0; k < n; ++k) V[i * n + k] = CMul(V[i * n + k], ev[k]);
    return qxMatrixMulCx(V, Vi, n, n, n, matrixln);
}

// Uses ln A = 2^k ln(A^(1/2^k)): square roots bring R near I, where ln R = -(Y + Y^2/2 + Y^3/3 +
// ...) with Y = I - R converges fast. For the scalar 2 the roots 1.414, 1.189, 1.0905 give k = 3,
// and 8 * ln 1.0905 is 0.693. matrixln must not be the input, as it serves as scratch from the
// start.
errnum _qxCxMatrixLn_Taylor(complexnum* matrix, sizenum n, complexnum* matrixln, intnum degree, floatnum tolerance)
{
    const int64_t nn = int64_t(n) * n;
    Work<complexnum> w(3 * nn);
    if (!w.ok()) return kx::kOutOfMemoryErr;
    complexnum* I = w.get();
    complexnum* R = I + nn;
    complexnum* Y = R + nn;
    qxCxIdentityMatrix(n, I);
    auto distFromI = [&](const complexnum* M, floatnum* d) {
        for (int64_t i = 0; i < nn; ++i) matrixln[i] = Sub(M[i], I[i]);
        return qxCxMatrixNorm(matrixln, n, n, 2, d);
    };
    // The triangular root drops pairs below 1e-12 outright, which turns the roots of a
    // matrix whose elements all lie below about 1e-24 into wrong ones: such a matrix is
    // brought near 1 by a power of two, and shift*ln 2 added to the diagonal at the end.
    floatnum mx = 0.0;
    for (int64_t i = 0; i < nn; ++i) mx = std::fmax(mx, std::fmax(std::fabs(matrix[i].re), std::fabs(matrix[i].im)));
    int shift = 0;
    if (mx > 0.0 && mx < 0x1p-64) std::frexp(mx, &shift);
    Copy(R, matrix, nn);
    if (shift != 0)
        for (int64_t i = 0; i < nn; ++i) R[i] = complexnum{std::ldexp(R[i].re, -shift), std::ldexp(R[i].im, -shift)};
    floatnum d = 0.0;
    errnum e = distFromI(R, &d);
    if (e < 0) return e;
    int k = 0;
    // Positive codes from the square root are warnings and do not stop the loop. If 100 roots have
    // been taken, k is 100 and the test below reports no convergence.
    while (d > tolerance && k <= 99) {
        if ((e = qxCxMatrixSqrt(R, n)) < 0) break;
        if ((e = distFromI(R, &d)) < 0) break;
        ++k;
    }
    if (e < 0) return e;
    if (k > 99) return kx::kNoConvergenceErr;
    for (int64_t i = 0; i < nn; ++i) Y[i] = Sub(I[i], R[i]);
    Copy(matrixln, Y, nn);
    complexnum* P = I;
    Copy(P, Y, nn);
    complexnum* tmp = R;
    e = kx::kNoErr;
    for (intnum j = 1; j <= degree - 1; ++j) {
        // After pass j, P holds Y^(j+1) and is added with weight 1/(j+1); a degree of 10 thus ends
        // with Y^10/10.
        if ((e = qxMatrixMulCx(P, Y, n, n, n, tmp)) < 0) break;
        Copy(P, tmp, nn);
        const floatnum f = 1.0 / floatnum(j + 1);
        for (int64_t i = 0; i < nn; ++i) matrixln[i] = AddScaled(matrixln[i], P[i], f);
    }
    // One factor does two jobs: the minus sign belongs to the series in I - R, and 2^k undoes the
    // k square roots.
    const floatnum scale = -std::ldexp(1.0, k);
    for (int64_t i = 0; i < nn; ++i) matrixln[i] = Scaled(matrixln[i], scale);
    if (shift != 0)
        for (int64_t i = 0; i < n; ++i) matrixln[i * n + i].re += floatnum(shift) * 0.69314718055994530942;
    return e;
}

errnum qxMatrixLn(floatnum* _matrix, sizenum n, complexnum* logM)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    for (int64_t i = 0; i < nn; ++i) logM[i] = complexnum{_matrix[i], 0.0};
    return qxCxMatrixLn(logM, n);
}

// Replaces A by its principal logarithm. The eigen route's answer is checked by exponentiating it
// back; if that misses A, a slightly perturbed matrix is tried, then a few Newton corrections. A
// keeps the input as the reference for these checks until a result is accepted, or the best one is
// returned with a precision warning.
errnum qxCxMatrixLn(complexnum* A, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    const int64_t nn = int64_t(n) * n;
    if (qxCxHasInfNaN(A, sizenum(nn))) return kx::kInfNaNErr;
    if (n == 1) return ElementsLn(A, 1);
    intnum diag = 0;
    errnum e = qxCxCheckDiag(A, n, 0.0, &diag);
    if (e < 0) return e;
    // Element by element in place; an error at a later element leaves the earlier ones already
    // replaced.
    if (diag) {
        for (int64_t i = 0; i < n; ++i) {
            if ((e = ElementLn(A[i * n + i])) < 0) return e;
        }
        return kx::kNoErr;
    }
    Work<complexnum> first(2 * nn);
    if (!first.ok()) return kx::kOutOfMemoryErr;
    complexnum* L = first.get();
    complexnum* E = L + nn;
    std::memset(static_cast<void*>(L), 0, size_t(2 * nn) * sizeof(complexnum));

    e = _qxCxMatrixLn(A, n, L);
    if (e < 0) {
        // These two codes mean the eigen route cannot serve this matrix, so the square-root route
        // takes over. Its own failures are all reported as kComplexZeroErr, and a success after a
        // zero eigenvalue still carries a warning.
        if (e == kx::kComplexZeroErr || e == kx::kReorderErr) {
            const bool zeroEigen = e == kx::kComplexZeroErr;
            e = _qxCxMatrixLn_Taylor(A, n, L, kTaylorDegree, kTaylorTolerance);
            if (e >= 0) Copy(A, L, nn);
            if (e < 0) return kx::kComplexZeroErr;
            return zeroEigen && e == 0 ? kx::kZeroPivotWarn : e;
        }
        if (e != kx::kSingularErr) return e;
        // V not invertible: refine from L = 0.
        std::memset(static_cast<void*>(L), 0, size_t(nn) * sizeof(complexnum));
    }
    floatnum d = 0.0;
    // Accepts L only if e^L reproduces A to a relative 1e-12. This also judges the zero L set
    // above for a singular V, whose exponential is the identity.
    if ((e = ExpInto(L, n, E)) < 0) return e;
    if ((e = _qxCxMatrixDis(A, E, n, &d)) < 0) return e;
    if (d < kLnTol) {
        Copy(A, L, nn);
        return kx::kNoErr;
    }
    Work<complexnum> second(3 * nn);
    if (!second.ok()) return kx::kOutOfMemoryErr;
    complexnum* Einv = second.get();
    complexnum* Delta = Einv + nn;
    complexnum* Lbest = Delta + nn;
    Copy(Lbest, L, nn);
    floatnum dbest = d;

    // A fixed perturbation from the logistic map: the same on every call.
    floatnum r = 0.142857;
    // 4r(1-r) keeps r within 0 to 1, so each component moves by at most 1e-12/n. Such a shift
    // generally separates repeated eigenvalues, which gives eigenvectors that can be inverted.
    const floatnum amp = kLnTol / floatnum(n);
    for (int64_t i = 0; i < nn; ++i) {
        r = 4.0 * r * (1.0 - r);
        E[i].re = A[i].re + r * amp;
        r = 4.0 * r * (1.0 - r);
        E[i].im = A[i].im + r * amp;
    }
    // E goes in as the perturbed matrix and is then reused for e^L. The distance is measured
    // against A itself, so the perturbation counts as error too.
    if ((e = _qxCxMatrixLn(E, n, L)) < 0) return e;
    if ((e = ExpInto(L, n, E)) < 0) return e;
    if ((e = _qxCxMatrixDis(A, E, n, &d)) < 0) return e;
    if (d < kLnTol) {
        Copy(A, L, nn);
        return kx::kNoErr;
    }
    if (d < dbest) {
        dbest = d;
        Copy(Lbest, L, nn);
    }
    bool accepted = false;
    // Newton step for e^L = A: Delta = (E - A) E^-1, then L - Delta. For A = 2 and L = 0.7, E is
    // 2.01375, Delta is 0.00683 and L becomes 0.69317. E must be inverted before the difference
    // overwrites it.
    for (int it = 0; it < kNewtonSteps; ++it) {
        if ((e = qxCxInvMatrixLUDri(E, n, Einv)) < 0) return e;
        for (int64_t i = 0; i < nn; ++i) E[i] = Sub(E[i], A[i]);
        if ((e = qxMatrixMulCx(E, Einv, n, n, n, Delta)) < 0) return e;
        // Leaves before L is touched, so the result falls back to Lbest.
        if (qxCxHasInfNaN(Delta, sizenum(nn))) break;
        bool small = true;
        for (int64_t i = 0; i < nn; ++i) {
            L[i] = Sub(L[i], Delta[i]);
            // Real and imaginary parts are tested separately. The <= lets a zero correction of a
            // zero element pass, and the negation makes a NaN count as not small.
            if (!(std::fabs(Delta[i].re) <= std::fabs(L[i].re) * kLnTol &&
                  std::fabs(Delta[i].im) <= std::fabs(L[i].im) * kLnTol))
                small = false;
        }
        if (small) {
            accepted = true;
            break;
        }
        if ((e = ExpInto(L, n, E)) < 0) return e;
        if ((e = _qxCxMatrixDis(A, E, n, &d)) < 0) return e;
        if (d < kLnTol) {
            accepted = true;
            break;
        }
        // A step that brings no improvement ends the refinement; L is then no better than Lbest,
        // which is what gets returned.
        if (d >= dbest) break;
        dbest = d;
        Copy(Lbest, L, nn);
    }
    if (accepted) {
        Copy(A, L, nn);
        return kx::kNoErr;
    }
    Copy(A, Lbest, nn);
    return kx::kPrecisionLossWarn;
}
