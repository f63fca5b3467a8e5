// Host band arrays and the weighted error of a design on the engine's dense grid.
#pragma once
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kestrel/filters.h"

namespace kxtest {

// A host BP1D block held by the test (input only: never resized by the library).
class BandArray {
public:
    explicit BandArray(const std::vector<ZEBBandParams>& b)
    {
        const size_t n = b.empty() ? 1 : b.size();
        p_ = static_cast<BP1D*>(std::calloc(1, sizeof(BP1D) + n * sizeof(ZEBBandParams)));
        p_->dimSize = static_cast<int32>(b.size());
        for (size_t i = 0; i < b.size(); ++i) p_->elt[i] = b[i];
    }
    ~BandArray() { std::free(p_); }
    BandArray(const BandArray&) = delete;
    BandArray& operator=(const BandArray&) = delete;
    BP1DH handle() { return &p_; }
    operator BP1DH() { return &p_; }

private:
    BP1D* p_;
};

// Amplitude response of linear-phase taps at normalised frequency f: the real
// factor of H once the linear phase (and the j of antisymmetric taps) is removed.
inline double Amplitude(const std::vector<double>& h, double f, bool symmetric)
{
    const double w = 2.0 * M_PI * f, c = 0.5 * (h.size() - 1.0);
    double s = 0.0;
    for (size_t k = 0; k < h.size(); ++k)
        s += symmetric ? h[k] * std::cos(w * (c - k)) : h[k] * std::sin(w * (c - k));
    return s;
}

}  // namespace kxtest
