// Interpolation of tables: Neville and diagonal rational interpolants, cubic spline
// second derivatives and evaluation, the smoothing cubic spline and the least-squares
// B-spline curve. Plain pointers, int32 counts, an errnum result.
#pragma once
#include "kestrel/types.h"

// Value at x of the polynomial through (xa_i, ya_i) by Neville's scheme started at the
// nearest abscissa; error_est is the last correction. Equal abscissae -20049.
errnum qxPolyInterp(floatnum* xa, floatnum* ya, sizenum n, floatnum x, floatnum* y, floatnum* error_est);
// Value at x of the diagonal rational interpolant (Bulirsch-Stoer); an abscissa equal
// to x returns its ya exactly with estimate 0; a pole at x -20050.
errnum qxRationalInterp(floatnum* xa, floatnum* ya, sizenum n, floatnum x, floatnum* y, floatnum* error_est);
// Second derivatives y2 of the interpolating cubic spline; an end slope above 9.9e29
// asks for a natural end there. One point -20006, equal neighbouring abscissae -20049.
errnum qxSplineDer(floatnum* x, floatnum* y, sizenum n, floatnum yp1, floatnum ypn, floatnum* y2);
// Spline value at x from the table and its second derivatives; ascending or descending
// tables; outside the table the end cubic is extended.
errnum qxSplineInterp(floatnum* xa, floatnum* ya, floatnum* y2ndDer, sizenum n, floatnum x, floatnum* y);
// B_i = A_{i+1} - A_i for i < sizeA - 1.
void Difference(const floatnum* A, sizenum sizeA, floatnum* B);
// Smoothing cubic spline of (X, Y) with weights |Weight| and interval roughness
// factors |Lambda| (both may be null); p in [0, 1] balances fidelity (1) against
// smoothness (0), other p select 8/(8 + (span/n)^3). The fit goes to BestFit or over Y.
errnum qxCubicSplineFit(floatnum* Y, sizenum sizeY, const floatnum* X, floatnum* Weight, floatnum* Lambda,
                        floatnum p, floatnum* BestFit, floatnum* merit);

// Least-squares clamped B-spline curve of degree deg with n + 1 control points P
// (row-major, dim columns) through nData points y (row-major). param null: parameters
// by method (0 uniform, 1 chord length, 2 centripetal); w null: unweighted; fittedY
// null: the fitted points go over y; wmse null: not formed.
errnum qxLSBSplineCurveFit_CP_nD(const floatnum* param, floatnum* y, floatnum* w, sizenum nData, sizenum dim,
                                 sizenum deg, sizenum n, intnum method, floatnum* fittedY, floatnum* P,
                                 floatnum* wmse);
// Curve parameters in [0, 1] of the points; coincident points (no length) get uniform ones.
errnum MapNDData2param(floatnum* y, sizenum nData, sizenum dim, intnum method, floatnum* param);
// Clamped knot vector U (n + deg + 2 values) by averaging the parameters uk.
void CreateApproxKnotVector(floatnum* uk, sizenum nData, sizenum deg, sizenum n, floatnum* U);
// The span k in deg .. n with U_k <= u < U_{k+1} (n for u = U_{n+1}); ends on any u.
sizenum FindSpan(sizenum n, sizenum deg, floatnum u, floatnum* U);
// The deg + 1 non-zero basis values at u in span index, into N.
errnum BasisFunc(sizenum index, floatnum u, sizenum deg, floatnum* U, floatnum* N);
