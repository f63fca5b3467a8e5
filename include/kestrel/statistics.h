/* Statistics entry points. */
#ifndef KESTREL_STATISTICS_H
#define KESTREL_STATISTICS_H
#include "kestrel/types.h"

KESTREL_API errnum Mean_head(FlNum1DH xH, floatnum* mean, errnum* dsperr);
KESTREL_API errnum Moment_head(FlNum1DH xH, intnum* order, floatnum* moment, errnum* dsperr);
KESTREL_API errnum MSE_head(FlNum1DH xH, FlNum1DH yH, floatnum* mse, errnum* dsperr);
KESTREL_API errnum RMS_head(FlNum1DH xH, floatnum* rms, errnum* dsperr);
KESTREL_API errnum CxRMS_head(CxNum1DH xH, floatnum* rms);

#endif
