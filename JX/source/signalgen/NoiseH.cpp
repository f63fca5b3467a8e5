// Noise entry points. The caller's RNGState (and caches) go to the cores by
// address, so the updated state goes back to the host.
#include "JX/source/signalgen/SignalGenFrame.h"
#include "signalGen/SignalGen.h"

errnum white(FlNum1DH xH, sizenum* size, floatnum* ampl, intnum* theSeed, errnum* dsperr, RNGState* rngState)
{
    return jxsg::OutParam(xH, size, dsperr, [&](floatnum* x, sizenum n) {
        qxWhiteNoise(n, *ampl, *theSeed, x, &rngState->XSeed, &rngState->YSeed, &rngState->ZSeed);
        return errnum(0);  // cannot fail once n >= 1
    });
}

errnum Gauss(FlNum1DH xH, sizenum* size, floatnum* stanDev, intnum* theSeed, errnum* dsperr, RNGState* rngState,
             gaussDevState* gauss_state)
{
    return jxsg::OutParam(xH, size, dsperr, [&](floatnum* x, sizenum n) {
        return qxGaussNoise(n, *stanDev, *theSeed, x, &rngState->XSeed, &rngState->YSeed, &rngState->ZSeed,
                            &gauss_state->normalPreset, &gauss_state->normalPresetValue);
    });
}

errnum PeriodNoise(sizenum* sample, floatnum* amplitude, intnum* seed, FlNum1DH noise, errnum* error,
                   RNGState* rngState)
{
    return jxsg::OutParam(
        noise, sample, error,
        [&](floatnum* x, sizenum n) {
            return qxPeriodNoise(n, *amplitude, *seed, x, &rngState->XSeed, &rngState->YSeed, &rngState->ZSeed);
        },
        true);
}

errnum BinomialNoiseH(UInt1DHdl xH, sizenum size, intnum numTrials, floatnum trialProb, intnum theSeed,
                      RNGState* rngState, binomialDevState* binomState)
{
    // Written so that a NaN probability fails: it would hang the rejection loop.
    errnum checked = 0;
    if (numTrials < 0 || !(trialProb >= 0.0 && trialProb <= 1.0))
        checked = kx::kSelectorErr;
    else if (size < 1)
        checked = kx::kEmptyArrayErr;
    return jxsg::Result(xH, checked, size, [&](uint32_t* x, sizenum n) {
        return qxBinomialDev(n, numTrials, trialProb, theSeed, x, rngState, binomState);
    });
}

errnum PoissonNoiseH(FlNum1DH xH, sizenum size, floatnum mean, intnum theSeed, RNGState* rngState)
{
    // A NaN or infinite mean would never be accepted by the rejection loop.
    errnum checked = 0;
    if (!(mean >= 0.0 && mean < kx::Inf()))
        checked = kx::kSelectorErr;
    else if (size <= 0)
        checked = kx::kEmptyArrayErr;
    return jxsg::Result(xH, checked, size,
                        [&](floatnum* x, sizenum n) { return qxPoissonDev(n, mean, theSeed, x, rngState); });
}

errnum GammaNoiseH(FlNum1DH xH, sizenum size, intnum order, intnum theSeed, RNGState* rngState)
{
    errnum checked = 0;
    if (order <= 0)
        checked = kx::kSelectorErr;
    else if (size <= 0)
        checked = kx::kEmptyArrayErr;
    return jxsg::Result(xH, checked, size,
                        [&](floatnum* x, sizenum n) { return qxGammaDev(n, order, theSeed, x, rngState); });
}
