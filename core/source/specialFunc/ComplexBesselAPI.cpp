// One member of the complex Bessel engine's drivers per call, with the engine's
// status mapped to the library's codes.
#include "specialFunc/ComplexBesselAPI.h"

#include <cmath>

#include "specialFunc/AmosComplexBesselAndAiry.h"
#include "specialFunc/zmult.h"
#include "utility/ErrorCodes.h"

namespace {

// The engine status, compared unsigned so that a negative value is internal.
errnum ReformatError(intnum ierr)
{
    switch (static_cast<uintnum>(ierr)) {
        case 0: return 0;
        case 1: return kx::kCxBesselInputErr;
        case 2: return kx::kCxBesselOverflowErr;
        case 3: return kx::kPrecisionLossWarn;
        case 4: return kx::kArgTooLargeErr;
        case 5: return kx::kNoConvergenceErr;
        default: return kx::kInternalErr;
    }
}

// kode = scale + 1 is formed only for a scale the engine can take: any other
// (INT_MAX included, where the sum would overflow) is passed as 0, bad input.
inline int32 Kode(intnum scale) { return scale == 0 || scale == 1 ? scale + 1 : 0; }

typedef int (*Driver)(const double*, const double*, const double*, const int32*, const int32*, double*, double*,
                      int32*, int32*);

errnum CallDriver(Driver driver, const complexnum* z, floatnum nu, intnum scale, complexnum* result)
{
    const complexnum zc = *z;
    const int32 kode = Kode(scale), n = 1;
    int32 nz = 0, ierr = 0;
    driver(&zc.re, &zc.im, &nu, &kode, &n, &result->re, &result->im, &nz, &ierr);
    return ReformatError(ierr);
}

// sqrt(pi/2) / sqrt(z), the root taken on the side the cylinder functions use
// (the upper side of the negative real axis whatever the sign of Im z = 0), so
// that j and y keep their sign there.
complexnum SphericalFactor(const complexnum& z)
{
    const complexnum num{1.2533141373155003, 0.0};
    complexnum root, factor;
    zsqrt_(&z.re, &z.im, &root.re, &root.im);
    z_div(&factor, &num, &root);
    return factor;
}

inline bool Delivered(errnum code) { return code == 0 || code == kx::kPrecisionLossWarn; }

// A delivered cylinder value times the factor; near the top of the range (y and h
// at small |z|, where the factor is large) the product can leave it, and that is
// an overflow, not a value.
errnum ApplyFactor(errnum code, complexnum* result, const complexnum& factor)
{
    if (!Delivered(code)) return code;
    zmult(result, &factor);
    if (!std::isfinite(result->re) || !std::isfinite(result->im)) return kx::kCxBesselOverflowErr;
    return code;
}

}  // namespace

errnum qxCxBesJ(const complexnum* z, floatnum nu, intnum scale, complexnum* result)
{
    return CallDriver(zbesj_, z, nu, scale, result);
}

errnum qxCxBesI(const complexnum* z, floatnum nu, intnum scale, complexnum* result)
{
    return CallDriver(zbesi_, z, nu, scale, result);
}

errnum qxCxBesK(const complexnum* z, floatnum nu, intnum scale, complexnum* result)
{
    return CallDriver(zbesk_, z, nu, scale, result);
}

errnum qxCxBesY(const complexnum* z, floatnum nu, intnum scale, complexnum* result)
{
    const complexnum zc = *z;
    const int32 kode = Kode(scale), n = 1;
    int32 nz = 0, ierr = 0;
    double wr = 0.0, wi = 0.0;
    zbesy_(&zc.re, &zc.im, &nu, &kode, &n, &result->re, &result->im, &nz, &wr, &wi, &ierr);
    return ReformatError(ierr);
}

errnum qxCxBesH(const complexnum* z, floatnum nu, intnum kind, intnum scale, complexnum* result)
{
    const complexnum zc = *z;
    const int32 kode = Kode(scale), n = 1, m = kind;
    int32 nz = 0, ierr = 0;
    zbesh_(&zc.re, &zc.im, &nu, &kode, &m, &n, &result->re, &result->im, &nz, &ierr);
    return ReformatError(ierr);
}

errnum qxCxAiry(const complexnum* z, intnum id, intnum scale, complexnum* result)
{
    const complexnum zc = *z;
    const int32 kode = Kode(scale);
    int32 nz = 0, ierr = 0;
    zairy_(&zc.re, &zc.im, &id, &kode, &result->re, &result->im, &nz, &ierr);
    return ReformatError(ierr);
}

errnum qxCxBiry(const complexnum* z, intnum id, intnum scale, complexnum* result)
{
    const complexnum zc = *z;
    const int32 kode = Kode(scale);
    int32 ierr = 0;
    zbiry_(&zc.re, &zc.im, &id, &kode, &result->re, &result->im, &ierr);
    return ReformatError(ierr);
}

errnum qxCxSphericalBessel(complexnum* z, floatnum nu, intnum scale, complexnum* result, CxBesselFunc func)
{
    if (z->re == 0.0 && z->im == 0.0) return kx::kCxBesselInputErr;
    const complexnum factor = SphericalFactor(*z);
    return ApplyFactor(func(z, nu + 0.5, scale, result), result, factor);
}

errnum qxCxBesJs(const complexnum* z, floatnum nu, intnum scale, complexnum* result)
{
    complexnum zc = *z;
    return qxCxSphericalBessel(&zc, nu, scale, result, qxCxBesJ);
}

errnum qxCxBesYs(const complexnum* z, floatnum nu, intnum scale, complexnum* result)
{
    complexnum zc = *z;
    return qxCxSphericalBessel(&zc, nu, scale, result, qxCxBesY);
}

errnum qxCxBesHs(const complexnum* z, floatnum nu, intnum kind, intnum scale, complexnum* result)
{
    const complexnum zc = *z;
    const complexnum factor = SphericalFactor(zc);
    return ApplyFactor(qxCxBesH(&zc, nu + 0.5, kind, scale, result), result, factor);
}
