// Zero-phase filtering: a forward and a backward pass of the IIR filters over the
// signal padded with zeros on both sides, each pass with its own caller-held state.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "array/ArrayHelpers.h"
#include "filters/IIRFilter.h"
#include "filters/Smoothing.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// A working buffer of 2M + n doubles holding M zeros, the signal and M zeros.
errnum PaddedCopy(const floatnum* x, int64_t n, int64_t M, floatnum** data, int64_t* nSize)
{
    *data = nullptr;
    *nSize = 2 * M + n;
    // The size is formed in 64 bits and tested here, since the callers narrow it to sizenum for
    // the filters.
    if (!kx::FitsInt32(*nSize)) return kx::kOutOfMemoryErr;
    errnum e = ZEBAllocateMem(data, sizeof(floatnum) * size_t(*nSize));
    if (e != 0) return e;
    std::memset(*data, 0, sizeof(floatnum) * size_t(*nSize));
    std::memcpy(*data + M, x, sizeof(floatnum) * size_t(n));
    return 0;
}

}  // namespace

errnum qxZeroPhaseFiltering(const floatnum* x, sizenum n, const floatnum* a, floatnum* y1, floatnum* y2, sizenum na,
                            const floatnum* b, floatnum* x1, floatnum* x2, sizenum nb, floatnum* y)
{
    if (n < 1) return kx::kEmptyArrayErr;
    // The padding is the longer coefficient count; the outer max keeps it from going negative.
    const int64_t M = std::max<int64_t>(std::max(na, nb), 0);
    floatnum *data = nullptr, *work = nullptr;
    int64_t nSize = 0;
    errnum e = PaddedCopy(x, n, M, &data, &nSize);
    if (e == 0) e = ZEBAllocateMem(&work, sizeof(floatnum) * size_t(nSize));
    if (e == 0) e = qxIIRDirectFiltering(data, sizenum(nSize), a, y1, na, b, x1, nb, work);
    // Only negative codes stop the work; a positive one lets the second pass run and is still
    // reported.
    if (e >= 0) {
        for (int64_t i = 0; i < nSize; ++i) data[nSize - 1 - i] = work[i];
        const errnum e2 = qxIIRDirectFiltering(data, sizenum(nSize), a, y2, na, b, x2, nb, work);
        // A failure of the second pass wins; otherwise the first nonzero code stays: 1 then 2
        // returns 1, 0 then 2 returns 2.
        if (e2 < 0 || e == 0) e = e2;
    }
    // work is still reversed, so sample i sits at nSize - 1 - (M + i). With n = 4 and M = 2,
    // sample 0 is at 5. x was copied beforehand, so y may be x.
    if (e >= 0)
        for (int64_t i = 0; i < n; ++i) y[i] = work[M + n - 1 - i];
    ZEBDisposeMem(work);
    ZEBDisposeMem(data);
    return e;
}

// Only the first stage is examined, as that is where the designs put the half-order section of an
// odd order, padded with zeros. Two fourth-order stages give 8 + 1 = 9, or 6 + 1 = 7 when the
// upper halves of both a and b are zero.
sizenum zeroPhaseCascadeFilteringPaddingLength(sizenum stage_size, sizenum stage_num, const floatnum* a, sizenum na,
                                               const floatnum* b, sizenum nb)
{
    if (na <= 0 || nb <= 0) return 0;
    const sizenum m = stage_size, half = m / 2;
    const sizenum ns = m * stage_num;
    sizenum nad = ns - half, nbd = ns - half;
    // a NaN is "not zero" too
    for (sizenum k = m - 1; k >= half; --k)
        if (!(a[k] == 0.0)) {
            nad = ns;
            break;
        }
    // b has one more entry per stage than a, its leading b[0], so the tested range is shifted by
    // one.
    for (sizenum k = m; k >= half + 1; --k)
        if (!(b[k] == 0.0)) {
            nbd = ns;
            break;
        }
    return std::max(nad, nbd) + 1;
}

errnum qxZeroPhaseCascadeFiltering(const floatnum* x, sizenum n, const intnum* stage_type, floatnum* a, sizenum na,
                                   floatnum* b, sizenum nb, floatnum* s1, sizenum ns1, floatnum* s2, sizenum ns2,
                                   floatnum* y)
{
    // With no coefficients at all the call succeeds and leaves y untouched.
    if (na <= 0 && nb <= 0) return 0;
    if (na <= 0 || nb <= 0) return kx::kInconsistentSizesErr;
    if (n < 1) return kx::kEmptyArrayErr;
    sizenum m, order;
    if (stage_type && *stage_type == kIIRSecondOrderStages) {
        m = 2;
        order = na;
    } else if (stage_type && *stage_type == kIIRFourthOrderStages) {
        m = 4;
        order = na >> 1;
    } else {
        return kx::kSelectorErr;
    }
    // The padding reads the first stage, so the stage layout is checked before it.
    const int64_t K = na / m;
    // The product catches a remainder lost in the division: na = 7 with m = 2 gives K = 3 and 6 !=
    // 7. For na = 6, nb must be 9.
    if (K < 1 || m * K != na || (m + 1) * K != int64_t(nb)) return kx::kCascadeErr;
    const int64_t M = zeroPhaseCascadeFilteringPaddingLength(m, sizenum(K), a, na, b, nb);
    floatnum* data = nullptr;
    int64_t nSize = 0;
    errnum e = PaddedCopy(x, n, M, &data, &nSize);
    if (e != 0) return e;
    ZEBCascadeFilterInfo info{};
    info.order = order;
    info.reset = 0;
    info.na = na;
    info.a = a;
    info.nb = nb;
    info.b = b;
    info.ns = ns1;
    info.s = s1;
    // The cascade runs in place, so no second buffer is needed.
    e = qxIIRCascadeFiltering(data, sizenum(nSize), &info, data);
    if (e >= 0) {
        qxReverse(data, sizenum(nSize), data);
        // The backward pass shares the coefficients but uses its own state, leaving the forward
        // state in s1 intact.
        info.ns = ns2;
        info.s = s2;
        const errnum e2 = qxIIRCascadeFiltering(data, sizenum(nSize), &info, data);
        if (e2 < 0 || e == 0) e = e2;
    }
    // The result is read backwards, which undoes the reversal and drops the padding.
    if (e >= 0)
        for (int64_t i = 0; i < n; ++i) y[i] = data[M + n - 1 - i];
    ZEBDisposeMem(data);
    return e;
}
