// Decimation cores (one-shot and continuous, real and complex).
#pragma once
#include "kestrel/resample.h"
#include "kestrel/types.h"

errnum qxDecimate(const floatnum* x, sizenum n, sizenum D, intnum avg, floatnum* y);
// y absent: x is overwritten. nY is the room in y.
errnum qxCxDecimate(complexnum* x, sizenum nX, sizenum decFactor, intnum average, complexnum* y, sizenum nY);

// nOut: the outputs this call delivers, from qxDecimateContinuousCount on the same state.
errnum qxDecimateContinuous(floatnum* x, sizenum nX, sizenum decFactor, intnum averaging, sizenum* startIndex,
                            sizenum* nSigInBuffer, floatnum* sumForAverage, floatnum* y, sizenum nOut);
errnum qxCxDecimateContinuous(complexnum* x, sizenum nX, sizenum decFactor, intnum averaging,
                              sizenum* startIndex, sizenum* nSigInBuffer, complexnum* sumForAverage,
                              complexnum* y, sizenum nOut);

// Outputs a continuous call over n samples delivers from this state; may be <= 0.
// Formed in 64 bits; the state must have passed qxDecimateStateCheck.
int64_t qxDecimateContinuousCount(sizenum n, sizenum D, intnum averaging, sizenum startIndex,
                                  sizenum nSigInBuffer);
// -20140 D < 1; -20059 negative startIndex or nSigInBuffer; -20046 an open averaging
// block that cannot be (nSigInBuffer >= D, or startIndex not D - nSigInBuffer).
errnum qxDecimateStateCheck(sizenum D, intnum averaging, sizenum startIndex, sizenum nSigInBuffer);

// --- rational resampling by L/M (odd real filter, caller-held buffer) --------
// nOut formed in 64 bits; -20001 when it leaves int32.
errnum qxComputeOutputLength(sizenum nTotal, sizenum interpolation, sizenum decimation, sizenum* startIndex,
                             sizenum nFilter, sizenum* nOutput);
errnum qxRationalResample(const floatnum* x, sizenum nX, sizenum interpolation, sizenum decimation,
                          sizenum* startIndex, const floatnum* filter, sizenum nFilter, floatnum* buffer,
                          sizenum nBuffer, sizenum* signalSizeInBuffer, floatnum* y, sizenum nOut);
errnum qxCxRationalResample(const complexnum* x, sizenum nX, sizenum interpolation, sizenum decimation,
                            sizenum* startIndex, const floatnum* filter, sizenum nFilter, complexnum* buffer,
                            sizenum nBuffer, sizenum* signalSizeInBuffer, complexnum* y, sizenum nOut);
// Channel-major rows of x (stride nX), buffer (stride nBuffer) and y (stride nOut).
errnum qxRationalResampleMultiCh(const floatnum* x, sizenum nX, sizenum numOfCh, sizenum interpolation,
                                 sizenum decimation, sizenum* startIndex, const floatnum* filter, sizenum nFilter,
                                 floatnum* buffer, sizenum nBuffer, sizenum* signalSizeInBuffer, floatnum* y,
                                 sizenum nOut);
errnum qxCxRationalResampleMCh(const complexnum* x, sizenum nX, sizenum numOfCh, sizenum interpolation,
                               sizenum decimation, sizenum* startIndex, const floatnum* filter, sizenum nFilter,
                               complexnum* buffer, sizenum nBuffer, sizenum* signalSizeInBuffer, complexnum* y,
                               sizenum nOut);

// --- arbitrary-rate resampling through an oversampled prototype low-pass ----
// Prototype taps h[0 .. len-1], max_decimation taps per input sample.
struct RESAMPLE_PROTOTYPE_FILTER {
    const floatnum* h;
    sizenum len;
    floatnum max_decimation;
};

// Constant-rate stream state: the samples the next output still needs, the weights of
// the current fractional offset, and the current output time index + offset.
template <class Sample>
struct ResampleStateInfo {
    Sample* preConditionBuffer;
    sizenum preConditionBufferLen;  // room
    sizenum preConditionLen;        // samples held
    floatnum* extractFilterBuffer;
    floatnum extractFilterScaling;
    sizenum extractFilterBufferLen;  // room
    sizenum extractFilterLeftLen;
    sizenum extractFilterRightLen;
    intnum extractFilterMethod;  // 1 nearest tap, else linear between taps
    floatnum T;
    floatnum offset;
    sizenum index;
};
using RESAMPLE_STATE_INFO = ResampleStateInfo<floatnum>;
using CX_RESAMPLE_STATE_INFO = ResampleStateInfo<complexnum>;

struct RESAMPLE_VARIABLE_SETTING {
    intnum extractFilterMethod;
    intnum bandLimiting;
};

// Window sizes and the prototype position of the oldest sample's weight for output
// period T and fractional offset. Sizes saturate at +-2^30 so that their sums never
// wrap; such a window then fails to fit any buffer.
void qxComputeExtractFilterParameter(sizenum pfilterLen, sizenum pfilterMaxDecimation, floatnum T, floatnum offset,
                                     sizenum* leftLen, sizenum* rightLen, floatnum* delta, floatnum* indexing);
errnum qxExtract_filter_coefficient(const RESAMPLE_PROTOTYPE_FILTER* filter, RESAMPLE_STATE_INFO* state,
                                    floatnum sample_period, floatnum offset);
errnum qxCxExtract_filter_coefficient(const RESAMPLE_PROTOTYPE_FILTER* filter, CX_RESAMPLE_STATE_INFO* state,
                                      floatnum sample_period, floatnum offset);
intnum qxAreThereEnoughSamples(sizenum length, const RESAMPLE_STATE_INFO* state);
intnum qxCxAreThereEnoughSamples(sizenum length, const CX_RESAMPLE_STATE_INFO* state);
void qxSinglePointInterpolation(const floatnum* x, floatnum* y, const RESAMPLE_STATE_INFO* state);
void qxCxSinglePointInterpolation(const complexnum* x, complexnum* y, const CX_RESAMPLE_STATE_INFO* state);
void update_precondition_state(const floatnum* x, sizenum x_len, RESAMPLE_STATE_INFO* state);
void cx_update_precondition_state(const complexnum* x, sizenum x_len, CX_RESAMPLE_STATE_INFO* state);

// Checks a stream state before any sample is read: -20003 empty prototype, -20140
// max_decimation < 1 or T <= 0, -20068 non-finite T or offset, -20059 negative or
// -20046 over-full pre-condition buffer.
errnum qxResampleConstStateCheck(const RESAMPLE_PROTOTYPE_FILTER* filter, floatnum T, floatnum offset,
                                 sizenum preConditionLen, sizenum preConditionBufferLen);
// Also -20017 when an output time this call can reach leaves int32, -20075 a window
// larger than the buffers, -20076 more outputs than y_len.
errnum qxResample_Const(const floatnum* x, sizenum x_len, const RESAMPLE_PROTOTYPE_FILTER* filter,
                        RESAMPLE_STATE_INFO* state, floatnum* y, sizenum y_len, sizenum* out_len, intnum bandLimit);
errnum qxCxResample_Const(const complexnum* x, sizenum x_len, const RESAMPLE_PROTOTYPE_FILTER* filter,
                          CX_RESAMPLE_STATE_INFO* state, complexnum* y, sizenum y_len, sizenum* out_len,
                          intnum bandLimit);

floatnum GetMaximumInstantSamplePeriod(floatnum last_sample_time, const floatnum* time, sizenum t_len);
// Null when an allocation fails (the caller reports -20001).
RESAMPLE_STATE_INFO* create_state_buffers_resample_const(const RESAMPLE_PROTOTYPE_FILTER* filter, floatnum T,
                                                         floatnum delay, intnum method);
CX_RESAMPLE_STATE_INFO* cx_create_state_buffers_resample_const(const RESAMPLE_PROTOTYPE_FILTER* filter, floatnum T,
                                                               floatnum delay, intnum method);
void destroy_state_buffers_resample_const(RESAMPLE_STATE_INFO* state);
void cx_destroy_state_buffers_resample_const(CX_RESAMPLE_STATE_INFO* state);

// Outputs replace time[i]. Every time and *last_sample_time is checked before anything
// is read: -20068 non-finite, -20017 an integer part outside int32.
errnum qxResample_Variable(const floatnum* x, sizenum x_len, floatnum* time, sizenum t_len,
                           const RESAMPLE_PROTOTYPE_FILTER* filter, const RESAMPLE_VARIABLE_SETTING* setting,
                           floatnum* last_sample_time, sizenum* out_len, sizenum* xLeftOverIdx);
errnum qxCxResample_Variable(const complexnum* x, sizenum x_len, complexnum* y, floatnum* time, sizenum t_len,
                             const RESAMPLE_PROTOTYPE_FILTER* filter, const RESAMPLE_VARIABLE_SETTING* setting,
                             floatnum* last_sample_time, sizenum* out_len, sizenum* xLeftOverIdx);
