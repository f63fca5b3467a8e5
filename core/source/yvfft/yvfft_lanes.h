// Lane widths of the engine's vector code, chosen once per process.
//
// The kernels and steps that run several transforms side by side (one per lane) exist
// in two-lane form (SSE2, the portable baseline) and, compiled in units of their own
// with the matching target flags, in four-lane (AVX2) and eight-lane (AVX-512F) form.
// Every lane does the scalar arithmetic in the scalar order and no path contracts into
// FMA, so all paths give bit-identical results. The widest path the processor has is
// taken when the first plan is built, unless the environment setting KESTREL_SIMD
// (sse2, avx2, avx512; read once) asks for a narrower one. A plan's dispatch slots
// then point at that path's steps; steps whose rows or columns are too few to fill the
// wide lanes take the widest path whose lanes they fill (radix-32 leaves of a few rows
// a form with lanes across row halves), the eight-lane path takes the four-lane real
// combining step, and its sibling leaves hand the groups where eight lanes do not pay
// to the four-lane ones (see yvfft_lanes.cpp, lanes/lane_c2c.inc).
#pragma once
#include <cstddef>

#include "yvfft/yvfft_steps.h"

enum YVLanePath { kYVLaneSse2 = 0, kYVLaneAvx2 = 1, kYVLaneAvx512 = 2, kYVLanePaths = 3 };

// One lane kernel: `lanes` transforms of one radix at once, element k of lane l at
// x[(k*is)*lanes + l] (vectors of `lanes` doubles, aligned to their size).
typedef void (*yv_lane_kernel_fn)(double* xRe, double* xIm, double* yRe, double* yIm, std::ptrdiff_t is,
                                  std::ptrdiff_t os);
typedef bool (*yv_siblings_fn)(sizenum radix, floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm,
                               sizenum istride, sizenum ostride, sizenum rows, const std::ptrdiff_t* xoff,
                               const std::ptrdiff_t* yoff, int count);

typedef bool (*yv_whole_fn)(const floatnum* xRe, const floatnum* xIm, floatnum* yRe, floatnum* yIm,
                            sizenum istride, const floatnum* twRe, const floatnum* twIm);

// A leaf step's rows first .. first+count-1 or a twiddle step's columns first ..
// first+count-1 (first >= 1) in the path's lane groups, count a multiple of its lanes,
// with the whole step's strides and twiddles (those of `rows` rows or `columns`
// columns): the wider paths run their leftover rows and columns through these.
typedef void (*yv_leaf_range_fn)(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                                 sizenum ostride, sizenum rows, sizenum first, sizenum count);
typedef void (*yv_tw_range_fn)(floatnum* xRe, floatnum* xIm, floatnum* twRe, floatnum* twIm, sizenum iostride,
                               sizenum columns, sizenum first, sizenum count);
// The twiddle steps of two members at once: the same columns, strides and twiddles
// at a and b, each as its own step would run it, the columns left after the lane
// groups in groups across both.
typedef void (*yv_tw_pair_fn)(floatnum* aRe, floatnum* aIm, floatnum* bRe, floatnum* bIm, floatnum* twRe,
                              floatnum* twIm, sizenum iostride, sizenum columns);
// The twiddle steps of three members at once, at re[g], im[g] (see twThree).
typedef void (*yv_tw_three_fn)(floatnum* const* re, floatnum* const* im, floatnum* twRe, floatnum* twIm,
                               sizenum iostride, sizenum columns);
// The leaves of two members (rows, strides and offsets as the sibling leaves take
// them) at once; false, doing nothing, where the form does not serve their layout.
typedef bool (*yv_leaf_pair_fn)(floatnum* xRe, floatnum* xIm, floatnum* yRe, floatnum* yIm, sizenum istride,
                                sizenum ostride, sizenum rows, const std::ptrdiff_t* xoff, const std::ptrdiff_t* yoff);

// A twiddle step of `columns` columns reading split rows at x and writing its outputs
// as interleaved values to y (lane: the twiddles are the lane-ordered copy, twLaneRe
// at radix 16 and 32, twQuadRe at 5 and 10), output i
// of the N columns rows at y[(i + to) mod N columns] (to 0, or half of N columns at
// the even radices below 16).
typedef void (*yv_tw_to_cx_fn)(const floatnum* xRe, const floatnum* xIm, const floatnum* twRe, const floatnum* twIm,
                               bool lane, sizenum columns, sizenum to, floatnum* y);

// The same step for the inverse: output i of the N columns rows, times scale, at
// y[(N columns - i) mod N columns] (the forward's outputs reversed, as the inverse forms
// its result; lane: twQuadRe at radix 5 and 10).
typedef void (*yv_tw_to_cx_inv_fn)(const floatnum* xRe, const floatnum* xIm, const floatnum* twRe,
                                   const floatnum* twIm, bool lane, sizenum columns, floatnum scale, floatnum* y);
// A radix-2 top twiddle step of the even real route's half transform (h = 2 columns
// values in split rows at unit stride, the plain twiddle table; columns a multiple of
// 8) and then the route's split step (mixed: its split-and-mix) on the h bins, the
// same values as the two one after the other. splitRe, splitIm: the route's roots.
typedef void (*yv_tw_split2_fn)(floatnum* xRe, floatnum* xIm, const floatnum* twRe, const floatnum* twIm,
                                sizenum columns, const floatnum* splitRe, const floatnum* splitIm, bool mixed);

// The padded Rader route's input where the forward transform's leaves read it
// (CxYVFFTGathered): value p of the padded sequence is x[ip[p+1]*stride] for p < n
// and zero from n on, as the route's work array would hold it. The walk runs on
// stand-in input addresses (never read); position p lies at origin + p.
struct YVGather {
    const floatnum* origin;
    const floatnum* xRe;
    const floatnum* xIm;
    const sizenum* ip;
    std::ptrdiff_t stride;
    std::ptrdiff_t n;
};
// Sibling leaves (rows, strides and offsets as yv_siblings_fn takes them, any count)
// reading their inputs through g, the members' offsets counted from position at.
typedef void (*yv_gather_leaves_fn)(const YVGather& g, std::ptrdiff_t at, floatnum* yRe, floatnum* yIm,
                                    sizenum istride, sizenum ostride, sizenum rows, const std::ptrdiff_t* xoff,
                                    const std::ptrdiff_t* yoff, int count);

// The steps of one path, indexed by radix like the dispatch tables.
struct YVLaneSteps {
    int lanes;  // 0: this path was not built
    yvfft_proc c2c[kYVDispatchSize];
    yvfft_proc c2c_tw[kYVDispatchSize];
    yvfft_proc c2hc_tw[kYVDispatchSize];
    yv_lane_kernel_fn kernel[kYVDispatchSize];
    yv_siblings_fn siblings;
    yv_split_fn split;  // the even-length real route's split step
    yv_split_expand_fn splitExpand;  // that step writing the full spectrum
    yv_split_fn splitMix;  // that step with the real inverse's Hartley mix after it
    yv_scaled_mix_fn scaledMix;  // the real inverse's scaled mix of its input
    // Radix-32 leaves for fewer rows than the lanes, with lanes across each row's even
    // and odd 16-point halves: [g] 2^g rows per group of 2^(g+1) lanes, rows left over
    // in narrower groups. Null where the path has none.
    yvfft_proc leaf32Few[3];
    // Range forms of the leaf and twiddle steps, by radix (null where there is none).
    yv_leaf_range_fn leafRange[kYVDispatchSize];
    yv_tw_range_fn twRange[kYVDispatchSize];
    // Twiddle steps reading the lane-ordered copy (yvfft_preCompute::twLaneRe), by radix
    // (null where there is none).
    yvfft_proc c2c_twLane[kYVDispatchSize];
    // Two members' twiddle steps at once, by radix (null where there is none).
    yv_tw_pair_fn twPair[kYVDispatchSize];
    // The whole complex transform of a plan 2 x 32 (n = 64) into split values at unit
    // stride, from input at stride 1 (split) or 2 (interleaved); false, doing nothing,
    // at other strides. Null where the path has none (the four-lane path has).
    yv_whole_fn whole64;
    // Two members' leaves at once, by radix (null where there is none).
    yv_leaf_pair_fn leafPair[kYVDispatchSize];
    // The last twiddle step out of place into interleaved values (rows of split values
    // at unit stride in, see c2c_steps.cpp's TwToCx and TwInlineToCx), by radix: the
    // four-lane path's radix 2-5, 10, 16 and 32, null elsewhere.
    yv_tw_to_cx_fn twToCx[kYVDispatchSize];
    // The twiddle step and two members' steps reading the radix-5/10 copy
    // (yvfft_preCompute::twQuadRe) in place of the plain table, by radix: the
    // four-lane path's radix 5 and 10, null elsewhere.
    yvfft_proc c2c_twQuad[kYVDispatchSize];
    yv_tw_pair_fn twPairQuad[kYVDispatchSize];
    // Sibling leaves reading the padded Rader route's input through YVGather, by radix:
    // the four-lane path's, null elsewhere (that route then fills its work array).
    yv_gather_leaves_fn gatherLeaves[kYVDispatchSize];
    // twToCx's steps for the inverse (yv_tw_to_cx_inv_fn), by radix: the four-lane
    // path's radix 2-5 and 10, null elsewhere.
    yv_tw_to_cx_inv_fn twToCxInv[kYVDispatchSize];
    // Three members' leaves at once (yv_leaf_pair_fn's arguments, three offsets each),
    // by radix: the four-lane path's odd radices up to 13 but 5, null elsewhere.
    yv_leaf_pair_fn leafThree[kYVDispatchSize];
    // Three members' twiddle steps at once (the same columns, strides and twiddles at
    // re[g], im[g], each as its own step would run it), by radix: the four-lane path's
    // odd radices from 7 to 13, null elsewhere.
    yv_tw_three_fn twThree[kYVDispatchSize];
    // The even real route's radix-2 top step of its half transform with the route's
    // split done on the step's outputs (c2c_steps.cpp's TwSplit2): the four-lane
    // path's, null elsewhere.
    yv_tw_split2_fn twSplit2;
};

// Filled by the wide units; each leaves the table untouched when its unit was built
// without the target flags (a compiler or processor family without them).
void yvfft_FillAvx2Kernels(YVLaneSteps* t);
void yvfft_FillAvx2C2C(YVLaneSteps* t);
void yvfft_FillAvx2C2HC(YVLaneSteps* t);
void yvfft_FillAvx512Kernels(YVLaneSteps* t);
void yvfft_FillAvx512C2C(YVLaneSteps* t);
void yvfft_FillAvx2Split(YVLaneSteps* t);
void yvfft_FillAvx512Split(YVLaneSteps* t);
void yvfft_FillSse2Few(YVLaneSteps* t);
void yvfft_FillAvx2Few(YVLaneSteps* t);
void yvfft_FillAvx512VlFew(YVLaneSteps* t);  // needs AVX-512VL besides
// The two-lane range forms and lane-ordered twiddle steps (c2c_steps.cpp; each wide
// unit fills its own).
void c2c_fill_ranges(YVLaneSteps* t);

// Fills the three path tables (indexed by YVLanePath) for a processor with or without
// AVX2 and AVX-512F: no code of a wide unit runs unless the processor has its
// instructions, and a path it lacks stays empty (lanes == 0).
void yvfft_FillLanePaths(YVLaneSteps* t, bool avx2, bool avx512);
// The steps of a path (lanes == 0 when it was not built or this processor lacks it).
const YVLaneSteps& yvfft_LaneSteps(int path);
// The widest path both built and supported by this processor.
int yvfft_LaneBest();
// The path a KESTREL_SIMD value v asks for, on a machine whose best path is `best`:
// sse2, avx2 or avx512, lowered to `best` when it lacks that; null or any other value
// gives `best`.
int yvfft_LanePathFromSetting(const char* v, int best);
// The path in use: fixed at the first call (KESTREL_SIMD, else the best).
int yvfft_LanePath();
// Internal switch for tests and benchmarks: use `path` (or the best below it that the
// processor has) from now on, and re-point the slots of every cached plan. Returns the
// path taken. Not safe while transforms run on other threads.
int yvfft_ForceLanePath(int path);
// Points the slots of factor i of tbl at the in-use path's steps (its kernel radix
// factors only), or the two-lane steps where the wide lanes would not fill.
void yvfft_SetupLaneSlots(yvfft_table* tbl);
// The sibling-leaf step of the path in use.
yv_siblings_fn yvfft_LaneSiblings();
// The split step of the path in use.
yv_split_fn yvfft_LaneSplit();
// The split-and-expand step of the path in use.
yv_split_expand_fn yvfft_LaneSplitExpand();
// The split step of the path in use with the Hartley mix of its result.
yv_split_fn yvfft_LaneSplitMix();
// The real inverse's scaled mix of the path in use.
yv_scaled_mix_fn yvfft_LaneScaledMix();
// Re-points the slots of every cached plan (takes the cache mutex).
void yvfft_RefreshCachedSlots();
