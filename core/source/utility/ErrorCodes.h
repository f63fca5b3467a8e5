// Result codes of the library (errnum). 0 success, negative error, positive warning.
#pragma once
#include "kestrel/types.h"

namespace kx {
// Callers receive these as plain errnum numbers, so renumbering an entry changes what a test on
// the number matches. Testing err < 0 asks for failure only, while err != 0 also catches the
// warnings.
enum : errnum {
    // Must stay 0, because CombineErr compares with a literal 0 to see that nothing has been
    // recorded yet.
    kNoErr = 0,
    kPlanLengthErr = -1,
    // When the allocation routines return this, the caller's pointer has been set to null.
    kOutOfMemoryErr = -20001,
    kSizeMismatchErr = -20002,
    kEmptyArrayErr = -20003,
    kNegativeDimErr = -20004,
    kRampPatternErr = -20005,
    kFewerThan2Err = -20006,
    kFewerThan3Err = -20007,
    kInconsistentSizesErr = -20008,
    kTooManySamplesErr = -20010,
    kDutyCycleErr = -20011,
    kNumCyclesErr = -20012,
    kPeakWidthErr = -20013,
    kPulseOutsideErr = -20014,
    kSampleIntervalErr = -20016,
    kIndexRangeErr = -20017,
    kBoundsOrderErr = -20019,
    kCutoffErr = -20020,
    kOrderErr = -20021,
    kDecimationFactorErr = -20022,
    kBandsErr = -20023,
    kRippleErr = -20024,
    kAttenuationErr = -20025,
    kGaussWidthErr = -20026,
    kExpWindowErr = -20027,
    kRippleAttenErr = -20028,
    kFIRParamsErr = -20031,
    kMedianRankErr = -20032,
    kMustBeOddErr = -20033,
    kLogModelXErr = -20036,
    kOrderTooLargeErr = -20037,
    kInnerDimErr = -20039,
    kNotSquareErr = -20040,
    kSingularErr = -20041,
    kLevelsErr = -20042,
    kLabelsErr = -20043,
    kEmptyCellErr = -20044,
    kObservationsErr = -20045,
    // Has the same value as kCxBesselOverflowErr below, so the number alone does not tell the two
    // apart, and one switch cannot use both as case labels.
    kResampleSizesErr = -20046,
    kCellCountsErr = -20047,
    kRandomFactorErr = -20048,
    kXValuesErr = -20049,
    kRationalPoleErr = -20050,
    kDegreesOfFreedomErr = -20052,
    kProbabilityErr = -20053,
    kTableTooSmallErr = -20055,
    kNegativeCountErr = -20056,
    kPeakStateErr = -20058,
    kNegativeSizeErr = -20059,
    kComplexZeroErr = -20060,
    kSelectorErr = -20061,
    kNoConvergenceErr = -20062,
    kPolyInfNaNErr = -20063,
    kNoStateErr = -20064,
    kCascadeErr = -20066,
    kInfNaNErr = -20068,
    kFewerThan4Err = -20069,
    kMatrixPairErr = -20070,
    kNotPosDefErr = -20071,
    kReorderErr = -20073,
    kReorderEigErr = -20074,
    kBufferExhaustedErr = -20075,
    kResamplerFullErr = -20076,
    kNotAvailableErr = -20078,
    kHistMaxMinErr = -20101,
    kNegativePolyOrderErr = -20103,
    kNaNInputErr = -20104,
    kAllCoefZeroErr = -20111,
    kSecondaryCountErr = -20115,
    kRootNaNErr = -20116,
    kArgTooLargeErr = -20117,
    kTooFewSamplesErr = -20127,
    kMustBePositiveErr = -20140,
    kMustBeNonzeroErr = -20141,
    kWfmCrossingsErr = -20308,
    kWfmAmplitudeErr = -20309,
    kWfmUnsettledErr = -20310,
    // Differs from kOutOfMemoryErr, so a test for that code alone misses this one.
    kWfmOutOfMemoryErr = -20311,
    kWfmEmptyErr = -20312,
    kWfmRefLevelsErr = -20313,
    kWfmIntervalErr = -20315,
    kWfmStateMethodErr = -20316,
    kWfmHistSizeErr = -20317,
    kWfmShortCycleErr = -20319,
    kWfmNumberErr = -20323,
    kWfmDurationErr = -20326,
    kWfmSettingsErr = -20331,
    kInternalErr = -20999,
    kCxBesselInputErr = -23039,

    // Complex Bessel family: the engine's overflow status (shares its value).
    kCxBesselOverflowErr = -20046,

    // Some warnings share their magnitude with an unrelated error (20001 against -20001), so the
    // sign must be kept when a code is passed on.
    kRankDeficientWarn = 20001,
    kEmptyPolyWarn = 20002,
    kZeroPivotWarn = 20003,
    kUnequalLengthWarn = 20004,
    kEigenOrderWarn = 20005,
    kPrecisionLossWarn = 20006,
    kInitCoefSizeWarn = 20010,
    kInitCoefNonFiniteWarn = 20030,
    kOrderAbove25Warn = 20031,
};

// The new code replaces the current one when the current is 0, or the current is a
// warning and the new one an error: the first error wins.
inline errnum CombineErr(errnum current, errnum next)
{
    // With current 20001, a next of -20003 replaces it, but 20002 or 0 does not. With current
    // -20003 nothing replaces it, so later codes are dropped.
    if (current == 0 || (current > 0 && next < 0)) return next;
    return current;
}

// Reads *current before writing it, so the variable needs a starting value, 0 for a fresh sequence
// of calls.
inline void MergeErr(errnum* current, errnum next) { *current = CombineErr(*current, next); }

// Largest element count a host array (int32 count) can hold.
inline bool FitsInt32(long long v) { return v >= 0 && v <= 2147483647LL; }
}  // namespace kx
