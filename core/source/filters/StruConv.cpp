// Stage-structure conversions of an IIR cascade: pairs of second-order stages merged
// into fourth-order stages by convolution, fourth-order stages split into second-order
// stages through the roots of their polynomials.
#include <cstdint>

#include "filters/IIRDesign.h"
#include "numeric/Numeric.h"
#include "timeSeries/TimeSeries.h"

errnum From2ndTo4th(const floatnum* a, sizenum na, const floatnum* b, sizenum nb, sizenum stages,
                    floatnum* resulta, sizenum resultan, floatnum* resultb, sizenum resultbn)
{
    const int64_t st = stages, s4 = (st + 1) >> 1;
    if (!(2 * st <= na && 3 * st <= nb && 4 * s4 <= resultan && 5 * s4 <= resultbn)) return kx::kCascadeErr;
    if (st & 1) {
        resulta[0] = a[0];
        resulta[1] = a[1];
        resulta[2] = resulta[3] = 0.0;
        resultb[0] = b[0];
        resultb[1] = b[1];
        resultb[2] = b[2];
        resultb[3] = resultb[4] = 0.0;
        a += 2;
        b += 3;
        resulta += 4;
        resultb += 5;
    }
    errnum err = 0;
    for (int64_t k = 0; k < st >> 1; ++k, a += 4, b += 6, resulta += 4, resultb += 5) {
        const floatnum p[3] = {1.0, a[0], a[1]}, q[3] = {1.0, a[2], a[3]};
        floatnum den[5];
        err = qxConvolve(p, 3, q, 3, 0, den);
        if (err < 0) return err;
        for (int i = 0; i < 4; ++i) resulta[i] = den[i + 1];
        err = qxConvolve(b, 3, b + 3, 3, 0, resultb);
        if (err < 0) return err;
    }
    return err;
}

namespace {

// The roots to build the two quadratic factors from: the first distinct root and the
// third one (the second when there are two, the first when there is one). The finder
// lists each complex root beside its conjugate, so the two belong to different pairs.
void PickRoots(const complexnum* root, sizenum n, complexnum* r0, complexnum* r2)
{
    *r0 = root[0];
    *r2 = n >= 3 ? root[2] : (n == 2 ? root[1] : root[0]);
}

inline floatnum Norm2(complexnum r) { return r.re * r.re + r.im * r.im; }

// Distinct roots of the quartic p (constant term first) and the sum of their
// multiplicities.
errnum QuarticRoots(const floatnum* p, complexnum* root, sizenum* nroot, int64_t* q)
{
    // The finder needs room for as many entries as there are coefficients.
    complexnum scratch[5];
    sizenum mult[5] = {0, 0, 0, 0, 0};
    sizenum nrefined = 0;
    const errnum err = qxMultPolyRoots(p, 5, 0, -1.0, root, nroot, scratch, mult, &nrefined);
    if (err < 0) return err;
    *q = 0;
    for (sizenum i = 0; i < *nroot && i < 5; ++i) *q += mult[i];
    return err;
}

}  // namespace

errnum From4thTo2nd(const floatnum* a, intnum na, const floatnum* b, intnum nb, intnum stages, floatnum* resulta,
                    intnum resultan, floatnum* resultb, intnum resultbn)
{
    const int64_t st = stages;
    if (!(4 * st <= na && 5 * st <= nb && 4 * st <= resultan && 6 * st <= resultbn)) return kx::kCascadeErr;
    errnum err = 0;
    for (int64_t k = 0; k < st; ++k, a += 4, b += 5, resulta += 4, resultb += 6) {
        complexnum root[5];
        sizenum nroot = 0;
        int64_t q = 0;
        complexnum r0, r2;

        const floatnum den[5] = {1.0, a[0], a[1], a[2], a[3]};
        err = QuarticRoots(den, root, &nroot, &q);
        if (err < 0) return err;
        if (q <= 3) {
            resulta[0] = a[0];
            resulta[1] = a[1];
            resulta[2] = resulta[3] = 0.0;
        } else {
            PickRoots(root, nroot, &r0, &r2);
            const floatnum m0 = Norm2(r0), m2 = Norm2(r2);
            resulta[0] = -2.0 * r0.re / m0;
            resulta[1] = 1.0 / m0;
            resulta[2] = -2.0 * r2.re / m2;
            resulta[3] = 1.0 / m2;
        }

        err = QuarticRoots(b, root, &nroot, &q);
        if (err < 0) return err;
        if (q <= 3) {
            resultb[0] = b[0];
            resultb[1] = b[1];
            resultb[2] = b[2];
            resultb[3] = 1.0;
            resultb[4] = resultb[5] = 0.0;
        } else {
            PickRoots(root, nroot, &r0, &r2);
            resultb[0] = b[0] * Norm2(r0);
            resultb[1] = -2.0 * b[0] * r0.re;
            resultb[2] = b[0];
            resultb[3] = Norm2(r2);
            resultb[4] = -2.0 * r2.re;
            resultb[5] = 1.0;
        }
    }
    return err;
}
