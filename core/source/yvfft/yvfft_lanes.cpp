// The choice of lane width: the path tables, the processor check, KESTREL_SIMD, and
// the slot filling of a plan.
#include "yvfft/yvfft_lanes.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "yvfft/kernels/yvfft_cx.h"

namespace {

#define YV_SSE2_ENTRY(N)                                                                                         \
    void Sse2Kernel##N(double* xRe, double* xIm, double* yRe, double* yIm, std::ptrdiff_t is, std::ptrdiff_t os) \
    {                                                                                                            \
        fft_##N##_v2(reinterpret_cast<yvv2*>(xRe), reinterpret_cast<yvv2*>(xIm), reinterpret_cast<yvv2*>(yRe),   \
                     reinterpret_cast<yvv2*>(yIm), is, os);                                                      \
    }
#define YV_LANE_KERNELS(X) \
    X(3) X(5) X(7) X(8) X(9) X(10) X(11) X(13) X(14) X(16) X(17) X(18) X(19) X(29) X(31) X(32) X(37) X(41) X(43)
YV_LANE_KERNELS(YV_SSE2_ENTRY)
#undef YV_SSE2_ENTRY

bool CpuHasVl()
{
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx512vl");
#else
    return false;
#endif
}

bool CpuHas(int path)
{
#if defined(__x86_64__) || defined(__i386__)
    if (path == kYVLaneAvx2) return __builtin_cpu_supports("avx2");
    if (path == kYVLaneAvx512) return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx2");
#endif
    return path == kYVLaneSse2;
}

struct Paths {
    YVLaneSteps t[kYVLanePaths] = {};
    Paths() { yvfft_FillLanePaths(t, CpuHas(kYVLaneAvx2), CpuHas(kYVLaneAvx512)); }
};

const Paths& AllPaths()
{
    static const Paths paths;
    return paths;
}

int Best()
{
    int best = kYVLaneSse2;
    for (int p = kYVLaneAvx2; p < kYVLanePaths; ++p)
        if (AllPaths().t[p].lanes && CpuHas(p)) best = p;
    return best;
}

int FromEnvironment() { return yvfft_LanePathFromSetting(std::getenv("KESTREL_SIMD"), Best()); }

std::atomic<int> gPath{-1};

// Rows (leaf) or columns (twiddle steps) below which a wide slot would not fill its
// lanes often enough to pay.
bool Fills(sizenum count, int lanes) { return count >= lanes; }

// The widest path up to `path` (the paths nest) whose lanes, at most `cap`, `count`
// fills; the two-lane path when none does.
const YVLaneSteps& Filled(int path, sizenum count, int cap)
{
    for (int p = path; p > kYVLaneSse2; --p) {
        const YVLaneSteps& s = AllPaths().t[p];
        if (s.lanes && Fills(count, s.lanes < cap ? s.lanes : cap)) return s;
    }
    return AllPaths().t[kYVLaneSse2];
}

}  // namespace

void yvfft_FillLanePaths(YVLaneSteps* t, bool avx2, bool avx512)
{
    YVLaneSteps& s = t[kYVLaneSse2];
    s.lanes = 2;
    for (int r = 0; r < kYVDispatchSize; ++r) {
        s.c2c[r] = c2c_dft_func[r];
        s.c2c_tw[r] = c2c_tw_dft_func[r];
        s.c2hc_tw[r] = c2hc_tw_dft_func[r];
    }
#define YV_SET(N) s.kernel[N] = &Sse2Kernel##N;
    YV_LANE_KERNELS(YV_SET)
#undef YV_SET
    s.siblings = &c2c_leaf_siblings;
    s.split = &re_split_step;
    s.splitExpand = &re_split_expand_step;
    s.splitMix = &re_split_mix_step;
    s.scaledMix = &re_scaled_mix_step;
    yvfft_FillSse2Few(&s);
    c2c_fill_ranges(&s);
    // The fillers are compiled with their unit's target flags and may use its
    // instructions themselves (the compiler stores the table with wide moves), so
    // they only run on a processor that has them.
    if (avx2) {
        yvfft_FillAvx2Kernels(&t[kYVLaneAvx2]);
        yvfft_FillAvx2C2C(&t[kYVLaneAvx2]);
        yvfft_FillAvx2C2HC(&t[kYVLaneAvx2]);
        yvfft_FillAvx2Split(&t[kYVLaneAvx2]);
    }
    if (avx2) yvfft_FillAvx2Few(&t[kYVLaneAvx2]);
    if (avx2 && avx512) {
        yvfft_FillAvx512Kernels(&t[kYVLaneAvx512]);
        yvfft_FillAvx512C2C(&t[kYVLaneAvx512]);
        yvfft_FillAvx512Split(&t[kYVLaneAvx512]);
        // The few-row leaves want AVX-512VL too (their four-lane groups use its 32
        // registers); without it the four-lane path's serves.
        std::memcpy(t[kYVLaneAvx512].leaf32Few, t[kYVLaneAvx2].leaf32Few, sizeof t[kYVLaneAvx2].leaf32Few);
        if (CpuHasVl()) yvfft_FillAvx512VlFew(&t[kYVLaneAvx512]);
    }
    // The real combining step gathers and scatters single elements at scattered
    // places; in eight lanes the inserts and extracts cost more than the lanes save
    // (real n = 15015 ran 1.4x slower than in four), so that path keeps the four-lane
    // form. (Its sibling entry takes the groups where its lanes pay and hands the rest
    // to the four-lane entry itself: lanes/lane_c2c.inc.)
    const YVLaneSteps& four = t[kYVLaneAvx2].lanes ? t[kYVLaneAvx2] : t[kYVLaneSse2];
    std::memcpy(t[kYVLaneAvx512].c2hc_tw, four.c2hc_tw, sizeof four.c2hc_tw);
    // A path counts as built only with all three of its units.
    for (int p = kYVLaneAvx2; p < kYVLanePaths; ++p)
        if (!t[p].kernel[3] || !t[p].c2c[3] || !t[p].c2hc_tw[3] || !t[p].split || !t[p].splitExpand ||
            !t[p].splitMix || !t[p].scaledMix) t[p] = YVLaneSteps{};
}

int yvfft_LanePathFromSetting(const char* v, int best)
{
    int want = best;
    if (v && std::strcmp(v, "sse2") == 0) want = kYVLaneSse2;
    if (v && std::strcmp(v, "avx2") == 0) want = kYVLaneAvx2;
    if (v && std::strcmp(v, "avx512") == 0) want = kYVLaneAvx512;
    return want < best ? want : best;
}

const YVLaneSteps& yvfft_LaneSteps(int path)
{
    if (path < 0 || path >= kYVLanePaths) path = kYVLaneSse2;
    return AllPaths().t[path];
}

int yvfft_LaneBest()
{
    static const int best = Best();
    return best;
}

int yvfft_LanePath()
{
    int p = gPath.load(std::memory_order_acquire);
    if (p >= 0) return p;
    static const int initial = FromEnvironment();
    int expected = -1;
    gPath.compare_exchange_strong(expected, initial, std::memory_order_acq_rel);
    return gPath.load(std::memory_order_acquire);
}

int yvfft_ForceLanePath(int path)
{
    const int best = yvfft_LaneBest();
    if (path < kYVLaneSse2) path = kYVLaneSse2;
    if (path > best) path = best;
    // Nothing below the best is unsupported: the paths are nested (AVX-512F machines
    // have AVX2), so the narrower ones all run.
    gPath.store(path, std::memory_order_release);
    yvfft_RefreshCachedSlots();
    return path;
}

yv_siblings_fn yvfft_LaneSiblings() { return AllPaths().t[yvfft_LanePath()].siblings; }

yv_split_fn yvfft_LaneSplit() { return AllPaths().t[yvfft_LanePath()].split; }

yv_split_expand_fn yvfft_LaneSplitExpand() { return AllPaths().t[yvfft_LanePath()].splitExpand; }

yv_split_fn yvfft_LaneSplitMix() { return AllPaths().t[yvfft_LanePath()].splitMix; }

yv_scaled_mix_fn yvfft_LaneScaledMix() { return AllPaths().t[yvfft_LanePath()].scaledMix; }

void yvfft_SetupLaneSlots(yvfft_table* tbl)
{
    const int path = yvfft_LanePath();
    const YVLaneSteps& wide = yvfft_LaneSteps(path);
    const int lanes = wide.lanes;
    int64_t done = 1;  // product of the factors up to and including i
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        done *= tbl->factor[i];
        if (tbl->flag[i] != 0) continue;
        const sizenum r = tbl->factor[i];
        // The leaf (last factor) runs factor[nFact-2] rows; the twiddle step of factor i
        // runs n / (factor 0 .. i) columns, the real combining step half as many pairs.
        const sizenum rows = tbl->nFact > 1 ? tbl->factor[tbl->nFact - 2] : 1;
        const sizenum columns = (sizenum)(tbl->n / done);
        tbl->c2c_dft_func[i] = Filled(path, rows, lanes).c2c[r];
        // Radix 32 in few rows: 2^g rows fill 2^(g+1) lanes across the rows' halves.
        // Four rows at a time in eight lanes also beat eight rows a vector when they
        // come in fours (256: 3 %, 512: 9 %, 1024: 6 % faster; nine rows 25 % slower).
        if (r == 32 && !Fills(rows, lanes))
            for (int g = 2; g >= 0; --g)
                if (wide.leaf32Few[g] && rows >= (1 << g)) {
                    tbl->c2c_dft_func[i] = wide.leaf32Few[g];
                    break;
                }
        if (r == 32 && wide.leaf32Few[2] && rows % 4 == 0) tbl->c2c_dft_func[i] = wide.leaf32Few[2];
        tbl->c2c_tw_dft_func[i] = Filled(path, columns - 1, lanes).c2c_tw[r];
        // Steps with the lane-ordered twiddle copy (built with the plan's constants for
        // the same test) take the form that reads it, on every path.
        if (i + 1 < tbl->nFact && yvfft_TwLaneCopied(r, columns)) {
            const yvfft_proc lane = Filled(path, columns - 1, lanes).c2c_twLane[r];
            tbl->c2c_tw_dft_func[i] = lane ? lane : yvfft_LaneSteps(kYVLaneSse2).c2c_twLane[r];
        }
        // The four-lane radix-5/10 steps read their copy where the plan has it (the
        // walk passes it to the slots that take it: QuadTwiddles in YVCxFFT.cpp, which
        // asks the path in use the same question, so the slot and the table agree).
        if (i + 1 < tbl->nFact && yvfft_TwQuadCopied(r, columns) && wide.c2c_twQuad[r])
            tbl->c2c_tw_dft_func[i] = wide.c2c_twQuad[r];
        tbl->c2hc_tw_dft_func[i] = Filled(path, (columns - 1) / 2, 4).c2hc_tw[r];
    }
}
