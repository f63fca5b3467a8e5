// Level numbering of the analysis of variance: each distinct label gets the next
// level index in order of first appearance, up to a fixed number of levels. A hash
// table keeps the lookup O(1) per observation.
#pragma once
#include <cstdint>

#include "kestrel/types.h"

struct qxLevelIndex {
    int32_t* labels;  // slot -> label
    int32_t* levels;  // slot -> level index, -1 for an empty slot
    uint32_t mask;    // slot count - 1 (a power of two, at least twice the limit)
    int32_t count;    // levels found so far
    int32_t limit;    // levels allowed
};

// Allocates an empty index for up to `limit` levels (limit >= 1): 0 or -20001.
errnum qxLevelIndexInit(qxLevelIndex* ix, int32_t limit);
void qxLevelIndexFree(qxLevelIndex* ix);
// The level of `label`, made the next level when it is new and there is room;
// -1 when it is new and every level is taken.
int32_t qxLevelIndexPlace(qxLevelIndex* ix, int32_t label);
