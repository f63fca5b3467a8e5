// Transform-length choice and conversions between halfcomplex and full spectra.
#include <algorithm>
#include <cstdint>

#include "yvfft/yvfft.h"

sizenum qxGoodFFTSize(sizenum n)
{
    static const int32_t kPrimes[] = {43, 41, 37, 31, 29, 19, 17, 13, 11, 7, 5, 3, 2};
    if (n <= 1) return 1;
    // The largest such length in int32 is 2147481600; above it there is none.
    for (int64_t k = n; k <= INT32_MAX; ++k) {
        int64_t c = k;
        for (int32_t p : kPrimes)
            while (c > 1 && c % p == 0) c /= p;
        if (c == 1) return (sizenum)k;
    }
    return 0;
}

void qxHcplxToCplx(complexnum* hc, sizenum n, intnum shifted)
{
    if (n < 1) return;
    // Elements k and n-k depend only on each other, so the expansion runs pair by pair.
    // (k < n - k rather than 2k < n: 2k overflows int32 for n = INT32_MAX.)
    hc[0].im = 0.0;
    for (sizenum k = 1; k < n - k; ++k) {
        floatnum re = hc[k].re, im = hc[n - k].re;
        hc[k].im = im;
        hc[n - k].re = re;
        hc[n - k].im = -im;
    }
    if (n % 2 == 0) hc[n / 2].im = 0.0;
    if (shifted) std::rotate(hc, hc + (n - n / 2), hc + n);
}

void qxCplxToHcplx(const complexnum* cplx, sizenum len, intnum shifted, floatnum* hc)
{
    if (len < 1) return;
    const sizenum d = shifted ? len / 2 : 0;
    hc[0] = cplx[d].re;
    for (sizenum k = 1; k < len - k; ++k) {
        hc[k] = cplx[d + k].re;
        hc[len - k] = cplx[d + k].im;
    }
    if (len % 2 == 0) hc[len / 2] = shifted ? cplx[0].re : cplx[len / 2].re;
}
