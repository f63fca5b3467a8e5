// Reading the linear-algebra reference tables: a cursor over one table row.
#pragma once
#include <cmath>
#include <cstring>
#include <vector>

#include "kestrel/types.h"
#include "support/Table.h"

namespace latest {

// Walks one row of reference numbers from left to right for the tests. Each read moves a shared
// cursor, so fields must be taken in the order the row stores them, and Done then tells whether
// the row was used up. Take picks the real or complex reader by element type, and the helpers
// below measure how far results lie from the expected ones.
class Row {
public:
    explicit Row(const std::vector<double>& r) : r_(r) {}
    int Int() { return static_cast<int>(r_.at(i_++)); }
    std::vector<double> Real(size_t n)
    {
        std::vector<double> v(r_.begin() + i_, r_.begin() + i_ + n);
        i_ += n;
        return v;
    }
    std::vector<complexnum> Cx(size_t n)
    {
        std::vector<complexnum> v(n);
        for (auto& c : v) {
            c.re = r_.at(i_++);
            c.im = r_.at(i_++);
        }
        return v;
    }
    bool Done() const { return i_ == r_.size(); }

private:
    // Held by reference, so the vector must outlive the cursor.
    const std::vector<double>& r_;
    size_t i_ = 0;
};

template <class T> std::vector<T> Take(Row& r, size_t n);
template <> inline std::vector<double> Take<double>(Row& r, size_t n) { return r.Real(n); }
template <> inline std::vector<complexnum> Take<complexnum>(Row& r, size_t n) { return r.Cx(n); }

inline double Abs(double v) { return std::fabs(v); }
inline double Abs(complexnum v) { return std::hypot(v.re, v.im); }
inline double Diff(double a, double b) { return std::fabs(a - b); }
inline double Diff(complexnum a, complexnum b) { return std::hypot(a.re - b.re, a.im - b.im); }
// Comparing bytes tells 0.0 from -0.0 and lets a NaN match an identical NaN, neither of which ==
// does.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameBits(complexnum a, complexnum b) { return SameBits(a.re, b.re) && SameBits(a.im, b.im); }

// Largest error of got against want, each element scaled by its bound.
template <class T>
double ScaledErr(const std::vector<T>& got, const std::vector<T>& want, const std::vector<double>& bound)
{
    double e = 0;
    for (size_t i = 0; i < want.size(); ++i) e = std::fmax(e, Diff(got[i], want[i]) / bound[i]);
    return e;
}

// Largest error in units of the last place of the expected elements (each part apart).
inline double Ulps(double got, double want)
{
    // Covers equal infinities, whose difference would be NaN.
    if (got == want) return 0;
    return std::fabs(got - want) / (std::nextafter(std::fabs(want), INFINITY) - std::fabs(want));
}
inline double Ulps(complexnum got, complexnum want) { return std::fmax(Ulps(got.re, want.re), Ulps(got.im, want.im)); }

}  // namespace latest
