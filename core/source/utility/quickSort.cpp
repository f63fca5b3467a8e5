/*
 * Sorts through std::qsort, so elements that compare equal may change their order.
 */
#include <cstdlib>

#include "utility/NumericHelpers.h"

errnum qxQuickSort(void* base, sizenum num, sizenum width, CompareProc compareFunc)
{
    if (num > 1 && width > 0) std::qsort(base, static_cast<size_t>(num), static_cast<size_t>(width), compareFunc);
    return 0;
}
