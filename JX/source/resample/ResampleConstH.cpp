// Constant-rate arbitrary resampling entry points: the stream state lives in the
// caller's record, its two buffers in host arrays the library sizes on reset.
#include <cmath>

#include "JX/source/frame/JXFrame.h"
#include "resample/Resample.h"
#include "utility/ErrorCodes.h"

namespace {

// Overloads pick the core by sample type, and with it the matching state record; the prototype
// filter is the same type for both.
errnum Core(const floatnum* x, sizenum n, const RESAMPLE_PROTOTYPE_FILTER* f, RESAMPLE_STATE_INFO* s, floatnum* y,
            sizenum nY, sizenum* out, intnum band)
{
    return qxResample_Const(x, n, f, s, y, nY, out, band);
}
errnum Core(const complexnum* x, sizenum n, const RESAMPLE_PROTOTYPE_FILTER* f, CX_RESAMPLE_STATE_INFO* s,
            complexnum* y, sizenum nY, sizenum* out, intnum band)
{
    return qxCxResample_Const(x, n, f, s, y, nY, out, band);
}

template <class T>
using CoreState = ResampleStateInfo<T>;

// Nothing resized may be anything else the call reads or resizes.
template <class HostState, class Block>
bool SharedHandles(Block** x, HostState* s, FlNum1DH h, Block** y)
{
    // The one pair left out is x with h: neither is resized or written here, so they may share a
    // handle.
    Block** pre = s->preConditionBufferH;
    FlNum1DH w = s->extractFilterBufferH;
    return jx::SameHandle(y, x) || jx::SameHandle(y, pre) || jx::SameHandle(y, w) || jx::SameHandle(y, h) ||
           jx::SameHandle(pre, x) || jx::SameHandle(pre, w) || jx::SameHandle(pre, h) || jx::SameHandle(w, x) ||
           jx::SameHandle(w, h);
}

// The configuration a reset reads: period and start time become indices.
errnum ConfigCheck(const JX_RESAMPLE_CONFIG* c)
{
    // Must come first: a NaN period would slip through the test below, as NaN <= 0 is false.
    if (!std::isfinite(c->T) || !std::isfinite(c->start_time)) return kx::kInfNaNErr;
    if (c->T <= 0) return kx::kMustBePositiveErr;
    // The limits are those of int32, tested after truncation because Reset casts the truncated
    // value to the index: 2147483647.9 still passes.
    const double i = std::trunc(c->start_time);
    if (i < -2147483648.0 || i > 2147483647.0) return kx::kIndexRangeErr;
    return 0;
}

// Sizes both buffers before it writes any scalar field. The caller must have run ConfigCheck,
// which keeps the index cast in range.
template <class HostState>
errnum Reset(HostState* s, const JX_RESAMPLE_CONFIG* c, const RESAMPLE_PROTOTYPE_FILTER* f)
{
    sizenum left = 0, right = 0;
    double delta = 0, pos = 0;
    qxComputeExtractFilterParameter(f->len, c->prototype_filter.max_dec, c->T, 0.0, &left, &right, &delta, &pos);
    // Summed in 64 bits so that large lengths cannot overflow. With left = right = 12 both buffers
    // get 25 elements. The two lengths serve only this sizing; the record gets its own from the
    // core's state after a successful call.
    const int64_t n = int64_t(left) + right + 1;
    errnum e = jx::ResizeErr(jx::SetSize(s->preConditionBufferH, n < 1 ? 1 : n));
    if (e == 0) e = jx::ResizeErr(jx::SetSize(s->extractFilterBufferH, n < 1 ? 1 : n));
    if (e) return e;
    s->preConditionLen = 0;
    s->extractFilterScaling = delta;
    s->extractFilterMethod = c->timing_jitter;
    // Splits the start time into a whole index and a remainder: 3.75 gives 3 and 0.75, and -1.25
    // gives -1 and -0.25.
    s->index = static_cast<sizenum>(std::trunc(c->start_time));
    s->offset = c->start_time - s->index;
    s->T = c->T;
    return 0;
}

// Leaves a record with empty buffers and a zero period, so a new stream has to start with a reset.
template <class HostState>
void Clear(HostState* s)
{
    jx::EmptyAll(s->preConditionBufferH, s->extractFilterBufferH);
    s->extractFilterScaling = s->T = s->offset = 0.0;
    s->preConditionLen = s->extractFilterLeftLen = s->extractFilterRightLen = s->extractFilterMethod = s->index = 0;
}

// Outputs beyond *out_len are not left as whatever the host's memory held.
template <class T>
void ZeroTail(T* y, sizenum from, sizenum n)
{
    // A negative from counts as 0, which clears the whole output.
    for (sizenum i = from < 0 ? 0 : from; i < n; ++i) y[i] = T{};
}

// Where a call failed. The real form clears its state on every error; the complex
// form keeps it unless y or a state buffer could not be sized.
enum class Failure { Arguments, Resize, Core };

// Resets the record if asked, copies it into a core state, sizes y from an estimate, runs the core
// and writes the state back on success only. On failure, kind and clearAll decide how much the
// caller keeps.
template <class HostState, class Block>
errnum Entry(Block** xH, HostState* hs, JX_RESAMPLE_CONFIG* config, intnum reset, Block** yH, sizenum* out_len,
             intnum bandLimit, bool clearAll)
{
    using T = jx::Elem<Block>;
    FlNum1DH hH = config->prototype_filter.hHandle;
    const RESAMPLE_PROTOTYPE_FILTER filter{jx::Data(hH), jx::Count(hH), double(config->prototype_filter.max_dec)};
    *out_len = 0;
    errnum err = 0;
    Failure kind = Failure::Arguments;
    if (SharedHandles(xH, hs, hH, yH)) err = kx::kInconsistentSizesErr;
    if (err == 0 && reset) {
        // Checks the filter and the new period before Reset computes buffer lengths from them;
        // offset and lengths are passed as 0 because no stream exists yet.
        err = qxResampleConstStateCheck(&filter, config->T, 0.0, 0, 0);
        if (err == 0) err = ConfigCheck(config);
        if (err == 0 && (err = Reset(hs, config, &filter)) != 0) kind = Failure::Resize;
    }
    // A working copy: the core updates s, so a failed call leaves the record's scalars alone. The
    // buffers are not copied; s points into the host arrays, hence the fetch after Reset may have
    // resized them.
    CoreState<T> s{};
    s.preConditionBuffer = jx::Data(hs->preConditionBufferH);
    s.preConditionBufferLen = jx::Count(hs->preConditionBufferH);
    s.preConditionLen = hs->preConditionLen;
    s.extractFilterBuffer = jx::Data(hs->extractFilterBufferH);
    s.extractFilterScaling = hs->extractFilterScaling;
    s.extractFilterBufferLen = jx::Count(hs->extractFilterBufferH);
    s.extractFilterLeftLen = hs->extractFilterLeftLen;
    s.extractFilterRightLen = hs->extractFilterRightLen;
    s.extractFilterMethod = hs->extractFilterMethod;
    s.T = hs->T;
    s.offset = hs->offset;
    s.index = hs->index;
    const sizenum nX = jx::Count(xH);
    if (err == 0)
        err = qxResampleConstStateCheck(&filter, s.T, s.offset, s.preConditionLen, s.preConditionBufferLen);
    double est = 0;
    if (err == 0) {
        // Added as doubles, so the sum cannot overflow int32. With 5 buffered and 100 new samples
        // and T = 2, 105 / 2 = 52.5 is rounded up to 53 outputs.
        est = std::ceil((double(s.preConditionLen) + nX) / s.T);
        // Negated so that a NaN estimate fails too.
        if (!(est <= 2147483647.0)) {
            err = kx::kOutOfMemoryErr;  // y cannot be sized
            kind = Failure::Resize;
        }
    }
    const sizenum nEst = err == 0 ? static_cast<sizenum>(est) : 0;
    if (err == 0 && (err = jx::ResizeErr(jx::SetSize(yH, nEst))) != 0) kind = Failure::Resize;
    if (err == 0) {
        T* y = nEst > 0 ? jx::Data(yH) : nullptr;
        err = Core(jx::Data(xH), nX, &filter, &s, y, nEst, out_len, bandLimit);
        kind = Failure::Core;
        // Runs after a core error as well, since the complex form then hands y back to the caller.
        if (y) ZeroTail(y, *out_len, nEst);
    }
    // T and extractFilterMethod are not written back; only Reset and Clear set them in the record.
    if (err == 0) {
        hs->preConditionLen = s.preConditionLen;
        hs->extractFilterScaling = s.extractFilterScaling;
        hs->extractFilterLeftLen = s.extractFilterLeftLen;
        hs->extractFilterRightLen = s.extractFilterRightLen;
        hs->offset = s.offset;
        hs->index = s.index;
        return 0;
    }
    // After a core error with clearAll false neither branch runs: y, out_len and the record stay
    // for the caller. An argument error then empties y but spares the record.
    if (clearAll || kind == Failure::Resize) {
        jx::Empty(yH);
        Clear(hs);
        *out_len = 0;
    } else if (kind == Failure::Arguments) {
        jx::Empty(yH);
        *out_len = 0;
    }
    return err;
}

}  // namespace

// Passes clearAll as true, so every error ends the stream and the next call needs a reset.
errnum Resample_Const(FlNum1DH xH, JX_RESAMPLE_STATE_INFO* state, JX_RESAMPLE_CONFIG* config, intnum reset,
                      FlNum1DH yH, sizenum* out_len, intnum bandLimit)
{
    return Entry(xH, state, config, reset, yH, out_len, bandLimit, true);
}

// Passes clearAll as false, so the record outlasts argument and core errors.
errnum CxResample_Const(CxFlNum1DH xH, CX_JX_RESAMPLE_STATE_INFO* state, JX_RESAMPLE_CONFIG* config, intnum reset,
                        CxFlNum1DH yH, sizenum* out_len, intnum bandLimit)
{
    return Entry(xH, state, config, reset, yH, out_len, bandLimit, false);
}
