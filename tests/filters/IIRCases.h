// Cases of the IIR reference tables (tests/gen/filters/make_iir_tables.py): blocks of
// rows, each row its value count followed by the values (complex as re, im pairs).
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kestrel/types.h"
#include "support/HostArray.h"
#include "support/Table.h"

namespace iirt {

struct Vec {
    std::vector<double> re, im;  // im empty for a real row
    size_t size() const { return re.size(); }
    std::vector<complexnum> cx() const
    {
        std::vector<complexnum> v(re.size());
        for (size_t i = 0; i < re.size(); ++i) v[i] = {re[i], im.empty() ? 0.0 : im[i]};
        return v;
    }
};

struct Case {
    std::vector<double> head;  // the header row's five numbers
    std::vector<Vec> rows;
};

// rowsPerCase rows follow each header; cxRow[i] says whether row i holds complex values.
inline std::vector<Case> LoadCases(const std::string& file, const std::vector<bool>& cxRow)
{
    auto t = kxtest::LoadTable(file);
    std::vector<Case> cases;
    for (size_t r = 0; r < t.size();) {
        Case c;
        c.head.assign(t[r].begin() + 1, t[r].end());
        ++r;
        for (size_t k = 0; k < cxRow.size(); ++k, ++r) {
            const auto& v = t.at(r);
            Vec x;
            const size_t n = size_t(v[0]);
            for (size_t i = 0; i < n; ++i) {
                if (cxRow[k]) {
                    x.re.push_back(v[1 + 2 * i]);
                    x.im.push_back(v[2 + 2 * i]);
                } else {
                    x.re.push_back(v[1 + i]);
                }
            }
            c.rows.push_back(x);
        }
        cases.push_back(c);
    }
    return cases;
}

inline double MaxAbs(const Vec& v)
{
    double m = 0;
    for (size_t i = 0; i < v.size(); ++i) m = std::max(m, std::hypot(v.re[i], v.im.empty() ? 0.0 : v.im[i]));
    return m;
}

// Largest distance from the reference, over the reference's largest magnitude.
inline double ScaledErr(const std::vector<double>& got, const Vec& want)
{
    if (got.size() != want.size()) return INFINITY;
    double e = 0;
    for (size_t i = 0; i < got.size(); ++i) e = std::max(e, std::fabs(got[i] - want.re[i]));
    const double m = MaxAbs(want);
    return m > 0 ? e / m : e;
}
inline double ScaledErr(const std::vector<complexnum>& got, const Vec& want)
{
    if (got.size() != want.size()) return INFINITY;
    double e = 0;
    for (size_t i = 0; i < got.size(); ++i)
        e = std::max(e, std::hypot(got[i].re - want.re[i], got[i].im - (want.im.empty() ? 0.0 : want.im[i])));
    const double m = MaxAbs(want);
    return m > 0 ? e / m : e;
}

}  // namespace iirt
