// Deconvolution, streaming moving sums and modulator, integral, derivative and
// unwrapping entry points.
#include <cstdint>
#include <cstring>

#include "JX/source/frame/JXFrame.h"
#include "kestrel/timeseries.h"
#include "timeSeries/TimeSeries.h"

namespace {

// Largest length accepted for either Deconvolution input, the limit itself included.
constexpr int32 kMaxDeconvLength = 8388608;

// Rebuilds the cascaded state when asked or when its shape does not fit; a failed
// resize leaves everything unwritten and reports -20001.
template <class Vec, class Mat>
errnum CascadeFrame(Vec** xH, sizenum stages, sizenum N, Vec** states, Mat** ibuf, sizenum* ibuf_cnt, intnum Reset)
{
    using T = jx::Elem<Vec>;
    // Without a reset, N below 2 leaves the samples and the state as they are and reports success.
    // N = 1 with a reset goes on to rebuild the state.
    if (N < 2 && Reset == 0) return 0;
    if (stages < 1 || N < 1) return 0;
    // The state carries over from call to call only while its shape matches and the counter lies
    // in 0 to N - 1. Going from 3 stages to 4, for example, drops the history and starts from
    // zeros.
    const bool rebuild = Reset != 0 || jx::Count(states) != stages || jx::Rows(ibuf) != stages ||
                         jx::Cols(ibuf) != N || *ibuf_cnt < 0 || *ibuf_cnt >= N;
    if (rebuild) {
        // The second resize is not tried when the first fails.
        if (jx::SetSize(states, stages) != 0 || jx::SetSize2D(ibuf, stages, N) != 0) return kx::kOutOfMemoryErr;
        std::memset(static_cast<void*>(jx::Data(states)), 0, static_cast<size_t>(stages) * sizeof(T));
        std::memset(static_cast<void*>(jx::Data(ibuf)), 0,
                    static_cast<size_t>(static_cast<int64_t>(stages) * N) * sizeof(T));
        *ibuf_cnt = 0;
    }
    // Only the branch for the element type is compiled, as each core accepts just its own pointer
    // types.
    if constexpr (std::is_same<T, floatnum>::value)
        return qxReCascadedMovingAverage(jx::Data(xH), jx::Count(xH), stages, N, jx::Data(states), jx::Data(ibuf),
                                         ibuf_cnt);
    else
        return qxCxCascadedMovingAverage(jx::Data(xH), jx::Count(xH), stages, N, jx::Data(states), jx::Data(ibuf),
                                         ibuf_cnt);
}

// Argument errors of the in-place calculus entry points empty the array.
errnum EmptyOnError(FlNum1DH xH, errnum err)
{
    // Positive codes keep the array; only negative ones empty it.
    if (err < 0) jx::Empty(xH);
    return err;
}

}  // namespace

errnum Deconvolution(FlNum1DH yHandle, FlNum1DH hHandle, errnum* error)
{
    *error = 0;
    // Both lengths are kept because yHandle is input and output at once, and its final size is
    // derived from them: 100 samples with nh = 20 leave 81.
    const int32 ny = jx::Count(yHandle), nh = jx::Count(hHandle);
    errnum err = 0;
    // The length limit is tested first, so an overlong array is reported even when the other one
    // is empty.
    if (ny > kMaxDeconvLength || nh > kMaxDeconvLength)
        err = kx::kTooManySamplesErr;
    else if (nh < 1 || ny < 1)
        err = kx::kEmptyArrayErr;
    else if (ny - nh + 1 < 1)
        err = kx::kInconsistentSizesErr;
    if (err == 0) err = qxDeconvolve(jx::Data(yHandle), ny, jx::Data(hHandle), nh, jx::Data(yHandle));
    // Shrinking cannot fail in a way that matters: the size word is written anyway.
    if (err != 0)
        jx::Empty(yHandle);
    else if (jx::SetSize(yHandle, ny - nh + 1) != 0 && *yHandle)
        (*yHandle)->dimSize = ny - nh + 1;
    *error = err;
    return err;
}

errnum ReCascadedMovingAverageH(FlNum1DH xH, sizenum stages, sizenum N, FlNum1DH states, FlNum2DH ibuf,
                                sizenum* ibuf_cnt, intnum Reset)
{
    return CascadeFrame(xH, stages, N, states, ibuf, ibuf_cnt, Reset);
}

errnum CxCascadedMovingAverageH(CxNum1DH xH, sizenum stages, sizenum N, CxNum1DH states, CxFlNum2DH ibuf,
                                sizenum* ibuf_cnt, intnum Reset)
{
    return CascadeFrame(xH, stages, N, states, ibuf, ibuf_cnt, Reset);
}

errnum ReDecimatedMovingAverageH(FlNum1DH xH, sizenum N, floatnum* state, sizenum* cnt, intnum reset,
                                 sizenum* out_len)
{
    // The array is not resized here, and no argument is checked before the core runs; state and
    // cnt are the caller's cells.
    return qxReDecimatedMovingAverage(jx::Data(xH), jx::Count(xH), N, state, cnt, reset, out_len);
}

errnum CxDecimatedMovingAverageH(CxNum1DH xH, sizenum N, complexnum* state, sizenum* cnt, intnum reset,
                                 sizenum* out_len)
{
    return qxCxDecimatedMovingAverage(jx::Data(xH), jx::Count(xH), N, state, cnt, reset, out_len);
}

errnum CxComplexModulatorH(CxNum1DH xH, floatnum fc, floatnum fs, floatnum* initial_phase)
{
    return qxCxComplexModulator(jx::Data(xH), jx::Count(xH), fc, fs, initial_phase);
}

errnum ReComplexModulatorH(FlNum1DH xH, floatnum fc, floatnum fs, floatnum* initial_phase, CxNum1DH yH)
{
    const int32 n = jx::Count(xH);
    // An empty input succeeds without touching yH, which keeps its earlier contents.
    if (n < 1) return 0;
    // A refused resize leaves the output as it was: emptied, as after any error.
    if (jx::SetSize(yH, n) != 0) {
        jx::Empty(yH);
        return kx::kOutOfMemoryErr;
    }
    return qxReComplexModulator(jx::Data(xH), n, fc, fs, initial_phase, jx::Data(yH));
}

// The boundary values are single cells, which suits the fixed method 1: Integral90 asks for one
// element in each boundary array for it.
errnum Integral(FlNum1DH xH, floatnum* initial, floatnum* final, floatnum* dt, errnum* dsperr)
{
    *dsperr = 0;
    const int32 n = jx::Count(xH);
    errnum err = 0;
    if (*dt <= 0) err = kx::kSampleIntervalErr;
    // With dt = 0 and an empty array, the code is kEmptyArrayErr.
    if (n < 1) err = kx::kEmptyArrayErr;  // the later test wins
    if (err != 0) {
        jx::Empty(xH);
        *dsperr = err;
        // The result is 0 even on an error, so the host has to read *dsperr.
        return 0;
    }
    *dsperr = qxIntegrate(jx::Data(xH), n, *dt, initial, final, jx::Data(xH), 1);
    // A code from the core reaches *dsperr without the array being emptied here, unlike an
    // argument error.
    return 0;
}

errnum Integral90(FlNum1DH xH, FlNum1DH initialH, FlNum1DH finalH, floatnum dt, intnum method)
{
    const int32 n = jx::Count(xH), ni = jx::Count(initialH), nf = jx::Count(finalH);
    errnum err = 0;
    // This order reports a bad dt before an empty array, the reverse of Integral.
    if (dt <= 0)
        err = kx::kSampleIntervalErr;
    else if (n <= 0)
        err = kx::kEmptyArrayErr;
    else if (method == 0)
        err = ni < 1 ? kx::kEmptyArrayErr : 0;
    else if (method == 1)
        err = (ni < 1 || nf < 1) ? kx::kEmptyArrayErr : 0;
    else if (method == 2)
        err = nf < 1 ? kx::kEmptyArrayErr : ni < 2 ? kx::kFewerThan2Err : 0;
    else if (method == 3)
        err = (ni < 2 || nf < 2) ? kx::kFewerThan2Err : 0;
    else
        err = kx::kSelectorErr;
    // The method decides how many boundary elements must exist: one initial for 0, one of each for
    // 1, two initial and one final for 2, two of each for 3. The checks above ensure this before
    // the core gets the pointers. The result replaces the samples in xH.
    if (err == 0) err = qxIntegrate(jx::Data(xH), n, dt, jx::Data(initialH), jx::Data(finalH), jx::Data(xH), method);
    return EmptyOnError(xH, err);
}

errnum Derivative(FlNum1DH xH, floatnum* initial, floatnum* final, floatnum* dx, errnum* dsperr)
{
    *dsperr = 0;
    const int32 n = jx::Count(xH);
    errnum err = 0;
    if (n < 1) err = kx::kEmptyArrayErr;
    // With dx = 0 and an empty array, the code is kSampleIntervalErr.
    if (*dx <= 0) err = kx::kSampleIntervalErr;  // the later test wins
    if (err != 0) {
        jx::Empty(xH);
        *dsperr = err;
        return 0;
    }
    *dsperr = qxDifference(jx::Data(xH), n, *dx, initial, final, 0, jx::Data(xH));
    return 0;
}

errnum Derivative85(FlNum1DH xH, FlNum1DH initialH, FlNum1DH finalH, floatnum* dx, intnum diffType)
{
    const int32 n = jx::Count(xH), ni = jx::Count(initialH), nf = jx::Count(finalH);
    errnum err = 0;
    // An empty array is reported before a bad dx, the reverse of Derivative.
    if (n <= 0)
        err = kx::kEmptyArrayErr;
    else if (*dx <= 0)
        err = kx::kSampleIntervalErr;
    else if (diffType == 0)
        err = (ni < 1 || nf < 1) ? kx::kEmptyArrayErr : 0;
    else if (diffType == 1)
        err = (ni < 2 || nf < 2) ? kx::kFewerThan2Err : 0;
    else if (diffType == 2)
        err = nf < 1 ? kx::kEmptyArrayErr : 0;
    else if (diffType == 3)
        err = ni < 1 ? kx::kEmptyArrayErr : 0;
    else
        err = kx::kSelectorErr;
    // Types 0 and 1 need both boundary arrays, with one and two elements each; type 2 needs one
    // final element and type 3 one initial.
    if (err == 0)
        err = qxDifference(jx::Data(xH), n, *dx, jx::Data(initialH), jx::Data(finalH), diffType, jx::Data(xH));
    return EmptyOnError(xH, err);
}

errnum unWrap85(FlNum1DH xH, intnum phaseType)
{
    const int32 n = jx::Count(xH);
    // An empty array gives kInconsistentSizesErr here, not the kEmptyArrayErr of the calculus
    // entries.
    errnum err = n <= 0 ? kx::kInconsistentSizesErr : qxUnWrap1D(jx::Data(xH), phaseType, n);
    // Any non-zero code empties the array, where EmptyOnError acts on negative ones only.
    if (err != 0) jx::Empty(xH);
    return err;
}

errnum unWrap(FlNum1DH xH, errnum* dsperr)
{
    *dsperr = unWrap85(xH, 0);
    // The code is both stored and returned, unlike Integral and Derivative, which return 0.
    return *dsperr;
}
