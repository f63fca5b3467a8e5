// Reading the committed engine and model tables, and the model callbacks by the
// tables' model numbers (0 exponential, 1 power, 2 Gaussian, 3 logarithmic).
#pragma once
#include <cmath>
#include <vector>

#include "curveFit/BoundNLFit.h"
#include "support/Table.h"

namespace bnl {

// Splits the rows of two committed number tables into case structs for the tests, and maps a model
// number to its coefficient count and callbacks. A row stores its model number but not its
// coefficient count, so CoefCount has to supply the count before the coefficient columns can be
// read. A test passes a case's vectors as raw pointers, together with a LogBase built from the
// case's B.
inline sizenum CoefCount(int model) { return model == 2 ? 4 : model == 3 ? 2 : 3; }

inline MSmodelfunction ValueFun(int model)
{
    // The order is the model numbering and has to agree with GradHessFun and CoefCount; model
    // indexes the array directly, so it must be 0 to 3.
    static const MSmodelfunction f[] = {ExpModelFun, PowerModelFun, GaussianModelFun, LogModelFun};
    return f[model];
}

inline NLGradHessFun GradHessFun(int model)
{
    static const NLGradHessFun f[] = {ExpGradHessFun, PowerGradHessFun, GaussianGradHessFun, LogGradHessFun};
    return f[model];
}

// The logarithmic model's context [B, ln B].
struct LogBase {
    double v[2];
    explicit LogBase(double B) : v{B, std::log(B)} {}
    // Points into the object itself, so the LogBase must outlive the call that gets the pointer.
    void* ptr() { return v; }
};

struct EngineCase {
    int model, alg;
    double B;
    std::vector<double> x, y, w, lo, hi, start, refCoef;
    double refResidue;
    sizenum n() const { return static_cast<sizenum>(x.size()); }
    sizenum p() const { return CoefCount(model); }
    // An unweighted case has an empty w and passes null instead of a pointer to no elements.
    const double* weights() const { return w.empty() ? nullptr : w.data(); }
};

inline std::vector<EngineCase> EngineCases()
{
    std::vector<EngineCase> cases;
    for (const auto& row : kxtest::LoadTable("boundnl/engine.txt")) {
        EngineCase c;
        // One cursor runs through the row, so the reads must keep the column order. A weighted
        // model 2 row with n = 10 has 5 + 30 + 12 + 1 + 4 = 52 numbers.
        size_t pos = 0;
        c.model = static_cast<int>(row[pos++]);
        c.alg = static_cast<int>(row[pos++]);
        c.B = row[pos++];
        const size_t n = static_cast<size_t>(row[pos++]);
        const bool weighted = row[pos++] != 0;
        const size_t p = static_cast<size_t>(CoefCount(c.model));
        c.x = kxtest::Take(row, pos, n);
        c.y = kxtest::Take(row, pos, n);
        if (weighted) c.w = kxtest::Take(row, pos, n);
        c.lo = kxtest::Take(row, pos, p);
        c.hi = kxtest::Take(row, pos, p);
        c.start = kxtest::Take(row, pos, p);
        c.refResidue = row[pos++];
        c.refCoef = kxtest::Take(row, pos, p);
        cases.push_back(c);
    }
    return cases;
}

struct ModelCase {
    int model;
    double B;
    std::vector<double> coef, x, y, w, f, H, G, J;
    double residue;
    sizenum n() const { return static_cast<sizenum>(x.size()); }
    const double* weights() const { return w.empty() ? nullptr : w.data(); }
};

inline std::vector<ModelCase> ModelCases()
{
    std::vector<ModelCase> cases;
    for (const auto& row : kxtest::LoadTable("boundnl/models.txt")) {
        ModelCase c;
        size_t pos = 0;
        c.model = static_cast<int>(row[pos++]);
        c.B = row[pos++];
        const size_t n = static_cast<size_t>(row[pos++]);
        const bool weighted = row[pos++] != 0;
        const size_t p = static_cast<size_t>(CoefCount(c.model));
        c.coef = kxtest::Take(row, pos, p);
        c.x = kxtest::Take(row, pos, n);
        c.y = kxtest::Take(row, pos, n);
        if (weighted) c.w = kxtest::Take(row, pos, n);
        c.f = kxtest::Take(row, pos, n);
        c.residue = row[pos++];
        // H is p by p and J is n by p, one row per sample: model 3 with n = 10 reads 4 and then,
        // after G, 20 numbers.
        c.H = kxtest::Take(row, pos, p * p);
        c.G = kxtest::Take(row, pos, p);
        c.J = kxtest::Take(row, pos, n * p);
        cases.push_back(c);
    }
    return cases;
}

}  // namespace bnl
