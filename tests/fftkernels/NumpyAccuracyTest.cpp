// The kernels against numpy.fft's own rounding error on the same random inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "KernelTables.h"
#include "fftengine/FftTestSupport.h"
#include "support/Table.h"

namespace {

// Normwise relative error of y (complex, or halfcomplex when yi is null) against the
// long-double spectrum of x.
double RelativeError(const std::vector<double>& yr, const std::vector<double>* yi,
                     const std::vector<std::complex<long double>>& ref)
{
    const size_t n = ref.size();
    long double num = 0, den = 0;
    for (size_t k = 0; k < n; ++k) {
        std::complex<long double> y;
        if (yi) {
            y = {yr[k], (*yi)[k]};
        } else {
            if (2 * k > n) break;
            y = {yr[k], (k == 0 || 2 * k == n) ? 0.0 : yr[n - k]};
        }
        num += std::norm(y - ref[k]);
        den += std::norm(ref[k]);
    }
    return static_cast<double>(std::sqrt(num / den));
}

}  // namespace

// Root mean square over 64 inputs of the normwise error, complex and real kernels:
// at most three times numpy.fft's at every kernel length.
TEST(KernelAccuracy, WithinThreeTimesNumpy)
{
    std::map<int, fftk::RealSingle> single;
    for (const auto& kc : fftk::SingleKernels()) single[kc.n] = kc.fn;
    std::map<int, fftk::CxKernel> complex;
    for (const auto& kc : fftk::ComplexKernels()) complex[kc.n] = kc.fn;
    const auto rows = kxtest::LoadTable("fftkernels/numpy_errors.txt");
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        const int n = static_cast<int>(r[0]);
        SCOPED_TRACE(n);
        fftt::Lcg g(n);
        double sc = 0, sr = 0;
        const int vectors = 64;
        for (int v = 0; v < vectors; ++v) {
            auto xr = g.take(n), xi = g.take(n);
            std::vector<double> yr(n), yi(n), hc(n);
            const auto ref = fftk::ReferenceDFT(xr, xi);
            complex.at(n)(xr.data(), xi.data(), yr.data(), yi.data(), 1, 1);
            sc += std::pow(RelativeError(yr, &yi, ref), 2);
            if (single.count(n)) {
                single.at(n)(xr.data(), hc.data(), 1, 1);
                sr += std::pow(RelativeError(hc, nullptr, fftk::ReferenceDFT(xr, std::vector<double>(n, 0.0))), 2);
            }
        }
        EXPECT_LE(std::sqrt(sc / vectors), 3 * r[1]) << "complex, numpy " << r[1];
        if (single.count(n)) {
            EXPECT_LE(std::sqrt(sr / vectors), 3 * r[2]) << "real, numpy " << r[2];
        }
    }
}
