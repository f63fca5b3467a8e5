// Foundations: code combining, Inf/NaN tests, numeric, complex and array helpers,
// allocation.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "array/ArrayHelpers.h"
#include "utility/ErrorCodes.h"
#include "utility/EvalPolyCoef.h"
#include "utility/IEEE754.h"
#include "utility/InputCheck.h"
#include "utility/NumericHelpers.h"
#include "utility/ZEBMemoryAllocate.h"

// The allocation test asks for impossible sizes on purpose: under AddressSanitizer
// those must come back as null, not abort the program.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// Copies the representation, so that NaN, which compares unequal to itself, can be checked bit by
// bit; memcpy avoids the aliasing trouble of a pointer cast.
uint64_t Bits(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}
}  // namespace

TEST(ResultCodes, CombiningKeepsFirstErrorAndLetsErrorsReplaceWarnings)
{
    // Negative codes are errors and positive ones warnings. Within a kind the first code wins, so
    // 20004 then 20001 stays 20004; across kinds the error wins in either order.
    struct Case {
        errnum current, next, want;
    } cases[] = {
        {0, 20004, 20004}, {20004, -20001, -20001}, {-20003, -20001, -20003},
        {0, -20001, -20001}, {20004, 20001, 20004}, {-20003, 20004, -20003}, {0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(kx::CombineErr(c.current, c.next), c.want) << c.current << " " << c.next;
}

TEST(Constants, NaNAndInfinityBits)
{
    EXPECT_EQ(Bits(iDNaN.d), 0x7FF8000000000000ull);
    EXPECT_EQ(Bits(iDInf.d), 0x7FF0000000000000ull);
    // IsInf reports the sign of the infinity and gives 0 for NaN, while IsNaN is held to no more
    // than nonzero for true.
    EXPECT_EQ(IsInf(kNaN), 0);
    EXPECT_EQ(IsInf(-kInf), -1);
    EXPECT_EQ(IsInf(kInf), 1);
    EXPECT_NE(IsNaN(kNaN), 0);
    EXPECT_EQ(IsNaN(1.0), 0);
}

TEST(InfNaNCheck, BoundariesOfTheLargestMagnitudes)
{
    double negBound;
    // These bits lie 79 steps nearer zero than -DBL_MAX (0xB0 against 0xFF in the last byte).
    // Finite values from here outward already count as hits, and the next double towards zero does
    // not. The positive limit is tighter: 1.7976931348623155e308, one step below DBL_MAX, passes.
    uint64_t b = 0xFFEFFFFFFFFFFFB0ull;
    std::memcpy(&negBound, &b, sizeof b);
    struct Case {
        std::vector<double> v;
        int want;
    } cases[] = {
        {{1, 2, DBL_MAX}, 1},
        {{-DBL_MAX}, 1},
        {{negBound}, 1},
        {{std::nextafter(negBound, 0.0)}, 0},
        {{-1.79769313486229e308}, 0},
        {{1.7976931348623155e308}, 0},
        {{1, kNaN}, 1},
        {{-kInf}, 1},
        {{0, -0.0, 1e-310}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(qxHasInfNaN(c.v.data(), static_cast<sizenum>(c.v.size())), c.want);
    // A count of zero or less must be answered before the pointer is read.
    EXPECT_EQ(qxHasInfNaN(nullptr, 0), 0);
    EXPECT_EQ(qxHasInfNaN(nullptr, -3), 0);

    // The hits in z1 and z2 sit in an imaginary part, in z2 that of the last element, so a scan
    // over real parts or one that stops early would miss them.
    complexnum z1[] = {{0, kNaN}};
    complexnum z2[] = {{1, 2}, {3, DBL_MAX}};
    complexnum z3[] = {{1, 2}, {-3, 4}};
    EXPECT_EQ(qxCxHasInfNaN(z1, 1), 1);
    EXPECT_EQ(qxCxHasInfNaN(z2, 2), 1);
    EXPECT_EQ(qxCxHasInfNaN(z3, 2), 0);
    EXPECT_EQ(qxCxHasInfNaN(z1, 0), 0);
}

TEST(Horner, ThreeLayoutsAndDegenerateDegrees)
{
    // At x = 2 the plain form gives 8 - 6 + 5 = 7 and the reversed one 20 - 6 + 2 = 16. The monic
    // form takes the leading coefficient as 1 and skips c[0]: 4 - 6 + 5 = 3.
    const double c[] = {2, -3, 5};  // 2x^2 - 3x + 5, or reversed 5x^2 - 3x + 2
    EXPECT_DOUBLE_EQ(EvalPoly80(2.0, c, 2), 7.0);
    EXPECT_DOUBLE_EQ(EvalPoly(2.0, c, 2), 7.0);
    EXPECT_DOUBLE_EQ(EvalPolyRev80(2.0, c, 2), 16.0);
    EXPECT_DOUBLE_EQ(EvalPolyMonic80(2.0, c, 2), 3.0);  // x^2 - 3x + 5
    EXPECT_DOUBLE_EQ(EvalPoly80(9.0, c, 0), 2.0);
    EXPECT_DOUBLE_EQ(EvalPolyRev80(9.0, c, 0), 2.0);
    // Degree 0 is the exception for the monic form: it returns c[0], not the implied 1.
    EXPECT_DOUBLE_EQ(EvalPolyMonic80(9.0, c, 0), 2.0);
    EXPECT_DOUBLE_EQ(EvalPolyMonic80(9.0, c, 1), 9.0 - 3.0);
    // A degree of -1 means no coefficients at all, which gives NaN in the three 80 variants.
    EXPECT_TRUE(std::isnan(EvalPoly80(1.0, c, -1)));
    EXPECT_TRUE(std::isnan(EvalPolyMonic80(1.0, c, -1)));
    EXPECT_TRUE(std::isnan(EvalPolyRev80(1.0, c, -1)));
}

TEST(NumericHelpers, CubeRootLog2ArcCosh)
{
    EXPECT_DOUBLE_EQ(qxCbrt(-8.0), -2.0);
    EXPECT_DOUBLE_EQ(qxCbrt(27.0), 3.0);
    // The sign bit is tested because -0.0 == 0.0 would hold for either zero.
    EXPECT_TRUE(std::signbit(qxCbrt(-0.0)));
    EXPECT_EQ(qxCbrt(kInf), kInf);
    EXPECT_TRUE(std::isnan(qxCbrt(kNaN)));
    // The smallest subnormal has no normal exponent to split off, so it is checked apart, with a
    // tolerance relative to the tiny result.
    double sub = qxCbrt(4.9e-324);
    EXPECT_TRUE(std::isfinite(sub) && sub > 0);
    EXPECT_NEAR(sub, std::cbrt(4.9e-324), 1e-15 * std::cbrt(4.9e-324));
    for (double x : {1e-300, 0.3, 2.0, 1e5, 123456.789, 1e300}) EXPECT_NEAR(qxCbrt(x), std::cbrt(x), 4e-16 * std::cbrt(x));

    // The result is rounded down: 3 gives 1, and 2147483647, just short of 2^31, gives 30. Zero
    // and negative counts give -1.
    struct {
        sizenum n, want;
    } logs[] = {{1, 0}, {2, 1}, {3, 1}, {1024, 10}, {0, -1}, {-7, -1}, {2147483647, 30}, {1073741824, 30}};
    for (auto c : logs) EXPECT_EQ(qxLog2(c.n), c.want) << c.n;

    EXPECT_EQ(qxArcCosh(1.0), 0.0);
    EXPECT_TRUE(std::isnan(qxArcCosh(0.5)));
    EXPECT_EQ(qxQuickSort(nullptr, 0, 8, nullptr), 0);
    double v[] = {3, 1, 2};
    qxQuickSort(v, 3, sizeof(double), [](const void* a, const void* b) {
        double x = *static_cast<const double*>(a), y = *static_cast<const double*>(b);
        return (x > y) - (x < y);
    });
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[2], 3);
}

TEST(ComplexScalar, EdgeCases)
{
    double r, i;
    // Division by zero is not reported through the return code; NaN in both parts is the sign of
    // it.
    EXPECT_EQ(qxCxDiv(1, 0, 0, 0, &r, &i), 0);
    EXPECT_TRUE(std::isnan(r) && std::isnan(i));
    qxCxDiv(1, 1, 1, -1, &r, &i);
    EXPECT_DOUBLE_EQ(r, 0);
    EXPECT_DOUBLE_EQ(i, 1);
    qxCxDiv(3, 4, 1e-3, 2, &r, &i);  // second branch
    EXPECT_NEAR(r, (3e-3 + 8) / (1e-6 + 4), 1e-15);
    EXPECT_NEAR(i, (4e-3 - 6) / (1e-6 + 4), 1e-15);

    // An imaginary part of -0.0 comes back as +0.0, so the sign of zero is not carried through.
    qxCxExp(0, -0.0, &r, &i);
    EXPECT_EQ(r, 1.0);
    EXPECT_FALSE(std::signbit(i));
    qxCxExp(0, M_PI, &r, &i);
    EXPECT_DOUBLE_EQ(r, -1.0);
    // M_PI is slightly less than pi, so its sine is this small remainder and not 0.
    EXPECT_NEAR(i, 1.2246e-16, 1e-19);

    EXPECT_EQ(qxCxLn(-1, 0, &r, &i), 0);
    EXPECT_EQ(r, 0.0);
    EXPECT_DOUBLE_EQ(i, M_PI);
    // The 7 is a marker: after the error for ln 0 it must still be there, since a failing call
    // writes no result.
    r = i = 7;
    EXPECT_EQ(qxCxLn(0, 0, &r, &i), -20060);
    EXPECT_EQ(r, 7);

    qxCxSqrt(-4, 0.0, &r, &i);
    // The tolerance is smaller than the expected value, so an exact 0 would fail: the result
    // carries the rounding of 2 * cos(pi / 2).
    EXPECT_NEAR(r, 1.2e-16, 1e-16);
    EXPECT_DOUBLE_EQ(i, 2);
    // The sign of the zero imaginary part picks the side of the branch cut, so -0.0 turns the root
    // from 2i into -2i.
    qxCxSqrt(-4, -0.0, &r, &i);
    EXPECT_DOUBLE_EQ(i, -2);
    qxCxSqrt(0, 0, &r, &i);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(i, 0);

    qxCxRecip(0, 2, &r, &i);
    EXPECT_EQ(r, 0);
    EXPECT_DOUBLE_EQ(i, -0.5);
    r = 7;
    EXPECT_EQ(qxCxRecip(0, 0, &r, &i), -20060);
    EXPECT_EQ(r, 7);

    complexnum y = {7, 7};
    EXPECT_EQ(qxCxPow({0, 0}, 2, &y), 0);
    EXPECT_EQ(y.re, 0);
    EXPECT_EQ(y.im, 0);
    y = {7, 7};
    // Zero to the power 2 is a plain 0, but zero to the power 0 is an error that leaves y alone.
    EXPECT_EQ(qxCxPow({0, 0}, 0, &y), -20060);
    EXPECT_EQ(y.re, 7);
    qxCxPow({-1, 0}, 0.5, &y);
    EXPECT_NEAR(y.re, 6.1e-17, 1e-17);
    EXPECT_DOUBLE_EQ(y.im, 1);

    qxCxMul(1, 2, 3, 4, &r, &i);
    EXPECT_EQ(r, -5);
    EXPECT_EQ(i, 10);
}

TEST(ComplexArrays, AliasingAndStops)
{
    complexnum x[] = {{1, 2}, {3, -1}};
    complexnum y[] = {{2, 0.5}, {-1, 4}};
    // The products are 1 + 4.5i and 1 + 13i.
    complexnum want[] = {{1 * 2 - 2 * 0.5, 2 * 2 + 1 * 0.5}, {3 * -1 - (-1) * 4, -1 * -1 + 3 * 4}};
    // Both parts must be computed before either is stored. With the real part written first, the
    // second imaginary part would come out as 1 + 1 * 4 = 5 instead of 13.
    EXPECT_EQ(qxCxMul1D_CxPtr(x, y, 2, x), 0);  // result over the first operand
    for (int k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(x[k].re, want[k].re);
        EXPECT_DOUBLE_EQ(x[k].im, want[k].im);
    }
    complexnum z[2];
    EXPECT_EQ(qxCxAdd1d_CxPtr(y, y, 2, z), 0);
    EXPECT_EQ(z[1].im, 8);
    EXPECT_EQ(qxCxSub1D_CxPtr(y, y, 2, z), 0);
    EXPECT_EQ(z[0].re, 0);
    EXPECT_EQ(qxCxAdd1d_CxPtr(y, y, 0, z), -20003);

    // The zero in the middle stops the in-place logarithm, leaving the array half converted.
    complexnum l[] = {{-1, 0}, {0, 0}, {5, 5}};
    EXPECT_EQ(qxCxLn1D(l, 3, l), -20060);
    EXPECT_DOUBLE_EQ(l[0].im, M_PI);  // written before the stop
    EXPECT_EQ(l[2].re, 5);            // untouched after it

    complexnum c[] = {{1, 0}, {2, -3}};
    qxConjugate(c, 2);
    // Conjugation flips the sign bit even of a zero, so 0 becomes -0.0.
    EXPECT_TRUE(std::signbit(c[0].im));
    EXPECT_EQ(c[1].im, 3);
}

TEST(RealArrays, HelpersAndEmptyCounts)
{
    double x[] = {1, -2, 3};
    double y[3];
    // A null output means in place. The checks below build on each other: x becomes 3, -2, 1 here,
    // then -3, 2, -1 after the negation, so 2 * -3 + 1 = -5.
    EXPECT_EQ(qxReverse(x, 3, nullptr), 0);
    EXPECT_EQ(x[0], 3);
    EXPECT_EQ(x[2], 1);
    qxReverse(x, 3, y);
    EXPECT_EQ(y[0], 1);
    EXPECT_EQ(qxNeg1D(x, 3, nullptr), 0);
    EXPECT_EQ(x[0], -3);
    EXPECT_EQ(qxLinEv1D(x, 3, 2.0, 1.0, y), 0);
    EXPECT_EQ(y[0], -5);
    EXPECT_EQ(qxCopy1D(x, 3, y), 0);
    EXPECT_EQ(y[1], x[1]);
    EXPECT_EQ(qxClear1D(y, 3), 0);
    EXPECT_EQ(y[2], 0);
    // One dimension of zero is enough to make a 2D array empty.
    EXPECT_EQ(qxLinEv2D(x, 2, 0, 1, 0, y), -20003);
    double m[] = {1, 2, 3, 4};
    EXPECT_EQ(qxLinEv2D(m, 2, 2, 10, 1, nullptr), 0);
    // The scale is applied before the offset: 10 * 4 + 1 = 41.
    EXPECT_EQ(m[3], 41);
    for (auto rc : {qxReverse(x, 0, y), qxNeg1D(x, 0, y), qxCopy1D(x, 0, y), qxClear1D(y, -1)}) EXPECT_EQ(rc, -20003);

    // The leading NaN must not become the starting extreme. Both extremes occur twice, 3 at 1 and
    // 3, 1 at 2 and 4, and the first index is the one reported.
    double mm[] = {kNaN, 3, 1, 3, 1};
    double hi, lo;
    sizenum ih, il;
    EXPECT_EQ(qxMaxMin1D(mm, 5, &hi, &ih, &lo, &il), 0);
    EXPECT_EQ(hi, 3);
    EXPECT_EQ(ih, 1);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(il, 2);
    double nn[] = {kNaN, kNaN};
    qxMaxMin1D(nn, 2, &hi, &ih, &lo, &il);
    EXPECT_TRUE(std::isnan(hi) && std::isnan(lo));
    // With nothing but NaN there is no element to point at, so the indices are -1.
    EXPECT_EQ(ih, -1);
    EXPECT_EQ(il, -1);
}

TEST(Allocation, FailuresLeaveNullAndFreeTheOldBlockOnce)
{
    void* p = nullptr;
    EXPECT_EQ(ZEBAllocateMem(&p, 64), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ZEBReallocateMem(&p, 0), 0);  // a zero size must not free the block behind our back
    EXPECT_EQ(ZEBReallocateMem(&p, 128), 0);
    // An impossible size fails: the old block is freed (the sanitizer build checks once) and p is null.
    EXPECT_EQ(ZEBReallocateMem(&p, SIZE_MAX / 2), -20001);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(ZEBAllocateMem(&p, SIZE_MAX / 2), -20001);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(ZEBDisposeMem(nullptr), 0);

    void* a = nullptr;
    EXPECT_EQ(ZEBAllocateMem_Aligned(&a, 40, 16), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    // Fills the old block to its last byte, index 39, which is read back after the block has
    // grown.
    std::memset(a, 0x5A, 40);
    EXPECT_EQ(ZEBReallocateMem_Aligned(&a, 4000, 16), 0);
    EXPECT_EQ(static_cast<unsigned char*>(a)[39], 0x5A);  // contents kept
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(ZEBReallocateMem_Aligned(&a, SIZE_MAX / 2, 16), -20001);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(ZEBDisposeMem_Aligned(nullptr), 0);
    void* big = AlignedMalloc(100, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(big) % 64, 0u);
    AlignedFree(big);
}

TEST(Allocation, InjectedFailureHitsExactlyTheKthAllocationOfAnyRoutine)
{
    // Allocations 1..4 go through four different routines; the armed one fails alone,
    // the realloc failure frees the old block (the sanitizer build checks it).
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        ZEBInjectAllocFailure(k);
        void *p = nullptr, *q = nullptr, *a = nullptr;
        errnum e1 = ZEBAllocateMem(&p, 16);
        // For k = 1 the first call has left p null, so this one must act as a fresh allocation and
        // succeed.
        errnum e2 = ZEBReallocateMem(&p, 32);
        errnum e3 = ZEBAllocateMem_Aligned(&a, 64, 32);
        void* b = AlignedMalloc(8, 16);
        errnum e4 = b ? 0 : -20001;
        EXPECT_EQ(e1, k == 1 ? -20001 : 0);
        EXPECT_EQ(e2, k == 2 ? -20001 : 0);
        EXPECT_EQ(e3, k == 3 ? -20001 : 0);
        EXPECT_EQ(e4, k == 4 ? -20001 : 0);
        EXPECT_EQ(ZEBAllocFailurePending(), 0);  // spent, not re-armed
        // The fifth allocation shows that the failure does not come back once it is spent.
        EXPECT_EQ(ZEBAllocateMem(&q, 8), 0);
        // One of these pointers may be null, depending on k, so the release routines must accept
        // null.
        ZEBDisposeMem(p);
        ZEBDisposeMem(q);
        ZEBDisposeMem_Aligned(a);
        AlignedFree(b);
    }
    ZEBInjectAllocFailure(3);
    EXPECT_EQ(ZEBAllocFailurePending(), 3);
    // Arming with 0 cancels a pending failure, and asking ZEBAllocFails while disarmed must not
    // move the count.
    ZEBInjectAllocFailure(0);
    EXPECT_FALSE(ZEBAllocFails());
    EXPECT_EQ(ZEBAllocFailurePending(), 0);
}
