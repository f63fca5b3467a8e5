/*
 * Checks from C++ the mean of a small host array and returns the verdict as exit status.
 */
#include <cstdio>

#include "kestrel/statistics.h"
#include "quillon_host.h"

int main()
{
    FlNum1DH x = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 3));
    for (int i = 0; i < 3; ++i) (*x)->elt[i] = i + 1;
    double mean = 0;
    errnum err = 0;
    Mean_head(x, &mean, &err);
    qhFreeArray(x);
    std::printf("mean %g code %d\n", mean, err);
    // The mean 6 / 3 is exactly 2 in double, hence no tolerance.
    return (mean == 2.0 && err == 0) ? 0 : 1;
}
