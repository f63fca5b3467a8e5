// Double-double numbers: an unevaluated sum hi + lo carrying about 32 digits,
// for series whose terms cancel beyond what a double can hold.
#pragma once
#include <cmath>

struct DD {
    double hi, lo;
};

inline DD QuickTwoSum(double a, double b)
{
    double s = a + b;
    return {s, b - (s - a)};
}

inline DD Add(DD x, DD y)
{
    double s = x.hi + y.hi, bb = s - x.hi;
    double e = (x.hi - (s - bb)) + (y.hi - bb);
    return QuickTwoSum(s, e + x.lo + y.lo);
}

inline DD Mul(DD x, DD y)
{
    double p = x.hi * y.hi, e = std::fma(x.hi, y.hi, -p);
    return QuickTwoSum(p, e + (x.hi * y.lo + x.lo * y.hi));
}

inline DD Div(DD x, DD y)
{
    double q1 = x.hi / y.hi;
    DD r = Add(x, Mul(y, DD{-q1, 0}));
    return QuickTwoSum(q1, r.hi / y.hi);
}

const double kDDUnit = 4.930380657631324e-32;  // 2^-104
