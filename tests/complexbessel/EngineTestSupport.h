// Helpers shared by the engine tests: the derived limits, the reference tables
// grouped by point, and the modulus-relative error the engine promises.
#pragma once
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "specialFunc/AmosComplexBesselAndAiry.h"
#include "support/Table.h"

namespace cbtest {

inline const kx::amos::Limits& Lim()
{
    static const kx::amos::Limits lim = kx::amos::DeriveLimits();
    return lim;
}

// |f - ref| / |ref| over the complex modulus: the small component of a value
// may carry only absolute accuracy.
inline double ModErr(double gr, double gi, double rr, double ri)
{
    double d = std::hypot(gr - rr, gi - ri);
    double m = std::hypot(rr, ri);
    return m > 0.0 ? d / m : d;
}

// 1e-14 max(1, |log10 |z||): the error model of the published algorithm.
inline double Tolerance(double zr, double zi)
{
    double l = std::fabs(std::log10(std::hypot(zr, zi)));
    return 1e-14 * (l > 1.0 ? l : 1.0);
}

// Values scaled back through exp(x) with |x| near elim carry |x| units of the
// exponent's rounding: 700 * 2.22e-16.
const double kNearRangeLimitTol = 1.6e-13;

const int32 kZero = 0;

struct Member {
    double vr, vi;  // plain value (nan where outside the double range)
    double sr, si;  // scaled value
    double cond;    // conditioning of the value (1 where the table has none)
};

// Rows "tag nu zr zi k vr vi sr si" grouped by (tag, nu, zr, zi), members in k order.
using Key = std::tuple<double, double, double, double>;
inline std::map<Key, std::vector<Member>> Groups(const char* file, bool tagged)
{
    std::map<Key, std::vector<Member>> g;
    for (const auto& r : kxtest::LoadTable(file)) {
        size_t o = tagged ? 1 : 0;
        Key key{tagged ? r[0] : 0.0, r[o], r[o + 1], r[o + 2]};
        g[key].push_back({r[o + 4], r[o + 5], r[o + 6], r[o + 7], r.size() > o + 8 ? r[o + 8] : 1.0});
    }
    return g;
}

}  // namespace cbtest
