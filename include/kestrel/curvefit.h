/* Curve fitting: the general linear least-squares fit and the straight line. Codes come back as
   the result, or through dsperr (result 0) for the coefficient-only entry points. */
#ifndef KESTREL_CURVEFIT_H
#define KESTREL_CURVEFIT_H

#include "kestrel/types.h"

/* General linear least squares y ~ H coef; sdH holds standard deviations, weightH weights. */
KESTREL_API int32 GenLSFit_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH sdH, intnum algorithm, intnum flag, FlNum1DH coefH,
                                FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse);
KESTREL_API int32 GenLSFit80_head(FlNum2DH HH, FlNum1DH yH, FlNum1DH weightH, intnum algorithm, intnum flag,
                                  FlNum1DH coefH, FlNum1DH BestFitH, FlNum2DH CovarH, floatnum* mse);

/* Straight line y = slope x + intercept. */
KESTREL_API int32 LinFit_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum* slope, floatnum* intercept,
                              floatnum* mse);
KESTREL_API int32 LinFitCoef_head(FlNum1DH yH, FlNum1DH xH, floatnum* slope, floatnum* intercept, errnum* dsperr);
KESTREL_API int32 LinFitCoef80_head(FlNum1DH yH, FlNum1DH xH, FlNum1DH weightH, floatnum* slope, floatnum* intercept,
                                    errnum* dsperr);

#endif
