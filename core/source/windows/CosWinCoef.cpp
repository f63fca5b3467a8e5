// Coefficients of the cosine-sum windows of the catalogue, without their signs.
#include "windows/Windows.h"

namespace {
// One catalogue row. Only the first count entries of a are meaningful; the initialiser leaves the
// rest at zero.
struct CosineSum {
    intnum code;
    sizenum count;
    floatnum a[7];
};
const CosineSum kCatalogue[] = {
    {0, 1, {1.0}},
    {1, 2, {0.5, 0.5}},
    {2, 2, {0.54, 0.46}},
    {3, 3, {0.42323, 0.49755, 0.07922}},
    {4, 3, {0.4265907136715391, 0.4965606190885641, 0.07684866723989682}},
    {5, 3, {0.42, 0.5, 0.08}},
    {6, 5, {0.215578948, 0.41663158, 0.277263158, 0.083578947, 0.006947368}},
    {7, 4, {0.35875, 0.48829, 0.14128, 0.01168}},
    {8, 7, {0.27105140069342415, 0.43329793923448606, 0.21812299954311062, 0.0659254463880309,
            0.010811742098372268, 0.0007765848252250934, 1.3887217350903198e-5}},
    {9, 5, {0.323215218, 0.471492057, 0.17553428, 0.028497078, 0.001261367}},
    {11, 4, {0.3635819, 0.4891775, 0.1365995, 0.0106411}},
};
}  // namespace

// coef needs room for seven values, the longest row. An unlisted code, such as 10, still returns 0
// and leaves coef untouched, so *nCoef == 0 is the only sign that nothing was found.
errnum qxGenCosWinCoef(intnum winType, floatnum* coef, sizenum* nCoef)
{
    *nCoef = 0;
    for (const CosineSum& w : kCatalogue) {
        if (w.code != winType) continue;
        for (sizenum k = 0; k < w.count; ++k) coef[k] = w.a[k];
        *nCoef = w.count;
        break;
    }
    return 0;
}
