// Arbitrary-rate resampling: every output is a weighted sum of the input samples
// around its time, the weights read from an oversampled prototype low-pass at
// positions set by the output time's fractional part.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "resample/Resample.h"
#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

constexpr double kInt32Max = 2147483647.0;
constexpr double kInt32Min = -2147483648.0;

// Window sizes beyond any buffer saturate here, so that sums of two never wrap.
constexpr sizenum kSizeLimit = 1 << 30;
inline sizenum Saturate(double v)
{
    if (v != v) return 0;
    if (v >= kSizeLimit) return kSizeLimit;
    if (v <= -kSizeLimit) return -kSizeLimit;
    return static_cast<sizenum>(v);
}

inline bool IntPartFits(double t)
{
    const double f = std::floor(t);
    return f >= kInt32Min && f <= kInt32Max;
}

inline void Zero(floatnum& s) { s = 0.0; }
inline void Zero(complexnum& s) { s.re = 0.0; s.im = 0.0; }
inline void Mac(floatnum& s, double w, const floatnum& v) { s += w * v; }
inline void Mac(complexnum& s, double w, const complexnum& v)
{
    s.re += w * v.re;
    s.im += w * v.im;
}
inline floatnum Scale(const floatnum& s, double g) { return g * s; }
inline complexnum Scale(const complexnum& s, double g) { return complexnum{g * s.re, g * s.im}; }

errnum FilterCheck(const RESAMPLE_PROTOTYPE_FILTER* f)
{
    if (!f->h || f->len < 1) return kx::kEmptyArrayErr;
    if (!(f->max_decimation >= 1.0 && f->max_decimation <= kInt32Max)) return kx::kMustBePositiveErr;
    return 0;
}

// A position exactly on (or, by rounding, past) the last tap reads that tap: there is
// no h[len] to interpolate towards.
inline double LinearTap(const floatnum* h, int64_t last, double pos)
{
    if (last == 0 || pos >= double(last)) return h[last];
    const int64_t k = pos > 0 ? static_cast<int64_t>(pos) : 0;
    return h[k] + (h[k + 1] - h[k]) * (pos - double(k));
}
inline double NearestTap(const floatnum* h, int64_t last, double pos)
{
    const double q = 0.5 + pos;
    const int64_t k = q >= double(last) ? last : (q > 0 ? static_cast<int64_t>(q) : 0);
    return h[k];
}

// The taps of a window that fall before the first input sample, in a call with
// nothing buffered (clip): no output reads their weights, so they are not held.
template <class S>
int64_t Clipped(const ResampleStateInfo<S>* s, bool clip)
{
    const int64_t base = int64_t(s->index) - s->extractFilterLeftLen + 1;
    return clip && base < 0 ? -base : 0;
}

// clip as for Clipped: the clipped taps' positions are still stepped through, so the
// weights held are those of the whole window.
template <class S>
errnum Extract(const RESAMPLE_PROTOTYPE_FILTER* filter, ResampleStateInfo<S>* s, floatnum period, floatnum offset,
               bool clip = false)
{
    s->T = period;
    s->offset = offset;
    if (errnum e = FilterCheck(filter)) return e;
    sizenum left = 0, right = 0;
    double delta = 0, pos = 0;
    qxComputeExtractFilterParameter(filter->len, static_cast<sizenum>(filter->max_decimation), period, offset, &left,
                                    &right, &delta, &pos);
    s->extractFilterLeftLen = left;
    s->extractFilterRightLen = right;
    int64_t span = int64_t(left) + right;
    if (span < 0) span = 0;
    const int64_t skip = std::min(Clipped(s, clip), span);
    // The samples kept between calls are fewer than the window, so the window must
    // also fit the pre-condition buffer plus one.
    if (span - skip > s->extractFilterBufferLen || span - skip > int64_t(s->preConditionBufferLen) + 1)
        return kx::kBufferExhaustedErr;
    const floatnum* h = filter->h;
    const int64_t last = filter->len - 1;
    floatnum* w = s->extractFilterBuffer;
    // A window wholly before x[0] holds no weight: stepping its up to 2^31 positions
    // would only cost time.
    if (skip < span)
        for (int64_t i = 0; i < skip; ++i) pos += delta;
    if (s->extractFilterMethod == 1)
        for (int64_t i = skip; i < span; ++i, pos += delta) w[i - skip] = NearestTap(h, last, pos);
    else
        for (int64_t i = skip; i < span; ++i, pos += delta) w[i - skip] = LinearTap(h, last, pos);
    s->extractFilterScaling = delta;
    return 0;
}

template <class S>
intnum Enough(sizenum length, const ResampleStateInfo<S>* s)
{
    return int64_t(s->preConditionLen) + length - 1 >= int64_t(s->index) + s->extractFilterRightLen;
}

// Newest sample first: those of x, then the buffered ones; negative times are zero.
// clip as for Extract: the weights held start at the first tap on an input sample.
template <class S>
void Interpolate(const S* x, S* y, const ResampleStateInfo<S>* s, bool clip = false)
{
    int64_t span = int64_t(s->extractFilterLeftLen) + s->extractFilterRightLen;
    const int64_t base = int64_t(s->index) - s->extractFilterLeftLen + 1, P = s->preConditionLen;
    const floatnum* w = s->extractFilterBuffer;
    const S* buf = s->preConditionBuffer;
    const int64_t skip = std::min(Clipped(s, clip), span);
    S acc;
    Zero(acc);
    int64_t j = span - 1;
    for (; j >= skip && base + j >= P; --j) Mac(acc, w[j - skip], x[base + j - P]);
    for (; j >= skip && base + j >= 0; --j) Mac(acc, w[j - skip], buf[base + j]);
    *y = Scale(acc, s->extractFilterScaling);
}

// v is the oldest sample the next output needs. A window that starts after the output
// time (leftLen <= 0, a prototype narrower than two input samples) keeps the samples
// from the output time on instead, so that the carried index stays >= 0 and the next
// call does not take it for a negative start time; only where those fit the buffer
// (always so for a state this library left), the window's own start being safe.
template <class S>
void UpdatePrecondition(const S* x, sizenum x_len, ResampleStateInfo<S>* s)
{
    const int64_t P = s->preConditionLen, n = x_len;
    int64_t v = int64_t(s->index) - s->extractFilterLeftLen + 1;
    if (s->index < v && P + n - (s->index > 0 ? s->index : 0) <= s->preConditionBufferLen) v = s->index;
    S* buf = s->preConditionBuffer;
    if (v <= 0) {
        for (int64_t i = 0; i < n; ++i) buf[P + i] = x[i];
        s->preConditionLen = static_cast<sizenum>(P + n);
    } else if (P > v) {
        std::memmove(buf, buf + v, size_t(P - v) * sizeof(S));
        for (int64_t i = 0; i < n; ++i) buf[P - v + i] = x[i];
        s->preConditionLen = static_cast<sizenum>(P - v + n);
        s->index = static_cast<sizenum>(s->index - v);
    } else {
        const int64_t from = v - P, keep = n > from ? n - from : 0;
        for (int64_t i = 0; i < keep; ++i) buf[i] = x[from + i];
        s->preConditionLen = static_cast<sizenum>(keep);
        s->index = static_cast<sizenum>(s->index - (P + n > v ? v : P + n));
    }
}

template <class S>
errnum ResampleConst(const S* x, sizenum x_len, const RESAMPLE_PROTOTYPE_FILTER* filter, ResampleStateInfo<S>* s,
                     S* y, sizenum y_len, sizenum* out_len, intnum bandLimit)
{
    *out_len = 0;
    if (errnum e = qxResampleConstStateCheck(filter, s->T, s->offset, s->preConditionLen, s->preConditionBufferLen))
        return e;
    if (x_len < 0) return kx::kNegativeSizeErr;
    if (y_len < 0 || !y) y_len = 0;
    const double period = s->T;
    double t0 = s->offset + s->index;
    if (!IntPartFits(t0)) return kx::kIndexRangeErr;
    if (t0 < 0) t0 = s->preConditionLen - 1.0;
    // Every output time of this call, the one after the last output included.
    if (!IntPartFits(t0 + period * y_len)) return kx::kIndexRangeErr;
    const double Tf = (bandLimit != 0 || period < 1.0) ? period : 1.0;
    errnum e = Extract(filter, s, Tf, s->offset);
    s->T = period;
    if (e) return e;
    while (Enough(x_len, s)) {
        if (*out_len >= y_len) return kx::kResamplerFullErr;
        Interpolate(x, y + *out_len, s);
        *out_len += 1;
        const double t = period * (*out_len) + t0, fl = std::floor(t);
        s->index = static_cast<sizenum>(fl);
        const double f = t - fl;
        if (f != s->offset) {
            e = Extract(filter, s, Tf, f);
            s->T = period;
            if (e) return e;
        }
    }
    UpdatePrecondition(x, x_len, s);
    return 0;
}

// A state whose buffers hold windows of up to span samples, none buffered yet.
template <class S>
ResampleStateInfo<S>* Allocate(int64_t span, intnum method)
{
    if (span < 0) span = 0;
    if (span + 1 > INT32_MAX) return nullptr;
    ResampleStateInfo<S>* s = nullptr;
    if (ZEBAllocateMem(&s, sizeof(*s))) return nullptr;
    std::memset(static_cast<void*>(s), 0, sizeof(*s));
    if (ZEBAllocateMem(&s->preConditionBuffer, size_t(span > 0 ? span : 1) * sizeof(S)) ||
        ZEBAllocateMem(&s->extractFilterBuffer, size_t(span + 1) * sizeof(floatnum))) {
        ZEBDisposeMem(s->preConditionBuffer);
        ZEBDisposeMem(s);
        return nullptr;
    }
    s->preConditionBufferLen = static_cast<sizenum>(span);
    s->preConditionLen = 0;
    s->extractFilterBufferLen = static_cast<sizenum>(span + 1);
    s->extractFilterMethod = method == 1 ? 1 : 0;
    return s;
}

template <class S>
ResampleStateInfo<S>* Create(const RESAMPLE_PROTOTYPE_FILTER* filter, floatnum period, floatnum delay, intnum method)
{
    if (FilterCheck(filter)) return nullptr;
    sizenum left = 0, right = 0;
    double delta = 0, pos = 0;
    qxComputeExtractFilterParameter(filter->len, static_cast<sizenum>(filter->max_decimation), period, 0.0, &left, &right,
                                    &delta, &pos);
    ResampleStateInfo<S>* s = Allocate<S>(int64_t(left) + right, method);
    if (!s) return nullptr;
    s->extractFilterLeftLen = left;
    s->extractFilterRightLen = right;
    s->T = period > 0 ? period : 1.0;
    const double d = (delay > 0 && delay < kInt32Max) ? delay : 0.0;
    s->index = static_cast<sizenum>(d);
    s->offset = d - s->index;
    return s;
}

template <class S>
void Destroy(ResampleStateInfo<S>* s)
{
    if (!s) return;
    ZEBDisposeMem(s->preConditionBuffer);
    ZEBDisposeMem(s->extractFilterBuffer);
    ZEBDisposeMem(s);
}

// Real outputs go to time[i], complex ones to y[i].
inline void Store(floatnum* time, floatnum*, sizenum i, floatnum v) { time[i] = v; }
inline void Store(floatnum*, complexnum* y, sizenum i, complexnum v) { y[i] = v; }

template <class S, class Out>
errnum ResampleVariable(const S* x, sizenum x_len, Out* y, floatnum* time, sizenum t_len,
                        const RESAMPLE_PROTOTYPE_FILTER* filter, const RESAMPLE_VARIABLE_SETTING* setting,
                        floatnum* last, sizenum* out_len, sizenum* xLeftOverIdx)
{
    *out_len = 0;
    *xLeftOverIdx = 0;
    if (t_len < 1) return 0;
    if (errnum e = FilterCheck(filter)) return e;
    if (x_len < 0) return kx::kNegativeSizeErr;
    // Times become indices: refuse what cannot, before anything is read or written.
    if (!std::isfinite(*last)) return kx::kInfNaNErr;
    for (sizenum i = 0; i < t_len; ++i)
        if (!std::isfinite(time[i])) return kx::kInfNaNErr;
    for (sizenum i = 0; i < t_len; ++i)
        if (!IntPartFits(time[i])) return kx::kIndexRangeErr;
    // The outputs this call can give are those up to the first time whose window
    // reaches past the input; the buffers are sized for those windows only, so that a
    // far time (a wide band-limited window) asks for no memory that no output uses.
    const bool band = setting->bandLimiting != 0;
    sizenum served = 0;
    int64_t span = 0, leftOver = 0;
    for (double prev = *last; served < t_len; prev = time[served++]) {
        const double t = time[served], fl = std::floor(t);
        sizenum left = 0, right = 0;
        double delta = 0, pos = 0;
        qxComputeExtractFilterParameter(filter->len, static_cast<sizenum>(filter->max_decimation), band ? t - prev : 1.0,
                                        t - fl, &left, &right, &delta, &pos);
        leftOver = int64_t(fl) - left + 1;
        if (int64_t(fl) + right > int64_t(x_len) - 1) break;
        span = std::max(span, int64_t(left) + right - (leftOver < 0 ? -leftOver : 0));
    }
    ResampleStateInfo<S>* s = Allocate<S>(span, setting->extractFilterMethod);
    if (!s) return kx::kOutOfMemoryErr;
    errnum err = 0;
    for (sizenum i = 0; i < served; ++i) {
        const double Tf = band ? time[i] - *last : 1.0, fl = std::floor(time[i]);
        s->index = static_cast<sizenum>(fl);
        if ((err = Extract(filter, s, Tf, time[i] - fl, true)) != 0) break;
        *last = time[i];
        S v;
        Interpolate(x, &v, s, true);
        Store(time, y, i, v);
        *out_len += 1;
    }
    Destroy(s);
    if (err) return err;
    if (leftOver < 0) leftOver = 0;
    if (leftOver > INT32_MAX) leftOver = INT32_MAX;
    *xLeftOverIdx = static_cast<sizenum>(leftOver);
    for (sizenum i = *out_len; i < t_len; ++i) time[i] -= double(leftOver);
    *last -= double(leftOver);
    return 0;
}

}  // namespace

void qxComputeExtractFilterParameter(sizenum pfilterLen, sizenum pfilterMaxDecimation, floatnum T, floatnum offset,
                                     sizenum* leftLen, sizenum* rightLen, floatnum* delta, floatnum* indexing)
{
    const double Tp = 1.0 > T ? 1.0 : T;
    const double d = double(pfilterMaxDecimation) / Tp;
    const double c = (pfilterLen - 1) / 2.0;
    *delta = d;
    *leftLen = Saturate(1.0 + std::floor((c - d * offset) / d));
    *rightLen = Saturate(std::floor((c + d * offset) / d));
    *indexing = c - d * offset - d * (*leftLen - 1.0);
}

errnum qxExtract_filter_coefficient(const RESAMPLE_PROTOTYPE_FILTER* filter, RESAMPLE_STATE_INFO* state,
                                    floatnum sample_period, floatnum offset)
{
    return Extract(filter, state, sample_period, offset);
}
errnum qxCxExtract_filter_coefficient(const RESAMPLE_PROTOTYPE_FILTER* filter, CX_RESAMPLE_STATE_INFO* state,
                                      floatnum sample_period, floatnum offset)
{
    return Extract(filter, state, sample_period, offset);
}

intnum qxAreThereEnoughSamples(sizenum length, const RESAMPLE_STATE_INFO* state) { return Enough(length, state); }
intnum qxCxAreThereEnoughSamples(sizenum length, const CX_RESAMPLE_STATE_INFO* state)
{
    return Enough(length, state);
}

void qxSinglePointInterpolation(const floatnum* x, floatnum* y, const RESAMPLE_STATE_INFO* state)
{
    Interpolate(x, y, state);
}
void qxCxSinglePointInterpolation(const complexnum* x, complexnum* y, const CX_RESAMPLE_STATE_INFO* state)
{
    Interpolate(x, y, state);
}

void update_precondition_state(const floatnum* x, sizenum x_len, RESAMPLE_STATE_INFO* state)
{
    UpdatePrecondition(x, x_len, state);
}
void cx_update_precondition_state(const complexnum* x, sizenum x_len, CX_RESAMPLE_STATE_INFO* state)
{
    UpdatePrecondition(x, x_len, state);
}

errnum qxResampleConstStateCheck(const RESAMPLE_PROTOTYPE_FILTER* filter, floatnum T, floatnum offset,
                                 sizenum preConditionLen, sizenum preConditionBufferLen)
{
    if (errnum e = FilterCheck(filter)) return e;
    if (!std::isfinite(T) || !std::isfinite(offset)) return kx::kInfNaNErr;
    if (T <= 0) return kx::kMustBePositiveErr;
    if (preConditionLen < 0) return kx::kNegativeSizeErr;
    if (preConditionLen > preConditionBufferLen) return kx::kResampleSizesErr;
    return 0;
}

errnum qxResample_Const(const floatnum* x, sizenum x_len, const RESAMPLE_PROTOTYPE_FILTER* filter,
                        RESAMPLE_STATE_INFO* state, floatnum* y, sizenum y_len, sizenum* out_len, intnum bandLimit)
{
    return ResampleConst(x, x_len, filter, state, y, y_len, out_len, bandLimit);
}
errnum qxCxResample_Const(const complexnum* x, sizenum x_len, const RESAMPLE_PROTOTYPE_FILTER* filter,
                          CX_RESAMPLE_STATE_INFO* state, complexnum* y, sizenum y_len, sizenum* out_len,
                          intnum bandLimit)
{
    return ResampleConst(x, x_len, filter, state, y, y_len, out_len, bandLimit);
}

floatnum GetMaximumInstantSamplePeriod(floatnum last_sample_time, const floatnum* time, sizenum t_len)
{
    double m = 1.0, prev = last_sample_time;
    for (sizenum i = 0; i < t_len; ++i) {
        const double d = time[i] - prev;
        prev = time[i];
        if (d > m) m = d;
    }
    return m;
}

RESAMPLE_STATE_INFO* create_state_buffers_resample_const(const RESAMPLE_PROTOTYPE_FILTER* filter, floatnum T,
                                                         floatnum delay, intnum method)
{
    return Create<floatnum>(filter, T, delay, method);
}
CX_RESAMPLE_STATE_INFO* cx_create_state_buffers_resample_const(const RESAMPLE_PROTOTYPE_FILTER* filter, floatnum T,
                                                               floatnum delay, intnum method)
{
    return Create<complexnum>(filter, T, delay, method);
}
void destroy_state_buffers_resample_const(RESAMPLE_STATE_INFO* state) { Destroy(state); }
void cx_destroy_state_buffers_resample_const(CX_RESAMPLE_STATE_INFO* state) { Destroy(state); }

errnum qxResample_Variable(const floatnum* x, sizenum x_len, floatnum* time, sizenum t_len,
                           const RESAMPLE_PROTOTYPE_FILTER* filter, const RESAMPLE_VARIABLE_SETTING* setting,
                           floatnum* last_sample_time, sizenum* out_len, sizenum* xLeftOverIdx)
{
    return ResampleVariable<floatnum, floatnum>(x, x_len, nullptr, time, t_len, filter, setting, last_sample_time,
                                                out_len, xLeftOverIdx);
}
errnum qxCxResample_Variable(const complexnum* x, sizenum x_len, complexnum* y, floatnum* time, sizenum t_len,
                             const RESAMPLE_PROTOTYPE_FILTER* filter, const RESAMPLE_VARIABLE_SETTING* setting,
                             floatnum* last_sample_time, sizenum* out_len, sizenum* xLeftOverIdx)
{
    return ResampleVariable<complexnum, complexnum>(x, x_len, y, time, t_len, filter, setting, last_sample_time,
                                                    out_len, xLeftOverIdx);
}
