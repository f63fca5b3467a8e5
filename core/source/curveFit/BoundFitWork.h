// The frame the bounded exponential, power and Gaussian fits share: the checks, the
// padding of short data, the weights, the budget split and the two engine passes.
#pragma once
#include "curveFit/BoundNLFits.h"

namespace kxbound {

struct Model {
    sizenum K;
    MSmodelfunction value;
    NLGradHessFun gradHess;
    // Budgets: pass 1 gets M/2 when M <= splitLimit, else firstCap; pass 2 the rest.
    intnum splitLimit, firstCap;
    bool power;     // x > 0 required; least squares runs the whole budget in pass 1
    bool gaussian;  // a start deviation of 0 is refused; the deviation comes out as |deviation|
    errnum (*guess)(const floatnum* x, const floatnum* y, const floatnum* w, sizenum n, floatnum* init);
};

// coefOut: K output pointers (null entries skipped).
errnum BoundModelFit(const Model& m, floatnum* x, floatnum* y, floatnum* weight, sizenum nData, const floatnum* maxBound,
                     const floatnum* minBound, int algorithm, const floatnum* initCoef, floatnum tol,
                     intnum* maxIteration, floatnum* fittedValue, floatnum* const* coefOut, floatnum* residue);

// The budgets of the two passes for a budget M.
void SplitBudget(const Model& m, int algorithm, intnum M, intnum* m1, intnum* m2);

// Bounds with the missing ones (null arrays) infinite.
struct Box {
    floatnum maxB[4], minB[4];
    Box(const floatnum* maxBound, const floatnum* minBound, sizenum K);
    sizenum Free(sizenum K) const;
};

// Weights of the working data: -20068 for a non-finite one, -20141 for fewer than K
// non-zero ones; all zero sets *w to null (the fit runs unweighted).
errnum ScreenWeights(floatnum** w, sizenum n, sizenum K);

// A block of doubles from the library allocator, released with the object.
class Work {
public:
    explicit Work(int64_t count);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    bool Failed() const { return failed_; }
    floatnum* Data() const { return p_; }

private:
    floatnum* p_ = nullptr;
    bool failed_ = false;
};

}  // namespace kxbound
