// Helpers of the LU, norm and determinant tests over either element type.
#pragma once
#include <cmath>
#include <vector>

#include "kestrel/types.h"
#include "linalg/LinAlgTestSupport.h"

namespace lutest {

// A value of the element type: re, or re + i im.
template <class T> T Val(double re, double im = 0);
template <> inline double Val<double>(double re, double) { return re; }
template <> inline complexnum Val<complexnum>(double re, double im) { return complexnum{re, im}; }

template <class T>
double MaxAbs(const std::vector<T>& v)
{
    double m = 0;
    for (auto& x : v) m = std::fmax(m, latest::Abs(x));
    return m;
}
template <class T>
double MaxDiff(const std::vector<T>& a, const std::vector<T>& b)
{
    double m = 0;
    for (size_t i = 0; i < a.size(); ++i) m = std::fmax(m, latest::Diff(a[i], b[i]));
    return m;
}

}  // namespace lutest
