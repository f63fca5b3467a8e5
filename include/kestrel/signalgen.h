/* Signal generation entry points: the uniform generator's noise and riffles,
   periodic waveforms, patterns, pulses, and frequency and phase modulation.

   Two entry styles. The older names take sizes and scalars by pointer, set the
   error out-parameter (0 first, the core's code after), return 0 or, when the
   host fails a resize, the host's own code. The names ending in H or _head take
   scalars by value and return the code. Outputs are emptied on error.

   Phases of the periodic generators are in degrees: any value on input, reduced
   into [0, 360) on output. */
#ifndef KESTREL_SIGNALGEN_H
#define KESTREL_SIGNALGEN_H
#include "kestrel/types.h"

/* Caller-held state of the uniform generator: three seeds, handed in on every call
   and handed back updated. A positive seed argument restarts the sequence; 0 or a
   negative seed continues from the state. */
typedef struct RNGState {
    intnum XSeed;
    intnum YSeed;
    intnum ZSeed;
} RNGState;

/* Gaussian generator's cache: a second deviate of unit variance waits in
   normalPresetValue when normalPreset is non-zero. A zeroed cache is valid. */
typedef struct gaussDevState {
    intnum normalPreset;
    floatnum normalPresetValue;
} gaussDevState;

/* Binomial generator's cache. A zeroed cache is valid; otherwise hand back the one
   the previous call returned. */
typedef struct binomialDevState {
    floatnum pold;
    floatnum pc;
    floatnum plog;
    floatnum pclog;
    floatnum en;
    floatnum oldg;
    intnum nold;
} binomialDevState;

/* Noise. */
KESTREL_API errnum white(FlNum1DH xH, sizenum* size, floatnum* ampl, intnum* theSeed, errnum* dsperr,
                         RNGState* rngState);
KESTREL_API errnum Gauss(FlNum1DH xH, sizenum* size, floatnum* stanDev, intnum* theSeed, errnum* dsperr,
                         RNGState* rngState, gaussDevState* gauss_state);
/* Returns a non-zero generator code as its result as well. */
KESTREL_API errnum PeriodNoise(sizenum* sample, floatnum* amplitude, intnum* seed, FlNum1DH noise, errnum* error,
                               RNGState* rngState);
KESTREL_API errnum BinomialNoiseH(UInt1DHdl xH, sizenum size, intnum numTrials, floatnum trialProb, intnum theSeed,
                                  RNGState* rngState, binomialDevState* binomState);
KESTREL_API errnum PoissonNoiseH(FlNum1DH xH, sizenum size, floatnum mean, intnum theSeed, RNGState* rngState);
/* Erlang deviates: waiting time to the order-th event of a unit-rate process. */
KESTREL_API errnum GammaNoiseH(FlNum1DH xH, sizenum size, intnum order, intnum theSeed, RNGState* rngState);

/* Riffles: permute xH in place; riffleIndxH[i] tells which input position output
   position i came from. RiffleIntNum_head writes a riffled 0 .. sizein-1. */
KESTREL_API errnum RiffleArrayDBL_head(FlNum1DH xH, sizenum1DH riffleIndxH, intnum theSeed, RNGState* rngState);
KESTREL_API errnum RiffleArrayCDB_head(CxFlNum1DH xH, sizenum1DH riffleIndxH, intnum theSeed, RNGState* rngState);
KESTREL_API errnum RiffleArrayInt_head(Int1DH xH, sizenum1DH riffleIndxH, intnum theSeed, RNGState* rngState);
KESTREL_API errnum RiffleIntNum_head(Int1DH riffleH, intnum sizein, intnum theSeed, RNGState* rngState);

/* Periodic waveforms; f in cycles per sample, phase in degrees (in and out). */
KESTREL_API errnum SineWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase,
                               errnum* dsperr);
KESTREL_API errnum SquareWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase,
                                 floatnum* duty, errnum* dsperr);
KESTREL_API errnum SawtoothWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase,
                                   errnum* dsperr);
KESTREL_API errnum TriangleWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase,
                                   errnum* dsperr);
/* wtH holds one period of the wave; wavetype 1 interpolates linearly. */
KESTREL_API errnum ArbitraryWaveEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f, floatnum* phase,
                                    FlNum1DH wtH, intnum* wavetype, errnum* dsperr);

/* Patterns. */
KESTREL_API errnum SinePtrn(FlNum1DH xH, sizenum* size, floatnum* ampl, floatnum* ph, floatnum* cycl,
                            errnum* dsperr);
/* Levels ampl and 0, duty in percent. */
KESTREL_API errnum Square(FlNum1DH xH, sizenum* size, floatnum* ampl, floatnum* duty, floatnum* cycls,
                          errnum* dsperr);
KESTREL_API errnum ImpulsePtrn(FlNum1DH xH, sizenum* size, floatnum* ampl, sizenum* delay, errnum* dsperr);
KESTREL_API errnum PulsePtrn(FlNum1DH xH, sizenum* size, floatnum* ampl, sizenum* delay, sizenum* width,
                             errnum* dsperr);
KESTREL_API errnum SincWave(FlNum1DH xH, sizenum* size, floatnum* ampl, floatnum* delay, floatnum* deltat,
                            errnum* dsperr);
KESTREL_API errnum ChirpEKP(FlNum1DH xH, sizenum* samples, floatnum* amp, floatnum* f1, floatnum* f2,
                            errnum* dsperr);
/* Ramps: rampType 0 linear, 1 logarithmic; noEnd non-zero stops one step short of
   end. RampPtrn85 and RampPtrn80 return the code. */
KESTREL_API errnum RampPtrn85(FlNum1DH xH, sizenum size, floatnum start, floatnum end, intnum noEnd, intnum rampType);
KESTREL_API errnum RampPtrn80(FlNum1DH xH, sizenum size, floatnum start, floatnum end, intnum noEnd);
KESTREL_API errnum RampPtrn(FlNum1DH xH, sizenum* size, floatnum* start, floatnum* end, errnum* dsperr);

/* Pulses. A non-empty xH holds the time instants and is overwritten by the pulse
   (samples ignored); an empty one receives samples values at i*delta - delay.
   On error xH is emptied, instants included. */
KESTREL_API errnum GaussMonopulseH(FlNum1DH xH, sizenum samples, floatnum delta, floatnum delay, floatnum fc,
                                   floatnum amp);
KESTREL_API errnum GaussPulseH(FlNum1DH xH, sizenum samples, floatnum amp, floatnum delay, floatnum delta,
                               floatnum fc, floatnum bw, floatnum bwr);
KESTREL_API errnum AperiodTriangleH(FlNum1DH xH, sizenum samples, floatnum amplitude, floatnum delay,
                                    floatnum delta, floatnum width, floatnum asy);
KESTREL_API errnum PeriodicSincH(FlNum1DH xH, sizenum samples, floatnum amp, intnum N, floatnum delta,
                                 floatnum delay);

/* Frequency and phase modulation of a unit carrier, in place on plain pointers.
   phaseFactor is the carrier's phase in radians divided by dt (caller-held);
   phase receives the phase reached in degrees. Always 0. */
KESTREL_API errnum FreqMod(sizenum numPts, floatnum dt, floatnum* phase, floatnum carrierF, floatnum* modWvfrm,
                           floatnum* maxFreqDev, floatnum* phaseFactor);
KESTREL_API errnum PhasMod(sizenum numPts, floatnum dt, floatnum* phase, floatnum carrierF, floatnum* modWvfrm,
                           floatnum* maxPhaseDev, floatnum* phaseFactor);

#endif
