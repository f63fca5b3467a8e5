// Signal generation cores: the uniform generator, noise, riffles, periodic
// waveforms, patterns and pulses. Phases in degrees.
#pragma once
#include "kestrel/signalgen.h"
#include "kestrel/types.h"

// --- uniform generator (three caller-held seeds, updated in place) ---------
void qxRandSeed(intnum seed, intnum* x_seed, intnum* y_seed, intnum* z_seed);
floatnum qxFractionRandNum(intnum* x_seed, intnum* y_seed, intnum* z_seed);  // [0, 1)
intnum qxRandNum(intnum* x_seed, intnum* y_seed, intnum* z_seed);            // 0..32767 for seeds >= 0

// --- noise ------------------------------------------------------------------
// A seed input > 0 reseeds before the first sample; otherwise the state continues.
errnum qxWhiteNoise(sizenum n, floatnum amp, intnum sd, floatnum* x, intnum* x_seed, intnum* y_seed,
                    intnum* z_seed);
// -20061 for an all-zero state (every fraction 0: the polar method never ends).
errnum qxGaussNoise(sizenum n, floatnum sDev, intnum sd, floatnum* x, intnum* x_seed, intnum* y_seed,
                    intnum* z_seed, intnum* normalPreset, floatnum* normalPresetValue);
// The next three need n >= 1 and checked parameters from their callers.
errnum qxBinomialDev(sizenum n, intnum numTrials, floatnum trialProb, intnum sd, uintnum* x, RNGState* rngState,
                     binomialDevState* binomState);
errnum qxPoissonDev(sizenum n, floatnum mean, intnum sd, floatnum* x, RNGState* rngState);
// -20061 for order >= 6 with an all-zero state.
errnum qxGammaDev(sizenum n, intnum order, intnum sd, floatnum* x, RNGState* rngState);
errnum qxPeriodNoise(sizenum sample, floatnum amplitude, intnum seed, floatnum* noise, intnum* x_seed,
                     intnum* y_seed, intnum* z_seed);

errnum qxRiffleArrayDBL(sizenum n, intnum theSeed, floatnum* riffle, intnum* x_seed, intnum* y_seed, intnum* z_seed,
                        sizenum* riffleIndx);
errnum qxRiffleArrayCDB(sizenum n, intnum theSeed, complexnum* riffle, intnum* x_seed, intnum* y_seed,
                        intnum* z_seed, sizenum* riffleIndx);
errnum qxRiffleArrayInt(sizenum n, intnum theSeed, intnum* riffle, intnum* x_seed, intnum* y_seed, intnum* z_seed,
                        sizenum* riffleIndx);
errnum qxRiffleIntNum(sizenum n, intnum theSeed, intnum* riffle, intnum* x_seed, intnum* y_seed, intnum* z_seed);

// --- periodic waveforms (phase in and out) ----------------------------------
errnum qxSineWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum* x);
errnum qxSquareWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum duty, floatnum* x);
errnum qxSawtoothWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum* x);
errnum qxTriangleWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, floatnum* x);
errnum qxArbitraryWave(sizenum n, floatnum amp, floatnum f, floatnum* phase, const floatnum* wavetable,
                       sizenum wavesize, intnum wavetype, floatnum* x);

// --- patterns ---------------------------------------------------------------
errnum qxSinePattern(sizenum n, floatnum amp, floatnum phase, floatnum cycles, floatnum* x);
errnum qxSquarePattern(sizenum n, floatnum duty, floatnum cycles, floatnum amp, floatnum* x);
errnum qxRamp(sizenum n, floatnum start, floatnum end, intnum noEnd, floatnum* ramp, intnum rampType);
errnum qxImpulse(sizenum n, floatnum amp, sizenum i, floatnum* x);
errnum qxPulse(sizenum n, floatnum amp, sizenum delay, sizenum width, floatnum* pulse);
errnum qxSinc(sizenum n, floatnum amp, floatnum delay, floatnum dt, floatnum* x);
errnum qxChirp(sizenum n, floatnum amp, floatnum f1, floatnum f2, floatnum* x);

// --- pulses: x the instants (result in y, or in x when y is null), or x null and
// instants i*delta - delay generated into y -----------------------------------
errnum qxGaussMonopulse(floatnum* x, floatnum* y, sizenum n, floatnum delta, floatnum delay, floatnum fc,
                        floatnum amp);
errnum qxGaussPulse(floatnum* x, floatnum* y, sizenum n, floatnum amp, floatnum delay, floatnum delta, floatnum fc,
                    floatnum bw, floatnum bwr);
// Given instants are shifted by width/2 in x itself before the shape is taken.
errnum qxAperiodTriangle(floatnum* x, floatnum* y, sizenum n, floatnum amp, floatnum delay, floatnum delta,
                         floatnum width, floatnum asy);
errnum qxPeriodicSinc(floatnum* x, floatnum* y, sizenum n, floatnum amp, intnum N, floatnum delta,
                      floatnum delay);
