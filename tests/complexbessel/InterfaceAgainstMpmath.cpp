// The nine host entry points of the complex Bessel family against 30-digit mpmath
// values on a grid of moduli, arguments (both sides of the negative real axis)
// and orders that reaches every method, both scales.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "ComplexBesselCalls.h"
#include "support/Table.h"

namespace {

const double kEps = 2.220446049250313e-16;

// 1e-13 max(1, |log10 |z||, log10 nu) of the modulus (of |J| + |Y| for J, Y, j,
// y), plus the error the rounding of z itself brings into any double evaluation,
// eps |z f'(z)| (it governs near zeros and at large |z|, where a value carries
// about log10 |z| fewer digits); 1e-8 of the modulus where the code warns.
double Promise(double nu, double zr, double zi, errnum code)
{
    if (code == kx::kPrecisionLossWarn) return 1e-8;
    double l = std::fabs(std::log10(std::hypot(zr, zi)));
    double ln = nu > 1.0 ? std::log10(nu) : 1.0;
    return 1e-13 * std::max({1.0, l, ln});
}

// Error of got against (wr, wi) in units of the promise, for the row's magnitude m
// and |z f'(z)| d; Y and y take yfloor as their promise (computed another way).
double Units(double tag, double nu, complexnum z, errnum code, complexnum got, double wr, double wi, double m,
             double d, double yfloor = 0.0)
{
    double promise = Promise(nu, z.re, z.im, code);
    if ((tag == 1 || tag == 7) && promise < yfloor) promise = yfloor;
    const double az = std::hypot(z.re, z.im);
    // Beyond |z| = 1e4 the large-argument methods lose about log10 |z| digits
    // (4 eps |z| of the modulus; the reference implementations lose as much).
    const double large = az > 1e4 ? 4.0 * kEps * az * m : 0.0;
    return std::hypot(got.re - wr, got.im - wi) / (m + (4.0 * kEps * d + large) / promise) / promise;
}

TEST(ComplexBesselInterface, AgreesWithMpmathOnTheGrid)
{
    const auto rows = kxtest::LoadTable("complexbessel/interface.txt");
    ASSERT_GT(rows.size(), 20000u);
    int failures = 0, errors = 0;
    for (const auto& r : rows) {
        const int tag = static_cast<int>(r[0]);
        const double nu = r[1];
        complexnum z{r[2], r[3]};
        const intnum scale = static_cast<intnum>(r[4]);
        complexnum got{0.0, 0.0};
        errnum code = cbcall::Call(tag, nu, z, scale, &got);
        if (code != 0 && code != kx::kPrecisionLossWarn) {
            if (++errors <= 10)
                ADD_FAILURE() << "tag " << tag << " nu " << nu << " z " << z.re << "," << z.im << " scale "
                              << scale << ": code " << code;
            continue;
        }
        double err = Units(tag, nu, z, code, got, r[5], r[6], r[7], r[8]);
        if (!(err <= 1.0) && ++failures <= 20)
            ADD_FAILURE() << "tag " << tag << " nu " << nu << " z " << z.re << "," << z.im << " scale " << scale
                          << ": got " << got.re << "," << got.im << " want " << r[5] << "," << r[6] << " err "
                          << err;
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(errors, 0);
}

// scipy (the same algorithm family, Y formed from the Hankel functions) at the
// same points: the promise again, Y and y at 1e-12.
TEST(ComplexBesselInterface, AgreesWithScipyOnTheGrid)
{
    std::map<std::tuple<double, double, double, double, double>, std::pair<double, double>> scale;
    for (const auto& r : kxtest::LoadTable("complexbessel/interface.txt"))
        scale[{r[0], r[1], r[2], std::signbit(r[3]) ? -1.0 - std::fabs(r[3]) : r[3], r[4]}] = {r[7], r[8]};
    const auto rows = kxtest::LoadTable("complexbessel/interface_scipy.txt");
    ASSERT_GT(rows.size(), 20000u);
    int failures = 0;
    for (const auto& r : rows) {
        auto it = scale.find({r[0], r[1], r[2], std::signbit(r[3]) ? -1.0 - std::fabs(r[3]) : r[3], r[4]});
        ASSERT_TRUE(it != scale.end());
        complexnum z{r[2], r[3]}, got{0.0, 0.0};
        errnum code = cbcall::Call(static_cast<int>(r[0]), r[1], z, static_cast<intnum>(r[4]), &got);
        if (code != 0 && code != kx::kPrecisionLossWarn) continue;  // the mpmath test holds the codes
        double err = Units(r[0], r[1], z, code, got, r[5], r[6], it->second.first, it->second.second, 1e-12);
        if (!(err <= 1.0) && ++failures <= 20)
            ADD_FAILURE() << "tag " << r[0] << " nu " << r[1] << " z " << z.re << "," << z.im << " scale " << r[4]
                          << ": got " << got.re << "," << got.im << " scipy " << r[5] << "," << r[6] << " units "
                          << err;
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
