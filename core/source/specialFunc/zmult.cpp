/*
 * Forms the product by components: 1+2i times 3+4i gives -5+10i.
 */
#include "specialFunc/zmult.h"

void zmult(complexnum* product, const complexnum* scalar)
{
    const complexnum p = *product, s = *scalar;
    product->re = s.re * p.re - s.im * p.im;
    product->im = s.re * p.im + s.im * p.re;
}
