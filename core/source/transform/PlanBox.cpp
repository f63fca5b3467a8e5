// The plan box: plans cached per host call site through a one-word cell.
#include <cstdlib>

#include "mac/loadjxfunction/LoadJXFunction.h"
#include "transform/Transform.h"
#include "utility/ErrorCodes.h"
#include "yvfft/yvfft.h"

namespace {
// The host calls clean-ups with an untyped pointer.
void ReleaseCell(void* cell)
{
    JX_destroy_yvfft_table(static_cast<yvfft_table**>(cell));
}
}  // namespace

errnum JX_create_yvfft_table(yvfft_table*** tbl, sizenum n)
{
    if (!tbl) return kx::kOutOfMemoryErr;  // no slot to keep a plan in
    bool firstUse = false;
    if (!*tbl) {
        auto cell = static_cast<yvfft_table**>(std::malloc(sizeof(yvfft_table*)));
        if (!cell) return kx::kOutOfMemoryErr;
        *cell = nullptr;
        *tbl = cell;
        firstUse = true;
    }
    yvfft_table** cell = *tbl;
    if (*cell && (*cell)->n == n) return 0;
    if (*cell) {
        // Replacement: the cell is registered already and stays so, with or
        // without a new plan.
        destroy_yvfft_table(*cell);
        *cell = create_yvfft_table(n);
        return *cell ? 0 : kx::kOutOfMemoryErr;
    }
    *cell = create_yvfft_table(n);
    if (!*cell) {
        if (firstUse) {
            std::free(cell);
            *tbl = nullptr;
        }
        return kx::kOutOfMemoryErr;
    }
    // A cell without a plan that was not made in this call is one whose
    // replacement failed: registered before, so not again.
    if (firstUse) kx::HostRegisterCleanup(ReleaseCell, cell, 2);
    return 0;
}

void JX_destroy_yvfft_table(yvfft_table** tbl)
{
    if (!tbl) return;
    destroy_yvfft_table(*tbl);
    std::free(tbl);
}
