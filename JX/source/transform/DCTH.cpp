// DCT and DST entry points, one and two dimensions. Each empties its output on any
// nonzero result; a failed resize passes the host's own code through.
#include <algorithm>
#include <cstring>

#include "JX/source/transform/FrontEnd.h"
#include "kestrel/transform.h"
#include "transform/Transform.h"

namespace {

// Plan box for a length formed in 64 bits; beyond int32 no plan can be had.
inline errnum PlanOf(yvfft_table*** tbl, int64_t len)
{
    return kx::FitsInt32(len) ? JX_create_yvfft_table(tbl, static_cast<sizenum>(len)) : kx::kOutOfMemoryErr;
}

inline errnum Workspace(int64_t count, floatnum** ws)
{
    *ws = nullptr;
    return kx::FitsInt32(count) ? AllocScratch(ws, count) : kx::kOutOfMemoryErr;
}

// Output size of a forward transform: the request, or the input's size below 1.
inline int32 OutSize(int32 request, int32 have) { return request < 1 ? have : request; }

using Core1D = errnum (*)(yvfft_table* plan, const floatnum* x, sizenum nx, floatnum* y, sizenum N, floatnum* ws);
using Length = int64_t (*)(int64_t);

// One of the four 1-D transforms: its plan length and workspace for N points, whether
// the workspace is taken before the plan, and its core.
struct Kind1D {
    Length planLength, workspace;
    bool workspaceFirst;
    Core1D core;
};

// The 1-D sequence on N = size points (the input's count when size < 1): resize,
// then the plan box and the workspace in the transform's order, then the core. The
// input is read after the resize, which keeps its first values even when the output
// is the input.
errnum Run1D(FlNum1DH xH, FlNum1DH yH, sizenum size, yvfft_table*** tbl, const Kind1D& k)
{
    const int32 nx = jx::Count(xH);
    if (nx < 1) return kx::kEmptyArrayErr;
    const int32 N = OutSize(size, nx);
    // Plan length and workspace beyond int32 are refused before anything is resized.
    if (!kx::FitsInt32(k.planLength(N)) || !kx::FitsInt32(k.workspace(N))) return kx::kOutOfMemoryErr;
    errnum err = jx::SetSize(yH, N);
    floatnum* ws = nullptr;
    if (err == 0 && k.workspaceFirst) err = Workspace(k.workspace(N), &ws);
    if (err == 0) err = PlanOf(tbl, k.planLength(N));
    if (err == 0 && !k.workspaceFirst) err = Workspace(k.workspace(N), &ws);
    if (err == 0) err = k.core(SlotPlan(tbl), jx::Data(xH), nx, jx::Data(yH), N, ws);
    FreeScratch(ws);
    return err;
}

using Core2D = errnum (*)(const floatnum*, floatnum*, sizenum, sizenum, yvfft_table*, yvfft_table*);

enum class Order { PlansThenResize, ResizeThenPlans };

// The 2-D sequence on a P x Q output: a zero-filled copy when the input has other
// sizes, plan boxes (tbl1 from P, tbl2 from Q) and the resize in the given order,
// then the core, whose workspace is the larger of workspace(P) and workspace(Q).
errnum Run2D(FlNum2DH xH, FlNum2DH yH, int32 P, int32 Q, yvfft_table*** tbl1, yvfft_table*** tbl2,
             Length planLen, Length workspace, Order order, Core2D core)
{
    const int32 r = jx::Rows(xH), c = jx::Cols(xH);
    if (r < 1 || c < 1) return kx::kEmptyArrayErr;
    // Sizes, plan lengths and workspace beyond int32 are refused before anything else.
    const int64_t total = static_cast<int64_t>(P) * Q;
    if (!kx::FitsInt32(total) || !kx::FitsInt32(planLen(P)) || !kx::FitsInt32(planLen(Q)) ||
        !kx::FitsInt32(std::max(workspace(P), workspace(Q))))
        return kx::kOutOfMemoryErr;
    floatnum* copy = nullptr;
    errnum err = 0;
    if (P != r || Q != c) {
        err = Workspace(total, &copy);
        if (err == 0) {
            std::memset(copy, 0, static_cast<size_t>(total) * sizeof(floatnum));
            ZeroPadding2(jx::Data(xH), r, c, copy, P, Q);
        }
    }
    auto plans = [&] {
        errnum e = PlanOf(tbl1, planLen(P));
        return e == 0 ? PlanOf(tbl2, planLen(Q)) : e;
    };
    if (err == 0 && order == Order::PlansThenResize) err = plans();
    if (err == 0) err = jx::SetSize2D(yH, P, Q);
    if (err == 0 && order == Order::ResizeThenPlans) err = plans();
    if (err == 0) err = core(copy ? copy : jx::Data(xH), jx::Data(yH), P, Q, SlotPlan(tbl1), SlotPlan(tbl2));
    FreeScratch(copy);
    return err;
}

errnum DCTCore(yvfft_table* plan, const floatnum* x, sizenum nx, floatnum* y, sizenum N, floatnum* ws)
{
    return qxDCT_1D(plan, x, nx, y, 1, 1, N, ws);
}
errnum InvDCTCore(yvfft_table* plan, const floatnum* x, sizenum, floatnum* y, sizenum N, floatnum* ws)
{
    return qxInvDCT_1D(x, y, 1, 1, N, ws, plan);
}
errnum DSTCore(yvfft_table* plan, const floatnum* x, sizenum nx, floatnum* y, sizenum N, floatnum* ws)
{
    return qxDST_1D(plan, x, nx, y, 1, 1, N, ws);
}
errnum InvDSTCore(yvfft_table* plan, const floatnum* x, sizenum, floatnum* y, sizenum N, floatnum* ws)
{
    return qxInvDST_1D(x, y, 1, 1, N, ws, plan);
}

}  // namespace

using jxt::EmptyOnError;

errnum DCT_1DH(FlNum1DH xH, FlNum1DH yH, sizenum DCTSize, yvfft_table*** tbl)
{
    return EmptyOnError(Run1D(xH, yH, DCTSize, tbl, {DCTPlanLength, DCTWorkspace, false, DCTCore}), yH);
}

errnum InvDCT_1DH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return EmptyOnError(Run1D(xH, yH, 0, tbl, {DCTPlanLength, InvDCTWorkspace, false, InvDCTCore}), yH);
}

errnum DST_1DH(FlNum1DH xH, FlNum1DH yH, sizenum DSTSize, yvfft_table*** tbl)
{
    return EmptyOnError(Run1D(xH, yH, DSTSize, tbl, {DSTPlanLength, DSTWorkspace, true, DSTCore}), yH);
}

errnum InvDST_1DH(FlNum1DH xH, FlNum1DH yH, yvfft_table*** tbl)
{
    return EmptyOnError(Run1D(xH, yH, 0, tbl, {DSTPlanLength, DSTWorkspace, true, InvDSTCore}), yH);
}

errnum DCT_2DH(FlNum2DH xH, FlNum2DH yH, sizenum rows, sizenum cols, yvfft_table*** tbl1, yvfft_table*** tbl2)
{
    const int32 P = OutSize(rows, jx::Rows(xH)), Q = OutSize(cols, jx::Cols(xH));
    return EmptyOnError(
        Run2D(xH, yH, P, Q, tbl1, tbl2, DCTPlanLength, DCTWorkspace, Order::PlansThenResize, qxDCT_2D), yH);
}

errnum DST_2DH(FlNum2DH xH, FlNum2DH yH, sizenum rows, sizenum cols, yvfft_table*** tbl1, yvfft_table*** tbl2)
{
    const int32 P = OutSize(rows, jx::Rows(xH)), Q = OutSize(cols, jx::Cols(xH));
    return EmptyOnError(
        Run2D(xH, yH, P, Q, tbl1, tbl2, DSTPlanLength, DSTWorkspace, Order::ResizeThenPlans, qxDST_2D), yH);
}

errnum InvDCT_2DH(FlNum2DH xH, FlNum2DH yH, yvfft_table*** tbl1, yvfft_table*** tbl2)
{
    return EmptyOnError(Run2D(xH, yH, jx::Rows(xH), jx::Cols(xH), tbl1, tbl2, DCTPlanLength, InvDCTWorkspace,
                              Order::ResizeThenPlans, qxInvDCT_2D),
                        yH);
}

errnum InvDST_2DH(FlNum2DH xH, FlNum2DH yH, yvfft_table*** tbl1, yvfft_table*** tbl2)
{
    return EmptyOnError(Run2D(xH, yH, jx::Rows(xH), jx::Cols(xH), tbl1, tbl2, DSTPlanLength, DSTWorkspace,
                              Order::ResizeThenPlans, qxInvDST_2D),
                        yH);
}
