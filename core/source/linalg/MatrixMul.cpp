// Matrix products through CBLAS, row-major, no transposition.
#include <cblas.h>

#include <cstring>

#include "linalg/LinAlg.h"
#include "utility/ErrorCodes.h"
#include "utility/IEEE754.h"
#include "utility/ZEBMemoryAllocate.h"

namespace {

// Multiplies an n x k by a k x m matrix, real or complex, into an n x m result. Both element types
// first pass through one shape check that settles sizes needing no arithmetic, so the code after
// it may assume n, k and m are at least 1. The work then runs on the caller's arrays or, when
// isAligned is nonzero, on aligned copies whose result is copied back. The short entry points pass
// isAligned as 0.
constexpr size_t kAlign = 16;
// Large real products go to BLAS in strips of this many rows.
constexpr sizenum kStripRows = 1530;

void RealGemm(const floatnum* x, const floatnum* y, sizenum n, sizenum k, sizenum m, floatnum* z)
{
    // With row-major storage each leading dimension is the column count: k for x, m for y and z.
    // Note the argument order n, m, k, with the inner size last.
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, m, k, 1.0, x, k, y, m, 0.0, z, m);
}

inline floatnum NaNOf(floatnum*) { return iDNaN.d; }
inline complexnum NaNOf(complexnum*) { return complexnum{iDNaN.d, iDNaN.d}; }

// The shapes that need no BLAS call: negative sizes, an empty result, k = 0 (NaN
// result). Returns true with *err set when the product is settled here.
template <class T>
bool SettledWithoutBlas(sizenum n, sizenum k, sizenum m, T* z, errnum* err)
{
    *err = kx::kNoErr;
    // Negative sizes are refused before the products of sizes are formed as size_t, where they
    // would wrap to huge counts.
    if (n < 0 || k < 0 || m < 0) {
        *err = kx::kNegativeDimErr;
        return true;
    }
    // An empty result is settled before k is looked at, so n = 0 with k = 0 writes nothing and
    // succeeds.
    if (n == 0 || m == 0) return true;
    if (k != 0) return false;
    const size_t nz = static_cast<size_t>(n) * static_cast<size_t>(m);
    for (size_t i = 0; i < nz; ++i) z[i] = NaNOf(z);
    return true;
}

}  // namespace

errnum qxMatrixMulAligned(floatnum* x, floatnum* y, sizenum n, sizenum k, sizenum m, floatnum* z,
                          intnum isAligned)
{
    errnum err;
    if (SettledWithoutBlas(n, k, m, z, &err)) return err;
    const size_t nz = static_cast<size_t>(n) * static_cast<size_t>(m);
    const size_t nx = static_cast<size_t>(n) * static_cast<size_t>(k);
    const size_t ny = static_cast<size_t>(k) * static_cast<size_t>(m);

    floatnum *ax = nullptr, *ay = nullptr, *az = nullptr;
    const floatnum *px = x, *py = y;
    floatnum* pz = z;
    // isAligned asks for aligned copies; it does not state that the arguments are aligned already.
    if (isAligned) {
        ax = static_cast<floatnum*>(AlignedMalloc(nx * sizeof(floatnum), kAlign));
        if (ax) ay = static_cast<floatnum*>(AlignedMalloc(ny * sizeof(floatnum), kAlign));
        if (ay) az = static_cast<floatnum*>(AlignedMalloc(nz * sizeof(floatnum), kAlign));
        // Each allocation is tried only if the one before succeeded, so a null az covers a failure
        // of any of the three. AlignedFree may be handed null pointers here.
        if (!az) {
            AlignedFree(ay);
            AlignedFree(ax);
            return kx::kOutOfMemoryErr;
        }
        std::memcpy(ax, x, nx * sizeof(floatnum));
        std::memcpy(ay, y, ny * sizeof(floatnum));
        px = ax;
        py = ay;
        pz = az;
    }
    // This clears the result before BLAS reads the inputs. Without the copies z must therefore not
    // overlap x or y; with them it may, since both were saved first.
    std::memset(pz, 0, nz * sizeof(floatnum));

    if (n > kStripRows && k > 256 && m > 2) {
        sizenum row = 0;
        // Whole strips first, then the remainder: n = 4000 gives strips at rows 0 and 1530 and a
        // last call for the 940 rows from 3060. Every strip uses all of y and writes only its own
        // rows of z.
        for (; row + kStripRows <= n; row += kStripRows)
            RealGemm(px + static_cast<size_t>(row) * k, py, kStripRows, k, m, pz + static_cast<size_t>(row) * m);
        if (row < n) RealGemm(px + static_cast<size_t>(row) * k, py, n - row, k, m, pz + static_cast<size_t>(row) * m);
    } else {
        RealGemm(px, py, n, k, m, pz);
    }

    if (isAligned) {
        std::memcpy(z, az, nz * sizeof(floatnum));
        AlignedFree(az);
        AlignedFree(ay);
        AlignedFree(ax);
    }
    return kx::kNoErr;
}

errnum qxMatrixMul(floatnum* x, floatnum* y, sizenum n, sizenum k, sizenum m, floatnum* z)
{
    return qxMatrixMulAligned(x, y, n, k, m, z, 0);
}

errnum qxMatrixMulCxAligned(complexnum* x, complexnum* y, sizenum n, sizenum k, sizenum m, complexnum* z,
                            intnum isAligned)
{
    errnum err;
    if (SettledWithoutBlas(n, k, m, z, &err)) return err;
    const size_t nz = static_cast<size_t>(n) * static_cast<size_t>(m);
    const size_t nx = static_cast<size_t>(n) * static_cast<size_t>(k);
    const size_t ny = static_cast<size_t>(k) * static_cast<size_t>(m);

    complexnum* buf = nullptr;
    const complexnum *px = x, *py = y;
    complexnum* pz = z;
    if (isAligned) {
        // One block: copy of x, copy of y, result.
        buf = static_cast<complexnum*>(AlignedMalloc((nx + ny + nz) * sizeof(complexnum), kAlign));
        if (!buf) return kx::kOutOfMemoryErr;
        std::memcpy(buf, x, nx * sizeof(complexnum));
        std::memcpy(buf + nx, y, ny * sizeof(complexnum));
        // All three pointers lead into the one block, so freeing buf releases everything, and pz
        // must be copied out before that.
        px = buf;
        py = buf + nx;
        pz = buf + nx + ny;
    }
    std::memset(pz, 0, nz * sizeof(complexnum));
    // The complex CBLAS call takes its scale factors by address, unlike the real one.
    const complexnum one{1.0, 0.0}, zero{0.0, 0.0};
    cblas_zgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, n, m, k, &one, px, k, py, m, &zero, pz, m);
    if (isAligned) {
        std::memcpy(z, pz, nz * sizeof(complexnum));
        AlignedFree(buf);
    }
    return kx::kNoErr;
}

errnum qxMatrixMulCx(complexnum* x, complexnum* y, sizenum n, sizenum k, sizenum m, complexnum* z)
{
    return qxMatrixMulCxAligned(x, y, n, k, m, z, 0);
}
