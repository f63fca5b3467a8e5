// Shared pieces of the IIR design tests: the scipy designs, calls of the design entry
// points, and the frequency response of a cascade.
#pragma once
#include <cmath>
#include <complex>
#include <vector>

#include "kestrel/filters.h"
#include "support/HostArray.h"
#include "support/Table.h"

namespace iird {

constexpr double kFs = 1000.0;
constexpr double kPi = 3.141592653589793;

// One scipy design: sos rows b0 b1 b2 a0 a1 a2.
struct Reference {
    int type, order;
    double fl, fh;
    std::vector<double> sos;
};

inline std::vector<Reference> LoadReferences()
{
    std::vector<Reference> out;
    for (const auto& row : kxtest::LoadTable("iirdesign/butter_sos.txt")) {
        size_t pos = 5;
        out.push_back({int(row[0]), int(row[1]), row[2], row[3], kxtest::Take(row, pos, 6 * size_t(row[4]))});
    }
    return out;
}

struct Coefs {
    errnum rc = 0, err = 0;
    std::vector<double> a, b;
};

// Calls the plain entry point instead of the 90 one.
constexpr int kPlain = -2147483647 - 1;

inline Coefs Design(double fs, double fl, double fh, int order, int type, int structure = kPlain)
{
    kxtest::RealArray aH{9.0, 9.0}, bH{9.0};
    Coefs c;
    intnum o = order, t = type;
    c.rc = structure == kPlain ? BWCoefs(&fs, &fl, &fh, &o, &t, aH, bH, &c.err)
                         : BWCoefs90(&fs, &fl, &fh, &o, &t, structure, aH, bH, &c.err);
    c.a = aH.values();
    c.b = bH.values();
    return c;
}

// The response of a cascade of stages of size m at frequency f.
inline std::complex<double> Response(const std::vector<double>& a, const std::vector<double>& b, int m, double f,
                                     double fs = kFs)
{
    const std::complex<double> zi = std::polar(1.0, -2.0 * kPi * f / fs);
    std::complex<double> h = 1.0;
    for (size_t k = 0; (k + 1) * m <= a.size(); ++k) {
        std::complex<double> num = 0.0, den = 0.0;
        for (int i = m; i >= 0; --i) num = num * zi + b[k * (m + 1) + i];
        for (int i = m; i >= 1; --i) den = den * zi + a[k * m + i - 1];
        den = den * zi + 1.0;
        h *= num / den;
    }
    return h;
}

// The response of scipy's second-order sections.
inline std::complex<double> SosResponse(const std::vector<double>& sos, double f, double fs = kFs)
{
    const std::complex<double> zi = std::polar(1.0, -2.0 * kPi * f / fs);
    std::complex<double> h = 1.0;
    for (size_t k = 0; 6 * (k + 1) <= sos.size(); ++k) {
        const double* s = &sos[6 * k];
        h *= ((s[2] * zi + s[1]) * zi + s[0]) / ((s[5] * zi + s[4]) * zi + s[3]);
    }
    return h;
}

// 2000 frequencies from 0 up to (not including) fs/2.
inline double GridFrequency(int k) { return k * (kFs / 2.0) / 2000.0; }

// Expected array sizes for a structure.
inline void Sizes(int order, int type, int structure, int* na, int* nb)
{
    const int st = (order + 1) >> 1, s4 = (st + 1) >> 1;
    if (type <= 1) {
        *na = structure == 0 ? 2 * st : 4 * s4;
        *nb = structure == 0 ? 3 * st : 5 * s4;
    } else {
        *na = 4 * st;
        *nb = structure == 0 ? 6 * st : 5 * st;
    }
}

}  // namespace iird
