// A host cluster for narrow-band designs and the responses read from it.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "kestrel/filters.h"
#include "support/HostArray.h"

namespace kxtest {

using RealArray = Array1D<FlNum1D>;
using CxArray = Array1D<CxFlNum1D>;

// A host cluster owning its two arrays.
struct Cluster {
    RealArray m, i;
    CoefClust c{-1, -1, nullptr, nullptr};
    Cluster()
    {
        c.McoefH = m.handle();
        c.IcoefH = i.handle();
    }
};

inline errnum DesignInto(Cluster& k, double fsr, double fp, double fs, double fc, double rp, double Ar, intnum type,
                  errnum* err)
{
    return FIRNarrowCoef_head(&fsr, &fp, &fs, &fc, &rp, &Ar, &type, &k.c, err);
}

inline std::vector<double> ImpulseResponse(Cluster& k)
{
    RealArray x({1.0}), y;
    errnum err = 1;
    EXPECT_EQ(FIRnarrowFilter_head(x, &k.c, y, &err), 0);
    EXPECT_EQ(err, 0);
    return y.values();
}

// The pair's own convolution, model taps spread by interp (no delayed input).
inline std::vector<double> PairResponse(const Cluster& k)
{
    const auto m = k.m.values(), in = k.i.values();
    const int L = k.c.interp;
    std::vector<double> up((m.size() - 1) * L + 1, 0.0);
    for (size_t t = 0; t < m.size(); ++t) up[t * L] = m[t];
    if (L == 1) return up;
    std::vector<double> out(up.size() + in.size() - 1, 0.0);
    for (size_t a = 0; a < up.size(); ++a)
        for (size_t b = 0; b < in.size(); ++b) out[a + b] += up[a] * in[b];
    return out;
}

}  // namespace kxtest
