/*
 * Fits a line for least absolute residuals and supplies the paired sort that its median search
 * needs. Two points are solved exactly; more points start from the least-squares line, which the
 * shared median routine refines. That routine calls back into the sort here, which orders values
 * and carries their weights along.
 */
#include <cmath>
#include <cstddef>

#include "curveFit/CurveFit.h"
#include "curveFit/ModelFitWork.h"
#include "curveFit/RobustFits.h"
#include "curveFit/RobustWork.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

inline void Swap(floatnum* a, sizenum i, sizenum j)
{
    const floatnum t = a[i];
    a[i] = a[j];
    a[j] = t;
}

}  // namespace

// Quicksort on arr that moves brr alike, with insertion sort for runs of seven or fewer. istack
// holds waiting ranges as pairs from index 1, so it needs NSTACK + 1 entries; when it runs out,
// the arrays are left partly sorted.
errnum sort2(floatnum* arr, floatnum* brr, sizenum n, int32* istack, sizenum NSTACK)
{
    sizenum l = 0, ir = n - 1, d = 0;
    for (;;) {
        if (ir - l <= 6) {
            for (sizenum j = l + 1; j <= ir; ++j) {
                const floatnum a = arr[j], b = brr[j];
                sizenum i = j;
                while (i > l && arr[i - 1] > a) {
                    arr[i] = arr[i - 1];
                    brr[i] = brr[i - 1];
                    --i;
                }
                arr[i] = a;
                brr[i] = b;
            }
            if (d == 0) return 0;
            ir = istack[d];
            l = istack[d - 1];
            d -= 2;
        } else {
            // Median of three: without NaN, arr[l] <= arr[l + 1] <= arr[ir] holds afterwards, so
            // the pivot at l + 1 has a stop value at both ends and the scans below need no bounds
            // test.
            const sizenum k = l + (ir - l) / 2;
            Swap(arr, k, l + 1);
            Swap(brr, k, l + 1);
            if (arr[l] > arr[ir]) {
                Swap(arr, l, ir);
                Swap(brr, l, ir);
            }
            if (arr[l + 1] > arr[ir]) {
                Swap(arr, l + 1, ir);
                Swap(brr, l + 1, ir);
            }
            if (arr[l] > arr[l + 1]) {
                Swap(arr, l, l + 1);
                Swap(brr, l, l + 1);
            }
            sizenum i = l + 1, j = ir;
            const floatnum a = arr[l + 1], b = brr[l + 1];
            for (;;) {
                do ++i;
                while (arr[i] < a);
                do --j;
                while (arr[j] > a);
                if (j < i) break;
                Swap(arr, i, j);
                Swap(brr, i, j);
            }
            arr[l + 1] = arr[j];
            arr[j] = a;
            brr[l + 1] = brr[j];
            brr[j] = b;
            d += 2;
            if (d > NSTACK) return kx::kBufferExhaustedErr;
            // The larger part waits on the stack and the smaller is sorted next, which keeps the
            // stack depth logarithmic.
            if (ir - i + 1 >= j - l) {
                istack[d] = ir;
                istack[d - 1] = i;
                ir = j - 1;
            } else {
                istack[d] = j - 1;
                istack[d - 1] = l;
                l = i;
            }
        }
    }
}

errnum qxLARLinearFit(floatnum* x, floatnum* y, floatnum* w, sizenum n, floatnum* z, floatnum* slope,
                      floatnum* intercept, floatnum* meanErr, floatnum tol, intnum* maxIter, floatnum absTol)
{
    if (absTol <= 0.0) absTol = 1e-12;
    if (n <= 1) return kx::kFewerThan2Err;
    if (tol <= 0.0) tol = 1e-4;
    // A null maxIter means a budget of 0: with more than two points the least-squares line then
    // comes back unrefined.
    intnum noLimit = 0;
    if (!maxIter) maxIter = &noLimit;

    floatnum s, b, e;
    if (n == 2) {
        const floatnum dx = x[0] - x[1];
        // For (1, 3) and (3, 7), dx = -2, s = -4 / -2 = 2 and b = (7 * 1 - 3 * 3) / -2 = 1.
        s = (y[0] - y[1]) / dx;
        b = (y[1] * x[0] - x[1] * y[0]) / dx;
        *maxIter = 0;
        floatnum f[2] = {s * x[0] + b, s * x[1] + b};
        meanAbsErr(f, y, w, 2, &e);
    } else {
        floatnum s0 = NAN, b0 = NAN;
        errnum err = qxLinearFit(x, y, n, w, nullptr, &s0, &b0, nullptr);
        if (err < 0) return err;
        const floatnum noMax[2] = {INFINITY, INFINITY}, noMin[2] = {-INFINITY, -INFINITY};
        // Stays -1 when the routine returns before storing a count; maxIter then keeps the
        // caller's value.
        intnum passes = -1;
        err = kxcf::LARLineMedians(x, y, w, n, s0, b0, noMax, noMin, tol, *maxIter, absTol, &passes, &s, &b, &e);
        if (passes >= 0) *maxIter = passes;  // also when no error was a number
        if (err != 0) return err;
    }
    *slope = s;
    *intercept = b;
    kxcf::LineOutputs(x, y, n, z, meanErr, s, b, e);
    return 0;
}
