// The four bounded entry points behind one call shape, and an engine stand-in that
// records what each pass receives.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "curveFit/BoundNLFits.h"
#include "kestrel/curvefit.h"
#include "support/HostArray.h"

namespace kxtest {

enum Kind { kExp = 0, kPower = 1, kGauss = 2, kLog = 3 };
inline int CoefCount(int kind) { return kind == kGauss ? 4 : kind == kLog ? 2 : 3; }
inline const char* Name(int kind)
{
    static const char* n[] = {"BoundExpFit_head", "BoundPowerFit_head", "BoundGaussianFit_head", "BoundLogFit_head"};
    return n[kind];
}

// out: K coefficients then the residue, preset to 7.
inline errnum CallBound(int kind, RealArray& y, RealArray& x, RealArray& w, RealArray& init, RealArray& minB,
                        RealArray& maxB, uint16_t algorithm, intnum* maxIter, std::vector<double>& out,
                        double tol = 0.0, double logBase = 10.0)
{
    out.assign(CoefCount(kind) + 1, 7.0);
    double* o = out.data();
    switch (kind) {
    case kExp:
        return BoundExpFit_head(y, x, w, tol, maxIter, init, minB, maxB, algorithm, &o[0], &o[1], &o[2], &o[3]);
    case kPower:
        return BoundPowerFit_head(y, x, w, tol, maxIter, init, minB, maxB, algorithm, &o[0], &o[1], &o[2], &o[3]);
    case kGauss:
        return BoundGaussianFit_head(y, x, w, tol, maxIter, init, minB, maxB, algorithm, &o[0], &o[1], &o[2], &o[3],
                                     &o[4]);
    default:
        return BoundLogFit_head(y, x, w, tol, maxIter, init, minB, maxB, algorithm, logBase, &o[0], &o[1], &o[2]);
    }
}

inline double ModelValue(int kind, const std::vector<double>& c, double x, double logBase = 10.0)
{
    switch (kind) {
    case kExp: return c[0] * std::exp(c[1] * x) + c[2];
    case kPower: return c[0] * std::pow(x, c[1]) + c[2];
    case kGauss: return c[0] * std::exp(-0.5 * std::pow((x - c[1]) / c[2], 2)) + c[3];
    default: {
        // log_B as the library takes it: ln for the base 2.71828, log10 for 10.
        const double v = c[1] * x;
        return c[0] * (logBase == 2.71828 ? std::log(v) : logBase == 10.0 ? std::log10(v) : std::log(v) / std::log(logBase));
    }
    }
}

// What one engine pass received.
struct Pass {
    std::vector<double> x, y, w, coef, maxB, minB;
    int algorithm;
    intnum budget;
    bool hasBudget, hasBounds;
    double tol, lamda;
    std::vector<double> context;  // the two doubles pthis points to (the log model)
};

// Replaces the engine for the life of the object: each pass is recorded, the start
// coefficients are moved by `shift` (so the next pass shows where it starts), the
// residue is set to 0.25 and the pass returns codes[k] (0 past the list).
class EngineRecorder {
public:
    explicit EngineRecorder(std::vector<errnum> codes = {}, double shift = 0.0)
    {
        self_ = this;
        codes_ = std::move(codes);
        shift_ = shift;
        saved_ = kxbound::gEngine;
        kxbound::gEngine = &Record;
    }
    ~EngineRecorder()
    {
        kxbound::gEngine = saved_;
        self_ = nullptr;
    }
    EngineRecorder(const EngineRecorder&) = delete;
    EngineRecorder& operator=(const EngineRecorder&) = delete;
    const std::vector<Pass>& passes() const { return passes_; }

private:
    static errnum Record(const floatnum* x, const floatnum* y, const floatnum* weight, sizenum nData, uInt16 algorithm,
                         MSmodelfunction, DerivativeFunc, NLGradHessFun, floatnum* coef, const floatnum* maxCoef,
                         const floatnum* minCoef, sizenum nCoef, intnum* maxiters, floatnum tol, floatnum* lamda,
                         floatnum*, floatnum* residue, void* pthis)
    {
        Pass p;
        p.x.assign(x, x + nData);
        p.y.assign(y, y + nData);
        if (weight) p.w.assign(weight, weight + nData);
        p.coef.assign(coef, coef + nCoef);
        p.hasBounds = maxCoef && minCoef;
        if (maxCoef) p.maxB.assign(maxCoef, maxCoef + nCoef);
        if (minCoef) p.minB.assign(minCoef, minCoef + nCoef);
        p.algorithm = algorithm;
        p.hasBudget = maxiters != nullptr;
        p.budget = maxiters ? *maxiters : 0;
        p.tol = tol;
        p.lamda = lamda ? *lamda : NAN;
        if (pthis) {
            const double* c = static_cast<const double*>(pthis);
            p.context.assign(c, c + 2);
        }
        for (sizenum j = 0; j < nCoef; ++j) coef[j] += self_->shift_;
        if (residue) *residue = 0.25;
        const size_t k = self_->passes_.size();
        self_->passes_.push_back(p);
        return k < self_->codes_.size() ? self_->codes_[k] : 0;
    }
    static inline EngineRecorder* self_ = nullptr;
    std::vector<Pass> passes_;
    std::vector<errnum> codes_;
    double shift_ = 0.0;
    kxbound::Engine saved_ = nullptr;
};

}  // namespace kxtest
