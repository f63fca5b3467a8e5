/* A C caller: every installed public header compiles as C, and the host arrays and
   an entry point work from C. The headers are included by kestrel_all.h, which the
   build writes from the installed folder. */
#include <stdio.h>

#include "kestrel_all.h"
#include "quillon_host.h"

int main(void)
{
    FlNum1DH x = (FlNum1DH)qhNewArray1D(kHostTypeDouble, 4);
    double mean = 0;
    errnum err = 1;
    int i;
    for (i = 0; i < 4; ++i) (*x)->elt[i] = i + 1;
    Mean_head(x, &mean, &err);
    qhFreeArray(x);
    printf("mean %g code %d\n", mean, err);
    return (mean == 2.5 && err == 0) ? 0 : 1;
}
