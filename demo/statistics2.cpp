/*
 * Bins a sample into a histogram, evaluates Student's t distribution and its inverse, and runs a
 * one-way analysis of variance on the same sample. Most scalars, inputs included, are passed by
 * address. Function types come from the library's header through decltype, so these calls follow
 * its declarations.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/statistics.h"
#include "quillon_host.h"

namespace {

// Block cannot be deduced and must be named by the caller, while T follows from v. Block and
// typeCode have to agree on the element type, since the host allocates by typeCode and the loop
// writes through Block.
template <class Block, class T>
Block** MakeArray(int32 typeCode, const T* v, int32 n)
{
    auto h = static_cast<Block**>(qhNewArray1D(typeCode, n));
    for (int32 i = 0; i < n; ++i) (*h)->elt[i] = v[i];
    return h;
}

void RunStatistics2(void* lib)
{
    const double data[] = {4.1, 5.3, 2.2, 6.8, 5.1, 4.9, 3.7, 5.5, 6.1, 4.4, 5.0, 3.9};
    FlNum1DH x = MakeArray<FlNum1D>(kHostTypeDouble, data, 12);
    sizenum1DH hist = static_cast<sizenum1DH>(qhNewArray1D(kHostTypeInt32, 0));
    FlNum1DH axis = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    sizenum bins = 4;
    errnum err = 0;
    demo::Entry<decltype(&histgran_head)>(lib, "histgran_head")(x, &bins, hist, axis, &err);
    std::printf("histgran_head  (code %d)\n", err);
    for (int32 b = 0; b < (*hist)->dimSize; ++b)
        std::printf("  bin centred at %.3f: %d\n", (*axis)->elt[b], (*hist)->elt[b]);

    double t = 2.2, p = 0, q = 0.975, tq = 0;
    intnum dof = 11;
    // The two t calls check each other: the 0.975 quantile for 11 degrees of freedom is about
    // 2.201, so P(T <= 2.2) should fall just below 0.975.
    demo::Entry<decltype(&TDist_head)>(lib, "TDist_head")(&t, &dof, &p, &err);
    std::printf("TDist_head     P(T <= %.1f), %d dof = %.6f  (code %d)\n", t, dof, p, err);
    demo::Entry<decltype(&InvTdist_head)>(lib, "InvTdist_head")(&q, &dof, &tq, &err);
    std::printf("InvTdist_head  t(0.975), %d dof = %.4f  (code %d)\n", dof, tq, err);

    // Labels pair with x by index and run from 1 to levels. The group means are 4.6, 4.8 and 4.85
    // around 4.75, so SSA = 4 (0.0225 + 0.0025 + 0.01) = 0.14; with SSE = 15.83, F = (0.14 / 2) /
    // (15.83 / 9), about 0.04.
    const int32 groups[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    sizenum1DH labels = MakeArray<Int1D>(kHostTypeInt32, groups, 12);
    sizenum levels = 3;
    double ssa, msa, f, sig, sse, mse, tss;
    demo::Entry<decltype(&Anova1Way_head)>(lib, "Anova1Way_head")(x, labels, &levels, &ssa, &msa, &f, &sig, &sse,
                                                                   &mse, &tss, &err);
    std::printf("Anova1Way_head SSA = %.4f  SSE = %.4f  F = %.4f  significance = %.4f  (code %d)\n", ssa, sse, f,
                sig, err);
    qhFreeArray(x);
    qhFreeArray(hist);
    qhFreeArray(axis);
    qhFreeArray(labels);
}

}  // namespace

DEMO_SECTION("11 statistics II", RunStatistics2);
