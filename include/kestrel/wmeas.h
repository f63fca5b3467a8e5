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

/* method: 0 histogram, 1 peak (extremes), 2 auto (histogram modes holding more
   than 5 % of the samples, extremes otherwise). newAlgorithm 1: auto takes the
   histogram only when both modes qualify; 0: each mode on its own. */
KESTREL_API errnum StateLevels(FlNum1DH xH, floatnum Xo, floatnum dx, intnum method, sizenum histoSize,
                               nHistogram** work, floatnum* high, floatnum* low, floatnum* amp,
                               intnum newAlgorithm);

#endif
