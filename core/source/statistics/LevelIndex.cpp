/*
 * Numbers distinct labels in order of first appearance with an open-addressing hash table. Init
 * must come before Place, and Free releases both arrays.
 */
#include "statistics/LevelIndex.h"

#include <cstdlib>

#include "utility/ErrorCodes.h"

errnum qxLevelIndexInit(qxLevelIndex* ix, int32_t limit)
{
    // At most half the slots ever fill, so a probe always reaches an empty one; a limit of 5 gives
    // 16 slots.
    uint64_t slots = 2;
    while (slots < 2 * static_cast<uint64_t>(limit)) slots *= 2;
    ix->labels = static_cast<int32_t*>(std::malloc(slots * sizeof(int32_t)));
    ix->levels = static_cast<int32_t*>(std::malloc(slots * sizeof(int32_t)));
    ix->mask = static_cast<uint32_t>(slots - 1);
    ix->count = 0;
    ix->limit = limit;
    if (!ix->labels || !ix->levels) {
        // One of the two allocations may have succeeded, and freeing a null pointer does nothing.
        qxLevelIndexFree(ix);
        return kx::kOutOfMemoryErr;
    }
    for (uint64_t s = 0; s < slots; ++s) ix->levels[s] = -1;
    return 0;
}

void qxLevelIndexFree(qxLevelIndex* ix)
{
    std::free(ix->labels);
    std::free(ix->levels);
    ix->labels = ix->levels = nullptr;
}

namespace {
// Mixes every bit of the label into the low bits (labels are often multiples of a
// power of two).
inline uint32_t Mix(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}
}  // namespace

int32_t qxLevelIndexPlace(qxLevelIndex* ix, int32_t label)
{
    uint32_t s = Mix(static_cast<uint32_t>(label)) & ix->mask;
    // Collisions step to the next slot, wrapping through the mask; an empty slot proves the label
    // is new.
    while (ix->levels[s] >= 0) {
        if (ix->labels[s] == label) return ix->levels[s];
        s = (s + 1) & ix->mask;
    }
    if (ix->count >= ix->limit) return -1;
    ix->labels[s] = label;
    ix->levels[s] = ix->count;
    return ix->count++;
}
