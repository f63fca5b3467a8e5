// Three-term recurrence of continued-fraction convergents, shared by the
// incomplete gamma and the exponential integral: p = p1·alpha + p2·beta and the
// same for q, with the running pair rescaled by 2^57 when p grows past it.
#pragma once
#include <cmath>

struct qxConvergents {
    double p2, q2, p1, q1, ans;

    // One step; returns the relative change of the convergent (1 when q is 0).
    double Step(double alpha, double beta)
    {
        const double kBig = 144115188075855872.0;  // 2^57
        double p = p1 * alpha + p2 * beta;
        double q = q1 * alpha + q2 * beta;
        double d = 1;
        if (q != 0) {
            double r = p / q;
            d = std::fabs((ans - r) / r);
            ans = r;
        }
        p2 = p1;
        p1 = p;
        q2 = q1;
        q1 = q;
        if (std::fabs(p) > kBig) {
            p2 /= kBig;
            p1 /= kBig;
            q2 /= kBig;
            q1 /= kBig;
        }
        return d;
    }
};
