// Running median with zeros beyond both ends. The window is kept sorted from one
// output to the next: the leaving value is removed and the entering one inserted.
// NaNs sit at the front of the sorted window (where the sort puts them) and are
// counted; a window holding one gives NaN, as the median of such a set is.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "filters/Smoothing.h"
#include "statistics/Statistics.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

struct Window {
    floatnum* s;          // order values, NaNs first, the rest ascending
    int64_t order;
    int64_t nans;         // NaNs at the front of s
    floatnum* oldvalues;  // ring of the last rLeft inputs
    int64_t rLeft;
    int64_t oldindex;
};

// The input that leaves the window rLeft samples after x entered it.
floatnum ShiftOld(Window& w, floatnum x)
{
    if (w.rLeft == 0) return x;
    const floatnum old = w.oldvalues[w.oldindex];
    w.oldvalues[w.oldindex] = x;
    w.oldindex = (w.oldindex + 1) % w.rLeft;
    return old;
}

floatnum computeMedian(const Window& w)
{
    if (w.nans > 0) return std::nan("");
    const int64_t mid = w.order / 2;
    return (w.order & 1) ? w.s[mid] : 0.5 * (w.s[mid - 1] + w.s[mid]);
}

// Removes the first entry equal to oldx (a NaN matches a NaN) and inserts newx
// where it keeps the order. Binary searches find the same places as a scan.
void SearchReplace(Window& w, floatnum oldx, floatnum newx)
{
    floatnum* s = w.s;
    const int64_t order = w.order;
    int64_t at = -1;
    if (std::isnan(oldx)) {
        if (w.nans > 0) at = 0;
    } else {
        floatnum* p = std::lower_bound(s + w.nans, s + order, oldx);
        if (p != s + order && *p == oldx) at = p - s;
    }
    if (at >= 0) {
        std::memmove(s + at, s + at + 1, sizeof(floatnum) * size_t(order - 1 - at));
        if (std::isnan(oldx)) --w.nans;
    }
    // Not found cannot happen while the window matches its samples; the largest
    // value then gives way, as the last slot is overwritten.
    int64_t point;
    if (std::isnan(newx)) {
        point = 0;
        if (at < 0 && w.nans == order) --w.nans;  // the NaN overwritten was the last slot
        ++w.nans;
    } else {
        if (at < 0 && std::isnan(s[order - 1])) --w.nans;
        point = std::lower_bound(s + w.nans, s + order - 1, newx) - s;
    }
    if (point < order - 1) std::memmove(s + point + 1, s + point, sizeof(floatnum) * size_t(order - 1 - point));
    s[point] = newx;
}

}  // namespace

errnum qxMedianFilter(const floatnum* x, sizenum n, sizenum rLeft, sizenum rRight, floatnum* y)
{
    if (rLeft < 0) return kx::kMedianRankErr;
    if (rRight < 0) rRight = rLeft;
    if (n > 0 && rRight >= n) return kx::kInconsistentSizesErr;
    if (n <= 0 || (rLeft == 0 && rRight == 0)) {
        if (n > 0 && y != x) std::memmove(y, x, sizeof(floatnum) * size_t(n));
        return 0;
    }
    Window w{};
    w.order = int64_t(rLeft) + rRight + 1;
    w.rLeft = rLeft;
    if (!kx::FitsInt32(w.order)) return kx::kOutOfMemoryErr;
    errnum e = ZEBAllocateMem(&w.s, sizeof(floatnum) * size_t(w.order));
    if (e == 0 && rLeft > 0) e = ZEBAllocateMem(&w.oldvalues, sizeof(floatnum) * size_t(rLeft));
    if (e == 0) {
        std::fill(w.s, w.s + rLeft, 0.0);
        std::memcpy(w.s + rLeft, x, sizeof(floatnum) * (size_t(rRight) + 1));
        if (rLeft > 0) std::fill(w.oldvalues, w.oldvalues + rLeft, 0.0);
        floatnum oldx = ShiftOld(w, x[0]);
        qxSort(w.s, sizenum(w.order), 0, nullptr);
        while (w.nans < w.order && std::isnan(w.s[w.nans])) ++w.nans;
        y[0] = computeMedian(w);
        // x[i + rRight] is read before y[i] is written, so y may be x
        for (sizenum i = 1; i < n; ++i) {
            const floatnum in = i < n - rRight ? x[i + rRight] : 0.0;
            SearchReplace(w, oldx, in);
            oldx = ShiftOld(w, x[i]);
            y[i] = computeMedian(w);
        }
    }
    ZEBDisposeMem(w.oldvalues);
    ZEBDisposeMem(w.s);
    return e;
}
