/*
 * Runs two recursive filters on short inputs whose outputs can be checked by hand. The cascade
 * filter handles an impulse whole and then in two blocks, and both runs should print the same
 * numbers. Filtering is in place, so each array holds its output after the call.
 */
#include <cstdio>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef errnum (*Filter2Fn)(FlNum1DH, intnum*, FlNum1DH, FlNum1DH, FlNum1DH, JXBoolean*, errnum*);
typedef errnum (*FilterFn)(FlNum1DH, FlNum1DH, FlNum1DH, FlNum1DH, FlNum1DH, JXBoolean*, errnum*);

// With n = 0 the loop does not run, so v may be null; Run uses this for its empty arrays.
FlNum1DH MakeArray(const double* v, int32 n)
{
    auto h = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, n));
    for (int32 i = 0; i < n; ++i) (*h)->elt[i] = v[i];
    return h;
}

// The label is padded to 34 columns, so an empty one still lines up the second block under the
// first.
void Print(const char* what, FlNum1DH h, errnum err)
{
    std::printf("%-34s", what);
    for (int32 i = 0; i < (*h)->dimSize; ++i) std::printf(" %.6f", (*h)->elt[i]);
    std::printf("  (code %d)\n", err);
}

void Run(void* lib)
{
    auto filter2 = demo::Entry<Filter2Fn>(lib, "IIR_Filter2");
    auto filter = demo::Entry<FilterFn>(lib, "IIR_Filter");

    // One second-order stage, y[i] = 0.25 x[i] + 0.5 x[i-1] + 0.25 x[i-2] + 0.5 y[i-1] - 0.25 y[i-2],
    // on an impulse: in one call, then in two blocks with the state carried (reset byte 1).
    const double impulse[6] = {1, 0, 0, 0, 0, 0}, a[2] = {-0.5, 0.25}, b[3] = {0.25, 0.5, 0.25};
    FlNum1DH aH = MakeArray(a, 2), bH = MakeArray(b, 3), sH = MakeArray(nullptr, 0);
    FlNum1DH x = MakeArray(impulse, 6);
    intnum type = 0;
    JXBoolean reset = 0;
    errnum err = 0;
    // By hand the output is 0.25, 0.625, 0.5, 0.09375, -0.078125, -0.0625.
    filter2(x, &type, aH, bH, sH, &reset, &err);
    Print("IIR_Filter2 impulse, one call:", x, err);
    FlNum1DH first = MakeArray(impulse, 2), second = MakeArray(impulse + 2, 4);
    // reset is still 0 here, so this block starts afresh even though sH was used by the run above.
    filter2(first, &type, aH, bH, sH, &reset, &err);
    // Only the second block continues from the state in sH; with 0 it would lose the tail of the
    // impulse, as its own input is all zeros.
    reset = 1;
    filter2(second, &type, aH, bH, sH, &reset, &err);
    Print("IIR_Filter2 blocks of 2 and 4:", first, err);
    Print("", second, err);

    // Direct form with a0 = 2: the mean of each input and the one before it.
    const double ramp[4] = {1, 2, 3, 4}, da[1] = {2}, db[2] = {1, 1};
    FlNum1DH r = MakeArray(ramp, 4), daH = MakeArray(da, 1), dbH = MakeArray(db, 2);
    FlNum1DH x1 = MakeArray(nullptr, 0), y1 = MakeArray(nullptr, 0);
    // The flag was left at 1 above and has to be cleared for a new filter.
    reset = 0;
    // Here a0 is stored in the array, unlike the cascade form above: (x[i] + x[i-1]) / 2 gives 0.5
    // 1.5 2.5 3.5.
    filter(r, daH, dbH, x1, y1, &reset, &err);
    Print("IIR_Filter (1 + z^-1)/2 on 1 2 3 4:", r, err);
    FlNum1DH none = MakeArray(nullptr, 0);
    // r holds the previous output by now, not the ramp.
    filter(r, daH, none, x1, y1, &reset, &err);
    std::printf("IIR_Filter with a but no b: %d elements left (code %d)\n", (*r)->dimSize, err);

    for (FlNum1DH h : {aH, bH, sH, x, first, second, r, daH, dbH, x1, y1, none}) qhFreeArray(h);
}

}  // namespace

DEMO_SECTION("60 filters", Run);
