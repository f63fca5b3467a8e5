// Complex drivers: a decimation-in-time recursion over the plan's factors, factor 0
// outermost. Sub-sequence i (every r-th input from i) is transformed into block i of
// the output; the last factor runs as a leaf over all rows at once, and each level
// then combines its blocks in place. On long inputs, sibling sub-sequences that
// interleave within cache lines are walked together (see Siblings). Nothing is
// allocated here.
#include <cstddef>

#include "utility/ErrorCodes.h"
#include "yvfft/yvfft_lanes.h"
#include "yvfft/yvfft_steps.h"

namespace {

typedef ptrdiff_t idx;

errnum CxLeaf(yvfft_table* tbl, sizenum f, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
              sizenum istride, sizenum ostride, sizenum rows)
{
    switch (tbl->flag[f]) {
        case 0:
            reinterpret_cast<c2c_leaf_fn>(tbl->c2c_dft_func[f])(xRe, xIm, yRe, yIm, istride, ostride, rows);
            return 0;
        case 1:
            return c2c_prime_general(tbl->factor[f], xRe, xIm, yRe, yIm, tbl->constants[f], istride, ostride, rows);
        default:
            return c2c_prime_rader(tbl->factor[f], xRe, xIm, yRe, yIm, tbl->constants[f], istride, ostride, rows);
    }
}

// Whether factor index's twiddle steps read the four-lane radix-5/10 copy: where the
// plan has it and the path in use has the steps that take it (the slots then point
// at them, yvfft_SetupLaneSlots).
bool QuadTwiddles(const yvfft_table* tbl, sizenum index)
{
    return tbl->constants[index]->twQuadRe && yvfft_LaneSteps(yvfft_LanePath()).c2c_twQuad[tbl->factor[index]];
}

// The kernel factor index's twiddle step from its slot, on the table the slot reads.
inline void SlotTwiddle(yvfft_table* tbl, sizenum index, floatnum* yRe, floatnum* yIm, sizenum ostride, sizenum m)
{
    const yvfft_preCompute* c = tbl->constants[index];
    const bool quad = QuadTwiddles(tbl, index);
    floatnum* twRe = quad ? c->twQuadRe : c->twLaneRe ? c->twLaneRe : c->twiRe;
    floatnum* twIm = quad ? c->twQuadIm : c->twLaneIm ? c->twLaneIm : c->twiIm;
    reinterpret_cast<c2c_tw_fn>(tbl->c2c_tw_dft_func[index])(yRe, yIm, twRe, twIm, ostride, m);
}

errnum CxTwiddle(yvfft_table* tbl, sizenum index, floatnum* yRe, floatnum* yIm, sizenum ostride, sizenum m)
{
    yvfft_preCompute* c = tbl->constants[index];
    const sizenum r = tbl->factor[index];
    switch (tbl->flag[index]) {
        case 0:
            // A factor with a copy of its table has a slot that reads it.
            SlotTwiddle(tbl, index, yRe, yIm, ostride, m);
            return 0;
        case 1:
            return c2c_tw_prime_general(r, yRe, yIm, c, ostride, m);
        default:
            return c2c_tw_prime_rader(r, yRe, yIm, c, ostride, m);
    }
}

// The path's form for two members' leaves of factor f (null where it has none).
yv_leaf_pair_fn PairedLeaf(yvfft_table* tbl, sizenum f)
{
    return tbl->flag[f] == 0 ? yvfft_LaneSteps(yvfft_LanePath()).leafPair[tbl->factor[f]] : nullptr;
}

// The twiddle steps of three members at once where the path has the form for factor
// index's radix (true: done), as after LeafThree's leaves and at the levels between:
// where it joins their last columns (an odd count of at least five, so the slots would
// be the path's own steps, unit stride).
bool ThreeTwiddles(yvfft_table* tbl, sizenum index, floatnum* yRe, floatnum* yIm, sizenum ostride, sizenum m,
                   const idx* yoff, int count)
{
    const yvfft_preCompute* c = tbl->constants[index];
    if (count != 3 || tbl->flag[index] != 0 || c->twLaneRe || c->twQuadRe || ostride != 1 || m % 2 == 0 || m < 5)
        return false;
    const yv_tw_three_fn three = yvfft_LaneSteps(yvfft_LanePath()).twThree[tbl->factor[index]];
    if (!three) return false;
    floatnum* const re[3] = {yRe + yoff[0], yRe + yoff[1], yRe + yoff[2]};
    floatnum* const im[3] = {yIm + yoff[0], yIm + yoff[1], yIm + yoff[2]};
    three(re, im, c->twiRe, c->twiIm, ostride, m);
    return true;
}

// The twiddle steps of `count` sibling members after their leaves: two at a time where
// the path has the joined form for the factor (yv_tw_pair_fn), else one at a time.
errnum MemberTwiddles(yvfft_table* tbl, sizenum index, floatnum* yRe, floatnum* yIm, sizenum ostride, sizenum m,
                      const idx* yoff, int count)
{
    if (count == 3 && ThreeTwiddles(tbl, index, yRe, yIm, ostride, m, yoff, count)) return 0;
    const yvfft_preCompute* c = tbl->constants[index];
    const bool quad = tbl->flag[index] == 0 && QuadTwiddles(tbl, index);
    const YVLaneSteps& steps = yvfft_LaneSteps(yvfft_LanePath());
    const yv_tw_pair_fn pair = quad                                   ? steps.twPairQuad[tbl->factor[index]]
                               : tbl->flag[index] == 0 && !c->twLaneRe ? steps.twPair[tbl->factor[index]]
                                                                       : nullptr;
    floatnum* twRe = quad ? c->twQuadRe : c->twiRe;
    floatnum* twIm = quad ? c->twQuadIm : c->twiIm;
    errnum code = 0;
    int g = 0;
    if (pair)
        for (; g + 1 < count; g += 2)
            pair(yRe + yoff[g], yIm + yoff[g], yRe + yoff[g + 1], yIm + yoff[g + 1], twRe, twIm, ostride, m);
    for (; g < count; ++g) {
        code = CxTwiddle(tbl, index, yRe + yoff[g], yIm + yoff[g], ostride, m);
        if (code < 0) return code;
    }
    return code;
}

// The leaves of two members at once where the path has the form for them (true:
// done; MemberTwiddles then pairs their twiddle steps too).
bool LeafPair(yvfft_table* tbl, sizenum index, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
              sizenum istride, sizenum ostride, const idx* xoff, const idx* yoff)
{
    const yv_leaf_pair_fn pair = PairedLeaf(tbl, index + 1);
    return pair && pair(xRe, xIm, yRe, yIm, istride, ostride, tbl->factor[index], xoff, yoff);
}

// Whether the two children left at this level stay together for LeafPair (as complex
// 1000's and real 2000's last two on four lanes): just above the leaves, neighbouring
// inputs, an even number of rows, split output at unit stride, and the path has the form.
bool KeepPair(yvfft_table* tbl, sizenum index, floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride,
              sizenum u, int count, sizenum kk)
{
    return count == 1 && kk == 2 && index + 3 == tbl->nFact && istride == u && ostride == 1 && yIm != yRe + 1 &&
           tbl->factor[index + 1] % 2 == 0 && PairedLeaf(tbl, index + 2);
}

// The path's leaves of three members for factor f (null where it has none).
yv_leaf_pair_fn ThreeLeaf(const yvfft_table* tbl, sizenum f)
{
    return tbl->flag[f] == 0 ? yvfft_LaneSteps(yvfft_LanePath()).leafThree[tbl->factor[f]] : nullptr;
}

// Whether a transform's three children of a radix-3 level go down together, so that
// the leaves run with lanes across three members whose inputs are neighbours (one
// idle lane, LeafThree in c2c_steps.cpp) instead of across rows gathered a value a
// lane (complex 15015 = 3 x 5 x 7 x 11 x 13, whose levels each hold one member):
// split input and output at unit strides, and the path has the form for the leaf.
bool KeepThree(const yvfft_table* tbl, sizenum r, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
               sizenum ostride, int count)
{
    return count == 1 && r == 3 && xIm != xRe + 1 && ostride == 1 && yIm != yRe + 1 && ThreeLeaf(tbl, tbl->nFact - 1);
}

// The path's leaves of factor f reading through YVGather (null where it has none).
yv_gather_leaves_fn GatherLeavesOf(const yvfft_table* tbl, sizenum f)
{
    return tbl->flag[f] == 0 ? yvfft_LaneSteps(yvfft_LanePath()).gatherLeaves[tbl->factor[f]] : nullptr;
}

// The leaves of `count` members at the last level, reading through g (the walk's
// input addresses stand for positions from g.origin), then their twiddle steps as
// after the sibling leaves.
errnum GatheredLeaves(yvfft_table* tbl, sizenum index, const YVGather& g, const floatnum* xRe, floatnum* yRe,
                      floatnum* yIm, sizenum istride, sizenum ostride, sizenum m, const idx* xoff, const idx* yoff,
                      int count)
{
    GatherLeavesOf(tbl, index + 1)(g, xRe - g.origin, yRe, yIm, istride, ostride, tbl->factor[index], xoff, yoff,
                                   count);
    return MemberTwiddles(tbl, index, yRe, yIm, ostride, m, yoff, count);
}

// Transforms walked side by side while their inputs interleave within a cache line.
enum { kLine = 8, kGroupFrom = 1 << 14 };

// `count` transforms of one shape, number g reading x + xoff[g] and writing y + yoff[g].
// While the input stride is below a cache line of doubles, the group takes in the
// first few children of each member too, so transforms whose inputs share lines run
// their leaves back to back and each line is fetched once rather than once per
// sibling. Every transform gets the steps and arithmetic of the plain recursion;
// only the order of independent steps differs.
// With Own false (a level above the leaves' only) the members' own twiddle steps are
// left to the caller; a template argument, so the recursion's code stays as without it.
template <bool Own = true>
errnum Siblings(sizenum size, yvfft_table* tbl, sizenum index, floatnum* xRe, floatnum* xIm, floatnum* yRe,
                floatnum* yIm, sizenum istride, sizenum ostride, const idx* xoff, const idx* yoff, int count,
                const YVGather* gather = nullptr)
{
    const sizenum r = tbl->factor[index];
    const sizenum m = size / r;
    errnum code = 0;
    if (index == tbl->nFact - 2) {
        if (gather) return GatheredLeaves(tbl, index, *gather, xRe, yRe, yIm, istride, ostride, m, xoff, yoff, count);
        if (count >= 2 && count % 2 == 0 && tbl->flag[index + 1] == 0) {
            // Members in input order, so each pair of lanes reads neighbouring values.
            idx xs[kLine], ys[kLine];
            for (int g = 0; g < count; ++g) {
                int at = g;
                while (at > 0 && xs[at - 1] > xoff[g]) {
                    xs[at] = xs[at - 1];
                    ys[at] = ys[at - 1];
                    --at;
                }
                xs[at] = xoff[g];
                ys[at] = yoff[g];
            }
            if ((count == 2 && LeafPair(tbl, index, xRe, xIm, yRe, yIm, istride, ostride, xs, ys)) ||
                yvfft_LaneSiblings()(tbl->factor[index + 1], xRe, xIm, yRe, yIm, istride, ostride, r, xs, ys, count))
                return MemberTwiddles(tbl, index, yRe, yIm, ostride, m, yoff, count);
        }
        if (count == 3 && ThreeLeaf(tbl, index + 1) &&
            ThreeLeaf(tbl, index + 1)(xRe, xIm, yRe, yIm, istride, ostride, r, xoff, yoff))
            return MemberTwiddles(tbl, index, yRe, yIm, ostride, m, yoff, count);
        for (int g = 0; g < count; ++g) {
            floatnum *xr = xRe + xoff[g], *xi = xIm + xoff[g], *yr = yRe + yoff[g], *yi = yIm + yoff[g];
            code = CxLeaf(tbl, index + 1, xr, xi, yr, yi, istride, ostride, r);
            if (code < 0) return code;
            code = CxTwiddle(tbl, index, yr, yi, ostride, m);
            if (code < 0) return code;
        }
        return code;
    }
    const sizenum is = r * istride;
    // Children taken per member: all of a line's worth when the input stride is small.
    // Interleaved input (the real route's samples, host arrays) fills a line with half
    // as many values: its groups may take the neighbouring line too, when they then
    // end on a line boundary, so a leaf's row loads two lines of one page at once and
    // a pass over the rows serves twice the members.
    sizenum k = 1;
    if (size >= kGroupFrom && istride < kLine) {
        const auto most = [&](sizenum span) {
            sizenum j = 1;
            while (j < r && count * (j + 1) <= kLine && (j + 1) * istride <= span) ++j;
            return j;
        };
        k = most(kLine);
        if (xIm == xRe + 1) {
            const sizenum two = most(2 * kLine);
            if (two * istride % kLine == 0) k = two;
        }
    }
    // Short transforms: children are taken in groups that fill the path's lanes, so
    // the leaves of a group run with lanes across members whose inputs are neighbours
    // (full vector loads) instead of across rows gathered one element at a time. The
    // members stay neighbours while the input stride is the group's width; a level
    // with fewer children than lanes hands them all down when a deeper level can fill
    // the lanes with them. Children left over after the last full group (here and in
    // the cache-line groups of long transforms) run alone unless they fill the lanes
    // too: the narrower sibling forms cost more than the plain leaf (complex 1000 and
    // 1600 5-6 % more instructions on four lanes; real 4000's pairs of leftover
    // children in two members 5 % fewer kept together), or where the path has the
    // four-lane leaf of two members for them (KeepPair).
    const sizenum u = xIm == xRe + 1 ? 2 : 1;
    const bool grouped = size < kGroupFrom && tbl->flag[tbl->nFact - 1] == 0 && istride == (sizenum)count * u;
    const int lanes = grouped || k > 1 ? yvfft_LaneSteps(yvfft_LanePath()).lanes : 2;
    bool alone = k > 1;
    if (grouped) {
        const sizenum all = (sizenum)count * r;
        if ((all < (sizenum)lanes && lanes % all == 0 && index + 1 < tbl->nFact - 2) ||
            KeepThree(tbl, r, xRe, xIm, yRe, yIm, ostride, count)) {
            k = r;
        } else if (count < lanes) {
            sizenum j = r;
            while (j > 0 && ((sizenum)count * j > kLine || (sizenum)count * j % lanes != 0)) --j;
            if (j > 0) k = j;
            alone = j > 1;
        }
    }
    idx xo[kLine], yo[kLine];
    for (sizenum i = 0; i < r; i += k) {
        sizenum kk = r - i < k ? r - i : k;
        if (alone && kk < k && (sizenum)count * kk % lanes != 0 &&
            !KeepPair(tbl, index, yRe, yIm, istride, ostride, u, count, kk))
            k = kk = 1;
        int n = 0;
        for (int g = 0; g < count; ++g)
            for (sizenum c = 0; c < kk; ++c, ++n) {
                xo[n] = xoff[g] + (idx)c * istride;
                yo[n] = yoff[g] + (idx)c * m * ostride;
            }
        const idx o = (idx)i * m * ostride;
        code = Siblings(m, tbl, index + 1, xRe + (idx)i * istride, xIm + (idx)i * istride, yRe + o, yIm + o, is,
                        ostride, xo, yo, n, gather);
        if (code < 0) return code;
    }
    if (Own && count == 3 && ThreeTwiddles(tbl, index, yRe, yIm, ostride, m, yoff, count)) return code;
    for (int g = 0; Own && g < count; ++g) {
        code = CxTwiddle(tbl, index, yRe + yoff[g], yIm + yoff[g], ostride, m);
        if (code < 0) return code;
    }
    return code;
}

// A plan 2 x 32 in one call of the path's whole 64-point transform, where it has one
// for these strides (true: done).
bool Whole64(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
             sizenum ostride)
{
    const yvfft_preCompute* c = tbl->constants[0];
    if (tbl->factor[0] != 2 || tbl->factor[1] != 32 || ostride != 1 || yIm == yRe + 1 || c->twLaneRe) return false;
    const yv_whole_fn whole = yvfft_LaneSteps(yvfft_LanePath()).whole64;
    return whole && whole(xRe, xIm, yRe, yIm, istride, c->twiRe, c->twiIm);
}

}  // namespace

errnum ct_ctwiddle_transform(sizenum size, yvfft_table* tbl, sizenum index, floatnum* xRe, floatnum* xIm,
                             floatnum* yRe, floatnum* yIm, sizenum istride, sizenum ostride)
{
    const idx zero = 0;
    return Siblings(size, tbl, index, xRe, xIm, yRe, yIm, istride, ostride, &zero, &zero, 1);
}

errnum CxYVFFT(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
               sizenum ostride, sizenum n)
{
    if (n != tbl->n) return kx::kPlanLengthErr;
    if (n == 1) {
        yRe[0] = xRe[0];
        yIm[0] = xIm[0];
        return 0;
    }
    if (tbl->nFact == 2 && tbl->flag[0] == 0 && tbl->flag[1] == 0) {
        // Two kernel factors (64 = 2 x 32): the leaf and the one twiddle step straight
        // from their slots, as the recursion would run them, without its walk.
        if (Whole64(tbl, xRe, xIm, yRe, yIm, istride, ostride)) return 0;
        const sizenum r = tbl->factor[0];
        reinterpret_cast<c2c_leaf_fn>(tbl->c2c_dft_func[1])(xRe, xIm, yRe, yIm, istride, ostride, r);
        // The slot called here, not through CxTwiddle, whose call costs two-factor
        // plans about 30 instructions a transform (AVX2 complex 6: 7 %).
        SlotTwiddle(tbl, 0, yRe, yIm, ostride, n / r);
        return 0;
    }
    if (tbl->nFact > 1) return ct_ctwiddle_transform(n, tbl, 0, xRe, xIm, yRe, yIm, istride, ostride);
    return CxLeaf(tbl, 0, xRe, xIm, yRe, yIm, istride, ostride, 1);
}

errnum CxYVFFTGathered(yvfft_table* tbl, const floatnum* xRe, const floatnum* xIm, const sizenum* ip,
                       sizenum istride, sizenum count, floatnum* wRe, floatnum* wIm, floatnum* yRe, floatnum* yIm,
                       sizenum n)
{
    if (n != tbl->n || tbl->nFact < 2 || !GatherLeavesOf(tbl, tbl->nFact - 1)) return 0;
    const YVGather g{wRe, xRe, xIm, ip, (idx)istride, (idx)count};
    const idx zero = 0;
    const errnum code = Siblings(n, tbl, 0, wRe, wIm, yRe, yIm, 1, 1, &zero, &zero, 1, &g);
    return code < 0 ? code : 1;
}

errnum CxYVFFTBelowTop(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride)
{
    if (tbl->nFact == 2) return CxLeaf(tbl, 1, xRe, xIm, yRe, yIm, istride, 1, tbl->factor[0]);
    const idx zero = 0;
    return Siblings<false>(tbl->n, tbl, 0, xRe, xIm, yRe, yIm, istride, 1, &zero, &zero, 1);
}

namespace {

// The path's last step into interleaved values for the plan (rotated by to), or null
// where CxYVFFTToInterleaved does not take it.
yv_tw_to_cx_fn LastToCx(const yvfft_table* tbl, sizenum to)
{
    // Two factors: the leaf straight from its slot (2 x 32 keeps its whole transform);
    // more: the recursion below the last step, whose radix is not 16 or 32 (there the
    // columns lie a multiple of 256 doubles apart, where the in-place step runs through
    // its blocked copy and the direct stores ran slower: complex 16384 7-13 points more
    // over the engine).
    if (tbl->nFact < 2 || tbl->flag[0] != 0) return nullptr;
    if (tbl->nFact == 2 && (tbl->flag[1] != 0 || (tbl->factor[0] == 2 && tbl->factor[1] == 32))) return nullptr;
    if (tbl->nFact > 2 && tbl->factor[0] >= 16) return nullptr;
    // Rotated: by half the outputs, an even radix below 16 (its rows change places).
    if (to != 0 && (tbl->factor[0] >= 16 || tbl->factor[0] % 2 != 0 || to != tbl->n / 2)) return nullptr;
    const YVLaneSteps& path = yvfft_LaneSteps(yvfft_LanePath());
    return tbl->n / tbl->factor[0] % path.lanes == 0 ? path.twToCx[tbl->factor[0]] : nullptr;
}

}  // namespace

bool CxYVFFTWritesInterleaved(const yvfft_table* tbl, sizenum to) { return LastToCx(tbl, to) != nullptr; }

namespace {

// The steps below the last of CxYVFFTToInterleaved's plans: n interleaved values x into
// the split work arrays, as CxYVFFT runs them (0, or a negative code from a level).
errnum BelowLastToCx(yvfft_table* tbl, floatnum* x, floatnum* wRe, floatnum* wIm, sizenum n)
{
    if (tbl->nFact == 2) {
        reinterpret_cast<c2c_leaf_fn>(tbl->c2c_dft_func[1])(x, x + 1, wRe, wIm, 2, 1, tbl->factor[0]);
        return 0;
    }
    const idx zero = 0;
    const errnum code = Siblings<false>(n, tbl, 0, x, x + 1, wRe, wIm, 2, 1, &zero, &zero, 1);
    return code < 0 ? code : 0;
}

// The path's last step for the inverse into interleaved values, where the forward's
// takes the plan unrotated and the path has the inverse's form for its radix, which
// reads the plain table or, where the in-place step does (QuadTwiddles), the radix-5/10
// copy (up to 1024 columns, as complex 1000's); not the radix-16/32 one.
yv_tw_to_cx_inv_fn LastToCxInv(const yvfft_table* tbl)
{
    // LastToCx first: only where it takes the plan is the last radix one of the
    // dispatch table's (a prime step's, as 47 x 53's 47, lies past the table's end).
    if (!LastToCx(tbl, 0)) return nullptr;
    const yvfft_preCompute* c = tbl->constants[0];
    if (c->twLaneRe) return nullptr;
    return yvfft_LaneSteps(yvfft_LanePath()).twToCxInv[tbl->factor[0]];
}

}  // namespace

errnum CxYVFFTToInterleaved(yvfft_table* tbl, floatnum* x, floatnum* wRe, floatnum* wIm, floatnum* y, sizenum n,
                            sizenum to)
{
    const yv_tw_to_cx_fn last = n == tbl->n ? LastToCx(tbl, to) : nullptr;
    if (!last) return 0;
    const errnum code = BelowLastToCx(tbl, x, wRe, wIm, n);
    if (code < 0) return code;
    const sizenum m = n / tbl->factor[0];
    const yvfft_preCompute* c = tbl->constants[0];
    if (c->twLaneRe)
        last(wRe, wIm, c->twLaneRe, c->twLaneIm, true, m, to, y);
    else if (QuadTwiddles(tbl, 0))
        last(wRe, wIm, c->twQuadRe, c->twQuadIm, true, m, to, y);
    else
        last(wRe, wIm, c->twiRe, c->twiIm, false, m, to, y);
    return 1;
}

bool CxYVFFTInverseWritesInterleaved(const yvfft_table* tbl) { return LastToCxInv(tbl) != nullptr; }

errnum InvCxYVFFTToInterleaved(yvfft_table* tbl, floatnum* x, floatnum* wRe, floatnum* wIm, floatnum* y, sizenum n)
{
    const yv_tw_to_cx_inv_fn last = n == tbl->n ? LastToCxInv(tbl) : nullptr;
    if (!last) return 0;
    const errnum code = BelowLastToCx(tbl, x, wRe, wIm, n);
    if (code < 0) return code;
    const yvfft_preCompute* c = tbl->constants[0];
    if (QuadTwiddles(tbl, 0))
        last(wRe, wIm, c->twQuadRe, c->twQuadIm, true, n / tbl->factor[0], 1.0 / n, y);
    else
        last(wRe, wIm, c->twiRe, c->twiIm, false, n / tbl->factor[0], 1.0 / n, y);
    return 1;
}

errnum InvCxYVFFT(yvfft_table* tbl, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                  sizenum ostride, sizenum n)
{
    if (n != tbl->n) return kx::kPlanLengthErr;
    const floatnum scale = 1.0 / n;
    errnum code = CxYVFFT(tbl, xRe, xIm, yRe, yIm, istride, ostride, n);
    if (code < 0) return code;
    // X[(n-k) mod n] / n is the inverse transform.
    for (sizenum i = 1; i < n - i; ++i) {  // not 2*i < n: that overflows near INT32_MAX
        const idx a = (idx)i * ostride, b = (idx)(n - i) * ostride;
        floatnum r = yRe[a], im = yIm[a];
        yRe[a] = yRe[b] * scale;
        yIm[a] = yIm[b] * scale;
        yRe[b] = r * scale;
        yIm[b] = im * scale;
    }
    yRe[0] *= scale;
    yIm[0] *= scale;
    if (n % 2 == 0) {
        const idx h = (idx)(n / 2) * ostride;
        yRe[h] *= scale;
        yIm[h] *= scale;
    }
    return code;
}
