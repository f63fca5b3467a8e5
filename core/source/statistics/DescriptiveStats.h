// Mean, moments, RMS, mean squared error and population standard deviation.
#pragma once
#include "kestrel/types.h"

errnum qxMean(const floatnum* x, sizenum n, floatnum* meanval);
errnum qxMoment(const floatnum* x, sizenum n, intnum order, floatnum* moment);
errnum qxMSE(const floatnum* x, sizenum n, const floatnum* y, sizenum m, floatnum* mse);
errnum qxRMS(const floatnum* x, sizenum n, floatnum* rms);
errnum qxCxRMS(const complexnum* x, sizenum n, floatnum* rms);
errnum qxStdDev(const floatnum* x, sizenum n, floatnum* mean, floatnum* sDev);
