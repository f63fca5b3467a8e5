/* Waveform measurement: state levels of a two-level waveform.

   The histogram methods need a counter array that lives in a workspace the host
   keeps per call site: pass the address of a slot that starts null. The first call
   fills it and registers its release with the host's clean-up; later calls reuse
   it (a new histogram size replaces only its counters). Never free it yourself.

   Scalar outputs are left untouched when the entry's own checks fail; after a
   failure inside the measurement they hold 0 (or what was measured before). */
#ifndef KESTREL_WMEAS_H
#define KESTREL_WMEAS_H
#include "kestrel/types.h"

typedef struct nHistogram {
    sizenum size;        /* number of counters */
    sizenum* histogram;  /* size counters */
} nHistogram;

/* Reference levels: absolute when refLevelUnits is 0, otherwise percent of the
   amplitude measured from the low state. */
typedef struct nRefStruct {
    floatnum highRefLevel;
    floatnum midRefLevel;
    floatnum lowRefLevel;
    uint16_t refLevelUnits;
} nRefStruct;

/* State-level settings: percentMethod 0 histogram, 1 peak, 2 auto; histogramSize
   bins. histogramMode and reserved are carried, not read. */
typedef struct nPercentStruct {
    uintnum percentMethod;
    sizenum histogramSize;
    uint16_t histogramMode;
    floatnum reserved;
} nPercentStruct;

/* method: 0 histogram, 1 peak (extremes), 2 auto (histogram modes holding more
   than 5 % of the samples, extremes otherwise). newAlgorithm 1: auto takes the
   histogram only when both modes qualify; 0: each mode on its own. */
KESTREL_API errnum StateLevels(FlNum1DH xH, floatnum Xo, floatnum dx, intnum method, sizenum histoSize,
                               nHistogram** work, floatnum* high, floatnum* low, floatnum* amp,
                               intnum newAlgorithm);

/* The edgeNum-th rising (polarity 1) or falling (0) edge between the low and high
   reference levels: its start and end times, duration, slew rate (positive for both
   polarities) and the shoots before and after it in percent of the amplitude. Levels
   given in percent are written back into *refLevel as absolute values
   (refLevelUnits unchanged) and copied to the three level outputs. */
KESTREL_API errnum TransMeas(FlNum1DH xH, floatnum Xo, floatnum dx, uint32_t polarity, sizenum edgeNum,
                             nRefStruct* refLevel, nPercentStruct* percentLevel, nHistogram** work,
                             floatnum* slewRate, floatnum* transDuration, floatnum* startingTime,
                             floatnum* endingTime, floatnum* lowRefLevel, floatnum* midRefLevel,
                             floatnum* highRefLevel, floatnum* PreUnderShoot, floatnum* PreOverShoot,
                             floatnum* PostUnderShoot, floatnum* PostOverShoot, intnum newAlgorithm);

/* Selectors documented as 16-bit (polarity, export_mode) arrive in a 32-bit slot;
   only their low 16 bits count. Polarity 1 measures a positive pulse (rising
   crossing of the middle level, then falling), 0 a negative one. export_mode 0 also
   gives period and duty cycle. Times are initialX + sample offset * dx. The three
   level outputs receive the record's levels, converted to absolute units when they
   are in percent; the record itself is not changed. */
KESTREL_API errnum PulseMeasEx(FlNum1DH xH, floatnum Xo, floatnum dx, uint32_t polarity, uint32_t export_mode,
                               sizenum pulseNum, nRefStruct* refLevel, nPercentStruct* percentLevel,
                               nHistogram** work, floatnum* period, floatnum* pulseDuration, floatnum* dutyCycle,
                               floatnum* pulseCenter, floatnum* lowRefLevel, floatnum* midRefLevel,
                               floatnum* highRefLevel, intnum newAlgorithm);
/* PulseMeasEx with export_mode 0. */
KESTREL_API errnum PulseMeas(FlNum1DH xH, floatnum Xo, floatnum dx, uint32_t polarity, sizenum pulseNum,
                             nRefStruct* refLevel, nPercentStruct* percentLevel, nHistogram** work,
                             floatnum* period, floatnum* pulseDuration, floatnum* dutyCycle, floatnum* pulseCenter,
                             floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel,
                             intnum newAlgorithm);

/* Mean and RMS over the cycleNum-th whole cycle (crossing 2k-2 to 2k of the middle
   level). Levels given in percent are written back into *refLevel as absolute
   values (refLevelUnits unchanged) and copied to the three level outputs. */
KESTREL_API errnum CycleRMSAverage(FlNum1DH xH, floatnum Xo, floatnum dx, sizenum cycleNum, nRefStruct* refLevel,
                                   nPercentStruct* percentLevel, nHistogram** work, floatnum* cycleAvg,
                                   floatnum* cycleRMS, floatnum* startingTime, floatnum* endingTime,
                                   floatnum* lowRefLevel, floatnum* midRefLevel, floatnum* highRefLevel,
                                   intnum newAlgorithm);

/* Cursor record of the fetch: lowX receives the start and highX the end of the
   measured edge or cycle (0 where the code measures none); the rest is untouched. */
typedef struct nCursor {
    floatnum lowX, midX, highX, lowY, midY, highY;
} nCursor;

/* One measurement by function code (0..33: state levels by the peak, histogram and
   auto methods, reference levels, hysteresis, RMS, mean and root-sum-square of the
   whole waveform, period, frequency, cycle RMS and mean, transition and pulse
   durations, duty cycles, shoots, pulse centres, slew rates). Another code returns
   0 and leaves result untouched. The records are read and never changed. Every
   call makes a new histogram workspace registered for the host's clean-up. */
KESTREL_API errnum measurements_fetch(intnum sessionHandle, intnum measFunction, nRefStruct* refLevel,
                                      nPercentStruct* percentSettings, sizenum edgeNumber, floatnum Xo, floatnum dx,
                                      floatnum* wfm, sizenum wfmSize, floatnum* result, nCursor* cursors);
/* The session handle holds nothing: these return 0 for any handle. */
KESTREL_API errnum measurements_create(intnum* sessionId);
KESTREL_API errnum measurements_clear(intnum sessionId);
KESTREL_API errnum measurements_destroy(intnum sessionId);

#endif
