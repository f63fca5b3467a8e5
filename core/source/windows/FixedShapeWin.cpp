// Fixed-shape windows, periodic: zero at sample 0, peak at n/2, w[n-k] = w[k].
#include <cmath>

#include "windows/WindowKernel.h"
#include "windows/Windows.h"

namespace {

template <class T>
errnum TriWin(T* x, sizenum n)
{
    if (n < 1) return kx::kEmptyArrayErr;
    kxwin::SetZero(x[0]);
    // For even n the last step has k equal to n - k and scales the middle twice, harmlessly, since
    // its factor is exactly 1. For n = 5 the factors are 0, 0.4, 0.8, 0.8, 0.4.
    for (sizenum k = 1; k <= n / 2; ++k) {
        const floatnum w = static_cast<floatnum>(k + k) / n;
        kxwin::MulBy(x[k], w);
        kxwin::MulBy(x[n - k], w);
    }
    return 0;
}

// The samples k = 1 .. h-1 from value(k, c_k, s_k), with c_k, s_k the cosine and
// sine of 2 pi k / n by rotation, mirrored; for even n the middle from middle(c, s)
// after one more rotation. w[0] = 0.
template <class Value, class Middle>
void RotatedShape(floatnum* w, sizenum n, Value value, Middle middle)
{
    w[0] = 0.0;
    const floatnum theta = 2.0 * M_PI / n;
    const floatnum ct = std::cos(theta), st = std::sin(theta);
    floatnum c = ct, s = st;
    // Leaves the middle sample out of the loop: n = 6 gives h = 3, so k = 1, 2 are mirrored to 5,
    // 4 and sample 3 is set below; n = 5 has no middle.
    const sizenum h = (n + 1) / 2;
    for (sizenum k = 1; k < h; ++k) {
        // c and s already hold the angle for k = 1, so rotation starts at k = 2. The old cosine is
        // kept in cp because the new sine needs it too.
        if (k > 1) {
            const floatnum cp = c;
            c = cp * ct - s * st;
            s = cp * st + s * ct;
        }
        w[k] = w[n - k] = value(k, c, s);
    }
    if (n % 2 == 0) {
        const floatnum cp = c;
        // For n = 2 the loop has not run and c, s already stand at the middle angle, so another
        // rotation would overshoot.
        if (h > 1) {
            c = cp * ct - s * st;
            s = cp * st + s * ct;
        }
        w[n / 2] = middle(c, s);
    }
}

void BartHannCoef(floatnum* w, sizenum n)
{
    if (n == 2) {
        w[0] = 0.0;
        w[1] = 1.0;
        return;
    }
    auto value = [n](sizenum k, floatnum c, floatnum) {
        // For n = 4, k = 1 the cosine is 0 and the weight is 0.62 - 0.48 * 0.25 = 0.5; at k = 2 it
        // is 0.62 + 0.38 = 1.
        return (std::fabs(static_cast<floatnum>(k) / n - 0.5) * (-0.48) + 0.62) + (-0.38 * c);
    };
    RotatedShape(w, n, value, [&](floatnum c, floatnum s) { return value(n / 2, c, s); });
}

void BohmanCoef(floatnum* w, sizenum n)
{
    if (n == 2) {
        w[0] = 0.0;
        w[1] = 1.0;
        return;
    }
    // The weight is s / pi - (2k / n) * c. At the middle s is about 0 and c about -1, which gives
    // the peak of 1.
    RotatedShape(
        w, n, [n](sizenum k, floatnum c, floatnum s) { return s * 0.3183098861837907 + ((-2.0 * k) / n) * c; },
        [n](floatnum c, floatnum s) { return s / M_PI + ((-2.0 * (n / 2)) / n) * c; });
}

// Samples 1 .. ceil(n/2)-1 from f(k), mirrored; w[0] = 0 and for even n the middle 1.
template <class F>
void MirroredShape(floatnum* w, sizenum n, F f)
{
    w[0] = 0.0;
    const sizenum h = (n + 1) / 2;
    for (sizenum k = 1; k < h; ++k) w[k] = w[n - k] = f(k);
    if (n % 2 == 0) w[n / 2] = 1.0;
}

void ParzenCoef(floatnum* w, sizenum n)
{
    const floatnum h = n / 2.0;
    const floatnum a = 6.0 / h / h;
    const floatnum b = a / h;
    MirroredShape(w, n, [&](sizenum k) {
        const floatnum d = std::fabs(k - h);
        // d is the distance from the peak, and the two cubics meet at d = h / 2. For n = 8, k = 2,
        // d = 2 the inner one gives 0.75 + 1 - 1.5 = 0.25, and the outer one 2 * 0.5^3, also 0.25.
        if (d <= h / 2.0) return b * (d * d * d) + (1.0 - a * (d * d));
        const floatnum u = 1.0 - d / h;
        return 2.0 * (u * u * u);
    });
}

void WelchCoef(floatnum* w, sizenum n)
{
    const floatnum h = n / 2.0;
    const floatnum r = 1.0 / h / h;
    // A parabola in the distance from the centre: for n = 4, k = 1 it gives 1 - 1 * 0.25 = 0.75.
    MirroredShape(w, n, [&](sizenum k) { return 1.0 - (k - h) * (k - h) * r; });
}

// The frame of the four windows computed into a work array.
template <class T>
errnum ShapeWin(T* x, sizenum n, T* y, void (*coefFn)(floatnum*, sizenum))
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) return 0;
    kxwin::Work w(n);
    if (w.err() != 0) return w.err();
    // The weights are complete before any sample is written, so a failed workspace request leaves
    // x and y as they were.
    coefFn(w.get(), n);
    if (!y) y = x;
    for (sizenum i = 0; i < n; ++i) {
        // Working on a copy keeps x intact when y is a separate array, and still allows y to be x.
        T v = x[i];
        kxwin::MulBy(v, w[i]);
        y[i] = v;
    }
    return 0;
}

}  // namespace

errnum qxTriWin(floatnum* x, sizenum n) { return TriWin(x, n); }
errnum qxCxTriWin(complexnum* x, sizenum n) { return TriWin(x, n); }
// The real and complex entry points pass the same coefficient function, so both apply identical
// weights; a null y means the result replaces x.
errnum qxBartHannWin(floatnum* x, sizenum n, floatnum* y) { return ShapeWin(x, n, y, BartHannCoef); }
errnum qxCxBartHannWin(complexnum* x, sizenum n, complexnum* y) { return ShapeWin(x, n, y, BartHannCoef); }
errnum qxBohmanWin(floatnum* x, sizenum n, floatnum* y) { return ShapeWin(x, n, y, BohmanCoef); }
errnum qxCxBohmanWin(complexnum* x, sizenum n, complexnum* y) { return ShapeWin(x, n, y, BohmanCoef); }
errnum qxParzenWin(floatnum* x, sizenum n, floatnum* y) { return ShapeWin(x, n, y, ParzenCoef); }
errnum qxCxParzenWin(complexnum* x, sizenum n, complexnum* y) { return ShapeWin(x, n, y, ParzenCoef); }
errnum qxWelchWin(floatnum* x, sizenum n, floatnum* y) { return ShapeWin(x, n, y, WelchCoef); }
errnum qxCxWelchWin(complexnum* x, sizenum n, complexnum* y) { return ShapeWin(x, n, y, WelchCoef); }
