// Closed Newton-Cotes integration of equally spaced samples. Whole panels of the
// chosen rule from the start; the intervals left at the end by a lower rule.
#include <cmath>

#include "numeric/Numeric.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Integrates samples along one axis, then builds two and three dimensions by repeating that.
// qxNumericIntegration checks the rule and sample count and picks one of four kernels; the 2D form
// reduces each row to one number and integrates those, and the 3D form does the same with whole
// pages. This table holds the samples one full panel needs for choices 0 to 3, which also keeps
// the end corrections inside the array.
const sizenum kMinSamples[4] = {2, 3, 4, 5};

double Trapezoid(const floatnum* x, sizenum n, double h)
{
    double s = (x[0] + x[n - 1]) * 0.5;
    for (sizenum i = 1; i < n - 1; ++i) s += x[i];
    return h * s;
}

// An even n leaves one interval, closed by a trapezoid. Samples 0, 1, 4, 9 with h = 1 give 8/3 for
// the panel plus 6.5.
double Simpson(const floatnum* x, sizenum n, double h)
{
    sizenum panels = (n - 1) / 2;
    double s = 0.0;
    for (sizenum k = 0; k < panels; ++k) s += (x[2 * k] + 4 * x[2 * k + 1]) + x[2 * k + 2];
    double r = (h / 3) * s;
    if (n % 2 == 0) r += (x[n - 2] + x[n - 1]) * (h * 0.5);
    return r;
}

double Simpson38(const floatnum* x, sizenum n, double h)
{
    sizenum panels = (n - 1) / 3;
    double s = 0.0;
    for (sizenum k = 0; k < panels; ++k)
        s += 3 * x[3 * k] + 9 * x[3 * k + 1] + 9 * x[3 * k + 2] + 3 * x[3 * k + 3];
    double r = (h / 8) * s;
    // The remainder counts leftover intervals: one takes a trapezoid, two take Simpson. With n = 6
    // the panel ends at x[3] and Simpson covers x[3] to x[5].
    switch ((n - 1) % 3) {
    case 1: r += (x[n - 1] + x[n - 2]) * (h * 0.5); break;
    case 2: r += (x[n - 1] + (x[n - 3] + 4 * x[n - 2])) * h / 3; break;
    default: break;
    }
    return r;
}

double Boole(const floatnum* x, sizenum n, double h)
{
    sizenum panels = (n - 1) / 4;
    double s = 0.0;
    for (sizenum k = 0; k < panels; ++k)
        s += 14 * x[4 * k] + 64 * x[4 * k + 1] + 24 * x[4 * k + 2] + 64 * x[4 * k + 3] + 14 * x[4 * k + 4];
    double r = h * s / 45;
    // Here n itself is tested, so 2, 3 and 0 mean one, two and three leftover intervals. With n =
    // 8 the 3/8 rule covers x[4] to x[7].
    switch (n % 4) {
    case 2: r += 0.5 * (x[n - 1] + x[n - 2]) * h; break;
    case 3: r += (x[n - 3] + (x[n - 1] + 4 * x[n - 2])) * h / 3; break;
    case 0: r += (9 * (x[n - 2] + x[n - 3]) + 3 * (x[n - 1] + x[n - 4])) * h / 8; break;
    default: break;
    }
    return r;
}

}  // namespace

errnum qxNumericIntegration(const floatnum* x, sizenum numpts, floatnum dt, intnum choice, floatnum* result)
{
    // Must come first, since choice indexes kMinSamples.
    if (choice < 0 || choice > 3) return kx::kSelectorErr;
    if (numpts < kMinSamples[choice]) return kx::kInconsistentSizesErr;
    // The sign of dt is dropped, so descending spacing gives the same result as ascending.
    double h = std::fabs(dt);
    switch (choice) {
    case 0: *result = Trapezoid(x, numpts, h); break;
    case 1: *result = Simpson(x, numpts, h); break;
    case 2: *result = Simpson38(x, numpts, h); break;
    default: *result = Boole(x, numpts, h); break;
    }
    return 0;
}

errnum qxNumericIntegration2D(const floatnum* x, sizenum rows, sizenum cols, const floatnum* dx, sizenum n,
                              intnum choice, floatnum* result)
{
    if (rows < 3 || cols < 3) return kx::kInconsistentSizesErr;
    if (n < 2) return kx::kFewerThan2Err;
    if (choice < 0 || choice > 3) return kx::kSelectorErr;
    double* w = nullptr;
    if (ZEBAllocateMem(&w, static_cast<size_t>(rows) * sizeof(double)) != 0) return kx::kOutOfMemoryErr;
    errnum err = 0;
    // Rows are contiguous and use dx[0]; the row integrals then use dx[1]. The first failure ends
    // the loop and skips that second pass.
    for (sizenum r = 0; r < rows && err == 0; ++r)
        err = qxNumericIntegration(x + static_cast<size_t>(r) * cols, cols, dx[0], choice, &w[r]);
    if (err == 0) err = qxNumericIntegration(w, rows, dx[1], choice, result);
    ZEBDisposeMem(w);
    // Errors returned earlier leave *result untouched.
    if (err < 0) *result = iDNaN.d;
    return err;
}

errnum qxNumericIntegration3D(const floatnum* x, sizenum rows, sizenum cols, sizenum pages, const floatnum* dx,
                              sizenum n, intnum choice, floatnum* result)
{
    if (rows < 3 || cols < 3 || pages < 3) return kx::kInconsistentSizesErr;
    if (n < 3) return kx::kFewerThan3Err;
    if (choice < 0 || choice > 3) return kx::kSelectorErr;
    double* w = nullptr;
    if (ZEBAllocateMem(&w, static_cast<size_t>(pages) * sizeof(double)) != 0) return kx::kOutOfMemoryErr;
    const size_t plane = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    errnum err = 0;
    // Each page is a contiguous rows x cols plane, so with 3 x 4 planes page 2 starts at element
    // 24. The 2D call reads dx[0] and dx[1], leaving dx[2] for the pages.
    for (sizenum p = 0; p < pages && err == 0; ++p)
        err = qxNumericIntegration2D(x + p * plane, rows, cols, dx, 2, choice, &w[p]);
    if (err == 0) err = qxNumericIntegration(w, pages, dx[2], choice, result);
    ZEBDisposeMem(w);
    if (err < 0) *result = iDNaN.d;
    return err;
}
